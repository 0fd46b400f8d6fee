#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Which room follows which: the level chain, the rooms after the level-start screen, after a level's exit and
// after a scene, and the caption screens' fixed sequence. Rooms compare with the runtime's value equality with
// the room constants; the first matching row applies.

// A finished level: the level rooms it follows (up to three), the next level room, what the row sets besides
// (zero or null: nothing) and the room to enter.
struct NextRoomRow {
    const GMLVarHandle* levelRooms[3];
    const GMLVarHandle* newLevelRoom;
    int32_t chapterTitles[2]; // string ids of the chapter transition's two titles
    const GMLVarHandle* chapterNextRoom; // global.next_room: entered after the titles
    const GMLVarHandle* chapterRoom;
    int32_t subtitleText;
    int32_t nameText;
    const char16_t* music; // the caller's music_file
    bool musicBehindWorkingDirectory;
    const GMLVarHandle* result;
};

struct RoomPairRow {
    const GMLVarHandle* room;
    const GMLVarHandle* result;
};

std::span<const NextRoomRow> NextRoomRows();
// The rooms after the level-start screen, by the level's first room.
std::span<const RoomPairRow> ScreenReturnRows();
// The between-level rooms, after which the screen returns to the current level room.
std::span<const GMLVarHandle* const> BetweenLevelRooms();
// The rooms whose exit leads elsewhere than room 30; tested after the default is set.
std::span<const RoomPairRow> LevelExitRows();
// The scene rooms after room 146.
std::span<const RoomPairRow> SceneExitRows();
std::span<const GMLVarHandle* const> CaptionRoomSequence();

// Advances global.level_room past the finished level and gives the room to enter; undefined (nothing changed)
// for a room not in the chain.
GMLVarHandle scr_next_room_after_level(GMLObjectInstance* self, GMLObjectInstance* other,
                                       const GMLVarHandle& levelRoom);
// The room to enter after the level-start screen, by the current room; undefined for a room without a row.
GMLVarHandle scr_return_room_after_screen(GMLObjectInstance* self, GMLObjectInstance* other);
// The room after a level's exit: room 30 unless the level has a row.
GMLVarHandle scr_room_after_level_exit(GMLObjectInstance* self, GMLObjectInstance* other,
                                       const GMLVarHandle& exitedRoom);
// The room after the current scene room; the current room itself for a room without a row.
GMLVarHandle scr_scene_exit_room(GMLObjectInstance* self, GMLObjectInstance* other);
// global.room_sequence := the caption sequence as a new list; the first room is entered at the next frame.
void scr_start_room_sequence(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
