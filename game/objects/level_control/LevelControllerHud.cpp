/*
 * Computes the point the players aim at, kept in global.hud_value_b (x) and global.hud_value_a
 * (y), and draws a level's cursor and screen layers. A table row per controller tells
 * UpdateAimPoint whether the mouse or the pad decides, how far the point reaches and whether a
 * lock-on target moves it. Object 1's draw updates that point first, draws the cursor in room
 * coordinates, then switches the projection to the view's size for the title, fade, texture and
 * bars. Small public functions pass the same helpers to the other controllers, so layers look
 * alike across them.
 */
#include "game/objects/level_control/LevelControllerHud.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/combat/PlayerOverlayDrawing.h"
#include "game/scripts/game_flow/LevelHud.h"
#include "game/scripts/game_flow/MaskMenuDrawing.h"
#include "game/scripts/game_flow/ObjectReads.h"
#include "game/scripts/interface/OffscreenAimArrow.h"
#include "game/scripts/interface/PadChecks.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDeferredPrompts.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLJitteredOverlay.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace level_hud {

constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendSubtractive = 2;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kTitleValign = 3;
constexpr int32_t kVirtualKeyShift = 16;
constexpr double kFadeClear = 180;
// Room pixels per unit of stick reading: a reading of 10000 on both axes puts the point 90 pixels
// across and 60 up from the player.
constexpr double kFreeAimX = 0.009;
constexpr double kFreeAimY = 0.006;
constexpr double kMotionAimAbove = 0.2;
// level_title_timer counts the draws left. Starting at 240, it fades in down to 180, holds, and
// fades out from 60 to 0, so each ramp lasts 60 draws.
constexpr double kTitleFadeIn = 180;
constexpr double kTitleFadeOut = 60;
constexpr double kTitleDraws = 240;
constexpr double kTitleY = 0.7;
constexpr double kShadowAlpha = 0.5;
constexpr int32_t kGlowMask = 14;
constexpr int32_t kTextureMask = 26;
constexpr double kGlowStep = 0.05;
constexpr double kLetterboxShrink = 3;
constexpr double kLetterboxBottom = 1.5;

// The rows below keep spans over these arrays, not copies, so the arrays must live as long as the
// table.
const GMLVarHandle *const kFacingAimers[] = {
    &obj_player, &obj_player_variant_67, &obj_player_variant_589,
    &obj_player_variant_656};

const GMLVarHandle *const kFacingAimers311[] = {
    &obj_player, &obj_player_variant_67, &obj_player_variant_589,
    &obj_player_variant_656, &obj_player_variant_310};

// AimPointOf searches this table by controller and throws when nothing matches, so a new
// controller that updates its aim through it needs a row here.
const AimPointRow kAimRows[] = {
    {.controller = 1,
     .padAndReach = true,
     .padFreeAim = true,
     .padVariant160 = true,
     .padFacingObjects = kFacingAimers,
     .padReach = 64,
     .shiftReach = 1.8,
     .lockOn = LockOnSnap::AimPoint,
     .resetLostTarget = true},
    // The room-restart controller: the mouse alone, no reach, the lock ignored.
    {.controller = 98,
     .padAndReach = false,
     .padFreeAim = false,
     .padVariant160 = false,
     .padFacingObjects = {},
     .padReach = 0,
     .shiftReach = 1,
     .lockOn = LockOnSnap::None,
     .resetLostTarget = false},
    // The dialogue controller: no aim for character 160.
    {.controller = 69,
     .padAndReach = true,
     .padFreeAim = true,
     .padVariant160 = false,
     .padFacingObjects = kFacingAimers,
     .padReach = 64,
     .shiftReach = 1.8,
     .lockOn = LockOnSnap::AimPoint,
     .resetLostTarget = true},
    // The cursor-only controller: character 310 aims ahead too; the lock only colours the cursor.
    {.controller = 311,
     .padAndReach = true,
     .padFreeAim = true,
     .padVariant160 = false,
     .padFacingObjects = kFacingAimers311,
     .padReach = 64,
     .shiftReach = 1.8,
     .lockOn = LockOnSnap::None,
     .resetLostTarget = false},
};

