#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// An unarmed enemy rescans the floor weapons every 11 steps (nearest first) for one it can see and use, backs away
// from a player within 64 px meanwhile, walks to the chosen one and takes it on contact.
void scr_enemy_seek_weapon(GMLObjectInstance* self, GMLObjectInstance* other);
// The same for the group of obj_enemy_parent_347 (re-armed as a 347 or a 349).
void scr_enemy_seek_weapon_b(GMLObjectInstance* self, GMLObjectInstance* other);
// The same for obj_boss_298, which keeps itself and only takes the armed sprite.
void scr_boss_seek_weapon(GMLObjectInstance* self, GMLObjectInstance* other);

// The id of the object's instance at place n (0 the nearest) in distance order from self, or -12324. A distance of
// 0, an n past the end and the earlier of equally distant instances are never returned (the later one wins).
GMLVarHandle scr_instance_nth_nearest(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& object,
                                      const GMLVarHandle& n);

// One weapon frame a family takes: the armed enemy made for it and its sprite.
struct SeekerPickup {
    int32_t frame;
    const GMLVarHandle* object;
    const GMLVarHandle* sprite;
};

// What the three seeking families differ in.
struct SeekerFamily {
    const char* script;
    int32_t highestFrame;                // frames up to this one are chosen under all tests
    bool testsTriggers;                  // those frames also need no trigger 199 or 200 on the line
    int32_t extraFrame;                  // a frame chosen past walls, windows and doors alone (-1: none)
    std::span<const SeekerPickup> pickups; // empty: the seeker keeps itself and takes keptSprite
    const GMLVarHandle* keptSprite;
};

std::span<const SeekerFamily> SeekerFamilies();

} // namespace gml
