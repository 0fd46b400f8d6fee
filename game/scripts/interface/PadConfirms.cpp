/*
 * Carries out a confirm press on the dialogue box, the conversation screens and the closing
 * screens by changing the screen instance's variables. Each pad script wraps its body in Confirm,
 * so a fake can replace it. The conversation screens first pass ListDelayed, then step through
 * their lines with NextListLine, and act on the page or the end only when no line is left. Most
 * outcomes are flags raised on the instance, not direct screen changes.
 */
#include "game/scripts/interface/PadConfirms.h"

#include "game/dialogue/TextSets.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace pad_confirms {

constexpr int32_t kDialogueDelay = 10;
constexpr int32_t kListDelay = 2;
constexpr int32_t kLastPage = 4;

// Runs the body at once unless a fake is installed under that name. The fake then replaces the
// body completely.
template <typename Body>
void Confirm(const char* name, GMLObjectInstance* self, GMLObjectInstance* other, Body body)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor(name)) {
        (*fake)(self, other, {});
        return;
    }
    body();
}

// A list screen takes no press while its delay runs; a press it takes arms the delay.
bool ListDelayed(GMLObjectInstance* self)
{
    // Testing and arming are one step, so call this once per press. The delay is armed even if the
    // press then changes nothing, as with no reply selected.
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0)
        return true;
    delay = kListDelay;
    return false;
}

// The next line of a list screen, starting the portrait transition when the next line's portrait differs;
// false on the last line.
bool NextListLine(GMLObjectInstance* self)
{
    GMLVarHandle& line = Var(self, kSlot_line_index);
    if (!(line < Var(self, kSlot_dialogue_amount_73)))
        return false;
    const GMLVarHandle& portraits = Var(self, kSlot_portrait_sprites);
    // Both portraits are read before the line moves on, since afterwards the same indexes would
    // compare the wrong pair.
    const GMLVarHandle next = portraits.Index(line.ToInt() + 1);
    const GMLVarHandle current = portraits.Index(line.ToInt());
    if (next > current || next < current)
        Var(self, kSlot_scene_flag_223) = 1;
    line = line + 1;
    return true;
}

} // namespace pad_confirms
} // namespace

using namespace pad_confirms;

void scr_pad_dialogue_advance(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Confirm("scr_pad_dialogue_advance", self, other, [&] {
        GMLVarHandle& line = Var(self, kSlot_line_index);
        if (line < Var(self, kSlot_dialogue_amount_73)) {
            line = line + 1;
        } else {
            // Only the box with this portrait clears the indicator, and it does so on every
            // obj_npc_66 instance.
            if (Var(self, kSlot_portrait_sprite) == spr_172)
                With(obj_npc_66, [](GMLObjectInstance* person) { Var(person, kSlot_show_talk_indicator) = 0; });
            instance_destroy(GMLVarHandle(self));
        }
        // Set whether the box advanced or ended.
        Var(self, kSlot_delay_timer) = kDialogueDelay;
    });
}

void scr_pad_list_toggle_750(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Confirm("scr_pad_list_toggle_750", self, other, [&] {
        GMLVarHandle& selection = Var(self, kSlot_menu_selection);
        // No selection is first treated as choice 0, so -1 becomes 0 and then 1. Without this step
        // it would end at 0.
        if (selection < 0)
            selection = 0;
        selection = selection == 0 ? 1 : 0;
    });
}

// Works in two phases, told apart by lines_filled. At 1 the screen waits for a reply, and a press
// loads the chosen text set; otherwise a press steps through the lines. After a page's last line
// the next page's reply phase begins, until page 4 runs out and the end flag is raised.
void ReplyScreenConfirm(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (ListDelayed(self))
        return;
    GMLVarHandle& page = Var(self, kSlot_scene_counter_277);
    if (Var(self, kSlot_lines_filled) == 1) {
        const GMLVarHandle& selection = Var(self, kSlot_menu_selection);
        if (selection > -1) {
            // Choice 0 takes its title from array 323 and a higher one from array 324, both at the
            // current page. The page was raised when the reply phase began, so after page 0 the
            // entry used is 1.
            const int32_t titles = selection == 0 ? kSlot_scene_array_323 : kSlot_scene_array_324;
            const GMLVarHandle title = Var(self, titles).Index(page.ToInt());
            scr_fill_text_set(self, other, title);
            Var(self, kSlot_scene_flag_223) = 1;
        }
        return;
    }
    if (NextListLine(self))
        return;
    // Pages 0 to 3 lead to another page. The line goes back to 0 so that the next text starts at
    // its beginning.
    if (page < kLastPage) {
        Var(self, kSlot_lines_filled) = 1;
        page = page + 1;
        Var(self, kSlot_scene_flag_223) = 1;
        Var(self, kSlot_line_index) = 0;
        return;
    }
    Var(self, kSlot_scene_flag_271) = 1;
}

void TalkScreenConfirm(GMLObjectInstance* self)
{
    if (ListDelayed(self))
        return;
    // There are no pages or replies here, so the first press on the last line raises the end flag.
    if (!NextListLine(self))
        Var(self, kSlot_scene_flag_271) = 1;
}

void scr_pad_list_confirm_750(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Confirm("scr_pad_list_confirm_750", self, other, [&] { ReplyScreenConfirm(self, other); });
}

void scr_pad_list_confirm_814(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Confirm("scr_pad_list_confirm_814", self, other, [&] { TalkScreenConfirm(self); });
}

void scr_pad_credits_exit(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Confirm("scr_pad_credits_exit", self, other, [&] { Var(self, kSlot_screen_flag_380) = 1; });
}

void scr_pad_end_credits_exit(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Confirm("scr_pad_end_credits_exit", self, other, [&] {
        Var(self, kSlot_image_index) = 0;
        Var(self, kSlot_sprite_index) = spr_1246;
        Var(self, kSlot_menu_locked) = 1;
    });
}

void scr_pad_confirm_screen_138(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Confirm("scr_pad_confirm_screen_138", self, other, [&] {
        // A press counts from 1 upwards: at 0.99 it is ignored, at 1 it locks the menu.
        if (!(Var(self, kSlot_speed_factor) < 1))
            Var(self, kSlot_menu_locked) = 1;
    });
}

void scr_results_confirm(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Confirm("scr_results_confirm", self, other, [&] {
        // Presses before the flag is 1 are dropped, not remembered.
        if (Var(self, kSlot_screen_flag_358) == 1)
            Var(self, kSlot_menu_locked) = 1;
    });
}

} // namespace gml
