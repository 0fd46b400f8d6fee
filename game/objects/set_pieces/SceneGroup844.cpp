/*
 * Plays a group of set pieces in animation passes parted by random waits. The create events start
 * the animation and arm alarm 0, and each alarm handler starts it again and re-arms the same
 * alarm, so the cycle carries itself. The end of an 845 pass sets image_speed to 0, which leaves
 * the piece still until something raises it again. The object 844 also decides at its creation
 * whether the group stays at all.
 */
#include "game/objects/set_pieces/SceneGroup844.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kGroupAnimation = 0.15;
constexpr double kGroupFirstRange = 200;
constexpr double kPartNextRange = 150, kPartNextBase = 100;
constexpr double kSceneNextRange = 300, kSceneNextBase = 200;
constexpr double kGroupLossRange = 2;
constexpr int32_t kGroupKeptUpTo = 1;
constexpr double kGroupPuffReach = 6;
constexpr double kGroupPuffSpeed = 0.1;
constexpr double kGroupPuffAlpha = 0.5;
constexpr int32_t kGroupPuffDepth = -1;

// The first wait is from 1 to just under 201 steps; the + 1 keeps the alarm at 1 or more even for
// a draw of 0.
void GroupFirstPass(GMLObjectInstance* self)
{
    Var(self, kSlot_image_speed) = kGroupAnimation;
    Var(self, kSlot_alarm).Index(0) = random_real(kGroupFirstRange) + 1;
}

void DestroyEvery(const GMLObjectConstant& object)
{
    With(object, [](GMLObjectInstance* part) { instance_destroy(GMLVarHandle(part)); });
}

} // namespace

void obj_scene_844_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GroupFirstPass(self);
    // round of [0, 2) exceeds 1 only for [1.5, 2): one room in four.
    if (round(random_real(kGroupLossRange)) > kGroupKeptUpTo) {
        // Reaches only the instances that exist at this moment; a part created after 844 would
        // outlive the group.
        for (const GMLObjectConstant* part :
             {&obj_scene_part_843, &obj_scene_part_840, &obj_scene_part_842, &obj_scene_part_845})
            DestroyEvery(*part);
        instance_destroy(GMLVarHandle(self));
    }
}

void obj_scene_844_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // A reference to the slot, so the assignment at the end changes the sprite of the instance
    // itself.
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // Sprite 1443 (set by the pickup 271) ends the cycle: nothing re-arms the alarm.
    if (sprite == spr_1443)
        return;
    Var(self, kSlot_image_speed) = kGroupAnimation;
    // From 200 to just under 500 steps: a draw of 120 gives 320.
    Var(self, kSlot_alarm).Index(0) = random_real(kSceneNextRange) + kSceneNextBase;
    sprite = choose(spr_1441, spr_1442);
}

void obj_scene_part_843_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { GroupFirstPass(self); }

void obj_scene_part_843_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = kGroupAnimation;
    // From 100 to just under 250 steps, shorter than the wait of 844.
    Var(self, kSlot_alarm).Index(0) = random_real(kPartNextRange) + kPartNextBase;
}

void obj_scene_part_845_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    const double angle = Var(self, kSlot_image_angle).ToReal();
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    // The offset follows the piece's rotation: at angle 0 the puff appears 6 px to the right, at
    // 90 it appears 6 px above.
    instance_create(made, Var(self, kSlot_x).ToReal() + lengthdir_x(kGroupPuffReach, angle),
                    Var(self, kSlot_y).ToReal() + lengthdir_y(kGroupPuffReach, angle), obj_effect_18.ToObject());
    if (GMLObjectInstance* puff = made.ToInstance()) {
        Var(puff, kSlot_image_speed) = kGroupPuffSpeed;
        Var(puff, kSlot_image_alpha) = kGroupPuffAlpha;
        Var(puff, kSlot_depth) = kGroupPuffDepth;
    }
}

} // namespace gml
