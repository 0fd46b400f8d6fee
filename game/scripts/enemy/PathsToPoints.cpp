#include "game/scripts/enemy/PathsToPoints.h"

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLMotionGrids.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kGoalSpread = 24;
constexpr double kWanderSpread = 4;
constexpr double kPointPathSpeed = 2;
constexpr double kDogPathSpeed = 3;
constexpr double kHomePathSpeed = 2;

bool RequestPointPath(GMLObjectInstance* self, const GMLVarHandle& path, double goalX, double goalY)
{
    return mp_grid_path(Global(kGlobal_motion_grid).ToMotionGrid(), path.ToPath(), Var(self, kSlot_x).ToReal(),
                        Var(self, kSlot_y).ToReal(), goalX, goalY);
}

void SetPathScale(GMLObjectInstance* self, double scale)
{
    Var(self, kSlot_image_xscale) = scale;
    Var(self, kSlot_image_yscale) = scale;
}

void PathToPoint(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& path, const GMLVarHandle& x,
                 const GMLVarHandle& y, double pathSpeed)
{
    if (Var(self, kSlot_path_index) >= 0)
        path_end(GMLVarHandle(self));
    // The place test asks for room for twice the enemy's shape.
    SetPathScale(self, 2);
    const GMLVarHandle selfValue(self), otherValue(other);
    double goalX = x.ToReal() - kGoalSpread / 2 + random_real(kGoalSpread);
    double goalY = y.ToReal() - kGoalSpread / 2 + random_real(kGoalSpread);
    // Bounded, unlike the game's search, which never ends when the doubled shape fits nowhere near the point.
    bool found = true;
    for (int32_t pass = 0; !place_free(selfValue, otherValue, goalX, goalY); ++pass) {
        if (pass == kFreeGoalSearchPasses) {
            found = false;
            break;
        }
        goalX += random_real(kWanderSpread) - kWanderSpread / 2;
        goalY += random_real(kWanderSpread) - kWanderSpread / 2;
    }
    if (found && RequestPointPath(self, path, goalX, goalY))
        path_start(selfValue, otherValue, path, pathSpeed);
    else
        Var(self, kSlot_ai_state) = 0;
    SetPathScale(self, 1);
}

} // namespace

void scr_enemy_path_to_point(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& path,
                             const GMLVarHandle& x, const GMLVarHandle& y)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_path_to_point")) {
        (*fake)(self, other, {path, x, y});
        return;
    }
    PathToPoint(self, other, path, x, y, kPointPathSpeed);
}

void scr_dog_path_to_point(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& path,
                           const GMLVarHandle& x, const GMLVarHandle& y)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_dog_path_to_point")) {
        (*fake)(self, other, {path, x, y});
        return;
    }
    PathToPoint(self, other, path, x, y, kDogPathSpeed);
}

void scr_enemy_path_home(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& path)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_path_home")) {
        (*fake)(self, other, {path});
        return;
    }
    SetPathScale(self, 0.5);
    if (RequestPointPath(self, path, Var(self, kSlot_copy_x).ToReal(), Var(self, kSlot_copy_y).ToReal())) {
        path_start(GMLVarHandle(self), GMLVarHandle(other), path, kHomePathSpeed);
    } else {
        path_end(GMLVarHandle(self));
        Var(self, kSlot_enemy_flag_190) = 1;
        Var(self, kSlot_ai_state) = 0;
    }
    SetPathScale(self, 1);
}

} // namespace gml
