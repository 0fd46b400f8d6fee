#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLColour;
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

// The dressing of one screen.
enum class DressedScreen : uint8_t { Title, Options };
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
// The surface with its outline, shadow and the top copy tinted; false (nothing
// drawn) when it does not exist.
bool DrawOutlinedSurface(const GMLVarHandle &surface,
                         const OutlinedSurfaceRow &row, const GMLColour &tint);
// The wash colours of self's pulse_angle p into self: back_colour :=
// merge(black, merge(aqua, white, a), a) with a = lengthdir_x(0.5, p) + 0.5;
// text_colour := merge(black, merge(fuchsia, white, b), b) with b =
// |lengthdir_y(1, p)| while p > 90, else white.
void FadeWashColours(GMLObjectInstance *self);
// The wash rectangle in subtractive blending: corners back, text, text, back
// fading in; text, back, back, text fading out.
void DrawFadeWash(GMLObjectInstance *self, const FadeWashRow &row,
                  bool fadingOut);
// The overlay in view coordinates: the projection, the bars, the overlay colour
// and font, then subtractive scan lines (sprite 74 tiled, self's
// screen_flag_134 := random(32)) and vignette, then normal blending.
void DrawScreenFinish(GMLObjectInstance *self, const ScreenDressingRow &row);
// view_angle[0] := lengthdir_y(3, facing x 3.33): the view sways within 3 degrees either way.
void SwayView(double facing);
// A circle at the view's centre of radius view_wport / 3 + random(view_wport /
// 30), centre black, rim merge(navy, aqua, random(0.25) + 0.25): the rim's draw
// comes first (the last argument first).
void DrawVignette();
// (Re)makes a surface into the handle at the size, cleared to transparent
// black. A handle that holds an existing surface frees it first, so a return to
// the screen does not lose a surface slot.
void RemakeClearedSurface(GMLVarHandle &surface, double width, double height);
// The surface made the render target, cleared to transparent black and released
// (as the screens do it: for a surface that could not be made the clear falls
// on the current target).
void ClearSurface(const GMLVarHandle &surface);

} // namespace gml
