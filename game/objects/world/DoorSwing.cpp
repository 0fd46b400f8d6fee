/*
 * Moves hinged doors and lets players, bosses and an NPC set them turning. The collision handlers
 * choose a row of kSwingPusherRows and go through SwingPushedBy, which marks door_state and calls
 * PushDoor to set door_swing. DoorSwingStep then spends that swing step by step, adding it to
 * image_angle and shrinking it until the door rests. The handlers and the step meet only in the
 * door's own variables, and PushDoor also serves the enemy handlers.
 */
#include "game/objects/world/DoorSwing.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kSwingHingeShift = 5;
constexpr double kSwingLimit = 135;
// Turns the door back at half speed: 8 becomes -4.
constexpr double kSwingBounce = -0.5;
constexpr double kSwingSnapBand = 6;
// Taken off every step, so a push of 8 from the closed position turns the door 8 + 7.75 + ... +
// 0.25 = 132 degrees in 32 steps if nothing blocks it, just short of the limit of 135.
constexpr double kSwingDecay = 0.25;
constexpr double kSwingLeafLength = 32;

const DoorPusherRow kSwingPusherRows[] = {
    {"obj_door_parent_collision_obj_player_parent", true, 1, {DoorGeometry::A, 8, -8, kDoorTipAlongLeaf}},
    {"obj_door_329_collision_obj_player_parent", false, 1, {DoorGeometry::A, 8, -8, kDoorTipAlongLeaf}},
    {"obj_door_420_collision_obj_player_parent", true, 1, {DoorGeometry::A, -8, 8, kDoorTipAlongLeaf}},
    {"obj_door_31_collision_obj_player_parent", true, 1, {DoorGeometry::B, -7, 7, kDoorTipAtAngle}},
    {"obj_door_173_collision_obj_player_parent", true, 1, {DoorGeometry::C, 8, -8, kDoorTipAtAngle}},
    {"obj_door_parent_collision_obj_boss_193", true, 2, {DoorGeometry::A, 8, -8, kDoorTipAlongLeaf}},
    {"obj_door_420_collision_obj_boss_193", true, 2, {DoorGeometry::A, -8, 8, kDoorTipAlongLeaf}},
    {"obj_door_31_collision_obj_boss_193", true, 2, {DoorGeometry::B, -7, 7, kDoorTipAtAngle}},
    {"obj_door_173_collision_obj_boss_193", true, 2, {DoorGeometry::C, 8, -8, kDoorTipAtAngle}},
    {"obj_door_parent_collision_obj_npc_747", false, 2, {DoorGeometry::A, 8, -8, kDoorTipAlongLeaf}},
};
// Indexes into kSwingPusherRows, so entries must be added or moved in both places together.
enum PusherRow {
    kPlayerDoor21,
    kPlayerDoor329,
    kPlayerDoor420,
    kPlayerDoor31,
    kPlayerDoor173,
    kBossDoor21,
    kBossDoor420,
    kBossDoor31,
    kBossDoor173,
    kNpcDoor21,
};

double SwingReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Takes the slot of the hinge's axis, so one body serves both orientations. The shift is added to
// the placed position, so running it twice would move the hinge 10 px.
void SwingCreate(GMLObjectInstance* self, int32_t hingeAxis)
{
    Var(self, kSlot_door_swing) = 0;
    Var(self, hingeAxis) += kSwingHingeShift;
    Var(self, kSlot_door_state) = 0;
}

void SwingPushedBy(GMLObjectInstance* self, GMLObjectInstance* other, PusherRow which)
{
    const DoorPusherRow& row = kSwingPusherRows[which];
    if (row.obeysLock && Var(self, kSlot_solid) == 1)
        return;
    // Written before the speed test, so touching a fast door changes whose it is without changing
    // its motion. A boss brushing a door the player set moving turns it to state 2, and it stops
    // knocking enemies down.
    Var(self, kSlot_door_state) = row.state;
    const double swing = abs(SwingReal(self, kSlot_door_swing));
    if (swing > kDoorSlowSwing)
        return;
    // Has to read the swing from before the push. A door still turning at 2 to 3.5 is pushed again
    // silently.
    if (swing < kDoorCreakSwing)
        sound_play(snd_13.ToSound());
    PushDoor(self, other, row.push);
}

} // namespace

void obj_door_parent_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { SwingCreate(self, kSlot_x); }

void obj_door_31_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { SwingCreate(self, kSlot_y); }

void obj_door_360_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    SwingCreate(self, kSlot_y);
    Var(self, kSlot_facing) = 0;
}

