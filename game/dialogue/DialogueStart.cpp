/*
 * Opens a dialogue box and fills it from the conversation table, unless a registered fake or the
 * alternative script takes the whole call first. The table is walked block by block; in a block
 * for the current room the room-wide statements run first, then the rows whose key holds. Rows
 * write to the box, the level controllers, the fades, the pickups and the globals, so a later
 * matching row overwrites what an earlier one set.
 */
#include "game/dialogue/DialogueStart.h"

#include "game/dialogue/AlternativeDialogue.h"
#include "game/dialogue/ConversationTable.h"
#include "game/dialogue/TutorialDialogue.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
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
namespace dialogue_start {

constexpr int32_t kAlternativeMask = 19;
constexpr double kPortraitScale = 1.5;


// Without scale the controllers keep the 1 that scr_start_dialogue gave them before the rows ran.
void ControllersShow(const GMLVarHandle& portrait, bool scale)
{
    With(obj_level_controller, [&](GMLObjectInstance* controller) {
        Var(controller, kSlot_portrait_sprite) = portrait;
        if (scale) {
            Var(controller, kSlot_image_xscale) = kPortraitScale;
            Var(controller, kSlot_image_yscale) = kPortraitScale;
        }
    });
}

void RunRoomWide(const RoomWideStatements& statements, GMLObjectInstance* box)
{
    if (box && statements.portrait)
        Var(box, kSlot_portrait_sprite) = *statements.portrait;
    if (box && statements.frozen)
        Var(box, kSlot_portrait_frame_speed) = 0;
    if (box && statements.frame >= 0)
        Var(box, kSlot_line_count) = statements.frame;
    // The scale travels with the portrait: statements that name no portrait leave the controllers
    // alone, whatever their scale says.
    if (statements.portrait)
        ControllersShow(*statements.portrait, statements.scale);
}

// A conversation's body in the script's order: the box's portrait and frame, the fades and pickups, the
// controllers' portrait and scale, the lines, the last index, the flags.
void RunConversation(const ConversationRow& row, GMLObjectInstance* box)
{
    // For a room-wide row these were set by RunRoomWide before the key tests; the row's own values
    // are skipped here and for the controllers below.
    if (!row.roomWide) {
        if (box && row.portrait)
            Var(box, kSlot_portrait_sprite) = *row.portrait;
        if (box && row.frozen)
            Var(box, kSlot_portrait_frame_speed) = 0;
        if (box && row.frame >= 0)
            Var(box, kSlot_line_count) = row.frame;
    }
    if (row.fadeColour) {
        const GMLVarHandle& colour = *row.fadeColour;
        With(obj_fade, [&](GMLObjectInstance* fade) {
            // Fades of another colour are written 0, which also clears a flag left by an earlier
            // conversation.
            Var(fade, kSlot_dialogue_flag) = Var(fade, kSlot_current_colour) == colour ? 1 : 0;
        });
    }
    if (row.pickupMode)
        With(obj_pickup_260, [](GMLObjectInstance* pickup) { Var(pickup, kSlot_mode) = 1; });
    if (!row.roomWide && row.portrait)
        ControllersShow(row.controllerPortrait ? *row.controllerPortrait : *row.portrait, row.scale);
    if (box) {
        GMLVarHandle& first = Var(box, kSlot_dialogue_lines);
        GMLVarHandle& second = Var(box, kSlot_dialogue_lines_second);
        // With firstId 100 and 3 pairs, pair 0 takes texts 100 and 101 and pair 2 takes 104 and
        // 105.
        for (int32_t i = 0; i < row.pairs; ++i) {
            first.Index(i) = GameText(row.firstId + 2 * i);
            second.Index(i) = GameText(row.firstId + 2 * i + 1);
        }
        Var(box, kSlot_dialogue_amount_73) = row.last;
    }
    // Outside the box test, so the flag is set even when there is no box to fill. Index 0 counts
    // as a global; a negative one means none.
    if (row.global >= 0)
        Global(row.global) = 1;
}

} // namespace dialogue_start
} // namespace

using namespace dialogue_start;

void scr_start_dialogue(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& conversation)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_start_dialogue")) {
        (*fake)(self, other, {conversation});
        return;
    }
    if (Global(kGlobal_mask_number) == kAlternativeMask && Global(kGlobal_mask_chosen) == 1) {
        scr_start_alternative_dialogue(self, other, GMLVarHandle(conversation));
        return;
    }
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    // The box's create event runs within this call, so its defaults (frame 0, speed 0.15) are in
    // place before a row replaces them.
    instance_create(made, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_dialogue_box.ToObject());
    With(obj_level_controller, [](GMLObjectInstance* controller) {
        Var(controller, kSlot_image_xscale) = 1;
        Var(controller, kSlot_image_yscale) = 1;
    });

    // Every block's room test is made; a block's statements before its keys run first, then each key test by
    // itself (no else).
    const std::span<const ConversationRow> rows = ConversationRows();
    for (size_t begin = 0; begin < rows.size();) {
        size_t end = begin + 1;
        // Blocks are cut by comparing room pointers, so a room's rows must stay adjacent: split in
        // two, its room-wide statements would run twice. The room test below reads just the
        // block's first row, so alsoRoom has to be set there.
        while (end < rows.size() && rows[end].room == rows[begin].room)
            ++end;
        if (InConversationRoom(rows[begin])) {
            GMLObjectInstance* box = Var(self, kSlot_new_instance).ToInstance();
            for (const RoomWideStatements& statements : RoomWideRows()) {
                if (statements.room == rows[begin].room)
                    RunRoomWide(statements, box);
            }
            for (size_t i = begin; i < end; ++i) {
                // A tutorial row skips the key test, since the script it calls matches the
                // conversation number itself.
                if (rows[i].tutorial) {
                    scr_fill_tutorial_dialogue(self, other, GMLVarHandle(conversation),
                                               GMLVarHandle(Var(self, kSlot_new_instance)));
                    continue;
                }
                if (ConversationKeyHolds(rows[i], conversation))
                    RunConversation(rows[i], box);
            }
        }
        begin = end;
    }
}

} // namespace gml
