#pragma once

namespace gml {

class GMLObjectInstance;

// The closing scene of set piece 481: the walking person 491 steps out, stops and talks (conversation 0) as the
// talker 492; after the talk the player variant gets its indicator, and walking into the talker starts the hand-over
// 493, whose four stages (sprites 934, 935, 851, 940) show the mask handed over and give the player back wearing it.
// Each stage change asks the level controller for its interference effect and the scene waits it out.

void obj_set_piece_part_491_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_part_491_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_part_491_draw(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_set_piece_part_492_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_part_492_collision_obj_player_variant_67(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_set_piece_part_493_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_part_493_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_part_493_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_part_493_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
