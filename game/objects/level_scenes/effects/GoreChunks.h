#pragma once

namespace gml {

class GMLObjectInstance;

// The pieces of a gore burst. Creators set position, direction, speed and angle; the built-in motion moves them.

// The splash (786): red, at a random angle and even scale; its frame runs to 2 by anim_rate (0.2 to 0.3) a step,
// and the first step that finds it at 2 or more stamps it into global.floor_surface without shadow.
void obj_effect_786_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_786_step(GMLObjectInstance* self, GMLObjectInstance* other);

// The chunks fly until their travel budget (player_distance, r(22) + 6 px, less speed a step) is spent, land
// (droplets 781, stop), lie wait_timer steps (60 to 100) and are stamped with their shadow into
// global.decal_surface in the first step after that with no obj_gore_16. A chunk made without speed never spends
// its budget: it stays.
// 788 and 789: animated at 0.1 to 0.2 from a random frame.
void shared_create_gore_chunk(GMLObjectInstance* self, GMLObjectInstance* other);
// 788 lands leaving one drop at speed 0.1 along its own direction.
void obj_effect_788_step(GMLObjectInstance* self, GMLObjectInstance* other);
// 789 lands bursting into 8 drops and 2 to 6 chunks 788 that fly 3 px a step within 45 degrees of direction 0
// for a budget of r(9); its wait counts from the landing step.
void obj_effect_789_step(GMLObjectInstance* self, GMLObjectInstance* other);
// 790 and 791: still frames, turning 8 degrees per pixel travelled by their spin sign (enemy_array_126); they
// land into 8 drops.
void shared_create_spinning_chunk(GMLObjectInstance* self, GMLObjectInstance* other);
void shared_step_spinning_chunk(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
