/*
 * Draws the layers that the screens share: rays, an outlined surface, a colour wash, bars, scan
 * lines and a vignette, plus scenery sprites. The measurements come from small row structures, and
 * ScreenDressingOf finds a screen's whole set in one table. The caller chooses which pieces to
 * draw and in what order; DrawScreenFinish joins the bars, scan lines and vignette. State that
 * outlives a call sits in the instance's variables, so the wash colours must be stored before
 * DrawFadeWash reads them. Blend modes are global, so the routines that change one set it back to
 * normal before they return.
 */
#include "game/objects/front_end/dressing/ScreenDressing.h"

#include <stdexcept>

#include "game/objects/front_end/dressing/MenuRay.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdditive = 1;
constexpr int32_t kBlendSubtractive = 2;

// The ray strip's used part of sprite 161, and the scale at which a ray is
// drawn at its full size.
constexpr double kRayStripWidth = 82;
constexpr double kRayStripHeight = 256;
// Equal to the size above which MenuRay.cpp destroys a ray, so s / 240 rises to about 1 over a
// ray's life.
constexpr double kRayFullScale = 240;
constexpr int32_t kSeededRays = 10;
// Matches the 45 steps between two alarm rays, so the seeded rays are spaced as if that alarm had
// been running for a while.
constexpr int32_t kSeedSpacing = 45;

constexpr double kScanLineRange = 32;

constexpr int32_t kSceneryParts = 5;
constexpr int32_t kTickers = 5;
constexpr double kTickerFrames = 6;
constexpr double kTickerMargin = 60;
constexpr double kTickerLift = 65;

