/*
 * Runs a melee enemy that bleeds instead of dying from a shot. The step handles the collapse
 * sprite spr_343 first, then the bleeding, the motion and the AI, and last the blow, which depends
 * on what the AI just did to image_speed. The animation end closes the cycle by putting the
 * walking sprite back and stopping the animation.
 */
#include "game/objects/enemies/Enemy162.h"

#include "game/objects/enemies/EnemyBleeding.h"
#include "game/objects/enemies/EnemyDrawFamily.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/scripts/combat/PlayerDeath.h"
#include "game/scripts/enemy/EnemySpriteTables.h"
#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/scripts/enemy/EnemyStateMachine.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double k162BlowReach = 16;

constexpr EnemyDrawSwitches k162Draw{false, EnemyDrawAngle::Direction, true, &spr_342, &spr_343};

// Step 9: only while the attack's image_speed 0.5 still holds after the AI, a player 16 px ahead.
void Blow162(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The step copies direction into wander_direction just before this call, so the reach follows
    // the heading the AI chose in this step.
    const double heading = Var(self, kSlot_wander_direction).ToReal();
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    if (!(Var(self, kSlot_image_speed) >= 0.5 &&
          place_meeting(self, other, x + lengthdir_x(k162BlowReach, heading), y + lengthdir_y(k162BlowReach, heading),
                        obj_player_parent)))
        return;
    // An idle sprite is swapped for its walking one before the kill.
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (scr_is_enemy_idle_sprite(self, other, sprite) == 1)
        sprite = scr_enemy_walk_sprite(self, other, sprite);
    // The attacker is stored before the kill script runs, so the script can already read it.
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    scr_kill_player(self, other);
}

} // namespace

void obj_enemy_162_create(GMLObjectInstance* self, GMLObjectInstance* other) { EnemyBleedingCreate(self, other); }

void obj_enemy_162_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // A collapsing body gets no AI, no motion and no blow.
    if (Var(self, kSlot_sprite_index) == spr_343) {
        if (Var(self, kSlot_path_index) > 0)
            path_end(self);
        return;
    }
    solid_group_enable(GMLVarHandle());
    if (Var(self, kSlot_enemy_value_167) > 0 && EnemyBleed(self, other, Enemy162Bleeding()))
        return;
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0)
        delay -= 1;
    EnemyWalkOrFollowPath(self, other, 1, true);
    scr_enemy_ai_162(self, other);
    solid_group_disable(GMLVarHandle());
    Var(self, kSlot_wander_direction) = Var(self, kSlot_direction);
    Blow162(self, other);
}

void obj_enemy_162_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyWoundingShot(self, other);
}

void obj_enemy_162_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& swingEnded = Var(self, kSlot_enemy_flag_148);
    // Cleared at each animation end, so a 1 set by a finished swing lasts until the next one.
    swingEnded = 0;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite == spr_343) {
        EnemyBleedingFallEnds(self, Enemy162Bleeding());
        return;
    }
    // sprite refers to the field itself, so the tests below already see the new value.
    if (sprite == spr_340) {
        sprite = spr_339;
        swingEnded = 1;
    }
    if (sprite == spr_716) {
        sprite = spr_339;
        Var(self, kSlot_image_speed) = 0;
    }
    // Flipping the sign turns 1 into -1 after one swing and back into 1 after the next.
    if (swingEnded == 1) {
        Var(self, kSlot_image_speed) = 0;
        GMLVarHandle& yscale = Var(self, kSlot_image_yscale);
        yscale = -yscale.ToReal();
    }
}

void obj_enemy_162_draw(GMLObjectInstance* self, GMLObjectInstance* other) { EnemyDraw(self, other, k162Draw); }

} // namespace gml
