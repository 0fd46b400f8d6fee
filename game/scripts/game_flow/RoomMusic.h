#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The music track of a room: a level room plays its own track while the level is active and the home track
// otherwise; scene rooms have one track; the between-level screens set global.music_track themselves.

struct RoomTrackRow {
    const GMLVarHandle* room;
    const char16_t* track;
};

// Rooms after which the level controllers' music is replaced by a track of their own (null places unused).
struct TransitionTrackRow {
    std::array<const GMLVarHandle*, 9> rooms;
    const char16_t* track;
};

// While global.level_active is 1; the first kLevelsWithHomeTrack rows otherwise play the home track.
std::span<const RoomTrackRow> ActiveLevelTracks();
inline constexpr int32_t kLevelsWithHomeTrack = 12;
std::span<const RoomTrackRow> SceneTracks();
std::span<const TransitionTrackRow> TransitionTracks();

// The room's track (the working directory, then the track's name behind a backslash); undefined for a room
// without one, after the transition rooms have set global.music_track and cleared the controllers' flag.
GMLVarHandle scr_room_music(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& r);

} // namespace gml
