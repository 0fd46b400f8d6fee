/*
 * Plays the title card as a chain of animations timed in draws, so each drawn frame is one tick.
 * Create fills the counters, and the draw both paints from them and moves them on. The phase only
 * rises, from 0 to 5, and each rise goes with a sound, which keeps a sound from starting twice.
 * Other counters open the next part when they reach their limit: slide, shake, growth, letters,
 * wait, final tiles, next room. What a layer looks like comes from its row in the table.
 */
#include "game/objects/set_pieces/TitleAnimation.h"

#include <string>

#include "engine/core/base/PNumbers.h"
#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/objects/front_end/title/StartupController.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kCardPhaseRange = 360;
constexpr double kCardSlideStart = 256;
constexpr double kCardSlideStep = 16;
constexpr double kCardShakeStart = 7.5;
constexpr double kCardCountdownStart = 12;
constexpr double kCardWaitDraws = 50;
constexpr double kCardFinalDraws = 20;

constexpr double kCardFrameStep = 0.2;
constexpr double kCardShakeStep = 0.5;
constexpr double kCardGrowStep = 0.05;
constexpr double kCardGrowSound = 0.65;
constexpr double kCardLetterStep = 0.25;
constexpr double kCardLetterEnd = 16;
constexpr double kCardLetter2Step = 0.7;
constexpr double kCardLetter2End = 37.6;
constexpr double kCardAfterCountStep = 0.5;
constexpr double kCardAfterCountEnd = 19;
constexpr double kCardSpreadStep = 0.03;
constexpr double kCardFinalFrameRate = 2.5;
constexpr int32_t kCardLayerPairs = 4;

const LetterboxRow kCardBars = {-1, 7.5};
// Under the doubled projection (w, h) is the screen's centre.
const VignetteRow kCardVignette = {1, VignetteSize::ByPort, 3, 30};

const TitleLayerRow kCardLayers[] = {
    {1, &spr_683, LayerFrame::PairSlide, 2, 1, LayerOffset::CopyX, 0, LayerScale::One, false, LayerColour::Blend},
    {2, &spr_684, LayerFrame::Frame411PlusThreeI, 2, -1, LayerOffset::SpreadThreeI, 0, LayerScale::SpreadTenthI,
     false, LayerColour::Blend},
    {3, &spr_687, LayerFrame::Countdown299, 1, 1, LayerOffset::None, 0, LayerScale::One, false,
     LayerColour::OutlinedBlend},
    {4, &spr_688, LayerFrame::Frame443, 1, 1, LayerOffset::None, 0, LayerScale::One, false, LayerColour::Blend},
    {5, &spr_689, LayerFrame::Fixed, 2, -1, LayerOffset::GrowFourK, 10, LayerScale::Grow, true, LayerColour::Blend},
    {6, &spr_685, LayerFrame::Shake288, 1, 1, LayerOffset::Shake, 0, LayerScale::One, false,
     LayerColour::OutlinedBlend},
    {7, &spr_691, LayerFrame::Frame412, 1, 1, LayerOffset::None, 29, LayerScale::One, false, LayerColour::Blend},
    {8, &spr_692, LayerFrame::Frame334, 1, 1, LayerOffset::None, 41, LayerScale::One, false,
     LayerColour::OutlinedWhiteToRed},
};

double CardView(const GMLVarHandle &array) { return array.ReadIndex(0).ToReal(); }
double CardReal(GMLObjectInstance *self, int32_t slot) { return Var(self, slot).ToReal(); }
// Frames are the integer part of the value.
int32_t CardFrame(double value) { return Quelm::truncateToInt32(value); }

// Rows are counted from 1 and found by position: 7 gives index 6. The number stored in the row is
// not looked at, so the table's order must be kept.
const TitleLayerRow &CardLayer(int32_t row) { return kCardLayers[row - 1]; }

