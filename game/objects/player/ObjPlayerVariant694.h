#pragma once

namespace gml {

class GMLObjectInstance;

// obj_player_variant_694 (object 694), a second player character under obj_player_parent that only rooms place.
// Most of its events are obj_player's; these differ from their twins.

// obj_player's create without the pad latches, the masks' extra hits and the start facing; the lock target is
// always reset.
void obj_player_variant_694_create(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_player's step without the pad input, the drip and the look latch (Shift held is look mode, the mouse its
// aim), with its own level-clear list, the room-61 spray and its own melee sweeps (no windows-only sweep).
void obj_player_variant_694_step(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_player's draw with walking legs of sprite 342, the body always facing the cursor and no mask.
void obj_player_variant_694_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_player's left and right buttons held, also in pad mode: the left attacks, the right counts its steps in
// weapon_flag and throws at the 21st.
void obj_player_variant_694_mouse_global_left_held(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_694_mouse_global_right_held(GMLObjectInstance* self, GMLObjectInstance* other);
// A release picks up only when weapon_flag is 0 (as after a throw), so a short click picks nothing up.
void obj_player_variant_694_mouse_global_right_released(GMLObjectInstance* self, GMLObjectInstance* other);
// Sprite 1128, and the next lethal melee kill leaves the alternative corpse (sprite 1131).
void obj_player_variant_694_keypress_k(GMLObjectInstance* self, GMLObjectInstance* other);
// With Shift held every enemy destroys itself. keyboard_check never sees Shift, so C alone never does.
void obj_player_variant_694_keypress_c(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
