#pragma once

#include <cstdint>
#include <memory>

#include "gml/runtime/values/GMLVarHandle.h"
#include "tests/support/HeadlessWorld.h"

namespace kit {

// What the pad scripts report while their fakes are installed: the XInput button word (1 up, 2 down, 4 left,
// 8 right, 16 start, 32 back, ..., 4096 A, 8192 B, 16384 X, 32768 Y) and the raw sticks (-32768..32767, right and
// up positive). The test changes it between frames.
struct PadScriptState {
    uint32_t buttons = 0;
    double leftX = 0;
    double leftY = 0;
    double rightX = 0;
    double rightY = 0;
};

// The XInput mask of the pad scripts' button numbers: 1 to 10 the masks 1 to 512, 11 to 14 the masks 4096 to
// 32768; 0 for any other number (the script gives the undefined value, which no button holds).
inline uint32_t PadButtonMask(int32_t number)
{
    if (number >= 1 && number <= 10)
        return 1u << (number - 1);
    if (number >= 11 && number <= 14)
        return 4096u << (number - 11);
    return 0;
}

// Fakes of the pad scripts (button mask, button check, the four thumb sticks) that answer from the state, for
// handler tests of objects that read pad 0 through them. The state must outlive the test's frames.
inline void InstallPadScriptFakes(HeadlessWorld& world, const PadScriptState& state)
{
    world.FakeStub("scr_pad_button_mask", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
        const uint32_t mask = PadButtonMask(arguments.begin()[0].ToInt());
        return mask ? gml::GMLVarHandle(int32_t(mask)) : gml::GMLVarHandle();
    });
    world.FakeStub("scr_pad_check_button", [&state](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
        const uint32_t mask = uint32_t(arguments.begin()[1].ToInt());
        return gml::GMLVarHandle(mask != 0 && (state.buttons & mask) == mask ? 1 : 0);
    });
    auto stick = [&world](const char* name, const double PadScriptState::*axis, const PadScriptState& from) {
        world.FakeStub(name, [&from, axis](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(from.*axis);
        });
    };
    stick("scr_pad_left_thumb_x", &PadScriptState::leftX, state);
    stick("scr_pad_left_thumb_y", &PadScriptState::leftY, state);
    stick("scr_pad_right_thumb_x", &PadScriptState::rightX, state);
    stick("scr_pad_right_thumb_y", &PadScriptState::rightY, state);
}

} // namespace kit