const GMLColour &Colour(const GMLVarHandle &value) { return *value.ToColour(); }
double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }
// Used only after UpdateAimPoint has found that a player exists, so the reads here need no check
// of their own.
GMLVarHandle Player(int32_t slot) {
  return FirstInstanceValue(obj_player_parent, slot);
}
// A window minimised to nothing would divide by zero and aim at infinity.
double Divisor(const GMLVarHandle &size) { return std::max(size.ToReal(), 1.0); }

struct Point {
  double x;
  double y;
};

// The view-to-window ratio turns window pixels into room pixels. With a window 1280 wide, a view
// 320 wide and the mouse at 960, the offset is 320 * 0.25 = 80 pixels right of the player, or 144
// with a reach of 1.8.
Point MouseAim(GMLObjectInstance *self, const AimPointRow &row, Point player) {
  double reach = 1;
  if (row.padAndReach) {
    // UpdateAimPoint sets this back to 1 before each call for such rows, so the longer reach ends
    // as soon as Shift is released.
    GMLVarHandle &factor = Var(self, kSlot_speed_factor);
    if (keyboard_check_direct(kVirtualKeyShift))
      factor = row.shiftReach;
    reach = factor.ToReal();
  }
  const GMLVarHandle &w = Var(self, kSlot_window_width);
  const GMLVarHandle &h = Var(self, kSlot_window_height);
  return {player.x + (window_mouse_get_x() - w.ToReal() * 0.5) *
                         (View(view_wview) / Divisor(w)) * reach,
          player.y + (window_mouse_get_y() - h.ToReal() * 0.5) *
                         (View(view_hview) / Divisor(h)) * reach};
}

// The order of the branches is their priority: free aim by stick, then character 160, then the
// characters that aim along their facing. When none applies the point stays on the player.
Point PadAim(GMLObjectInstance *self, GMLObjectInstance *other,
             const AimPointRow &row, Point player) {
  const GMLVarHandle pad(0);
  if (row.padFreeAim && scr_pad_left_shoulder_held(self, other).ToBool() &&
      !Global(kGlobal_pad_shoulder_layout).ToBool()) {
    const double stickX = scr_pad_right_thumb_x(self, other, pad).ToReal();
    const double stickY = scr_pad_right_thumb_y(self, other, pad).ToReal();
    // Y is subtracted because the stick reads positive upwards while room y grows downwards.
    return {player.x + stickX * kFreeAimX, player.y - stickY * kFreeAimY};
  }
  if (row.padVariant160 && instance_exists(obj_player_variant_160)) {
    // Seeded with the facing, which remains when the stick is inside the dead zone and the player
    // is nearly still. The reference writes straight into self's aim_direction.
    GMLVarHandle &direction = Var(self, kSlot_aim_direction);
    direction = Player(kSlot_facing);
    const double stickX = scr_pad_right_thumb_x(self, other, pad).ToReal();
    const double stickY = scr_pad_right_thumb_y(self, other, pad).ToReal();
    const double vx = Player(kSlot_velocity_x).ToReal();
    const double vy = Player(kSlot_velocity_y).ToReal();
    // The stick wins over the motion. The motion test adds the two speeds instead of taking their
    // length: 0.15 and 0.1 sum to 0.25 and pass 0.2, though the length is about 0.18.
    if (point_distance(0, 0, stickX, -stickY) >
        Global(kGlobal_stick_dead_zone).ToReal())
      direction = point_direction(0, 0, stickX, -stickY);
    else if (std::abs(vx) + std::abs(vy) > kMotionAimAbove)
      direction = point_direction(0, 0, vx, vy);
    return {player.x + lengthdir_x(row.padReach, direction.ToReal()),
            player.y + lengthdir_y(row.padReach, direction.ToReal())};
  }
  const GMLVarHandle kind = Player(kSlot_object_index);
  for (const GMLVarHandle *object : row.padFacingObjects) {
    if (kind == *object) {
      const double facing = Player(kSlot_facing).ToReal();
      return {player.x + lengthdir_x(row.padReach, facing),
              player.y + lengthdir_y(row.padReach, facing)};
    }
  }
  return player;
}

