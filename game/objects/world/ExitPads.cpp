/*
 * Runs two floor pads that take a player out of a room, each with its own create, step and draw
 * handlers around one shared pull routine. A step sets the plate mask, tests the touch, moves the
 * door and, when the conditions hold, calls PadPullIn. That centres the player, runs a countdown
 * and writes the next room into obj_level_controller. PadPull names the slots that serve as
 * countdown and door, so both pads can use the routine although they store these differently.
 * State is kept in instance slots from step to step.
 */
#include "game/objects/world/ExitPads.h"

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/world/Checkpoints.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr PadWalkRow kPadWalkRows[] = {
    {0, 0, 0.5},
    {90, 0.5, 0},
    {180, 0, -0.5},
    {270, -0.5, 0},
};

constexpr PadPull kPull164Idle{kSlot_wait_timer, kSlot_line_count, 0.4, false};
constexpr PadPull kPull164Level{kSlot_wait_timer, kSlot_line_count, 0.15, true};
// 321 counts the pull in a slot of its own because its step already uses wait_timer to delay the
// door, and its door frame is image_index itself.
constexpr PadPull kPull321{kSlot_world_timer_328, kSlot_image_index, 0.4, false};

// The band is 4 px wide and the step 2 px, so a move toward the centre cannot jump past the far
// side and make the player jitter.
constexpr double kPadCentreMargin = 2;
constexpr double kPadCentreStep = 2;
constexpr double kPadPlayerFrameStep = 0.15;
constexpr double kPadDoorOpen = 6;
constexpr double kPadDoorHalfOpen = 3;
constexpr double kPadDoorFast = 0.5;
constexpr double kPadDoorSlow = 0.2;
constexpr int32_t kPadWait = 80;
constexpr int32_t kPadOffPadWait = 30;
constexpr int32_t kPadFarWait = 10;
constexpr int32_t kPad321Hold = 15;
constexpr double kPad321Near = 96;
constexpr double kPadArrowSwing = 3;
constexpr double kPadArrowPhaseStep = 8;

double PadReal(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }

bool PadTouching(GMLObjectInstance* self)
{
    // The answer depends on mask_index, so both step handlers set spr_349 before calling this;
    // with the mask left over from PadSetDoorMask the touched area would change with the door.
    return place_meeting(self, self, PadReal(self, kSlot_x), PadReal(self, kSlot_y), obj_player_parent);
}

void PadCreate(GMLObjectInstance* self)
{
    Var(self, kSlot_wait_timer) = kPadWait;
    Var(self, kSlot_line_count) = 0;
    // An image_angle outside the four rows matches nothing and leaves step_x and step_y as they
    // were.
    for (const PadWalkRow& row : kPadWalkRows) {
        if (Var(self, kSlot_image_angle) == row.angle) {
            Var(self, kSlot_step_x) = row.stepX;
            Var(self, kSlot_step_y) = row.stepY;
        }
    }
    Var(self, kSlot_scene_switch) = 0;
}

// The player's first instance's value on one axis, moved 2 px toward the pad's centre unless it lies within.
void PadCentreOnAxis(GMLObjectInstance* self, int32_t slot)
{
    // With the pad at 100, a player at 95 goes to 97 and then 99, where both tests fail. A move
    // from below ends under 100, so the second test cannot undo the first.
    const double own = PadReal(self, slot);
    if (FirstOf(obj_player_parent, slot) < own - kPadCentreMargin)
        SetOnAll(obj_player_parent, slot, FirstOf(obj_player_parent, slot) + kPadCentreStep);
    if (FirstOf(obj_player_parent, slot) > own + kPadCentreMargin)
        SetOnAll(obj_player_parent, slot, FirstOf(obj_player_parent, slot) - kPadCentreStep);
}

void PadAddToPlayer(int32_t slot, double amount)
{
    SetOnAll(obj_player_parent, slot, FirstOf(obj_player_parent, slot) + amount);
}

