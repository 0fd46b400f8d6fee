/*
 * Runs a gunman who stays in one place and whose frame number is his whole posture, 5 when down
 * and 0 when fully up. The step tests the line of sight, moves the frame by the result and, once
 * it is 0, counts delay_timer down and shoots. A shot leaves its recoil in enemy_amount_70, which
 * the draw handler turns into a shake. The draw also picks its sprites by the frame, and the
 * bullet handler lets him be hit by it. The create handler has to run first, as it sets the frame
 * and recoil that the others read.
 */
#include "game/objects/enemies/Enemy658.h"

#include <cstdint>

#include "game/objects/enemies/EnemyHitProcedures.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLLineOfSight.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double k658Down = 5;
// Both 0.25 and 5 are exact in binary, so twenty rises from 5 land on exactly 0, which the step
// and the draw test by equality. A step that misses 0 would keep him from shooting.
constexpr double k658Rise = 0.25;
constexpr double k658SightStep = 4;
constexpr double k658TurnStep = 10;
constexpr double k658PauseWithoutView = 20;
constexpr double k658ShotInterval = 2;
constexpr double k658Muzzle = 24;
constexpr double k658Spread = 4;
constexpr double k658ShotSpeed = 16;
// Above this frame he is too far down to be hit.
constexpr double k658HittableUpTo = 4;
constexpr double k658ShadowAlpha = 0.5;
// His kill: the bonus 100 + 20 a pellet, the kill share 80 x the speed factor (0.5 unarmed).
constexpr double k658KillBonus = 100;
constexpr double k658BonusPerPellet = 20;
constexpr double k658KillShare = 80;

double Of658(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// The sight results 0 and 2 are a clear view of the player.
bool SeesPlayer658(const GMLVarHandle& sight) { return sight == 0 || sight == 2; }

// Fires one bullet from 24 px ahead of him along his direction and restarts the pause between
// shots.
void Shoot658(GMLObjectInstance* self)
{
    Var(self, kSlot_enemy_amount_70) = 1;
    Var(self, kSlot_delay_timer) = k658ShotInterval;
    const double aim = Of658(self, kSlot_direction);
    // A reference to his own slot: instance_create writes the handle there and the next test reads
    // it back.
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, Of658(self, kSlot_x) + lengthdir_x(k658Muzzle, aim),
                    Of658(self, kSlot_y) + lengthdir_y(k658Muzzle, aim), obj_enemy_bullet.ToObject());
    if (GMLObjectInstance* bullet = created.ToInstance()) {
        GMLVarHandle& direction = Var(bullet, kSlot_direction);
        // Scatters evenly to both sides of the aim: at aim 90 the bullet flies somewhere from 86
        // to 94 degrees.
        direction = aim - k658Spread + random_real(k658Spread * 2);
        Var(bullet, kSlot_speed) = k658ShotSpeed;
        // Takes the scattered direction rather than the aim, so the sprite points along its
        // flight.
        Var(bullet, kSlot_image_angle) = direction;
    }
    sound_play(snd_10.ToSound());
}

// Shadow and body share position, scale and angle; only colour and alpha differ. Callers draw the
// shadow first, since the later draw covers the earlier one.
void Draw658WithShadow(GMLObjectInstance* self, const GMLVarHandle& sprite, int32_t frame, double x, double y,
                    bool shadow)
{
    const double xscale = Of658(self, kSlot_image_xscale), yscale = Of658(self, kSlot_image_yscale);
    const double angle = Of658(self, kSlot_direction);
    if (shadow)
        draw_sprite_ext(sprite.ToSprite(), frame, x, y, xscale, yscale, angle, c_black.ToColour(), k658ShadowAlpha);
    else
        draw_sprite_ext(sprite.ToSprite(), frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                        Of658(self, kSlot_image_alpha));
}

// Needs the pellet count and attack_angle of the fatal shot, so the bullet handler stores both
// before it calls this.
void Leave658Corpse(GMLObjectInstance* self)
{
    const GMLVarHandle& pellets = Var(self, kSlot_enemy_value_68);
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, Of658(self, kSlot_x), Of658(self, kSlot_y), obj_corpse.ToObject());
    GMLObjectInstance* corpse = created.ToInstance();
    if (!corpse)
        return;
    // The doubled entry weights the choice: the first sprite comes up two times in three, the
    // other one in three.
    Var(corpse, kSlot_sprite_index) =
        pellets > 1 ? choose(spr_265, spr_265, spr_267) : choose(spr_264, spr_264, spr_266);
    Var(corpse, kSlot_image_index) = floor(random_real(4)) + 1;
    GMLVarHandle& direction = Var(corpse, kSlot_direction);
    direction = Var(self, kSlot_attack_angle);
    // More pellets throw the body harder: 1 pellet gives 1.65 to 2.65, 4 pellets give 2.1 to 3.1.
    Var(corpse, kSlot_speed) = random_real(1) + 1.5 + pellets.ToReal() * 0.15;
    Var(corpse, kSlot_image_angle) = direction;
}

} // namespace

void obj_enemy_658_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The step moves the frame by hand; automatic animation on top of it would carry the frame
    // past the values tested.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_enemy_amount_70) = 0;
    Var(self, kSlot_image_index) = k658Down;
    Var(self, kSlot_hit_timer) = 0;
    Var(self, kSlot_ammo) = 20;
}

