/*
 * Derives the frame and angle of a small sprite from the scroll position of view 0, adding two
 * random offsets that the create event stores and the step event reads back.
 */
#include "game/objects/front_end/arena/ViewDecoration.h"

#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace view_decoration {

constexpr double kFramesPerPixel = 0.1;
constexpr double kDegreesPerPixel = 0.02;
constexpr double kFramesPerStep = 0.05;

} // namespace view_decoration
} // namespace

using namespace view_decoration;

void obj_scene_part_568_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_wander_direction) = random_real(360);
    Var(self, kSlot_line_count) = random_real(1000);
}

void obj_scene_part_568_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Right and down add, so moving right and up by the same amount leaves both unchanged.
    const double scrolled = view_xview.Index(0).ToReal() + view_yview.Index(0).ToReal();
    GMLVarHandle& offset = Var(self, kSlot_line_count);
    // With the view at (300, 200) and an offset of 40, the frame is 50 + 40 = 90 and the angle is
    // the base plus 10 degrees.
    Var(self, kSlot_image_index) = scrolled * kFramesPerPixel + offset.ToReal();
    Var(self, kSlot_image_angle) = Var(self, kSlot_wander_direction).ToReal() + scrolled * kDegreesPerPixel;
    // offset refers to the instance's own variable, so the sum is kept and shows in the next
    // step's frame.
    offset = offset + kFramesPerStep;
}

} // namespace gml
