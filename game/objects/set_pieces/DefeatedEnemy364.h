#pragma once

namespace gml {

class GMLObjectInstance;

// obj_scene_364, the patrolling enemy 361 after its defeat, lying where it fell: its own sprite 611 (the enemy's
// step made it) or sprite 662 (a bullet did). It slides to a stop, waits 100 steps, talks (conversation 2 for 611,
// 3 otherwise) with the player under scene control and the level controllers swapped for 69, gives the player
// back 30 steps after the talk with the controllers renewed around a view that stays put, and waits for the player
// to step on it: then obj_execution_365 takes its place (corpse frame 0 for 611, 1 otherwise).
// No draw of its own: the default draw shows it.

// The player handed to scene control at once; friction 0.5, frames still, 100 steps of waiting.
void obj_scene_364_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_364_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
