/*
 * Paints a light show into an off-screen surface the size of the view. The controller, part 499,
 * does the painting in its step: it clears the surface to grey, then draws the turning beams of
 * the part 500 lights and the wandering spots of part 501 in a subtractive blend. Lights and spots
 * keep their own place, angle and colour, and the controller visits them to draw. The global
 * light_show_on links them: the controller flips it while strobing, and beams and spots are
 * painted only while it is set. The controller also owns the surface, making it when needed and
 * freeing it at room end.
 */
#include "game/objects/set_pieces/LightShow.h"

#include "engine/core/base/PNumbers.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kShowBlendNormal = 0, kShowBlendSubtractive = 2;
constexpr double kShowTilt = 5;
constexpr int32_t kShowSteadyFirst = 200;
constexpr int32_t kShowSteadyAfter = 60, kShowStrobeExtra = 200;
// The beams: four per light, 90 degrees apart, 80 px long and 50 degrees wide, from 5 px off the light.
constexpr int32_t kShowBeams = 4;
constexpr double kShowBeamApart = 90;
constexpr double kShowBeamStart = 5, kShowBeamLength = 80, kShowBeamHalfWidth = 25;
// The colour's phase is 0.71 times the light's angle plus 90 degrees per beam: at facing 0, beam 0
// is orange, beam 2 yellow, and beams 1 and 3 lie halfway. As the rate is not 1, a colour is not
// tied to one direction.
constexpr double kShowColourRate = 0.71;
// Added once a step, so a light turns full circle in 90 steps.
constexpr double kShowTurn = 4;
// The spots: 16 px times the scale; they keep 16 px inside their rectangle.
constexpr double kShowSpotRadius = 16;
constexpr double kShowSpotMargin = 16;
constexpr double kShowSpotSpeed = 4;
constexpr double kShowWallAhead = 1.5;
constexpr double kShowCourseChance = 15, kShowCourseSwing = 90;
constexpr double kShowHueRange = 255;
constexpr int32_t kShowFull = 255;
constexpr double kShowScaleDistance = 256;
constexpr double kShowHaltBase = 50, kShowHaltPerSpeed = 10;
constexpr int32_t kShowChanceHit = 2;

double ShowReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }
double View0(const GMLVarHandle& array) { return array.Index(0).ToReal(); }

// Overwrites the stored surface without freeing an earlier one, so callers other than create first
// check that none exists.
void ShowMakeSurface(GMLObjectInstance* self)
{
    surface_create(Var(self, kSlot_scene_surface_237), View0(view_wview), View0(view_hview));
}

bool ShowSurfaceExists(GMLObjectInstance* self)
{
    return surface_exists(Var(self, kSlot_scene_surface_237).ToSurface());
}

void ShowBeams(GMLObjectInstance* light)
{
    const double x = ShowReal(light, kSlot_x), y = ShowReal(light, kSlot_y);
    // Counter and colour live in the light's own variables: after the loop loop_index is 4 and
    // current_colour is that of the last beam.
    GMLVarHandle& beam = Var(light, kSlot_loop_index);
    GMLVarHandle& facing = Var(light, kSlot_facing);
    GMLVarHandle& colour = Var(light, kSlot_current_colour);
    beam = 0;
    for (int32_t drawn = 0; drawn < kShowBeams; ++drawn) {
        const double i = beam.ToReal();
        // The colours run on while the show is dark between strobes.
        colour = GMLVarHandle(merge_color(*c_yellow.ToColour(), *c_orange.ToColour(),
                                          0.5 + lengthdir_x(0.5, kShowColourRate * facing.ToReal() + kShowBeamApart * i)));
        if (Global(kGlobal_light_show_on).ToBool()) {
            const double a = facing.ToReal() + kShowBeamApart * i;
            // Coloured at the tip near the light and black at the two far corners, so the beam
            // fades out along its length.
            draw_triangle_color(x + lengthdir_x(kShowBeamStart, a), y + lengthdir_y(kShowBeamStart, a),
                                x + lengthdir_x(kShowBeamLength, a - kShowBeamHalfWidth),
                                y + lengthdir_y(kShowBeamLength, a - kShowBeamHalfWidth),
                                x + lengthdir_x(kShowBeamLength, a + kShowBeamHalfWidth),
                                y + lengthdir_y(kShowBeamLength, a + kShowBeamHalfWidth), colour.ToColour(),
                                c_black.ToColour(), c_black.ToColour());
        }
        beam += 1;
    }
    // Outside the light_show_on test, so the lights keep turning in dark steps: after one dark
    // step the beams reappear 8 degrees further on.
    facing += kShowTurn;
}

