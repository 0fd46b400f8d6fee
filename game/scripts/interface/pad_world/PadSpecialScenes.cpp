/*
 * Turns pad input into movement and piece handling for three separate scenes, keeping their state
 * between steps in instance slots and globals. Driving gathers stick and d-pad into one Push, adds
 * it to the velocity, caps that and moves one axis at a time through collision tests, while a load
 * grows towards a stall. Climbing changes the height directly, a pixel a step, and leaving depends
 * on the exact height it reaches. In the puzzle, grab and release share a held mark on the pieces,
 * and quitting sets the flag that turns later grabs away.
 */
#include "game/scripts/interface/pad_world/PadSpecialScenes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace pad_scenes {

// Button numbers, not masks: ButtonHeld turns them into masks before the check.
constexpr int32_t kDpadUp = 1;
constexpr int32_t kDpadDown = 2;
constexpr int32_t kDpadLeft = 3;
constexpr int32_t kDpadRight = 4;
constexpr double kStickRange = 32768;
// The weakest sideways push that counts is 15000 / 32768, about 0.46 of full strength; up and down
// it is about 0.31.
constexpr double kAcrossDeadZone = 15000;
constexpr double kAlongDeadZone = 10000;

constexpr double kPush = 0.25;
constexpr double kFriction = 0.25;
constexpr double kCapWobble = 0.25;
constexpr double kCap = 2;
constexpr double kDriveRate = 0.1;
constexpr double kDriveMost = 0.3;
constexpr double kFrameRate = 0.05;
constexpr double kLoadStep = 0.01;
constexpr double kStallLoad = 1.25;
constexpr double kStallFrameSpeed = 0.15;

constexpr double kClimbFrames = 0.2;
constexpr double kLadderTop = 368;
constexpr double kLadderFoot = 528;
constexpr double kRopeTop = 192;
constexpr double kRopeFoot = 464;

// Negative, so it fails Grab's test for a held piece, which looks for a value above 0.
constexpr int32_t kNoPiece = -12323;

double Real(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }

bool ButtonHeld(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& number)
{
    return scr_pad_check_button(self, other, GMLVarHandle(0), scr_pad_button_mask(self, other, number)) == 1;
}

double StickX(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return scr_pad_left_thumb_x(self, other, GMLVarHandle(0)).ToReal();
}

double StickY(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return scr_pad_left_thumb_y(self, other, GMLVarHandle(0)).ToReal();
}

// The direction pushed this step and how hard, per axis; the d-pad (tested after the stick) pushes fully.
struct Push {
    bool up = false, down = false, left = false, right = false;
    // Strengths as positive fractions; the direction is in the flags alone.
    double across = 1, along = 1;
    bool Any() const { return up || down || left || right; }
};

Push ReadPush(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Push push;
    const double x = StickX(self, other), y = StickY(self, other);
    if (x > kAcrossDeadZone) {
        push.right = true;
        push.across = x / kStickRange;
    }
    if (ButtonHeld(self, other, GMLVarHandle(kDpadRight))) {
        push.right = true;
        // Overrides the stick's strength. Right and left share this one value, so a stick pushed
        // one way against the d-pad pushed the other gives two equal pushes that cancel out.
        push.across = 1;
    }
    if (x < -kAcrossDeadZone) {
        push.left = true;
        push.across = x / -kStickRange;
    }
    if (ButtonHeld(self, other, GMLVarHandle(kDpadLeft))) {
        push.left = true;
        push.across = 1;
    }
    // The stick counts upward as positive, the opposite of the room's y; the direction of 90 in
    // Drive turns it round.
    if (y > kAlongDeadZone) {
        push.up = true;
        push.along = y / kStickRange;
    }
    if (ButtonHeld(self, other, GMLVarHandle(kDpadUp))) {
        push.up = true;
        push.along = 1;
    }
    if (y < -kAlongDeadZone) {
        push.down = true;
        push.along = y / -kStickRange;
    }
    if (ButtonHeld(self, other, GMLVarHandle(kDpadDown))) {
        push.down = true;
        push.along = 1;
    }
    return push;
}

// Coasting: a positive speed loses a step, a speed below minus a step gains one, anything between stops.
void Coast(GMLVarHandle& velocity)
{
    // A small positive speed passes through zero before it stops: 0.1 becomes -0.15, which is
    // within a step of zero and becomes 0 next time.
    if (velocity > 0)
        velocity -= kFriction;
    else if (velocity < -kFriction)
        velocity += kFriction;
    else
        velocity = 0;
}

// Besides stopping the player, this sets the sprite by which Drive recognises a stall from the
// next step on.
void Stall(GMLObjectInstance* player)
{
    Var(player, kSlot_velocity_x) = 0;
    Var(player, kSlot_velocity_y) = 0;
    Var(player, kSlot_player_flag_99) = 0;
    Var(player, kSlot_image_index) = 0;
    sound_play(snd_69.ToSound());
    Var(player, kSlot_image_speed) = kStallFrameSpeed;
    Var(player, kSlot_sprite_index) = spr_570;
}

