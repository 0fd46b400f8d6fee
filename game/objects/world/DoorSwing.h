#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// Hinged doors: obj_door_parent (21) and its children 31, 173, 329 and 420, and the stand-alone 360. A door turns
// about its origin (the hinge) by door_swing degrees a step, slows down, bounces off obj_obstacle_50, stops at
// 135 degrees either way and snaps shut when it comes back slowly. door_state says who set it moving: 0 nobody, 1
// the player side, 2 the enemy side (a fast door knocks enemies down only in states 0 and 1). A solid door is
// locked: its push and hit handlers do nothing, except the player's push of 329 and the push by obj_npc_747.

// Create: at rest, the hinge moved 5 px along x (21, 329, 420) or y (31, 173; 360, whose prompt phase starts at 0).
void obj_door_parent_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_door_31_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_door_360_create(GMLObjectInstance* self, GMLObjectInstance* other);

// The swing step, also run by the steps of 329 and 360 after their gamepad check.
void obj_door_parent_step(GMLObjectInstance* self, GMLObjectInstance* other);
void DoorSwingStep(GMLObjectInstance* self);

// The push rule: door_swing becomes a or b by where the pusher (other) stands against the hinge and the leaf's tip,
// 32 px from the hinge along image_angle + tipTurn. The three geometries differ in the axis the side test reads and
// its sense: A (21, 329, 420) a pusher above the hinge, compared along x; B (31, 360) a pusher left of it, compared
// along y; C (173) a pusher right of it, compared along y. All comparisons are strict.
// A push leaves a door faster than this (degrees a step) alone, and an enemy pushes it instead of falling; a push
// below the creak swing creaks (sound 13).
inline constexpr double kDoorSlowSwing = 3.5;
inline constexpr double kDoorCreakSwing = 2;
// Geometry A's tip: the leaf lies at image_angle + 270; B and C take image_angle itself (the enemies' C the back).
inline constexpr double kDoorTipAlongLeaf = 270;
inline constexpr double kDoorTipAtAngle = 0;
inline constexpr double kDoorTipBehind = -180;

enum class DoorGeometry { A, B, C };
struct DoorPush {
    DoorGeometry geometry;
    double a, b;
    double tipTurn;
};
void PushDoor(GMLObjectInstance* door, GMLObjectInstance* pusher, const DoorPush& push);

// A pusher's handler as a row: the lock test (all but 329's player push and 747's), the state it marks, then a
// door faster than 3.5 degrees a step is left alone, a door below 2 creaks (sound 13), and the push.
struct DoorPusherRow {
    const char* handler;
    bool obeysLock;
    int32_t state;
    DoorPush push;
};
std::span<const DoorPusherRow> DoorPusherRows();

// The player family (state 1).
void obj_door_parent_collision_obj_player_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_door_329_collision_obj_player_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_door_420_collision_obj_player_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_door_31_collision_obj_player_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_door_173_collision_obj_player_parent(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_boss_193 and obj_enemy_320 (state 2).
void obj_door_parent_collision_obj_boss_193(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_door_420_collision_obj_boss_193(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_door_31_collision_obj_boss_193(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_door_173_collision_obj_boss_193(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_npc_747 (state 2, geometry A on every child of 21, locked or not).
void obj_door_parent_collision_obj_npc_747(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
