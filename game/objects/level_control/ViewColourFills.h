#pragma once

#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_overlay_23 (object 23) and obj_overlay_313 (object 313) fill the view, 60 pixels past each edge, with a
// slowly cycling two-colour gradient. Object 23 also adds a pulsing flash while global.enemy_amount_583 counts
// down (once per instance per draw) and drives the lighting plug-in at the flash's start and end.

// facing := random(1000); the lighting turned pink (23) or yellow (313); 23 remembers the flash counter.
void obj_overlay_23_create(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_overlay_313_create(GMLObjectInstance *self, GMLObjectInstance *other);
// The gradient, then (23) the flash.
void obj_overlay_23_draw(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_overlay_313_draw(GMLObjectInstance *self, GMLObjectInstance *other);

// The flash's two colours by global.screen_flag_663 and the mask-26 choice: each merged towards black by the
// flash's remaining share.
struct FlashColourRow {
  bool yellowFlag;
  bool mask26;
  const GMLVarHandle *back;
  const GMLVarHandle *text;
};
std::span<const FlashColourRow> FlashColourRows();

} // namespace gml
