/*
 * Reads the pad through the runtime's gamepad builtins, and separately registers ten functions of
 * GMXInput.dll in consecutive globals. The reads call the builtins directly and do not go through
 * those globals. Every script first looks for a fake registered under its own name and, if there
 * is one, returns after running it, so neither the builtins nor the tables are touched. Button
 * numbers are turned into masks by one script and tested by another, and a caller chains the two.
 */
#include "game/scripts/interface/PadReading.h"

#include <array>
#include <cstdint>

#include "game/tables/GameGlobals.h"
#include "gml/builtins/extensions/GMLExternalStubs.h"
#include "gml/builtins/input/GMLGamepad.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace pad_reading {

// The extension's functions in the order their globals follow from 731 on.
constexpr std::array<const char16_t*, 10> kPadFunctions = {
    u"setRumble",  u"leftTrigger", u"rightTrigger",   u"leftThumbX",  u"leftThumbY",
    u"rightThumbX", u"rightThumbY", u"getButtonState", u"checkButton", u"getCtrlState",
};
// The position in kPadFunctions is added to this, so setRumble goes to global 731, getButtonState
// (index 7) to 738 and getCtrlState (index 9) to 740. Reordering or inserting a name shifts the
// globals of those after it.
constexpr int32_t kFirstPadFunctionGlobal = 731;

// The XInput masks of button numbers 1 to 14.
constexpr std::array<int32_t, 14> kButtonMasks = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 4096, 8192, 16384, 32768};

using PadRead = void (*)(GMLVarHandle&, GMLVarHandle);

// Shared by the six trigger and stick scripts, which differ only in the name and the builtin. The
// name is the key of the fake's lookup, so it must be the calling script's own.
GMLVarHandle ReadPad(const char* name, PadRead read, GMLObjectInstance* self, GMLObjectInstance* other,
                     const GMLVarHandle& pad)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor(name))
        return (*fake)(self, other, {pad});
    // The builtin hands its value back through its first parameter, hence the local that is filled
    // and then returned.
    GMLVarHandle result;
    read(result, pad);
    return result;
}

} // namespace pad_reading
} // namespace

using namespace pad_reading;

void scr_pad_define_functions(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_pad_define_functions")) {
        (*fake)(self, other, {});
        // With a fake in place this function writes none of the ten globals itself; filling them
        // is left to the fake.
        return;
    }
    for (size_t i = 0; i < kPadFunctions.size(); ++i) {
        const GMLVarHandle library = working_directory + u"\\GMXInput.dll";
        GMLVarHandle defined;
        external_define(defined, {library, GMLVarHandle(kPadFunctions[i])});
        Global(kFirstPadFunctionGlobal + int32_t(i)) = defined;
    }
}

GMLVarHandle scr_pad_set_rumble(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad,
                                const GMLVarHandle& left, const GMLVarHandle& right)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_pad_set_rumble"))
        return (*fake)(self, other, {pad, left, right});
    // The builtin's result is made an int32_t first, so the script returns a number.
    return GMLVarHandle(int32_t(gamepad_set_rumble(pad, left, right)));
}

GMLVarHandle scr_pad_left_trigger(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad)
{
    return ReadPad("scr_pad_left_trigger", gamepad_left_trigger, self, other, pad);
}

GMLVarHandle scr_pad_right_trigger(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad)
{
    return ReadPad("scr_pad_right_trigger", gamepad_right_trigger, self, other, pad);
}

GMLVarHandle scr_pad_left_thumb_x(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad)
{
    // The value stays unscaled: the walk compares the stick's distance with 12000 and divides by
    // 32768, so 16384 at a top speed of 3 gives a velocity of 1.5.
    return ReadPad("scr_pad_left_thumb_x", gamepad_left_thumb_x, self, other, pad);
}

GMLVarHandle scr_pad_left_thumb_y(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad)
{
    // The sign is kept as read; the walk negates it when it sets the vertical velocity.
    return ReadPad("scr_pad_left_thumb_y", gamepad_left_thumb_y, self, other, pad);
}

GMLVarHandle scr_pad_right_thumb_x(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad)
{
    return ReadPad("scr_pad_right_thumb_x", gamepad_right_thumb_x, self, other, pad);
}

GMLVarHandle scr_pad_right_thumb_y(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad)
{
    return ReadPad("scr_pad_right_thumb_y", gamepad_right_thumb_y, self, other, pad);
}

GMLVarHandle scr_pad_check_button(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad,
                                  const GMLVarHandle& mask)
{
    // Takes a mask, not a button number, and two arguments, so it cannot go through ReadPad. The
    // walk counts a button as held only when the result equals 1.
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_pad_check_button"))
        return (*fake)(self, other, {pad, mask});
    GMLVarHandle result;
    gamepad_check_button(result, pad, mask);
    return result;
}

GMLVarHandle scr_pad_button_mask(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& button)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_pad_button_mask"))
        return (*fake)(self, other, {button});
    const int32_t number = button.ToInt();
    // Numbers start at 1 and the table at 0. Outside 1 to 14 the result is a default-constructed
    // handle, not a mask, and the walk would pass it on to scr_pad_check_button untested.
    if (number < 1 || number > int32_t(kButtonMasks.size()))
        return GMLVarHandle();
    // The masks do not simply double: button 10 gives 512, but button 11 (index 10) gives 4096, so
    // a shift by the number cannot replace the table.
    return GMLVarHandle(kButtonMasks[size_t(number - 1)]);
}

} // namespace gml
