/*
 * Supplies the common parts of an execution: following with the view, paying out the kill, leaving
 * pool and corpse, bringing the player back, drawing, and taking enemy bullets. Callers pass their
 * differences as plain values or rule rows, so the order of effects stays in one place. Much of
 * the work passes through new_instance on self, which holds just the latest object made there, so
 * an object must be fully set up before the next one is created. The bullet hit also uses
 * global.attacker and enemy_value_68 to gather its count from the bullets.
 */
#include "game/objects/executions/ExecutionModel.h"

#include "game/objects/player/PlayerBulletHit.h"
#include "game/objects/player_variants/CameraFollow.h"
#include "game/scripts/combat/BloodSpray.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/scripts/interface/ExecutionBulletHit.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kExecutionComboTime = 240;
constexpr double kExecutionPoolAlongX = 20;
constexpr double kExecutionPoolAlongY = 24;
constexpr double kExecutionCorpseFrames = 4;
constexpr double kExecutionHaloRadius = 48;
constexpr double kExecutionHaloJitter = 6;
constexpr int32_t kExecutionHaloValue = 30;
constexpr double kExecutionShadowAlpha = 0.5;
constexpr double kBulletHitShake = 10;
constexpr double kBulletHitEnlarged = 1.5;
constexpr double kBulletHitGoreAhead = 24;

//                                     shake  anyHit shielded notSolid drops  armouredByAll
const ExecutionBulletHitRow kSharedHit{true, true, true, true, true, true};
const ExecutionBulletHitRow kSceneHit{false, false, false, false, false, false};

bool ShowsShieldedSprite(GMLObjectInstance* self)
{
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    return sprite == spr_1064 || sprite == spr_1065 || sprite == spr_1066;
}

bool ShowsArmouredBody(GMLObjectInstance* self, bool all)
{
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    return sprite == spr_645 || (all && (sprite == spr_644 || sprite == spr_1449));
}

// with (obj_enemy_bullet): one touching the enlarged execution in global.attacker splashes, goes and counts a hit.
void ConsumeExecutionBullet(GMLObjectInstance* bullet, GMLObjectInstance* execution)
{
    // ExecutionBulletHit stores the execution's id here before the loop, so both the touch test
    // and the count below reach that instance.
    const GMLVarHandle& attacker = Global(kGlobal_attacker);
    const double x = Var(bullet, kSlot_x).ToReal(), y = Var(bullet, kSlot_y).ToReal();
    if (!place_meeting(bullet, execution, x, y, attacker))
        return;
    GMLVarHandle& splash = Var(bullet, kSlot_new_instance);
    instance_create(splash, x, y, obj_gore_13.ToObject());
    // A bullet flying at 0 throws its splash at -170 to -160, almost straight back along its path.
    splash.Member(kSlot_direction) = Var(bullet, kSlot_direction) - 170 + random_real(10);
    splash.Member(kSlot_speed) = 1;
    splash.Member(kSlot_image_angle) = splash.Member(kSlot_direction);
    splash.Member(kSlot_image_xscale) = 1 - random_real(0.2);
    splash.Member(kSlot_image_yscale) = splash.Member(kSlot_image_xscale);
    instance_destroy(bullet);
    attacker.Member(kSlot_enemy_value_68) += 1;
}

// The weapon shown in the execution falls out; a sprite without a weapon leaves none.
void DropExecutionWeapon(GMLObjectInstance* self, double angle)
{
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_thrown_weapon.ToObject());
    made.Member(kSlot_direction) = angle - 25 + random_real(50);
    made.Member(kSlot_speed) = 2 + random_real(1);
    made.Member(kSlot_image_index) = scr_weapon_from_sprite(self, self, Var(self, kSlot_sprite_index));
    made.Member(kSlot_ammo) = 0;
    if (made.Member(kSlot_image_index) < 0)
        instance_destroy(made);
}

} // namespace

void ExecutionViewFollow(GMLObjectInstance* self) { CameraFollowStep(self, 0, 0); }

// Passing the bonus as base makes base - bonus zero, so the kill points receive the multiplied
// share alone.
void ExecutionKillReward(GMLObjectInstance* self, double bonus, double share)
{
    ExecutionKillReward(self, bonus, bonus, share);
}

