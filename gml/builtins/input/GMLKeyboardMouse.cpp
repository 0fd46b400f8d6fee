/*
 * Passes key and mouse queries to the matching host hook and keeps no state. The hook table is
 * fetched on each call, so a hook set later takes effect at the next one. An unset hook makes a
 * query answer false and a command do nothing.
 */
#include "gml/builtins/input/GMLKeyboardMouse.h"

#include "gml/builtins/input/GMLInputHooks.h"

namespace gml {

bool keyboard_check(int32_t key)
{
    const GMLInputHooks& hooks = InputHooks();
    return hooks.isKeyDown && hooks.isKeyDown(key);
}

bool keyboard_check_pressed(int32_t key)
{
    const GMLInputHooks& hooks = InputHooks();
    return hooks.isKeyPressed && hooks.isKeyPressed(key);
}

bool keyboard_check_direct(int32_t key)
{
    const GMLInputHooks& hooks = InputHooks();
    // Shift (16) can be true here while keyboard_check(16) is false, since the two ask different
    // hooks.
    return hooks.isKeyDownDirect && hooks.isKeyDownDirect(key);
}

bool mouse_check_button(int32_t button)
{
    const GMLInputHooks& hooks = InputHooks();
    return hooks.isMouseDown && hooks.isMouseDown(button);
}

bool mouse_check_button_pressed(int32_t button)
{
    const GMLInputHooks& hooks = InputHooks();
    return hooks.isMousePressed && hooks.isMousePressed(button);
}

void mouse_clear(int32_t button)
{
    const GMLInputHooks& hooks = InputHooks();
    if (hooks.clearMousePressed)
        hooks.clearMousePressed(button);
}

void input_option_stub(int32_t flag)
{
    const GMLInputHooks& hooks = InputHooks();
    if (hooks.setOption)
        hooks.setOption(flag);
}

} // namespace gml
