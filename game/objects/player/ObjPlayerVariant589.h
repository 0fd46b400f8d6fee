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
// The shoulder layout's aim latch (player_flag_216 cleared), the step's second block, shared with object 656.
void PlayerVariant589AimLatch(GMLObjectInstance* self);
// The step's blocks from the look key to the walk, shared with object 656: the look key, the aim point and view,
// the view's corner kept, the frozen walk and the walk. False when the frozen walk ran (the step ends there).
bool PlayerVariant589Walk(GMLObjectInstance* self, GMLObjectInstance* other);
// The pad's buttons, the checks, the aim point and view, the frozen walk (which ends the step), the walk, and while
// striking or throwing the probe 12 px ahead that breaks windows; a strike then kills the enemies 24 px ahead
// (one behind a wall, door or glass, or an obj_enemy_162, puts the character back and ends the step).
void obj_player_variant_589_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Glow, shadows, legs (sprite 1257, 1258 on slow ground) and body turned toward the aim; no mask; two timers run
// down.
void obj_player_variant_589_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// The draw's rules: object 656 draws with them too, its body turned only while player_flag_290 is 1.
struct PlayerDrawRules;
const PlayerDrawRules& Variant589DrawRules();
// An enemy bullet's hit: obj_player_dead with sprite 1024 for several bullets, else 1023; the obj_gore_591 piece
// only when the body showed sprite 1021 (plain_death 0).
void obj_player_variant_589_collision_obj_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other);

// The strike while the left button is held and nothing delays it (not in pad mode): sprite 375, 15 frames' delay,
// sound 3 or 4.
void obj_player_variant_589_mouse_global_left_held(GMLObjectInstance* self, GMLObjectInstance* other);
// With a throwable left and nothing delaying: every mask in the room when one lies 10 px ahead, else a throw of
// obj_thrown_object_594 along the facing (sprite 372, 30 frames' delay).
void obj_player_variant_589_mouse_global_right_held(GMLObjectInstance* self, GMLObjectInstance* other);
// The lock-on toggle over obj_player's search, without obj_enemy_658; nothing in pad mode.
void obj_player_variant_589_mouse_global_middle_pressed(GMLObjectInstance* self, GMLObjectInstance* other);
// The strike's and the throw's sprites end in the resting sprite 366.
void obj_player_variant_589_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
// The execution of a knocked-down enemy in reach (the pad's script does it in pad mode).
void obj_player_variant_589_keypress_space(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_player's room start without its room-131 exception and without an overlay in room 145 (object 656's too).
void obj_player_variant_589_room_start(GMLObjectInstance* self, GMLObjectInstance* other);
// Every mask in the room (those unlocked before as well) is taken, announced and destroyed once one lies 10 px
// ahead along the facing; false when none does. 589's and 656's right button.
bool PlayerVariant589TakeMasks(GMLObjectInstance* self);

} // namespace gml
