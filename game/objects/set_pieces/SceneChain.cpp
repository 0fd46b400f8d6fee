/*
 * Carries the player through a ride by replacing one instance with the next. A link advances its
 * own image_index in the step, creates its successor at its place or at a fixed offset from it,
 * and then destroys itself. The riding link is one object whose sprite tells its form: the sprite
 * picks a row of limits, and the keys cannot move a sprite without a row. The ride ends through
 * the sprite 801, which leads to obj_player, or through a press at the second form's foot, which
 * goes by way of obj_scene_325.
 */
#include "game/objects/set_pieces/SceneChain.h"

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/player_variants/CameraFollow.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/interface/pad_world/PadSpecialScenes.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kChainMarkWait = 15;
constexpr double kChainMarkLastFrame = 6;
constexpr double kChainMarkFade = 0.1;
constexpr double kChainEnterEnd = 19;
constexpr double kChainGetOutEnd = 10;
constexpr double kChainLeaveEnd = 12;
constexpr double kChainFrameStep = 0.2;
constexpr double kChainLeaveStep = 0.15;
constexpr double kChainTurned = 180;
// Where the getting-out form and the leaving form put the character they make.
constexpr double kChainOutDx = 30;
constexpr double kChainOutDy = 34;
constexpr double kChainLeaveDx = 3;
// The second form's foot, the only place a press leaves from (an exact comparison).
constexpr double kChainLeaveY = 528;
// The view tilt of obj_screen_312: its strength s swings the angle by 20 s through a 30 s wave of global.temp_angle.
constexpr double kChainScreenSwing = 20;
constexpr double kChainScreenWave = 30;
constexpr double kChainScreenRate = 3;

const SceneChainRide kChainRides[] = {
    {&spr_803, 192, 464, kChainFrameStep, 1, true},
    {&spr_577, 368, 528, -kChainFrameStep, -1, false},
};

// Gives null for a sprite without a row, such as 801, and both move functions then change nothing.
// The pointer leads into the static table, so it stays valid after the caller has changed the
// sprite.
const SceneChainRide* ChainRideOf(const GMLVarHandle& sprite)
{
    for (const SceneChainRide& ride : kChainRides)
        if (sprite == *ride.sprite)
            return &ride;
    return nullptr;
}

double ChainReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// The global holds the key as text, and ord turns its first character into the key code: "W" gives
// 87.
bool ChainKeyHeld(int32_t keyGlobal) { return keyboard_check_direct(ord(string(Global(keyGlobal)))); }

bool ChainKeysBlocked(GMLObjectInstance* self)
{
    return Var(self, kSlot_show_talk_indicator) == 0 || Var(self, kSlot_sprite_index) == spr_801;
}

void ChainMoveDown(GMLObjectInstance* self)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    const SceneChainRide* ride = ChainRideOf(sprite);
    if (!ride)
        return;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    GMLVarHandle& y = Var(self, kSlot_y);
    frame += kChainFrameStep;
    // The step of exactly 1 matters, because obj_scene_326_global_left_pressed compares y with 528
    // for equality. The ride must therefore start at a whole y: from 527 one call lands on 528,
    // and the next leaves it there.
    if (y < ride->foot) {
        y += 1;
    } else if (ride->getsOutAtFoot) {
        sprite = spr_801;
        frame = 0;
    }
    // Undoes the flip that moving up gives the second form.
    Var(self, kSlot_image_yscale) = 1;
}

void ChainMoveUp(GMLObjectInstance* self)
{
    const SceneChainRide* ride = ChainRideOf(Var(self, kSlot_sprite_index));
    if (!ride)
        return;
    Var(self, kSlot_image_index) += ride->upFrame;
    GMLVarHandle& y = Var(self, kSlot_y);
    if (y > ride->top)
        y -= 1;
    Var(self, kSlot_image_yscale) = ride->upYscale;
}

// Draw steps shared by 324 and 326: the mask offsets follow a changed sprite, then the sprite with its small shadow.
void ChainDrawBody(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    GMLVarHandle& copy = Var(self, kSlot_sprite_copy);
    // The draw that notices a new sprite renews the offsets and leaves active alone; active is set
    // by a later draw that finds the sprite unchanged.
    if (sprite == copy) {
        Var(self, kSlot_active) = 1;
    } else {
        scr_set_mask_offsets(self, other, sprite);
        copy = sprite;
    }
    shared_draw_with_small_shadow(self, other);
}

} // namespace

std::span<const SceneChainRide> SceneChainRides() { return kChainRides; }

void obj_scene_323_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_wait_timer) = kChainMarkWait;
}

void obj_scene_323_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // Starting from frame 0, the frame first moves in the 16th step and reaches 6 in the 21st, so
    // the alpha falls from 1 to 0.4 and stays there.
    if (wait > 0)
        wait -= 1;
    else if (frame < kChainMarkLastFrame)
        frame += 1;
    Var(self, kSlot_image_alpha) = 1 - frame.ToReal() * kChainMarkFade;
}

void obj_scene_324_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_image_angle) = kChainTurned;
    Var(self, kSlot_sprite_copy) = Var(self, kSlot_sprite_index);
}

