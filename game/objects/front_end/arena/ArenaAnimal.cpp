/*
 * Runs an animal that lies breathing, stalks the player, pounces and mauls on contact. The step
 * drives it through phase: both approach phases share one routine that steers along a clear line,
 * and a swinging player is tested against the animal after that move. The first hit uses up the
 * spare in hit_timer and stuns it, a second one kills it. The stun waits out what is left of
 * wait_timer, swipes, and returns to stalking. Routines that destroy the animal must end the step
 * or leave phase where no later branch acts on it.
 */
#include "game/objects/front_end/arena/ArenaAnimal.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/PlayerDeath.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace arena_animal {

constexpr double kBreathingSpeed = 0.125;
constexpr double kLyingSpeed = 0.075;
constexpr int32_t kStalkSteps = 120;
constexpr double kStalkTopSpeed = 1;
constexpr double kStalkAcceleration = 0.2;
constexpr double kPounceSpeed = 5;
constexpr double kMaulReach = 12;
constexpr double kAnimalLineStep = 4;
constexpr double kBlockedFrameStep = 0.1;
constexpr double kAnimalSwingReach = 8;
constexpr double kSwipeFrameStep = 0.5;
constexpr double kSwipeSoundFrame = 7;
constexpr double kSwipeKillFrame = 8;
constexpr double kSwipeLastFrame = 14;
constexpr int32_t kAnimalShake = 10;

enum AnimalPhase : int32_t { kIdle = 0, kStalking = 1, kPouncing = 2, kStunned = 3 };

// Gives a pause of 30 to 130 steps, drawn anew each time so that animals do not breathe in unison.
void ArmBreathing(GMLObjectInstance* self) { Var(self, kSlot_alarm).Index(0) = 30 + random_real(100); }

// These read the first player instance, so the step calls them only after its instance_exists
// test.
double PlayerX() { return FirstOf(obj_player_parent, kSlot_x).ToReal(); }
double PlayerY() { return FirstOf(obj_player_parent, kSlot_y).ToReal(); }

// One blood piece at (x - 3 + r(6) + ahead, y - 3 + r(6) + ahead) along the hit's direction (its y drawn first):
// thrown away from the point `reach` px ahead of the animal.
GMLObjectInstance* BloodPiece(GMLObjectInstance* self, const GMLVarHandle& object, double reach)
{
    // death_direction must be set before the burst. With it at 0, a reach of 8 and the animal at x
    // 100, pieces appear between x 105 and 111.
    const double dd = Var(self, kSlot_death_direction).ToReal();
    const double aheadX = Var(self, kSlot_x).ToReal() + lengthdir_x(reach, dd);
    const double aheadY = Var(self, kSlot_y).ToReal() + lengthdir_y(reach, dd);
    const double offsetY = random_real(6);
    const double offsetX = random_real(6);
    GMLVarHandle& piece = Var(self, kSlot_new_instance);
    instance_create(piece, aheadX - 3 + offsetX, aheadY - 3 + offsetY, object.ToObject());
    return piece.ToInstance();
}

void ThrowPiece(GMLObjectInstance* piece, double scale, double angle, double speed)
{
    Var(piece, kSlot_image_xscale) = scale;
    Var(piece, kSlot_image_yscale) = Var(piece, kSlot_image_xscale);
    Var(piece, kSlot_image_angle) = angle;
    Var(piece, kSlot_direction) = Var(piece, kSlot_image_angle);
    Var(piece, kSlot_speed) = speed;
}

// A piece of the first two groups flies away from the point 8 px ahead.
double AwayFromAhead(GMLObjectInstance* self, GMLObjectInstance* piece)
{
    // The pieces scatter round that point, so they fly off to all sides: one lying 3 px straight
    // above it leaves at 90 degrees, upwards.
    const double dd = Var(self, kSlot_death_direction).ToReal();
    return point_direction(Var(self, kSlot_x).ToReal() + lengthdir_x(kAnimalSwingReach, dd),
                           Var(self, kSlot_y).ToReal() + lengthdir_y(kAnimalSwingReach, dd), Var(piece, kSlot_x).ToReal(),
                           Var(piece, kSlot_y).ToReal());
}

