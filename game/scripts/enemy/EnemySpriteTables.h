#pragma once

#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The enemy sprite tables: an enemy's weapon and what it is doing show in its sprite_index, and these scripts
// translate between its sprites and answer questions about them. Each table is tested in its order, the first
// match winning; sprites compare as sprite values and objects as object values, so a value of another kind
// matches no row.

// A walking sprite and the melee sprite it swings with. Rows with ownSpriteToo also match when the caller's own
// sprite_index is the key, whatever the argument.
struct AttackSpriteRow {
    const GMLVarHandle* key;
    const GMLVarHandle* attack;
    bool ownSpriteToo;
};
// A walking sprite and its standing sprite (one-to-one).
struct WalkStandPair {
    const GMLVarHandle* walking;
    const GMLVarHandle* standing;
};

std::span<const AttackSpriteRow> AttackSpriteRows();
std::span<const GMLVarHandle* const> AltSpriteSetObjects();
std::span<const GMLVarHandle* const> StrikingSprites();
std::span<const GMLVarHandle* const> StandingSprites();
std::span<const WalkStandPair> WalkStandPairs();

// 1 for the enemy objects whose knocked-down and related sprites come from the second sprite set, else 0. The
// object itself is tested, not its parents.
GMLVarHandle scr_enemy_has_alt_sprite_set(GMLObjectInstance* self, GMLObjectInstance* other,
                                          const GMLVarHandle& object);
// 1 for a standing (idle) enemy sprite, else 0.
GMLVarHandle scr_is_enemy_idle_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite);
// The walking sprite that goes with a standing sprite, or the argument.
GMLVarHandle scr_enemy_walk_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite);
// The swing sprite of a melee walking sprite (the argument's, or for the first four rows self's own), or the
// argument.
GMLVarHandle scr_enemy_attack_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite);
// 1 while self's own sprite is one of the four melee swings, else 0; the argument is not read.
GMLVarHandle scr_enemy_is_attacking(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& ignored);
// The standing sprite that goes with a walking sprite, or the argument.
GMLVarHandle scr_enemy_idle_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite);

} // namespace gml
