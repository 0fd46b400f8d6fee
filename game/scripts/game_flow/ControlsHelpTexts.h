#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The controls help of the options menu: 17 entries, each an action name, the control that performs it on the
// keyboard or the gamepad, a hint and a picture.

// How an entry's hint depends on the input mode.
enum ControlsHintRule : int32_t {
    kHintAlways,          // the hint in every mode
    kHintUnlessModeIsOne, // empty while global.gamepad_mode is exactly 1
    kHintUnlessModeIsSet, // empty while global.gamepad_mode is true
};

// One entry. Text ids of 0 are the empty text; padLiteral (a placeholder) stands in for padText when set.
struct ControlsHelpEntry {
    int32_t action;
    int32_t padText;
    const char16_t* padLiteral;
    int32_t padTextWhen11; // the gamepad control while global.menu_value_600 is 11 (0: padText then too)
    int32_t keyText;
    int32_t hint;
    ControlsHintRule hintRule;
    const GMLVarHandle* picture;
};

std::span<const ControlsHelpEntry> ControlsHelpEntries();

// Fills self's option_texts, game_array_159 (controls with their placeholders filled), game_array_222 (hints)
// and portrait_sprite for the current input mode, and keeps the mode in scene_value_175.
void scr_setup_options_texts(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
