/*
 * Takes a defeated enemy from its slide to a talk and then to its execution. Phase 0 waits and
 * starts the talk, phase 1 waits for the dialogue box to close and returns control, and phase 2
 * watches for a player close enough to execute it. The first two advance only while the body is at
 * rest, and they share one wait timer, reloaded between them. Its sprite decides both the
 * conversation and the corpse frame.
 */
#include "game/objects/set_pieces/DefeatedEnemy364.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/KnockedDownBoss.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double k364Friction = 0.5;
constexpr int32_t k364TalkWait = 100;
constexpr int32_t k364HandBackWait = 30;
constexpr double k364Reach = 6;

double Of364(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

void Talk364(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait -= 1;
        return;
    }
    // Create has already handed the player over, so this acts only if an obj_player exists again
    // by now.
    if (instance_exists(obj_player))
        SceneSwapPlayers(kScene354HandOff);
    SceneChangeControllers(self, kSceneControllersTo69);
    scr_start_dialogue(self, other, GMLVarHandle(Var(self, kSlot_sprite_index) == spr_611 ? 2 : 3));
    Var(self, kSlot_phase) = 1;
    // The same timer now serves the pause after the talk; it runs only once the dialogue box is
    // gone.
    wait = k364HandBackWait;
}

void TalkOver364(GMLObjectInstance* self)
{
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait -= 1;
        return;
    }
    SceneSwapPlayers(kScene364HandBack);
    SceneChangeControllers(self, kScene354Renewal);
    Var(self, kSlot_phase) = 2;
}

// The player on the body: each player-family instance drops its weapon and goes, and the execution takes the place.
// Without a player the object.variable read gives (0, 0): a body near the room origin would be executed by nobody,
// so a player must exist.
void Execution364(GMLObjectInstance* self)
{
    if (!instance_exists(obj_player_parent) ||
        !(point_distance(Of364(self, kSlot_x), Of364(self, kSlot_y), FirstOf(obj_player_parent, kSlot_x).ToReal(),
                         FirstOf(obj_player_parent, kSlot_y).ToReal()) < k364Reach))
        return;
    // Weapons are dropped before the execution is created and before this body goes.
    ExecutionDropWeapons(kExecutionDrop364);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Of364(self, kSlot_x), Of364(self, kSlot_y), obj_execution_365.ToObject());
    if (GMLObjectInstance* execution = made.ToInstance()) {
        Var(execution, kSlot_image_angle) = Var(self, kSlot_image_angle);
        Var(execution, kSlot_corpse_frame) = Var(self, kSlot_sprite_index) == spr_611 ? 0 : 1;
    }
    // Runs even if no execution instance resulted, so the body is removed either way.
    instance_destroy(GMLVarHandle(self));
}

} // namespace

void obj_scene_364_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    SceneSwapPlayers(kScene354HandOff);
    // A body thrown at speed 4 comes to rest after 8 steps; only then does the 100-step wait begin
    // to count.
    Var(self, kSlot_friction) = k364Friction;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_phase) = 0;
    Var(self, kSlot_wait_timer) = k364TalkWait;
}

void obj_scene_364_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& speed = Var(self, kSlot_speed);
    // The overlap at its own place, not one step ahead.
    if (!place_free(GMLVarHandle(self), GMLVarHandle(other), Of364(self, kSlot_x), Of364(self, kSlot_y)))
        speed = 0;
    if (speed == 0) {
        if (Var(self, kSlot_phase) == 0)
            Talk364(self, other);
        // The phase is read again, so this is tested even in the step that started the talk; the
        // new dialogue box is what holds it back.
        if (Var(self, kSlot_phase) == 1 && !instance_exists(obj_dialogue_box))
            TalkOver364(self);
    }
    // Outside the rest test, and reached in the same step that gives the player back.
    if (Var(self, kSlot_phase) == 2)
        Execution364(self);
}

} // namespace gml
