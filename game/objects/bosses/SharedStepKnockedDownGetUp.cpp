/*
 * Frees a fallen body from solids, then waits out its delay before starting the get-up animation.
 */
#include "game/objects/bosses/SharedStepKnockedDownGetUp.h"

#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kUnstickLimit = 8;
constexpr double kGettingUpSpeed = 0.35;

} // namespace

void shared_step_knocked_down_get_up(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    solid_group_enable(GMLVarHandle());
    GMLVarHandle& speed = Var(self, kSlot_speed);
    if (!place_free(self, self, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal())) {
        // Pushes back against the slide; zeroing speed lets the countdown below begin in this same
        // step.
        move_outside_solid(self, self, Var(self, kSlot_direction).ToReal() - 180, kUnstickLimit);
        speed = 0;
    }
    solid_group_disable(GMLVarHandle());
    if (speed == 0) {
        GMLVarHandle& delay = Var(self, kSlot_delay_timer);
        // A delay of 10 takes ten resting steps to drain, and the eleventh starts the animation.
        if (delay > 0)
            delay -= 1;
        else
            Var(self, kSlot_image_speed) = kGettingUpSpeed;
    }
}

} // namespace gml
