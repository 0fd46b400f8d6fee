/*
 * Sweeps a laser sight over a row of windows and fires when a player enters its beam. Step moves
 * the sight, finds the top of the beam and tests the player against it, and Draw paints the beam
 * from the x and y that Step left. Both do nothing until mode is 1. The wall search changes the
 * solid flag of all windows for a moment, so it has to put the flag back before anything else can
 * return.
 */
#include "game/objects/level_scenes/scenes/LaserSight.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kSweepSpeed = 3;
constexpr int32_t kSweepStep = 2;
constexpr double kClimbStep = 4;
constexpr double kBeamHalfWidth = 4;

// The windows the shot breaks, chosen by the sight's x: below 352, from 352 to 384, above 384.
constexpr double kWindowLeft = 288, kWindowMiddle = 352, kWindowRight = 416;
constexpr double kMiddleFrom = 352, kMiddleTo = 384;

constexpr double kBeamBelowView = 32;
constexpr double kBeamWidth = 3, kCoreWidth = 1;
constexpr double kBeamWhite = 0.2, kBeamFlicker = 0.2, kCoreWhite = 0.3;
constexpr int32_t kPulseStep = 8;
constexpr int32_t kAdditive = 1, kNormal = 0;

double SightReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Acts on every window in the room and writes a fixed value, whatever the flag was before.
void WindowsSolid(int32_t solid)
{
    With(obj_obstacle_10, [solid](GMLObjectInstance* window) { Var(window, kSlot_solid) = solid; });
}

// Setting scene_flag_271 first freezes the sweep, so x stays put and later shots choose the same
// window again.
void SightFires(GMLObjectInstance* self)
{
    Var(self, kSlot_scene_flag_271) = 1;
    With(obj_player_parent, [](GMLObjectInstance* player) {
        // The bullet is created at the player's own position and drifts up by 1 a step, unseen.
        // Each player gets one per call.
        Var(player, kSlot_hit_timer) = 0;
        GMLVarHandle& bullet = Var(player, kSlot_new_instance);
        instance_create(bullet, SightReal(player, kSlot_x), SightReal(player, kSlot_y), obj_enemy_bullet.ToObject());
        bullet.Member(kSlot_visible) = 0;
        bullet.Member(kSlot_vspeed) = -1;
    });
    const GMLVarHandle& x = Var(self, kSlot_x);
    // The boundaries belong to the middle window: x 351 picks 288, x 352 and x 384 pick 352, and x
    // 385 picks 416.
    const double window = x < kMiddleFrom ? kWindowLeft : x <= kMiddleTo ? kWindowMiddle : kWindowRight;
    With(obj_obstacle_10, [window](GMLObjectInstance* glass) {
        // Positions are compared exactly, so a window placed at another x is not broken.
        if (Var(glass, kSlot_x) != window)
            return;
        GMLVarHandle broken;
        instance_create(broken, SightReal(glass, kSlot_x), SightReal(glass, kSlot_y), obj_scene_648.ToObject());
        instance_destroy(GMLVarHandle(glass));
    });
    sound_play(choose(snd_22, snd_23).ToSound());
    sound_play(snd_15.ToSound());
}

// The beam's colour at one end: red towards white by the pulse, then towards black by a random flicker.
GMLColour BeamColour(double pulseAngle)
{
    // The share of white runs from 0 to 0.4: angle 0 gives 0.2 + 0.2, 90 gives 0.2 and 180 gives
    // 0.
    const GMLColour lit = merge_color(*c_red.ToColour(), *c_white.ToColour(),
                                      lengthdir_x(kBeamWhite, pulseAngle) + kBeamWhite);
    return merge_color(lit, *c_black.ToColour(), random_real(kBeamFlicker));
}

GMLColour CoreColour(double pulseAngle)
{
    // Brighter than the beam, with up to 0.6 of white, and without the random flicker.
    return merge_color(*c_red.ToColour(), *c_white.ToColour(), lengthdir_x(kCoreWhite, pulseAngle) + kCoreWhite);
}

} // namespace

void obj_scene_647_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_facing) = 0;
    // Keeps the placed height, since Step overwrites y with the top of the beam.
    Var(self, kSlot_target_y) = Var(self, kSlot_y);
    Var(self, kSlot_sweep_angle) = 0;
    Var(self, kSlot_scene_flag_271) = 0;
    Var(self, kSlot_mode) = 0;
}

void obj_scene_647_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (Var(self, kSlot_mode) != 1)
        return;
    // The angle grows even after the sight has stopped. While it moves, 3 px times the cosine at 2
    // degrees a step carries it about 86 px to either side, with a full swing every 180 steps.
    GMLVarHandle& sweep = Var(self, kSlot_sweep_angle);
    if (Var(self, kSlot_scene_flag_271) == 0)
        Var(self, kSlot_x) += lengthdir_x(kSweepSpeed, sweep.ToReal());
    sweep += kSweepStep;
    // The wall search looks through the windows: the first solid above that is not one.
    GMLVarHandle& y = Var(self, kSlot_y);
    // Each search starts from the placed height again. Going on from the last y would keep the
    // beam at an old, higher wall after the sight has moved sideways.
    y = Var(self, kSlot_target_y);
    WindowsSolid(0);
    // A column with no solid above would climb for ever: the search ends at the room's top edge.
    while (y.ToReal() >= 0 && place_free(self, self, SightReal(self, kSlot_x), y.ToReal() - 1))
        y -= kClimbStep;
    // Restored ahead of the return below, so the windows block again even when no player exists.
    WindowsSolid(1);
    // Fires in every step while a player stands in the beam, also after the first shot (kept).
    if (!instance_exists(obj_player_parent))
        return;
    const double x = SightReal(self, kSlot_x);
    // Only the first player instance is tested, though SightFires then hits all of them. With the
    // sight at x 100, a player fires it between 96 and 104, both limits excluded.
    const GMLVarHandle playerX = FirstOf(obj_player_parent, kSlot_x);
    if (FirstOf(obj_player_parent, kSlot_y) > y && playerX > x - kBeamHalfWidth && playerX < x + kBeamHalfWidth)
        SightFires(self);
}

void obj_scene_647_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (Var(self, kSlot_mode) != 1)
        return;
    const double x = SightReal(self, kSlot_x), y = SightReal(self, kSlot_y);
    const double farY = view_yview.Index(0).ToReal() + view_hview.Index(0).ToReal() + kBeamBelowView;
    const double facing = SightReal(self, kSlot_facing);
    draw_set_blend_mode(kAdditive);
    // The far end's flicker is drawn before the origin's.
    const GMLColour farEnd = BeamColour(facing);
    // Half a turn apart from the far end, so one end is at its whitest while the other is plain
    // red.
    const GMLColour origin = BeamColour(facing - 180);
    draw_line_width_color(x, y, x, farY, kBeamWidth, &origin, &farEnd);
    // The core is painted in normal mode on top of the additive beam, and later drawing finds the
    // normal mode again.
    draw_set_blend_mode(kNormal);
    if (farY > y) {
        const GMLColour coreOrigin = CoreColour(facing), coreFarEnd = CoreColour(facing - 180);
        draw_line_width_color(x, y, x, farY, kCoreWidth, &coreOrigin, &coreFarEnd);
    }
    // A full pulse takes 45 draws. The phase moves only while the sight is on.
    Var(self, kSlot_facing) += kPulseStep;
}

} // namespace gml
