/*
 * Waits for a global state of 1, moves it to 2 as the conversation starts, and steers the frame
 * and the talk indicator by whether the dialogue box exists.
 */
#include "game/objects/level_scenes/scenes/PasserBy.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace passerby {
namespace {
constexpr int32_t kMayStart = 1, kStarted = 2;
constexpr double kFrameStep = 0.2, kTalkFrame = 5;
} // namespace
} // namespace passerby

void obj_npc_653_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace passerby;
    GMLVarHandle& state = Global(kGlobal_interaction_state);
    // Moving the state on to 2 makes this test fail in later steps, so the conversation starts
    // once for each time the state is set to 1.
    if (state == kMayStart && FirstOf(obj_player_parent, kSlot_x) > Var(self, kSlot_x)) {
        state = kStarted;
        scr_start_dialogue(self, other, GMLVarHandle(1));
        SetOnAll(obj_player_parent, kSlot_show_talk_indicator, GMLVarHandle(0));
    }
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (instance_exists(obj_dialogue_box) && state == kStarted) {
        // From 0 the frame needs about 25 steps of 0.2 to reach 5, then holds there until the box
        // closes.
        if (frame < kTalkFrame)
            frame += kFrameStep;
    } else {
        if (frame > 0)
            frame -= kFrameStep;
        // Every step after the conversation (kept).
        if (state == kStarted)
            SetOnAll(obj_player_parent, kSlot_show_talk_indicator, GMLVarHandle(1));
    }
}

} // namespace gml