// Eight pieces of sprite 90, then more while their count is below a fresh 2 + r(3), then four heavier ones 16 px
// ahead, each value drawn in the order of its statement.
void BloodBurst(GMLObjectInstance* self)
{
    for (int32_t i = 0; i < 8; ++i) {
        GMLObjectInstance* piece = BloodPiece(self, obj_gore_15, kAnimalSwingReach);
        // A piece that was not made skips its random draws as well.
        if (!piece)
            continue;
        const double scale = 1 - random_real(0.2);
        const double angle = AwayFromAhead(self, piece);
        const double speed = 2 + random_real(4);
        ThrowPiece(piece, scale, angle, speed);
        Var(piece, kSlot_sprite_index) = spr_90;
    }
    // The limit is drawn again at every test, so it must stay inside the condition. Counts 0 and 1
    // always pass, 3 passes when the draw exceeds 1 and 4 when it exceeds 2, while 5 never can: in
    // practice three to five pieces.
    for (int32_t count = 0; count < 2 + random_real(3); ++count) {
        GMLObjectInstance* piece = BloodPiece(self, obj_gore_15, kAnimalSwingReach);
        if (!piece)
            continue;
        const double scale = 1 - random_real(0.2);
        const double angle = AwayFromAhead(self, piece);
        const double speed = 1 + random_real(5);
        ThrowPiece(piece, scale, angle, speed);
    }
    for (int32_t i = 0; i < 4; ++i) {
        GMLObjectInstance* piece = BloodPiece(self, obj_gore_13, 16);
        if (!piece)
            continue;
        const double scale = 1.2 - random_real(0.2);
        const double angle = Var(self, kSlot_death_direction).ToReal() - 20 + random_real(40);
        const double speed = 2 + random_real(1);
        ThrowPiece(piece, scale, angle, speed);
        // Friction takes 0.15 off the speed each step, so a piece thrown at 3 stops after 20
        // steps.
        Var(piece, kSlot_friction) = 0.15;
    }
}

// The approach of phases 1 and 2 on a clear line (the sight mask for the test); a player reached within 12 px is
// mauled and the animal is gone: true, and the step ends.
bool Approach(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_mask_index) = spr_101;
    const GMLVarHandle& x = Var(self, kSlot_x);
    const GMLVarHandle& y = Var(self, kSlot_y);
    const GMLVarHandle px(PlayerX()), py(PlayerY());
    if (scr_line_blocked_by_two(self, other, x, y, px, py, GMLVarHandle(kAnimalLineStep), obj_wall, obj_obstacle_50) == 0) {
        Var(self, kSlot_direction) = point_direction(x.ToReal(), y.ToReal(), px.ToReal(), py.ToReal());
        GMLVarHandle& speed = Var(self, kSlot_speed);
        const GMLVarHandle& phase = Var(self, kSlot_phase);
        if (phase == kStalking) {
            // From rest the stalk reaches its top speed of 1 in five steps, while the pounce takes
            // its 5 at once.
            if (speed < kStalkTopSpeed)
                speed = speed + kStalkAcceleration;
        } else if (phase == kPouncing) {
            speed = kPounceSpeed;
        }
        // Ties the legs to the pace: 0.1 frames a step at speed 1, 0.5 at speed 5.
        Var(self, kSlot_image_speed) = speed * 0.1;
        if (point_distance(x.ToReal(), y.ToReal(), px.ToReal(), py.ToReal()) < kMaulReach) {
            // The attacker is recorded before the kill script runs, and the animal is destroyed
            // only after it, so the script works with a living self.
            Global(kGlobal_attacker) = Var(self, kSlot_id);
            scr_kill_player_by_enemy_550(self, other);
            instance_destroy(GMLVarHandle(self));
            return true;
        }
    } else {
        // A blocked animal stops and shows 920 with its frame pushed on by hand. The step sets the
        // phase's own sprite before each approach, so this one lasts only while the line is
        // blocked.
        Var(self, kSlot_speed) = 0;
        Var(self, kSlot_sprite_index) = spr_920;
        GMLVarHandle& frame = Var(self, kSlot_image_index);
        frame = frame + kBlockedFrameStep;
    }
    Var(self, kSlot_mask_index) = spr_71;
    return false;
}

