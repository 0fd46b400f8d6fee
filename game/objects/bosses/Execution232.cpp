/*
 * Plays a finishing move as a small state machine whose clock is image_index. Create zeroes the
 * counters, and each step either ends the scene or advances the frame, with body_state making sure
 * the blow lands once. The blow does not animate the body itself: it sets execution_count and a
 * target in execution_step, and the draw event walks the first up to the second. The end then
 * copies execution_count into the corpse, so the body that was drawn and the body left behind show
 * the same frame.
 */
#include "game/objects/bosses/Execution232.h"

#include <array>

#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace execution_232 {

// At 0.2 a step, the stretch from the blow at frame 11 to the end at frame 17 takes about 30
// steps.
constexpr double kFrameStep = 0.2, kBlowFrame = 11, kEndFrame = 17;
// The body goes from 1 to 3 in quarters, so it needs 8 draws, well inside the steps left after the
// blow.
constexpr double kBodyTarget = 3, kBodyFrames = 0.25;
constexpr double kReach = 18, kJitter = 2, kShake = 5;
constexpr double kScatterSpeed = 0.5, kScatterSpread = 1;
constexpr double kFanSide = 100, kFanSpread = 200, kFanSpeed = 2, kFanSpeedSpread = 5;
constexpr double kTurnSpread = 30;
constexpr double kShadowAlpha = 0.5;

// Rows run from top to bottom, and each takes its random numbers from the same sequence, so
// reordering them changes what a given seed produces.
constexpr std::array<Execution232BurstRow, 3> kBursts{{
    {3, 3, &obj_gore_13, Execution232Piece::Scattered},
    {16, 6, &obj_gore_15, Execution232Piece::Fanned},
    {4, 3, &obj_gore_32, Execution232Piece::Turned},
}};

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Gives a fresh piece its motion or its angle. Scattered pieces go any way at 0.5 to 1.5, fanned
// ones stay within 100 degrees either side of the facing at 2 to 7, and turned ones get no speed
// here, just up to 30 degrees of extra rotation.
void SetUp(GMLObjectInstance* self, GMLVarHandle& piece, Execution232Piece kind)
{
    const double angle = Real(self, kSlot_image_angle);
    switch (kind) {
    case Execution232Piece::Scattered:
        piece.Member(kSlot_direction) = random_real(360);
        piece.Member(kSlot_speed) = random_real(kScatterSpread) + kScatterSpeed;
        break;
    case Execution232Piece::Fanned:
        piece.Member(kSlot_direction) = angle - kFanSide + random_real(kFanSpread);
        piece.Member(kSlot_speed) = random_real(kFanSpeedSpread) + kFanSpeed;
        break;
    case Execution232Piece::Turned:
        piece.Member(kSlot_image_angle) = angle + random_real(kTurnSpread);
        break;
    }
}

void Burst(GMLObjectInstance* self, const Execution232BurstRow& row)
{
    const double angle = Real(self, kSlot_image_angle);
    const double ahead_x = Real(self, kSlot_x) + lengthdir_x(kReach, angle);
    const double ahead_y = Real(self, kSlot_y) + lengthdir_y(kReach, angle);
    GMLVarHandle& piece = Var(self, kSlot_new_instance);
    // The bound is rolled again before each round, which favours lower counts than a single roll
    // would. With least 3 and spread 3, rounds 0 to 2 are certain, round 3 needs a roll above 0,
    // round 5 one above 2, and the total stays between 3 and 6.
    for (int32_t i = 0; i < random_real(row.spread) + row.least; ++i) {
        // y is drawn before x.
        const double py = ahead_y - kJitter / 2 + random_real(kJitter);
        const double px = ahead_x - kJitter / 2 + random_real(kJitter);
        instance_create(piece, px, py, row.object->ToObject());
        SetUp(self, piece, row.kind);
    }
}

void Blow(GMLObjectInstance* self)
{
    // Closes the test in the step event; without it each later step from frame 11 on would strike
    // again.
    Var(self, kSlot_body_state) = 1;
    // The body starts at 1 rather than 0, and the draw event carries it on to the target set next.
    Var(self, kSlot_execution_count) = 1;
    Var(self, kSlot_execution_step) = kBodyTarget;
    for (const GMLVarHandle* sound : {&snd_17, &snd_12, &snd_35, &snd_6})
        sound_play(sound->ToSound());
    Global(kGlobal_screen_shake) = kShake;
    for (const Execution232BurstRow& row : kBursts)
        Burst(self, row);
}