// Centres the player on the pad and, once the countdown is out, closes the door and hands over the room.
void PadPullIn(GMLObjectInstance* self, const PadPull& pull)
{
    Var(self, kSlot_scene_switch) = 1;
    SetOnAll(obj_player_parent, kSlot_step_x, GMLVarHandle(0));
    SetOnAll(obj_player_parent, kSlot_step_y, GMLVarHandle(0));
    PadCentreOnAxis(self, kSlot_x);
    PadCentreOnAxis(self, kSlot_y);
    const double x = PadReal(self, kSlot_x), y = PadReal(self, kSlot_y);
    // Read after both axis moves, so a player who enters the band in this step counts as centred
    // at once.
    const GMLVarHandle px = FirstOf(obj_player_parent, kSlot_x), py = FirstOf(obj_player_parent, kSlot_y);
    // Strict on both sides: a player exactly 2 px off is neither moved nor centred.
    if (px < x + kPadCentreMargin && px > x - kPadCentreMargin && py > y - kPadCentreMargin && py < y + kPadCentreMargin) {
        Var(self, kSlot_active) = 1;
    } else {
        // The walk advances only while the player is off centre: 0.15 of a frame a step, and
        // player_flag_99 by the increment of the pull in use.
        PadAddToPlayer(kSlot_image_index, kPadPlayerFrameStep);
        PadAddToPlayer(kSlot_player_flag_99, pull.walkIncrement);
    }
    SetOnAll(obj_player_parent, kSlot_persistent, GMLVarHandle(1));

    // The countdown also runs while the player is still being centred. From 80 it takes 80 steps,
    // each of which returns here; the step after goes on to the door and the hand-over.
    GMLVarHandle& countdown = Var(self, pull.countdownSlot);
    if (countdown > 0) {
        countdown -= 1;
        return;
    }
    // The door closes by 0.5 a step, 12 steps from frame 6, and the hand-over does not wait for
    // it.
    GMLVarHandle& door = Var(self, pull.doorSlot);
    if (door > 0)
        door -= kPadDoorFast;
    // The hand-over sets menu_locked itself, so later steps stop here and the room is not handed
    // over again while the lock holds.
    if (FirstOf(obj_level_controller, kSlot_menu_locked) != 0)
        return;
    GMLVarHandle& first = Var(self, kSlot_room_amount_137);
    GMLVarHandle& second = Var(self, kSlot_room_amount_138);
    first = FirstOf(obj_player_parent, kSlot_room_amount_137);
    second = FirstOf(obj_player_parent, kSlot_room_amount_138);
    if (abs(first.ToReal()) > 0 || abs(second.ToReal()) > 0)
        SetOnAll(obj_player_parent, kSlot_option_texts, GMLVarHandle(1));
    SetOnAll(obj_level_controller, kSlot_menu_room_151, GMLVarHandle(1));
    SetOnAll(obj_level_controller, kSlot_menu_locked, GMLVarHandle(1));
    SetOnAll(obj_level_controller, kSlot_target_room, Var(self, kSlot_target_room));
    if (pull.persistAgain)
        SetOnAll(obj_player_parent, kSlot_persistent, GMLVarHandle(1));
}

bool PadLevelClear()
{
    // One leftover instance of any of the six objects keeps the level from being clear. The arrow
    // in obj_scene_164_draw tests the same six, so a change here needs the same change there.
    int32_t left = 0;
    for (const GMLVarHandle* object : {&obj_enemy_parent, &obj_enemy_knocked_down, &obj_marker_217, &obj_pickup_260,
                                       &obj_marker_470, &obj_pickup_581})
        left += instance_number(object->ToObject());
    return left == 0;
}

// Rooms 118 and 119: the pad stays shut (saved_solid 0) while the room's boss shows one of its fighting sprites.
bool PadBossBlocksPad(GMLObjectInstance* self)
{
    const auto shows = [](const GMLVarHandle& boss, const GMLVarHandle& a, const GMLVarHandle& b) {
        const GMLVarHandle sprite = FirstOf(boss, kSlot_sprite_index);
        return sprite == a || sprite == b;
    };
    // The step and the draw of 164 both call this, so saved_solid is rewritten in each; outside
    // the two rooms it is left alone.
    GMLVarHandle& open = Var(self, kSlot_saved_solid);
    if (room == rm_118) {
        open = 1;
        if (shows(obj_enemy_457, spr_795, spr_796) || shows(obj_enemy_458, spr_798, spr_799)) {
            open = 0;
            return true;
        }
    }
    if (room == rm_119) {
        open = 1;
        if (shows(obj_enemy_469, spr_816, spr_817)) {
            open = 0;
            return true;
        }
    }
    return false;
}

