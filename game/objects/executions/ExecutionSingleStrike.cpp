/*
 * Runs a family of short executions with one blow each from a table of rows. A step event fetches
 * its row and moves the frame on; the first step at or past the strike frame delivers the blow,
 * and the step after the end frame is reached leaves pool and corpse, returns the player and books
 * the kill. Body_state makes the blow happen once, while execution_count and execution_step carry
 * the victim's fall from the step to the draw, so the create event must have zeroed all three. The
 * frame, strike, blood and sprite helpers take their values as arguments and do not read the
 * table.
 */
#include "game/objects/executions/ExecutionSingleStrike.h"

#include "game/objects/executions/ExecutionModel.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// From frame 0, strike 5 is met at the 34th step (34 x 0.15 = 5.1) and end 8 at the 54th (8.1);
// the 55th step then runs the end.
constexpr double kSingleStrikeStep = 0.15;
constexpr double kSingleStrikeShare = 400;
constexpr double kSingleStrikeShadowAlpha = 0.5;
constexpr double kSingleStrikePoolAlong = 24;
// Added per draw: from 1 to 3 the fall takes about ten draws.
constexpr double kSingleStrikeVictimFall = 0.2;
constexpr double kSingleStrikeFallFrom = 1;
constexpr double kSingleStrikeFallTo = 3;
constexpr double kSingleStrikeCorpseFrames = 2;
constexpr int32_t kSingleStrikeCaption = 1517;
// A marker for rows that leave global.screen_shake as it is; it is compared, never written to the
// global.
constexpr double kSingleStrikeNoShake = -1;

//                               spurts at     loop    turn                     shards at
const StrikeBlood kBloodAhead24{24, 0, true, 3, 3, {false, false, 0, 0}, 4, 24, 0};
const StrikeBlood kBloodAside13{13, -5, true, 3, 3, {false, false, 0, 0}, 4, 13, -5};
// For a body at 0 each spurt is turned to between -110 and -90; the last three zeros mean no
// shards.
const StrikeBlood kSpurtsBack18{18, 0, true, 2, 2, {true, true, -110, 20}, 0, 0, 0};
const StrikeBlood kSpurtsAround18{18, 0, true, 2, 2, {true, false, 0, 360}, 0, 0, 0};

