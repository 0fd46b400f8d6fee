#pragma once

namespace gml {

class GMLObjectInstance;

// The meeting: the person 731 (mode 1) turns toward the player inside its zone (456 < x < 544, 352 < y < 416),
// where the second character 589 becomes its variant 656 and the controllers the scene controller 69; when the
// variant touches it, both give way to the person 732 between them. 732 holds two conversations (the first from
// its alarm 0, shared_alarm0_start_dialogue) and then leaves a still 731 (mode 0), the variant, a popup 182 and a
// level controller behind. Every 731 opens all doors once no enemy is left. 731 draws with
// shared_draw_with_small_shadow_by_direction, 732 with shared_draw_with_small_shadow.
void obj_scene_731_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_731_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_732_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_732_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