void Drive(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Stalled: no steering or movement while this sprite stays, only the active mark set again
    // each step.
    if (Var(self, kSlot_sprite_index) == spr_570) {
        Var(self, kSlot_active) = 1;
        return;
    }
    const Push push = ReadPush(self, other);
    GMLVarHandle& vx = Var(self, kSlot_velocity_x);
    GMLVarHandle& vy = Var(self, kSlot_velocity_y);
    const double view = view_angle.Index(0).ToReal();
    const struct {
        bool on;
        double direction;
    } pushes[] = {{push.up, 90}, {push.down, 270}, {push.left, 180}, {push.right, 0}};
    for (const auto& each : pushes) {
        if (!each.on)
            continue;
        // Subtracting the view's angle keeps pushes true to the screen: with the view at 90, an up
        // push goes at 0, to the room's right. A full push adds 0.25 a step, so a speed of 2 takes
        // eight steps from rest.
        vx += push.across * lengthdir_x(kPush, each.direction - view);
        vy += push.along * lengthdir_y(kPush, each.direction - view);
    }
    // Coasts only with no push at all; steering along one axis leaves the other axis's speed as it
    // is.
    if (!push.Any()) {
        Coast(vx);
        Coast(vy);
    }
    // The centre of the allowed range circles with temp_angle. At 30 the wobble is 90 degrees and
    // the centre is 0 across and -0.25 down, so vy may run from -2.25 to 1.75. The global is
    // shared scratch, and whatever writes it last moves the range.
    const double wobble = 3 * Global(kGlobal_temp_angle).ToReal();
    const double capX = lengthdir_x(kCapWobble, wobble), capY = lengthdir_y(kCapWobble, wobble);
    if (vx > capX + kCap)
        vx = capX + kCap;
    if (vy > capY + kCap)
        vy = capY + kCap;
    if (vx < capX - kCap)
        vx = capX - kCap;
    if (vy < capY - kCap)
        vy = capY - kCap;
    Var(self, kSlot_start_angle) = point_direction(0, 0, vx.ToReal(), vy.ToReal());
    // Reaches its limit once the two speeds add up to 3; at 2 and 2 the sum gives 0.4 and is cut
    // to 0.3.
    const double drive = std::min((std::fabs(vx.ToReal()) + std::fabs(vy.ToReal())) * kDriveRate, kDriveMost);
    GMLVarHandle& phase = Var(self, kSlot_player_flag_99);
    if (vx == 0 && vy == 0) {
        phase = 0;
    } else {
        phase += drive;
        With(obj_screen_312, [](GMLObjectInstance* screen) {
            GMLVarHandle& load = Var(screen, kSlot_screen_value_164);
            // Rises while the vehicle moves, coasting included, and is not lowered here. From 0 it
            // takes about 125 moving steps to reach 1.25, and the next moving step stalls.
            if (load < kStallLoad)
                load += kLoadStep;
            else
                With(obj_player_parent, [](GMLObjectInstance* player) { Stall(player); });
        });
        // If the stall above hit self, vx and vy are live references and now read 0, so neither
        // the frame nor the position changes in the rest of this step.
        Var(self, kSlot_image_index) += (std::fabs(vx.ToReal()) + std::fabs(vy.ToReal())) * kFrameRate;
    }
    // Both tests need the group enabled, so a return added before the matching disable would leave
    // it on.
    solid_group_enable(GMLVarHandle());
    if (place_free(self, other, Real(self, kSlot_x) + vx.ToReal(), Real(self, kSlot_y)))
        Var(self, kSlot_x) += vx;
    // Tested from the x just reached. Taking the axes one at a time lets the vehicle slide along a
    // wall that blocks only one of them.
    if (place_free(self, other, Real(self, kSlot_x), Real(self, kSlot_y) + vy.ToReal()))
        Var(self, kSlot_y) += vy;
    solid_group_disable(GMLVarHandle());
}

bool ClimbBlocked(GMLObjectInstance* self)
{
    // spr_801 is the sprite Climb sets on landing, so a landed climber cannot start again.
    return Var(self, kSlot_show_talk_indicator) == 0 || Var(self, kSlot_sprite_index) == spr_801;
}