// The nine members side by side; the algorithm is 205's, each row says what its member does with it.
const SingleStrikeRow kSingleStrikeRows[] = {
    {.object = res::obj_execution_205, .end = 8, .strike = 5,
     .victim = VictimDraw::Falling, .victimSprite = &spr_421, .mask = MaskDraw::WhenChosen,
     .thirdSound = &snd_17, .shake = 8, .fall = StrikeFall::CountAndStep, .blood = kBloodAhead24,
     .corpse = &spr_421, .corpseFrame = 3, .player = &obj_player, .playerSprite = &spr_322,
     .facing = true, .masks = true, .ammo = false, .weaponOverride = kLeftAsCreated, .delay = 10,
     .points = 600, .bonus = 600},
    {.object = res::obj_execution_207, .end = 15, .strike = 5,
     .victim = VictimDraw::Falling, .victimSprite = &spr_425, .mask = MaskDraw::WhenChosen,
     .thirdSound = &snd_17, .shake = 5, .fall = StrikeFall::CountAndStep, .blood = kBloodAhead24,
     .corpse = &spr_425, .corpseFrame = 3, .player = &obj_player, .playerSprite = &spr_168,
     .facing = true, .masks = true, .ammo = false, .weaponOverride = kLeftAsCreated, .delay = 30,
     .points = 600, .bonus = 600},
    // Kept as the game has it: the body beneath is drawn from 425, the corpse left is of 438.
    {.object = res::obj_execution_209, .end = 8, .strike = 5,
     .victim = VictimDraw::Falling, .victimSprite = &spr_425, .mask = MaskDraw::WhenChosen,
     .thirdSound = &snd_17, .shake = 5, .fall = StrikeFall::CountAndStep, .blood = kBloodAhead24,
     .corpse = &spr_438, .corpseFrame = 3, .player = &obj_player, .playerSprite = &spr_302,
     .facing = true, .masks = true, .ammo = false, .weaponOverride = kLeftAsCreated, .delay = 30,
     .points = 600, .bonus = 600},
    {.object = res::obj_execution_210, .end = 19, .strike = 16,
     .victim = VictimDraw::FollowsFrame, .victimSprite = &spr_437, .mask = MaskDraw::WhenChosen,
     .thirdSound = nullptr, .shake = 2, .fall = StrikeFall::StepOnly, .blood = kBloodAside13,
     .corpse = &spr_437, .corpseFrame = 15, .player = &obj_player, .playerSprite = &spr_1,
     .facing = true, .masks = true, .ammo = false, .weaponOverride = kLeftAsCreated, .delay = 30,
     .points = 1000, .bonus = 200},
    // Kept as the game has it: 609 never draws the worn mask, 773 always does.
    {.object = res::obj_execution_609, .end = 8, .strike = 5,
     .victim = VictimDraw::AtFrame, .victimSprite = &spr_1070, .mask = MaskDraw::Never,
     .thirdSound = &snd_17, .shake = 8, .fall = StrikeFall::None, .blood = kBloodAhead24,
     .corpse = &spr_1070, .corpseFrame = 11, .player = &obj_player_variant_589, .playerSprite = nullptr,
     .facing = false, .masks = true, .ammo = true, .weaponOverride = kLeftAsCreated, .delay = 10,
     .points = 600, .bonus = 600},
    {.object = res::obj_execution_773, .end = 8, .strike = 5,
     .victim = VictimDraw::AtFrame, .victimSprite = &spr_1070, .mask = MaskDraw::Always,
     .thirdSound = &snd_17, .shake = 8, .fall = StrikeFall::None, .blood = kBloodAhead24,
     .corpse = &spr_1070, .corpseFrame = 11, .player = &obj_player, .playerSprite = &spr_1292,
     .facing = true, .masks = true, .ammo = false, .weaponOverride = kLeftAsCreated, .delay = 10,
     .points = 600, .bonus = 600},
    {.object = res::obj_execution_208, .end = 7, .strike = 4,
     .victim = VictimDraw::None, .victimSprite = nullptr, .mask = MaskDraw::WhenChosen,
     .thirdSound = nullptr, .shake = kSingleStrikeNoShake, .fall = StrikeFall::None, .blood = kSpurtsBack18,
     .corpse = &spr_416, .corpseFrame = kRandomCorpseFrame, .player = &obj_player, .playerSprite = &spr_109,
     .facing = true, .masks = true, .ammo = false, .weaponOverride = kLeftAsCreated, .delay = 30,
     .points = 600, .bonus = 600},
    {.object = res::obj_execution_611, .end = 7, .strike = 4,
     .victim = VictimDraw::None, .victimSprite = nullptr, .mask = MaskDraw::WhenChosen,
     .thirdSound = nullptr, .shake = kSingleStrikeNoShake, .fall = StrikeFall::None, .blood = kSpurtsBack18,
     .corpse = &spr_416, .corpseFrame = kRandomCorpseFrame, .player = &obj_player_variant_589,
     .playerSprite = nullptr, .facing = false, .masks = false, .ammo = true, .weaponOverride = kLeftAsCreated,
     .delay = 30, .points = 600, .bonus = 600},
    // Kept as the game has it: 839 hands on its own ammo, which no creator sets (0 from the create).
    {.object = res::obj_execution_839, .end = 13, .strike = 12,
     .victim = VictimDraw::None, .victimSprite = nullptr, .mask = MaskDraw::WhenChosen,
     .thirdSound = &snd_35, .shake = kSingleStrikeNoShake, .fall = StrikeFall::None, .blood = kSpurtsAround18,
     .corpse = &spr_1432, .corpseFrame = kRandomCorpseFrame, .player = &obj_player, .playerSprite = &spr_162,
     .facing = true, .masks = false, .ammo = true, .weaponOverride = 5, .delay = 30,
     .points = 600, .bonus = 600},
};

double SingleStrikeReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Delivers everything that happens at the moment of the blow. The fall is only armed here, by
// setting the victim's first and last frame; SingleStrikeDraw then moves it.
void SingleStrikeBlow(GMLObjectInstance* self, const SingleStrikeRow& row)
{
    if (row.fall == StrikeFall::CountAndStep)
        Var(self, kSlot_execution_count) = kSingleStrikeFallFrom;
    // For a StepOnly row execution_count is left alone, since SingleStrikeStep has been copying
    // the frame into it.
    if (row.fall != StrikeFall::None)
        Var(self, kSlot_execution_step) = kSingleStrikeFallTo;
    sound_play(choose(snd_7, snd_8).ToSound());
    sound_play(snd_6.ToSound());
    if (row.thirdSound)
        sound_play(row.thirdSound->ToSound());
    if (row.shake != kSingleStrikeNoShake)
        Global(kGlobal_screen_shake) = row.shake;
    ExecutionStrikeBlood(self, row.blood);
}

// The member's values on the player it gives back.
void DressSingleStrikePlayer(GMLObjectInstance* self, GMLObjectInstance* player)
{
    // The dress hook is a plain function pointer and carries no row, so the row is found again
    // from self's object index.
    const SingleStrikeRow& row = SingleStrikeRowOf(InstanceObjectIndexOf(self));
    if (row.playerSprite)
        Var(player, kSlot_sprite_index) = *row.playerSprite;
    if (row.masks) {
        Var(player, kSlot_has_mask) = Global(kGlobal_mask_chosen);
        Var(player, kSlot_worn_mask) = Global(kGlobal_mask_number);
    }
    if (row.ammo)
        Var(player, kSlot_ammo) = Var(self, kSlot_ammo);
    if (row.weaponOverride != kLeftAsCreated)
        Var(player, kSlot_weapon_index_override) = row.weaponOverride;
}

// The end: the pool and the corpse, the player back and pushed out, self gone, then the kill booked.
void SingleStrikeEnd(GMLObjectInstance* self, const SingleStrikeRow& row)
{
    const double x = SingleStrikeReal(self, kSlot_x), y = SingleStrikeReal(self, kSlot_y);
    const GMLVarHandle& angle = Var(self, kSlot_image_angle);
    GMLVarHandle pool;
    instance_create(pool, x + lengthdir_x(kSingleStrikePoolAlong, angle.ToReal()), y + lengthdir_y(kSingleStrikePoolAlong, angle.ToReal()),
                    obj_gore_16.ToObject());
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, obj_corpse.ToObject());
    made.Member(kSlot_image_angle) = angle;
    made.Member(kSlot_sprite_index) = *row.corpse;
    // The marker gives frame 0 or 1 at random; other values are used as the frame itself.
    if (row.corpseFrame == kRandomCorpseFrame)
        made.Member(kSlot_image_index) = floor(random_real(kSingleStrikeCorpseFrames));
    else
        made.Member(kSlot_image_index) = row.corpseFrame;

    // The corpse must be complete by now, as this call puts the player into new_instance. Push and
    // distance keep their defaults: out of solids, 16 px at most.
    ExecutionReturnPlayer(self, {.player = row.player,
                                 .facingFromPress = row.facing,
                                 .angleGlobal = kGlobal_exit_direction,
                                 .delay = row.delay,
                                 .dress = &DressSingleStrikePlayer});
    // Self is already marked for destruction here but can still be read until the frame ends. A
    // 600 row at multiplier 3 scores 600 + 1200 = 1800, with 600 as bonus points and 1200 as kill
    // points.
    ExecutionKillReward(self, row.points, row.bonus, kSingleStrikeShare);
    AddStatsText(kSingleStrikeCaption);
}

void SingleStrikeStep(GMLObjectInstance* self, const SingleStrikeRow& row)
{
    // Tested first, so the step that runs the end delivers no blow and does nothing more with the
    // destroyed self.
    if (ExecutionFrameEnds(self, kSingleStrikeStep, row.end)) {
        SingleStrikeEnd(self, row);
        return;
    }
    // 210's victim follows the execution frame up to the strike frame and stays there.
    const GMLVarHandle& frame = Var(self, kSlot_image_index);
    // With strike 16 the last value copied is about 15.9, since the next frame, 16.05, is past the
    // limit; the row's corpse then lies at frame 15.
    if (row.victim == VictimDraw::FollowsFrame && frame <= row.strike)
        Var(self, kSlot_execution_count) = frame;
    // Runs after the frame moved, so the blow falls in the same step that reaches the strike
    // frame. State 0 is the value from the create event.
    if (ExecutionStrikeDue(self, {row.strike, 0}))
        SingleStrikeBlow(self, row);
}

