#include "game/scripts/interface/ControlNames.h"

#include <string>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

namespace {

constexpr int32_t kControlPlaceholders = 4;

// Replaced in this order: a placeholder inside a name put in by an earlier one is replaced by a later one.
constexpr const char16_t* kPlaceholders[kControlPlaceholders] = {u"%ATTACK_CONTROL%", u"%THROW_CONTROL%",
                                                                 u"%AIM_CONTROL%", u"%LOCK_CONTROL%"};
// The names' text ids by layout: the trigger swap (under the runtime's switch 627) trades aim and throw.
constexpr int32_t kSwappedNames[kControlPlaceholders] = {1842, 1843, 1844, 1891};
constexpr int32_t kPlainNames[kControlPlaceholders] = {1847, 1844, 1843, 1888};

} // namespace

GMLVarHandle scr_fill_control_placeholders(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& text)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_fill_control_placeholders"))
        return (*fake)(self, other, {text});
    const bool swapped =
        Global(kGlobal_screen_value_627).ToReal() != 0 && Global(kGlobal_screen_flag_759).ToReal() != 0;
    const int32_t* names = swapped ? kSwappedNames : kPlainNames;
    const std::u16string* given = text.ToString();
    std::u16string filled = given ? *given : string(text);
    for (int32_t k = 0; k < kControlPlaceholders; ++k)
        filled = string_replace_all(filled, kPlaceholders[k], GameText(names[k]));
    return GMLVarHandle(filled);
}

} // namespace gml
