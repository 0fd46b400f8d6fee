#pragma once

#include <span>

#include "game/objects/world/DoorSwing.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Doors meeting enemies (self the door, other the enemy). A locked door does nothing. The dog, 162 and 392 (360:
// the dog and 162 only) push a door whatever its speed; any enemy pushes a door swinging at 3.5 degrees a step or
// less, marking it the enemy side's (state 2). A faster door of the player side (state 0 or 1) knocks the enemy
// down: a knocked-down body (under mask 4 a corpse) slides away at half the swing, a fresh kill scores at the
// hinge and drops the enemy's weapon, and the enemy is destroyed while the door sweeps on.

// Where the handlers differ. Draws in statement order: the re-chosen sprite, the corpse's sprite and frame, the
// second set's corpse sprite, the slide direction, then the dropped weapon's direction and speed (the bodies'
// create handlers draw their own when they are made).
enum class DoorHitAmmo {
    RifleOrGun, // 6 for sprite 114, else 24
    ByWeapon,   // 6 for sprite 114, 24 for sprite 43, else 0
};
struct DoorKnockDownRow {
    const char* handler;
    bool pushedBy392;
    bool marksEveryPush; // the pushing types set state 2 always, else only with the creak
    DoorPush push;
    std::span<const GMLVarHandle* const> fixedSpriteRooms;
    const GMLVarHandle* fixedSprite;
    std::span<const GMLVarHandle* const> chosenSprites;
    DoorHitAmmo ammo;
    bool corpseUnderMask4;
    bool statistics;     // text 1543 listed and global.enemy_amount_583 raised to 12
    bool secondSetCorpse; // the second sprite set's body is 635 or 636 under mask 4 (else always 628)
    // The slide: random(30) + slideWhen when door_swing has slideSign's sign (strictly), else random(30) + slideElse.
    double slideSign, slideWhen, slideElse;
    bool turnsCorpse; // under mask 4 the body's image_angle follows its direction
};
std::span<const DoorKnockDownRow> DoorKnockDownRows();

void obj_door_parent_collision_obj_enemy_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_door_420_collision_obj_enemy_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_door_31_collision_obj_enemy_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_door_173_collision_obj_enemy_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_door_360_collision_obj_enemy_parent(GMLObjectInstance* self, GMLObjectInstance* other);

// obj_enemy_649: a fast door of the player side throws it over (sprite 1115) to walk away from the hinge along the
// door's axis, x for 21's handler (with image_speed 0.2 and the hit sound), y for 31's; a slow door is pushed.
void obj_door_parent_collision_obj_enemy_649(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_door_31_collision_obj_enemy_649(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