void SingleStrikeDraw(GMLObjectInstance* self, GMLObjectInstance* other, const SingleStrikeRow& row)
{
    // Written before the passes read it, so figure and victim of such a row are drawn unflipped
    // and unscaled in y.
    if (row.victim == VictimDraw::FollowsFrame)
        Var(self, kSlot_image_yscale) = 1;
    // Before the blow a falling victim has count and execution_step both at 0, so the test below
    // holds it on frame 0; the blow sets them to 1 and 3 and the frames start to move.
    GMLVarHandle& count = Var(self, kSlot_execution_count);
    // Once per drawn view: with two views the victim falls twice as fast.
    if (row.victim == VictimDraw::Falling && count < Var(self, kSlot_execution_step))
        count += kSingleStrikeVictimFall;
    if (row.victim != VictimDraw::None) {
        // AtFrame ties the victim to the execution's frame; the other kinds read execution_count,
        // which the draw or the step has moved.
        const GMLVarHandle& victimFrame = row.victim == VictimDraw::AtFrame ? Var(self, kSlot_image_index) : count;
        ExecutionSpritePasses(self, *row.victimSprite, victimFrame, 1);
    }
    ExecutionSpritePasses(self, Var(self, kSlot_sprite_index), Var(self, kSlot_image_index), 1);
    if (row.mask == MaskDraw::Always || (row.mask == MaskDraw::WhenChosen && Global(kGlobal_mask_chosen).ToBool()))
        scr_draw_mask(self, other, GMLVarHandle(1));
}

} // namespace

// Returns true without moving the frame, so the frame that reached the end stays for one more draw
// before the caller acts; it may lie past the end by less than one step.
bool ExecutionFrameEnds(GMLObjectInstance* self, double step, double end)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < end) {
        frame += step;
        return false;
    }
    return true;
}

bool ExecutionStrikeDue(GMLObjectInstance* self, const ExecutionStrikeMark& mark)
{
    GMLVarHandle& state = Var(self, kSlot_body_state);
    if (Var(self, kSlot_image_index) < mark.frame || state != mark.state)
        return false;
    state = mark.state + 1;
    return true;
}

// Sends back through x and y a point d px along direction a, moved by up to one pixel on each
// axis.
void ExecutionJitteredPoint(GMLObjectInstance* self, double d, double a, double& x, double& y)
{
    const double jitterY = -1 + random_real(2);
    const double jitterX = -1 + random_real(2);
    x = SingleStrikeReal(self, kSlot_x) + lengthdir_x(d, a) + jitterX;
    y = SingleStrikeReal(self, kSlot_y) + lengthdir_y(d, a) + jitterY;
}

void ExecutionStrikeBlood(GMLObjectInstance* self, const StrikeBlood& blood)
{
    const double angle = SingleStrikeReal(self, kSlot_image_angle);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    double x = 0, y = 0;
    // The limit is drawn again on every pass. With base 3 and range 3 the first three passes are
    // certain and a fourth nearly so; a fifth then comes two times in three and a sixth one time
    // in three. A seventh would need a draw above 3, so the count ends between 3 and 6. With
    // loopCount false it is exactly spurtBase.
    for (int32_t i = 0; blood.loopCount ? i < blood.spurtBase + random_real(blood.spurtRange) : i < blood.spurtBase;
         ++i) {
        ExecutionJitteredPoint(self, blood.spurtAlong, angle + blood.spurtTurn, x, y);
        if (!blood.turn.turned) {
            GMLVarHandle spurt;
            instance_create(spurt, x, y, obj_gore_32.ToObject());
            continue;
        }
        instance_create(made, x, y, obj_gore_32.ToObject());
        const double base = blood.turn.fromBody ? angle : 0;
        made.Member(kSlot_image_angle) = base + blood.turn.offset + random_real(blood.turn.range);
    }
    for (int32_t i = 0; i < blood.shards; ++i) {
        ExecutionJitteredPoint(self, blood.shardAlong, angle + blood.shardTurn, x, y);
        instance_create(made, x, y, obj_gore_13.ToObject());
        made.Member(kSlot_direction) = random_real(360);
        made.Member(kSlot_speed) = random_real(3);
        made.Member(kSlot_image_angle) = made.Member(kSlot_direction);
    }
}

