/*
 * Animates background decor through the instance's own built-in variables. Two objects stop the
 * automatic animation and move image_index themselves, one towards a last frame and one towards a
 * target that alarm 0 picks; another swaps its sprite on alarm 0 and swaps back when the animation
 * ends. The objects with an overlay take sprite, speed and overlay from one table row, which their
 * create and draw have to share.
 */
#include "game/objects/level_scenes/decor/AmbientDecor.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kAmbientFrameStep = 0.2;
constexpr double kAmbientFoldLastFrame = 5;
constexpr double kAmbientRaceStep = 17;
constexpr double kAmbientRaceLeftEdge = -48;
constexpr double kAmbientTurnStep = 0.1;
constexpr int32_t kAmbientShowEvery = 600;

// clang-format off
const AmbientOverlayRow kAmbientOverlays[] = {
    // object sprite     speed overlay
    {767,     &spr_1264, 0.25, &spr_1256},
    {768,     &spr_1272, 0.25, &spr_1271},
};
// clang-format on

double AmbientReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// alarm[0] := base + r(range).
void AmbientAlarm(GMLObjectInstance* self, double base, double range)
{
    Var(self, kSlot_alarm).Index(0) = base + random_real(range);
}

void AmbientOverlayCreate(GMLObjectInstance* self, const AmbientOverlayRow& row)
{
    Var(self, kSlot_sprite_index) = *row.sprite;
    Var(self, kSlot_image_speed) = row.imageSpeed;
}

void AmbientOverlayDraw(GMLObjectInstance* self, const AmbientOverlayRow& row)
{
    // One frame and one transform serve both sprites, so the overlay stays in step with the body
    // beneath it.
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = AmbientReal(self, kSlot_x), y = AmbientReal(self, kSlot_y);
    const double xscale = AmbientReal(self, kSlot_image_xscale), yscale = AmbientReal(self, kSlot_image_yscale);
    const double angle = AmbientReal(self, kSlot_image_angle), alpha = AmbientReal(self, kSlot_image_alpha);
    const GMLColour* blend = Var(self, kSlot_image_blend).ToColour();
    draw_sprite_ext(Var(self, kSlot_sprite_index).ToSprite(), frame, x, y, xscale, yscale, angle, blend, alpha);
    draw_sprite_ext(row.overlay->ToSprite(), frame, x, y, xscale, yscale, angle, blend, alpha);
}

} // namespace

std::span<const AmbientOverlayRow> AmbientOverlayRows() { return kAmbientOverlays; }

void obj_decor_753_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // With image_speed at 0 the step below alone moves the frame; friction takes 0.25 off the
    // speed each step until the instance stands still.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_friction) = 0.25;
}

void obj_decor_753_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // Frame 0 reaches 5 after about 25 steps of 0.2 and then stays, so the animation plays once.
    if (frame < kAmbientFoldLastFrame)
        frame += kAmbientFrameStep;
}

void shared_create_random_angle(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_angle) = random_real(360);
}

void obj_decor_757_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& x = Var(self, kSlot_x);
    x -= kAmbientRaceStep;
    if (x < kAmbientRaceLeftEdge) {
        // Added to x rather than set, which carries the overshoot along: from -40 a step gives
        // -57, and the instance comes back between 439 and 639, at a new angle and up to 32 pixels
        // above the room's top.
        x += 496 + random_real(200);
        Var(self, kSlot_image_angle) = random_real(360);
        Var(self, kSlot_y) = -random_real(32);
    }
}

void obj_effect_763_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_target_frame) = 0;
    AmbientAlarm(self, 100, 400);
}

void obj_effect_763_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // A full turn from 0 to 3 takes about 30 steps, and the next alarm is at least 100 away, so
    // the frame has arrived before the target can change. Drawing the current target again leaves
    // it standing.
    Var(self, kSlot_target_frame) = choose(GMLVarHandle(0), GMLVarHandle(3));
    AmbientAlarm(self, 100, 100);
}

void obj_effect_763_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Both tests run every step: once there, the frame stays within 0.1 of the target.
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    const GMLVarHandle& target = Var(self, kSlot_target_frame);
    if (frame > target)
        frame -= kAmbientTurnStep;
    if (frame < target)
        frame += kAmbientTurnStep;
}

void obj_effect_764_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0.15;
    AmbientAlarm(self, 100, 400);
}

void obj_effect_764_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_sprite_index) = spr_1262;
    Var(self, kSlot_image_index) = 0;
    // Only the first wait is random; from here on the alarm comes every 600 steps.
    Var(self, kSlot_alarm).Index(0) = kAmbientShowEvery;
}

void obj_effect_764_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The event also comes at the end of each round of spr_1261, which the test lets pass.
    if (Var(self, kSlot_sprite_index) == spr_1262)
        Var(self, kSlot_sprite_index) = spr_1261;
}

void obj_decor_767_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    AmbientOverlayCreate(self, kAmbientOverlays[0]);
}

void obj_decor_767_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    AmbientOverlayDraw(self, kAmbientOverlays[0]);
}

void obj_decor_768_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    AmbientOverlayCreate(self, kAmbientOverlays[1]);
}

void obj_decor_768_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    AmbientOverlayDraw(self, kAmbientOverlays[1]);
}

} // namespace gml
