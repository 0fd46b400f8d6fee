/*
 * Answers yes-or-no questions about pad 0 by combining button, trigger and stick readings. Each
 * public check passes its name and a small test to Check, which lets an installed fake answer
 * first and otherwise turns the result into 1 or 0. The tests reach the pad through Call, and
 * combined checks call the simpler public checks, so a fake for a bumper also changes the checks
 * built on it. Thresholds and bindings are read from globals on each call, so a changed setting
 * applies at once.
 */
#include "game/scripts/interface/PadChecks.h"

#include <cmath>
#include <cstdint>

#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace pad_checks {

// Button numbers of scr_pad_button_mask.
constexpr int32_t kDpadLeft = 3;
constexpr int32_t kDpadRight = 4;
constexpr int32_t kStart = 5;
constexpr int32_t kRightStickClick = 8;
constexpr int32_t kLeftShoulder = 9;
constexpr int32_t kRightShoulder = 10;
constexpr int32_t kButtonB = 12;
constexpr int32_t kButtonX = 13;

// A trigger reads 0 or 255: above this it is down.
constexpr double kTriggerDown = 100.0;

// Carries self and other through a test, so the lambdas can name only the input they want.
struct Call {
    GMLObjectInstance* self;
    GMLObjectInstance* other;

    // The button number is first turned into a mask by scr_pad_button_mask, and that mask is what
    // pad 0 is tested with. Passing a raw number to scr_pad_check_button would skip this step.
    bool Button(const GMLVarHandle& number) const
    {
        return scr_pad_check_button(self, other, GMLVarHandle(0), scr_pad_button_mask(self, other, number)) == 1;
    }
    bool Button(int32_t number) const { return Button(GMLVarHandle(number)); }
    // The global holds a button number, not a mask, so it takes the same route as the constants.
    bool Bound(int32_t binding) const { return Button(Global(binding)); }
    // Calls another check through its public function, so a fake installed for that check is
    // respected here too.
    bool Is(GMLVarHandle (*check)(GMLObjectInstance*, GMLObjectInstance*)) const { return check(self, other) == 1; }
};

// The fake of the check when a test installed one, else the answer of the tests as an int.
template <typename Tests>
GMLVarHandle Check(const char* name, GMLObjectInstance* self, GMLObjectInstance* other, Tests tests)
{
    // Looked up before the tests run, so a faked check reads nothing from the pad.
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor(name))
        return (*fake)(self, other, {});
    return GMLVarHandle(tests(Call{self, other}) ? 1 : 0);
}

// The menu's push to one side: only in gamepad mode, the left stick beyond the threshold, then the d-pad, then
// the shoulder button.
bool MenuPush(const Call& pad, double side, int32_t dpad, int32_t shoulder)
{
    // Outside gamepad mode even a held d-pad or shoulder button gives no push.
    if (!(Global(kGlobal_gamepad_mode) == 1))
        return false;
    const double threshold = Global(kGlobal_stick_threshold).ToReal();
    const double x = scr_pad_left_thumb_x(pad.self, pad.other, GMLVarHandle(0)).ToReal();
    // The sign of side folds both directions into one comparison. With a threshold of 8000 and x
    // at -20000, side -1 gives 20000 and passes, while side 1 gives -20000 and fails. The d-pad
    // and shoulder are read only if the stick did not decide.
    return side * x > threshold || pad.Button(dpad) || pad.Button(shoulder);
}

} // namespace pad_checks
} // namespace

using namespace pad_checks;

GMLVarHandle scr_pad_left_bumper_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return Check("scr_pad_left_bumper_held", self, other, [](const Call& pad) { return pad.Button(kLeftShoulder); });
}

GMLVarHandle scr_pad_right_bumper_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return Check("scr_pad_right_bumper_held", self, other, [](const Call& pad) { return pad.Button(kRightShoulder); });
}

GMLVarHandle scr_pad_left_shoulder_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Reads the analogue trigger. The button this file calls kLeftShoulder is the bumper, tested
    // by scr_pad_left_bumper_held.
    return Check("scr_pad_left_shoulder_held", self, other, [](const Call& pad) {
        return scr_pad_left_trigger(pad.self, pad.other, GMLVarHandle()).ToReal() > kTriggerDown;
    });
}

GMLVarHandle scr_pad_right_trigger_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return Check("scr_pad_right_trigger_held", self, other, [](const Call& pad) {
        return pad.Button(kRightStickClick) ||
               scr_pad_right_trigger(pad.self, pad.other, GMLVarHandle()).ToReal() > kTriggerDown ||
               pad.Button(kButtonX);
    });
}

GMLVarHandle scr_pad_left_bumper_or_b_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return Check("scr_pad_left_bumper_or_b_held", self, other, [](const Call& pad) {
        return pad.Is(scr_pad_left_bumper_held) || pad.Button(kButtonB);
    });
}

GMLVarHandle scr_pad_left_bumper_or_pickup_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return Check("scr_pad_left_bumper_or_pickup_held", self, other, [](const Call& pad) {
        return pad.Is(scr_pad_left_bumper_held) || pad.Bound(kGlobal_pad_button_pickup);
    });
}

GMLVarHandle scr_pad_action_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return Check("scr_pad_action_held", self, other, [](const Call& pad) {
        return pad.Is(scr_pad_right_bumper_held) || pad.Is(scr_pad_left_bumper_held) ||
               pad.Bound(kGlobal_pad_button_pickup);
    });
}

GMLVarHandle scr_pad_confirm_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The inputs are tried in order and the first one held ends the test, so one or several held
    // inputs give the same 1.
    return Check("scr_pad_confirm_held", self, other, [](const Call& pad) {
        return pad.Button(kStart) || pad.Bound(kGlobal_screen_value_665) || pad.Is(scr_pad_right_bumper_held) ||
               pad.Is(scr_pad_left_bumper_held);
    });
}

GMLVarHandle scr_pad_attack_pressed(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return Check("scr_pad_attack_pressed", self, other, [](const Call& pad) {
        return pad.Is(scr_pad_right_bumper_held) || pad.Bound(kGlobal_pad_button_attack);
    });
}

GMLVarHandle scr_pad_attack_check(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Goes through the right bumper check instead of testing button 10 directly, so both follow
    // the same fake.
    return Check("scr_pad_attack_check", self, other,
                 [](const Call& pad) { return pad.Is(scr_pad_right_bumper_held); });
}

GMLVarHandle scr_pad_menu_left(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return Check("scr_pad_menu_left", self, other,
                 [](const Call& pad) { return MenuPush(pad, -1.0, kDpadLeft, kLeftShoulder); });
}

GMLVarHandle scr_pad_menu_right(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return Check("scr_pad_menu_right", self, other,
                 [](const Call& pad) { return MenuPush(pad, 1.0, kDpadRight, kRightShoulder); });
}

GMLVarHandle scr_pad_right_stick_deflected(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return Check("scr_pad_right_stick_deflected", self, other, [](const Call& pad) {
        // Pad 1 reads pad 0's right stick: the built-in ignores the pad of the right stick.
        const double threshold = Global(kGlobal_stick_threshold).ToReal();
        // Each axis is compared by its size alone, so both directions count. With a threshold of
        // 10000, a stick at (9000, 9000) gives 0 although it is about 12728 from the centre, while
        // (0, -10001) gives 1.
        return std::abs(scr_pad_right_thumb_x(pad.self, pad.other, GMLVarHandle(1)).ToReal()) > threshold ||
               std::abs(scr_pad_right_thumb_y(pad.self, pad.other, GMLVarHandle(1)).ToReal()) > threshold;
    });
}

} // namespace gml
