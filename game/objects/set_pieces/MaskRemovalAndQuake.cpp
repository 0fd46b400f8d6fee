/*
 * Plays two independent timed effects, each driven by its own step event. The mask removal uses
 * image_index as its clock: the step advances it by hand and triggers the later events at frame
 * thresholds, while the draw derives the mask's frame from the same value. The quake first counts
 * steps and then switches to elapsed milliseconds, writing global.screen_shake as it goes. Both
 * destroy their own instance at the end.
 */
#include "game/objects/set_pieces/MaskRemovalAndQuake.h"

#include "engine/core/base/PNumbers.h"
#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kMaskOffEnd = 50;
// Five steps to a frame, so going from frame 0 to 50 takes about 250 steps, and the sound's frame
// 25 comes after about 125.
constexpr double kMaskOffStep = 0.2;
// The mask comes off over the own sprite's first three frames, its own frames running from 3 down to 0.
constexpr double kMaskOffMaskFrames = 3;
// The level's mask choice is cleared once the scene is past frame 2; the sound plays past frame 25.
constexpr double kMaskOffChoiceFrame = 2;
constexpr double kMaskOffSoundFrame = 25;

constexpr int32_t kQuakeWait = 40;
constexpr double kQuakeStrength = 5;
constexpr double kQuakeRiseMs = 1500;
constexpr double kQuakeFallFromMs = 3500;
// The fall reuses kQuakeRiseMs as its length, so this has to stay kQuakeFallFromMs + kQuakeRiseMs
// (3500 + 1500) for the shake to run down to 0.
constexpr double kQuakeEndMs = 5000;

const MaskRemovalSprite kMaskRemovalSprites[] = {
    {0, &spr_275},   {1, &spr_272},   {2, &spr_270},   {3, &spr_274},   {4, &spr_271},   {5, &spr_407},
    {6, &spr_410},   {7, &spr_404},   {8, &spr_1093},  {9, &spr_402},   {10, &spr_400},  {11, &spr_406},
    {12, &spr_408},  {13, &spr_1096}, {14, &spr_1097}, {15, &spr_403},  {16, &spr_273},  {17, &spr_1098},
    {18, &spr_1095}, {19, &spr_1091}, {20, &spr_409},  {21, &spr_1094}, {22, &spr_405},  {23, &spr_401},
    {24, &spr_731},  {25, &spr_408},  {26, &spr_1484},
};

double MaskOffReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

} // namespace

std::span<const MaskRemovalSprite> MaskRemovalSprites() { return kMaskRemovalSprites; }

void obj_scene_341_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Automatic animation is off because the step advances image_index itself; a nonzero speed
    // would add to that and upset the timing.
    Var(self, kSlot_image_speed) = 0;
    GMLVarHandle& mask = Var(self, kSlot_setpiece_sprite_149);
    mask = spr_275;
    const GMLVarHandle& number = Global(kGlobal_mask_number);
    // The loop does not stop at a match, which is harmless while each mask number has one row;
    // with duplicates the last row would win.
    for (const MaskRemovalSprite& row : kMaskRemovalSprites)
        if (number == row.mask)
            mask = *row.sprite;
    Var(self, kSlot_sound_played_488) = 0;
}

void obj_scene_341_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    GMLVarHandle& chosen = Global(kGlobal_mask_chosen);
    if (frame > kMaskOffChoiceFrame && chosen == 1)
        chosen = 0;
    if (frame < kMaskOffEnd) {
        frame += kMaskOffStep;
    } else {
        // Destroyed first; the rest of the step still runs on the instance until the flush.
        instance_destroy(GMLVarHandle(self));
        const double x = MaskOffReal(self, kSlot_x), y = MaskOffReal(self, kSlot_y);
        GMLVarHandle& made = Var(self, kSlot_new_instance);
        instance_create(made, x, y, obj_player.ToObject());
        // Set after the creation, so it overrides what the player's create event gave, and before
        // the next instance_create puts the marker in the same handle.
        made.Member(kSlot_has_mask) = 0;
        instance_create(made, x, y, obj_marker_342.ToObject());
        made.Member(kSlot_image_angle) = Var(self, kSlot_image_angle);
    }
    GMLVarHandle& played = Var(self, kSlot_sound_played_488);
    // The frame stays past 25 for the rest of the scene, so the flag is what limits the sound to
    // one playing.
    if (frame > kMaskOffSoundFrame && played == 0) {
        played = 1;
        sound_play(snd_42.ToSound());
    }
}

void obj_scene_341_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    shared_draw_with_small_shadow(self, other);
    const double frame = MaskOffReal(self, kSlot_image_index);
    if (!(frame < kMaskOffMaskFrames))
        return;
    // Truncation gives mask frame 3 only at exactly 0; own frame 0.2 gives 2 (from 2.8), 1.2 gives
    // 1 and 2.2 gives 0. Scale and angle are shared with the body so that the mask stays on it.
    draw_sprite_ext(Var(self, kSlot_setpiece_sprite_149).ToSprite(),
                    Quelm::truncateToInt32(kMaskOffMaskFrames - frame), MaskOffReal(self, kSlot_x),
                    MaskOffReal(self, kSlot_y), MaskOffReal(self, kSlot_image_xscale),
                    MaskOffReal(self, kSlot_image_yscale), MaskOffReal(self, kSlot_image_angle),
                    Var(self, kSlot_image_blend).ToColour(), MaskOffReal(self, kSlot_image_alpha));
}

void obj_pickup_effect_303_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_mode) = 0;
    Var(self, kSlot_wait_timer) = kQuakeWait;
}

void obj_pickup_effect_303_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& mode = Var(self, kSlot_mode);
    GMLVarHandle& started = Var(self, kSlot_setpiece_value_349);
    if (mode == 0) {
        GMLVarHandle& wait = Var(self, kSlot_wait_timer);
        if (wait > 0) {
            wait -= 1;
        } else {
            // Reached on the step after the 40 counted ones. The start time is stored together
            // with the mode change, so it is set before the elapsed time is first computed.
            sound_play(snd_40.ToSound());
            mode = 1;
            started = current_time;
        }
        return;
    }
    // The quake runs on the wall clock, not on steps: its length in steps follows the frame rate.
    const double elapsed = current_time.ToReal() - started.ToReal();
    if (elapsed >= kQuakeEndMs) {
        instance_destroy(GMLVarHandle(self));
        return;
    }
    GMLVarHandle& shake = Global(kGlobal_screen_shake);
    // Full strength is the default for the middle stretch, and the two tests below replace it at
    // the ends.
    shake = kQuakeStrength;
    // Linear rise: 750 ms gives 750 * 5 / 1500 = 2.5.
    if (elapsed < kQuakeRiseMs)
        shake = elapsed * (kQuakeStrength / kQuakeRiseMs);
    // Mirrors the rise: at 4250 ms, 1500 - 750 leaves 750, which gives 2.5 again.
    if (elapsed > kQuakeFallFromMs)
        shake = (kQuakeRiseMs - (elapsed - kQuakeFallFromMs)) * (kQuakeStrength / kQuakeRiseMs);
}

} // namespace gml
