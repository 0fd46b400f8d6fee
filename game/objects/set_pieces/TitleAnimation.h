#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_title_animation (object 374), the animated title card, placed in the card's room. It has no step: every
// state change, sound and the room change happen in its draw, one update per draw. The card slides a pair
// together, shakes an emblem over spreading layer pairs, grows a mirrored pair, counts down and letters the title,
// then shows the final picture and moves to the next room in room order.

// The counters' start values (facing a random phase).
void obj_title_animation_create(GMLObjectInstance *self, GMLObjectInstance *other);
// The music muted, then the title music started (which restores the user's volume).
void obj_title_animation_room_end(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_title_animation_draw(GMLObjectInstance *self, GMLObjectInstance *other);

// The card's sprite draws. A row draws one copy, or a mirrored pair whose second copy takes the other side (and,
// with mirrorXScale, the negated x scale); an outlined copy is four black copies one pixel left, right, up and
// down, then the copy itself.
enum class LayerFrame : uint8_t { Fixed, PairSlide, Frame411PlusThreeI, Countdown299, Frame443, Shake288, Frame412, Frame334 };
enum class LayerOffset : uint8_t { None, CopyX, SpreadThreeI, GrowFourK, Shake };
enum class LayerScale : uint8_t { One, SpreadTenthI, Grow };
enum class LayerColour : uint8_t { Blend, OutlinedBlend, OutlinedWhiteToRed };
struct TitleLayerRow {
  int32_t row; // as the card's table numbers them, 1 to 8
  const GMLVarHandle *sprite;
  LayerFrame frame;
  int32_t copies;    // 1, or 2 for a mirrored pair
  double firstSide;  // the side of the first copy's x offset (+1 right, -1 left)
  LayerOffset offset;
  double yOffset;    // below the centre, besides the offset's own
  LayerScale scale;
  bool mirrorXScale;
  LayerColour colour;
};
std::span<const TitleLayerRow> TitleLayerRows();

} // namespace gml