// The swing's hit: every player is put 8 px forward along its facing for the test and back afterwards.
void SwingHitTest(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The shift is stored on each player so that the closing loop takes back exactly what was
    // added. No path between the two loops may return early, or the players would stay displaced.
    With(obj_player_parent, [](GMLObjectInstance* player) {
        const double facing = Var(player, kSlot_facing).ToReal();
        Var(player, kSlot_step_x) = lengthdir_x(kAnimalSwingReach, facing);
        Var(player, kSlot_step_y) = lengthdir_y(kAnimalSwingReach, facing);
        Var(player, kSlot_x) = Var(player, kSlot_x) + Var(player, kSlot_step_x);
        Var(player, kSlot_y) = Var(player, kSlot_y) + Var(player, kSlot_step_y);
    });
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const GMLVarHandle me(self);
    bool hit = place_meeting(me, other, x, y, obj_player_parent);
    if (!hit) {
        // Moving the animal back by the same shift doubles the reach. With a player at x 100
        // facing right and an animal at 120, the first test sets 108 against 120 and this one 108
        // against 112, as if the player stood at 116.
        hit = place_meeting(me, other, x - FirstOf(obj_player_parent, kSlot_step_x).ToReal(),
                            y - FirstOf(obj_player_parent, kSlot_step_y).ToReal(), obj_player_parent);
    }
    if (hit) {
        // A path moves an instance apart from its speed, so it has to be ended as well.
        path_end(me);
        Var(self, kSlot_death_direction) = point_direction(PlayerX(), PlayerY(), x, y);
        BloodBurst(self);
        GMLVarHandle& spare = Var(self, kSlot_hit_timer);
        if (spare == 0) {
            sound_play(snd_12.ToSound());
            sound_play(snd_6.ToSound());
            Global(kGlobal_screen_shake) = kAnimalShake;
            GMLVarHandle& corpse = Var(self, kSlot_new_instance);
            instance_create(corpse, x, y, obj_corpse.ToObject());
            // The corpse is turned like the living animal and takes one of frames 0 to 2; both are
            // set before self is destroyed.
            if (GMLObjectInstance* body = corpse.ToInstance()) {
                Var(body, kSlot_image_angle) = Var(self, kSlot_direction) + 90;
                Var(body, kSlot_sprite_index) = spr_922;
                Var(body, kSlot_image_index) = floor(random_real(3));
            }
            instance_destroy(me);
        } else {
            spare = spare - 1;
            Var(self, kSlot_speed) = 0;
            Var(self, kSlot_sprite_index) = spr_921;
            Var(self, kSlot_image_index) = 0;
            Var(self, kSlot_image_speed) = 0;
            // Clears the latch so that the coming swipe sounds once again.
            Var(self, kSlot_level_amount_331) = 0;
            sound_play(snd_6.ToSound());
            sound_play(snd_15.ToSound());
            // Leaving the approach phases also stops the swing test, so the rest of the same swing
            // cannot use up the second hit.
            Var(self, kSlot_phase) = kStunned;
        }
    }
    With(obj_player_parent, [](GMLObjectInstance* player) {
        Var(player, kSlot_x) = Var(player, kSlot_x) - Var(player, kSlot_step_x);
        Var(player, kSlot_y) = Var(player, kSlot_y) - Var(player, kSlot_step_y);
    });
}

