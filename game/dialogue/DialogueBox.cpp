/*
 * Runs an open conversation box from its creation to its closing. In pad mode the step event reads
 * the confirm button; in mouse mode the global mouse events take the input and the step just runs
 * the delay and the portrait. Both modes use the same skip count and close through CloseBox when
 * it runs out. The mode is read again at each event, so input can change hands while a box is
 * open.
 */
#include "game/dialogue/DialogueBox.h"

#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/PadChecks.h"
#include "game/scripts/interface/PadConfirms.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace dialogue_box {

constexpr int32_t kPressDelay = 10;
constexpr int32_t kSkipSteps = 30;
constexpr double kPortraitSpeed = 0.15;

bool PadMode() { return Global(kGlobal_gamepad_mode) == 1; }

// The end of a conversation: the people's talk indicators go off after their own conversation; the box leaves at
// the end of the frame (a second close in the same frame queues it no further).
void CloseBox(GMLObjectInstance* self)
{
    if (Var(self, kSlot_portrait_sprite) == spr_172)
        With(obj_npc_66, [](GMLObjectInstance* person) { Var(person, kSlot_show_talk_indicator) = 0; });
    instance_destroy(GMLVarHandle(self));
}

// The latch tells a fresh press from a held one. The step of the press advances and is not
// counted; the next 30 held steps raise the count from 0 to 30, and the one after them closes the
// box.
void PadStep(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const bool down = scr_pad_confirm_held(self, other).ToBool();
    GMLVarHandle& latch = Var(self, kSlot_input_latch_a);
    GMLVarHandle& held = Var(self, kSlot_screen_counter_218);
    if (!down) {
        latch = 0;
        held = 0;
    } else if (latch == 0) {
        latch = 1;
        scr_pad_dialogue_advance(self, other);
    } else if (held < kSkipSteps) {
        held = held + 1;
    } else {
        CloseBox(self);
    }
}

} // namespace dialogue_box
} // namespace

using namespace dialogue_box;

void obj_dialogue_box_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_delay_timer) = kPressDelay;
    Var(self, kSlot_line_index) = 0;
    Var(self, kSlot_line_count) = 0;
    Var(self, kSlot_screen_counter_218) = 0;
    Var(self, kSlot_portrait_frame_speed) = kPortraitSpeed;
    if (PadMode()) {
        scr_init_input_latches(self, other);
        // Set after the latches are cleared, or the clearing would undo it. A confirm still held
        // from before the box goes straight to the skip count.
        Var(self, kSlot_input_latch_a) = 1;
    }
}

void obj_dialogue_box_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (PadMode())
        PadStep(self, other);
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0)
        delay = delay - 1;
    // line_count holds the portrait's frame, not a number of lines; at 0.15 a step, 20 steps move
    // it on by 3.
    GMLVarHandle& frame = Var(self, kSlot_line_count);
    frame = frame + Var(self, kSlot_portrait_frame_speed);
}

void obj_dialogue_box_global_right_button(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (PadMode())
        return;
    GMLVarHandle& held = Var(self, kSlot_screen_counter_218);
    if (held < kSkipSteps)
        held = held + 1;
    else
        CloseBox(self);
}

void obj_dialogue_box_global_left_press(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (PadMode() || Var(self, kSlot_delay_timer) > 0)
        return;
    GMLVarHandle& line = Var(self, kSlot_line_index);
    if (line < Var(self, kSlot_dialogue_amount_73))
        line = line + 1;
    else
        CloseBox(self);
    Var(self, kSlot_delay_timer) = kPressDelay;
}

void obj_dialogue_box_global_right_release(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (!PadMode())
        Var(self, kSlot_screen_counter_218) = 0;
}

} // namespace gml