// The existence test comes first, so a stale lock gives null without a visit. If the lock matches
// several instances, the first one visited is kept.
GMLObjectInstance *LiveLockTarget() {
  GMLObjectInstance *target = nullptr;
  const GMLVarHandle &lock = Global(kGlobal_lock_target);
  if (!instance_exists(lock))
    return nullptr;
  With(lock, [&target](GMLObjectInstance *instance) {
    if (!target)
      target = instance;
  });
  return target;
}

// The sprite drawn twice: a half-alpha black shadow a pixel down and right, then itself in the colour.
void ShadowedSprite(GMLSpriteRef *sprite, int32_t frame, double x, double y,
                    const GMLColour &colour) {
  // The negative angle cancels the view's tilt, so the sprite stays upright on the screen.
  const double rotation = -View(view_angle);
  draw_sprite_ext(sprite, frame, x + 1, y + 1, 1, 1, rotation,
                  c_black.ToColour(), kShadowAlpha);
  draw_sprite_ext(sprite, frame, x, y, 1, 1, rotation, &colour, 1);
}

void DrawCursorStyle(GMLObjectInstance *self, double x, double y, bool shown) {
  GMLVarHandle &style = Var(self, kSlot_cursor_style);
  if (!(style > 0))
    return;
  const double phase = Global(kGlobal_temp_angle).ToReal();
  // lengthdir_x(0.5, angle) + 0.5 swings between 0 and 1, which is the range of a blend amount.
  // The different rates of the two blends keep them out of step; at phase 0 the result is halfway
  // between fuchsia and white.
  const GMLColour cycle =
      merge_color(Colour(c_aqua), Colour(c_fuchsia),
                  lengthdir_x(0.5, phase * 3.27) + 0.5);
  Var(self, kSlot_image_blend)
      .SetColour(merge_color(cycle, Colour(c_white),
                             lengthdir_y(0.5, phase * 1.97) + 0.5));
  // image_blend has already been updated by now, so the colour keeps cycling while the cursor is
  // hidden.
  if (!shown)
    return;
  ShadowedSprite(spr_166.ToSprite(), style.ToInt() - 1, x, y,
                 Colour(Var(self, kSlot_image_blend)));
}

// Room 119's prompt over its one obstacle at (480, 256) until that obstacle shows sprite 575.
void DrawRoom119Prompt(GMLObjectInstance *self) {
  if (!(room == rm_119))
    return;
  With(obj_obstacle_11, [self](GMLObjectInstance *obstacle) {
    if (!(Var(obstacle, kSlot_x) == 480 && Var(obstacle, kSlot_y) == 256 &&
          !(Var(obstacle, kSlot_sprite_index) == spr_575)))
      return;
    // Swings up to 3 pixels either way, so over the obstacle at x 480 the prompt moves between 465
    // and 471, at y 272.
    const double sway =
        lengthdir_x(3, FirstInstanceValue(obj_overlay_23, kSlot_facing).ToReal() * 32);
    draw_sprite_ext_deferred(
        obstacle, self, GMLVarHandle(0),
        GMLVarHandle(Var(obstacle, kSlot_x).ToReal() - 12 + sway),
        GMLVarHandle(Var(obstacle, kSlot_y).ToReal() + 16), GMLVarHandle(1),
        GMLVarHandle(1), GMLVarHandle(90), c_white, GMLVarHandle(1),
        GMLVarHandle());
  });
}

// Drawn at the global point, not at self's x and y, so during a lock the cursor sits on the
// target.
void DrawCursor(GMLObjectInstance *self) {
  const GMLVarHandle &colour = LiveLockTarget() ? c_red : c_white;
  ShadowedSprite(Var(self, kSlot_sprite_index).ToSprite(),
                 Var(self, kSlot_image_index).ToInt(),
                 Global(kGlobal_hud_value_b).ToReal(),
                 Global(kGlobal_hud_value_a).ToReal(), Colour(colour));
}

