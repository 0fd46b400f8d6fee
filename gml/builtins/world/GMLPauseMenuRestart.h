#pragma once

namespace gml {

class GMLObjectInstance;

// The pause menu's "restart level": the level in progress is abandoned and started again from global.last_room.
// The mask choice, the checkpoint and the pause flags are cleared, the mask file "\mask.tmp" goes, every other
// kept room is released, every dynamic sprite queued for removal and every sound stopped, scr_reset_level_stats
// runs (self and other passed on), and the room is requested: the current one again (room_restart) when it is
// global.last_room, else global.last_room through the `room` global; the next frame's room change enters it. The
// first four elements of global.game_array_625 are cleared, the level's music (global.level_music) is started
// unless it is already the current track, and the music gain ends at global.music_volume.
void pause_menu_restart_level(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
