/*
 * Gives an enemy that never strikes its reactions: it turns toward the player once alarmed and
 * dies when a hit is found. Hits arrive by two routes, a flag left by the projectile collision and
 * a test of the players' blows, and both end in the global execution mode, which the step clears
 * first and reads last. A mode above 0 leads to Die, which uses the mode once more to pick the
 * corpse's frame. The knocked-down form replaces itself with a new, already alarmed enemy.
 */
#include "game/objects/bosses/Enemy92.h"

#include "game/objects/bosses/EncounterFrame.h"
#include "game/objects/enemies/EnemyDrawFamily.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace enemy_92 {

// Both values kill. They differ in the corpse's frame and in one extra sound for mode 2.
constexpr int32_t kModeLethal = 1, kModeFelled = 2;
constexpr double kTurnStep = 6;
constexpr double kBlowReach133 = 12, kBlowReach = 16;
constexpr double kCorpseSpeed = 2, kFelledFrame = 2;
constexpr double kPickupReach = 6, kPickupSide = 90, kPickupSpeed = 1, kPickupSpeedSpan = 1, kPickupFriction = 0.1;
constexpr double kRiseTurn = 180, kRiseClearance = 16;

constexpr EnemyDrawSwitches kDraw{false, EnemyDrawAngle::Direction, false, &spr_75, nullptr};

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

double PlayerX() { return FirstOf(obj_player_parent, kSlot_x).ToReal(); }
double PlayerY() { return FirstOf(obj_player_parent, kSlot_y).ToReal(); }

// Each player's blow against the enemy itself (global.attacker), the sprite tested before the overlap; the last
// match in loop order sets the mode.
void BlowTest(GMLObjectInstance* self)
{
    With(obj_player_parent, [self](GMLObjectInstance* player) {
        const GMLVarHandle& sprite = Var(player, kSlot_sprite_index);
        const double facing = Real(player, kSlot_facing);
        const double x = Real(player, kSlot_x), y = Real(player, kSlot_y);
        // Tests the overlap as if the player stood that many pixels further along the facing:
        // facing 0 and reach 16 test at x + 16. The step must have put this enemy's id in the
        // attacker global before.
        auto reaches = [&](double reach) {
            return place_meeting(GMLVarHandle(player), GMLVarHandle(self), x + lengthdir_x(reach, facing),
                                 y + lengthdir_y(reach, facing), Global(kGlobal_attacker));
        };
        if (sprite == spr_133 && reaches(kBlowReach133))
            Global(kGlobal_execution_mode) = kModeLethal;
        // Overwrites a mode already set, so a projectile hit and this blow in the same step end as
        // mode 2.
        if ((sprite == spr_167 || sprite == spr_4) && reaches(kBlowReach))
            Global(kGlobal_execution_mode) = kModeFelled;
        if ((sprite == spr_87 || sprite == spr_18 || sprite == spr_5) && reaches(kBlowReach))
            Global(kGlobal_execution_mode) = kModeLethal;
    });
}

