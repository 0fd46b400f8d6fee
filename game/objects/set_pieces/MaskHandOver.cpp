/*
 * Runs a scripted scene as a small state machine stepped once per game step. The phase slot says
 * which conversation comes next, and wait_timer holds the pause before it; both live on the scene
 * instance. Phase 0 swaps in the scene controllers and players and opens conversation 0, phases 1
 * and 2 share one helper, and phase 3 swaps everything back. The restart input is handled apart
 * from the phases, through the R key event.
 */
#include "game/objects/set_pieces/MaskHandOver.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kHandOverKeyR = 82;
constexpr int32_t kHandOverPause = 20;
constexpr int32_t kHandOverDone = 4;

bool HandOverBoxOpen() { return instance_exists(obj_dialogue_box); }

// Phases 1 and 2: after the box has closed and the pause has run out, the next conversation.
void HandOverNextConversation(GMLObjectInstance* self, GMLObjectInstance* other, int32_t phase)
{
    if (!(Var(self, kSlot_phase) == phase) || HandOverBoxOpen())
        return;
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    // The pause counts down only with the box closed: from 20 it takes 20 steps to reach 0, and
    // the step after that opens the conversation.
    if (wait > 0) {
        wait -= 1;
        return;
    }
    // The phase number doubles as the conversation number, so renumbering the phases would also
    // change what is said.
    scr_start_dialogue(self, other, GMLVarHandle(phase));
    Var(self, kSlot_phase) = phase + 1;
    wait = kHandOverPause;
}

} // namespace

void obj_scene_677_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_phase) = 0;
}

void obj_scene_863_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Comes before the returns below because the restart is meant for a dead player, when no
    // player-family instance may be left to let the step go on.
    if (Global(kGlobal_gamepad_mode) == 1 &&
        scr_pad_check_button(self, other, GMLVarHandle(0),
                             scr_pad_button_mask(self, other, Global(kGlobal_pad_button_restart)))
            .ToBool())
        event_perform(GMLVarHandle(self), GMLVarHandle(self), eGMLEvent_KeyPress, kHandOverKeyR);
    if (instance_exists(obj_enemy_parent) || instance_exists(obj_enemy_knocked_down) ||
        instance_exists(obj_text_popup_182))
        return;
    if (!instance_exists(obj_player_parent))
        return;

    // Each item below is tested in turn; a conversation opened by one keeps the next from acting in this step.
    if (Var(self, kSlot_phase) == 0 && instance_exists(obj_player)) {
        SceneChangeControllers(self, kSceneControllersTo69);
        SceneSwapPlayers(kScene354HandOff);
        scr_start_dialogue(self, other, GMLVarHandle(0));
        Var(self, kSlot_phase) = 1;
        GMLVarHandle marker;
        instance_create(marker, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                        obj_marker_846.ToObject());
        Var(self, kSlot_wait_timer) = kHandOverPause;
    }
    HandOverNextConversation(self, other, 1);
    HandOverNextConversation(self, other, 2);
    if (Var(self, kSlot_phase) == 3 && !HandOverBoxOpen()) {
        // No test matches phase 4, so the hand-back runs once and the scene then stays idle.
        Var(self, kSlot_phase) = kHandOverDone;
        SceneSwapPlayers(kScene354HandBack);
        SceneChangeControllers(self, kScene354Renewal);
        With(obj_marker_846, [](GMLObjectInstance* marker) { instance_destroy(GMLVarHandle(marker)); });
    }
}

void obj_scene_863_keypress_r(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    if (!instance_exists(obj_player_dead) || !instance_exists(obj_level_controller_69))
        return;
    // SetOnAll writes to all instances of controller 69, so the restart does not depend on which
    // one is first.
    SetOnAll(obj_level_controller_69, kSlot_menu_locked, GMLVarHandle(1));
    SetOnAll(obj_level_controller_69, kSlot_menu_room_151, GMLVarHandle(0));
}

} // namespace gml
