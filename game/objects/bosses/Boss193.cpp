/*
 * Runs a boss that hunts the player on foot, kills or disarms on contact, may answer early hits
 * with a block, and goes down when two bullets touch it together. The create event prepares the
 * motion grid, the path and the counters. Each step plays out a running block before the encounter
 * frame, and in phase 2 Fight tests contact, then the wait, then ChaseDecision. The bullet
 * collision either starts a block or replaces the boss with obj_scene_194, passing on the
 * knock-down count. sprite_index is the shared state: 1434 walking, 1433 attacking, 1435 blocking.
 */
#include "game/objects/bosses/Boss193.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/bosses/BossBodyDraws.h"
#include "game/objects/bosses/EncounterFrame.h"
#include "game/objects/bosses/RestartRequest.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/PlayerDeath.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/enemy/MotionGridPaths.h"
#include "game/scripts/game_flow/EnemySightPaths.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLMotionGrids.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLSpriteRef.h"

namespace gml {

namespace {
namespace boss_193 {

constexpr int32_t kFighting = 2;
constexpr double kFirstFrames = 1000;
constexpr int32_t kKnockDownsLeft = 2;
constexpr int32_t kFirstWait = 30;

constexpr double kBlockFrameStep = 0.15;
constexpr double kBlockLastFrame = 4;
// Values of level_amount_331, which only rises: 0 leaves both blocks open, 1 still allows the
// melee block, and 2 allows neither. A melee block made first therefore uses up the bullet block
// too.
constexpr int32_t kBulletBlockUsed = 1;
constexpr int32_t kMeleeBlockUsed = 2;

constexpr double kContactReach = 16;
constexpr double kDropSide = 8;
constexpr double kDropTurn = 90;
constexpr double kThrowTurn = 70;
constexpr double kThrowSpread = 40;
constexpr double kThrowSpeed = 1;
constexpr double kThrowSpeedSpread = 2;
constexpr double kAttackFrameSpeed = 0.25;

constexpr int32_t kLineStep = 4;
constexpr double kChaseSpeed = 3;
constexpr double kChaseFrameStep = 0.3;
constexpr int32_t kPathWait = 20;
constexpr double kGoalSpread = 64;
constexpr double kGoalHalf = 32;
constexpr double kPathSpeed = 2.5;
constexpr double kPathFrameSpeed = 0.3;

constexpr double kEffectTurn = 170;
constexpr double kEffectSpread = 10;
constexpr double kEffectScale = 0.8;
constexpr double kEffectScaleSpread = 0.2;
constexpr int32_t kKnockDownBullets = 2;
constexpr double kLyingFriction = 0.1;
constexpr int32_t kLastWait = 90;

constexpr double kMarkerRise = 8;
constexpr double kMarkerBob = 4;

double Real(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }
double PlayerX() { return FirstOf(obj_player_parent, kSlot_x).ToReal(); }
double PlayerY() { return FirstOf(obj_player_parent, kSlot_y).ToReal(); }

void StartBlock(GMLObjectInstance* self, int32_t used)
{
    Var(self, kSlot_sprite_index) = spr_1435;
    Var(self, kSlot_image_index) = 0;
    Var(self, kSlot_level_amount_331) = used;
}

// The block plays frames 0 to 4 at 0.15 a step, then walks again; while it plays the step does nothing else.
bool Blocking(GMLObjectInstance* self)
{
    // Frames are advanced by hand, with image_speed held at 0. After 26 steps the frame is 3.9,
    // after 27 it is 4.05, and the 28th step puts the walking sprite back; that step still counts
    // as blocking.
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (!(sprite == spr_1435))
        return false;
    Var(self, kSlot_image_speed) = 0;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < kBlockLastFrame)
        frame += kBlockFrameStep;
    else
        sprite = spr_1434;
    Var(self, kSlot_speed) = 0;
    return true;
}

// One player-family instance loses its weapon: empty hands (sprites 1 and 133) are only marked active; any other
// sprite throws the weapon out to the side. The place and the side's turn are the first player's, as the boss
// reads obj_player_parent inside the loop; the throw's own turn is the instance's facing.
void Disarm(GMLObjectInstance* player)
{
    GMLVarHandle& kind = Var(player, kSlot_weapon_kind);
    kind = scr_player_weapon_index(player, player);
    // The rounds are saved so that the dropped weapon keeps the ammunition it had in the player's
    // hands.
    GMLVarHandle& rounds = Var(player, kSlot_weapon_ammo);
    rounds = Var(player, kSlot_ammo);
    Global(kGlobal_player_flag_619) = 0;
    Var(player, kSlot_weapon_flag) = 0;
    GMLVarHandle& sprite = Var(player, kSlot_sprite_index);
    if (sprite == spr_1 || sprite == spr_133) {
        Var(player, kSlot_active) = 1;
        return;
    }
    // With a facing of 0 the weapon appears 8 px above the player and flies off between 70 and 110
    // degrees, at a speed from 1 to 3.
    const double side = FirstOf(obj_player_parent, kSlot_facing).ToReal() + kDropTurn;
    const double y = PlayerY() + lengthdir_y(kDropSide, side);
    const double x = PlayerX() + lengthdir_x(kDropSide, side);
    GMLVarHandle& made = Var(player, kSlot_new_instance);
    instance_create(made, x, y, obj_thrown_weapon.ToObject());
    if (GMLObjectInstance* weapon = made.ToInstance()) {
        // The weapon index doubles as the image frame of the thrown weapon.
        Var(weapon, kSlot_image_index) = kind;
        Var(weapon, kSlot_direction) = Var(player, kSlot_facing) + kThrowTurn + random_real(kThrowSpread);
        Var(weapon, kSlot_speed) = kThrowSpeed + random_real(kThrowSpeedSpread);
        Var(weapon, kSlot_ammo) = rounds;
    }
    // Set last, because the test for empty hands above needs the old sprite.
    sprite = spr_1;
}

// Contact under 16 px. True when the step ends here: every kill, and the first melee block.
bool Contact(GMLObjectInstance* self)
{
    // A player whose sprite counts as disarmable loses the weapon and survives this contact; any
    // other player is killed.
    if (scr_player_sprite_disarmable(self, self, FirstOf(obj_player_parent, kSlot_sprite_index)) == 1) {
        sound_play(snd_37.ToSound());
        With(obj_player_parent, &Disarm);
        // With the melee block used up, the player is still disarmed, but the step goes on to the
        // wait and the chase.
        if (!(Var(self, kSlot_level_amount_331) < kMeleeBlockUsed))
            return false;
        StartBlock(self, kMeleeBlockUsed);
        return true;
    }
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // The attack restarts at frame 0 only when coming from the walk, so repeated contact does not
    // keep rewinding it.
    if (sprite == spr_1434) {
        sprite = spr_1433;
        Var(self, kSlot_image_index) = 0;
    }
    Var(self, kSlot_image_speed) = kAttackFrameSpeed;
    Var(self, kSlot_speed) = 0;
    // Names this boss as the attacker before the kill script runs.
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    if (instance_exists(obj_player_parent))
        scr_kill_player(self, self);
    return true;
}

// With the line to the player free it runs straight at it; otherwise it walks a grid path to a random point within
// 32 px of the player on each axis (the y offset drawn first) and decides again after 20 steps.
void ChaseDecision(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const GMLVarHandle me(self);
    // The line test and the path search run under mask 101. Both branches reach the last line,
    // which sets mask 71 again; an early return would leave the wrong mask on.
    Var(self, kSlot_mask_index) = spr_101;
    const GMLVarHandle x = Var(self, kSlot_x), y = Var(self, kSlot_y);
    const GMLVarHandle playerX = FirstOf(obj_player_parent, kSlot_x), playerY = FirstOf(obj_player_parent, kSlot_y);
    if (scr_line_blocked_by_two(self, other, x, y, playerX, playerY, GMLVarHandle(kLineStep), obj_wall,
                                obj_obstacle_50) == 0) {
        // A path still being followed would go on moving the boss alongside speed and direction,
        // so it ends first.
        path_end(me);
        Var(self, kSlot_speed) = kChaseSpeed;
        Var(self, kSlot_direction) = point_direction(x.ToReal(), y.ToReal(), playerX.ToReal(), playerY.ToReal());
        // This branch sets no wait, so the line is tested again in the next step and the frame is
        // advanced by hand, 0.3 each time.
        Var(self, kSlot_image_index) += kChaseFrameStep;
        Var(self, kSlot_image_speed) = 0;
    } else {
        // Set before the path search, so a failed search also costs the 20 steps, with the boss
        // standing still, and is not repeated in every step.
        Var(self, kSlot_wait_timer) = kPathWait;
        path_end(me);
        // For a player at 100 the goal falls between 68 and 132 on that axis.
        const double goalY = playerY.ToReal() - kGoalHalf + random_real(kGoalSpread);
        const double goalX = playerX.ToReal() - kGoalHalf + random_real(kGoalSpread);
        const GMLVarHandle& path = Var(self, kSlot_path);
        if (mp_grid_path(Global(kGlobal_motion_grid).ToMotionGrid(), path.ToPath(), x.ToReal(), y.ToReal(), goalX,
                         goalY)) {
            path_start(me, GMLVarHandle(other), path, kPathSpeed);
            Var(self, kSlot_image_speed) = kPathFrameSpeed;
        } else {
            Var(self, kSlot_image_speed) = 0;
        }
        // The path does the moving from here; any speed left from a straight run would be added to
        // it.
        Var(self, kSlot_speed) = 0;
    }
    Var(self, kSlot_mask_index) = spr_71;
}

// Contact comes before the wait, so the boss can kill or disarm while it is still following a
// path. A wait of 20 is counted down over 20 steps, and the next decision falls in the step after
// them.
void Fight(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (point_distance(Real(self, kSlot_x), Real(self, kSlot_y), PlayerX(), PlayerY()) < kContactReach &&
        Contact(self))
        return;
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait -= 1;
        return;
    }
    ChaseDecision(self, other);
}

// The marker over a weapon lying in reach: bobbing 8 px above it with the weapon's facing.
void DrawMarker(GMLObjectInstance* weapon)
{
    // lengthdir_x serves as a cosine here: facing 0 puts the marker 4 px above the weapon, facing
    // 90 puts it 12 px above, so it makes two full swings in one turn of the facing.
    const double y = Real(weapon, kSlot_y) - kMarkerRise + lengthdir_x(kMarkerBob, Real(weapon, kSlot_facing) * 2);
    draw_sprite_ext(spr_184.ToSprite(), 0, Real(weapon, kSlot_x), y, 1, 1, 0, c_white.ToColour(), 1);
}

} // namespace boss_193
} // namespace