// Leaves the remains and destroys the enemy. A player is expected to exist, because the direction
// of the fall is measured from the first one.
void Die(GMLObjectInstance* self)
{
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    // Points from the player to the enemy, so the remains fly away from the blow: a player
    // directly to the left gives 0. It must be set before DeathBurst, which reads it.
    Var(self, kSlot_death_direction) = point_direction(PlayerX(), PlayerY(), x, y);
    DeathBurst(self, kDeathBurst92);
    // The slot still holds the burst's last chunk; from here it is used again for the corpse and
    // the pickup.
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, obj_corpse.ToObject());
    if (GMLObjectInstance* corpse = made.ToInstance()) {
        Var(corpse, kSlot_direction) = point_direction(PlayerX(), PlayerY(), x, y);
        Var(corpse, kSlot_speed) = kCorpseSpeed;
        Var(corpse, kSlot_sprite_index) = spr_282;
        if (Global(kGlobal_execution_mode) == kModeLethal) {
            // Gives frame 0 or 1, while the other branch gives 2 or 3: a draw of 0.7 rounds to 1
            // and adds 2.
            Var(corpse, kSlot_image_index) = floor(random_real(2));
        } else {
            sound_play(choose(snd_7, snd_8).ToSound());
            Var(corpse, kSlot_image_index) = round(random_real(1)) + kFelledFrame;
        }
        Var(corpse, kSlot_image_angle) = Var(corpse, kSlot_direction);
    }
    sound_play(snd_12.ToSound());
    sound_play(snd_6.ToSound());
    if (Var(self, kSlot_sprite_index) == spr_206) {
        // The pickup appears 6 px to the enemy's side: with direction 0 that is straight below it
        // on screen.
        const double side = Real(self, kSlot_direction) - kPickupSide;
        instance_create(made, x + lengthdir_x(kPickupReach, side), y + lengthdir_y(kPickupReach, side),
                        obj_weapon_pickup.ToObject());
        if (GMLObjectInstance* pickup = made.ToInstance()) {
            Var(pickup, kSlot_speed) = random_real(kPickupSpeedSpan) + kPickupSpeed;
            Var(pickup, kSlot_friction) = kPickupFriction;
        }
    }
    // Comes last, since the position, the sprite and the new_instance slot above all belong to
    // this instance.
    instance_destroy(self);
}

} // namespace enemy_92

void obj_enemy_92_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_ai_state) = 0;
    Var(self, kSlot_hit_by_projectile) = 0;
}

void obj_enemy_92_collision_player_projectile(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Only a flag is left here, because the step sets the execution mode to 0 before it looks for
    // hits and would wipe out a mode written now.
    Var(self, kSlot_hit_by_projectile) = 1;
}

// The order is fixed: the attacker and the cleared mode first, then the projectile flag, the turn,
// the blow test and last the death. The two globals are set again every step, so a value left by
// another user cannot count as a hit here.
void obj_enemy_92_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace enemy_92;
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    Global(kGlobal_execution_mode) = 0;
    if (Var(self, kSlot_hit_by_projectile).ToBool())
        Global(kGlobal_execution_mode) = kModeLethal;
    // The step never sets ai_state back to 0, so the enemy goes on turning after the knocked-down
    // one has risen.
    if (instance_exists(obj_enemy_92_knocked_down))
        Var(self, kSlot_ai_state) = 1;
    if (Var(self, kSlot_ai_state) == 1) {
        const GMLVarHandle target(point_direction(Real(self, kSlot_x), Real(self, kSlot_y), PlayerX(), PlayerY()));
        Var(self, kSlot_direction) =
            scr_turn_toward_angle(self, other, Var(self, kSlot_direction), target, GMLVarHandle(kTurnStep));
    }
    BlowTest(self);
    if (Global(kGlobal_execution_mode) > 0)
        Die(self);
}

void obj_enemy_92_draw(GMLObjectInstance* self, GMLObjectInstance* other) { EnemyDraw(self, other, enemy_92::kDraw); }

// Replaces the lying body with a standing enemy at the same place, then removes the body.
void obj_enemy_92_knocked_down_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace enemy_92;
    GMLVarHandle& risen = Var(self, kSlot_new_instance);
    instance_create(risen, Real(self, kSlot_x), Real(self, kSlot_y), obj_enemy_92.ToObject());
    if (GMLObjectInstance* enemy = risen.ToInstance()) {
        // Half a turn from the angle the body lay at: 270 gives 90. The move below reads it back,
        // so it has to be set first.
        Var(enemy, kSlot_wander_direction) = Real(self, kSlot_image_angle) - kRiseTurn;
        // Written after the creation because the create event sets ai_state to 0.
        Var(enemy, kSlot_ai_state) = 1;
        // Rising next to a wall could leave the new enemy inside it, so it is pushed out by up to
        // 16 px.
        move_outside_solid(GMLVarHandle(enemy), GMLVarHandle(enemy), Real(enemy, kSlot_wander_direction),
                           kRiseClearance);
    }
    instance_destroy(self);
}

} // namespace gml