// The stun: the rest of the stalk's wait with the frame held, then the swipe at half a frame a step (its sound
// once past frame 7, a kill 8 px ahead past frame 8), then back to stalking.
void Stunned(GMLObjectInstance* self, GMLObjectInstance* other)
{
    path_end(GMLVarHandle(self));
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    // An animal hit with 50 steps of stalking left is held for 50 steps; one hit in the pounce has
    // 0 left and swipes at once.
    if (wait > 0) {
        wait = wait - 1;
        return;
    }
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (!(frame < kSwipeLastFrame)) {
        // wait_timer is 0 by now, so the next step stalks once and goes straight over to the
        // pounce.
        Var(self, kSlot_phase) = kStalking;
        Var(self, kSlot_sprite_index) = spr_924;
        return;
    }
    // From frame 0 the swipe takes 28 steps to reach 14; the sound comes at 7.5 and the kill test
    // runs from 8.5 on.
    frame = frame + kSwipeFrameStep;
    GMLVarHandle& sounded = Var(self, kSlot_level_amount_331);
    if (frame > kSwipeSoundFrame && sounded == 0) {
        sounded = 1;
        sound_play(choose(snd_3, snd_4).ToSound());
    }
    if (frame > kSwipeKillFrame) {
        // The direction is still the one the last approach set, so a player who has moved aside is
        // missed.
        const double direction = Var(self, kSlot_direction).ToReal();
        if (place_meeting(GMLVarHandle(self), other, Var(self, kSlot_x).ToReal() + lengthdir_x(kAnimalSwingReach, direction),
                          Var(self, kSlot_y).ToReal() + lengthdir_y(kAnimalSwingReach, direction), obj_player_parent)) {
            Global(kGlobal_attacker) = Var(self, kSlot_id);
            Global(kGlobal_screen_shake) = kAnimalShake;
            scr_kill_player(self, other);
        }
    }
}

} // namespace arena_animal
} // namespace

using namespace arena_animal;

void obj_enemy_550_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The rounded draw is 1 for about one tenth of the range, so roughly one animal in ten starts
    // out breathing.
    Var(self, kSlot_image_speed) = round(random_real(10)) == 1 ? kBreathingSpeed : 0.0;
    ArmBreathing(self);
    Var(self, kSlot_phase) = kIdle;
    Var(self, kSlot_wait_timer) = kStalkSteps;
    // One spare hit: the first swing that lands stuns, the next kills.
    Var(self, kSlot_hit_timer) = 1;
    Var(self, kSlot_level_amount_331) = 0;
}

void obj_enemy_550_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = kBreathingSpeed;
    ArmBreathing(self);
}

void obj_enemy_550_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Turns only while moving, so a stopped animal keeps its last angle. The direction is the one
    // set in the step before.
    if (Var(self, kSlot_speed) > 0)
        Var(self, kSlot_image_angle) = Var(self, kSlot_direction) + 90;
    // Everything below reads the player, so without one the animal stops, lies down if it was in a
    // moving sprite, and the step ends.
    if (!instance_exists(obj_player_parent)) {
        Var(self, kSlot_speed) = 0;
        GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
        if (sprite == spr_923 || sprite == spr_924) {
            sprite = spr_920;
            Var(self, kSlot_image_speed) = kLyingSpeed;
        }
        return;
    }
    const GMLVarHandle& phase = Var(self, kSlot_phase);
    if (phase == kStalking) {
        Var(self, kSlot_sprite_index) = spr_924;
        Var(self, kSlot_depth) = 0;
        if (Approach(self, other))
            return;
        GMLVarHandle& wait = Var(self, kSlot_wait_timer);
        // The wait runs down even while the line is blocked. Starting from 120, the 121st stalking
        // step switches to the pounce.
        if (wait > 0)
            wait = wait - 1;
        else
            Var(self, kSlot_phase) = kPouncing;
    }
    // A separate test rather than an else: phase refers to the live slot, so the step that ends
    // the stalk already pounces.
    if (phase == kPouncing) {
        Var(self, kSlot_sprite_index) = spr_923;
        if (Approach(self, other))
            return;
    }
    if ((phase == kStalking || phase == kPouncing) && FirstOf(obj_player_parent, kSlot_sprite_index) == spr_954)
        SwingHitTest(self, other);
    // Comes after the swing test, so a stun begins in the very step of the hit.
    if (phase == kStunned)
        Stunned(self, other);
}

void obj_enemy_550_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // Stops the breath after one run; alarm 0 starts the next.
    if (sprite == spr_920)
        Var(self, kSlot_image_speed) = 0;
    else if (sprite == spr_921)
        sprite = spr_923;
}

} // namespace gml
