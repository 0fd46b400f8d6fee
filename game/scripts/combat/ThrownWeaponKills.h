#pragma once

#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Enemies killed by a thrown weapon or object. Self is the enemy, other the thrown object, whose id the caller
// stored in global.attacker; what the scripts read of the thrown object they read through that value (one that is
// gone reads as 0). The enemy is destroyed; each created instance is held in its new_instance while it is set up.

// The throw lodges: a shake of 3, a little blood along the throw (attack_angle), the gun scr_enemy_choose_gun
// gives, an obj_corpse of sprite 63 whose frame shows what struck, the popup and the points (300 x multiplier also
// as kill points for an enemy showing no weapon; 800 x multiplier to the score alone for one that drops its
// weapon), sound 7 or 8, and the thrown object used up with a splash of gore flying back from its place.
void scr_thrown_weapon_hit_enemy(GMLObjectInstance* self, GMLObjectInstance* other);
// The throw flies on: a shake of 7, a burst of blood away from the thrown object (death_direction), the obj_enemy_166
// family given a gun sprite, an obj_corpse (sprite 10, or 635 with an obj_gore_399 for the second sprite set), the
// score 300 + 500 x multiplier + 1000 x the thrown object's enemy_value_167 (300 of it as bonus points, the rest as
// kill points) with a second popup "<n>x" from the second kill on, the combo and the kill's position, and the
// weapon unless the sprite shows none (34, 1408, 627). The argument is not read.
void scr_thrown_weapon_kill_enemy(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& unused);

// The corpse frame of a lodged throw: base + round(random(1)) for the thrown object (showing the frame, where a
// row names one), tested in order after the frame 5 or 6 that every throw gets, each drawing anew when it applies.
struct ThrownCorpseFrameRow {
    const GMLVarHandle* thrown;
    int32_t thrownFrame; // kAnyThrownFrame: any
    int32_t base;
};
constexpr int32_t kAnyThrownFrame = -1;
std::span<const ThrownCorpseFrameRow> ThrownCorpseFrameRows();

} // namespace gml
