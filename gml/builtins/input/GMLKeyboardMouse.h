#pragma once

#include <cstdint>

namespace gml {

// The keyboard and mouse built-ins. Keys are virtual-key codes (65 for A, 37 for the left arrow); only the codes
// that the key table maps to a key the input manager polls each frame (the letters, space and the arrows) can be
// down. Any other code, and any mouse button but 0 left, 1 middle and 2 right, answers false.

// The input manager's flags of the frame before: the key held, or gone down in that frame.
bool keyboard_check(int32_t key);
bool keyboard_check_pressed(int32_t key);
// The engine's key state at once, shift (16) and control (17) included, which the per-frame flags never hold.
bool keyboard_check_direct(int32_t key);
bool mouse_check_button(int32_t button);
bool mouse_check_button_pressed(int32_t button);
// The button's pressed flag is cleared for the rest of the frame; its down flag stays.
void mouse_clear(int32_t button);
// No effect.
void input_option_stub(int32_t flag);

} // namespace gml