void DrawSetPieceSurfaces() {
  draw_set_blend_mode(kBlendNormal);
  With(obj_set_piece_part_499, [](GMLObjectInstance *part) {
    // The surface goes at 0, 0 of the view, so room coordinates have to be replaced by view
    // coordinates first.
    d3d_set_projection_ortho(0, 0, View(view_wview), View(view_hview), 0);
    draw_set_blend_mode(kBlendSubtractive);
    draw_surface(Var(part, kSlot_scene_surface_237).ToSurface(), 0, 0);
  });
  draw_set_blend_mode(kBlendNormal);
}

void DrawEdgeArrowOffView(GMLObjectInstance *self, GMLObjectInstance *other) {
  const GMLVarHandle &x = Global(kGlobal_hud_value_b);
  const GMLVarHandle &y = Global(kGlobal_hud_value_a);
  const double left = View(view_xview);
  const double top = View(view_yview);
  // The point is in room coordinates, hence the comparison with the view's position. A point
  // exactly on an edge counts as inside and gets no arrow.
  if (x < left || x > left + View(view_wview) || y < top ||
      y > top + View(view_hview))
    scr_draw_offscreen_aim_arrow(self, other, x, y);
}

void DrawTitle(GMLObjectInstance *self) {
  GMLVarHandle &title = Var(self, kSlot_level_title);
  if (title == GMLVarHandle(u""))
    return;
  GMLVarHandle &timer = Var(self, kSlot_level_title_timer);
  // Counted down before the alpha is read: a timer set to 240 is first drawn as 239 with alpha
  // 1/60. The draw that finds it at 0 clears the title, with alpha 0.
  if (timer > 0)
    timer -= 1;
  else
    title = u"";
  draw_set_font(fnt_2.ToFont());
  draw_set_halign(kAlignCentre);
  draw_set_valign(kTitleValign);
  double alpha = 1;
  if (LevelTitleAlpha(timer.ToReal(), alpha))
    draw_set_alpha(alpha);
  const double w = View(view_wview);
  const double h = View(view_hview);
  const std::u16string text = string(title);
  draw_set_color(c_black.ToColour());
  draw_text(w / 2 + 1, h * kTitleY + 1, text);
  draw_set_color(c_white.ToColour());
  draw_text(w / 2, h * kTitleY, text);
  // The draw alpha is shared by later drawing, so leaving the title's value would make the
  // following layers fade with it.
  draw_set_alpha(1);
}

// Reads the fade without advancing it. At 180 and unlocked the picture is clear and nothing is
// drawn; while locked the wash is drawn at any value.
void DrawFadeOverlay(GMLObjectInstance *self, const ScreenDressingRow &row) {
  const GMLVarHandle &locked = Var(self, kSlot_menu_locked);
  const GMLVarHandle &fade = Var(self, kSlot_slide_progress);
  const bool fadingIn = locked == 0 && fade < kFadeClear;
  const bool fadingOut = locked == 1;
  if (!fadingIn && !fadingOut)
    return;
  FadeWashColoursAt(self, fade.ToReal());
  DrawFadeWash(self, row.wash, fadingOut);
}

// The scan-line path turns the blend mode subtractive and does not restore it here, so callers set
// their own mode before drawing on.
void DrawScreenTexture(GMLObjectInstance *self, const ScreenDressingRow &row) {
  if (Global(kGlobal_mask_number) == kTextureMask &&
      Global(kGlobal_mask_chosen).ToBool()) {
    draw_jittered_tiled_overlay(self);
    Var(self, kSlot_screen_flag_134) = random_real(32);
    return;
  }
  draw_set_blend_mode(kBlendSubtractive);
  DrawScanLines(self, row.scanLines);
}

