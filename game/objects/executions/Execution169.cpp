/*
 * Plays two self-running takedown animations through one set of shared functions, with a
 * StandingTakedownRow choosing where the two objects differ. Create resets the instance and stores
 * the score amounts on it; each step then advances image_index, releases the blood once and keeps
 * the view on the figure. The step that finds the frame used up pays the kill, makes the pool, the
 * corpse and the player in that order, and destroys the instance. body_state records whether the
 * blood is out, and new_instance is overwritten in turn by the drops, the corpse and the player.
 */
#include "game/objects/executions/Execution169.h"

#include "game/objects/executions/ExecutionModel.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// A quarter adds up exactly in floating point: from 0 the frame reaches 10.25 on the 41st step,
// and the 42nd runs the end.
constexpr double kTakedownFrameStep = 0.25;
constexpr double kTakedownLastFrame = 10.25;
constexpr double kTakedownKillShare = 400;
constexpr double kTakedownKillBonus = 200;
constexpr double kTakedownShake = 4;
constexpr double kTakedownSprayAlong = 8;
constexpr int32_t kTakedownSprayDrops = 8;
constexpr double kTakedownDropAlong = 5;
constexpr double kTakedownPoolAlong = 7;
constexpr double kTakedownCorpseSpeed = 0.15;
constexpr double kTakedownSpurtTurn = 12;
constexpr double kTakedownSpurtAlong = 19;
constexpr double kTakedownPlayerDelay = 10;
constexpr double kTakedownPushOut = 6;
constexpr int32_t kTakedownWeaponMask = 11;
constexpr int32_t kTakedownCaption = 1517;

//                                        offsets spray corpse    animates player     push   facing+mask
const StandingTakedownRow kTakedownRow169{true, 4, &spr_347, true, nullptr, true, true};
// Sprays at frame 9, reached on the 36th step, where 169 sprays at frame 4, on the 16th. Both rows
// hold sprites by address, so the value is read when the row is used, not when the table is built.
const StandingTakedownRow kTakedownRow679{false, 9, &spr_1153, false, &spr_1128, false, false};

void TakedownCreate(GMLObjectInstance* self, GMLObjectInstance* other, const StandingTakedownRow& row)
{
    Var(self, kSlot_image_index) = 0;
    // The step adds to image_index itself; a non-zero image_speed would advance the frame a second
    // time.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_ammo) = 0;
    // 0 means the blood is still to come; TakedownSpray sets it to 1.
    Var(self, kSlot_body_state) = 0;
    if (row.maskOffsets) {
        scr_clear_mask_offsets(self, other);
        scr_set_mask_offsets(self, other, Var(self, kSlot_sprite_index));
    }
    // Both amounts wait on the instance until TakedownEnd reads them back, so a value written
    // there after create is the one that gets paid.
    Var(self, kSlot_execution_points) = kTakedownKillShare;
    Var(self, kSlot_enemy_amount_259) = kTakedownKillBonus;
    Global(kGlobal_screen_shake) = kTakedownShake;
    sound_play(snd_15.ToSound());
}

// Eight drops 5 px around a point 8 px ahead, each on its own angle, which facing holds meanwhile.
void TakedownSpray(GMLObjectInstance* self)
{
    sound_play(snd_6.ToSound());
    // Closes the test in TakedownStep. The frame stays at or past sprayFrame from here on, so
    // without this the blood would spray again on every later step.
    Var(self, kSlot_body_state) = 1;
    const double angle = Var(self, kSlot_image_angle).ToReal();
    GMLVarHandle& tempX = Global(kGlobal_temp_x);
    GMLVarHandle& tempY = Global(kGlobal_temp_y);
    // The centre is fixed once, before facing starts to change: at image_angle 0 it is (x + 8, y).
    // TakedownEnd later reuses the same two globals for the position of the pool.
    tempX = Var(self, kSlot_x) + lengthdir_x(kTakedownSprayAlong, angle);
    tempY = Var(self, kSlot_y) + lengthdir_y(kTakedownSprayAlong, angle);
    GMLVarHandle& facing = Var(self, kSlot_facing);
    // A reference to new_instance, which each creation replaces, so a drop must receive its motion
    // before the next pass of the loop.
    GMLVarHandle& drop = Var(self, kSlot_new_instance);
    for (int32_t i = 0; i < kTakedownSprayDrops; ++i) {
        facing = random_real(360);
        instance_create(drop, (tempX + lengthdir_x(kTakedownDropAlong, facing.ToReal())).ToReal(),
                        (tempY + lengthdir_y(kTakedownDropAlong, facing.ToReal())).ToReal(), obj_gore_13.ToObject());
        drop.Member(kSlot_direction) = facing;
        // A speed from 2 up to 3 with friction 0.1 brings a drop to rest after about 20 to 30
        // steps.
        drop.Member(kSlot_speed) = random_real(1) + 2;
        drop.Member(kSlot_friction) = 0.1;
    }
}

