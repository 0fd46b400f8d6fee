#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_mask_unlock_screen (object 163), in the mask room: reveals the level's
// own mask (when earned) and the masks picked up in the level, one per confirm,
// marks them unlocked, then fades out, records the level as completed, saves and
// leaves for the next room.

void obj_mask_unlock_screen_create(GMLObjectInstance *self,
                                   GMLObjectInstance *other);
// Alarm 0 (set to 100 by the create) does nothing.
void obj_mask_unlock_screen_alarm0(GMLObjectInstance *self,
                                   GMLObjectInstance *other);
// The pad's confirm, the platform update, the title text painted into
// global.view_surface.
void obj_mask_unlock_screen_step(GMLObjectInstance *self,
                                 GMLObjectInstance *other);
// The mouse's confirm, unless in pad mode.
void obj_mask_unlock_screen_global_left_press(GMLObjectInstance *self,
                                              GMLObjectInstance *other);
// The scene, the reveal's progress, the mask, the title, the flash, the scan
// lines, and once locked the fade-out and the leaving.
void obj_mask_unlock_screen_draw(GMLObjectInstance *self,
                                 GMLObjectInstance *other);

// A level's room and its own mask.
struct LevelMaskRow {
  const GMLVarHandle *room;
  int32_t mask;
};
std::span<const LevelMaskRow> LevelMaskRows();

} // namespace gml
