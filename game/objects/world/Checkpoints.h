#pragma once

namespace gml {

class GMLObjectInstance;

// The checkpoint objects: each saves the whole game to "tempsave.sav" (global.checkpoint_saved 1 only while the
// save is written).

// The view 0 tilt toward the room's centre, run with every player-family instance as self.
void CheckpointViewTilt();
// global.checkpoint_saved := 1; game_save(working_directory + "\tempsave.sav"); global.checkpoint_saved := 0.
void SaveCheckpointFile();

// obj_checkpoint_302 (object 302): at room start, in the left half of a room whose level is active, it freezes
// the level, wakes its companions, tilts the view and saves; its alarms swap the player for character 67 and
// back; once a companion is closing and no enemy is left, the level runs again under a text popup. Its draw is
// shared_draw_self.
void obj_checkpoint_302_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_checkpoint_302_other4(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_checkpoint_302_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Swaps each obj_player for character 67 (waiting 2 steps at a time while the player is persistent).
void obj_checkpoint_302_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// Swaps each character 67 back for an obj_player.
void obj_checkpoint_302_alarm1(GMLObjectInstance* self, GMLObjectInstance* other);

// obj_checkpoint_helper_304 (object 304): once woken it waits, opens to frame 12, releases one obj_enemy_37 at
// (x - 20, y), rebuilds the motion grid, waits 100 steps and closes. Drawn by the host's default drawing.
void obj_checkpoint_helper_304_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_checkpoint_helper_304_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_checkpoint_helper_304_step(GMLObjectInstance* self, GMLObjectInstance* other);

// obj_scene_133 (object 133): saves two steps after its creation; used with the left button (or the pad) by a
// player standing against it and not right of it, it tilts the view and brings in obj_boss_298; until used it
// draws a bobbing hint.
void obj_scene_133_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_133_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_133_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_133_mouse50(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_133_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
