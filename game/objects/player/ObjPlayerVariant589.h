#pragma once

namespace gml {

class GMLObjectInstance;

// obj_player_variant_589 (object 589), the second character under obj_player_parent: it fights without weapons,
// with a short strike (sprite 375) and throws (sprite 372) of the three objects it carries. Object 656 is its child.

// The start values (three throwables, one bullet's allowance), the lock target cleared, the fallback to the saved
// position when made inside a wall, look mode off and the room's start facing.
void obj_player_variant_589_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The create's steps that object 656 shares: everything up to the fallback to the saved position.
void PlayerVariant589CreateCommon(GMLObjectInstance* self, GMLObjectInstance* other);
// The pad's buttons, the checks, the aim point and view, the frozen walk (which ends the step), the walk, and while
// striking or throwing the probe 12 px ahead that breaks windows; a strike then kills the enemies 24 px ahead
// (one behind a wall, door or glass, or an obj_enemy_162, puts the character back and ends the step).
void obj_player_variant_589_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Glow, shadows, legs (sprite 1257, 1258 on slow ground) and body turned toward the aim; no mask; two timers run
// down.
void obj_player_variant_589_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// An enemy bullet's hit: obj_player_dead with sprite 1024 for several bullets, else 1023; the obj_gore_591 piece
// only when the body showed sprite 1021 (plain_death 0).
void obj_player_variant_589_collision_obj_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
