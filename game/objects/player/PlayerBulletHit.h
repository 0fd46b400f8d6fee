#pragma once

#include <cstdint>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The hit of an enemy bullet on a player character, shared by the player objects' collision events.

// A bullet that reached the player only through a wall is pushed back out; when it then touches no
// player-family instance the hit does not count (-1; only the screen shake stays). Otherwise the player's hit
// allowance (hit_timer) drops by one, every enemy bullet that touches the player's body enlarged to 1.5 is
// consumed with a splash, and the blood of that many hits (the count, also in enemy_value_68) flies along the
// triggering bullet's direction (attack_angle). Self is the player, bullet the triggering bullet. `shake`: the hit
// shakes the screen (10) first.
int32_t PlayerEnemyBulletHit(GMLObjectInstance* self, GMLObjectInstance* bullet, bool shake = true);

// What a fatal hit leaves, by player object.
struct PlayerBulletDeathRules {
    const GMLVarHandle* deadSpriteMany; // obj_player_dead's sprite when more than one bullet hit
    const GMLVarHandle* deadSpriteOne;
    const GMLVarHandle* gore; // the piece thrown 24 px along the shot; null: none
    // Null: the piece always flies. Else plain_death is set, and the piece flies only while the body shows this.
    const GMLVarHandle* goreOnlyForSprite;
    bool shake = true;      // the hit shakes the screen
    int32_t deadFrame = 0;  // obj_player_dead's frame; 0: 1 to 4 at random
};

// A collision event with an enemy bullet: the hit, and when it kills, an obj_player_dead flying along the shot
// (frame 1 to 4, faster by 0.15 a hit), the gore piece, and the player gone.
void PlayerBulletCollision(GMLObjectInstance* self, GMLObjectInstance* bullet, const PlayerBulletDeathRules& rules);

// Whether `hits` kill the player: more than one always; else the coin (drawn only then), else an allowance
// below 0.
bool PlayerBulletKills(GMLObjectInstance* self, int32_t hits);

// The two halves of the hit that the shield player runs in its own order. With the bullet as self: a bullet that
// struck through a wall is pushed back out; false when it then touches no player-family instance.
bool EnemyBulletHitCounts(GMLObjectInstance* bullet, GMLObjectInstance* player);
// With a bullet as self: one that touches the instance in global.attacker splashes, goes and counts a hit on it.
void ConsumeEnemyBullet(GMLObjectInstance* bullet, GMLObjectInstance* player);

} // namespace gml