// The corpse turns its spurt 12 degrees to the side its create mirrored it to.
void TakedownCorpse(GMLObjectInstance* self, const StandingTakedownRow& row)
{
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_corpse.ToObject());
    GMLObjectInstance* corpse = made.ToInstance();
    // Without a corpse the spurt is left out too, since its position and angle come from the
    // corpse.
    if (!corpse)
        return;
    Var(corpse, kSlot_sprite_index) = *row.corpse;
    if (row.corpseAnimates)
        Var(corpse, kSlot_image_speed) = kTakedownCorpseSpeed;
    Var(corpse, kSlot_image_angle) = Var(self, kSlot_image_angle);
    GMLVarHandle& facing = Var(corpse, kSlot_facing);
    // With image_angle 90, an image_yscale of 1 gives 102 and one of -1 gives 78.
    facing = Var(corpse, kSlot_image_angle) + Var(corpse, kSlot_image_yscale) * kTakedownSpurtTurn;
    // Kept in the corpse's own new_instance, so that of self still holds the corpse.
    GMLVarHandle& spurt = Var(corpse, kSlot_new_instance);
    instance_create(spurt, (Var(corpse, kSlot_x) + lengthdir_x(kTakedownSpurtAlong, facing.ToReal())).ToReal(),
                    (Var(corpse, kSlot_y) + lengthdir_y(kTakedownSpurtAlong, facing.ToReal())).ToReal(),
                    obj_gore_32.ToObject());
    spurt.Member(kSlot_image_angle) = random_real(360);
}

// Makes the player where self stands, then applies the settings in a fixed order: the weapon
// sprite with its ammunition, the row's sprite, and last the push out of solids.
void TakedownReturnPlayer(GMLObjectInstance* self, const StandingTakedownRow& row)
{
    GMLVarHandle& exit = Global(kGlobal_exit_direction);
    // Straight back from the way the figure points: image_angle 90 gives -90, the same direction
    // as 270. The global is written even when the row asks for no push.
    exit = Var(self, kSlot_image_angle) - 180;
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_player.ToObject());
    GMLObjectInstance* player = made.ToInstance();
    if (!player)
        return;
    Var(player, kSlot_delay_timer) = kTakedownPlayerDelay;
    if (Global(kGlobal_mask_number) == kTakedownWeaponMask) {
        // The victim's weapon, which the takedown left in global.enemy_value_194, with its ammunition.
        Var(player, kSlot_sprite_index) = Global(kGlobal_enemy_value_194);
        scr_set_ammo_for_sprite(player, self, Var(player, kSlot_sprite_index));
    }
    // Comes after the weapon so that the row's sprite wins; a null pointer leaves the sprite as it
    // is.
    if (row.playerSprite)
        Var(player, kSlot_sprite_index) = *row.playerSprite;
    if (row.pushOut)
        move_outside_solid(player, self, exit.ToReal(), kTakedownPushOut);
}

void TakedownEnd(GMLObjectInstance* self, const StandingTakedownRow& row)
{
    const double angle = Var(self, kSlot_image_angle).ToReal();
    GMLVarHandle& tempX = Global(kGlobal_temp_x);
    GMLVarHandle& tempY = Global(kGlobal_temp_y);
    tempX = Var(self, kSlot_x) + lengthdir_x(kTakedownPoolAlong, angle);
    tempY = Var(self, kSlot_y) + lengthdir_y(kTakedownPoolAlong, angle);
    ExecutionKillReward(self, Var(self, kSlot_enemy_amount_259).ToReal(), Var(self, kSlot_execution_points).ToReal());
    AddStatsText(kTakedownCaption);
    // A local handle is enough, as nothing is set on the pool after its creation.
    GMLVarHandle pool;
    instance_create(pool, tempX.ToReal(), tempY.ToReal(), obj_gore_16.ToObject());
    TakedownCorpse(self, row);
    TakedownReturnPlayer(self, row);
    // Comes last because the corpse and the player take their position and angle from self.
    instance_destroy(self);
}

// The end comes in the step that finds the frame at its last; the spray test and the view follow still run after
// it (the destruction waits for the end of the step).
void TakedownStep(GMLObjectInstance* self, const StandingTakedownRow& row)
{
    // A reference, so the spray test below sees the frame this step has just advanced: for 169,
    // 3.75 becomes 4 and the blood comes in the same step.
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < kTakedownLastFrame)
        frame += kTakedownFrameStep;
    else
        TakedownEnd(self, row);
    if (Var(self, kSlot_body_state) == 0 && frame >= row.sprayFrame)
        TakedownSpray(self);
    ExecutionViewFollow(self);
}

void TakedownDraw(GMLObjectInstance* self, GMLObjectInstance* other, const StandingTakedownRow& row)
{
    // The figure is drawn first so that the mask lies over it.
    ExecutionDrawFigure(self, row.facesPointerAndMask);
    if (row.facesPointerAndMask && Global(kGlobal_mask_chosen) == 1)
        scr_draw_mask(self, other, GMLVarHandle(1));
}

} // namespace

const StandingTakedownRow& Execution169Row() { return kTakedownRow169; }
const StandingTakedownRow& Execution679Row() { return kTakedownRow679; }

void obj_execution_169_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TakedownCreate(self, other, kTakedownRow169);
}

void obj_execution_169_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    TakedownStep(self, kTakedownRow169);
}

void obj_execution_169_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TakedownDraw(self, other, kTakedownRow169);
}

void obj_execution_679_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TakedownCreate(self, other, kTakedownRow679);
}

void obj_execution_679_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    TakedownStep(self, kTakedownRow679);
}

void obj_execution_679_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TakedownDraw(self, other, kTakedownRow679);
}

} // namespace gml
