#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// A thrown object breaks the window it met (self the thrown object): 24 shards fly out of a window 55 along x
// (away from the throw's vertical travel) or of a window 57 along y and the broken window replaces it. Gives the
// window's object index (55 or 57), or 0 for any other window or glass, which stays; the caller plays its sounds.
int32_t BreakWindowByThrow(GMLObjectInstance* self, GMLObjectInstance* window);

// obj_thrown_weapon (29) and obj_thrown_object_63: a thrown weapon, or a thrown object of one of seven kinds, that
// spins and slows while it flies, knocks down, hits or kills the enemies it meets while faster than 2.5, bounces
// off walls, doors, targets and glass, breaks windows, and at rest becomes the floor weapon obj_debris_7.
void obj_thrown_weapon_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_thrown_weapon_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Both objects: a half-transparent black shadow a pixel down-right, then the weapon, turned by wander_direction.
void obj_thrown_weapon_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// Walls, doors and targets: bounce keeping 0.6 of the speed.
void shared_thrown_weapon_bounce(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_thrown_weapon_collision_obj_window_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_thrown_object_63_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_thrown_object_63_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Kind 1 ends as a floor decal at its first wall, door or window; the others bounce keeping 0.3 of the speed.
void obj_thrown_object_63_collision_obj_wall(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_thrown_object_63_collision_obj_door_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_thrown_object_63_collision_obj_window_parent(GMLObjectInstance* self, GMLObjectInstance* other);

// What the two thrown objects differ in.
struct ThrownKind {
    bool weapon;           // obj_thrown_weapon
    double shake;          // of a knock-down
    bool unarmed627;       // sprite 627 counts as unarmed beside 34
    double awardPoints;    // per combo multiplier, of a knock-down
    double bounceKeeps;    // speed kept by a bounce
    int32_t restingFrame0; // the floor weapon's frame for own frame 0
};
const ThrownKind& ThrownWeaponKind();
const ThrownKind& ThrownObject63Kind();

} // namespace gml
