/*
 * Sets up a walking enemy and steps it. The create runs the AI start script and then
 * EnemyWalkerStart, which takes the speed as a parameter so that another object can share it. Each
 * step picks the animation speed from the path or the walking speed, and then lets the state
 * script act while the window group is solid.
 */
#include "game/objects/enemies/Enemy159.h"

#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/scripts/enemy/EnemyStateMachine.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

void EnemyWalkerStart(GMLObjectInstance* self, double speed)
{
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    imageSpeed = 0;
    // The draw goes far beyond a sprite's frame count; GameMaker wraps image_index, so walkers
    // made together do not step in unison.
    Var(self, kSlot_image_index) = random_real(1000);
    Var(self, kSlot_speed) = speed;
    imageSpeed = 0.1;
    Var(self, kSlot_hit_timer) = round(random_real(1));
    Var(self, kSlot_alert_timer) = floor(random_real(30));
    Var(self, kSlot_ammo) = 24;
    Var(self, kSlot_ai_state) = 0;
    Var(self, kSlot_delay_timer) = 13;
    Var(self, kSlot_attack_cooldown) = 0;
    Var(self, kSlot_target_x) = Var(self, kSlot_x);
    Var(self, kSlot_target_y) = Var(self, kSlot_y);
    Var(self, kSlot_has_target) = 0;
    Var(self, kSlot_enemy_array_126) = 1;
    Var(self, kSlot_enemy_flag_190) = 0;
}

void obj_enemy_159_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    scr_enemy_init_ai_159(self, other);
    EnemyWalkerStart(self, 1);
}

void obj_enemy_159_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    solid_group_enable(GMLVarHandle());
    // Outside spr_34 the multiplier grows by the sign of the state: state 0 adds nothing, states 1
    // and 5 both add 1.
    if (Var(self, kSlot_sprite_index) == spr_34)
        Var(self, kSlot_active) = 0;
    else
        Global(kGlobal_combo_multiplier) += sign(Var(self, kSlot_ai_state).ToReal());
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    if (Var(self, kSlot_path_index) > 0) {
        imageSpeed = 0.2;
        if (Var(self, kSlot_ai_state) == 0 && Var(self, kSlot_path_position) == 1)
            path_end(self);
    } else if (imageSpeed < 1) {
        // A speed of 1 animates at 0.1; an animation already at 1 or faster is left alone.
        imageSpeed = Var(self, kSlot_speed) * 0.1;
    }
    scr_enemy_ai_159(self, other);
    solid_group_disable(GMLVarHandle());
    if (!instance_exists(obj_player_parent)) {
        Var(self, kSlot_ai_state) = 0;
        GMLVarHandle& direction = Var(self, kSlot_direction);
        // A heading of 47 becomes 4.7, rounds to 5 and ends as 50.
        direction = round(direction.ToReal() * 0.1) * 10;
    }
}

} // namespace gml
