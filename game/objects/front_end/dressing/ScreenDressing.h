#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLColour;
class GMLObjectConstant;
class GMLObjectInstance;
class GMLVarHandle;

// The screen finish that most menus and screens repeat: the light rays behind
// the menu, the menu surface with its outline, the fade wash, the letterbox
// bars, the scan lines and the vignette. One routine per piece; what a screen
// does differently is a row of the table below. The pieces keep the screens'
// own quirks (a corner order, a random draw made after the tiling it moves).

// Where a fade wash's rectangle lies: around the view in room coordinates
// (view_xview / view_yview based), or around the screen-space projection
// (0-based).
enum class WashPlace : uint8_t { RoomView, Screen };
struct FadeWashRow {
  WashPlace place;
  double margin; // the rectangle reaches this far past each edge
};

// One pixel offset of the surface's outline copies.
struct SurfaceOffset {
  double x;
  double y;
};
struct OutlinedSurfaceRow {
  std::span<const SurfaceOffset>
      outline; // black copies at alpha 1, in the screen's order
  bool shadow; // a black copy at (2, 2), alpha 0.5, after the outline
};

// The letterbox bars: (edge, edge)-(w - edge, height) at the top and (edge, h -
// edge)-(w - edge, h - height) at the bottom, in the view-sized projection.
struct LetterboxRow {
  double edge;
  double height;
  bool drawn = true; // false: the screen has no bars
};

// The scan lines' random offset is drawn before the tiling (this frame's
// offset) or after it (the tiling uses the offset of the frame before).
enum class ScanLineDraw : uint8_t { OffsetThenTile, TileThenOffset };

// Two mirrored ray strips per obj_menu_part_61: at y = view_hview x baseHeight
// - s / 240 x lift.
struct RayPairRow {
  double baseHeight;
  double lift;
};

// The finish starts with the view-sized projection and the colour black, or
// draws in whatever projection and colour the screen left.
enum class FinishProjection : uint8_t { ViewSized, AsLeft };

// The dressing of one screen.
enum class DressedScreen : uint8_t { Title, Options, Results, MaskUnlock, Caption, Cinematic, Level, ChapterSelect };
struct ScreenDressingRow {
  DressedScreen screen;
  RayPairRow rays;
  OutlinedSurfaceRow surface;
  FadeWashRow wash;
  LetterboxRow bars;
  const GMLVarHandle
      *overlayColour; // set after the bars (null: the bars' black stays)
  const GMLVarHandle *overlayFont; // set after the bars (null: none)
  ScanLineDraw scanLines;
  FinishProjection projection = FinishProjection::ViewSized;
  bool vignette = true;
  bool whiteFlash = false; // the screen flashes white after the surface
};
std::span<const ScreenDressingRow> ScreenDressingRows();
const ScreenDressingRow &ScreenDressingOf(DressedScreen screen);

// The rays of every obj_menu_part_61 in additive blending, in
// global.menu_colour_200 fading to black.
void DrawMenuRays(const RayPairRow &row);
// The ten rays a screen opens with: global.menu_loop_index counts k = 0..9, ray
// k is made at self's position (held in self's new_instance) and grown for 45 k
// steps.
void SeedMenuRays(GMLObjectInstance *self);
// Sprite 74 tiled at self's screen_flag_134, which takes a new random(32)
// before or after the tiling as the order says, in the blending in force.
void DrawScanLines(GMLObjectInstance *self, ScanLineDraw order);
// The surface with its outline, shadow and the top copy tinted; false (nothing
// drawn) when it does not exist.
bool DrawOutlinedSurface(const GMLVarHandle &surface,
                         const OutlinedSurfaceRow &row, const GMLColour &tint);
