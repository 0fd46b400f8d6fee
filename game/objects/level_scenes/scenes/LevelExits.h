#pragma once

namespace gml {

class GMLObjectInstance;

// obj_scene_633 (object 633): once the level is active, a 589 (or its child 656) entering from either long side
// within 6 px of its centre in x disappears; the exit plays its 15-frame animation (sprite 1081, flipped when
// entered from the second side) and then asks the level controller, once, for the exit room with the current
// room's music. Drawn by shared_draw_with_small_shadow.
void obj_scene_633_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_633_step(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_scene_660 (object 660): once the level is active, a 589 arriving from the left becomes an obj_npc_754 and a
// player variant 67 an obj_npc_825 on the spot. Drawn by shared_draw_self.
void obj_scene_660_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
