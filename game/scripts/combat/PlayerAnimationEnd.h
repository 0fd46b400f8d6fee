#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// An attack (or other) sprite that ends in a walking sprite; no new sprite is the finished one of a later row.
struct AnimationEndRow {
    const GMLVarHandle* finished;
    const GMLVarHandle* next;
    bool negatesSwingSide;
};

// In the order the script tests them.
std::span<const AnimationEndRow> AnimationEndRows();
// What putting on a mask does to the player (self) or the floor weapons besides the mask itself.
struct MaskEffect {
    int32_t mask;
    void (*apply)(GMLObjectInstance* self);
};

// In the order the script tests them; mask numbers are distinct.
std::span<const MaskEffect> MaskEffects();

// What a player-family instance shows when its animation has ended: the animation stops; sprite 667 becomes a
// fresh obj_player with self's rounds and a mask; sprite 715 ends the scene (self destroyed, the level controller
// signalled, the npcs' alarm set); an attack sprite turns back into its weapon's walking sprite (swing_side
// negated after the alternating swings); the end of putting on a mask (269) applies the mask's effects and marks
// its progress, and 365 ends unarmed with a mask.
void scr_player_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