void ShowSpot(GMLObjectInstance* spot)
{
    const double x = ShowReal(spot, kSlot_x), y = ShowReal(spot, kSlot_y);
    const double r = kShowSpotRadius * ShowReal(spot, kSlot_image_xscale);
    const GMLColour& colour = *Var(spot, kSlot_current_colour).ToColour();
    const GMLColour middle = merge_color(colour, *c_black.ToColour(), 0.5);
    draw_circle_color(x, y, r, &middle, &colour);
    const double b = ShowReal(spot, kSlot_image_angle);
    const double lampX = ShowReal(spot, kSlot_copy_x), lampY = ShowReal(spot, kSlot_copy_y);
    const GMLColour side = merge_color(*c_black.ToColour(), colour, 0.5);
    // The far side of the triangle is the circle's diameter across the line from the lamp, so the
    // cone meets the spot at full width whatever the scale. This relies on image_angle pointing
    // from lamp to spot, which the spot's step sets.
    draw_triangle_color(lampX + lengthdir_x(kShowBeamStart, b), lampY + lengthdir_y(kShowBeamStart, b),
                        x + lengthdir_x(r, b + 90), y + lengthdir_y(r, b + 90), x + lengthdir_x(r, b - 90),
                        y + lengthdir_y(r, b - 90), &colour, &side, &side);
}

// Numbers from 1.5 to 2.5 round to 2, a band 1 wide, so the chance is 1 in range: 15 gives 1 in
// 15. This holds only for ranges of at least 2.5.
bool ShowChance(double range) { return round(random_real(range)) == kShowChanceHit; }

} // namespace

void obj_set_piece_part_498_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    const double x = ShowReal(self, kSlot_x), y = ShowReal(self, kSlot_y);
    // Both start values come from the place, so pieces in different places can start apart: x 100
    // and y 200 give 20 and 75.
    Var(self, kSlot_setpiece_counter_215) = y * 0.1;
    Var(self, kSlot_setpiece_value_567) = (x + y) * 0.25;
    Var(self, kSlot_image_index) = 0;
    Var(self, kSlot_image_speed) = 0.25;
    // Kept for the room: the host resets view_angle only before the next room's creates.
    view_angle.Index(0) = kShowTilt;
    // Gives one of 0, 0.5, 1 and so on up to 3.5, since the floor of a number below 8 is at most
    // 7.
    Var(self, kSlot_line_count) = floor(random_real(8)) * 0.5;
}

void obj_set_piece_part_499_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    ShowMakeSurface(self);
    Global(kGlobal_light_show_on) = 1;
    Var(self, kSlot_strobe_active) = 0;
    // The show begins with 200 steady steps before the first strobe.
    Var(self, kSlot_alarm).Index(0) = kShowSteadyFirst;
}

void obj_set_piece_part_499_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& strobe = Var(self, kSlot_strobe_active);
    // The new state picks its own length: strobing lasts 60 + 200 = 260 steps and the steady
    // stretch after it 60, and the two then alternate.
    const int32_t strobing = strobe.ToBool() ? 0 : 1;
    strobe = strobing;
    Var(self, kSlot_alarm).Index(0) = kShowSteadyAfter + kShowStrobeExtra * strobing;
}

void obj_set_piece_part_499_room_start(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Right after create the surface is already there and is kept; one freed at a room end is
    // replaced.
    if (!ShowSurfaceExists(self))
        ShowMakeSurface(self);
}

void obj_set_piece_part_499_room_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // A surface does not go away with the instance that holds its number, so it is freed by hand.
    if (ShowSurfaceExists(self))
        surface_free(Var(self, kSlot_scene_surface_237).ToSurface());
}

void obj_set_piece_part_499_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& on = Global(kGlobal_light_show_on);
    // While strobing the flag flips each step, so the show is lit every other step. Otherwise it
    // is forced back to 1, because a strobe may end on a dark step.
    if (Var(self, kSlot_strobe_active) == 1)
        on = on.ToBool() ? 0 : 1;
    else
        on = 1;
    // Mended: a surface lost between room starts (a reloaded checkpoint) is made anew, as the room start does,
    // rather than letting the grey clear and the beams fall on the screen.
    if (!ShowSurfaceExists(self))
        ShowMakeSurface(self);
    surface_set_target(Var(self, kSlot_scene_surface_237).ToSurface());
    // The projection covers the view's own rectangle and angle, so lights and spots can draw at
    // their room coordinates.
    d3d_set_projection_ortho(View0(view_xview), View0(view_yview), View0(view_wview), View0(view_hview),
                             View0(view_angle));
    draw_clear(c_gray.ToColour());
    draw_set_blend_mode(kShowBlendSubtractive);
    // Called in dark steps too, because ShowBeams also advances the angle and colours. ShowSpot
    // only draws, so it can be skipped.
    With(obj_set_piece_part_500, [](GMLObjectInstance* light) { ShowBeams(light); });
    if (on.ToBool())
        With(obj_set_piece_part_501, [](GMLObjectInstance* spot) { ShowSpot(spot); });
    // Blend mode and target outlast this step; left as they are, later drawing would be blended
    // wrongly and land on the surface.
    draw_set_blend_mode(kShowBlendNormal);
    surface_reset_target();
}

void obj_set_piece_part_500_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The range goes far past 360 degrees. Colours repeat only every 360 / 0.71, about 507
    // degrees, so two lights at the same angle can still differ in colour.
    Var(self, kSlot_facing) = random_real(10000);
}

