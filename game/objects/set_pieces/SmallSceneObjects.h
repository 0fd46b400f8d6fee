#pragma once

namespace gml {

class GMLObjectInstance;

// Six small objects placed in rooms or made by scenes.

// obj_set_piece_part_497, a dial pointing at the mouse: a quick turn toward smaller angles winds its frame up to
// 12.25 (then held 30 steps), one toward larger angles winds it down to 0 (held 15); at rest it returns to 2. The
// turn is the plain difference of the angles: crossing 0/360 counts as a large turn the other way.
void obj_set_piece_part_497_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_part_497_step(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_set_piece_part_507: facing := x + y.
void obj_set_piece_part_507_create(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_scene_430 and obj_scene_564: a slow drift in a random direction, turning, each axis reversed 20 steps
// before a solid (so one that starts inside a solid jitters in place).
void obj_scene_430_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_430_step(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_decor_563: frame 1 of sprite 974 whatever its own sprite and frame.
void obj_decor_563_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_scene_779: a random angle, tinted half way to aqua.
void obj_scene_779_create(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_marker_542, the marker of an on-screen notice that the scene controller's draw slides in from -32.
void obj_marker_542_create(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