const EncounterFrame kEncounter193{"boss 193", &kRestartInputBoss193, &kScene354HandOff, &kScene354HandBack,
                                   false, 0, EncounterPlayerGone::Halt, nullptr};

void obj_boss_193_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace boss_193;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_image_index) = random_real(kFirstFrames);
    // Knock-downs still to spare. The collision event hands this count, less one, to the lying
    // body.
    Var(self, kSlot_hit_timer) = kKnockDownsLeft;
    scr_build_motion_grid(self, other);
    // The path made here is filled again by each search in ChaseDecision.
    path_add(Var(self, kSlot_path));
    Var(self, kSlot_phase) = 0;
    Var(self, kSlot_wait_timer) = kFirstWait;
    Var(self, kSlot_level_amount_331) = 0;
}

void obj_boss_193_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace boss_193;
    // Without a player it halts for good (phase 1000), and the step goes on.
    EncounterPlayerIsGone(self, kEncounter193);
    if (Blocking(self))
        return;
    // Skipped while a block plays, so the encounter's phases stand still for that time as well.
    RunEncounterFrame(self, other, kEncounter193);
    if (Var(self, kSlot_phase) == kFighting)
        Fight(self, other);
}

// One event handles all the bullets touching the boss: it recounts them from zero, so the result
// does not depend on which bullet raised it.
void obj_boss_193_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace boss_193;
    GMLVarHandle& count = Var(self, kSlot_enemy_value_68);
    count = 0;
    // The loop body below captures nothing and finds the boss through this global, so it has to be
    // set before the loop.
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    GMLVarHandle& direction = Var(self, kSlot_hit_direction); // the sum, then the mean, of the bullets' directions
    direction = 0;
    With(obj_player_bullet, [](GMLObjectInstance* bullet) {
        const GMLVarHandle& boss = Global(kGlobal_attacker);
        const double x = Real(bullet, kSlot_x), y = Real(bullet, kSlot_y);
        if (!place_meeting(GMLVarHandle(bullet), GMLVarHandle(bullet), x, y, boss))
            return;
        GMLVarHandle& made = Var(bullet, kSlot_new_instance);
        instance_create(made, x, y, obj_effect_18.ToObject());
        if (GMLObjectInstance* effect = made.ToInstance()) {
            GMLVarHandle& turn = Var(effect, kSlot_direction);
            // A bullet flying at 0 degrees gives an effect at -170 to -160, roughly back the way
            // it came.
            turn = Var(bullet, kSlot_direction) - kEffectTurn + random_real(kEffectSpread);
            Var(effect, kSlot_speed) = 1;
            Var(effect, kSlot_image_angle) = turn;
            GMLVarHandle& scale = Var(effect, kSlot_image_xscale);
            scale = kEffectScale + random_real(kEffectScaleSpread);
            Var(effect, kSlot_image_yscale) = scale;
        }
        // A bullet with the flag set is left alive, yet it counts towards the knock-down like the
        // others.
        if (Var(bullet, kSlot_enemy_flag_184) == 0)
            instance_destroy(GMLVarHandle(bullet));
        if (GMLObjectInstance* hit = boss.ToInstance()) {
            Var(hit, kSlot_enemy_value_68) += 1;
            Var(hit, kSlot_hit_direction) += Var(bullet, kSlot_direction);
        }
    });
    // Kept: the plain mean of the degree values, so bullets at 350 and 10 degrees give 180.
    if (count > 0)
        direction = direction * RealDivide(1, count);
    // Two touching bullets knock the boss down even during a block, as neither the sprite nor the
    // phase is tested.
    if (count >= kKnockDownBullets) {
        GMLVarHandle& made = Var(self, kSlot_new_instance);
        instance_create(made, Real(self, kSlot_x), Real(self, kSlot_y), obj_scene_194.ToObject());
        const GMLVarHandle& left = Var(self, kSlot_hit_timer);
        if (GMLObjectInstance* lying = made.ToInstance()) {
            GMLVarHandle& turn = Var(lying, kSlot_direction);
            turn = direction;
            Var(lying, kSlot_image_angle) = turn;
            Var(lying, kSlot_speed) = 1;
            // From speed 1 this friction brings the body to rest in about 10 steps.
            Var(lying, kSlot_friction) = kLyingFriction;
            // With left at 2 the body gets 1 and keeps its frame; at 1 it gets 0 and frame 1; at 0
            // it gets -1, frame 1, the final mark and a wait of 90.
            Var(lying, kSlot_hit_timer) = left - 1;
            if (left <= 1)
                Var(lying, kSlot_image_index) = 1;
            if (left <= 0) {
                Var(lying, kSlot_final_knockdown) = 1;
                Var(lying, kSlot_wait_timer) = kLastWait;
            }
        }
        // left and direction refer to this instance's own slots, so it is destroyed only after the
        // body has taken them.
        instance_destroy(GMLVarHandle(self));
        return;
    }
    // Fewer than two bullets do no harm: the first such hit starts a block if none has been used,
    // and later ones change nothing here.
    if (Var(self, kSlot_level_amount_331) == 0)
        StartBlock(self, kBulletBlockUsed);
}

