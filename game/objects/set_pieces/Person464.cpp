/*
 * Lets a person hold one conversation with a player who comes into its hearing zone. The step
 * moves phase from 0 (waiting) to 1 (talking) to 2, and talk_stage then closes the whole block for
 * good. Controllers and the talk indicator are changed before the conversation opens and put back
 * after it. Music ducking runs outside that block.
 */
#include "game/objects/set_pieces/Person464.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/MusicDucking.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kPerson464Reach = 80;
// Directions run from 0 to 360: a listener just below level is near 360 and out of the zone.
constexpr double kPerson464Above = 15;
constexpr int32_t kPerson464Wait = 15;
constexpr int32_t kPerson464Conversation = 1;
constexpr double kPerson464Speed = 0.085;

// Needs an existing player, which the step checks first. A player 50 px right and 10 px up is
// about 51 px away at about 11 degrees and is heard; 10 px down gives about 349 degrees and is
// not.
bool Person464Hears(GMLObjectInstance* self)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double px = FirstOf(obj_player_parent, kSlot_x).ToReal(), py = FirstOf(obj_player_parent, kSlot_y).ToReal();
    return point_distance(x, y, px, py) < kPerson464Reach && point_direction(x, y, px, py) < kPerson464Above;
}

} // namespace

void obj_npc_464_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // wait_timer is left out here because the step sets it when the conversation starts, before
    // its first read.
    Var(self, kSlot_talk_stage) = 0;
    Var(self, kSlot_image_speed) = kPerson464Speed;
    Var(self, kSlot_phase) = 0;
    Var(self, kSlot_setpiece_value_177) = 1;
}

void obj_npc_464_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!instance_exists(obj_player_parent))
        return;
    if (Var(self, kSlot_talk_stage) == 0 && Person464Hears(self)) {
        GMLVarHandle& phase = Var(self, kSlot_phase);
        GMLVarHandle& wait = Var(self, kSlot_wait_timer);
        if (phase == 0) {
            SetOnAll(obj_scene_326, kSlot_show_talk_indicator, GMLVarHandle(0));
            SceneChangeControllers(self, kSceneControllersTo69);
            scr_start_dialogue(self, other, GMLVarHandle(kPerson464Conversation));
            phase = 1;
            wait = kPerson464Wait;
        }
        // Not an else: the step that opens the conversation also gets here, and the open box is
        // what holds the countdown. Leaving the zone stops the countdown too, so the level
        // controllers come back only with the player inside it.
        if (phase == 1 && !instance_exists(obj_dialogue_box)) {
            if (wait > 0) {
                wait -= 1;
            } else {
                phase = 2;
                SetOnAll(obj_scene_326, kSlot_show_talk_indicator, GMLVarHandle(1));
                SceneChangeControllers(self, kScene354Renewal);
                Var(self, kSlot_talk_stage) = 1;
            }
        }
    }
    // Also called once the conversation is over, or the lowered music would not climb back to
    // full.
    SceneDuckMusic(self);
}

} // namespace gml
