/*
 * Builds the texts and pictures of the controls help from one table. Each pass fills one of the
 * calling instance's arrays, and index k means the same table entry in all of them. The gamepad
 * mode is read at the start and decides which control text is chosen and whether some hints are
 * left empty. Control texts are stored first and have their placeholders replaced in a second
 * pass.
 */
#include "game/scripts/game_flow/ControlsHelpTexts.h"

#include <string>

#include "game/scripts/interface/ControlNames.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kWhen600Is = 11;
// Shared by the first and last entries, the two whose hints depend on the mode.
constexpr int32_t kModeOnlyHint = 1469;

// Entries 6 and 7 cross their action names, keyboard controls and hints; entry 14's hint is 1838.
constexpr ControlsHelpEntry kControlsHelp[] = {
    {1411, 1839, nullptr, 0, 1441, kModeOnlyHint, kHintUnlessModeIsOne, &spr_1},
    {1835, 1846, nullptr, 0, 1861, 0, kHintAlways, &spr_57},
    {1836, 0, u"%LOCK_CONTROL%", 0, 1862, 0, kHintAlways, &spr_34},
    {1412, 1841, nullptr, 1840, 1442, 1456, kHintAlways, &spr_1},
    {1413, 0, u"%ATTACK_CONTROL%", 0, 1443, 1457, kHintAlways, &spr_133},
    {1414, 0, u"%THROW_CONTROL%", 0, 1444, 1458, kHintAlways, &spr_1},
    {1416, 0, u"%ATTACK_CONTROL%", 0, 1446, 1460, kHintAlways, &spr_87},
    {1415, 0, u"%ATTACK_CONTROL%", 0, 1445, 1459, kHintAlways, &spr_41},
    {1417, 0, u"%THROW_CONTROL%", 0, 1447, 1461, kHintAlways, &spr_109},
    {1418, 1841, nullptr, 0, 1448, 1462, kHintAlways, &spr_19},
    {1419, 1840, nullptr, 0, 1449, 1463, kHintAlways, &spr_145},
    {1420, 0, u"%AIM_CONTROL%", 0, 1450, 1464, kHintAlways, &spr_1},
    {1421, 1840, nullptr, 0, 1451, 1465, kHintAlways, &spr_330},
    {1422, 1840, nullptr, 0, 1452, 1466, kHintAlways, &spr_1},
    {1423, 1840, nullptr, 0, 1453, 1838, kHintAlways, &spr_1},
    {1424, 1845, nullptr, 0, 1454, 1468, kHintAlways, &spr_1},
    {1425, 1840, nullptr, 0, 1455, kModeOnlyHint, kHintUnlessModeIsSet, &spr_1},
};

std::u16string TextOrEmpty(int32_t id) { return id ? GameText(id) : std::u16string(); }

// On the keyboard only keyText counts. On the gamepad a literal wins, then the alternative for
// menu value 11, then padText. The fourth entry is the one with an alternative: it gives text 1840
// while the menu value is 11 and 1841 otherwise.
std::u16string Control(const ControlsHelpEntry& entry, bool pad)
{
    if (!pad)
        return TextOrEmpty(entry.keyText);
    if (entry.padLiteral)
        return entry.padLiteral;
    if (entry.padTextWhen11 && Global(kGlobal_menu_value_600) == kWhen600Is)
        return GameText(entry.padTextWhen11);
    return TextOrEmpty(entry.padText);
}

// The two mode rules part ways for modes other than 0 and 1. In mode 0 both show the hint and in
// mode 1 both hide it, but in mode 2 kHintUnlessModeIsOne shows it while kHintUnlessModeIsSet does
// not.
std::u16string Hint(const ControlsHelpEntry& entry, const GMLVarHandle& mode)
{
    switch (entry.hintRule) {
    case kHintUnlessModeIsOne: return mode == 1 ? std::u16string() : TextOrEmpty(entry.hint);
    case kHintUnlessModeIsSet: return mode.ToReal() != 0 ? std::u16string() : TextOrEmpty(entry.hint);
    case kHintAlways: break;
    }
    return TextOrEmpty(entry.hint);
}

} // namespace

std::span<const ControlsHelpEntry> ControlsHelpEntries() { return kControlsHelp; }

void scr_setup_options_texts(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_setup_options_texts")) {
        (*fake)(self, other, {});
        return;
    }
    const GMLVarHandle& mode = Global(kGlobal_gamepad_mode);
    Var(self, kSlot_scene_value_175) = mode;
    const bool pad = mode.ToReal() != 0;
    const int32_t count = int32_t(std::size(kControlsHelp));
    for (int32_t k = 0; k < count; ++k)
        Var(self, kSlot_option_texts).Index(k) = GameText(kControlsHelp[k].action);
    for (int32_t k = 0; k < count; ++k)
        Var(self, kSlot_game_array_159).Index(k) = Control(kControlsHelp[k], pad);
    // Runs over what the loop above stored, so placeholders such as "%ATTACK_CONTROL%" are already
    // in place to be replaced. Keyboard texts pass through the same step.
    for (int32_t k = 0; k < count; ++k) {
        GMLVarHandle control = Var(self, kSlot_game_array_159).Index(k);
        Var(self, kSlot_game_array_159).Index(k) = scr_fill_control_placeholders(self, other, control);
    }
    for (int32_t k = 0; k < count; ++k)
        Var(self, kSlot_game_array_222).Index(k) = Hint(kControlsHelp[k], mode);
    // The table holds the address of each sprite variable, so the sprite is read here, at the time
    // of the call, and not when the table is built.
    for (int32_t k = 0; k < count; ++k)
        Var(self, kSlot_portrait_sprite).Index(k) = *kControlsHelp[k].picture;
}

} // namespace gml