void OpenDoors(const GMLObjectConstant& doors)
{
    With(doors, [](GMLObjectInstance* door) { Var(door, kSlot_solid) = 0; });
}

// Replaces the scene with its results. One variable, new_instance, holds each created instance in
// turn, so the members of the corpse must be written before the player is created over it.
void End(GMLObjectInstance* self)
{
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y), angle = Real(self, kSlot_image_angle);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x + lengthdir_x(kReach, angle), y + lengthdir_y(kReach, angle), obj_gore_16.ToObject());
    instance_create(made, x, y, obj_corpse.ToObject());
    made.Member(kSlot_image_angle) = Var(self, kSlot_image_angle);
    made.Member(kSlot_sprite_index) = spr_465;
    // Takes over the frame the draw event has reached, normally 3.
    made.Member(kSlot_image_index) = Var(self, kSlot_execution_count);
    made.Member(kSlot_image_yscale) = 1;
    instance_create(made, x, y, obj_player.ToObject());
    made.Member(kSlot_sprite_index) = spr_22;
    made.Member(kSlot_has_mask) = 1;
    made.Member(kSlot_worn_mask) = Global(kGlobal_mask_number);
    // A local handle keeps new_instance pointing at the player.
    GMLVarHandle marker;
    instance_create(marker, x, y, obj_marker_542.ToObject());
    OpenDoors(obj_door_31);
    OpenDoors(obj_door_173);
    instance_destroy(GMLVarHandle(self));
    Global(kGlobal_level_active) = 1;
}

// One layer of the draw: the body (sprite 465 at execution_count) or the player's own sprite and frame.
void DrawLayer(GMLObjectInstance* self, bool body, bool shadow)
{
    GMLSpriteRef* sprite = body ? spr_465.ToSprite() : Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, body ? int32_t(kSlot_execution_count) : int32_t(kSlot_image_index)).ToInt();
    // The shadow is the same sprite shifted 1 px right and down, in black at half opacity.
    const double offset = shadow ? 1 : 0;
    draw_sprite_ext(sprite, frame, Real(self, kSlot_x) + offset, Real(self, kSlot_y) + offset,
                    Real(self, kSlot_image_xscale), Real(self, kSlot_image_yscale), Real(self, kSlot_image_angle),
                    shadow ? c_black.ToColour() : Var(self, kSlot_image_blend).ToColour(),
                    shadow ? kShadowAlpha : Real(self, kSlot_image_alpha));
}

} // namespace execution_232

// The span stays valid for the whole run because the table is a namespace constant.
std::span<const Execution232BurstRow> Execution232Bursts() { return execution_232::kBursts; }

void obj_execution_232_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_body_state) = 0;
    Var(self, kSlot_execution_count) = 0;
    Var(self, kSlot_execution_step) = 0;
    scr_clear_mask_offsets(self, other);
    scr_set_mask_offsets(self, other, Var(self, kSlot_sprite_index));
    Var(self, kSlot_ammo) = 0;
    Global(kGlobal_mask_chosen) = 1;
    Var(self, kSlot_has_mask) = 1;
    Var(self, kSlot_worn_mask) = Global(kGlobal_mask_number);
}

void obj_execution_232_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace execution_232;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // Tested before the frame advances, so the step that reaches 17 still gets drawn and the end
    // comes one step later.
    if (!(frame < kEndFrame)) {
        End(self);
        return;
    }
    frame += kFrameStep;
    // Uses >= because repeated additions of 0.2 need not land exactly on 11; body_state keeps it
    // to one blow.
    if (frame >= kBlowFrame && Var(self, kSlot_body_state) == 0)
        Blow(self);
}

void obj_execution_232_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace execution_232;
    GMLVarHandle& body = Var(self, kSlot_execution_count);
    // The body advances per draw, not per step. Before the blow both values are 0 and nothing
    // moves; after it the count runs 1, 1.25 and so on, and stops at 3.
    if (body < Var(self, kSlot_execution_step))
        body += kBodyFrames;
    Var(self, kSlot_image_yscale) = 1;
    // Both shadows go down before either coloured layer, so the player's shadow never darkens the
    // body.
    DrawLayer(self, true, true);
    DrawLayer(self, false, true);
    DrawLayer(self, true, false);
    DrawLayer(self, false, false);
    scr_draw_mask(self, other, GMLVarHandle(1));
}

} // namespace gml
