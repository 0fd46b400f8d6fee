#pragma once

namespace gml {

class GMLObjectInstance;

// The blood and gore that kills, hits and executions throw out. Their creators set position, direction, speed and
// often scale and angle after creation. Drops end as pools baked into global.decal_surface, splats are baked into
// global.floor_surface (both through scr_stamp_on_surface, which destroys them), bursts, sprays and mist vanish,
// and the spinning pieces stay for the room. A sign below is round(random(1)) x 2 - 1.

// obj_gore_13 (spray): plays once at 0.25 to 0.35, scaled 0.5 to 0.8 evenly; its animation end destroys it.
void obj_gore_13_create(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_gore_15 (flying drop): its frame follows its speed (x 2) down to 0, then it becomes an obj_gore_14 of its
// own scales.
void obj_gore_15_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_gore_15_step(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_gore_14 (spreading pool): a red-to-maroon pool at a random angle that spreads by frame_step each step until
// frame 4, then waits for the decal surface and is baked into it without shadow.
void obj_gore_14_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_gore_14_step(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_gore_16 (splat): from frame 1 at a random scale, angle and speed; at its animation end it freezes and, while
// the floor surface exists, is baked into it (an aqua one stays, active).
void obj_gore_16_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_gore_16_other7(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_gore_32 (large burst): sprite 105 or 106 at a random angle; from frame 4 each step may drop a pool along its
// angle, nearer for later frames. Its animation end destroys it.
void obj_gore_32_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_gore_32_step(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_gore_849 (mist): faint, sliding, gone past frame 8.3.
void obj_gore_849_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_gore_849_step(GMLObjectInstance* self, GMLObjectInstance* other);

// Spinning pieces: a spin of a sign x random(8) degrees (the sign first), slowing with friction 0.1.
// obj_gore_399 and obj_gore_591: a random angle and one of frames 0 and 1.
void obj_gore_399_create(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_effect_820: the spin only; its creator gives the look.
void obj_effect_820_create(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_gore_211 and obj_gore_400 (mask pieces): sprite 440 or 441 at the worn mask's frame, light grey to white by
// the speed, turned once by the spin.
void obj_gore_211_create(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_gore_400: tinted by its speed and turned by its full spin every step.
void obj_gore_400_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The spin scaled by the speed, so it dies out with the motion.
void shared_step_spin_by_speed(GMLObjectInstance* self, GMLObjectInstance* other);

// The own sprite at its frame with all the instance's own scale, angle, blend and alpha (the default draw's
// picture).
void shared_draw_plain(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