// Both passes use self's position, scale and angle, so a victim drawn this way shares the
// execution's place and only sprite and frame differ. The shadow ignores image_blend and
// image_alpha.
void ExecutionSpritePasses(GMLObjectInstance* self, const GMLVarHandle& sprite, const GMLVarHandle& frame,
                           double shadowOffset)
{
    GMLSpriteRef* ref = sprite.ToSprite();
    const int32_t subimage = frame.ToInt();
    const double x = SingleStrikeReal(self, kSlot_x), y = SingleStrikeReal(self, kSlot_y);
    const double xscale = SingleStrikeReal(self, kSlot_image_xscale), yscale = SingleStrikeReal(self, kSlot_image_yscale);
    const double angle = SingleStrikeReal(self, kSlot_image_angle);
    draw_sprite_ext(ref, subimage, x + shadowOffset, y + shadowOffset, xscale, yscale, angle, c_black.ToColour(),
                    kSingleStrikeShadowAlpha);
    draw_sprite_ext(ref, subimage, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                    SingleStrikeReal(self, kSlot_image_alpha));
}

// An object without a row gets the first one, that of 205, so a new member left out of the table
// would quietly behave as 205.
const SingleStrikeRow& SingleStrikeRowOf(int32_t object)
{
    for (const SingleStrikeRow& row : kSingleStrikeRows) {
        if (row.object == object)
            return row;
    }
    return kSingleStrikeRows[0];
}

void obj_execution_205_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The step adds to image_index itself; a speed other than 0 would let the engine move it as
    // well.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_body_state) = 0;
    Var(self, kSlot_execution_count) = 0;
    Var(self, kSlot_execution_step) = 0;
    scr_clear_mask_offsets(self, other);
    scr_set_mask_offsets(self, other, Var(self, kSlot_sprite_index));
    Var(self, kSlot_ammo) = 0;
}

// The row is named by constant here but found by object index in DressSingleStrikePlayer, so self
// must be an instance of the same object, or the returned player would be dressed from another
// row.
void obj_execution_205_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    SingleStrikeStep(self, SingleStrikeRowOf(res::obj_execution_205));
}
void obj_execution_207_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    SingleStrikeStep(self, SingleStrikeRowOf(res::obj_execution_207));
}
void obj_execution_208_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    SingleStrikeStep(self, SingleStrikeRowOf(res::obj_execution_208));
}
void obj_execution_209_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    SingleStrikeStep(self, SingleStrikeRowOf(res::obj_execution_209));
}
void obj_execution_210_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    SingleStrikeStep(self, SingleStrikeRowOf(res::obj_execution_210));
}
void obj_execution_609_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    SingleStrikeStep(self, SingleStrikeRowOf(res::obj_execution_609));
}
void obj_execution_611_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    SingleStrikeStep(self, SingleStrikeRowOf(res::obj_execution_611));
}
void obj_execution_773_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    SingleStrikeStep(self, SingleStrikeRowOf(res::obj_execution_773));
}
// The blow comes late: frame 12 takes about 80 steps and end 13 about seven more.
void obj_execution_839_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    SingleStrikeStep(self, SingleStrikeRowOf(res::obj_execution_839));
}

void obj_execution_205_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SingleStrikeDraw(self, other, SingleStrikeRowOf(res::obj_execution_205));
}
void obj_execution_207_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SingleStrikeDraw(self, other, SingleStrikeRowOf(res::obj_execution_207));
}
// This row has no victim, so only the figure and the chosen mask are drawn.
void obj_execution_208_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SingleStrikeDraw(self, other, SingleStrikeRowOf(res::obj_execution_208));
}
void obj_execution_210_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SingleStrikeDraw(self, other, SingleStrikeRowOf(res::obj_execution_210));
}
void obj_execution_609_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SingleStrikeDraw(self, other, SingleStrikeRowOf(res::obj_execution_609));
}
void obj_execution_773_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SingleStrikeDraw(self, other, SingleStrikeRowOf(res::obj_execution_773));
}

} // namespace gml
