/*
 * Plays out four strike executions that need no input, with the same code fed by one table row
 * each. The step moves the frame on and looks for the end first; failing that, it fires the marks
 * that have come due, which play sounds and may throw blood. At the end it leaves a corpse, gives
 * the player back through a dressing callback and books the reward. The draw needs the row only
 * for a sprite laid beneath, and body_state carries the count of fired marks from step to step.
 */
#include "game/objects/executions/ExecutionTimedStrike.h"

#include "game/objects/executions/ExecutionModel.h"
#include "game/objects/executions/ExecutionSingleStrike.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"

namespace gml {

namespace {

constexpr double kTimedPoints = 1000;
constexpr double kTimedBonus = 200;
constexpr double kTimedShare = 600;
constexpr int32_t kTimedCaption = 1517;
constexpr double kTimedCorpseSpeed = 0.2;
// The "leave it" value of weaponOverride: the dressing compares with exactly -1, so the 0 in 206's
// row is a real override and is written.
constexpr double kTimedLeft = -1;
// 774's finale: seven spurts turned within 15 degrees of the move, twelve shards, one flying piece.
constexpr int32_t kFinaleSpurts = 7;
constexpr int32_t kFinaleShards = 12;
constexpr double kFinaleAlong = 12;
constexpr double kFinalePieceAlong = 15;
constexpr double kFinalePieceSpeed = 2;

constexpr TimedStrikeMark TimedBlood(double frame, double along, double turn)
{
    return {frame, TimedStrikeAction::Blood, along, turn};
}

// Marks stand in rising frame order and below the end frame, since mark i waits for body_state i
// and the step that reaches the end tests no marks. A row with two marks leaves the third zeroed,
// which would read as a Blood mark at frame 0; markCount 2 keeps the loop off it. As for pace, 774
// gains 0.2 a step, so its finale at frame 20 comes about ten steps before the end at 22.
const TimedStrikeRow kTimedStrikeRows[] = {
    {res::obj_execution_206, 0.15, 10, {TimedBlood(2, 21, -3), TimedBlood(7, 21, 3)}, 2,
     &spr_424, true, &spr_162, 0, nullptr},
    {res::obj_execution_776, 0.15, 15, {TimedBlood(5, 15, 0), TimedBlood(13, 15, 0)}, 2,
     &spr_1301, true, &spr_162, 6, &spr_1299},
    {res::obj_execution_775, 0.15, 17,
     {TimedStrikeMark{5, TimedStrikeAction::SoundOnly, 0, 0}, TimedBlood(9, 13, -3), TimedBlood(14, 13, -3)}, 3,
     &spr_1300, false, &spr_1, kTimedLeft, nullptr},
    {res::obj_execution_774, 0.2, 22,
     {TimedBlood(4, 12, -3), TimedBlood(11, 12, -3), TimedStrikeMark{20, TimedStrikeAction::Finale, 0, 0}}, 3,
     &spr_1302, true, &spr_1293, kTimedLeft, nullptr},
};

// choose takes a random draw, so sounding before the blood keeps that draw ahead of the blood's
// own.
void TimedStrikeSounds()
{
    sound_play(choose(snd_7, snd_8).ToSound());
    sound_play(snd_6.ToSound());
}

// B(d, a): the sounds, Loop(2, 3) spurts and four shards at the jittered point.
void TimedBloodBurst(GMLObjectInstance* self, double along, double turn)
{
    TimedStrikeSounds();
    // The turn puts 206's two blows on either side of the body's angle: at 21 px, 3 degrees shift
    // the burst about 1 px sideways.
    ExecutionStrikeBlood(self, {along, turn, true, 2, 3, {false, false, 0, 0}, 4, along, turn});
}

void TimedFinale(GMLObjectInstance* self)
{
    TimedStrikeSounds();
    ExecutionStrikeBlood(self, {kFinaleAlong, 0, false, kFinaleSpurts, 0, {true, true, -15, 30}, kFinaleShards,
                                kFinaleAlong, -3});
    const GMLVarHandle& angle = Var(self, kSlot_image_angle);
    double x = 0, y = 0;
    ExecutionJitteredPoint(self, kFinalePieceAlong, angle.ToReal(), x, y);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, obj_gore_62.ToObject());
    // Direction and image_angle take the same value, so the piece flies the way it points.
    made.Member(kSlot_direction) = angle;
    made.Member(kSlot_speed) = kFinalePieceSpeed;
    made.Member(kSlot_image_angle) = angle;
}

void TimedStrike(GMLObjectInstance* self, const TimedStrikeMark& mark)
{
    switch (mark.action) {
    case TimedStrikeAction::Blood: TimedBloodBurst(self, mark.along, mark.turn); break;
    case TimedStrikeAction::SoundOnly: sound_play(snd_22.ToSound()); break;
    case TimedStrikeAction::Finale: TimedFinale(self); break;
    }
}

void DressTimedStrikePlayer(GMLObjectInstance* self, GMLObjectInstance* player)
{
    // The callback receives only the two instances, so the row is found again through self's
    // object index.
    const TimedStrikeRow& row = TimedStrikeRowOf(InstanceObjectIndexOf(self));
    Var(player, kSlot_sprite_index) = *row.playerSprite;
    if (row.weaponOverride != kTimedLeft)
        Var(player, kSlot_weapon_index_override) = row.weaponOverride;
    Var(player, kSlot_has_mask) = Global(kGlobal_mask_chosen);
    Var(player, kSlot_worn_mask) = Global(kGlobal_mask_number);
}

// No pool; the player is given back before self goes, and the kill is booked after.
void TimedStrikeEnd(GMLObjectInstance* self, const TimedStrikeRow& row)
{
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_corpse.ToObject());
    made.Member(kSlot_image_angle) = Var(self, kSlot_image_angle);
    made.Member(kSlot_sprite_index) = *row.corpse;
    if (row.corpseAnimates)
        made.Member(kSlot_image_speed) = kTimedCorpseSpeed;
    else
        made.Member(kSlot_image_yscale) = 1;
    // The player's create has already put it back at the saved place when this spot is not free.
    ExecutionReturnPlayer(self, {.facingFromPress = true,
                                 .angleGlobal = kGlobal_exit_direction,
                                 .dress = &DressTimedStrikePlayer});
    // With a multiplier of 3 the kill brings 1000 + 600 x 3 = 2800.
    ExecutionKillReward(self, kTimedPoints, kTimedBonus, kTimedShare);
    AddStatsText(kTimedCaption);
}