int32_t CardLayerFrame(GMLObjectInstance *self, const TitleLayerRow &row, int32_t copy, double i) {
  switch (row.frame) {
  case LayerFrame::Fixed:
    return 0;
  case LayerFrame::PairSlide:
    return copy;
  case LayerFrame::Frame411PlusThreeI:
    // Pairs run the same animation 3 frames apart: at 2.4 pair 0 shows frame 2 and pair 3 shows
    // frame 11.
    return CardFrame(CardReal(self, kSlot_title_frame_411) + 3 * i);
  case LayerFrame::Countdown299:
    return CardFrame(CardReal(self, kSlot_title_countdown_299));
  case LayerFrame::Frame443:
    return CardFrame(CardReal(self, kSlot_title_frame_443));
  case LayerFrame::Shake288:
    return CardFrame(CardReal(self, kSlot_title_shake_288));
  case LayerFrame::Frame412:
    return CardFrame(CardReal(self, kSlot_title_frame_412));
  case LayerFrame::Frame334:
    return CardFrame(CardReal(self, kSlot_title_frame_334));
  }
  return 0;
}

// One copy (side +1 or -1) of a row for pair index i: its sprite draw or its outlined draw.
void DrawCardLayerCopy(GMLObjectInstance *self, const TitleLayerRow &row, int32_t copy, double i) {
  const double cx = CardView(view_wview) / 2;
  const double cy = CardView(view_hview) / 2;
  // The second copy takes the opposite side, so one row describes both halves of a pair.
  const double side = copy == 0 ? row.firstSide : -row.firstSide;
  const double s = CardReal(self, kSlot_title_spread_283);
  const double k = CardReal(self, kSlot_title_scale_276);
  double x = cx, y = cy + row.yOffset, rotation = 0;
  switch (row.offset) {
  case LayerOffset::None:
    break;
  case LayerOffset::CopyX:
    x += side * CardReal(self, kSlot_copy_x);
    break;
  case LayerOffset::SpreadThreeI:
    // The pairs fan out from the centre as the spread s rises: at s = 1 pair 3 sits 9 px out and 9
    // px down, turned 90 degrees and scaled to 1.3; at s = 0 its scale is 0.
    x += side * (3 * i * s);
    y += 3 * i * s;
    rotation = -side * (15 + 25 * i * s);
    break;
  case LayerOffset::GrowFourK:
    x += side * (4 * k);
    rotation = -side * (12 * k);
    break;
  case LayerOffset::Shake:
    x += CardReal(self, kSlot_step_x);
    y += CardReal(self, kSlot_step_y);
    break;
  }
  double scale = 1;
  if (row.scale == LayerScale::SpreadTenthI)
    scale = (1 + 0.1 * i) * s;
  if (row.scale == LayerScale::Grow)
    scale = k;
  // In a mirrored row the copy on side 1 gets a negative x scale and is flipped, while the one on
  // side -1 keeps its own shape.
  const double xScale = row.mirrorXScale ? -side * scale : scale;
  GMLSpriteRef *sprite = row.sprite->ToSprite();
  const int32_t frame = CardLayerFrame(self, row, copy, i);
  const double alpha = CardReal(self, kSlot_setpiece_flag_161);
  // Four black copies shifted by one pixel form the outline, so they must be drawn before the
  // coloured copy that covers their middle.
  if (row.colour != LayerColour::Blend) {
    const GMLColour *black = c_black.ToColour();
    draw_sprite_ext(sprite, frame, x - 1, y, xScale, scale, rotation, black, alpha);
    draw_sprite_ext(sprite, frame, x + 1, y, xScale, scale, rotation, black, alpha);
    draw_sprite_ext(sprite, frame, x, y - 1, xScale, scale, rotation, black, alpha);
    draw_sprite_ext(sprite, frame, x, y + 1, xScale, scale, rotation, black, alpha);
  }
  if (row.colour == LayerColour::OutlinedWhiteToRed) {
    // White at 0 and half way to red at 19; the counter ends near 37.8, just short of full red.
    const GMLColour tint = merge_color(*c_white.ToColour(), *c_red.ToColour(),
                                       CardReal(self, kSlot_title_frame_334) * (1.0 / 38));
    draw_sprite_ext(sprite, frame, x, y, xScale, scale, rotation, &tint, alpha);
    return;
  }
  draw_sprite_ext(sprite, frame, x, y, xScale, scale, rotation, Var(self, kSlot_image_blend).ToColour(), alpha);
}

