/*
 * Carries out the stages of a bullet hit on an enemy: glass alert, pellet count, blood, long-shot
 * caption and points. The stages pass data through globals and instance variables, so their order
 * matters. global.attacker has to name the hit enemy before the alert and the count, since both
 * look it up. The count leaves its result in enemy_value_68, from which the default blood is
 * sized, and the blood also needs attack_angle set. The award multiplies by the combo multiplier
 * as it stands at that moment.
 */
#include "game/objects/enemies/EnemyHitProcedures.h"

#include "game/scripts/combat/BloodSpray.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kTextGlassShot = 1545;
constexpr int32_t kTextLongShot = 1518;
constexpr double kLongShotDistance = 150;
constexpr int32_t kFlashOfCaption = 12;
constexpr double kAlertStep = 4;
constexpr double kPelletScale = 1.5;

// The red flash lasts at least this long.
void RaiseFlash(const GMLVarHandle& length)
{
    GMLVarHandle& flash = Global(kGlobal_enemy_amount_583);
    if (flash < length)
        flash = length;
}

// global.attacker.<slot>: int 0 when the id names no instance.
GMLVarHandle AttackerVar(int32_t slot)
{
    // An id that names no instance gives 0 for x and y, so the alert's line test then runs to the
    // room's top-left corner.
    GMLObjectInstance* attacker = Global(kGlobal_attacker).ToInstance();
    return attacker ? Var(attacker, slot) : GMLVarHandle(0);
}

void Alert(GMLObjectInstance* enemy, GlassAlertVariant variant)
{
    GMLVarHandle& state = Var(enemy, kSlot_ai_state);
    GMLVarHandle& alertTimer = Var(enemy, kSlot_alert_timer);
    const GMLVarHandle& sprite = Var(enemy, kSlot_sprite_index);
    state = 2;
    if (variant == GlassAlertVariant::Plain) {
        alertTimer = 50;
    } else {
        // An enemy with sprite 34 gets state 0 here but still receives the timer of 5, the delay
        // and the alert point.
        if (sprite == spr_34)
            state = 0;
        alertTimer = sprite == spr_114 || sprite == spr_138 || sprite == spr_94 ? 50 : 5;
    }
    Var(enemy, kSlot_delay_timer) = 10;
    Var(enemy, kSlot_enemy_value_264) = Global(kGlobal_alert_x);
    Var(enemy, kSlot_enemy_value_265) = Global(kGlobal_alert_y);
}

} // namespace

GlassAlertResult EnemyGlassShotAlert(GMLObjectInstance* self, GMLObjectInstance* bullet, const GlassAlertSteps& steps)
{
    if (Var(bullet, kSlot_world_flag_311) != 1)
        return GlassAlertResult::NotThroughGlass;
    // uncaptioned outweighs captionGated: with both set nothing is shown, whatever the bullet's
    // flag.
    if (!steps.uncaptioned && (!steps.captionGated || Var(bullet, kSlot_enemy_flag_327) == 0)) {
        AddStatsText(kTextGlassShot);
        RaiseFlash(kFlashOfCaption);
    }
    // Runs after the caption, so a caller that ends the alert here has still shown it, while the
    // alert point and the other enemies stay untouched.
    if (steps.afterCaption && steps.afterCaption())
        return GlassAlertResult::Ended;
    // Written before the loop because Alert copies these globals into each enemy it alerts.
    Global(kGlobal_alert_x) = Var(bullet, kSlot_enemy_value_362);
    Global(kGlobal_alert_y) = Var(bullet, kSlot_enemy_value_363);
    With(obj_enemy_parent, [&](GMLObjectInstance* enemy) {
        const GMLVarHandle blocked =
            scr_line_blocked_by_three(enemy, self, Var(enemy, kSlot_x), Var(enemy, kSlot_y), AttackerVar(kSlot_x),
                                      AttackerVar(kSlot_y), GMLVarHandle(kAlertStep), obj_wall, obj_door_parent,
                                      obj_glass_39);
        if (blocked == 0)
            Alert(enemy, steps.variant);
    });
    return GlassAlertResult::Alerted;
}

