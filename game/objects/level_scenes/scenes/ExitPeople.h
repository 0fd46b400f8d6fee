#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLEvents.h"

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The people who stand in for the player character at level exits (children of obj_player_parent).

// How a person's entry starts once it has turned to 0 and waited: sprite 367 becomes 1238 with sound 68, or
// sound 68 while the level controller is not yet locked.
enum class ExitEntry { SpriteSwitch, UnlockedSound };
// What the person hands the level controller as target_room.
enum class ExitDestination { NextRoom, PreviousRoom, Room166, Room31 };

// One exit person's differences: its step handler, the entry, the destination and the frame its entry stops at.
struct ExitPersonRow {
    int32_t object;
    GMLEventHandler step;
    ExitEntry entry;
    ExitDestination destination;
    int32_t lastFrame;
};
// 751, 754, 822, 825.
std::span<const ExitPersonRow> ExitPersonRows();

// The create of 751 and 754: still frames, a wait of 5 steps.
void shared_create_person_wait(GMLObjectInstance* self, GMLObjectInstance* other);
// The exit step of each row: turn towards 0 by 6 degrees a step; at 0 wait out wait_timer; then start the entry,
// lock the level controller towards the destination (every step) and play the entry up to its last frame.
void obj_npc_751_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_754_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_822_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_825_step(GMLObjectInstance* self, GMLObjectInstance* other);
// 822: the wait, its mask offsets, and every obj_player in sprite 1411 or 134 drops its weapon (a thrown weapon
// 17 with no ammunition). Its room end clears world_flag_345 of every obj_scene_819 and removes it.
void obj_npc_822_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_822_room_end(GMLObjectInstance* self, GMLObjectInstance* other);
// 825: the wait, its mask offsets, and global.mask_chosen 1.
void obj_npc_825_create(GMLObjectInstance* self, GMLObjectInstance* other);
// 821 rises (frames 0 to 27 by 0.25) facing 90, with its first 32 mask offsets cleared; from frame 20 it switches
// every obj_scene_819 still in its first mode to the second, once each (sound 67, an obj_effect_820 sliding left);
// at the end an obj_player takes its place.
void obj_npc_821_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_821_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
