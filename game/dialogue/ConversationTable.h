#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// How a conversation's key is tested against the script's argument.
enum class ConversationKey : uint8_t {
    None,    // no test: the conversation runs whenever its room block runs
    Integer, // argument == key as a value against an int (1.0 matches 1; undefined and texts count as 0)
    Object,  // argument == the object, as two values (the object or one of its or its descendants' instances)
};

// A row's room block (its room or its second room) is the current room; rows of either conversation table.
template <class Row> bool InConversationRoom(const Row& row)
{
    return room == *row.room || (row.alsoRoom && room == *row.alsoRoom);
}

// A row's key holds for the script's argument.
template <class Row> bool ConversationKeyHolds(const Row& row, const GMLVarHandle& conversation)
{
    switch (row.keyKind) {
    case ConversationKey::None:
        return true;
    case ConversationKey::Integer:
        return conversation == row.key;
    case ConversationKey::Object:
        return conversation == *row.keyObject;
    }
    return false;
}

// One conversation of scr_start_dialogue. Rows of one room stand together and form that room's block; the blocks
// and the key tests follow each other in the order of the rows. Resources are the registry's constants.
struct ConversationRow {
    const GMLVarHandle* room;          // the room the block tests
    const GMLVarHandle* alsoRoom;      // a second room the block accepts, or null
    ConversationKey keyKind;
    int32_t key;                       // the integer key
    const GMLVarHandle* keyObject;     // the object key
    const GMLVarHandle* portrait;      // the box's portrait (and the controllers'); null for none
    int32_t pairs;                     // line pairs filled from firstId on, two ids a pair
    int32_t firstId;
    int32_t last;                      // the box's dialogue_amount_73 (pairs - 1)
    int32_t global;                    // the global set to 1, or -1
    bool frozen;                       // the box's portrait_frame_speed := 0
    int32_t frame;                     // the box's portrait frame (line_count), or -1
    const GMLVarHandle* fadeColour;    // obj_fade's dialogue_flag by its current_colour, or null
    bool pickupMode;                   // every obj_pickup_260 gets mode 1
    bool scale;                        // the controllers are drawn at 1.5
    const GMLVarHandle* controllerPortrait; // what the controllers draw instead of the portrait, or null
    bool tutorial;                     // the block hands the box to scr_fill_tutorial_dialogue
    bool roomWide;                     // portrait, frame and scale come from the block's statements before the keys
};

// Statements of a room block that stand before its key tests, so they run for every key in that room: the box's
// portrait and frame, then a pass over the controllers for the portrait and scale.
struct RoomWideStatements {
    const GMLVarHandle* room;
    bool frozen;
    const GMLVarHandle* portrait; // null for none
    int32_t frame;                // -1 for none
    bool scale;
};

// The table, in the script's order.
std::span<const ConversationRow> ConversationRows();
std::span<const RoomWideStatements> RoomWideRows();

} // namespace gml