void Climb(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    GMLVarHandle& y = Var(self, kSlot_y);
    GMLVarHandle& flip = Var(self, kSlot_image_yscale);
    const double stickY = StickY(self, other);
    if (stickY > kAlongDeadZone || ButtonHeld(self, other, GMLVarHandle(kDpadUp))) {
        if (ClimbBlocked(self))
            return;
        if (sprite == spr_577) {
            // The ladder's frames run backwards on the way up and forwards on the way down, and go
            // on turning at either end although the height stays put.
            frame -= kClimbFrames;
            // Moves by whole pixels, so a climber that starts on a whole y stops exactly on the
            // limits. scr_pad_leave_scene_326 compares y with 528 for equality and relies on this.
            if (y > kLadderTop)
                y -= 1;
            flip = -1;
        }
        if (sprite == spr_803) {
            frame += kClimbFrames;
            if (y > kRopeTop)
                y -= 1;
            flip = 1;
        }
    }
    if (stickY < -kAlongDeadZone || ButtonHeld(self, other, GMLVarHandle(kDpadDown))) {
        if (ClimbBlocked(self))
            return;
        if (sprite == spr_577) {
            frame += kClimbFrames;
            if (y < kLadderFoot)
                y += 1;
            flip = 1;
        }
        if (sprite == spr_803) {
            frame += kClimbFrames;
            // Reaching 464 is not yet the landing: the climber hangs there until a further step
            // with down held finds no room left.
            if (y < kRopeFoot) {
                y += 1;
            } else {
                // The foot of the rope: landed, and no more climbing.
                sprite = spr_801;
                flip = 1;
                frame = 0;
            }
            flip = 1;
        }
    }
}

void Grab(GMLObjectInstance* self)
{
    if (Var(self, kSlot_scene_flag_361) == 1)
        return;
    GMLVarHandle& found = Global(kGlobal_execution_mode);
    // Must be reset first: the last grab may have left a piece's id here, which is above 0 and
    // would read as a held piece.
    found = kNoPiece;
    With(obj_drag_drop_part_798, [&found](GMLObjectInstance* piece) {
        if (Var(piece, kSlot_scene_flag_244) == 1)
            found = 1;
    });
    if (found > 0) {
        // The press drops the held piece.
        With(obj_drag_drop_part_798, [](GMLObjectInstance* piece) { Var(piece, kSlot_scene_flag_244) = 0; });
        return;
    }
    // Moves the puzzle object to the pad cursor before the search, because the pieces are tested
    // against that object's place.
    Var(self, kSlot_x) = Var(self, kSlot_scene_value_118);
    Var(self, kSlot_y) = Var(self, kSlot_scene_value_113);
    With(obj_drag_drop_part_798, [&found](GMLObjectInstance* piece) {
        Var(piece, kSlot_scene_flag_244) = 0;
        // Each match overwrites the one before, so of two overlapping pieces under the cursor only
        // the one visited last is taken.
        if (place_meeting(piece, piece, Real(piece, kSlot_x), Real(piece, kSlot_y), obj_drag_drop_game))
            found = Var(piece, kSlot_id).ToInt();
    });
    // Marks the piece after the loop, which has cleared the mark on all of them, so no more than
    // one is held.
    With(found, [](GMLObjectInstance* piece) { Var(piece, kSlot_scene_flag_244) = 1; });
}

} // namespace pad_scenes
} // namespace

void scr_pad_movement_variant_310(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_pad_movement_variant_310", self, other))
        pad_scenes::Drive(self, other);
}

void scr_pad_move_scene_326(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_pad_move_scene_326", self, other))
        pad_scenes::Climb(self, other);
}

void scr_pad_leave_scene_326(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_scenes;
    if (GMLStubRegistry::RunFake("scr_pad_leave_scene_326", self, other))
        return;
    // Once: the hand-over destroys self, and a loop on a condition it cannot change would never end.
    if (!ButtonHeld(self, other, Global(kGlobal_pad_button_pickup)) || !(Var(self, kSlot_y) == kLadderFoot))
        return;
    // Created before self is destroyed, since it takes its position from self.
    GMLVarHandle made;
    instance_create(made, Real(self, kSlot_x), Real(self, kSlot_y), obj_scene_325.ToObject());
    instance_destroy(self);
}

void scr_pad_drag_grab(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Reads no button itself: each call counts as one press, and a second call with a piece still
    // held drops it.
    if (!GMLStubRegistry::RunFake("scr_pad_drag_grab", self, other))
        pad_scenes::Grab(self);
}

void scr_pad_drag_release(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_pad_drag_release", self, other))
        return;
    With(obj_drag_drop_part_798, [](GMLObjectInstance* piece) {
        // Copied before the mark is cleared on the next line. The held piece gets 1 in in_sight
        // and the others get what their mark held, normally 0, which wipes an earlier release.
        Var(piece, kSlot_in_sight) = Var(piece, kSlot_scene_flag_244);
        Var(piece, kSlot_scene_flag_244) = 0;
    });
}

void scr_pad_drag_quit(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_pad_drag_quit", self, other))
        return;
    // Makes Grab return at once from now on; a piece already held keeps its mark and can still be
    // released. The sound plays on each call, so keeping to one call per press is up to the
    // caller.
    Var(self, kSlot_scene_flag_361) = 1;
    sound_play(snd_77.ToSound());
}

} // namespace gml
