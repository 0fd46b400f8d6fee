#pragma once

namespace gml {

class GMLObjectInstance;

// A door torn off its hinges: obj_set_piece_part_421 (the trap 414's doors) and obj_set_piece_part_484 (set piece
// 481's) slide away slowing down while their break-up plays at a slightly random pace. A 421 then throws six
// pieces of floor debris once; a 484 breaks every window 55 or 57 it slides into.

// Both: animation driven by the step, friction 0.15, no debris thrown yet.
void obj_set_piece_part_421_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Break-up by 0.3 to 0.5 a step to frame 9, then six debris pieces once (upright or sideways pattern).
void obj_set_piece_part_421_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The break-up only.
void obj_set_piece_part_484_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The window (other) broken: its broken form, 16 shards sent away from the door's side, a glass sound.
void obj_set_piece_part_484_collision_obj_window_57(GMLObjectInstance* self, GMLObjectInstance* other);
// The window (other) broken: its broken form, 16 shards sent downward, a glass sound.
void obj_set_piece_part_484_collision_obj_window_55(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
