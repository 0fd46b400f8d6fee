#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The small enemy family's bullet hit routine: the stationary enemies 457, 458 and 469 and the wandering gunmen 465
// and 671 answer a player's bullet with one routine over a row of their own. It counts the bullets touching the
// enemy (the base enemy's pellet count), throws the blood along the shot, scores the kill without the flash and the
// combo caption, and leaves the dead form: a dead sprite for the stationary ones, a corpse and the gun for the
// gunmen.

enum class SmallEnemyEnd : uint8_t {
    DeadSprite,        // frame 0 of the dead sprite, killed or not
    DeadSpriteStopped, // the same with the animation stopped
    CorpseAndWeapon,   // after a kill only: a corpse, the gun unless busy, and the enemy gone
};

struct SmallEnemyMember {
    int32_t object;
    // A solid enemy pushes the colliding bullet on by its own speed.
    bool pushesBullet;
    // Bullets touching an enemy that shows this sprite are left alone (none: every hit counts).
    const GMLVarHandle* deadSprite;
    // The blood runs for `hits` counted bullets: spray sprayPerHit x hits, splatter splatterBase + random(hits),
    // chunks chunksPerHit x hits + chunksExtra.
    int32_t sprayPerHit;
    int32_t splatterBase;
    int32_t chunksPerHit;
    int32_t chunksExtra;
    // The kill runs scr_enemy_choose_gun (a no-op for these objects, kept because the enemies call it).
    bool choosesGun;
    SmallEnemyEnd end;
};

// The five members, in object order 457, 458, 469, 465, 671.
std::span<const SmallEnemyMember> SmallEnemyMembers();
// The member row of an object, or nullptr.
const SmallEnemyMember* SmallEnemyMemberOf(int32_t object);

// The routine: self the enemy, bullet the player's bullet whose collision raised the event.
void SmallEnemyBulletHit(GMLObjectInstance* self, GMLObjectInstance* bullet, const SmallEnemyMember& member);

void obj_enemy_457_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_458_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_469_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_parent_465_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_671_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
