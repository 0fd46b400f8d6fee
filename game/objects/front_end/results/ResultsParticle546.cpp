/*
 * Neighbouring particles run out of step, since each takes its own speed from 0.1 up to 0.2 frames
 * a step.
 */
#include "game/objects/front_end/results/ResultsParticle546.h"

#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

void obj_results_part_546_create(GMLObjectInstance *self, GMLObjectInstance *) {
  Var(self, kSlot_image_speed) = random_real(0.1) + 0.1;
  Var(self, kSlot_image_index) = random_real(1000);
}

} // namespace gml
