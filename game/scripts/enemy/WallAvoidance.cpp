#include "game/scripts/enemy/WallAvoidance.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kSteerProbeDistance = 8;
constexpr double kSteerTurnStep = 10;
constexpr double kSteerQuarterTurn = 90;

constexpr WallFollowVariant kFollowWall = {"scr_enemy_follow_wall", true, false, 180};
constexpr WallFollowVariant kFollowWallReversing = {"scr_enemy_follow_wall_reversing", false, true, 90};
constexpr WallFollowVariant kVariants[] = {kFollowWall, kFollowWallReversing};

// free(a): self's shape fits 8 px away in direction a.
bool FreeToward(GMLObjectInstance* self, GMLObjectInstance* other, double angle)
{
    return place_free(GMLVarHandle(self), GMLVarHandle(other),
                      Var(self, kSlot_x).ToReal() + lengthdir_x(kSteerProbeDistance, angle),
                      Var(self, kSlot_y).ToReal() + lengthdir_y(kSteerProbeDistance, angle));
}

bool OnQuarterTurn(const GMLVarHandle& direction) { return abs(frac(direction.ToReal() / kSteerQuarterTurn)) == 0; }

double Round10(const GMLVarHandle& direction) { return round(direction.ToReal() * 0.1) * 10; }

void WallFollow(GMLObjectInstance* self, GMLObjectInstance* other, const WallFollowVariant& variant)
{
    if (GMLStubRegistry::RunFake(variant.script, self, other))
        return;
    solid_group_enable(GMLVarHandle());
    if (variant.doorsSolid) {
        With(obj_door_parent, [](GMLObjectInstance* door) {
            Var(door, kSlot_saved_solid) = Var(door, kSlot_solid);
            Var(door, kSlot_solid) = 1;
        });
    }
    GMLVarHandle& direction = Var(self, kSlot_direction);
    GMLVarHandle& sign = Var(self, kSlot_enemy_array_126);
    if (!FreeToward(self, other, direction.ToReal())) {
        // A dead end: blocked ahead and on the open side, free on the wall side.
        if (variant.reversesInDeadEnd &&
            !FreeToward(self, other, direction.ToReal() + kSteerQuarterTurn * sign.ToReal()) &&
            FreeToward(self, other, direction.ToReal() - kSteerQuarterTurn * sign.ToReal()))
            sign = -sign;
        direction = Round10(direction);
        direction += sign.ToReal() * kSteerTurnStep;
    } else {
        direction = Round10(direction);
        GMLVarHandle& turningToWall = Var(self, kSlot_enemy_flag_179);
        if (FreeToward(self, other, direction.ToReal() - kSteerQuarterTurn * sign.ToReal())) {
            // The wall has ended: round the corner toward it.
            direction -= sign.ToReal() * kSteerTurnStep;
            turningToWall = 1;
            GMLVarHandle& turned = Var(self, kSlot_facing);
            turned += 10;
            if (turned > variant.facingLimit && OnQuarterTurn(direction))
                Var(self, kSlot_enemy_flag_190) = 1;
        } else if (turningToWall == 1) {
            if (!OnQuarterTurn(direction))
                direction -= sign.ToReal() * kSteerTurnStep;
            else
                turningToWall = 0;
        } else if (!OnQuarterTurn(direction)) {
            direction += sign.ToReal() * kSteerTurnStep;
        }
    }
    solid_group_disable(GMLVarHandle());
    if (variant.doorsSolid) {
        With(obj_door_parent, [](GMLObjectInstance* door) { Var(door, kSlot_solid) = Var(door, kSlot_saved_solid); });
    }
}

} // namespace

std::span<const WallFollowVariant> WallFollowVariants() { return kVariants; }

void scr_enemy_patrol_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_enemy_patrol_step", self, other))
        return;
    solid_group_enable(GMLVarHandle());
    GMLVarHandle& direction = Var(self, kSlot_direction);
    // Kept as the game has it: a direction off the 10-degree steps is not snapped, so it never settles.
    if (!FreeToward(self, other, direction.ToReal()) || !OnQuarterTurn(direction))
        direction += Var(self, kSlot_enemy_array_126).ToReal() * kSteerTurnStep;
    solid_group_disable(GMLVarHandle());
}

void scr_enemy_follow_wall(GMLObjectInstance* self, GMLObjectInstance* other) { WallFollow(self, other, kFollowWall); }

void scr_enemy_follow_wall_reversing(GMLObjectInstance* self, GMLObjectInstance* other)
{
    WallFollow(self, other, kFollowWallReversing);
}

} // namespace gml
