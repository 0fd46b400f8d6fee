/*
 * Scales the input hooks' readings to the ranges the scripts work in and wraps them in new values;
 * rumble goes the other way, from script numbers down to motor strengths. Axis and trigger reads
 * pass through ReadPadHook, where a missing hook reads as 0. The sign of the vertical axes is
 * already turned by the hooks, so no function here negates.
 */
#include "gml/builtins/input/GMLGamepad.h"

#include "gml/builtins/input/GMLInputHooks.h"

namespace gml {

namespace {

constexpr double kTriggerDown = 255.0;
// A stick's -1..1 as the XInput range.
constexpr double kStickScale = 32768.0;
constexpr double kMotorScale = 65535.0;

double ReadPadHook(double (*hook)(int32_t), const GMLVarHandle& pad) { return hook ? hook(pad.ToInt()) : 0.0; }

double ReadPadHook(double (*hook)()) { return hook ? hook() : 0.0; }

} // namespace

void gamepad_left_trigger(GMLVarHandle& result, GMLVarHandle pad)
{
    result = GMLVarHandle(kTriggerDown * ReadPadHook(InputHooks().leftTrigger, pad));
}

void gamepad_right_trigger(GMLVarHandle& result, GMLVarHandle pad)
{
    result = GMLVarHandle(kTriggerDown * ReadPadHook(InputHooks().rightTrigger, pad));
}

void gamepad_left_thumb_x(GMLVarHandle& result, GMLVarHandle pad)
{
    // A half push of 0.5 gives 16384, and a full one 32768, one above the largest signed 16-bit
    // value.
    result = GMLVarHandle(kStickScale * ReadPadHook(InputHooks().leftStickX, pad));
}

void gamepad_left_thumb_y(GMLVarHandle& result, GMLVarHandle pad)
{
    result = GMLVarHandle(kStickScale * ReadPadHook(InputHooks().leftStickYNegated, pad));
}

void gamepad_right_thumb_x(GMLVarHandle& result, GMLVarHandle)
{
    result = GMLVarHandle(kStickScale * ReadPadHook(InputHooks().rightStickX));
}

void gamepad_right_thumb_y(GMLVarHandle& result, GMLVarHandle)
{
    result = GMLVarHandle(kStickScale * ReadPadHook(InputHooks().rightStickYNegated));
}

void gamepad_check_button(GMLVarHandle& result, GMLVarHandle pad, GMLVarHandle mask)
{
    const GMLInputHooks& hooks = InputHooks();
    const bool down = hooks.isPadButtonDown && hooks.isPadButtonDown(pad.ToInt(), mask.ToInt());
    result = GMLVarHandle(down ? 1 : 0);
}

bool gamepad_set_rumble(const GMLVarHandle& pad, const GMLVarHandle& left, const GMLVarHandle& right)
{
    // 65535 becomes 1.0 and 13107 becomes 0.2; values beyond the range are not clamped here.
    const float low = float(left.ToReal() / kMotorScale);
    const float high = float(right.ToReal() / kMotorScale);
    const GMLInputHooks& hooks = InputHooks();
    if (hooks.setRumble)
        hooks.setRumble(pad.ToInt(), low, high);
    return false;
}

} // namespace gml