void DrawCardLayer(GMLObjectInstance *self, const TitleLayerRow &row, double i = 0) {
  for (int32_t copy = 0; copy < row.copies; ++copy)
    DrawCardLayerCopy(self, row, copy, i);
}

// Step 9: the layer pairs, the count, the mirrored pair, the shaking emblem, and the card's updates.
void DrawCardEmblem(GMLObjectInstance *self) {
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  i = 0;
  for (int32_t pair = 0; pair < kCardLayerPairs; ++pair) {
    DrawCardLayer(self, CardLayer(2), i.ToReal());
    i += 1;
  }
  GMLVarHandle &count = Var(self, kSlot_title_countdown_299);
  // The start value 12 is left out, so nothing shows before the count has begun; then frames 11
  // down to 1 are drawn.
  if (count > 0 && count < kCardCountdownStart)
    DrawCardLayer(self, CardLayer(3));
  if (count == 0) {
    GMLVarHandle &after = Var(self, kSlot_title_frame_443);
    if (after < kCardAfterCountEnd)
      after += kCardAfterCountStep;
    DrawCardLayer(self, CardLayer(4));
  }
  GMLVarHandle &grow = Var(self, kSlot_title_scale_276);
  if (grow > 0)
    DrawCardLayer(self, CardLayer(5));

  // The shake sets both the emblem's frame and its offset range: at 7.5 the random part goes up to
  // 3.75, less 1.875, so each offset lies between about -1.9 and 1.9; at 0 the emblem stands
  // still.
  GMLVarHandle &shake = Var(self, kSlot_title_shake_288);
  // Each offset its own draw, x first.
  const GMLVarHandle range = GMLVarHandle(0.5 * shake.ToReal());
  const GMLVarHandle dx = random_value(range);
  Var(self, kSlot_step_x) = -0.25 * shake.ToReal() + dx.ToReal();
  const GMLVarHandle dy = random_value(range);
  Var(self, kSlot_step_y) = -0.25 * shake.ToReal() + dy.ToReal();
  DrawCardLayer(self, CardLayer(6));

  GMLVarHandle &phase = Var(self, kSlot_phase);
  // Growth waits until the shake has ended: 15 draws of 0.5 bring 7.5 to 0.
  if (shake > 0) {
    shake -= kCardShakeStep;
  } else {
    // This sound comes before the growth is complete, on the first draw that finds the scale past
    // 0.65.
    if (phase == 2 && grow > kCardGrowSound) {
      phase = 3;
      sound_play(snd_43.ToSound());
    }
    if (grow < 1) {
      grow += kCardGrowStep;
    } else {
      // Reached only once the growth is done. The count and both letter counters move together
      // from here: 12 draws for the count, 64 for the first letters and 54 for the second.
      if (phase == 3) {
        sound_play(snd_44.ToSound());
        phase = 4;
      }
      if (count > 0)
        count -= 1;
      GMLVarHandle &letters = Var(self, kSlot_title_frame_412);
      if (letters < kCardLetterEnd)
        letters += kCardLetterStep;
      GMLVarHandle &letters2 = Var(self, kSlot_title_frame_334);
      if (letters2 < kCardLetter2End)
        letters2 += kCardLetter2Step;
    }
  }
  // The phase is 1 only on the emblem's first draw, so this sound starts in the same draw as the
  // one that ended the slide.
  if (phase == 1) {
    sound_play(snd_46.ToSound());
    phase = 2;
  }
  GMLVarHandle &spread = Var(self, kSlot_title_spread_283);
  // Stepping after the layers are drawn makes the first draw use scale 0; 34 draws take the spread
  // to about 1.02.
  if (spread < 1)
    spread += kCardSpreadStep;
}

} // namespace

std::span<const TitleLayerRow> TitleLayerRows() { return kCardLayers; }