void obj_enemy_658_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Refers to the ai_state slot itself, so the sight result stays stored on the instance.
    GMLVarHandle& sight = Var(self, kSlot_ai_state);
    const GMLVarHandle playerX = FirstOf(obj_player_parent, kSlot_x);
    const GMLVarHandle playerY = FirstOf(obj_player_parent, kSlot_y);
    if (!instance_exists(obj_player_parent)) {
        // Neither 0 nor 2, so without a player he counts as seeing nobody and sinks.
        sight = 1;
    } else {
        check_line_of_sight(sight, self, other, playerX, playerY, GMLVarHandle(k658SightStep));
        // Mended: the game leaves the window group solid after this sight test, against the state the frame's other
        // handlers expect.
        solid_group_disable(GMLVarHandle());
    }

    GMLVarHandle& frame = Var(self, kSlot_image_index);
    GMLVarHandle& direction = Var(self, kSlot_direction);
    // An instance placed without `facing` reads it as the undefined value, 0: he rests facing right.
    const GMLVarHandle& facing = Var(self, kSlot_facing);
    if (SeesPlayer658(sight)) {
        const double toPlayer = point_direction(Of658(self, kSlot_x), Of658(self, kSlot_y), playerX.ToReal(),
                                                playerY.ToReal());
        direction = scr_turn_toward_angle(self, other, direction, GMLVarHandle(toPlayer), GMLVarHandle(k658TurnStep));
        // While he is still rising, the turn just made is overwritten by `facing`. It lasts only
        // in steps that begin with the frame at 0.
        if (frame > 0) {
            direction = facing.ToReal();
            frame -= k658Rise;
        }
    } else {
        // Refilled in each step without a view, so losing sight of the player even briefly costs
        // him the whole pause again.
        Var(self, kSlot_delay_timer) = k658PauseWithoutView;
        if (frame < k658Down)
            frame += k658Rise;
        direction = facing.ToReal();
    }

    // A step without a view can't arrive here with 0, because it has just raised the frame to at
    // least 0.25.
    if (frame == 0) {
        GMLVarHandle& delay = Var(self, kSlot_delay_timer);
        // The step that reaches frame 0 already counts. From fully down with an unbroken view, the
        // frame is 0 on step 20, the pause of 20 runs out on step 39 and the first shot falls on
        // step 40. After that, two steps count down and the third fires.
        if (delay > 0)
            delay -= 1;
        else
            Shoot658(self);
    }
}

void obj_enemy_658_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    const double x = Of658(self, kSlot_x), y = Of658(self, kSlot_y);
    const GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame == 0) {
        Draw658WithShadow(self, spr_1124, frame.ToInt(), x, y, true);
        Draw658WithShadow(self, spr_1124, frame.ToInt(), x, y, false);
        // The recoil shakes the gunman up and left by E/2 to E, drawn anew for each coordinate: y first, as the
        // arguments are evaluated.
        const double recoil = Of658(self, kSlot_enemy_amount_70);
        const GMLVarHandle half(recoil * 0.5);
        // Each pass draws its own random offsets, so with a recoil of 1 the shadow and the gunman
        // can lie up to half a pixel apart on each axis. With a recoil of 0 both sit exactly at
        // his position.
        for (bool shadow : {true, false}) {
            const double shakenY = y - recoil + random_value(half).ToReal();
            const double shakenX = x - recoil + random_value(half).ToReal();
            Draw658WithShadow(self, spr_43, frame.ToInt(), shakenX, shakenY, shadow);
        }
        return;
    }
    Draw658WithShadow(self, Var(self, kSlot_sprite_index), frame.ToInt(), x, y, true);
    Draw658WithShadow(self, Var(self, kSlot_sprite_index), frame.ToInt(), x, y, false);
}

void obj_enemy_658_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Rising from 5, he can first be hit once four steps have brought the frame to 4.
    if (Var(self, kSlot_image_index) > k658HittableUpTo)
        return;
    EnemyLoseSpareHit(self);
    Global(kGlobal_attacker) = Var(self, kSlot_id);

    GlassAlertSteps glass;
    glass.variant = GlassAlertVariant::SpriteAware;
    glass.captionGated = true;
    glass.afterCaption = [self] { return EnemyReplaceByAlertedEnemy(self, false); };
    // When the alert ends the event, the hit goes no further: no pellets, blood or death.
    if (EnemyGlassShotAlert(self, other, glass) == GlassAlertResult::Ended)
        return;

    EnemyCountPelletsLoweringHitTimer(self, other);
    // Kept on him because the corpse later takes its heading from it.
    Var(self, kSlot_attack_angle) = Var(other, kSlot_direction);
    EnemyLongShotCheck(other, true);
    Var(self, kSlot_saved_solid) = 0;
    EnemyHitBloodBursts(self);
    if (!EnemyDiesOfShot(self))
        return;

    GMLVarHandle& busy = Var(self, kSlot_busy);
    // Decides two things below: with spr_34 the kill share is halved and no weapon is dropped.
    busy = Var(self, kSlot_sprite_index) == spr_34 ? 1 : 0;
    scr_enemy_choose_gun(self, other);
    GMLVarHandle& speedFactor = Var(self, kSlot_speed_factor);
    speedFactor = busy == 1 ? GMLVarHandle(0.5) : GMLVarHandle(1);
    // A bullet with this flag set earns no award, but corpse and weapon still follow. With 3
    // pellets the bonus is 160 and the share 80, or 40 when busy.
    if (Var(other, kSlot_enemy_flag_327) == 0)
        EnemyKillAward(self, k658KillBonus + k658BonusPerPellet * Of658(self, kSlot_enemy_value_68),
                       k658KillShare * speedFactor.ToReal());
    Leave658Corpse(self);
    if (busy == 0)
        EnemyDropWeapon(self, other);
    // Comes last, since the corpse and the dropped weapon are made from his own values.
    instance_destroy(self);
}

} // namespace gml
