#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// An armed enemy's gunfire. The gun is known by the enemy's sprite; each kind differs only in its values.
struct GunKind {
    const char* name;
    const GMLVarHandle* sprites[3]; // the enemy sprites that carry the gun (unused entries null)
    const GMLVarHandle* sound;
    const GMLVarHandle* projectile; // the object each projectile is made of
    int32_t projectiles;
    double spawnDistance;           // ahead of the enemy along the aim
    double spread;                  // direction: aim - spread + random(2 x spread)
    double speedBase;               // speed: base + random(speedRandom); no draw when speedRandom is 0
    double speedRandom;
    int32_t delay;                  // delay_timer after the shot
    int32_t recoil;                 // enemy_amount_70; below 0 leaves it alone
    int32_t screenShake;
    int32_t cooldown;               // attack_cooldown
    bool cooldownFirst;             // set before the muzzle test, else after the projectiles
    bool muzzleMask;                // mask 101 for the muzzle test, 71 afterwards; else the mask is left alone
    bool impactsPerProjectile;      // muzzle in a wall: one effect per projectile (move_contact_all 26) or one
                                    // at the enemy's angle (move_contact_solid 16)
    const GMLVarHandle* caseSprite; // null: no cartridge case
    double caseDistance;
    double caseAngle;               // the case leaves at aim - caseAngle x image_yscale
};

// The four kinds in the order the sprite is tested against them.
std::span<const GunKind> GunKinds();

// A shot of the kind along the angle: the countdown, then (when it has run out) the shot itself. Rounds are
// the caller's business.
void FireGun(GMLObjectInstance* self, GMLObjectInstance* other, const GunKind& kind, double aim);

// The gun of the enemy's sprite fires along wander_direction when delay_timer has run out and rounds are left
// (one round a shot whatever the projectiles); meanwhile delay_timer counts down. A muzzle in a wall makes impact
// effects instead of projectiles.
void scr_enemy_shoot(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
