/*
 * Plays two executions whose effects go on for many steps instead of coming in one blow. Object
 * 777 strikes once at frame 4, then keeps sparks flickering and runs a second sprite whose frame
 * is held in execution_count; object 639 sprays blood at random through the middle of its
 * animation. Both steps test for the end first and leave at once when it comes. Each end makes its
 * own corpse and then goes through SustainedEnd, which returns the player and books the kill.
 * new_instance holds the latest object made, and the helpers return a reference to it.
 */
#include "game/objects/executions/Execution777.h"

#include "game/objects/executions/ExecutionModel.h"
#include "game/objects/executions/ExecutionSingleStrike.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kSustainedBonus = 600;
constexpr int32_t kSustainedCaption = 1517;

// From frame 0, 777 reaches frame 4 after about 27 steps and frame 13 after about 87.
constexpr double k777Step = 0.15;
constexpr double k777End = 13;
constexpr ExecutionStrikeMark k777Strike{4, 0};
constexpr double k777Along = 20;
constexpr double k777PoolAlpha = 0.5;
constexpr double k777PoolFrame = 19;
constexpr int32_t k777Sparks = 4;
constexpr double k777SparkSpeed = 0.15;
constexpr double k777SparkAlpha = 0.15;
constexpr double k777SparkChance = 3;
constexpr double k777VictimStep = 0.2;
constexpr double k777VictimLast = 13;
// The second sprite runs up to 13 and then repeats from 6, a loop of about 35 steps at 0.2, so the
// frames before 6 are not shown again.
constexpr double k777VictimAgain = 6;
constexpr double k777CorpseSpeed = 0.15;
constexpr double k777Share = 400;

constexpr double k639Step = 0.2;
constexpr double k639End = 19;
constexpr double k639SprayFrom = 3;
constexpr double k639SprayTo = 17;
constexpr double k639ShardsTo = 4;
constexpr double k639Along = 24;
// The odds hold because the interval that rounds to 2, from 1.5 to 2.5, lies wholly inside the
// range 0 to 5: 1 part in 5. A value below 2.5 would cut that interval short and break the rule.
constexpr double k639SpurtChance = 5;
constexpr double k639DropChance = 3;
constexpr double k639CorpseFrame = 3;
constexpr double k639Share = 500;

double SustainedReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// SustainedChance(n): round(random(n)) = 2, true one time in n.
bool SustainedChance(double n) { return round(random_real(n)) == 2; }

// An object d px along image_angle from self, held in new_instance.
GMLVarHandle& SustainedCreateAhead(GMLObjectInstance* self, double d, const GMLVarHandle& object)
{
    const double angle = SustainedReal(self, kSlot_image_angle);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, SustainedReal(self, kSlot_x) + lengthdir_x(d, angle), SustainedReal(self, kSlot_y) + lengthdir_y(d, angle),
                    object.ToObject());
    // The reference is to the variable, not to this one object: the next creation through
    // new_instance makes it name another.
    return made;
}

// The same at the jittered point.
GMLVarHandle& SustainedCreateJittered(GMLObjectInstance* self, double d, const GMLVarHandle& object)
{
    double x = 0, y = 0;
    // Fills x and y with a point scattered around the one d px ahead, so repeated blood does not
    // pile up on one spot.
    ExecutionJitteredPoint(self, d, SustainedReal(self, kSlot_image_angle), x, y);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, object.ToObject());
    return made;
}

// A spark's look; on a spark already gone the values go nowhere (the random angle is drawn all the same).
void DressSpark777(const GMLVarHandle& spark)
{
    spark.Member(kSlot_image_speed) = k777SparkSpeed;
    // Drawn anew on each call, so a spark dressed on several steps keeps turning at random.
    spark.Member(kSlot_image_angle) = random_real(360);
    spark.Member(kSlot_image_alpha) = k777SparkAlpha;
}