void TimedStrikeStep(GMLObjectInstance* self, const TimedStrikeRow& row)
{
    // The end is tested before the marks and leaves at once, because the ending hands the player
    // back and self goes with it.
    if (ExecutionFrameEnds(self, row.step, row.end)) {
        TimedStrikeEnd(self, row);
        return;
    }
    // There is no break after a strike: the next mark is still tested in the same step, against
    // the body_state that the strike left.
    for (int32_t i = 0; i < row.markCount; ++i) {
        const TimedStrikeMark& mark = row.marks[size_t(i)];
        if (ExecutionStrikeDue(self, {mark.frame, double(i)}))
            TimedStrike(self, mark);
    }
}

void TimedStrikeDraw(GMLObjectInstance* self, GMLObjectInstance* other, const TimedStrikeRow& row)
{
    // The black pass lies exactly under the sprite: it shows only through what is translucent.
    if (row.beneath)
        ExecutionSpritePasses(self, *row.beneath, Var(self, kSlot_image_index), 0);
    ExecutionSpritePasses(self, Var(self, kSlot_sprite_index), Var(self, kSlot_image_index), 0);
    // The mask comes last so that it lies over the striking sprite.
    if (Global(kGlobal_mask_chosen).ToBool())
        scr_draw_mask(self, other, GMLVarHandle(1));
}

} // namespace

const TimedStrikeRow& TimedStrikeRowOf(int32_t object)
{
    for (const TimedStrikeRow& row : kTimedStrikeRows) {
        if (row.object == object)
            return row;
    }
    // An object without a row falls back to 206's, so a new execution needs its row in the table
    // before its handlers look it up.
    return kTimedStrikeRows[0];
}

void obj_execution_206_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The frame must not run by itself: the step alone moves it, at the row's own rate.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_body_state) = 0;
    scr_clear_mask_offsets(self, other);
    scr_set_mask_offsets(self, other, Var(self, kSlot_sprite_index));
    Var(self, kSlot_ammo) = 0;
}

void obj_execution_206_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    TimedStrikeStep(self, TimedStrikeRowOf(res::obj_execution_206));
}
void obj_execution_776_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    TimedStrikeStep(self, TimedStrikeRowOf(res::obj_execution_776));
}
void obj_execution_775_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    TimedStrikeStep(self, TimedStrikeRowOf(res::obj_execution_775));
}
void obj_execution_774_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    TimedStrikeStep(self, TimedStrikeRowOf(res::obj_execution_774));
}

// One handler can serve several executions because their rows have no sprite beneath. It reads
// 206's row only, so a member that gains one needs a draw handler of its own, as 776 has.
void obj_execution_206_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TimedStrikeDraw(self, other, TimedStrikeRowOf(res::obj_execution_206));
}
void obj_execution_776_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TimedStrikeDraw(self, other, TimedStrikeRowOf(res::obj_execution_776));
}

} // namespace gml
