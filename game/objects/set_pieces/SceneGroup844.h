#pragma once

namespace gml {

class GMLObjectInstance;

// Scene group 844 with its animated parts: the central object 844, the parts 843 and 845 (and 840, 842, whose events
// are elsewhere). One room in four loses the whole group at its creation; otherwise 844, 843 and 845 each play one pass
// at random intervals, 844 with a sprite chosen at each alarm (1441 or 1442) until sprite 1443 ends its cycle, 845
// puffing at the end of each pass.
void obj_scene_844_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_844_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// Also 845's.
void obj_scene_part_843_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_part_843_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// The pass's end: stops, and puffs an effect 18 6 px along its angle at speed 0.1, alpha 0.5, depth -1.
void obj_scene_part_845_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