void DoorSwingStep(GMLObjectInstance* self)
{
    GMLVarHandle& swing = Var(self, kSlot_door_swing);
    GMLVarHandle& angle = Var(self, kSlot_image_angle);
    // A resting door skips everything below, including the obstacle test, and keeps whatever state
    // it has.
    if (abs(swing.ToReal()) == 0)
        return;
    // The angle is advanced first so that the collision test sees the door in its new position; on
    // a hit the turn is taken back and the swing reversed.
    angle += swing;
    if (place_meeting(self, self, SwingReal(self, kSlot_x), SwingReal(self, kSlot_y), obj_obstacle_50)) {
        angle -= swing;
        swing = swing * kSwingBounce;
    }
    if (angle < -kSwingLimit) {
        angle = -kSwingLimit;
        // The sign is forced rather than flipped, so the door heads back towards closed whichever
        // way it was turning.
        swing = abs(swing.ToReal());
    }
    if (angle > kSwingLimit) {
        angle = kSwingLimit;
        swing = -abs(swing.ToReal());
    }
    // Both conditions are needed: speed alone would snap a door shut while it stands wide open,
    // and angle alone would catch it at the start of a push. A fresh push of 7 or 8 is well above
    // 3.5. Leaving here does not clear door_state.
    if (abs(swing.ToReal()) < kDoorSlowSwing && angle > -kSwingSnapBand && angle < kSwingSnapBand) {
        swing = 0;
        angle = 0;
        return;
    }
    // A positive swing ends here with the state cleared; a negative one decays to exactly 0 and keeps it.
    if (swing > kSwingDecay) {
        swing -= kSwingDecay;
    } else if (swing < 0) {
        swing += kSwingDecay;
    } else {
        Var(self, kSlot_door_state) = 0;
        swing = 0;
    }
}

void obj_door_parent_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { DoorSwingStep(self); }

// Replaces the swing instead of adding to it, so repeated contact cannot build up speed. A pusher
// on the tested side is judged against the hinge; one on the other side, or exactly level with the
// hinge, is judged against the leaf's tip.
void PushDoor(GMLObjectInstance* door, GMLObjectInstance* pusher, const DoorPush& push)
{
    // u: the axis the positions are compared along; v: the axis of the side test.
    const bool alongX = push.geometry == DoorGeometry::A;
    const int32_t uSlot = alongX ? kSlot_x : kSlot_y;
    const int32_t vSlot = alongX ? kSlot_y : kSlot_x;
    const double selfU = SwingReal(door, uSlot), otherU = SwingReal(pusher, uSlot);
    const double selfV = SwingReal(door, vSlot), otherV = SwingReal(pusher, vSlot);
    // y grows downwards, so for geometry A a larger door y means the pusher stands above the
    // hinge.
    const bool side = push.geometry == DoorGeometry::C ? selfV < otherV : selfV > otherV;
    GMLVarHandle& swing = Var(door, kSlot_door_swing);
    if (side && otherU < selfU) {
        swing = push.a;
        return;
    }
    if (side && otherU > selfU) {
        swing = push.b;
        return;
    }
    const double tipDirection = SwingReal(door, kSlot_image_angle) + push.tipTurn;
    // For geometry A at image_angle 90 the tip direction is 360, putting the tip 32 px right of
    // the hinge. A pusher 10 px right of the hinge is then before the tip and gives a, one 40 px
    // right gives b.
    const double tip = selfU + (alongX ? lengthdir_x(kSwingLeafLength, tipDirection) : lengthdir_y(kSwingLeafLength, tipDirection));
    swing = otherU < tip ? push.a : push.b;
}

std::span<const DoorPusherRow> DoorPusherRows() { return kSwingPusherRows; }

void obj_door_parent_collision_obj_player_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SwingPushedBy(self, other, kPlayerDoor21);
}

void obj_door_329_collision_obj_player_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SwingPushedBy(self, other, kPlayerDoor329);
}

void obj_door_420_collision_obj_player_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SwingPushedBy(self, other, kPlayerDoor420);
}

// Pushes with 7 instead of 8, which carries an unblocked door 101.5 degrees from closed instead of
// 132.
void obj_door_31_collision_obj_player_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SwingPushedBy(self, other, kPlayerDoor31);
}

void obj_door_173_collision_obj_player_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SwingPushedBy(self, other, kPlayerDoor173);
}

void obj_door_parent_collision_obj_boss_193(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SwingPushedBy(self, other, kBossDoor21);
}

void obj_door_420_collision_obj_boss_193(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SwingPushedBy(self, other, kBossDoor420);
}

void obj_door_31_collision_obj_boss_193(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SwingPushedBy(self, other, kBossDoor31);
}

void obj_door_173_collision_obj_boss_193(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SwingPushedBy(self, other, kBossDoor173);
}

// Its row skips the lock test, and DoorSwingStep does not look at solid either, so a locked door
// really turns.
void obj_door_parent_collision_obj_npc_747(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SwingPushedBy(self, other, kNpcDoor21);
}

} // namespace gml
