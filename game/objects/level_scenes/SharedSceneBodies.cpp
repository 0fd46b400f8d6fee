/*
 * Holds short event bodies for decor and scripted people: two set up how a sprite animates, one
 * hands an alarm on to the dialogue script.
 */
#include "game/objects/level_scenes/SharedSceneBodies.h"

#include "game/dialogue/DialogueStart.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kRandomFrameCount = 3;
constexpr double kTranslucentAlpha = 0.6;
constexpr double kTranslucentSpeed = 0.25;

} // namespace

void shared_create_random_frame(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // floor turns the random real into a whole frame, 2.7 into 2 for example; without it the index
    // would carry a fraction.
    Var(self, kSlot_image_index) = floor(random_real(kRandomFrameCount));
    Var(self, kSlot_image_speed) = 0;
}

void shared_create_translucent_animated(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_alpha) = kTranslucentAlpha;
    Var(self, kSlot_image_speed) = kTranslucentSpeed;
}

void shared_alarm0_start_dialogue(GMLObjectInstance* self, GMLObjectInstance* other)
{
    scr_start_dialogue(self, other, GMLVarHandle(0));
}

} // namespace gml
