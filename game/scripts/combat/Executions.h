#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The player's executions. A knocked-down enemy (obj_enemy_knocked_down) lies free (sprite 97), against a wall
// (216) or in the second sprite set's form (628); the reach is a collision test of its mask tripled in scale.

// The Space key (self the player): a standing enemy right ahead is killed; else, with a loaded gun, a
// knocked-down enemy in reach is picked up as a body by the body carrier; else the first knocked-down enemy in
// reach is finished by an execution object, which takes the player's place.
void scr_player_execute_downed_enemy(GMLObjectInstance* self, GMLObjectInstance* other);
// The first enemy 12 px ahead whose mask touches the player is killed at once: obj_execution_169 takes the
// player's place, both drop their weapons, and global.execution_mode is left at 3.
void scr_player_execute_standing_enemy(GMLObjectInstance* self, GMLObjectInstance* other);
// The execution object for a player sprite (sprite 162 by the family's weapon_index_override); it marks the
// weapon's flag in global.ach_always_on_top_progress, or sets global.execution_mode to 1 for the fallback.
GMLVarHandle scr_execution_object_for_sprite(GMLObjectInstance* self, GMLObjectInstance* other,
                                             const GMLVarHandle& sprite);
// The player sprite that shows a weapon index: the walking sprite of weapons 0 to 7 and 16, else sprite 1.
GMLVarHandle scr_player_sprite_for_weapon(GMLObjectInstance* self, GMLObjectInstance* other,
                                          const GMLVarHandle& weapon);

// The player's weapon left on the floor: an obj_thrown_weapon 8 px to the left of the family's first instance
// (stored in the player's new_instance) with the player's weapon_kind as its frame and weapon_ammo as its
// rounds, sliding off 70 to 110 degrees from the facing at a speed of 1 to 3 (the direction drawn first).
void DropPlayerWeapon(GMLObjectInstance* player);

// The second character's Space key (self the character): the first knocked-down enemy in reach of the player
// family is finished by one of the three execution objects drawn at random; every player-family instance goes,
// and the execution object takes the rounds of the family's first instance (global.handover_ammo).
void scr_player_execute_downed_enemy_alt(GMLObjectInstance* self, GMLObjectInstance* other);

constexpr int32_t kNoFlag = -1;
constexpr int32_t kAnyOverride = -1;

// A row of the execution-object table, tested top to bottom; the first match decides. A row without sprites
// matches every sprite.
struct ExecutionObjectRow {
    std::array<const GMLVarHandle*, 14> sprites; // unused places null
    int32_t itemOverride;                        // sprite 162's weapon_index_override, or kAnyOverride
    int32_t flag;                                // element of global.ach_always_on_top_progress, or kNoFlag
    const GMLVarHandle* object;
};
std::span<const ExecutionObjectRow> ExecutionObjectRows();

// What obj_execution_204 shows for the player's sprite pair; the last row also lays the victim beneath it
// with a gore piece.
struct FinishingSpriteRow {
    const GMLVarHandle* pair[2];
    int32_t flag;
    const GMLVarHandle* sprite;
    bool victimAndGore;
};
std::span<const FinishingSpriteRow> FinishingSpriteRows();

// The weapons scr_player_sprite_for_weapon knows.
std::span<const int32_t> SpriteForWeaponIndices();

} // namespace gml