// The six outlines hold the same four direct neighbours, without diagonals, and differ just in
// their drawing order.
const SurfaceOffset kTitleOutline[] = {{-1, 0}, {0, 1}, {0, -1}, {1, 0}};
const SurfaceOffset kResultsOutline[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
const SurfaceOffset kMaskUnlockOutline[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
const SurfaceOffset kOptionsOutline[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
const SurfaceOffset kCaptionOutline[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
const SurfaceOffset kChapterSelectOutline[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
constexpr double kViewSway = 3;
constexpr double kViewSwayRate = 3.33;

// Rows are found by their screen value, so their order is free. Overlay colours and fonts are held
// by address and read when the finish is drawn, not when the table is built.
const ScreenDressingRow kDressingRows[] = {
    {.screen = DressedScreen::Title,
     .rays = {0.7, 320},
     .surface = {kTitleOutline, true},
     .wash = {WashPlace::RoomView, 10},
     .bars = {-1, 15},
     .overlayColour = &c_white,
     .overlayFont = &fnt_2,
     .scanLines = ScanLineDraw::OffsetThenTile},
    {.screen = DressedScreen::Results,
     .rays = {0, 0}, // no rays
     .surface = {kResultsOutline, false},
     .wash = {WashPlace::RoomView, 10},
     .bars = {0, 0, false},
     .overlayColour = nullptr,
     .overlayFont = nullptr,
     .scanLines = ScanLineDraw::OffsetThenTile},
    {.screen = DressedScreen::MaskUnlock,
     .rays = {0, 0}, // no rays
     .surface = {kMaskUnlockOutline, false},
     .wash = {WashPlace::Screen, 10},
     .bars = {0, 0, false},
     .overlayColour = nullptr,
     .overlayFont = nullptr,
     .scanLines = ScanLineDraw::OffsetThenTile,
     .projection = FinishProjection::AsLeft,
     .vignette = false,
     .whiteFlash = true},
    {.screen = DressedScreen::Options,
     .rays = {0.5, 250},
     .surface = {kOptionsOutline, false},
     .wash = {WashPlace::RoomView, 10},
     .bars = {0, 44},
     .overlayColour = nullptr,
     .overlayFont = nullptr,
     .scanLines = ScanLineDraw::OffsetThenTile},
    // The caption screens draw their own bars and caption before the fade; the
    // finish keeps the projection and colour they left.
    {.screen = DressedScreen::Caption,
     .rays = {0, 0}, // no rays
     .surface = {kCaptionOutline, false},
     .wash = {WashPlace::RoomView, 10},
     .bars = {0, 0, false},
     .overlayColour = nullptr,
     .overlayFont = nullptr,
     .scanLines = ScanLineDraw::OffsetThenTile,
     .projection = FinishProjection::AsLeft},
    // The cinematic interlude: the results screen's finish in the projection
    // and colour its bars left.
    {.screen = DressedScreen::Cinematic,
     .rays = {0, 0}, // no rays
     .surface = {kResultsOutline, false},
     .wash = {WashPlace::RoomView, 10},
     .bars = {0, 0, false},
     .overlayColour = nullptr,
     .overlayFont = nullptr,
     .scanLines = ScanLineDraw::OffsetThenTile,
     .projection = FinishProjection::AsLeft},
    // The level controller's heads-up display: its wash around the view-sized
    // projection, the scan lines tiled before their new offset, the vignette;
    // no rays, surface or bars of this table.
    {.screen = DressedScreen::Level,
     .rays = {0, 0}, // no rays
     .surface = {{}, false},
     .wash = {WashPlace::Screen, 10},
     .bars = {0, 0, false},
     .overlayColour = nullptr,
     .overlayFont = nullptr,
     .scanLines = ScanLineDraw::TileThenOffset,
     .projection = FinishProjection::AsLeft},
    // The chapter select: the options screen's rays, outline, wash and bars.
    {.screen = DressedScreen::ChapterSelect,
     .rays = {0.5, 250},
     .surface = {kChapterSelectOutline, false},
     .wash = {WashPlace::RoomView, 10},
     .bars = {0, 44},
     .overlayColour = nullptr,
     .overlayFont = nullptr,
     .scanLines = ScanLineDraw::OffsetThenTile},
};

const GMLColour &DressColour(const GMLVarHandle &value) { return *value.ToColour(); }
double ViewExtent(const GMLVarHandle &array) { return array.Index(0).ToReal(); }

} // namespace

void DrawScanLines(GMLObjectInstance *self, ScanLineDraw order) {
  // The offset shifts the tiling vertically. With TileThenOffset the first call tiles at whatever
  // the variable already holds, so it needs a value beforehand.
  GMLVarHandle &offset = Var(self, kSlot_screen_flag_134);
  if (order == ScanLineDraw::OffsetThenTile)
    offset = random_real(kScanLineRange);
  draw_sprite_tiled(spr_74.ToSprite(), 0, 0, offset.ToReal());
  if (order == ScanLineDraw::TileThenOffset)
    offset = random_real(kScanLineRange);
}

std::span<const ScreenDressingRow> ScreenDressingRows() {
  return kDressingRows;
}

const ScreenDressingRow &ScreenDressingOf(DressedScreen screen) {
  for (const ScreenDressingRow &row : kDressingRows) {
    if (row.screen == screen)
      return row;
  }
  // Reached when a value is added to DressedScreen without a row of its own.
  throw std::logic_error("a screen without a dressing row");
}

// Each ray becomes two strips that move outward from the view's centre as it grows, and upward by
// the row's lift.
void DrawMenuRays(const RayPairRow &row) {
  draw_set_blend_mode(kBlendAdditive);
  const GMLColour &ray = DressColour(Global(kGlobal_menu_colour_200));
  const GMLColour *black = c_black.ToColour();
  const double centre = ViewExtent(view_wview) / 2;
  const double base = ViewExtent(view_hview) * row.baseHeight;
  With(obj_menu_part_61, [&](GMLObjectInstance *instance) {
    const double s = Var(instance, kSlot_slide_progress).ToReal();
    const int32_t frame = Var(instance, kSlot_image_index).ToInt();
    const double y = base - s / kRayFullScale * row.lift;
    // At s = 120 with the title's lift of 320, y is base - 160 and x is centre + 120; the scales
    // are 0.5 across and 1 down, so the strip is 41 by 256. The upper corners take the ray colour
    // and the lower ones black, which adds nothing in additive blending, so the strip fades out
    // downwards.
    draw_sprite_general(spr_161.ToSprite(), frame, 0, 0, kRayStripWidth,
                        kRayStripHeight, centre + s, y, s / kRayFullScale,
                        s / (kRayFullScale / 2), 0, &ray, &ray, black, black,
                        1);
    // At s = 120 this x is centre - 120 - 41 = centre - 161, and the negative x scale flips the
    // image.
    draw_sprite_general(
        spr_161.ToSprite(), frame, 0, 0, kRayStripWidth, kRayStripHeight,
        centre - s - s / kRayFullScale * kRayStripWidth, y, -s / kRayFullScale,
        s / (kRayFullScale / 2), 0, &ray, &ray, black, black, 1);
  });
  draw_set_blend_mode(kBlendNormal);
}

void SeedMenuRays(GMLObjectInstance *self) {
  GMLVarHandle &index = Global(kGlobal_menu_loop_index);
  index = 0;
  for (int32_t k = 0; k < kSeededRays; ++k) {
    GMLVarHandle &ray = Var(self, kSlot_new_instance);
    instance_create(ray, Var(self, kSlot_x).ToReal(),
                    Var(self, kSlot_y).ToReal(), obj_menu_part_61.ToObject());
    // The ray's create has already set its starting size, which GrowMenuRay multiplies. From 10, k
    // = 7 reaches about 230 but k = 8 about 360, past the end size; growing destroys nothing, so
    // such a ray goes in its own next step.
    if (GMLObjectInstance *created = ray.ToInstance())
      GrowMenuRay(created, index.ToInt() * kSeedSpacing);
    // Counted even when no instance came back, so the later rays keep their spacing.
    index += 1;
  }
}

bool DrawOutlinedSurface(const GMLVarHandle &surface,
                         const OutlinedSurfaceRow &row, const GMLColour &tint) {
  GMLResourceRef *target = surface.ToSurface();
  // GameMaker surfaces are volatile and can vanish while the game runs; the false result lets the
  // caller notice and make the surface again.
  if (!surface_exists(target))
    return false;
  // These copies lie under the tinted one drawn last, so just a one-pixel rim of them shows around
  // its opaque shapes. An empty outline draws none.
  for (const SurfaceOffset &offset : row.outline)
    draw_surface_ext(target, offset.x, offset.y, 1, 1, 0, c_black.ToColour(),
                     1);
  if (row.shadow)
    draw_surface_ext(target, 2, 2, 1, 1, 0, c_black.ToColour(), 0.5);
  draw_surface_ext(target, 0, 0, 1, 1, 0, &tint, 1);
  return true;
}

void FadeWashColours(GMLObjectInstance *self) {
  FadeWashColoursAt(self, Var(self, kSlot_pulse_angle).ToReal());
}

// Both colours are white at p = 0 and black at p = 180. Drawn subtractively, the first blacks the
// screen out and the second leaves the picture as it was.
void FadeWashColoursAt(GMLObjectInstance *self, double p) {
  // a is 1 at p = 0, 0.5 at p = 90 and 0 at p = 180. It is used twice, so the colour moves from
  // white toward aqua while it darkens.
  const double a = lengthdir_x(0.5, p) + 0.5;
  Var(self, kSlot_back_colour)
      .SetColour(merge_color(
          DressColour(c_black), merge_color(DressColour(c_aqua), DressColour(c_white), a), a));
  // Just above 90, b is close to 1 and the colour close to white, so there is no jump from the
  // other branch. At 150, b is 0.5. The abs is needed because lengthdir_y is negative for angles
  // between 0 and 180, with y pointing down.
  if (p > 90) {
    const double b = abs(lengthdir_y(1, p));
    Var(self, kSlot_text_colour)
        .SetColour(
            merge_color(DressColour(c_black),
                        merge_color(DressColour(c_fuchsia), DressColour(c_white), b), b));
  } else {
    Var(self, kSlot_text_colour).SetColour(DressColour(c_white));
  }
}

// Reads back_colour and text_colour as they stand, so they must already hold this frame's colours.
void DrawFadeWash(GMLObjectInstance *self, const FadeWashRow &row,
                  bool fadingOut) {
  const GMLColour *back = Var(self, kSlot_back_colour).ToColour();
  const GMLColour *text = Var(self, kSlot_text_colour).ToColour();
  // Room coordinates need the view's corner added, or the wash would miss a view that has
  // scrolled; the screen-space projection starts at 0.
  const double left = row.place == WashPlace::RoomView ? ViewExtent(view_xview) : 0;
  const double top = row.place == WashPlace::RoomView ? ViewExtent(view_yview) : 0;
  draw_set_blend_mode(kBlendSubtractive);
  // The corners run clockwise from the top left. Fading in puts back_colour along the left edge
  // and text_colour along the right; fading out swaps the two sides.
  if (fadingOut)
    draw_rectangle_color(left - row.margin, top - row.margin,
                         left + ViewExtent(view_wview) + row.margin,
                         top + ViewExtent(view_hview) + row.margin, text, back, back,
                         text);
  else
    draw_rectangle_color(left - row.margin, top - row.margin,
                         left + ViewExtent(view_wview) + row.margin,
                         top + ViewExtent(view_hview) + row.margin, back, text, text,
                         back);
  draw_set_blend_mode(kBlendNormal);
}

// Uses the row's projection, bars, overlay, scan line and vignette settings; the rays, surface,
// wash and white flash are left to the caller. A projection, colour or font set here stays in
// force afterwards.
void DrawScreenFinish(GMLObjectInstance *self, const ScreenDressingRow &row) {
  const double w = ViewExtent(view_wview);
  const double h = ViewExtent(view_hview);
  if (row.projection == FinishProjection::ViewSized) {
    d3d_set_projection_ortho(0, 0, w, h, 0);
    draw_set_color(c_black.ToColour());
  }
  if (row.bars.drawn) {
    const LetterboxRow &bars = row.bars;
    // The options' edge 0 and height 44 give (0, 0)-(w, 44) and (0, h)-(w, h - 44). The title's
    // edge of -1 moves the outer sides one pixel past the view.
    draw_rectangle(bars.edge, bars.edge, w - bars.edge, bars.height);
    draw_rectangle(bars.edge, h - bars.edge, w - bars.edge, h - bars.height);
  }
  if (row.overlayColour)
    draw_set_color(row.overlayColour->ToColour());
  if (row.overlayFont)
    draw_set_font(row.overlayFont->ToFont());
  draw_set_blend_mode(kBlendSubtractive);
  // Scan lines and vignette both take random values, so swapping them would change which number
  // each one gets.
  DrawScanLines(self, row.scanLines);
  if (row.vignette)
    DrawVignette();
  draw_set_blend_mode(kBlendNormal);
}

void SwayView(double facing) {
  // A full swing takes a change of about 108 in facing (360 / 3.33); at 27 the angle is close to
  // -3.
  view_angle.Index(0) = lengthdir_y(kViewSway, facing * kViewSwayRate);
}

void DrawWhiteFlash(GMLObjectInstance *self) {
  GMLVarHandle &flash = Var(self, kSlot_scene_flag_258);
  if (!(flash > 0))
    return;
  draw_set_alpha(flash.ToReal());
  draw_set_color(c_white.ToColour());
  draw_rectangle(0, 0, ViewExtent(view_wview), ViewExtent(view_hview));
  // Lowered after drawing, so a flash set to 1 starts opaque and fades over about ten calls. The
  // draw colour stays white afterwards.
  flash -= 0.1;
  draw_set_alpha(1);
}

void DrawVignette() { DrawVignette(DressColour(c_navy)); }

// Keeping the random values in locals fixes their order, which C++ leaves open between function
// arguments. With a port 960 wide the radius runs from 320 to 352. In subtractive blending the
// black centre leaves the picture alone and the darkening grows toward the rim.
void DrawVignette(const GMLColour &rimFrom) {
  const double rimAmount = random_real(0.25);
  const double radiusPart = random_real(ViewExtent(view_wport) / 30);
  const GMLColour rim =
      merge_color(rimFrom, DressColour(c_aqua), rimAmount + 0.25);
  draw_circle_color(ViewExtent(view_wview) / 2, ViewExtent(view_hview) / 2,
                    ViewExtent(view_wport) / 3 + radiusPart, c_black.ToColour(),
                    &rim);
}

void RemakeClearedSurface(GMLVarHandle &surface, double width, double height) {
  // The surface a handle already holds is freed first: otherwise each return to
  // the screen loses its slots.
  if (surface_exists(surface.ToSurface()))
    surface_free(surface.ToSurface());
  // The content of a new surface is undefined, so it is cleared before anything can draw it.
  surface_create(surface, width, height);
  ClearSurface(surface);
}

void ClearSurface(const GMLVarHandle &surface) {
  surface_set_target(surface.ToSurface());
  // Alpha 0 matters: with an opaque clear, DrawOutlinedSurface would cover the whole area instead
  // of just the shapes drawn on the surface.
  draw_clear_alpha(c_black.ToColour(), 0);
  surface_reset_target();
}

// Draws the same rectangles as DrawScreenFinish, but sets black itself and does not look at
// row.drawn.
void DrawLetterbox(const LetterboxRow &row) {
  const double w = ViewExtent(view_wview);
  const double h = ViewExtent(view_hview);
  draw_set_color(c_black.ToColour());
  draw_rectangle(row.edge, row.edge, w - row.edge, row.height);
  draw_rectangle(row.edge, h - row.edge, w - row.edge, h - row.height);
}

void DrawEdgeBars(const EdgeBarsRow &row) {
  const double w = ViewExtent(view_wview);
  const double h = ViewExtent(view_hview);
  draw_set_color(c_black.ToColour());
  // Here a positive margin reaches outward, while a positive letterbox edge reaches inward. Margin
  // 10 and height 40 give a top bar of (-10, -10)-(w + 10, 40).
  draw_rectangle(-row.margin, -row.margin, w + row.margin, row.height);
  draw_rectangle(-row.margin, h - row.height, w + row.margin, h + row.margin);
}

void DrawSubtractiveOverlay(GMLObjectInstance *self, const VignetteRow &row) {
  draw_set_blend_mode(kBlendSubtractive);
  DrawScanLines(self, ScanLineDraw::OffsetThenTile);
  const double port = ViewExtent(view_wport);
  const double rimAmount = random_real(0.25);
  // With a port of 960, ByPort with radius 3 and spread 30 gives 320 plus up to 32, like
  // DrawVignette. Fixed takes the same numbers as pixels: 3 plus up to 30. ByPort divides by both,
  // so neither may be 0 there.
  const double spread =
      random_real(row.size == VignetteSize::ByPort ? port / row.spread : row.spread);
  const double radius =
      (row.size == VignetteSize::ByPort ? port / row.radius : row.radius) + spread;
  const GMLColour rim =
      merge_color(DressColour(c_navy), DressColour(c_aqua), rimAmount + 0.25);
  draw_circle_color(ViewExtent(view_wview) * row.centre,
                    ViewExtent(view_hview) * row.centre, radius,
                    c_black.ToColour(), &rim);
  draw_set_blend_mode(kBlendNormal);
}

void SeedScreenParts(const GMLVarHandle &object) {
  const double w = ViewExtent(view_wview);
  for (int32_t k = 0; k < kSceneryParts; ++k) {
    // The range starts at 0, not at view_xview, so the parts are spread over the view's width from
    // the room's left side.
    const GMLVarHandle x = random_value(GMLVarHandle(w));
    GMLVarHandle part;
    instance_create(part, x.ToReal(), 0, object.ToObject());
  }
}

void DrawScreenParts(const GMLObjectConstant &object, const GMLColour *colour) {
  // The given colour replaces just the blend; the alpha, scale and angle remain the part's own.
  // With null, parts set up by PartCreate in ScreenParts.cpp come out black.
  With(object, [colour](GMLObjectInstance *part) {
    draw_sprite_ext(Var(part, kSlot_sprite_index).ToSprite(),
                    Var(part, kSlot_image_index).ToInt(),
                    Var(part, kSlot_x).ToReal(), Var(part, kSlot_y).ToReal(),
                    Var(part, kSlot_image_xscale).ToReal(),
                    Var(part, kSlot_image_yscale).ToReal(),
                    Var(part, kSlot_image_angle).ToReal(),
                    colour ? colour : Var(part, kSlot_image_blend).ToColour(),
                    Var(part, kSlot_image_alpha).ToReal());
  });
}

void SeedBottomTickers(GMLObjectInstance *self) {
  const double w = ViewExtent(view_wview);
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  for (i = 0; i < kTickers; i += 1) {
    // The positions include both edges: in a view 480 wide they are 0, 120, 240, 360 and 480. The
    // floor below gives whole frames from 0 to 5.
    Var(self, kSlot_ticker_x).Index(i.ToInt()) = (w / 4) * i.ToReal();
    Var(self, kSlot_ticker_frame).Index(i.ToInt()) =
        floor(random_real(kTickerFrames));
  }
}

void DrawBottomTickers(GMLObjectInstance *self, double step, TickerWrap wrap,
                       const GMLColour &colour) {
  const double w = ViewExtent(view_wview);
  const double h = ViewExtent(view_hview);
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  // The counter is the instance's own loop_index and is left at 5, so a caller must not be looping
  // on it.
  for (i = 0; i < kTickers; i += 1) {
    const int32_t k = i.ToInt();
    GMLVarHandle x = Var(self, kSlot_ticker_x).Index(k);
    GMLVarHandle frame = Var(self, kSlot_ticker_frame).Index(k);
    draw_sprite_ext(spr_161.ToSprite(), frame.ToInt(), x.ToReal(),
                    h + kTickerLift, 1, 1, 0, &colour, 1);
    x += step;
    // Just the edge named by wrap is tested, so wrap has to agree with the sign of step.
    const bool out = wrap == TickerWrap::LeftEdge ? x <= -kTickerMargin
                                                  : x >= w + kTickerMargin;
    if (out) {
      x = wrap == TickerWrap::LeftEdge ? w + kTickerMargin : -kTickerMargin;
      frame = floor(random_real(kTickerFrames));
    }
  }
}

} // namespace gml
