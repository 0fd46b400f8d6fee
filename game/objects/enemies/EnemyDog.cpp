/*
 * Runs the dog through its life: start values, a step that follows a path or roams, and a hit by a
 * bullet that may end in a corpse. The step marks a group solid, handles path and animation, tests
 * for a touch on the player, and hands over to scr_dog_ai last, before the group is released.
 * Drawing goes to the shared EnemyDraw with the dog's own switches. The pellet count in
 * enemy_value_68 and the shot's angle in attack_angle link the hit handler to the award and the
 * corpse.
 */
#include "game/objects/enemies/EnemyDog.h"

#include "game/objects/enemies/EnemyDrawFamily.h"
#include "game/objects/enemies/EnemyHitProcedures.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/PlayerDeath.h"
#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/scripts/enemy/EnemyStateMachine.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// The lowest animation speed while on a path; a faster one is left alone.
constexpr double kDogPathAnimation = 0.3;
// The distance handed to EnemyUnstickFromSolid when a roaming dog stands inside a solid.
constexpr double kDogReach = 8;
// The one state that falls back to 0 when its path is finished.
constexpr double kDogChaseState = 3;
// The dog's award: the kill share 200 x the multiplier, the bonus 100 + 20 a pellet.
constexpr double kDogKillShare = 200;
// With a multiplier of 3 and 2 pellets the kill share is 600 and the bonus 140, 740 together.
constexpr double kDogBonus = 100;
constexpr double kDogBonusPerPellet = 20;

// No shake, no standing test and no sprite under the body; EnemyDraw still counts attack_cooldown
// down for the dog.
constexpr EnemyDrawSwitches kDogDraw{false, EnemyDrawAngle::Direction, false, nullptr, nullptr};

// Step 5: a running dog (faster than 1) that touches the player kills them and is gone.
void DogRunsIntoPlayer(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // A dog at the roaming speed of 1 passes through this test without harm, as the speed must
    // exceed 1.
    if (!(Var(self, kSlot_speed) > 1 &&
          place_meeting(self, other, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_player_parent)))
        return;
    // Set before the kill script runs, so that the script can already find the dog's id there.
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    // Only the first obj_player_parent instance decides which kill script runs, not the one that
    // was touched.
    if (FirstOf(obj_player_parent, kSlot_object_index) == obj_player_variant_160)
        scr_kill_player_by_animal_2(self, other);
    else
        scr_kill_player_by_animal(self, other);
    instance_destroy(self);
}

// Reads the dog's position, pellet count and attack_angle, so it must run before the dog is
// destroyed.
void LeaveDogCorpse(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const GMLVarHandle& pellets = Var(self, kSlot_enemy_value_68);
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_corpse.ToObject());
    GMLObjectInstance* corpse = created.ToInstance();
    if (corpse)
        Var(corpse, kSlot_sprite_index) = spr_131;
    // Counted before the corpse is checked, so the kill enters the statistics even when no corpse
    // was created.
    scr_add_stat(self, other, GMLVarHandle(u"Dogs"), GMLVarHandle(1));
    if (!corpse)
        return;
    // More than one pellet always shows frame 3; a single one picks frame 1 or 2 at random.
    Var(corpse, kSlot_image_index) = pellets > 1 ? GMLVarHandle(3) : GMLVarHandle(round(random_real(1)) + 1);
    GMLVarHandle& direction = Var(corpse, kSlot_direction);
    direction = Var(self, kSlot_attack_angle);
    // Two pellets give 1.5 + 0.3 plus a random part below 1, so a speed from 1.8 to just under
    // 2.8.
    Var(corpse, kSlot_speed) = 1.5 + random_real(1) + 0.15 * pellets.ToReal();
    Var(corpse, kSlot_image_angle) = direction;
}

} // namespace

void obj_enemy_dog_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Runs first, so the values below win over anything it puts in the same slots.
    scr_dog_init_ai(self, other);
    Var(self, kSlot_image_index) = random_real(1000);
    Var(self, kSlot_speed) = 1;
    Var(self, kSlot_image_speed) = 0.1;
    // Rounds to 0 or 1 at about even odds.
    Var(self, kSlot_hit_timer) = round(random_real(1));
    Var(self, kSlot_alert_timer) = floor(random_real(30));
    Var(self, kSlot_ammo) = 24;
    Var(self, kSlot_ai_state) = 0;
    Var(self, kSlot_delay_timer) = 13;
    Var(self, kSlot_attack_cooldown) = 0;
    Var(self, kSlot_target_x) = Var(self, kSlot_x);
    Var(self, kSlot_target_y) = Var(self, kSlot_y);
    Var(self, kSlot_turn_sign) = 1;
}

void obj_enemy_dog_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // sign turns state 0 into 0 and any positive state into 1, so a dog in state 3 adds no more
    // than one in state 1.
    Global(kGlobal_combo_multiplier) += sign(Var(self, kSlot_ai_state).ToReal());
    // Must come before place_free below and be matched by the disable at the end; an early return
    // between them would leave the group solid.
    solid_group_enable(GMLVarHandle());
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    if (Var(self, kSlot_path_index) >= 0) {
        if (imageSpeed < kDogPathAnimation)
            imageSpeed = kDogPathAnimation;
        // Other states survive the end of the path; only the chase is reset to 0.
        if (Var(self, kSlot_path_position) == 1) {
            path_end(self);
            GMLVarHandle& state = Var(self, kSlot_ai_state);
            if (state == kDogChaseState)
                state = 0;
        }
    } else {
        // Off a path the animation follows the pace: speed 1 gives 0.1, the value set at creation.
        imageSpeed = Var(self, kSlot_speed) * 0.1;
        if (!place_free(self, other, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal()) &&
            Var(self, kSlot_ai_state) == 0)
            EnemyUnstickFromSolid(self, other, kDogReach);
    }
    // Tested before the AI, so it judges the speed and position the dog brought into this step.
    DogRunsIntoPlayer(self, other);
    scr_dog_ai(self, other);
    solid_group_disable(GMLVarHandle());
}

void obj_enemy_dog_draw(GMLObjectInstance* self, GMLObjectInstance* other) { EnemyDraw(self, other, kDogDraw); }

void obj_enemy_dog_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    EnemyCountPelletsLoweringHitTimer(self, other);
    // Kept for the corpse, which is thrown along this angle.
    Var(self, kSlot_attack_angle) = Var(other, kSlot_direction);
    EnemyLongShotCheck(other);
    Var(self, kSlot_saved_solid) = 0;
    EnemyHitBloodBursts(self);
    // A spared dog leaves here, with the pellets counted and the blood already spawned.
    if (!EnemyDiesOfShot(self))
        return;
    const double kill = kDogKillShare * Global(kGlobal_combo_multiplier).ToReal();
    const double bonus = kDogBonus + kDogBonusPerPellet * Var(self, kSlot_enemy_value_68).ToReal();
    EnemyAwardPoints(self, KillPoints{kill + bonus, bonus, kill, false});
    LeaveDogCorpse(self, other);
    instance_destroy(self);
}

} // namespace gml
