/*
 * Plays two execution scenes frame by frame with one set of functions, their differences held in a
 * constant row for each. Creation stops the automatic animation, and the step handler moves
 * image_index itself. body_state guards the blow so that it lands once, at or after the row's blow
 * frame. When the last frame has been reached, the next step pays the reward, leaves the corpse
 * and returns the player.
 */
#include "game/objects/executions/Execution112.h"

#include "game/objects/executions/ExecutionModel.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kFrameFirst = 1;
constexpr double kFrameKillShare = 400;
constexpr int32_t kFrameComboMask = 4;
constexpr double kFrameComboBoost = 4;
constexpr double kFramePoolAlong = 5;
constexpr double kFrameBlowShake = 4;
constexpr double kFrameBlowAlong = 8;
constexpr int32_t kFrameBlowDrops = 8;
constexpr double kFrameDropAlong = 4;

//                                   step  last blow bloody mask  bonus caption corpse   frame  contact
const FrameExecutionRow kFrameRow112{0.2, 9, 5, true, true, 200, 1517, &spr_236, false, true};
// Steps of 0.25 add up exactly: the blow at 6 comes after 20 steps and frame 12 after 44.
const FrameExecutionRow kFrameRow203{0.25, 12, 6, false, false, 800, 1544, &spr_412, true, false};

void FrameExecutionCreate(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_index) = kFrameFirst;
    // Has to be 0, or the automatic animation would advance the frame on top of the step handler.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_ammo) = 0;
    Var(self, kSlot_body_state) = 0;
    // Old offsets are cleared before those for the current sprite are set.
    scr_clear_mask_offsets(self, other);
    scr_set_mask_offsets(self, other, Var(self, kSlot_sprite_index));
}

// The last frame: the reward, the pool 5 px along the body, the corpse and the player back.
void FrameExecutionEnd(GMLObjectInstance* self, const FrameExecutionRow& row)
{
    // Raises the multiplier before the reward is worked out: from 1 it becomes 5, and a bonus of
    // 200 pays 200 + 400 * 5 = 2200 where it would have been 600.
    if (row.maskRule && Global(kGlobal_mask_number) == kFrameComboMask)
        Global(kGlobal_combo_multiplier) += kFrameComboBoost;
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const GMLVarHandle& angle = Var(self, kSlot_image_angle);
    GMLVarHandle& tempX = Global(kGlobal_temp_x);
    GMLVarHandle& tempY = Global(kGlobal_temp_y);
    tempX = x + lengthdir_x(kFramePoolAlong, angle.ToReal());
    tempY = y + lengthdir_y(kFramePoolAlong, angle.ToReal());
    ExecutionKillReward(self, row.bonus, kFrameKillShare);
    AddStatsText(row.caption);
    GMLVarHandle pool;
    instance_create(pool, tempX.ToReal(), tempY.ToReal(), obj_gore_16.ToObject());
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, obj_corpse.ToObject());
    made.Member(kSlot_sprite_index) = *row.corpse;
    if (row.corpseFrame)
        made.Member(kSlot_image_index) = random_real(4);
    // The corpse takes the scene's own angle, so it lies the way the body was shown.
    made.Member(kSlot_image_angle) = angle;
    // 203 sets the delay before the sprite, 112 after: nothing reads either in between.
    ExecutionReturnPlayer(self, {.angleGlobal = kGlobal_exit_direction,
                                 .push = row.contactPush ? PlayerPushOut::ContactSolid : PlayerPushOut::OutsideSolid,
                                 .distance = row.contactPush ? 12.0 : 16.0,
                                 .unarmedLook = true});
}

void FrameExecutionBlow(GMLObjectInstance* self, const FrameExecutionRow& row)
{
    // A row without blood ends here, so it leaves the screen shake and the shared temp position as
    // they were.
    if (!row.bloodyBlow) {
        sound_play(snd_19.ToSound());
        return;
    }
    sound_play(snd_6.ToSound());
    sound_play(snd_17.ToSound());
    Global(kGlobal_screen_shake) = kFrameBlowShake;
    const GMLVarHandle& angle = Var(self, kSlot_image_angle);
    GMLVarHandle& tempX = Global(kGlobal_temp_x);
    GMLVarHandle& tempY = Global(kGlobal_temp_y);
    tempX = Var(self, kSlot_x) + lengthdir_x(kFrameBlowAlong, angle.ToReal());
    tempY = Var(self, kSlot_y) + lengthdir_y(kFrameBlowAlong, angle.ToReal());
    GMLVarHandle& facing = Var(self, kSlot_facing);
    for (int32_t i = 0; i < kFrameBlowDrops; ++i) {
        // One random angle serves twice: the drop starts 4 px from the blow point in that
        // direction and flies on the same way at speed 2 to 3.
        facing = random_real(360);
        GMLVarHandle drop;
        instance_create(drop, (tempX + lengthdir_x(kFrameDropAlong, facing.ToReal())).ToReal(),
                        (tempY + lengthdir_y(kFrameDropAlong, facing.ToReal())).ToReal(), obj_gore_13.ToObject());
        drop.Member(kSlot_direction) = facing;
        drop.Member(kSlot_speed) = 2 + random_real(1);
        drop.Member(kSlot_friction) = 0.1;
    }
}

// The frame runs up to the last, where the end comes; the blow and the view follow run in that step too (the blow
// does not repeat: body_state is 1 by then).
void FrameExecutionStep(GMLObjectInstance* self, const FrameExecutionRow& row)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // The end is judged on the frame from the step before: the step that reaches the last frame
    // still shows it, and the next one ends the scene.
    if (frame < row.lastFrame)
        frame += row.frameStep;
    else
        FrameExecutionEnd(self, row);
    GMLVarHandle& state = Var(self, kSlot_body_state);
    // Uses at least and not equals, since repeated additions of 0.2 may not land exactly on 5.
    // frame is a live reference, so this sees the value just advanced.
    if (state == 0 && frame >= row.blowFrame) {
        state = 1;
        FrameExecutionBlow(self, row);
    }
    ExecutionViewFollow(self);
}

} // namespace

// Hands out the constant rows by reference, so readers see the very values the step handlers use.
const FrameExecutionRow& Execution112Row() { return kFrameRow112; }
const FrameExecutionRow& Execution203Row() { return kFrameRow203; }

void obj_execution_112_create(GMLObjectInstance* self, GMLObjectInstance* other) { FrameExecutionCreate(self, other); }

void obj_execution_112_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    FrameExecutionStep(self, kFrameRow112);
}

void obj_execution_203_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    FrameExecutionCreate(self, other);
    // Cleared for 203 alone, after the start it shares with 112.
    Var(self, kSlot_alt_unarmed_look) = 0;
}

void obj_execution_203_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    FrameExecutionStep(self, kFrameRow203);
}

} // namespace gml