void ExecutionKillReward(GMLObjectInstance* self, double base, double bonus, double share)
{
    // With base 1000, bonus 200, share 400 and multiplier 2, kill is 800 and the popup and score
    // get 1800; bonus points take 200 and kill points 800 + 800 = 1600, so the two parts add up to
    // the score.
    const double kill = share * Global(kGlobal_combo_multiplier).ToReal();
    const GMLVarHandle points(base + kill);
    SetScorePopupPoints(CreateScorePopup(self), points);
    Global(kGlobal_score) += points;
    Global(kGlobal_bonus_points) += bonus;
    Global(kGlobal_kill_points) += (base - bonus) + kill;
    Global(kGlobal_combo_timer) = kExecutionComboTime;
    Global(kGlobal_combo_count) += 1;
    // Self's position can still be read when the caller has destroyed self just before, because
    // destruction waits for the end of the frame.
    RecordKillPosition(Var(self, kSlot_x), Var(self, kSlot_y));
}

void ExecutionPoolAndCorpse(GMLObjectInstance* self, const GMLVarHandle* sprite)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const GMLVarHandle& angle = Var(self, kSlot_image_angle);
    GMLVarHandle& tempX = Global(kGlobal_temp_x);
    GMLVarHandle& tempY = Global(kGlobal_temp_y);
    // The two lengths differ, so the distance depends on the angle: 20 px to the right at 0, 24 px
    // upward at 90.
    tempX = x + lengthdir_x(kExecutionPoolAlongX, angle.ToReal());
    tempY = y + lengthdir_y(kExecutionPoolAlongY, angle.ToReal());
    // A local handle keeps the pool out of new_instance, which is left holding the corpse.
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

// Runs in a fixed order: the general values, then dress, then the push, then the end of self.
// Dress can thus replace the facing or sprite set before it, and the push acts on the player as
// dress left it.
void ExecutionReturnPlayer(GMLObjectInstance* self, const ExecutionReturnRules& rules)
{
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), rules.player->ToObject());
    if (GMLObjectInstance* player = created.ToInstance()) {
        Var(player, kSlot_delay_timer) = rules.delay;
        if (rules.facingFromPress)
            Var(player, kSlot_facing) = Var(self, kSlot_screen_angle_150);
        if (rules.unarmedLook && Var(self, kSlot_alt_unarmed_look) == 1)
            Var(player, kSlot_sprite_index) = spr_364;
        if (rules.dress)
            rules.dress(self, player);
        GMLVarHandle& angle = Global(rules.angleGlobal);
        // An image_angle of 90 gives -90, the opposite direction; the value stays in the chosen
        // global after the call.
        angle = Var(self, kSlot_image_angle) - 180;
        if (rules.push == PlayerPushOut::OutsideSolid)
            move_outside_solid(player, self, angle.ToReal(), rules.distance);
        else
            move_contact_solid(player, self, angle.ToReal(), rules.distance);
    }
    instance_destroy(self);
}

void obj_execution_53_draw(GMLObjectInstance* self, GMLObjectInstance* other) { ExecutionDraw(self, other, true); }

void ExecutionDraw(GMLObjectInstance* self, GMLObjectInstance* other, bool maskShown)
{
    // The figure comes first so that the mask lies on top, and facing is already updated when the
    // mask is drawn.
    ExecutionDrawFigure(self, true);
    if (maskShown && Var(self, kSlot_has_mask) == 1)
        scr_draw_mask(self, other, GMLVarHandle(1));
}

void ExecutionDrawFigure(GMLObjectInstance* self, bool facesPointer)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    // Mode 1 is additive in GameMaker, so the black rim adds nothing and the circle fades out;
    // mode 0 must follow, or the sprites below would be added to the picture too.
    draw_set_blend_mode(1);
    const GMLColour centre = make_color_hsv(0, 0, kExecutionHaloValue);
    draw_circle_color(x, y, kExecutionHaloRadius + random_real(kExecutionHaloJitter), &centre, c_black.ToColour());
    draw_set_blend_mode(0);

    GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double xscale = Var(self, kSlot_image_xscale).ToReal(), yscale = Var(self, kSlot_image_yscale).ToReal();
    const double angle = Var(self, kSlot_image_angle).ToReal();
    // Drawn before the sprite, so only an edge one pixel right and down shows; it uses its own
    // alpha, not image_alpha.
    draw_sprite_ext(sprite, frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), kExecutionShadowAlpha);
    if (facesPointer)
        Var(self, kSlot_facing) = point_direction(x, y, mouse_x.ToReal(), mouse_y.ToReal());
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                    Var(self, kSlot_image_alpha).ToReal());
}

