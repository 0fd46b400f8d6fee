/*
 * Keeps a particle cycling with nothing but its own instance variables. The create event deals it
 * a place, size, heading and starting frame; the step event advances these and, once the last
 * frame is reached, deals them anew with the frame back at 0. The drift speed is set once and
 * carries over from run to run.
 */
#include "game/objects/front_end/credits/CreditsParticle573.h"

#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace credits_part {

constexpr double kLastFrame = 28;
constexpr double kDriftSpeed = 0.2;

void PickScale(GMLObjectInstance *self) {
  Var(self, kSlot_image_xscale) = 0.7 + random_real(0.4);
  // The height copies the width, so the sprite keeps its proportions.
  Var(self, kSlot_image_yscale) = Var(self, kSlot_image_xscale);
}

void PickPlace(GMLObjectInstance *self) {
  Var(self, kSlot_x) = random_value(room_width);
  Var(self, kSlot_y) = random_value(room_height);
}

} // namespace credits_part

void obj_credits_part_573_create(GMLObjectInstance *self, GMLObjectInstance *) {
  Var(self, kSlot_image_speed) = 0;
  Var(self, kSlot_image_angle) = random_real(360);
  // At 0.2 to 0.3 frames a step, a full run from frame 0 takes about 94 to 140 steps.
  Var(self, kSlot_part_frame_speed) = 0.2 + random_real(0.1);
  // The creator's position is replaced at once.
  credits_part::PickPlace(self);
  credits_part::PickScale(self);
  Var(self, kSlot_direction) = random_real(360);
  Var(self, kSlot_speed) = credits_part::kDriftSpeed;
  Var(self, kSlot_part_scale_growth) = random_real(0.02);
  // A random starting frame keeps particles created together from restarting together.
  Var(self, kSlot_image_index) = random_real(27);
}

void obj_credits_part_573_step(GMLObjectInstance *self, GMLObjectInstance *) {
  // The turn lies between -0.1 and 0.1 degrees a step, so the particle wavers instead of spinning.
  Var(self, kSlot_image_angle) += 0.1 - random_real(0.2);
  Var(self, kSlot_image_xscale) += Var(self, kSlot_part_scale_growth);
  Var(self, kSlot_image_yscale) = Var(self, kSlot_image_xscale);
  GMLVarHandle &frame = Var(self, kSlot_image_index);
  if (frame < credits_part::kLastFrame) {
    frame += Var(self, kSlot_part_frame_speed);
    return;
  }
  Var(self, kSlot_image_angle) = random_real(360);
  Var(self, kSlot_part_scale_growth) = random_real(0.02);
  Var(self, kSlot_direction) = random_real(360);
  frame = 0;
  Var(self, kSlot_part_frame_speed) = 0.2 + random_real(0.1);
  credits_part::PickPlace(self);
  credits_part::PickScale(self);
}

} // namespace gml
