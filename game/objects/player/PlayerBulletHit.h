#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;

// The hit of an enemy bullet on a player character, shared by the player objects' collision events.

// A bullet that reached the player only through a wall is pushed back out; when it then touches no
// player-family instance the hit does not count (-1; only the screen shake stays). Otherwise the player's hit
// allowance (hit_timer) drops by one, every enemy bullet that touches the player's body enlarged to 1.5 is
// consumed with a splash, and the blood of that many hits (the count, also in enemy_value_68) flies along the
// triggering bullet's direction (attack_angle). Self is the player, bullet the triggering bullet.
int32_t PlayerEnemyBulletHit(GMLObjectInstance* self, GMLObjectInstance* bullet);

// Whether `hits` kill the player: more than one always; else the coin (drawn only then), else an allowance
// below 0.
bool PlayerBulletKills(GMLObjectInstance* self, int32_t hits);

// The two halves of the hit that the shield player runs in its own order. With the bullet as self: a bullet that
// struck through a wall is pushed back out; false when it then touches no player-family instance.
bool EnemyBulletHitCounts(GMLObjectInstance* bullet, GMLObjectInstance* player);
// With a bullet as self: one that touches the instance in global.attacker splashes, goes and counts a hit on it.
void ConsumeEnemyBullet(GMLObjectInstance* bullet, GMLObjectInstance* player);

} // namespace gml
