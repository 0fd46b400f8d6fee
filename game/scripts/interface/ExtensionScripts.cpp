/*
 * Wraps two native plug-ins, one for video capture and one for lighting, as game scripts. The
 * define scripts put one external definition per function into consecutive globals, while the
 * working scripts call the built-in counterparts directly and do not read those globals. Each
 * script first gives way to a registered fake. The lighting effects share one helper that also
 * checks the global lighting flag; starting and releasing the lighting do not check it here.
 */
#include "game/scripts/interface/ExtensionScripts.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "game/tables/GameGlobals.h"
#include "gml/builtins/extensions/GMLExternalStubs.h"
#include "gml/builtins/extensions/GMLLighting.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace extension_scripts {

// First of three consecutive globals, taken in the order begin, frame, save.
constexpr int32_t kFirstCaptureGlobal = 749;
constexpr int32_t kFirstLightingGlobal = 752;

// The position of a name decides its global, counted from the first lighting global: DeathBlink,
// at index 4, lands in 752 + 4 = 756. Reordering the list would move the definitions to other
// globals.
constexpr std::array<const char16_t*, 5> kLightingFunctions = {
    u"AlienInitialize", u"AlienRelease", u"AlienRotatePink", u"AlienRotateYellow", u"DeathBlink",
};

// A definition without arguments into its global.
void Define(int32_t global, const GMLVarHandle& library, const char16_t* name)
{
    GMLVarHandle defined;
    // The order is fixed by external_define: library, function name, calling convention, result
    // type, then the number of arguments. With 0 arguments no argument types follow.
    external_define(defined, {library, GMLVarHandle(name), GMLVarHandle(dll_cdecl), GMLVarHandle(ty_real), GMLVarHandle(0)});
    Global(global) = defined;
}

// The effects act only while the flag equals 1 by value (a real 1.0 too; 2 and undefined do not).
void Effect(const char* name, GMLObjectInstance* self, GMLObjectInstance* other, double (*effect)())
{
    // The fake is tried before the flag is read, so a registered fake runs even while the lighting
    // is off. The name passed in must therefore be that of the calling script.
    if (GMLStubRegistry::RunFake(name, self, other))
        return;
    if (Global(kGlobal_lighting_enabled) == 1)
        effect();
}

} // namespace extension_scripts
} // namespace

using namespace extension_scripts;

void scr_vcapture_define_functions(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_vcapture_define_functions", self, other))
        return;
    const GMLVarHandle library(u"vcapture.dll");
    GMLVarHandle begin;
    // Written out instead of using Define because this function takes arguments: after the count 3
    // come their types, real, string and real, in call order.
    external_define(begin, {library, GMLVarHandle(u"vcapture_begin"), GMLVarHandle(dll_cdecl), GMLVarHandle(ty_real),
                            GMLVarHandle(3), GMLVarHandle(ty_real), GMLVarHandle(ty_string), GMLVarHandle(ty_real)});
    Global(kFirstCaptureGlobal) = begin;
    Define(kFirstCaptureGlobal + 1, library, u"vcapture_frame");
    Define(kFirstCaptureGlobal + 2, library, u"vcapture_save");
}

GMLVarHandle scr_vcapture_begin(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& argument0,
                                const GMLVarHandle& argument1, const GMLVarHandle& argument2)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_vcapture_begin"))
        return (*fake)(self, other, {argument0, argument1, argument2});
    return GMLVarHandle(ext_vcapture_begin(argument0, argument1, argument2));
}

GMLVarHandle scr_vcapture_frame(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_vcapture_frame"))
        return (*fake)(self, other, {});
    return GMLVarHandle(ext_vcapture_frame());
}

GMLVarHandle scr_vcapture_save(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_vcapture_save"))
        return (*fake)(self, other, {});
    return GMLVarHandle(ext_vcapture_save());
}

void scr_lighting_init(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_lighting_init", self, other))
        return;
    // Five passes fill globals 752 to 756, all with the same library path under the working
    // directory. The plug-in is started only after the last definition.
    for (size_t i = 0; i < kLightingFunctions.size(); ++i)
        Define(kFirstLightingGlobal + int32_t(i), working_directory + u"\\AlienInZelbo.dll", kLightingFunctions[i]);
    lighting_initialize();
}

void scr_lighting_release(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_lighting_release", self, other))
        return;
    lighting_release();
    external_free(GMLVarHandle(u"AlienInZelbo.dll"));
}

void scr_lighting_rotate_pink(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Effect("scr_lighting_rotate_pink", self, other, lighting_rotate_pink);
}

void scr_lighting_rotate_yellow(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Effect("scr_lighting_rotate_yellow", self, other, lighting_rotate_yellow);
}

void scr_lighting_death_blink(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Effect("scr_lighting_death_blink", self, other, lighting_death_blink);
}

} // namespace gml
