/*
 * Plays a long execution without input, driven by a table of blows keyed to animation frames. Each
 * step first advances the frame or, once it has run out, ends the scene; otherwise it counts
 * wait_timer down and fires the blow whose frame matches. Light blows only make a sound and may
 * throw a piece, while strong ones shake the screen and spill blood, and the last of them
 * activates the level. The end replaces the figure with a pool, a corpse and a player, then books
 * the kill.
 */
#include "game/objects/executions/Execution678.h"

#include <iterator>

#include "game/objects/executions/ExecutionModel.h"
#include "game/objects/executions/ExecutionSingleStrike.h"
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

// From frame 0, 82 frames at 0.15 take about 547 steps.
constexpr double k678FrameStep = 0.15;
constexpr double k678LastFrame = 82;
// A rounded frame lasts about 1 / 0.15 = 6.7 steps, so a wait of 10 outlasts it and the blow fires
// once. The closest blows are 5 frames or about 33 steps apart, so the wait has run out before the
// next. A faster or slower frame step needs this checked again.
constexpr double k678BlowWait = 10;
constexpr double k678BlowShake = 5;
constexpr double k678BloodAlong = 21;
constexpr double k678PieceAlong = 34;
constexpr double k678PieceTurn = -8;
constexpr double k678PoolAlong = 24;
constexpr double k678Bonus = 600;
constexpr double k678Share = 400;
constexpr double k678ReturnDelay = 30;
constexpr int32_t k678KillCaption = 1517;

//                          frame strong piece spurts shards startsLevel
constexpr Blow678 k678Blows[] = {{3, false, false, 0, 0, false},  {8, false, true, 0, 0, false},
                              {13, false, false, 0, 0, false}, {18, false, false, 0, 0, false},
                              {23, false, false, 0, 0, false}, {28, true, false, 2, 4, false},
                              {33, true, false, 2, 4, false},  {38, true, false, 2, 4, false},
                              {46, true, false, 4, 6, false},  {53, true, false, 4, 6, false},
                              {60, true, false, 4, 6, false},  {72, true, false, 8, 12, true}};

double Real678(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

void ThrowPiece678(GMLObjectInstance* self)
{
    const double angle = Real678(self, kSlot_image_angle);
    GMLVarHandle& piece = Var(self, kSlot_spawned_instance);
    // The piece starts 8 degrees off the figure's own line: for image_angle 90 it lies 34 px away
    // along 82.
    instance_create(piece, Real678(self, kSlot_x) + lengthdir_x(k678PieceAlong, angle + k678PieceTurn),
                    Real678(self, kSlot_y) + lengthdir_y(k678PieceAlong, angle + k678PieceTurn), obj_gore_591.ToObject());
    piece.Member(kSlot_sprite_index) = spr_1448;
    // Flies off to one side, 70 up to 110 degrees below image_angle: for 90, between 20 and -20.
    piece.Member(kSlot_direction) = angle - 70 - random_real(40);
    piece.Member(kSlot_speed) = 1 + random_real(1);
}

void Strike678(GMLObjectInstance* self, const Blow678& blow)
{
    // Light blows leave here, before the shake and the blood, but they set the wait as well, or
    // they would repeat while the rounded frame lasts.
    if (!blow.strong) {
        Var(self, kSlot_wait_timer) = k678BlowWait;
        sound_play(choose(snd_12, snd_17).ToSound());
        if (blow.piece)
            ThrowPiece678(self);
        return;
    }
    // Set as the single strikes set them; nothing of this object reads them.
    Var(self, kSlot_body_state) = 1;
    Var(self, kSlot_wait_timer) = k678BlowWait;
    Var(self, kSlot_execution_count) = 1;
    Var(self, kSlot_execution_step) = 3;
    Global(kGlobal_screen_shake) = k678BlowShake;
    sound_play(snd_6.ToSound());
    sound_play(snd_17.ToSound());
    if (blow.startsLevel) {
        GMLVarHandle& active = Global(kGlobal_level_active);
        // Tested before the flag is set below, so the popup appears only if the level was not
        // active yet.
        if (active == 0) {
            GMLVarHandle popup;
            instance_create(popup, Real678(self, kSlot_x), Real678(self, kSlot_y), obj_text_popup_182.ToObject());
        }
        active = 1;
    }
    // The cast is needed: braces refuse an implicit conversion from a non-constant integer to
    // double.
    ExecutionStrikeBlood(self, {k678BloodAlong, 0, false, double(blow.spurts), 0, {false, false, 0, 0}, blow.shards,
                                k678BloodAlong, 0});
}

// The pool, the corpse, the unarmed player where self stands (no facing, no push), self gone, the kill booked.
void End678(GMLObjectInstance* self)
{
    // Pool, corpse and player are all placed from this one copy of the position.
    const double x = Real678(self, kSlot_x), y = Real678(self, kSlot_y);
    const GMLVarHandle& angle = Var(self, kSlot_image_angle);
    GMLVarHandle pool;
    instance_create(pool, x + lengthdir_x(k678PoolAlong, angle.ToReal()), y + lengthdir_y(k678PoolAlong, angle.ToReal()),
                    obj_gore_16.ToObject());
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, obj_corpse.ToObject());
    // The corpse must be finished here, because the creation of the player below replaces the
    // handle in new_instance.
    made.Member(kSlot_image_angle) = angle;
    made.Member(kSlot_sprite_index) = spr_1151;
    instance_create(made, x, y, obj_player.ToObject());
    made.Member(kSlot_sprite_index) = spr_1;
    made.Member(kSlot_has_mask) = Global(kGlobal_mask_chosen);
    made.Member(kSlot_worn_mask) = Global(kGlobal_mask_number);
    made.Member(kSlot_delay_timer) = k678ReturnDelay;
    instance_destroy(self);
    // self can still be passed on, as its destruction waits for the end of the step.
    ExecutionKillReward(self, k678Bonus, k678Share);
    AddStatsText(k678KillCaption);
}

} // namespace

// Hands out the blow table itself, not a copy, and writes its length to count; the array has
// static storage, so the pointer stays valid.
const Blow678* Execution678Blows(int32_t& count)
{
    count = int32_t(std::size(k678Blows));
    return k678Blows;
}

void obj_execution_678_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_body_state) = 0;
    Var(self, kSlot_ammo) = 0;
    // Starts at 0 so that the first blow is not held back.
    Var(self, kSlot_wait_timer) = 0;
    scr_clear_mask_offsets(self, other);
    scr_set_mask_offsets(self, other, Var(self, kSlot_sprite_index));
}

void obj_execution_678_step(GMLObjectInstance* self, GMLObjectInstance*)
{
    // Returns after the end so that no blow can fire on a figure that is already replaced. The
    // last blow, at frame 72, leaves about 67 steps before this.
    if (ExecutionFrameEnds(self, k678FrameStep, k678LastFrame)) {
        End678(self);
        return;
    }
    // Counted down before the test below: a wait of 10 set in one step reaches 0 ten steps later.
    // The reference also sees the value Strike678 writes during the loop.
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0)
        wait -= 1;
    // Tested on the rounded frame, as the game does: frame 3 fires from 2.5 on.
    const int32_t frame = round(Real678(self, kSlot_image_index));
    for (const Blow678& blow : k678Blows) {
        if (blow.frame == frame && wait == 0)
            Strike678(self, blow);
    }
}

} // namespace gml