void obj_set_piece_part_500_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Turned by facing, not image_angle.
    draw_sprite_ext(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(),
                    ShowReal(self, kSlot_x), ShowReal(self, kSlot_y), ShowReal(self, kSlot_image_xscale),
                    ShowReal(self, kSlot_image_yscale), ShowReal(self, kSlot_facing),
                    Var(self, kSlot_image_blend).ToColour(), ShowReal(self, kSlot_image_alpha));
}

void obj_set_piece_part_501_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The starting place becomes the lamp's. It has to be copied before the first move, because x
    // and y follow the spot from then on.
    Var(self, kSlot_copy_x) = Var(self, kSlot_x);
    Var(self, kSlot_copy_y) = Var(self, kSlot_y);
    Var(self, kSlot_direction) = random_real(360);
    Var(self, kSlot_speed) = kShowSpotSpeed;
    GMLVarHandle& hue = Var(self, kSlot_setpiece_counter_215);
    hue = random_real(kShowHueRange);
    Var(self, kSlot_current_colour) =
        GMLVarHandle(make_color_hsv(Quelm::truncateToInt32(hue.ToReal()), kShowFull, kShowFull));
}

void obj_set_piece_part_501_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const double lampX = ShowReal(self, kSlot_copy_x), lampY = ShowReal(self, kSlot_copy_y);
    Var(self, kSlot_image_angle) = point_direction(lampX, lampY, ShowReal(self, kSlot_x), ShowReal(self, kSlot_y));
    // The rectangle: least y, greatest y, least x, greatest x.
    GMLVarHandle& hspeed = Var(self, kSlot_hspeed);
    GMLVarHandle& vspeed = Var(self, kSlot_vspeed);
    double x = ShowReal(self, kSlot_x), y = ShowReal(self, kSlot_y);
    // Near an edge the sign is forced rather than flipped, so a spot still within the margin a
    // step later keeps heading inward. Create leaves the four bounds alone, so they must be set
    // before the first step.
    if (y - kShowSpotMargin < ShowReal(self, kSlot_room_amount_372))
        vspeed = abs(vspeed.ToReal());
    if (y + kShowSpotMargin > ShowReal(self, kSlot_room_amount_373))
        vspeed = -abs(vspeed.ToReal());
    if (x - kShowSpotMargin < ShowReal(self, kSlot_room_amount_374))
        hspeed = abs(hspeed.ToReal());
    if (x + kShowSpotMargin > ShowReal(self, kSlot_room_amount_375))
        hspeed = -abs(hspeed.ToReal());
    // Walls: bounced sideways; a vertical move into one is taken back, so the spot slides along it.
    if (!place_free(self, other, x + kShowWallAhead * hspeed.ToReal(), y))
        hspeed = -hspeed.ToReal();
    // The host adds vspeed after the step, so taking it off here cancels the move: y 100 with
    // vspeed 3 goes to 97 and then back to 100.
    if (!place_free(self, other, x, y + vspeed.ToReal()))
        Var(self, kSlot_y) -= vspeed.ToReal();
    if (ShowChance(kShowCourseChance)) {
        // Centred on 0, so the course turns by up to 45 degrees to either side.
        const double swing = random_real(kShowCourseSwing) - kShowCourseSwing / 2;
        Var(self, kSlot_direction) += swing;
    }
    // The later argument is drawn first: saturation, then hue.
    const int32_t saturation = Quelm::truncateToInt32(random_real(kShowHueRange));
    const int32_t hue = Quelm::truncateToInt32(random_real(kShowHueRange));
    // Replaced each step, so the spot flickers. The value stays at full while a saturation near 0
    // gives almost white.
    Var(self, kSlot_current_colour) = GMLVarHandle(make_color_hsv(hue, saturation, kShowFull));
    // Read again because the wall test may have changed y.
    x = ShowReal(self, kSlot_x);
    y = ShowReal(self, kSlot_y);
    // The spot widens with its distance from the lamp: 0 px gives scale 1, and 128 px gives 1.5,
    // which ShowSpot draws with a radius of 24.
    const double scale = point_distance(x, y, lampX, lampY) / kShowScaleDistance + 1;
    Var(self, kSlot_image_xscale) = scale;
    Var(self, kSlot_image_yscale) = Var(self, kSlot_image_xscale);
    // A moving spot stops 1 in 90 a step, a still one starts 1 in 50.
    GMLVarHandle& speed = Var(self, kSlot_speed);
    if (ShowChance(kShowHaltBase + kShowHaltPerSpeed * speed.ToReal())) {
        if (speed > 0) {
            speed = 0;
        } else {
            speed = kShowSpotSpeed;
            Var(self, kSlot_direction) = random_real(360);
        }
    }
}

void obj_set_piece_part_501_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Only the lamp: the spot exists on the light-show surface alone.
    draw_sprite_ext(spr_867.ToSprite(), 0, ShowReal(self, kSlot_copy_x), ShowReal(self, kSlot_copy_y), 1, 1,
                    ShowReal(self, kSlot_image_angle), Var(self, kSlot_image_blend).ToColour(),
                    ShowReal(self, kSlot_image_alpha));
}

} // namespace gml