void DrawMaskGlow(GMLObjectInstance *self) {
  if (!(Global(kGlobal_mask_number) == kGlowMask &&
        Global(kGlobal_mask_chosen) == 1))
    return;
  // Grows by 0.05 a draw, so the effect builds up over about 20 draws. At 0 both colours are
  // black, which subtracts nothing.
  GMLVarHandle &glow = Var(self, kSlot_mask_glow);
  const double port = View(view_wport);
  draw_set_blend_mode(kBlendSubtractive);
  // Redrawn with a new random size each time, which makes the edge flicker: for a port 960 wide
  // the radius lies between 320 and 352.
  const double radius = random_real(port / 30) + port / 3;
  // The blend amount runs from 0.2 to 1. Subtracting aqua removes green and blue and leaves red,
  // so the centre turns redder as the amount rises.
  const GMLColour tint =
      merge_color(Colour(c_white), Colour(c_aqua),
                  lengthdir_x(0.4, Global(kGlobal_temp_angle).ToReal() * 4) + 0.6);
  const GMLColour inner = merge_color(Colour(c_black), tint, glow.ToReal());
  const GMLColour outer =
      merge_color(Colour(c_black), Colour(c_white), glow.ToReal());
  draw_circle_color(View(view_wview) / 2, View(view_hview) / 2, radius, &inner,
                    &outer);
  draw_set_blend_mode(kBlendNormal);
  if (glow < 1)
    glow += kGlowStep;
}

void DrawLetterboxBars(GMLObjectInstance *self) {
  // The value is the top bar's height, and the bottom bar is half as high again. Starting at 60
  // they are 60 and 90 pixels, and they are gone after 20 draws.
  GMLVarHandle &bars = Var(self, kSlot_screen_counter_104);
  if (!(bars > 0))
    return;
  const double w = View(view_wview);
  const double h = View(view_hview);
  draw_set_color(c_black.ToColour());
  draw_rectangle(0, 0, w, bars.ToReal());
  draw_rectangle(0, h, w, h - bars.ToReal() * kLetterboxBottom);
  bars -= kLetterboxShrink;
}

} // namespace level_hud

bool LockTargetLives() { return level_hud::LiveLockTarget() != nullptr; }

void DrawWithShadow(GMLSpriteRef *sprite, int32_t frame, double x, double y, const GMLColour &colour) {
  level_hud::ShadowedSprite(sprite, frame, x, y, colour);
}

void DrawCursorStyleAt(GMLObjectInstance *self, double x, double y, bool shown) {
  level_hud::DrawCursorStyle(self, x, y, shown);
}

void DrawLevelTitle(GMLObjectInstance *self) { level_hud::DrawTitle(self); }

// Fixes the dressing to the level's row for controllers that do not hold one; object 1's draw
// passes the row it has already looked up.
void DrawScreenTexture(GMLObjectInstance *self) {
  level_hud::DrawScreenTexture(self, ScreenDressingOf(DressedScreen::Level));
}

std::span<const AimPointRow> AimPointRows() { return level_hud::kAimRows; }

const AimPointRow &AimPointOf(int32_t controller) {
  for (const AimPointRow &row : level_hud::kAimRows) {
    if (row.controller == controller)
      return row;
  }
  throw std::logic_error("a level controller without an aim-point row");
}

bool UpdateAimPoint(GMLObjectInstance *self, GMLObjectInstance *other,
                    const AimPointRow &row) {
  using namespace level_hud;
  if (!instance_exists(obj_player_parent))
    return false;
  // Refreshed before the aim is computed, because MouseAim divides by these sizes and the window
  // may have been resized.
  Var(self, kSlot_window_width) = window_get_width();
  Var(self, kSlot_window_height) = window_get_height();
  if (row.padAndReach)
    Var(self, kSlot_speed_factor) = 1;
  const Point player{Player(kSlot_x).ToReal(), Player(kSlot_y).ToReal()};
  const Point aim = row.padAndReach && Global(kGlobal_gamepad_mode) == 1
                        ? PadAim(self, other, row, player)
                        : MouseAim(self, row, player);
  GMLVarHandle &cursorX = Global(kGlobal_hud_value_b);
  GMLVarHandle &cursorY = Global(kGlobal_hud_value_a);
  cursorX = aim.x;
  cursorY = aim.y;
  // Copied before the lock-on rewrites the globals. cursorX and cursorY are references to them, so
  // a later copy would take the target's position and lose the free cursor.
  Var(self, kSlot_x) = cursorX;
  Var(self, kSlot_y) = cursorY;
  // Rows that ignore the lock leave here, so for them global.lock_target is not reset either,
  // whatever resetLostTarget says.
  if (row.lockOn == LockOnSnap::None)
    return true;
  if (GMLObjectInstance *target = LiveLockTarget()) {
    cursorX = Var(target, kSlot_x);
    cursorY = Var(target, kSlot_y);
  } else if (row.resetLostTarget) {
    Global(kGlobal_lock_target) = kNoLockTarget;
  }
  return true;
}