void obj_boss_193_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Only the attack ends this way; the block is timed by its frame in Blocking.
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (!(sprite == spr_1433))
        return;
    Var(self, kSlot_image_speed) = 0;
    sprite = spr_1434;
    Var(self, kSlot_speed) = 0;
}

void obj_boss_193_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace boss_193;
    DrawBossGlow(self);
    const GMLVarHandle& frame = Var(self, kSlot_image_index);
    const double rotation = Real(self, kSlot_direction);
    // Drawn before the body and so beneath it, at twice the body's frame: frame 3.5 shows frame 7
    // of sprite 342.
    if (Var(self, kSlot_sprite_index) == spr_1434)
        DrawBossShadowed(self, spr_342, (frame * 2).ToInt(), rotation);
    DrawBossShadowed(self, Var(self, kSlot_sprite_index), frame.ToInt(), rotation);
    draw_set_color(c_white.ToColour());
    With(obj_debris_156, &DrawMarker);
    // Of these objects only those showing frame 1 or 6 get a marker, while each obj_debris_156
    // above gets one.
    With(obj_debris_7, [](GMLObjectInstance* weapon) {
        const GMLVarHandle& shown = Var(weapon, kSlot_image_index);
        if (shown == 1 || shown == 6)
            DrawMarker(weapon);
    });
}

} // namespace gml
