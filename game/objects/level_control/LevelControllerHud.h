#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;
class GMLColour;
class GMLSpriteRef;

// The heads-up display of obj_level_controller (object 1) and the aiming point that every level controller keeps
// in global.hud_value_b / global.hud_value_a (room coordinates), where the player characters aim.

// The draw of object 1: the aiming cursor (room coordinates), the score display, the off-screen cursor's edge
// arrow, then in screen space of the view's size the level title, the fade overlay, the players' overlay, the
// screen texture, the mask-14 glow, the vignette, the shake undone and the letterbox bars.
void obj_level_controller_draw(GMLObjectInstance *self,
                               GMLObjectInstance *other);

// No lock-on target.
inline constexpr int32_t kNoLockTarget = -1234;

// What a lock-on target moves: the aiming point alone (the controller's own x and y keep the free cursor), or
// nothing (the controller ignores the lock).
enum class LockOnSnap : uint8_t { AimPoint, None };

// How one level controller turns the mouse or the pad into the aiming point. The mouse's offset from the window
// centre, scaled to view pixels (times the reach while Shift is held), is added to the player's position; in pad
// mode the first branch the row has that applies decides.
struct AimPointRow {
  int32_t controller; // object index
  // False: the mouse aims in every input mode, and speed_factor is left alone (no reach while Shift is held).
  bool padAndReach;
  // Pad: the left shoulder held with shoulder layout 0 aims freely with the right stick (x 0.009, y 0.006).
  bool padFreeAim;
  // Pad: while character 160 exists it aims with the stick past the dead zone, else along its motion (above
  // 0.2), else along its facing; aim_direction keeps the angle.
  bool padVariant160;
  // Pad: these characters put the cursor padReach ahead along their facing; others leave it on the player.
  std::span<const GMLVarHandle *const> padFacingObjects;
  double padReach;
  double shiftReach; // the mouse's reach while Shift is held
  LockOnSnap lockOn;
  bool resetLostTarget; // a lock target that no longer exists becomes kNoLockTarget
};
std::span<const AimPointRow> AimPointRows();
const AimPointRow &AimPointOf(int32_t controller);

// While a player character lives: the window size refreshed, the aiming point from the row, copied into self's x
// and y, then the lock-on. False (nothing changed) without a player.
bool UpdateAimPoint(GMLObjectInstance *self, GMLObjectInstance *other,
                    const AimPointRow &row);
// The create's first aiming point: the mouse's offset from the window centre in view pixels (self's window size).
void SetFirstCursor(GMLObjectInstance *self);

// Whether global.lock_target names an existing instance.
bool LockTargetLives();
// The sprite's half-alpha black shadow a pixel down and right, then the sprite in the colour, both turned by
// -view_angle[0].
void DrawWithShadow(GMLSpriteRef *sprite, int32_t frame, double x, double y, const GMLColour &colour);
// Cursor style n > 0: image_blend cycled by global.temp_angle, then (when shown) frame n - 1 of sprite 166 at
// (x, y) with shadow.
void DrawCursorStyleAt(GMLObjectInstance *self, double x, double y, bool shown = true);
// The level title (level_title, level_title_timer): counted down, faded in and out, in black then white at 0.7 of
// the view's height; nothing while it is empty.
void DrawLevelTitle(GMLObjectInstance *self);
// The screen texture: the mask-26 overlay, or sprite 74 tiled subtractively at screen_flag_134; then
// screen_flag_134 takes a new random(32).
void DrawScreenTexture(GMLObjectInstance *self);

// The level title's alpha over its remaining draws: fading in above 180, out below 60; no alpha between (false).
bool LevelTitleAlpha(double timer, double &alpha);

} // namespace gml