void shared_collision_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    scr_execution_hit_by_bullet(self, other);
}

const ExecutionBulletHitRow& SharedBulletHitRow() { return kSharedHit; }
const ExecutionBulletHitRow& SceneBulletHitRow() { return kSceneHit; }

void ExecutionBulletHit(GMLObjectInstance* self, GMLObjectInstance* bullet, const ExecutionBulletHitRow& row)
{
    // Set before the test below, so with this flag even a hit that does not count shakes the
    // screen.
    if (row.shake)
        Global(kGlobal_screen_shake) = kBulletHitShake;
    if (!EnemyBulletHitCounts(bullet, self))
        return;
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    // Scale also stretches the collision mask, so the loop catches bullets within a body half as
    // large again; both scales go back to 1 right after it.
    Var(self, kSlot_image_xscale) = kBulletHitEnlarged;
    Var(self, kSlot_image_yscale) = kBulletHitEnlarged;
    GMLVarHandle& hits = Var(self, kSlot_enemy_value_68);
    // Cleared before the loop because the bullets add to it; hits is a reference, so it shows the
    // new total afterwards.
    hits = 0;
    // Falls once per counted call, however many bullets the loop removes.
    Var(self, kSlot_hit_timer) -= 1;
    With(obj_enemy_bullet, [&](GMLObjectInstance* each) { ConsumeExecutionBullet(each, self); });
    Var(self, kSlot_image_xscale) = 1;
    Var(self, kSlot_image_yscale) = 1;
    // The bullet is read after it was consumed: its destruction waits for the end of the frame.
    GMLVarHandle& attackAngle = Var(self, kSlot_attack_angle);
    attackAngle = Var(bullet, kSlot_direction);
    Var(self, kSlot_saved_solid) = 0;
    const int32_t count = hits.ToInt();
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double angle = attackAngle.ToReal();
    SprayBlood(self, x, y, angle, ShotBlood(count));

    // With anyHitKills one removed bullet is enough. If the loop found none, count is 0 and a
    // rounded random number decides, about one time in two, or a hit_timer below 0 does.
    const bool dies = row.anyHitKills ? (count >= 1 || round(random_real(1)) == 1 || Var(self, kSlot_hit_timer) < 0)
                                      : PlayerBulletKills(self, count);
    if (!dies)
        return;
    const bool shielded = row.shieldedSprites && ShowsShieldedSprite(self);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, obj_player_dead.ToObject());
    if (shielded)
        made.Member(kSlot_sprite_index) = count > 1 ? spr_1024 : spr_1023;
    else
        made.Member(kSlot_sprite_index) = count > 1 ? spr_49 : spr_124;
    made.Member(kSlot_image_index) = floor(random_real(4));
    made.Member(kSlot_direction) = angle;
    if (row.deadNotSolid)
        made.Member(kSlot_solid) = 0;
    // Two bullets give 1.5 + 0.3 plus up to 1, a speed between 1.8 and 2.8.
    made.Member(kSlot_speed) = 1.5 + random_real(1) + 0.15 * count;
    made.Member(kSlot_image_angle) = made.Member(kSlot_direction);

    if (!shielded) {
        if (row.dropsWeapon) {
            GMLVarHandle& busy = Var(self, kSlot_busy);
            busy = Var(self, kSlot_object_index) == obj_execution_53 ? 1 : 0;
            if (busy == 0)
                DropExecutionWeapon(self, angle);
        }
        // Reuses made, so the dead player's values all had to be written above.
        instance_create(made, x + lengthdir_x(kBulletHitGoreAhead, angle), y + lengthdir_y(kBulletHitGoreAhead, angle),
                        obj_gore_211.ToObject());
        made.Member(kSlot_direction) = angle - 40 + random_real(80);
        made.Member(kSlot_speed) = 1.5 + random_real(1);
    }

    // The victim returns as a knocked-down enemy in the shielded case as well.
    instance_create(made, x, y, obj_enemy_knocked_down.ToObject());
    made.Member(kSlot_wander_direction) = Var(self, kSlot_image_angle);
    if (ShowsArmouredBody(self, row.armouredByAll)) {
        made.Member(kSlot_sprite_index) = spr_628;
        made.Member(kSlot_enemy_type) = obj_enemy_parent_347;
    } else {
        made.Member(kSlot_enemy_type) = obj_enemy_parent;
    }
    instance_destroy(self);
}

} // namespace gml
