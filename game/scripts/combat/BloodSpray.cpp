#include "game/scripts/combat/BloodSpray.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// One drop at the run's point d px along the angle, jittered by up to 3 px (y drawn first); held in the holder's
// new_instance. Null when none was made.
GMLObjectInstance* Drop(GMLObjectInstance* holder, double x, double y, double angle, double d, GMLObject* object)
{
    const double jitterY = random_real(6);
    const double jitterX = random_real(6);
    GMLVarHandle& drop = Var(holder, kSlot_new_instance);
    instance_create(drop, x - 3 + jitterX + lengthdir_x(d, angle), y - 3 + jitterY + lengthdir_y(d, angle), object);
    return drop.ToInstance();
}

// A first- or middle-run drop: it turns away from the run's point.
void SprayDrop(GMLObjectInstance* holder, double x, double y, double angle, bool bloodSprite, double speedRange,
               double speedBase)
{
    GMLObjectInstance* drop = Drop(holder, x, y, angle, 8, obj_gore_15.ToObject());
    if (!drop)
        return;
    GMLVarHandle& xscale = Var(drop, kSlot_image_xscale);
    xscale = 1 - random_real(0.2);
    Var(drop, kSlot_image_yscale) = xscale;
    GMLVarHandle& dropAngle = Var(drop, kSlot_image_angle);
    dropAngle = point_direction(x + lengthdir_x(8, angle), y + lengthdir_y(8, angle), Var(drop, kSlot_x).ToReal(),
                                Var(drop, kSlot_y).ToReal());
    if (bloodSprite)
        Var(drop, kSlot_sprite_index) = spr_90;
    Var(drop, kSlot_direction) = dropAngle;
    Var(drop, kSlot_speed) = random_real(speedRange) + speedBase;
}

} // namespace

void SprayBlood(GMLObjectInstance* holder, double x, double y, double angle, const BloodSprayRuns& runs)
{
    for (int32_t i = 0; i < runs.first; ++i)
        SprayDrop(holder, x, y, angle, true, 4, 2);
    for (int32_t i = 0; i < runs.middleBase + random_real(runs.middleRange); ++i)
        SprayDrop(holder, x, y, angle, false, 5, 1);
    for (int32_t i = 0; i < runs.last; ++i) {
        GMLObjectInstance* drop = Drop(holder, x, y, angle, 16, obj_gore_13.ToObject());
        if (!drop)
            continue;
        GMLVarHandle& xscale = Var(drop, kSlot_image_xscale);
        xscale = 1.2 - random_real(0.2);
        Var(drop, kSlot_image_yscale) = xscale;
        GMLVarHandle& dropAngle = Var(drop, kSlot_image_angle);
        dropAngle = angle - 20 + random_real(40);
        Var(drop, kSlot_direction) = dropAngle;
        Var(drop, kSlot_speed) = random_real(1) + 2;
        Var(drop, kSlot_friction) = 0.15;
    }
}

} // namespace gml