void PadSetDoorMask(GMLObjectInstance* self, double door)
{
    // Door frame 2.5 still collides with the pad's own sprite, frame 3 already with spr_351.
    Var(self, kSlot_mask_index) = door < kPadDoorHalfOpen ? Var(self, kSlot_sprite_index) : spr_351;
}

void PadDrawPlateAndDoor(GMLObjectInstance* self, GMLObjectInstance* other)
{
    draw_sprite_ext(spr_349.ToSprite(), 0, PadReal(self, kSlot_x), PadReal(self, kSlot_y), PadReal(self, kSlot_image_xscale),
                    PadReal(self, kSlot_image_yscale), PadReal(self, kSlot_image_angle),
                    Var(self, kSlot_image_blend).ToColour(), PadReal(self, kSlot_image_alpha));
    shared_draw_with_small_shadow(self, other);
}

} // namespace

std::span<const PadWalkRow> PadWalkRows() { return kPadWalkRows; }

// ---- obj_scene_164 -----------------------------------------------------------------------------------------

void obj_scene_164_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    PadCreate(self);
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_facing) = 0;
    // The step goes no further than its player check while this is 0, so it has to start at 1.
    Var(self, kSlot_player_flag_82) = 1;
}

void obj_scene_164_other4(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_wait_timer) = kPadWait;
}

void obj_scene_164_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_mask_index) = spr_349;
    Var(self, kSlot_scene_switch) = 0;
    const bool touching = PadTouching(self);
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    GMLVarHandle& door = Var(self, kSlot_line_count);
    // Stepping off brings a nearly finished countdown back up: 5 left becomes 30, while 60 left
    // stays 60.
    if (!touching && wait < kPadOffPadWait)
        wait = kPadOffPadWait;
    const int32_t players = instance_number(obj_player.ToObject()) +
                            instance_number(obj_player_variant_67.ToObject()) +
                            instance_number(obj_player_variant_589.ToObject()) +
                            instance_number(obj_player_variant_656.ToObject());
    if (players == 0) {
        Var(self, kSlot_mask_index) = spr_351;
        return;
    }
    if (Var(self, kSlot_player_flag_82) == 0)
        return;
    // While either exists, a player on the pad uses up the countdown without being pulled, and
    // with nobody on it the door opens by 0.5 a step. Someone who has waited here long enough is
    // therefore handed over without a further countdown once the level is clear.
    if (instance_exists(obj_enemy_parent) || instance_exists(obj_marker_217)) {
        if (touching) {
            if (wait > 0)
                wait -= 1;
        } else if (door < kPadDoorOpen) {
            door += kPadDoorFast;
        }
        // Mask and frame are set here too because the boss test below can return before the end of
        // the step.
        PadSetDoorMask(self, door.ToReal());
        Var(self, kSlot_image_index) = door;
    }
    if (PadBossBlocksPad(self))
        return;
    if (PadLevelClear()) {
        if (Global(kGlobal_level_active) == 0) {
            if (touching)
                PadPullIn(self, kPull164Idle);
            else if (door < kPadDoorOpen)
                door += kPadDoorSlow;
        } else if (touching) {
            // A level that ends in the vehicle (or scene 633) keeps this pad shut under the player.
            if (instance_exists(obj_level_progress) || instance_exists(obj_scene_633)) {
                door = 0;
                if (wait > 0)
                    wait -= 1;
                else if (door < kPadDoorOpen)
                    door += kPadDoorFast;
            } else {
                PadPullIn(self, kPull164Level);
            }
        }
    }
    PadSetDoorMask(self, door.ToReal());
    // The branches above and PadPullIn change only line_count; this copy makes the sprite show the
    // new door frame.
    Var(self, kSlot_image_index) = door;
    Var(self, kSlot_player_flag_82) = 1;
}