// The wash colours of self's pulse_angle p into self: back_colour :=
// merge(black, merge(aqua, white, a), a) with a = lengthdir_x(0.5, p) + 0.5;
// text_colour := merge(black, merge(fuchsia, white, b), b) with b =
// |lengthdir_y(1, p)| while p > 90, else white.
void FadeWashColours(GMLObjectInstance *self);
// The same colours for a fade angle p that the screen keeps elsewhere.
void FadeWashColoursAt(GMLObjectInstance *self, double p);
// The wash rectangle in subtractive blending: corners back, text, text, back
// fading in; text, back, back, text fading out.
void DrawFadeWash(GMLObjectInstance *self, const FadeWashRow &row,
                  bool fadingOut);
// The overlay: the view-sized projection and black (when the row has them),
// the bars, the overlay colour and font, then subtractive scan lines (sprite 74
// tiled, self's screen_flag_134 := random(32)) and vignette (when the row has
// it), then normal blending.
void DrawScreenFinish(GMLObjectInstance *self, const ScreenDressingRow &row);
// While self's scene_flag_258 is above 0: a white rectangle over the view at
// that alpha, and the flag 0.1 lower; then alpha 1.
void DrawWhiteFlash(GMLObjectInstance *self);
// view_angle[0] := lengthdir_y(3, facing x 3.33): the view sways within 3 degrees either way.
void SwayView(double facing);
// A circle at the view's centre of radius view_wport / 3 + random(view_wport /
// 30), centre black, rim merge(navy, aqua, random(0.25) + 0.25): the rim's draw
// comes first (the last argument first).
void DrawVignette();
// The same with the rim merged from `rimFrom` toward aqua.
void DrawVignette(const GMLColour &rimFrom);
// (Re)makes a surface into the handle at the size, cleared to transparent
// black. A handle that holds an existing surface frees it first, so a return to
// the screen does not lose a surface slot.
void RemakeClearedSurface(GMLVarHandle &surface, double width, double height);
// The surface made the render target, cleared to transparent black and released
// (as the screens do it: for a surface that could not be made the clear falls
// on the current target).
void ClearSurface(const GMLVarHandle &surface);

// The start-up screens' and the title card's finish.

// The letterbox bars of the row in black, in the projection in force.
void DrawLetterbox(const LetterboxRow &row);
// Bars reaching `margin` past the view's sides: (-margin, -margin)-(w + margin,
// height) and (-margin, h - height)-(w + margin, h + margin), in black.
struct EdgeBarsRow {
  double margin;
  double height;
};
void DrawEdgeBars(const EdgeBarsRow &row);
// The vignette's size: fixed pixels, radius + random(spread), or parts of
// view_wport, wport / radius + random(wport / spread).
enum class VignetteSize : uint8_t { Fixed, ByPort };
struct VignetteRow {
  double centre; // the circle at (w, h) x centre
  VignetteSize size;
  double radius;
  double spread;
};
// In subtractive blending: the scan lines (self's screen_flag_134 :=
// random(32), then sprite 74 tiled there) and the vignette, centre black, rim
// merge(navy, aqua, random(0.25) + 0.25), the rim's draw before the radius's;
// then normal blending.
void DrawSubtractiveOverlay(GMLObjectInstance *self, const VignetteRow &row);

// The scenery of the caption and interlude screens.

// Five parts of the object made at random x across the view (y 0: their create
// picks their own).
void SeedScreenParts(const GMLVarHandle &object);
// Every instance of the object drawn with its own sprite values, in its own
// image_blend (colour null) or in the colour.
void DrawScreenParts(const GMLObjectConstant &object, const GMLColour *colour);
// The five bottom silhouettes: ticker_x[i] := (w / 4) x i, ticker_frame[i] :=
// floor(random(6)).
void SeedBottomTickers(GMLObjectInstance *self);
// Where a bottom silhouette re-enters: one at x <= -60 at w + 60, or one at x
// >= w + 60 at -60; either way with a new random frame.
enum class TickerWrap : uint8_t { LeftEdge, RightEdge };
// Each of the five drawn (sprite 161 at h + 65, in the colour), then moved by
// `step` and wrapped; loop_index counts them.
void DrawBottomTickers(GMLObjectInstance *self, double step, TickerWrap wrap,
                       const GMLColour &colour);

} // namespace gml
