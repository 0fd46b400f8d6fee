#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The weapon index names a weapon: 0 to 25 a row of the weapon table, 27 + n the n-th variant of the throwable
// item held in sprite 162, kNoWeapon none. A character's weapon exists only as its sprite; these tables turn
// sprites into weapon indices and ammunition.
constexpr int32_t kNoWeapon = -123;
constexpr int32_t kThrowableItemBase = 27;

enum class WeaponAttack : uint8_t { Gunfire, Swing };

// A cell of the table: up to three sprite constants, unused places null.
using SpriteCell = std::array<const GMLVarHandle*, 3>;

// One weapon and every sprite that shows it. No sprite stands in two cells.
struct WeaponRow {
    int32_t weapon;
    WeaponAttack attack;
    const GMLVarHandle* playerWalk;
    SpriteCell playerAttack;
    const GMLVarHandle* carrierWalk; // the body-carrying player variant
    SpriteCell carrierAttack;
    const GMLVarHandle* finishingMove;
    SpriteCell enemyWalk;
    SpriteCell enemyStand;
    const GMLVarHandle* enemyMelee;
    SpriteCell other; // sprites no other code names, and set-piece enemies
};

struct AmmoByWeapon {
    int32_t weapon;
    int32_t ammo;
};

struct AmmoBySprite {
    const GMLVarHandle* sprite;
    int32_t ammo;
};

// The tables, in the order the scripts test them.
std::span<const WeaponRow> WeaponRows();
// Enemies whose sprite fixes no weapon: the weapon is drawn at random.
std::span<const GMLVarHandle* const> RandomWeaponSprites();
std::span<const AmmoByWeapon> AmmoByWeaponTable();
std::span<const AmmoBySprite> AmmoBySpriteTable();
// The walking poses whose frames the movement scripts advance with the speed of movement.
std::span<const GMLVarHandle* const> PlayerWalkSprites();

// The weapon index of any character sprite; a random-weapon sprite draws one (and sets self's ammunition).
GMLVarHandle scr_weapon_from_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite);
// self.ammo := the starting ammunition of the weapon index; unchanged for a weapon without an entry.
void scr_set_ammo_for_weapon(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& weapon);
// self.ammo := the starting ammunition of a player walking sprite; always int 0.
GMLVarHandle scr_set_ammo_for_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite);
// The weapon index of the first player-family instance's sprite; undefined for a sprite outside the player's
// walking and attack poses.
GMLVarHandle scr_player_weapon_index(GMLObjectInstance* self, GMLObjectInstance* other);
// Int 1 for a walking pose of the player characters, else 0.
GMLVarHandle scr_is_player_walk_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite);

} // namespace gml