void obj_scene_324_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // At 0.2 a step the frame needs about 95 steps to get from 0 to 19.
    if (frame < kChainEnterEnd) {
        frame += kChainFrameStep;
        return;
    }
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, ChainReal(self, kSlot_x), ChainReal(self, kSlot_y), obj_scene_326.ToObject());
    // The create event has already stored the object's first sprite in sprite_copy when this line
    // changes the sprite. Where the two differ, the first draw of the new instance sets the mask
    // offsets to match.
    made.Member(kSlot_sprite_index) = Var(self, kSlot_sprite_index) == spr_802 ? spr_803 : spr_577;
    instance_destroy(GMLVarHandle(self));
}

void obj_scene_324_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ChainDrawBody(self, other);
    if (Var(self, kSlot_sprite_index) == spr_802)
        scr_draw_mask(self, other, GMLVarHandle(1));
}

void obj_scene_325_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_image_angle) = kChainTurned;
}

void obj_scene_325_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < kChainLeaveEnd) {
        frame += kChainLeaveStep;
        return;
    }
    GMLVarHandle& keptX = Var(self, kSlot_player_value_115);
    GMLVarHandle& keptY = Var(self, kSlot_player_value_116);
    // The view has to be read before the new character exists. The same two numbers also go into
    // the character's own slots.
    keptX = view_xview.Index(0);
    keptY = view_yview.Index(0);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, ChainReal(self, kSlot_x) + kChainLeaveDx, ChainReal(self, kSlot_y),
                    obj_player_variant_310.ToObject());
    made.Member(kSlot_player_value_205) = keptX;
    made.Member(kSlot_player_value_206) = keptY;
    instance_destroy(GMLVarHandle(self));
    // The new character's create may have moved the view: it stays where it was.
    view_xview.Index(0) = keptX;
    view_yview.Index(0) = keptY;
}

void obj_scene_326_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_show_talk_indicator) = 1;
    scr_clear_mask_offsets(self, other);
    Var(self, kSlot_sprite_copy) = Var(self, kSlot_sprite_index);
}

void obj_scene_326_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The view: player_flag_82 is 1, so the follow has no shift; the roll follows the place in the room unless a
    // screen 312 sways it.
    Var(self, kSlot_player_flag_82) = 1;
    CameraFollowStep(self, 0, 0);
    if (instance_exists(obj_screen_312)) {
        // With strength 1 and temp_angle 0 the wave is 30 and the tilt is lengthdir_y(20, 30), or
        // -10. At temp_angle 30 the wave is 0 and the view is level; at 60 the tilt is +10.
        const double strength = FirstOf(obj_screen_312, kSlot_screen_value_164).ToReal();
        const double wave =
            lengthdir_x(kChainScreenWave * strength, kChainScreenRate * Global(kGlobal_temp_angle).ToReal());
        view_angle.Index(0) = lengthdir_y(kChainScreenSwing * strength, wave);
    }

    if (Var(self, kSlot_sprite_index) == spr_801) {
        // From frame 0 the animation takes about 50 steps. Started at the first form's foot, y
        // 464, it puts the player at y 498.
        GMLVarHandle& frame = Var(self, kSlot_image_index);
        if (frame < kChainGetOutEnd) {
            frame += kChainFrameStep;
        } else {
            GMLVarHandle made;
            instance_create(made, ChainReal(self, kSlot_x) + kChainOutDx, ChainReal(self, kSlot_y) + kChainOutDy,
                            obj_player.ToObject());
            instance_destroy(GMLVarHandle(self));
        }
    }

    if (Global(kGlobal_gamepad_mode) == 1) {
        scr_pad_leave_scene_326(self, other);
        scr_pad_move_scene_326(self, other);
        return;
    }
    if (ChainKeysBlocked(self))
        return;
    // With both keys held between the ends, the two moves cancel out, 300 to 301 and back, and the
    // scale of the upward move stays because it is set last.
    if (ChainKeyHeld(kGlobal_key_down))
        ChainMoveDown(self);
    // Down at the first form's foot has just turned it to 801: the up key is passed over in this step.
    if (ChainKeyHeld(kGlobal_key_up) && !ChainKeysBlocked(self))
        ChainMoveUp(self);
}

void obj_scene_326_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ChainDrawBody(self, other);
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite == spr_803)
        scr_draw_mask(self, other, GMLVarHandle(1));
    if (sprite == spr_801) {
        const GMLVarHandle& frame = Var(self, kSlot_image_index);
        GMLVarHandle& facing = Var(self, kSlot_facing);
        // The angle is worked out anew in each draw: 0 below frame 2, -45 from 2 and -90 from 3.
        // The test for 3 must come second, since a frame of 3 passes both.
        facing = 0;
        if (frame >= 2)
            facing = -45;
        if (frame >= 3)
            facing = -90;
        scr_draw_mask_unrotated(self, other, GMLVarHandle(0));
    }
}

void obj_scene_326_global_left_pressed(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The first form's run ends at 464, so within the limits of the table this height belongs to
    // the second form.
    if (!(Var(self, kSlot_y) == kChainLeaveY))
        return;
    GMLVarHandle made;
    instance_create(made, ChainReal(self, kSlot_x), ChainReal(self, kSlot_y), obj_scene_325.ToObject());
    instance_destroy(GMLVarHandle(self));
}

} // namespace gml
