/*
 * Creates the drops of a blood spray in three loops whose counts come from the caller's run
 * settings. The first two loops share one helper and differ in sprite and speed, while the last
 * sets up its own object. A single variable of the holder takes each new drop in turn, so after
 * the call it refers to the last one made, if there was one.
 */
#include "game/scripts/combat/BloodSpray.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kNearDrop = 8;
constexpr double kFarDrop = 16;

// One drop of obj_gore_15 turned away from the run's point; the blood sprite only in the first run.
void SplashDrop(GMLVarHandle& drop, double x, double y, double angle, bool bloodSprite)
{
    const double px = x + lengthdir_x(kNearDrop, angle), py = y + lengthdir_y(kNearDrop, angle);
    const double dropY = y - 3 + random_real(6) + lengthdir_y(kNearDrop, angle);
    const double dropX = x - 3 + random_real(6) + lengthdir_x(kNearDrop, angle);
    instance_create(drop, dropX, dropY, obj_gore_15.ToObject());
    drop.Member(kSlot_image_xscale) = 1 - random_real(0.2);
    drop.Member(kSlot_image_yscale) = drop.Member(kSlot_image_xscale);
    // (px, py) is the run's point without jitter, so the angle leads from there to where the
    // jittered drop landed: a drop 2 px to the right of the point gets angle 0.
    drop.Member(kSlot_image_angle) =
        point_direction(px, py, drop.Member(kSlot_x).ToReal(), drop.Member(kSlot_y).ToReal());
    if (bloodSprite)
        drop.Member(kSlot_sprite_index) = spr_90;
    drop.Member(kSlot_direction) = drop.Member(kSlot_image_angle);
    drop.Member(kSlot_speed) = bloodSprite ? random_real(4) + 2 : random_real(5) + 1;
}

} // namespace

void SprayBlood(GMLObjectInstance* holder, double x, double y, double angle, const BloodSprayRuns& runs)
{
    GMLVarHandle& drop = Var(holder, kSlot_new_instance);
    for (int32_t i = 0; i < runs.first; ++i)
        SplashDrop(drop, x, y, angle, true);
    if (runs.fixedMiddle) {
        for (int32_t i = 0; i < runs.middleBase; ++i)
            SplashDrop(drop, x, y, angle, false);
    } else {
        // In the melee numbers the bound is 2 + random(3): passes 0 and 1 are certain, pass 3
        // needs a draw above 1, pass 4 one above 2, and pass 5 cannot start.
        for (int32_t i = 0; i < runs.middleBase + random_real(runs.middleRange); ++i)
            SplashDrop(drop, x, y, angle, false);
    }
    for (int32_t i = 0; i < runs.last; ++i) {
        const double dropY = y - 3 + random_real(6) + lengthdir_y(kFarDrop, angle);
        const double dropX = x - 3 + random_real(6) + lengthdir_x(kFarDrop, angle);
        instance_create(drop, dropX, dropY, obj_gore_13.ToObject());
        drop.Member(kSlot_image_xscale) = 1.2 - random_real(0.2);
        drop.Member(kSlot_image_yscale) = drop.Member(kSlot_image_xscale);
        drop.Member(kSlot_image_angle) = angle - 20 + random_real(40);
        drop.Member(kSlot_direction) = drop.Member(kSlot_image_angle);
        drop.Member(kSlot_speed) = random_real(1) + 2;
        drop.Member(kSlot_friction) = 0.15;
    }
}

} // namespace gml