void obj_scene_164_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PadDrawPlateAndDoor(self, other);
    // Only the arrow is left to draw from here on, so these returns drop it and keep the plate and
    // the door.
    if (PadBossBlocksPad(self))
        return;
    for (const GMLVarHandle* object : {&obj_enemy_parent, &obj_enemy_knocked_down, &obj_marker_217, &obj_pickup_260,
                                       &obj_pickup_581, &obj_marker_470}) {
        if (instance_exists(*object))
            return;
    }
    if (instance_exists(obj_level_progress) && Global(kGlobal_level_active) != 0)
        return;
    GMLVarHandle& phase = Var(self, kSlot_facing);
    // This is 3 times the cosine of the phase, so d swings between 3 and -3. On a pad at angle 0
    // the arrow moves along y: 3 px down at phase 0, 3 px up at phase 180.
    const double d = lengthdir_x(kPadArrowSwing, phase.ToReal());
    const double angle = PadReal(self, kSlot_image_angle);
    draw_sprite_ext(spr_184.ToSprite(), Var(self, kSlot_image_index).ToInt(),
                    PadReal(self, kSlot_x) + lengthdir_x(d, angle - 90), PadReal(self, kSlot_y) + lengthdir_y(d, angle - 90),
                    PadReal(self, kSlot_image_xscale), PadReal(self, kSlot_image_yscale), angle,
                    Var(self, kSlot_image_blend).ToColour(), PadReal(self, kSlot_image_alpha));
    // At 8 degrees a draw a full swing takes 45 draws. An early return above leaves the phase
    // alone, so the arrow resumes where it stopped.
    phase += kPadArrowPhaseStep;
}

// ---- obj_scene_321 -----------------------------------------------------------------------------------------

void obj_scene_321_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    PadCreate(self);
    // The step counts this down through PadPullIn and does not refill it: leaving the pad after 10
    // steps leaves 5 for the next touch.
    Var(self, kSlot_world_timer_328) = kPad321Hold;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_checkpoint_done) = 0;
}

void obj_scene_321_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_mask_index) = spr_349;
    Var(self, kSlot_scene_switch) = 0;
    const bool touching = PadTouching(self);
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    GMLVarHandle& door = Var(self, kSlot_image_index);
    if (room == rm_91) {
        // Here the pad is the checkpoint: it saves once and never hands over a room.
        if (touching) {
            // Once the wait is out the door opens, and when it is fully open the wait goes back to
            // 30. That holds the door open for up to 30 steps after the player leaves, as closing
            // needs a wait of 0.
            if (wait > 0) {
                wait -= 1;
            } else {
                GMLVarHandle& done = Var(self, kSlot_checkpoint_done);
                if (done == 0) {
                    done = 1;
                    SetOnAll(obj_player_parent, kSlot_persistent, GMLVarHandle(0));
                    SaveCheckpointFile();
                }
                if (door < kPadDoorOpen)
                    door += kPadDoorFast;
                else
                    wait = kPadOffPadWait;
            }
        } else if (wait > 0) {
            wait -= 1;
        } else if (door > 0) {
            door -= kPadDoorFast;
        }
    } else if (!touching) {
        const double distance = point_distance(PadReal(self, kSlot_x), PadReal(self, kSlot_y),
                                               FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                               FirstOf(obj_player_parent, kSlot_y).ToReal());
        // Far away the wait is set to 10 in every step, so a player who comes near again waits 10
        // steps before the door moves.
        if (distance < kPad321Near) {
            if (wait > 0)
                wait -= 1;
            else if (door < kPadDoorOpen)
                door += kPadDoorFast;
        } else {
            if (door > 0)
                door -= kPadDoorFast;
            wait = kPadFarWait;
        }
    } else {
        PadPullIn(self, kPull321);
    }
    PadSetDoorMask(self, door.ToReal());
}

void obj_scene_321_draw(GMLObjectInstance* self, GMLObjectInstance* other) { PadDrawPlateAndDoor(self, other); }

} // namespace gml
