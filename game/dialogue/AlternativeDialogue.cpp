#include "game/dialogue/AlternativeDialogue.h"

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace alternative_dialogue {

constexpr double kPortraitScale = 1.5;


// The box's portrait and its frame; a frame of 0 is the box's own from its creation and is not written.
void ShowOnBox(GMLObjectInstance* box, const GMLVarHandle& portrait, int32_t frame)
{
    Var(box, kSlot_portrait_sprite) = portrait;
    if (frame > 0)
        Var(box, kSlot_line_count) = frame;
}

// Every level controller: the scale first where it is 1.5, then the portrait.
void ShowOnControllers(const GMLVarHandle& portrait, bool scale)
{
    With(obj_level_controller, [&](GMLObjectInstance* controller) {
        if (scale) {
            Var(controller, kSlot_image_xscale) = kPortraitScale;
            Var(controller, kSlot_image_yscale) = kPortraitScale;
        }
        Var(controller, kSlot_portrait_sprite) = portrait;
    });
}

void RunRoomSteps(const RoomWideStatements& steps, GMLObjectInstance* box)
{
    if (steps.frozen)
        Var(box, kSlot_portrait_frame_speed) = 0;
    if (steps.portrait) {
        ShowOnBox(box, *steps.portrait, steps.frame);
        ShowOnControllers(*steps.portrait, steps.scale);
    }
}

// A case's steps in order: hold the frame, portrait and frame, the speaker's fade, the pickups, the controllers,
// the pages, the last page's index, the flag.
void RunConversation(const AlternativeConversation& row, GMLObjectInstance* box)
{
    if (row.frozen)
        Var(box, kSlot_portrait_frame_speed) = 0;
    if (!row.roomWide)
        ShowOnBox(box, *row.portrait, row.frame);
    if (row.fadeColour) {
        const GMLVarHandle& colour = *row.fadeColour;
        With(obj_fade, [&](GMLObjectInstance* fade) {
            Var(fade, kSlot_dialogue_flag) = Var(fade, kSlot_current_colour) == colour ? 1 : 0;
        });
    }
    if (row.pickupMode)
        With(obj_pickup_260, [](GMLObjectInstance* pickup) { Var(pickup, kSlot_mode) = 1; });
    if (!row.roomWide)
        ShowOnControllers(*row.portrait, row.scale);
    GMLVarHandle& first = Var(box, kSlot_dialogue_lines);
    GMLVarHandle& second = Var(box, kSlot_dialogue_lines_second);
    const std::span<const AlternativePage> pages = AlternativePages().subspan(size_t(row.firstPage), size_t(row.pages));
    for (size_t i = 0; i < pages.size(); ++i) {
        first.Index(int32_t(i)) = std::u16string(pages[i].first);
        second.Index(int32_t(i)) = std::u16string(pages[i].second);
    }
    Var(box, kSlot_dialogue_amount_73) = row.pages - 1;
    if (row.global >= 0)
        Global(row.global) = 1;
}

} // namespace alternative_dialogue
} // namespace

using namespace alternative_dialogue;

void scr_start_alternative_dialogue(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& conversation)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_start_alternative_dialogue")) {
        (*fake)(self, other, {conversation});
        return;
    }
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_dialogue_box.ToObject());
    With(obj_level_controller, [](GMLObjectInstance* controller) {
        Var(controller, kSlot_image_xscale) = 1;
        Var(controller, kSlot_image_yscale) = 1;
    });
    GMLObjectInstance* box = made.ToInstance();
    if (!box)
        return;

    // One test per room, in the order of the cases; a room's own steps run before its keys are looked at, and
    // each key test stands by itself (no two cases share a key).
    const std::span<const AlternativeConversation> rows = AlternativeConversations();
    for (size_t begin = 0; begin < rows.size();) {
        size_t end = begin + 1;
        while (end < rows.size() && rows[end].room == rows[begin].room)
            ++end;
        if (InConversationRoom(rows[begin])) {
            for (const RoomWideStatements& steps : AlternativeRoomSteps()) {
                if (steps.room == rows[begin].room)
                    RunRoomSteps(steps, box);
            }
            for (size_t i = begin; i < end; ++i) {
                if (ConversationKeyHolds(rows[i], conversation))
                    RunConversation(rows[i], box);
            }
        }
        begin = end;
    }
}

} // namespace gml
