/*
 * Runs an execution driven by the player's attack presses, shared by two objects through a
 * PressExecutionRow. Create draws the number of extra presses and puts the figure on frame 3,
 * where a strike counts. A press reaches PressExecutionStrike from the left-press event or, in pad
 * mode, through the pad script that the step calls. A strike with presses left sends the frame
 * back to 0 and the step winds it up to 3 again; the last one leaves the pool and the corpse and
 * returns the player.
 */
#include "game/objects/executions/Execution53.h"

#include "game/objects/executions/ExecutionModel.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kPressReadyFrame = 3;
// The way from 0 back to 3 takes 12 steps. Quarters add up exactly, which the strike's exact
// comparison with 3 relies on; a step such as 0.1 could miss it.
constexpr double kPressStrikeFrameStep = 0.25;
constexpr double kPressExtraPresses = 4;
constexpr int32_t kPressFirstPressMask = 2;
constexpr double kPressBlowShake = 3;
constexpr double kPressKillShake = 5;
constexpr double kPressKillBonus = 200;
constexpr double kPressKillShare = 400;

const PressExecutionRow kPressRow53{true, true, true, nullptr};
const PressExecutionRow kPressRow562{false, false, false, &spr_1428};

bool PressPadActive() { return Global(kGlobal_gamepad_mode) == 1; }

const GMLVarHandle* PressCorpseSprite(GMLObjectInstance* self, const PressExecutionRow& row)
{
    if (!row.corpseBySprite)
        return row.corpse;
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite == spr_145)
        return &spr_154;
    if (sprite == spr_645)
        return &spr_634;
    return nullptr;
}

void PressExecutionCreate(GMLObjectInstance* self, GMLObjectInstance* other, const PressExecutionRow& row)
{
    if (PressPadActive())
        scr_init_input_latches(self, other);
    GMLVarHandle& presses = Var(self, kSlot_hit_timer);
    // random_real(4) stays below 4, so floor gives 0 to 3 and the result is 1 to 4. With the
    // killing press that makes 2 to 5 presses in all.
    presses = floor(random_real(kPressExtraPresses)) + 1;
    // Overrides the drawn number instead of skipping the draw, so the random sequence advances the
    // same way with or without this mask.
    if (row.maskRule && Global(kGlobal_mask_number) == kPressFirstPressMask)
        presses = 0;
    Var(self, kSlot_image_index) = kPressReadyFrame;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_ammo) = 0;
    scr_clear_mask_offsets(self, other);
    scr_set_mask_offsets(self, other, Var(self, kSlot_sprite_index));
    // An input held at creation leaves the latch open: the first step strikes.
    Var(self, kSlot_input_latch_b) = scr_pad_attack_check(self, other) == 0 ? 1 : 0;
}

void PressExecutionStep(GMLObjectInstance* self, GMLObjectInstance* other, void (*padStrike)(GMLObjectInstance*,
                                                                                             GMLObjectInstance*))
{
    // The strike comes before the frame advances: a blow that resets the frame to 0 leaves this
    // step at 0.25, and the next one can land 12 steps after it.
    if (PressPadActive())
        padStrike(self, other);
    ExecutionViewFollow(self);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < kPressReadyFrame)
        frame += kPressStrikeFrameStep;
}

void PressExecutionStrike(GMLObjectInstance* self, const PressExecutionRow& row, bool facingBack)
{
    // Presses during the wind-up are dropped, not queued.
    if (Var(self, kSlot_image_index) != kPressReadyFrame)
        return;
    sound_play(snd_11.ToSound());
    Global(kGlobal_screen_shake) = kPressBlowShake;
    GMLVarHandle& presses = Var(self, kSlot_hit_timer);
    // With hit_timer at 2, the first press leaves 1, the second leaves 0, and the third finds 0
    // and kills.
    if (presses > 0) {
        presses -= 1;
        Var(self, kSlot_image_index) = 0;
        return;
    }
    sound_play(snd_6.ToSound());
    sound_play(snd_17.ToSound());
    // Replaces the weaker shake set above. The blow's own sound has already been started, so the
    // kill starts three sounds.
    Global(kGlobal_screen_shake) = kPressKillShake;
    if (row.reward)
        ExecutionKillReward(self, kPressKillBonus, kPressKillShare);
    ExecutionPoolAndCorpse(self, PressCorpseSprite(self, row));
    ExecutionReturnPlayer(self, {.facingFromPress = facingBack});
}

} // namespace

const PressExecutionRow& Execution53Row() { return kPressRow53; }
const PressExecutionRow& Execution562Row() { return kPressRow562; }

void Execution53Strike(GMLObjectInstance* self, bool facingBack) { PressExecutionStrike(self, kPressRow53, facingBack); }
void Execution562Strike(GMLObjectInstance* self) { PressExecutionStrike(self, kPressRow562, false); }

void obj_execution_53_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PressExecutionCreate(self, other, kPressRow53);
}

void obj_execution_53_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PressExecutionStep(self, other, &scr_pad_execution_hit_53);
}

void obj_execution_53_global_left_press(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // In pad mode the step does the striking, so the two routes exclude each other.
    if (!PressPadActive())
        Execution53Strike(self, false);
}

void obj_execution_562_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PressExecutionCreate(self, other, kPressRow562);
}

void obj_execution_562_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PressExecutionStep(self, other, &scr_pad_execution_hit_562);
}

void obj_execution_562_global_left_press(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (!PressPadActive())
        Execution562Strike(self);
}

} // namespace gml
