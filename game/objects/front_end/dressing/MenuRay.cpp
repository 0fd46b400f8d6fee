/*
 * Grows each background ray by a fixed percentage per step until it passes an end size, while a
 * repeating alarm supplies new ones. The size lives in slide_progress: the create sets it, the
 * step and GrowMenuRay multiply it, and the code that draws the rays reads it.
 */
#include "game/objects/front_end/dressing/MenuRay.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kRayStart = 10;
constexpr int32_t kRayStartRoom76 = 5;
constexpr double kRayGrowth = 1.01;
constexpr int32_t kRayEnd = 240;
constexpr double kRayFrames = 1000;
constexpr int32_t kRayRepeatSteps = 45;

} // namespace

void obj_menu_part_61_create(GMLObjectInstance *self, GMLObjectInstance *) {
  Var(self, kSlot_slide_progress) = kRayStart;
  if (room == rm_76)
    Var(self, kSlot_slide_progress) = kRayStartRoom76;
  Var(self, kSlot_image_speed) = 0;
  Var(self, kSlot_image_index) = random_real(kRayFrames);
}

void obj_menu_part_61_step(GMLObjectInstance *self, GMLObjectInstance *) {
  GMLVarHandle &scale = Var(self, kSlot_slide_progress);
  scale *= kRayGrowth;
  // From 10 a ray passes 240 on its 320th step (1.01^320 is about 24.1); from 5, in room 76, on
  // its 390th.
  if (scale.ToReal() > kRayEnd)
    instance_destroy(self);
}

void shared_menu_ray_alarm0(GMLObjectInstance *self, GMLObjectInstance *) {
  GMLVarHandle ray;
  instance_create(ray, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                  obj_menu_part_61.ToObject());
  // An alarm fires once, so it has to set itself again to keep the rays coming.
  Var(self, kSlot_alarm).Index(0) = kRayRepeatSteps;
}

void GrowMenuRay(GMLObjectInstance *ray, int32_t steps) {
  GMLVarHandle &scale = Var(ray, kSlot_slide_progress);
  for (int32_t step = 0; step < steps; ++step)
    scale *= kRayGrowth;
}

} // namespace gml
