/*
 * Forwards a global left press to the same instance's global right press event, so one handler
 * serves both buttons.
 */
#include "game/objects/effects/SharedLeftPressToRightPress.h"

#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/runtime/values/GMLEvents.h"

namespace gml {

namespace {

constexpr int32_t kV67GlobalRightPress = 54;

} // namespace

void shared_left_press_to_right_press(GMLObjectInstance* self, GMLObjectInstance* other)
{
    event_perform(self, other, eGMLEvent_Mouse, kV67GlobalRightPress);
}

} // namespace gml
