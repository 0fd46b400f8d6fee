/*
 * Runs an enemy that patrols a level line until the player enters a fixed region, then turns to
 * face the player and plays a conversation. Each step derives ai_state from the player's position;
 * the first sighting clears mode, which nothing here sets again, so the patrol branch is left for
 * good. The engaged branch moves phase from 0 (not begun) through 1 (talk, then a wait) to 2
 * (player handed back), and the bullet handler does nothing before 2. Both the blow and the bullet
 * store attack_angle before calling Defeated361, which reads it, and destroy the enemy last.
 */
#include "game/objects/set_pieces/Enemy361.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/enemies/EnemyHitProcedures.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/scripts/combat/BloodSpray.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double k361WalkSpeed = 0.5;
constexpr double k361WalkFrames = 0.1;
constexpr double k361TurnStep = 10;
constexpr double k361TurnedLeft = 180;
constexpr double k361TurnedRight = 350;
constexpr double k361RegionTop = 192;
constexpr double k361RegionLeft = 488;
constexpr int32_t k361HandBackWait = 30;
constexpr double k361BlowReach = 12;
constexpr double k361BlowShake = 7;

double Of361(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// The step handler stores 0 just when a player exists inside the region, so code behind this test
// can read the player's position.
bool InSight361(GMLObjectInstance* self)
{
    const GMLVarHandle& state = Var(self, kSlot_ai_state);
    return state == 0 || state == 2;
}

// Walks while speed is above 0 and turns on the spot while it is 0. enemy_flag_179 holds the side
// to face: 1 for left (180), 0 for right (0). Blocked at the left end, for example, the flag and
// speed go to 0, the next 17 steps raise direction from 180 to 350 in tens, and the 18th sets it
// to 0 and restores speed 0.5.
void Patrol361(GMLObjectInstance* self)
{
    GMLVarHandle& speed = Var(self, kSlot_speed);
    if (speed > 0) {
        Var(self, kSlot_image_speed) = k361WalkFrames;
    } else {
        Var(self, kSlot_image_speed) = 0;
        Var(self, kSlot_image_index) = 0;
    }
    GMLVarHandle& turnsLeft = Var(self, kSlot_enemy_flag_179);
    GMLVarHandle& direction = Var(self, kSlot_direction);
    // Looks one step ahead by hspeed alone, which is enough because the walk runs along 0 or 180.
    // The speed test keeps the flag from flipping back during the turn, when the enemy stands
    // still.
    if (!place_free(GMLVarHandle(self), GMLVarHandle(self), Of361(self, kSlot_x) + Of361(self, kSlot_hspeed),
                    Of361(self, kSlot_y)) &&
        speed > 0) {
        turnsLeft = turnsLeft.ToBool() ? 0 : 1;
        speed = 0;
        return;
    }
    if (!(speed == 0))
        return;
    // The flag does not change between this test and the next, so one of the two turns runs per
    // step. From 0, 18 steps reach 180 and the 19th starts the walk.
    if (turnsLeft.ToBool()) {
        if (direction < k361TurnedLeft)
            direction += k361TurnStep;
        else
            speed = k361WalkSpeed;
    }
    if (!turnsLeft.ToBool()) {
        if (direction < k361TurnedRight) {
            direction += k361TurnStep;
        } else {
            // Walking off at 350 would drift slowly downward, so the heading is set level before
            // speed returns.
            direction = 0;
            speed = k361WalkSpeed;
        }
    }
}

void Engaged361(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_speed) = 0;
    Var(self, kSlot_image_speed) = 0;
    // Outside the region everything below is suspended: no turning, no start of the talk, and the
    // wait keeps its count until the player comes back.
    if (!InSight361(self))
        return;
    GMLVarHandle& direction = Var(self, kSlot_direction);
    const double toPlayer = point_direction(Of361(self, kSlot_x), Of361(self, kSlot_y),
                                            FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                            FirstOf(obj_player_parent, kSlot_y).ToReal());
    direction = scr_turn_toward_angle(self, other, direction, GMLVarHandle(toPlayer), GMLVarHandle(k361TurnStep));
    GMLVarHandle& phase = Var(self, kSlot_phase);
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (phase == 0) {
        if (instance_exists(obj_player))
            SceneSwapPlayers(kScene354HandOff);
        SceneChangeControllers(self, kSceneControllersTo69);
        scr_start_dialogue(self, other, GMLVarHandle(1));
        // Moving phase on in the same step makes the swap and the conversation start once.
        phase = 1;
        wait = k361HandBackWait;
    }
    if (phase == 1 && !instance_exists(obj_dialogue_box)) {
        // An open dialogue box holds the count at the outer test. From 30, thirty passes bring it
        // to 0 and the next one hands the player back; phase 2 then opens the way for bullets.
        if (wait > 0) {
            wait -= 1;
            return;
        }
        phase = 2;
        SceneSwapPlayers(kScene361HandBack);
        SceneChangeControllers(self, kScene354Renewal);
    }
}

// The defeated form at the enemy's place, lying along the killing angle and sliding on at 1.
GMLObjectInstance* Defeated361(GMLObjectInstance* self)
{
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Of361(self, kSlot_x), Of361(self, kSlot_y), obj_scene_364.ToObject());
    GMLObjectInstance* lying = made.ToInstance();
    // The caller must have set attack_angle by now, and must still destroy the enemy afterwards.
    // The result can be null, so it is tested before use.
    if (lying) {
        Var(lying, kSlot_image_angle) = Var(self, kSlot_attack_angle);
        Var(lying, kSlot_direction) = Var(self, kSlot_attack_angle);
        Var(lying, kSlot_speed) = 1;
    }
    return lying;
}

