#include "game/objects/front_end/cutscenes/SpeakerLight.h"

#include "game/tables/GameVariableSlots.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace speaker_light {
constexpr double kAmountStep = 0.05;
} // namespace speaker_light

void obj_fade_create(GMLObjectInstance *self, GMLObjectInstance *) {
  Var(self, kSlot_fade_amount) = 0;
}

void obj_fade_step(GMLObjectInstance *self, GMLObjectInstance *) {
  GMLVarHandle &amount = Var(self, kSlot_fade_amount);
  const GMLVarHandle &target = Var(self, kSlot_dialogue_flag);
  // Two tests on purpose: a rise that overshoots by rounding is taken back in the same step.
  if (amount < target)
    amount += speaker_light::kAmountStep;
  if (amount > target)
    amount -= speaker_light::kAmountStep;
}

} // namespace gml
