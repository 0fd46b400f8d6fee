/*
 * Gives red sprays and drops a random look at creation and changes their shade and frame step by
 * step. The sprays share one create and one step routine, and the entry points just pick the table
 * row that sets friction and slowing. The drop has its own pair: its create draws the settle speed
 * and starts the timer that its step counts down, and the step ends the slide by stamping the drop
 * on the floor surface.
 */
#include "game/objects/level_scenes/effects/Spatter.h"

#include "engine/core/base/PNumbers.h"
#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kSpatterSlowStep = 0.05;
constexpr int32_t kSpatterDropFlipSteps = 2;

// clang-format off
const SpatterSprayRow kSpatterSprays[] = {
    // name                        friction slowAbove
    {"780 and 783",                0,       0},
    {"782",                        0.1,     0},
    {"784",                        0.2,     0.25},
};
// clang-format on
const SpatterSprayRow& kSpatterPlain = kSpatterSprays[0];
// Rows are bound by position, so reordering the table means changing these indexes too.
const SpatterSprayRow& kSpatter782 = kSpatterSprays[1];
const SpatterSprayRow& kSpatter784 = kSpatterSprays[2];

// The result lies between 200 and 255; a draw of 10.7 gives 244.3, truncated to 244.
int32_t SpatterShade() { return Quelm::truncateToInt32(255 - random_real(55)); }

// make_color_hsv(0, s, v): the value is the last argument, drawn first.
GMLVarHandle SpatterRed(bool drawSaturation)
{
    // The draws are separate statements because C++ leaves the order in which function arguments
    // are evaluated open; nesting both calls could swap them.
    const int32_t value = SpatterShade();
    const int32_t saturation = drawSaturation ? SpatterShade() : 255;
    return GMLVarHandle(make_color_hsv(0, saturation, value));
}

// image_xscale := r(0.2) + 0.8; image_yscale := it x choose(-1, 1): the mirror is always vertical.
void SpatterScales(GMLObjectInstance* self)
{
    // The vertical scale reuses the value just stored, so both have the same size: a draw of 0.1
    // gives 0.9 across and 0.9 or -0.9 down.
    GMLVarHandle& xscale = Var(self, kSlot_image_xscale);
    xscale = random_real(0.2) + 0.8;
    Var(self, kSlot_image_yscale) = xscale * choose(GMLVarHandle(-1), GMLVarHandle(1));
}

void SpatterSprayCreate(GMLObjectInstance* self, const SpatterSprayRow& row)
{
    Var(self, kSlot_image_speed) = 0.5 - random_real(0.1);
    Var(self, kSlot_image_blend) = SpatterRed(true);
    // A base of 0 leaves friction unassigned and takes no random draw. Otherwise the range is 0.1
    // to 0.2 for 782 and 0.2 to 0.3 for 784.
    if (row.frictionBase > 0)
        Var(self, kSlot_friction) = random_real(0.1) + row.frictionBase;
    SpatterScales(self);
}

void SpatterSprayStep(GMLObjectInstance* self, const SpatterSprayRow& row)
{
    Var(self, kSlot_image_blend) = SpatterRed(false);
    GMLVarHandle& rate = Var(self, kSlot_image_speed);
    // The test comes before the subtraction, so the last cut may land below the limit: 0.44 runs
    // through 0.39, 0.34 and 0.29 to 0.24 and stays there.
    if (row.slowAbove > 0 && rate > row.slowAbove)
        rate -= kSpatterSlowStep;
}

} // namespace

std::span<const SpatterSprayRow> SpatterSprayRows() { return kSpatterSprays; }

void shared_create_spatter_effect(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    SpatterSprayCreate(self, kSpatterPlain);
}

void obj_effect_782_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    SpatterSprayCreate(self, kSpatter782);
}

void obj_effect_784_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    SpatterSprayCreate(self, kSpatter784);
}

void shared_step_spatter_flicker(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    SpatterSprayStep(self, kSpatterPlain);
}

void obj_effect_784_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { SpatterSprayStep(self, kSpatter784); }

void obj_effect_781_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Built-in animation is off because the step moves the frame in twos; drift would break the
    // pairing of even and odd frames.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_image_blend) = SpatterRed(true);
    Var(self, kSlot_image_index) =
        choose(GMLVarHandle(0), GMLVarHandle(2), GMLVarHandle(4), GMLVarHandle(6), GMLVarHandle(8));
    Var(self, kSlot_friction) = random_real(0.2) + 0.1;
    // Landing speed lies between 0.5 and 2.5. Being above 0, it lets a drop land before friction
    // has stopped it fully.
    Var(self, kSlot_settle_speed) = random_real(2) + 0.5;
    Var(self, kSlot_wait_timer) = kSpatterDropFlipSteps;
    SpatterScales(self);
}

void obj_effect_781_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& speed = Var(self, kSlot_speed);
    if (speed > 0) {
        GMLVarHandle& wait = Var(self, kSlot_wait_timer);
        // The timer goes 2, 1, 0 over two steps, and the third step turns the frame and refills
        // it.
        if (wait > 0) {
            wait -= 1;
        } else {
            wait = kSpatterDropFlipSteps;
            Var(self, kSlot_image_index) += 2;
        }
        Var(self, kSlot_image_blend) = SpatterRed(false);
    }
    // This stands outside the moving branch, so a drop with no speed at all also lands, keeping
    // its even frame.
    if (speed < Var(self, kSlot_settle_speed)) {
        // Landing while still moving shows the odd frame after the current even one.
        if (speed > 0)
            Var(self, kSlot_image_index) += 1;
        speed = 0;
        // Set after the flicker above and before the stamp, so it replaces the shade drawn in this
        // step.
        Var(self, kSlot_image_blend) = c_red;
        scr_stamp_on_surface(self, other, Global(kGlobal_floor_surface), GMLVarHandle(0));
    }
}

} // namespace gml