void DiesByBlow361(GMLObjectInstance* self)
{
    Global(kGlobal_screen_shake) = k361BlowShake;
    sound_play(snd_6.ToSound());
    sound_play(snd_17.ToSound());
    // The blow's path never sets global.attacker: a value that names no live instance (never set, or destroyed)
    // reads x and y 0, as an object.variable read of nothing does, instead of a stale or missing record.
    const GMLVarHandle& attacker = Global(kGlobal_attacker);
    GMLObjectInstance* from = instance_exists(attacker) ? attacker.ToInstance() : nullptr;
    const double fromX = from ? Of361(from, kSlot_x) : 0, fromY = from ? Of361(from, kSlot_y) : 0;
    const double x = Of361(self, kSlot_x), y = Of361(self, kSlot_y);
    GMLVarHandle& gore = Var(self, kSlot_death_direction);
    // This angle runs from the attacker and steers the blood, while attack_angle below runs from
    // the player and steers the fallen form. With no live attacker, an enemy at (500, 100) gets
    // the angle from (0, 0), about 349.
    gore = point_direction(fromX, fromY, x, y);
    SprayBlood(self, x, y, gore.ToReal(), kMeleeKillBlood);
    Var(self, kSlot_attack_angle) = point_direction(FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                                    FirstOf(obj_player_parent, kSlot_y).ToReal(), x, y);
    Defeated361(self);
    instance_destroy(GMLVarHandle(self));
}

// A blow: the player striking (sprite 641 or 133) with the point 12 px ahead of it meeting any 361.
void BlowTest361(GMLObjectInstance* self)
{
    if (!instance_exists(obj_player_parent))
        return;
    const GMLVarHandle sprite = FirstOf(obj_player_parent, kSlot_sprite_index);
    if (!(sprite == spr_641 || sprite == spr_133))
        return;
    GMLVarHandle& mode = Global(kGlobal_execution_mode);
    // The global serves as the result of the test below. Without the reset, a 1 left by an earlier
    // hit would count as a new one.
    mode = 0;
    const double facing = FirstOf(obj_player_parent, kSlot_facing).ToReal();
    const double pointX = FirstOf(obj_player_parent, kSlot_x).ToReal() + lengthdir_x(k361BlowReach, facing);
    const double pointY = FirstOf(obj_player_parent, kSlot_y).ToReal() + lengthdir_y(k361BlowReach, facing);
    // The player's own collision mask is tried at the shifted position, so the masks have to
    // overlap there. With facing 90 that position is 12 px above the player, since y grows
    // downward.
    With(obj_player_parent, [&](GMLObjectInstance* player) {
        if (place_meeting(GMLVarHandle(player), GMLVarHandle(self), pointX, pointY, obj_enemy_361))
            mode = 1;
    });
    if (mode == 1)
        DiesByBlow361(self);
}

} // namespace

void obj_enemy_361_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_direction) = k361TurnedLeft;
    Var(self, kSlot_speed) = k361WalkSpeed;
    Var(self, kSlot_image_speed) = k361WalkFrames;
    Var(self, kSlot_mode) = 1;
    // Agrees with the starting direction of 180: the flag is flipped at the first obstacle, so 1
    // here makes the first turn go right.
    Var(self, kSlot_enemy_flag_179) = 1;
    Var(self, kSlot_phase) = 0;
}

void obj_enemy_361_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& state = Var(self, kSlot_ai_state);
    if (!instance_exists(obj_player_parent))
        state = 1;
    else
        state = FirstOf(obj_player_parent, kSlot_y) < k361RegionTop && FirstOf(obj_player_parent, kSlot_x) > k361RegionLeft
                    ? 0
                    : 1;
    // A one-way switch: a player who leaves the region again does not send the enemy back to its
    // patrol.
    if (InSight361(self))
        Var(self, kSlot_mode) = 0;
    if (Var(self, kSlot_mode) == 1)
        Patrol361(self);
    else
        Engaged361(self, other);
    // Comes last because it may destroy the enemy, and nothing after it reads self.
    BlowTest361(self);
}

void obj_enemy_361_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Var(self, kSlot_phase) < 2)
        return;
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    PelletCountSteps count;
    count.enlarged = false;
    EnemyPelletCount(self, count);
    // Taken from the bullet so that the fallen form lies and slides along the shot; it has to be
    // set before Defeated361 runs.
    Var(self, kSlot_attack_angle) = Var(other, kSlot_direction);
    Var(self, kSlot_saved_solid) = 0;
    EnemyHitBloodBursts(self);
    if (GMLObjectInstance* lying = Defeated361(self))
        Var(lying, kSlot_sprite_index) = spr_662;
    instance_destroy(GMLVarHandle(self));
}

void obj_enemy_361_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (!(Var(self, kSlot_sprite_index) == spr_653))
        return;
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Of361(self, kSlot_x), Of361(self, kSlot_y), obj_corpse.ToObject());
    if (GMLObjectInstance* corpse = made.ToInstance()) {
        GMLVarHandle& direction = Var(corpse, kSlot_direction);
        // The corpse slides backward from where the enemy faced: a heading of 0 gives -180, to the
        // left.
        direction = Of361(self, kSlot_direction) - 180;
        Var(corpse, kSlot_speed) = 0.5;
        Var(corpse, kSlot_sprite_index) = spr_655;
        Var(corpse, kSlot_image_angle) = direction;
    }
    instance_destroy(GMLVarHandle(self));
}

} // namespace gml