// The sprite is a template argument so that each version is a plain function and fits the dress
// pointer of SustainedEnd, which has no room for further data. The unnamed first parameter is
// there for the same signature.
template <const GMLVarHandle& Sprite>
void DressSustainedPlayer(GMLObjectInstance*, GMLObjectInstance* player)
{
    Var(player, kSlot_sprite_index) = Sprite;
    Var(player, kSlot_has_mask) = Global(kGlobal_mask_chosen);
    Var(player, kSlot_worn_mask) = Global(kGlobal_mask_number);
}

// The corpse is made by the caller; then the player back (dressed), pushed out, self gone and the kill.
void SustainedEnd(GMLObjectInstance* self, void (*dress)(GMLObjectInstance*, GMLObjectInstance*), double share)
{
    ExecutionReturnPlayer(self, {.facingFromPress = true, .angleGlobal = kGlobal_exit_direction, .dress = dress});
    ExecutionKillReward(self, kSustainedBonus, share);
    AddStatsText(kSustainedCaption);
}

void Strike777(GMLObjectInstance* self)
{
    sound_play(snd_62.ToSound());
    // The glow on the ground reuses the blood pool object, tinted aqua, half transparent and set
    // to frame 19.
    GMLVarHandle& pool = SustainedCreateAhead(self, k777Along, obj_gore_16);
    pool.Member(kSlot_image_alpha) = k777PoolAlpha;
    pool.Member(kSlot_image_index) = k777PoolFrame;
    pool.Member(kSlot_image_blend) = c_aqua;
    // Each spark is dressed before the next replaces it in new_instance; the last one stays there
    // for Afterglow777.
    for (int32_t i = 0; i < k777Sparks; ++i)
        DressSpark777(SustainedCreateAhead(self, k777Along, obj_gore_849));
}

void Afterglow777(GMLObjectInstance* self)
{
    // One step in three adds a spark: random values from 1.5 to 2.5 out of 0 to 3 round to 2.
    if (SustainedChance(k777SparkChance))
        SustainedCreateAhead(self, k777Along, obj_gore_849);
    // Runs whether or not a spark was just made, so the latest one gets a new angle each step and
    // flickers.
    DressSpark777(Var(self, kSlot_new_instance));
    // execution_count serves as the frame of the sprite that the draw puts beneath the figure.
    GMLVarHandle& victim = Var(self, kSlot_execution_count);
    if (victim < k777VictimLast)
        victim += k777VictimStep;
    else
        victim = k777VictimAgain;
}

void End777(GMLObjectInstance* self)
{
    // Takes new_instance over from the sparks; SustainedEnd must come after the corpse is set up,
    // since it removes self.
    GMLVarHandle& corpse = Var(self, kSlot_new_instance);
    instance_create(corpse, SustainedReal(self, kSlot_x), SustainedReal(self, kSlot_y), obj_corpse.ToObject());
    corpse.Member(kSlot_image_angle) = Var(self, kSlot_image_angle);
    corpse.Member(kSlot_sprite_index) = spr_1298;
    corpse.Member(kSlot_image_index) = 0;
    corpse.Member(kSlot_image_speed) = k777CorpseSpeed;
    SustainedEnd(self, &DressSustainedPlayer<spr_1286>, k777Share);
}

