#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Collision of obj_enemy_parent_347 (and its four children) with the player's bullet: the base enemy's pellet count
// and blood, then death or a lowered hit_timer. Unlike the base enemy: no instant kill under mask 15, no glass
// alert, no captions or flash; 20 points more per bullet counted; the group's corpses 630 to 633 on frames 1 to 4,
// a spatter of obj_gore_399, and the weapon by the group's sprites (unarmed: sprite 627 only).
void obj_enemy_parent_347_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);

// The gore burst a corpse of the group gets by its sprite and frame.
enum class GroupCorpseBurst {
    None,
    Small,      // scr_spawn_gore_burst_small(x, y, back, bullet x, bullet y, 0)
    Plain,      // scr_spawn_gore_burst(x, y, back, 0, 0, 0, 0, 0, 0)
    PlainLast,  // as Plain with the ninth argument 1
    SideSpray,  // the second spray 18 px out at c + 20 s, aimed at c - 90 s
    AheadSpray, // the second spray 23 px ahead along c, aimed at c, with the splash behind
};

struct GroupCorpseBurstRow {
    const GMLVarHandle* sprite;
    GroupCorpseBurst frames[4]; // frames 1 to 4
};

// The rows by corpse sprite (sprite 630 has none: no burst).
std::span<const GroupCorpseBurstRow> GroupCorpseBurstRows();

} // namespace gml
