#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The extruded text pop-ups: one line of waving letters in the middle of the screen that swell, shrink and fade,
// then go. obj_text_popup_174 and obj_text_popup_802 carry a caption their creator sets; obj_text_popup_182 is the
// level-clear caption, which also switches the music (and in room 142 leaves the "\restartmusic" marker). One
// draw serves the three; what differs is a row.
struct TextPopupRow {
  int32_t object;
  double angleStep;        // the animation angle's gain per draw, up to 360
  const GMLVarHandle *font;
  bool yieldsToLevelClear; // destroyed undrawn while an obj_text_popup_182 exists
};
std::span<const TextPopupRow> TextPopupRows();

// 174 and 802: the placeholder caption 1513, the phases at 0.
void obj_text_popup_174_create(GMLObjectInstance *self, GMLObjectInstance *other);
// The level-clear caption 1624, the achievement of room 32, the music of the cleared level.
void obj_text_popup_182_create(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_text_popup_174_draw(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_text_popup_802_draw(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_text_popup_182_draw(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