void EnemyPelletCount(GMLObjectInstance* self, const PelletCountSteps& steps)
{
    if (steps.enlarged) {
        Var(self, kSlot_image_xscale) = kPelletScale;
        Var(self, kSlot_image_yscale) = kPelletScale;
    }
    // Reset on self but raised below through global.attacker, so the count is right when both are
    // the same instance.
    Var(self, kSlot_enemy_value_68) = 0;
    if (steps.afterReset)
        steps.afterReset();
    With(obj_player_bullet, [&](GMLObjectInstance* bullet) {
        const double bx = Var(bullet, kSlot_x).ToReal(), by = Var(bullet, kSlot_y).ToReal();
        // Asked from the bullet against global.attacker, so the enlarged scale of the enemy takes
        // effect: at 1.5 a pellet just beside the body is counted too.
        if (!place_meeting(bullet, self, bx, by, Global(kGlobal_attacker)))
            return;
        GMLVarHandle& drop = Var(bullet, kSlot_new_instance);
        instance_create(drop, bx, by, obj_gore_13.ToObject());
        if (GMLObjectInstance* gore = drop.ToInstance()) {
            GMLVarHandle& direction = Var(gore, kSlot_direction);
            // A bullet flying at 0 leaves a drop heading between -170 and -160, nearly back along
            // the shot.
            direction = Var(bullet, kSlot_direction) - 170 + random_real(10);
            Var(gore, kSlot_speed) = 1;
            Var(gore, kSlot_image_angle) = direction;
            GMLVarHandle& xscale = Var(gore, kSlot_image_xscale);
            xscale = random_real(0.2) + 0.8;
            Var(gore, kSlot_image_yscale) = xscale;
        }
        if (Var(bullet, kSlot_enemy_flag_184) == 0)
            instance_destroy(bullet);
        if (GMLObjectInstance* attacker = Global(kGlobal_attacker).ToInstance())
            Var(attacker, kSlot_enemy_value_68) += 1;
    });
    // Still before the scale is set back, so a step that tests collisions here meets the same mask
    // as the count did.
    if (steps.beforeScaleBack)
        steps.beforeScaleBack();
    if (!steps.enlarged)
        return;
    // Set to 1, not to a remembered scale: an enemy counted with the enlarged mask ends at scale 1
    // whatever it had before.
    Var(self, kSlot_image_xscale) = 1;
    Var(self, kSlot_image_yscale) = 1;
}

void EnemyLongShotCheck(GMLObjectInstance* bullet, bool gated)
{
    // The distance must exceed the limit; a bullet exactly 150 px from copy_x, copy_y earns no
    // caption.
    if (point_distance(Var(bullet, kSlot_x).ToReal(), Var(bullet, kSlot_y).ToReal(), Var(bullet, kSlot_copy_x).ToReal(),
                       Var(bullet, kSlot_copy_y).ToReal()) > kLongShotDistance &&
        (!gated || Var(bullet, kSlot_enemy_flag_327) == 0)) {
        AddStatsText(kTextLongShot);
        RaiseFlash(kFlashOfCaption);
    }
}

void EnemyHitBloodBursts(GMLObjectInstance* self)
{
    EnemyHitBloodBursts(self, ShotBlood(Var(self, kSlot_enemy_value_68).ToInt()));
}

void EnemyHitBloodBursts(GMLObjectInstance* self, const BloodSprayRuns& runs)
{
    SprayBlood(self, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), Var(self, kSlot_attack_angle).ToReal(),
               runs);
}

void EnemyKillAward(GMLObjectInstance* self, double bonus, double kill, bool announce)
{
    // With bonus 100, kill share 80 and multiplier 3 the score grows by 540, while the bonus and
    // kill totals take 100 and 80 without the multiplier.
    const double points = (bonus + kill) * Global(kGlobal_combo_multiplier).ToReal();
    EnemyAwardPoints(self, KillPoints{points, bonus, kill, true}, announce);
}

void EnemyAwardPoints(GMLObjectInstance* self, const KillPoints& award, bool announce)
{
    const GMLVarHandle& multiplier = Global(kGlobal_combo_multiplier);
    const GMLVarHandle points(award.points);
    const GMLVarHandle& x = Var(self, kSlot_x);
    const GMLVarHandle& y = Var(self, kSlot_y);
    SetScorePopupPoints(CreateScorePopup(self), points);
    Global(kGlobal_score) += points;
    Global(kGlobal_bonus_points) += award.bonus;
    Global(kGlobal_kill_points) += award.kill;
    Global(kGlobal_combo_count) += 1;
    // A kill restarts the timer at 240 instead of adding to what is left.
    Global(kGlobal_combo_timer) = 240;
    RecordKillPosition(x, y);
    if (award.countsForCombo)
        Global(kGlobal_setpiece_counter_608) += 1;
    if (!announce)
        return;
    // Multiplier 3 asks for a flash of 24; a longer one already set is kept.
    RaiseFlash(GMLVarHandle(12 + multiplier.ToReal() * 4));
    AddComboCaption(multiplier);
}

} // namespace gml
