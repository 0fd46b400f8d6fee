#include "game/objects/executions/ExecutionModel.h"

#include "game/objects/player_variants/CameraFollow.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/scripts/interface/ExecutionBulletHit.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kExecutionComboTime = 240;
constexpr double kExecutionPoolAlongX = 20;
constexpr double kExecutionPoolAlongY = 24;
constexpr double kExecutionCorpseFrames = 4;
constexpr double kExecutionReturnDelay = 30;
constexpr double kExecutionHaloRadius = 48;
constexpr double kExecutionHaloJitter = 6;
constexpr int32_t kExecutionHaloValue = 30;
constexpr double kExecutionShadowAlpha = 0.5;

} // namespace

void ExecutionViewFollow(GMLObjectInstance* self) { CameraFollowStep(self, 0, 0); }

void ExecutionKillReward(GMLObjectInstance* self, double bonus, double share)
{
    const double kill = share * Global(kGlobal_combo_multiplier).ToReal();
    const GMLVarHandle points(bonus + kill);
    SetScorePopupPoints(CreateScorePopup(self), points);
    Global(kGlobal_score) += points;
    Global(kGlobal_bonus_points) += bonus;
    Global(kGlobal_kill_points) += kill;
    Global(kGlobal_combo_timer) = kExecutionComboTime;
    Global(kGlobal_combo_count) += 1;
    RecordKillPosition(Var(self, kSlot_x), Var(self, kSlot_y));
}

void ExecutionPoolAndCorpse(GMLObjectInstance* self, const GMLVarHandle* sprite)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const GMLVarHandle& angle = Var(self, kSlot_image_angle);
    GMLVarHandle& tempX = Global(kGlobal_temp_x);
    GMLVarHandle& tempY = Global(kGlobal_temp_y);
    tempX = x + lengthdir_x(kExecutionPoolAlongX, angle.ToReal());
    tempY = y + lengthdir_y(kExecutionPoolAlongY, angle.ToReal());
    GMLVarHandle pool;
    instance_create(pool, tempX.ToReal(), tempY.ToReal(), obj_gore_16.ToObject());

    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, x, y, obj_corpse.ToObject());
    if (GMLObjectInstance* corpse = created.ToInstance()) {
        if (sprite)
            Var(corpse, kSlot_sprite_index) = *sprite;
        Var(corpse, kSlot_image_index) = floor(random_real(kExecutionCorpseFrames));
        Var(corpse, kSlot_image_angle) = angle;
    }
}

void ExecutionReturnPlayer(GMLObjectInstance* self, const ExecutionReturnRules& rules)
{
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), rules.player->ToObject());
    if (GMLObjectInstance* player = created.ToInstance()) {
        Var(player, kSlot_delay_timer) = kExecutionReturnDelay;
        if (rules.facingFromPress)
            Var(player, kSlot_facing) = Var(self, kSlot_screen_angle_150);
        GMLVarHandle& angle = Global(rules.angleGlobal);
        angle = Var(self, kSlot_image_angle) - 180;
        if (rules.push == PlayerPushOut::OutsideSolid)
            move_outside_solid(player, self, angle.ToReal(), rules.distance);
        else
            move_contact_solid(player, self, angle.ToReal(), rules.distance);
    }
    instance_destroy(self);
}

void obj_execution_53_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    draw_set_blend_mode(1);
    const GMLColour centre = make_color_hsv(0, 0, kExecutionHaloValue);
    draw_circle_color(x, y, kExecutionHaloRadius + random_real(kExecutionHaloJitter), &centre, c_black.ToColour());
    draw_set_blend_mode(0);

    GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double xscale = Var(self, kSlot_image_xscale).ToReal(), yscale = Var(self, kSlot_image_yscale).ToReal();
    const double angle = Var(self, kSlot_image_angle).ToReal();
    draw_sprite_ext(sprite, frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), kExecutionShadowAlpha);
    Var(self, kSlot_facing) = point_direction(x, y, mouse_x.ToReal(), mouse_y.ToReal());
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                    Var(self, kSlot_image_alpha).ToReal());
    if (Var(self, kSlot_has_mask) == 1)
        scr_draw_mask(self, other, GMLVarHandle(1));
}

void shared_collision_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    scr_execution_hit_by_bullet(self, other);
}

} // namespace gml
