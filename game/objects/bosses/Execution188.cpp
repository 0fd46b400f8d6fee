/*
 * Plays a killing that the player drives press by press. Two counters work together: a press sets
 * a target stage and starts a strike, and the draw event lets the body's frame catch up with the
 * target while the strike's frame runs back to 0. A new press counts only when both have settled.
 * After the last stage the step creates the player again, opens the doors, leaves a corpse and
 * removes the execution.
 */
#include "game/objects/bosses/Execution188.h"

#include <array>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace execution_188 {

constexpr double kLastStage = 10, kStrikeFrame = 7, kStrikeFade = 0.5, kBodyFrames = 0.25;
constexpr double kReach = 18, kAimJitter = 2, kBloodLeast = 1, kBloodSpread = 3;
constexpr int32_t kSplashes = 4;
constexpr double kSplashSpeed = 2, kDecalReach = 11;
constexpr double kShadowAlpha = 0.5;

// The stages a press moves the body to, tested in this order on the current stage (one stage a press).
struct Stage {
    double from, to;
};
// Listed from the highest stage down, because the loop that reads it does not stop at a match. In
// rising order a single press would run from 0 through 4 and 8 to 10.
constexpr std::array<Stage, 3> kStages{{{8, 10}, {4, 8}, {0, 4}}};

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

void OpenDoors(const GMLObjectConstant& doors)
{
    With(doors, [](GMLObjectInstance* door) { Var(door, kSlot_solid) = 0; });
}

// Draws one sprite at self's place, with the frame taken from the given slot. The shadow is the
// same picture in black at half alpha, 1 px right and down, and must be drawn before its layer or
// it would cover it.
void DrawLayer(GMLObjectInstance* self, GMLSpriteRef* sprite, int32_t frameSlot, bool shadow)
{
    const double offset = shadow ? 1 : 0;
    draw_sprite_ext(sprite, Var(self, frameSlot).ToInt(), Real(self, kSlot_x) + offset, Real(self, kSlot_y) + offset,
                    Real(self, kSlot_image_xscale), Real(self, kSlot_image_yscale), Real(self, kSlot_image_angle),
                    shadow ? c_black.ToColour() : Var(self, kSlot_image_blend).ToColour(),
                    shadow ? kShadowAlpha : Real(self, kSlot_image_alpha));
}

} // namespace execution_188

// The equal counters and frame 0 let the very first press through. image_speed stays 0 because
// image_index is counted down by the draw event.
void obj_execution_188_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_execution_count) = 0;
    Var(self, kSlot_execution_step) = 0;
    Var(self, kSlot_image_speed) = 0;
}

void obj_execution_188_global_left_press(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace execution_188;
    GMLVarHandle& stage = Var(self, kSlot_execution_step);
    GMLVarHandle& body = Var(self, kSlot_execution_count);
    // Presses before the strike has faded and the body has caught up are ignored, not queued.
    if (!(Var(self, kSlot_image_index) == 0 && stage == body && stage < kLastStage))
        return;
    for (const Stage& next : kStages)
        if (stage == next.from)
            stage = next.to;
    // The body jumps one frame at once and the draw event adds the rest: from 0 to 4 it goes to 1
    // now and needs 12 draws more.
    body += 1;
    Var(self, kSlot_image_index) = kStrikeFrame;
    sound_play(snd_6.ToSound());
    sound_play(snd_17.ToSound());
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y), angle = Real(self, kSlot_image_angle);
    GMLVarHandle blood;
    // The bound is drawn again for each test, so the count is 1 to 4: the third piece needs a draw
    // above 1, the fourth one above 2.
    for (int32_t i = 0; i < random_real(kBloodSpread) + kBloodLeast; ++i) {
        // The aim is drawn for y first, then for x.
        const double aimY = angle - kAimJitter / 2 + random_real(kAimJitter);
        // The two draws are independent, each within 1 degree of the body's angle.
        const double aimX = angle - kAimJitter / 2 + random_real(kAimJitter);
        instance_create(blood, x + lengthdir_x(kReach, aimX), y + lengthdir_y(kReach, aimY), obj_gore_32.ToObject());
    }
    GMLVarHandle& splash = Var(self, kSlot_new_instance);
    for (int32_t i = 0; i < kSplashes; ++i) {
        instance_create(splash, x + lengthdir_x(kReach, angle), y + lengthdir_y(kReach, angle),
                        obj_gore_13.ToObject());
        // Splashes start at one point and scatter any way round, at a speed below 2.
        splash.Member(kSlot_direction) = random_real(360);
        splash.Member(kSlot_image_angle) = splash.Member(kSlot_direction);
        splash.Member(kSlot_speed) = random_real(kSplashSpeed);
    }
}

// Waits for both counters. After the last press the body reaches 10 in 4 draws, but the strike
// needs 14 to fade from 7, so the strike decides when the scene ends.
void obj_execution_188_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace execution_188;
    if (!(Var(self, kSlot_execution_count) == kLastStage && Var(self, kSlot_image_index) == 0))
        return;
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y), angle = Real(self, kSlot_image_angle);
    GMLVarHandle player;
    instance_create(player, x, y, obj_player.ToObject());
    Global(kGlobal_level_active) = 1;
    OpenDoors(obj_door_31);
    OpenDoors(obj_door_173);
    GMLVarHandle decal;
    instance_create(decal, x + lengthdir_x(kDecalReach, angle), y + lengthdir_y(kDecalReach, angle),
                    obj_gore_16.ToObject());
    GMLVarHandle& corpse = Var(self, kSlot_new_instance);
    instance_create(corpse, x, y, obj_corpse.ToObject());
    corpse.Member(kSlot_sprite_index) = spr_383;
    corpse.Member(kSlot_image_angle) = Var(self, kSlot_image_angle);
    // Comes last, because the corpse is reached through this instance's own slot and copies its
    // angle.
    instance_destroy(GMLVarHandle(self));
}

// Draws the body under the strike, then moves both counters on. The scene's pace therefore depends
// on draw events: without them no strike fades and no further press is accepted.
void obj_execution_188_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace execution_188;
    DrawLayer(self, spr_382.ToSprite(), kSlot_execution_count, true);
    DrawLayer(self, spr_382.ToSprite(), kSlot_execution_count, false);
    DrawLayer(self, spr_381.ToSprite(), kSlot_image_index, true);
    DrawLayer(self, spr_381.ToSprite(), kSlot_image_index, false);
    GMLVarHandle& body = Var(self, kSlot_execution_count);
    // Advancing after the drawing means the frames a press sets, such as strike frame 7, are shown
    // once before they change.
    if (body < Var(self, kSlot_execution_step))
        body += kBodyFrames;
    GMLVarHandle& strike = Var(self, kSlot_image_index);
    if (strike > 0)
        strike -= kStrikeFade;
}

} // namespace gml