// Needs window_width and window_height set beforehand. Unlike MouseAim it adds no player position
// and no reach, so the globals hold the bare offset until UpdateAimPoint runs with a player.
void SetFirstCursor(GMLObjectInstance *self) {
  using namespace level_hud;
  const GMLVarHandle &w = Var(self, kSlot_window_width);
  const GMLVarHandle &h = Var(self, kSlot_window_height);
  Global(kGlobal_hud_value_b) = (window_mouse_get_x() - w.ToReal() * 0.5) *
                                (View(view_wview) / Divisor(w));
  Global(kGlobal_hud_value_a) = (window_mouse_get_y() - h.ToReal() * 0.5) *
                                (View(view_hview) / Divisor(h));
}

// Timers of 210 and 30 both give 0.5. At exactly 180 or 60, and between them, alpha is left
// untouched, so the caller's own value stands. The fade-in expects a timer of at most 240, above
// which the result would be negative.
bool LevelTitleAlpha(double timer, double &alpha) {
  using namespace level_hud;
  if (timer > kTitleFadeIn) {
    alpha = (kTitleDraws - timer) * (1.0 / 60);
    return true;
  }
  if (timer < kTitleFadeOut) {
    alpha = timer * (1.0 / 60);
    return true;
  }
  return false;
}

void obj_level_controller_draw(GMLObjectInstance *self,
                               GMLObjectInstance *other) {
  using namespace level_hud;
  const ScreenDressingRow &finish = ScreenDressingOf(DressedScreen::Level);
  UpdateAimPoint(self, other, AimPointOf(1));
  DrawCursorStyle(self, Global(kGlobal_hud_value_b).ToReal(),
                  Global(kGlobal_hud_value_a).ToReal(), true);
  DrawRoom119Prompt(self);
  DrawCursor(self);
  DrawSetPieceSurfaces();
  // This counter stands still while the mask menu or a dialogue box is open.
  if (!instance_exists(obj_menu_controller_137) &&
      !instance_exists(obj_dialogue_box))
    Global(kGlobal_screen_counter_304) += 1;
  scr_draw_level_hud_with_hints(self, other);
  DrawEdgeArrowOffView(self, other);
  // From here on positions count from the view's corner, so whatever needs room coordinates has to
  // be drawn above this line.
  d3d_set_projection_ortho(0, 0, View(view_wview), View(view_hview), 0);
  // The title counts down only when it is drawn, so an open mask menu pauses it instead of using
  // up its time.
  if (instance_exists(obj_menu_controller_137))
    scr_draw_mask_menu(self, other);
  else
    level_hud::DrawTitle(self);
  // Placed after the title and score display to cover them; the players' overlay and the screen
  // texture stay on top of the wash.
  DrawFadeOverlay(self, finish);
  Var(self, kSlot_screen_counter_187) += 1;
  scr_draw_players_overlay(self, other);
  level_hud::DrawScreenTexture(self, finish);
  DrawMaskGlow(self);
  draw_set_blend_mode(kBlendSubtractive);
  DrawVignette();
  draw_set_blend_mode(kBlendNormal);
  // The view position is put back after the edge arrow has used it; the bars that follow need only
  // the view's size.
  if (instance_exists(obj_player)) {
    view_xview.Index(0) = Var(self, kSlot_player_value_286);
    view_yview.Index(0) = Var(self, kSlot_player_value_287);
  }
  DrawLetterboxBars(self);
}

} // namespace gml
