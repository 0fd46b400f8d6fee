#pragma once

#include <cstdint>
#include <span>

#include "game/dialogue/ConversationTable.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// One page of the box: two lines shown together. The texts are the script's own, the same in every language.
struct AlternativePage {
    const char16_t* first;
    const char16_t* second; // may be empty
};

// One conversation told while mask 19 is worn: its room (or two), its key, its pages (a run of the page list) and
// what it sets beside the lines. Resources are the registry's constants.
struct AlternativeConversation {
    const GMLVarHandle* room;
    const GMLVarHandle* alsoRoom;    // a second room that starts the same conversation, or null
    ConversationKey keyKind;
    int32_t key;                     // the integer key
    const GMLVarHandle* keyObject;   // the object key
    int32_t firstPage;               // into AlternativePages()
    int32_t pages;
    const GMLVarHandle* portrait;
    int32_t frame;                   // the box's portrait frame; 0 leaves the box's own 0
    bool frozen;                     // the box's portrait_frame_speed := 0
    bool scale;                      // the controllers are drawn at 1.5
    const GMLVarHandle* fadeColour;  // obj_fade's dialogue_flag by its current_colour, or null
    bool pickupMode;                 // every obj_pickup_260 gets mode 1
    int32_t global;                  // the global set to 1, or -1
    bool roomWide;                   // portrait, frame and scale come from the room's steps
};

// The conversations in the script's order, their pages, and the steps that run in a room before its keys are
// looked at (RoomWideStatements: the frame hold, or the portrait, frame and scale).
std::span<const AlternativeConversation> AlternativeConversations();
std::span<const AlternativePage> AlternativePages();
std::span<const RoomWideStatements> AlternativeRoomSteps();

// The conversations told while mask 19 is worn and chosen: a new dialogue box at self's place (into self's
// new_instance), the controllers back to scale 1, then the conversation of the current room and the argument.
void scr_start_alternative_dialogue(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& conversation);

} // namespace gml
