/*
 * Sets the starting values of several small scene objects and moves or draws those that need it.
 * The create handlers mostly fill in instance variables and leave the rest to the engine's
 * built-in motion and drawing. The dial's step is the most involved: it first lets the frame
 * settle, then compares the new mouse angle with the one kept from the step before. The drifting
 * object gets its speed and direction once, and its step then works on the hspeed and vspeed that
 * GameMaker derives from them.
 */
#include "game/objects/set_pieces/SmallSceneObjects.h"

#include <cmath>

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kDialRest = 2;
constexpr double kDialReturnDown = 0.25;
constexpr double kDialReturnUp = 0.1;
// One upward step below the rest frame, so that the return does not overshoot: 1.85 goes to 1.95,
// which then lies between the limits and is set to exactly 2.
constexpr double kDialRestBelow = 1.9;
constexpr double kDialQuickTurn = 8;
constexpr double kDialWindUp = 0.5;
constexpr double kDialWindDown = 0.25;
constexpr double kDialTop = 12.25;
constexpr int32_t kDialTopHold = 30;
constexpr int32_t kDialBottomHold = 15;
constexpr double kDriftSpeed = 0.05;
// Counted in steps of movement; at a speed of 0.05 this looks at most 1 pixel ahead.
constexpr double kDriftLookAhead = 20;
constexpr double kMarkerStart = -32;

double OfSmall(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// The frame drifts back toward 2 unless it is held.
void DialReturn(GMLObjectInstance* self)
{
    GMLVarHandle& hold = Var(self, kSlot_wait_timer);
    // A hold only stops the drift back to rest; a quick turn can still move the frame while the
    // count runs down.
    if (hold > 0) {
        hold -= 1;
        return;
    }
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame > kDialRest)
        frame -= kDialReturnDown;
    else if (frame < kDialRestBelow)
        frame += kDialReturnUp;
    else
        frame = kDialRest;
}

} // namespace

void obj_set_piece_part_497_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Starting from 0 makes the first step treat the pointer's whole angle as a turn: at 100
    // degrees it takes 25 off the frame, which ends at 0.
    Var(self, kSlot_previous_angle) = 0;
    // The engine must not animate the sprite, because the step uses the frame as the dial's
    // reading.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_wait_timer) = 0;
}

void obj_set_piece_part_497_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The return runs before the winding, so a frame wound up in this step is shown at its full
    // value.
    DialReturn(self);
    GMLVarHandle& angle = Var(self, kSlot_image_angle);
    angle = point_direction(OfSmall(self, kSlot_x), OfSmall(self, kSlot_y), mouse_x.ToReal(), mouse_y.ToReal());
    GMLVarHandle& previous = Var(self, kSlot_previous_angle);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    GMLVarHandle& hold = Var(self, kSlot_wait_timer);
    // The difference is not wrapped (kept): a pointer crossing 0/360 winds the dial the other way.
    if (angle < previous - kDialQuickTurn) {
        // Going from 359 to 1 gives a turn of 358, and 2 + 179 is cut to 12.25.
        const double turn = (previous - angle).ToReal();
        // The frame is only raised here. At frame 7, a turn of 12 asks for 6 above rest and moves
        // it to 8, while a turn of 9 asks for 4.5 and leaves it alone.
        if (turn * kDialWindUp > frame - kDialRest)
            frame = kDialRest + turn * kDialWindUp;
        if (frame > kDialTop) {
            hold = kDialTopHold;
            frame = kDialTop;
        }
    }
    if (angle > previous + kDialQuickTurn) {
        const double turn = (angle - previous).ToReal();
        // Winding down subtracts from the current frame, so successive turns add up: a turn of 20
        // takes frame 7 to 2.
        frame -= turn * kDialWindDown;
        if (frame < 0) {
            hold = kDialBottomHold;
            frame = 0;
        }
    }
    // Stored after both comparisons, which need the angle of the step before.
    previous = angle;
}

void obj_set_piece_part_507_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_facing) = Var(self, kSlot_x) + Var(self, kSlot_y);
}

void obj_scene_430_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_speed) = kDriftSpeed;
    Var(self, kSlot_direction) = random_real(360);
    Var(self, kSlot_image_angle) = random_real(360);
}

void obj_scene_430_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& hspeed = Var(self, kSlot_hspeed);
    // The spin follows the horizontal speed, so an object drifting almost straight up or down
    // hardly turns.
    Var(self, kSlot_image_angle) -= std::fabs(hspeed.ToReal());
    const double x = OfSmall(self, kSlot_x), y = OfSmall(self, kSlot_y);
    // Each axis is tested alone from the same position, so a solid to the side reverses hspeed and
    // leaves vspeed as it was.
    if (!place_free(GMLVarHandle(self), GMLVarHandle(other), x + kDriftLookAhead * hspeed.ToReal(), y))
        hspeed = -hspeed.ToReal();
    GMLVarHandle& vspeed = Var(self, kSlot_vspeed);
    if (!place_free(GMLVarHandle(self), GMLVarHandle(other), x, y + kDriftLookAhead * vspeed.ToReal()))
        vspeed = -vspeed.ToReal();
}

void obj_decor_563_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The instance's own scale, angle, blend and alpha still apply; just the sprite and frame are
    // fixed.
    draw_sprite_ext(spr_974.ToSprite(), 1, OfSmall(self, kSlot_x), OfSmall(self, kSlot_y), OfSmall(self, kSlot_image_xscale),
                    OfSmall(self, kSlot_image_yscale), OfSmall(self, kSlot_image_angle),
                    Var(self, kSlot_image_blend).ToColour(), OfSmall(self, kSlot_image_alpha));
}

void obj_scene_779_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_angle) = random_real(360);
    // An equal mix of white and aqua keeps green and blue full and halves the red.
    Var(self, kSlot_image_blend) = GMLVarHandle(merge_color(*c_white.ToColour(), *c_aqua.ToColour(), 0.5));
}

void obj_marker_542_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_facing) = random_real(360);
    Var(self, kSlot_game_counter_142) = kMarkerStart;
}

} // namespace gml