// Called on each step of the spray. Over about 70 steps, odds of 1 in 5 and 1 in 3 give some 14
// spurts and 23 drops, while the shards come on every step until frame 4.
void Spray639(GMLObjectInstance* self)
{
    const double angle = SustainedReal(self, kSlot_image_angle);
    if (SustainedChance(k639SpurtChance)) {
        GMLVarHandle& spurt = SustainedCreateJittered(self, k639Along, obj_gore_32);
        // Turned to between 70 and 30 degrees below image_angle, whereas the shards and drops fly
        // between 70 and 110 below it.
        spurt.Member(kSlot_image_angle) = angle - 70 + random_real(40);
    }
    if (Var(self, kSlot_image_index) < k639ShardsTo) {
        GMLVarHandle& shard = SustainedCreateJittered(self, k639Along, obj_gore_13);
        shard.Member(kSlot_direction) = angle - 70 - random_real(40);
        shard.Member(kSlot_speed) = random_real(3);
        // Copied from direction, not drawn again, so that the shard points the way it flies.
        shard.Member(kSlot_image_angle) = shard.Member(kSlot_direction);
    }
    if (SustainedChance(k639DropChance)) {
        GMLVarHandle& drop = SustainedCreateJittered(self, k639Along, obj_gore_15);
        drop.Member(kSlot_direction) = angle - 70 - random_real(40);
        drop.Member(kSlot_speed) = random_real(4);
        drop.Member(kSlot_image_xscale) = 0.5 + random_real(0.5);
        // Copies the random width of 0.5 to 1, which keeps the drop in proportion.
        drop.Member(kSlot_image_yscale) = drop.Member(kSlot_image_xscale);
        drop.Member(kSlot_image_angle) = drop.Member(kSlot_direction);
    }
}

void End639(GMLObjectInstance* self)
{
    GMLVarHandle pool;
    const double angle = SustainedReal(self, kSlot_image_angle);
    instance_create(pool, SustainedReal(self, kSlot_x) + lengthdir_x(k639Along, angle),
                    SustainedReal(self, kSlot_y) + lengthdir_y(k639Along, angle), obj_gore_16.ToObject());
    GMLVarHandle& corpse = Var(self, kSlot_new_instance);
    instance_create(corpse, SustainedReal(self, kSlot_x), SustainedReal(self, kSlot_y), obj_corpse.ToObject());
    corpse.Member(kSlot_image_angle) = angle;
    // The corpse follows the sprite the execution was showing: 1449 leaves 1450, anything else
    // leaves 1103.
    corpse.Member(kSlot_sprite_index) = Var(self, kSlot_sprite_index) == spr_1449 ? spr_1450 : spr_1103;
    corpse.Member(kSlot_image_yscale) = 1; // never mirrored, whatever the corpse chose
    corpse.Member(kSlot_image_index) = k639CorpseFrame;
    SustainedEnd(self, &DressSustainedPlayer<spr_1100>, k639Share);
}

} // namespace

void obj_execution_777_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    if (ExecutionFrameEnds(self, k777Step, k777End)) {
        End777(self);
        return;
    }
    // The strike comes before the afterglow, which already runs in the same step and dresses the
    // last of the four new sparks again.
    if (ExecutionStrikeDue(self, k777Strike))
        Strike777(self);
    if (Var(self, kSlot_image_index) >= k777Strike.frame)
        Afterglow777(self);
}

void obj_execution_777_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Drawn first, so the figure lies over it and the mask over both. It has its own frame
    // counter, so it can loop while the figure's animation runs on.
    ExecutionSpritePasses(self, spr_1304, Var(self, kSlot_execution_count), 1);
    ExecutionSpritePasses(self, Var(self, kSlot_sprite_index), Var(self, kSlot_image_index), 1);
    if (Global(kGlobal_mask_chosen).ToBool())
        scr_draw_mask(self, other, GMLVarHandle(1));
}

void obj_execution_639_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The step advances the frame by 0.2 itself, so the built-in animation has to stand still.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_body_state) = 0;
    Var(self, kSlot_execution_count) = 0;
    Var(self, kSlot_execution_step) = 0;
    scr_clear_mask_offsets(self, other);
    scr_set_mask_offsets(self, other, Var(self, kSlot_sprite_index));
    Var(self, kSlot_ammo) = 0;
    // Before the creator sets anything on self.
    sound_play(snd_61.ToSound());
}

void obj_execution_639_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    if (ExecutionFrameEnds(self, k639Step, k639End)) {
        End639(self);
        return;
    }
    const GMLVarHandle& frame = Var(self, kSlot_image_index);
    // Both bounds are strict. Blood flows between frames 3 and 17, and the last two frames, about
    // 10 steps, play without it.
    if (frame > k639SprayFrom && frame < k639SprayTo)
        Spray639(self);
}

} // namespace gml
