/*
 * Holds tiny event bodies that set one variable or pass one event on, so that several objects can
 * bind the same function.
 */
#include "game/objects/level_scenes/SharedHandlerBodies.h"

#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/runtime/values/GMLEvents.h"

namespace gml {

namespace {

// The virtual-key code of Enter, which a key press event takes as its sub-event number.
constexpr int32_t kEnterKey = 13;
constexpr double kSlowAnimationSpeed = 0.15;

} // namespace

void event_set_var67_true(GMLObjectInstance *self, GMLObjectInstance *) {
  Var(self, kSlot_menu_locked) = 1;
}

void shared_left_press_to_enter(GMLObjectInstance *self,
                                GMLObjectInstance *other) {
  event_perform(self, other, eGMLEvent_KeyPress, kEnterKey);
}

void obj_scene_192_create(GMLObjectInstance *self, GMLObjectInstance *) {
  Var(self, kSlot_image_speed) = kSlowAnimationSpeed;
}

} // namespace gml
