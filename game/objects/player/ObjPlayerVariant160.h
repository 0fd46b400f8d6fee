#pragma once

namespace gml {

class GMLObjectInstance;

// obj_player_variant_160 (object 160), the shield player: the player holding a knocked-down enemy in front of him
// as a living shield while he walks and fires the gun he carries; child of obj_player_parent. Its Ctrl key press
// serves the player objects 0, 160, 589, 656 and 694.

// Start values, the pad latches, the mask offsets, the right button's latch and the hold's achievement. The
// debug swap names an object that is never bound: it makes nothing and only destroys self.
void obj_player_variant_160_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The pad scripts or the right button's latch, the window breaking of a firing pose, the finishing sound, the
// prompt reset, the bound movement keys forwarded as W, S, A, D, the look key, the view and the frozen walk.
void obj_player_variant_160_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Turns toward the cursor by at most 6 degrees; glow, shadows, both pairs of legs, the body and the mask; two timers
// run down. Nothing while persistent.
void obj_player_variant_160_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// The hold ends: the body as a corpse slid ahead-left, obj_player with the rounds in its place.
void obj_player_variant_160_alarm1(GMLObjectInstance* self, GMLObjectInstance* other);
// The held enemy absorbs the bullets that touch the player; more than four in one step kill it; a bullet from
// outside the front arc kills the player unless a coin toss saves him.
void obj_player_variant_160_collision_obj_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other);

// The movement keys: 2 px with corner sliding, the legs turned and walked (ObjPlayerVariant160Keys.cpp).
void obj_player_variant_160_keyboard_w(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_160_keyboard_s(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_160_keyboard_d(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_160_keyboard_a(GMLObjectInstance* self, GMLObjectInstance* other);

// Left held fires, right pressed lets the held enemy go; both do nothing in pad mode.
void obj_player_variant_160_mouse_global_left_held(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_160_mouse_global_right_pressed(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_160_room_start(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_160_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_variant_160_keypress_enter(GMLObjectInstance* self, GMLObjectInstance* other);
// As Ctrl, except in pad mode.
void obj_player_variant_160_keypress_shift(GMLObjectInstance* self, GMLObjectInstance* other);
// Toggles player_flag_233 between 0 and 1.
void obj_player_variant_160_keypress_ctrl(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