void obj_title_animation_create(GMLObjectInstance *self, GMLObjectInstance *) {
  Var(self, kSlot_facing) = random_real(kCardPhaseRange);
  Var(self, kSlot_copy_x) = kCardSlideStart;
  Var(self, kSlot_phase) = 0;
  Var(self, kSlot_title_shake_288) = kCardShakeStart;
  Var(self, kSlot_title_frame_411) = 0;
  Var(self, kSlot_title_countdown_299) = kCardCountdownStart;
  Var(self, kSlot_title_frame_443) = 0;
  Var(self, kSlot_title_frame_412) = 0;
  Var(self, kSlot_title_spread_283) = 0;
  Var(self, kSlot_title_scale_276) = 0;
  Var(self, kSlot_setpiece_flag_161) = 1;
  Var(self, kSlot_wait_timer) = kCardWaitDraws;
  Var(self, kSlot_world_timer_328) = kCardFinalDraws;
}

// Kept: the Part's "starts muted" does not hold, since music_play_file restores the user's volume.
void obj_title_animation_room_end(GMLObjectInstance *, GMLObjectInstance *) {
  music_set_volume(0);
  music_play_file(GMLVarHandle(string(working_directory) + u"\\Kelvadu.mp3"));
}

void obj_title_animation_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  const double w = CardView(view_wview);
  const double h = CardView(view_hview);
  // Kept: this projection is replaced before anything is drawn under it.
  d3d_set_projection_ortho(0, 0, 2 * w, 2 * h, 0);
  TitleColourCycle(self);
  d3d_set_projection_ortho(0, 0, w, h, 0);
  const GMLColour *back = Var(self, kSlot_back_colour).ToColour();
  const GMLColour *text = Var(self, kSlot_text_colour).ToColour();
  // Painted first because it covers the whole view. The colours run from back at the top to text
  // at the bottom, and the margin reaches 20 px past each edge.
  draw_rectangle_color(-20, -20, w + 20, h + 20, back, back, text, text);
  SwayView(CardReal(self, kSlot_facing));
  DrawLetterbox(kCardBars);

  GMLVarHandle &phase = Var(self, kSlot_phase);
  if (phase == 0) {
    GMLVarHandle &slide = Var(self, kSlot_copy_x);
    // From 256 the pair closes in by 16 a draw and is last drawn at 16, on the 15th draw. The 16th
    // shows no pair and goes straight on to the emblem.
    if (slide > kCardSlideStep) {
      slide -= kCardSlideStep;
      DrawCardLayer(self, CardLayer(1));
    } else {
      sound_play(snd_45.ToSound());
      phase = 1;
    }
  }
  Var(self, kSlot_title_frame_411) += kCardFrameStep;
  if (phase > 0)
    DrawCardEmblem(self);

  // Tested after the emblem's updates, so the letters appear in the very draw in which the scale
  // reaches 1, on top of the layers before them.
  if (Var(self, kSlot_title_scale_276) >= 1) {
    DrawCardLayer(self, CardLayer(7));
    DrawCardLayer(self, CardLayer(8));
  }
  if (Var(self, kSlot_title_frame_412) >= kCardLetterEnd) {
    GMLVarHandle &wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
      wait -= 1;
    } else {
      if (phase == 4) {
        sound_play(snd_47.ToSound());
        phase = 5;
      }
      // The counter gains 0.2 a draw, so times 2.5 the tiles move on half a frame each draw. They
      // are painted over the bars drawn earlier, which is why the bars are drawn again after them.
      draw_sprite_tiled(spr_563.ToSprite(), CardFrame(kCardFinalFrameRate * CardReal(self, kSlot_title_frame_411)), 0, 0);
      DrawLetterbox(kCardBars);
      GMLVarHandle &shown = Var(self, kSlot_world_timer_328);
      if (shown > 0) {
        shown -= 1;
      } else {
        // Stopped before leaving, because a sound still playing would run on into the next room.
        sound_stop(snd_47.ToSound());
        room_goto_next();
      }
    }
  }
  // The overlay is drawn under the doubled projection, so that is set again here, after the layers
  // that need the plain one.
  d3d_set_projection_ortho(0, 0, 2 * w, 2 * h, 0);
  DrawSubtractiveOverlay(self, kCardVignette);
}

} // namespace gml
