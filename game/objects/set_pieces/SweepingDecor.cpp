/*
 * Draws a base sprite and a second sprite turning back and forth in front of it. Create picks a
 * random starting turn and the sense that goes with it; the draw then moves the turn, or counts
 * down a pause, before it draws both sprites. Turn, sense and pause live in the instance's
 * variables, so create has to run before the first draw.
 */
#include "game/objects/set_pieces/SweepingDecor.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kSweepLimit = 30;
constexpr double kSweep355Step = 0.2;
constexpr int32_t kSweepPause = 120;
constexpr double kSweepHeadReach = 5;
constexpr int32_t kSweepTowardLow = 0, kSweepTowardHigh = 1;

double SweepReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

} // namespace

void obj_decor_355_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& sweep = Var(self, kSlot_enemy_array_126);
    // A range of 60 less 30 gives -30 to 30: -12 starts toward the low end, 12 toward the high
    // end.
    sweep = random_real(2 * kSweepLimit) - kSweepLimit;
    // Exactly 0 sweeps up first.
    Var(self, kSlot_mode) = sweep < 0 ? kSweepTowardLow : kSweepTowardHigh;
    Var(self, kSlot_wait_timer) = 0;
}

void obj_decor_355_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    GMLVarHandle& sweep = Var(self, kSlot_enemy_array_126);
    GMLVarHandle& mode = Var(self, kSlot_mode);
    if (wait > 0) {
        wait -= 1;
    } else {
        // Both senses are tested in one draw: at the low end the head already moves back 0.2 in the same draw,
        // while the high end only starts its pause.
        if (mode == kSweepTowardLow) {
            // The test comes before the step, so the turn can pass the limit by less than one
            // step: -29.9 goes to -30.1, and the next draw starts the pause.
            if (sweep > -kSweepLimit) {
                sweep -= kSweep355Step;
            } else {
                wait = kSweepPause;
                mode = kSweepTowardHigh;
            }
        }
        if (mode == kSweepTowardHigh) {
            if (sweep < kSweepLimit) {
                sweep += kSweep355Step;
            } else {
                wait = kSweepPause;
                mode = kSweepTowardLow;
            }
        }
    }
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = SweepReal(self, kSlot_x), y = SweepReal(self, kSlot_y);
    const double xscale = SweepReal(self, kSlot_image_xscale), yscale = SweepReal(self, kSlot_image_yscale);
    const double angle = SweepReal(self, kSlot_image_angle), alpha = SweepReal(self, kSlot_image_alpha);
    const GMLColour* blend = Var(self, kSlot_image_blend).ToColour();
    draw_sprite_ext(Var(self, kSlot_sprite_index).ToSprite(), frame, x, y, xscale, yscale, angle, blend, alpha);
    // The head's place follows the base's angle alone, so the sweep turns it on the spot: at angle
    // 0 and sweep 30 it stays 5 px to the right.
    draw_sprite_ext(spr_607.ToSprite(), frame, x + lengthdir_x(kSweepHeadReach, angle),
                    y + lengthdir_y(kSweepHeadReach, angle), xscale, yscale, angle + sweep.ToReal(), blend, alpha);
}

} // namespace gml
