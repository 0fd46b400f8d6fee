#pragma once

namespace gml {

class GMLObjectInstance;

// obj_credits_part_573 (object 573): a drifting particle of the credits
// screen, turning and growing while it plays its 28 frames, then starting over
// somewhere else in the room. The draw pass draws it; the credits screen draws
// it a second time into its trail surface.
void obj_credits_part_573_create(GMLObjectInstance *self,
                                 GMLObjectInstance *other);
void obj_credits_part_573_step(GMLObjectInstance *self,
                               GMLObjectInstance *other);

} // namespace gml
