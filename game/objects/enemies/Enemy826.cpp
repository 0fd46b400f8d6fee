/*
 * Sets up a motionless body without ammo or path, then advances its frame by hand until the fall
 * is over.
 */
#include "game/objects/enemies/Enemy826.h"

#include "game/tables/GameVariableSlots.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kLastFallingFrame = 5;
constexpr double kFallingFrameStep = 0.15;

} // namespace

void obj_enemy_826_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_ammo) = 0;
    Var(self, kSlot_ai_state) = 0;
    Var(self, kSlot_path) = -124;
    Var(self, kSlot_hit_timer) = 0;
}

void obj_enemy_826_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // From frame 0 the last addition goes from 4.95 to 5.1, so the whole part stops at 5.
    if (frame < kLastFallingFrame)
        frame += kFallingFrameStep;
}

} // namespace gml
