#pragma once

namespace gml {

class GMLObjectInstance;

// The step of the plainer knocked-down bodies (obj_enemy_92_knocked_down, obj_enemy_649_knocked_down): with the
// window group solid, one attempt to leave a solid (8 px against the slide, which stops it); at rest the lying
// time counts down, then the getting-up animation starts at 0.35.
void shared_step_knocked_down_get_up(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
