#include "game/objects/player_variants/Execution300.h"

#include <cstdint>

#include "game/objects/executions/ExecutionModel.h"
#include "game/objects/player_variants/CameraFollow.h"
#include "game/objects/player_variants/PlayerVariantBulletHits.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kE300ReadyFrame = 3;
constexpr double kE300FrameStep = 0.25;
constexpr double kE300ExtraStrikes = 4;      // hit_timer is 1 to 4
constexpr double kE300BlowShake = 3;
constexpr double kE300KillShake = 5;
constexpr double kE300KillBonus = 200;
constexpr double kE300KillShare = 400;
constexpr double kE300PlayerDelay = 30;
constexpr int32_t kE300PlayerAlarm = 2;
constexpr double kE300PlayerAlarmSteps = 180;
constexpr double kE300RollPerPixel = 1.0 / 160;
constexpr double kE300GoreAhead = 24;

// What the debug pad strike does otherwise than the strike.
struct StrikeRowE300 {
    bool shakes;             // the blows shake the screen (3, the kill 5)
    double multiplierOffset; // the points are 200 + 400 x (global.combo_multiplier + this)
    bool fullReward;         // the bonus, kill points, combo and the kill's place besides the score
    bool finale;             // the music, popup 182 and global.level_active
    const GMLVarHandle* corpse;
    bool recall;             // the new player's alarm 2 and its push out of solids
};

//                                  shakes  offset  fullReward finale corpse    recall
const StrikeRowE300 kE300Strike{    true,   0,      true,      true,  &spr_547, true};
const StrikeRowE300 kE300DebugStrike{false, -1,     false,     false, &spr_154, false};

bool GoneE300(GMLObjectInstance* self)
{
    const InstanceRecord* record = self->GetRecord();
    return record && record->destroyed;
}

// The new player's alarm 2 (its check of the level's end) in 180 steps.
void ArmPlayerAlarmE300(GMLObjectInstance*, GMLObjectInstance* player)
{
    Var(player, kSlot_alarm).Index(kE300PlayerAlarm) = kE300PlayerAlarmSteps;
}

// The debug strike's points only go to the popup and the score.
void ScoreOnlyE300(GMLObjectInstance* self, double multiplierOffset)
{
    const GMLVarHandle points(kE300KillBonus +
                              kE300KillShare * (Global(kGlobal_combo_multiplier).ToReal() + multiplierOffset));
    SetScorePopupPoints(CreateScorePopup(self), points);
    Global(kGlobal_score) += points;
}

void StrikeE300(GMLObjectInstance* self, const StrikeRowE300& row)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame != kE300ReadyFrame)
        return; // not remembered either
    sound_play(snd_11.ToSound());
    GMLVarHandle& shake = Global(kGlobal_screen_shake);
    if (row.shakes)
        shake = kE300BlowShake;
    GMLVarHandle& strikesLeft = Var(self, kSlot_hit_timer);
    if (strikesLeft > 0) {
        strikesLeft -= 1;
        frame = 0;
        return;
    }
    sound_play(snd_6.ToSound());
    sound_play(snd_17.ToSound());
    if (row.shakes)
        shake = kE300KillShake;
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    if (row.fullReward) {
        ExecutionKillReward(self, kE300KillBonus, kE300KillShare);
    } else {
        // The debug strike places the pool (global.temp_x, temp_y) before its popup; the pool itself follows the
        // corpse's rule below, which places it again at the same spot.
        const double angle = Var(self, kSlot_image_angle).ToReal();
        Global(kGlobal_temp_x) = x + lengthdir_x(20, angle);
        Global(kGlobal_temp_y) = y + lengthdir_y(24, angle);
        ScoreOnlyE300(self, row.multiplierOffset);
    }
    if (row.finale) {
        music_play_file(GMLVarHandle(string(working_directory) + u"\\Crevane.mp3"));
        GMLVarHandle popup;
        instance_create(popup, x, y, obj_text_popup_182.ToObject());
        Global(kGlobal_level_active) = 1;
    }
    ExecutionPoolAndCorpse(self, row.corpse);
    const GMLVarHandle* player = Global(kGlobal_debug_player) == 1 ? &obj_player_debug : &obj_player;
    if (row.recall) {
        ExecutionReturnPlayer(self, {.player = player, .delay = kE300PlayerDelay, .dress = ArmPlayerAlarmE300});
        return;
    }
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, x, y, player->ToObject());
    created.Member(kSlot_delay_timer) = kE300PlayerDelay;
    instance_destroy(self);
}

// While the debug player flag is set: the pad's attack input strikes (latched in pad_strike_latch) as soon as the
// frame is ready, with the debug row.
void DebugPadStrikeE300(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& latch = Var(self, kSlot_pad_strike_latch);
    if (!scr_pad_attack_pressed(self, other).ToBool()) {
        latch = 0;
        return;
    }
    if (latch == 0 && Var(self, kSlot_image_index) == kE300ReadyFrame) {
        latch = 1;
        StrikeE300(self, kE300DebugStrike);
    }
}

} // namespace

void Execution300Strike(GMLObjectInstance* self) { StrikeE300(self, kE300Strike); }

void obj_execution_300_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_init_input_latches(self, other);
    Var(self, kSlot_hit_timer) = floor(random_real(kE300ExtraStrikes)) + 1;
    Var(self, kSlot_image_index) = kE300ReadyFrame;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_ammo) = 0;
    scr_clear_mask_offsets(self, other);
    scr_set_mask_offsets(self, other, spr_145);
    Var(self, kSlot_worn_mask) = Global(kGlobal_mask_number);
    // An input held at creation leaves the latch open: the first step strikes.
    Var(self, kSlot_input_latch_b) = scr_pad_attack_check(self, other) == 0 ? 1 : 0;
}

void obj_execution_300_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_execution_hit_300(self, other);
    if (Global(kGlobal_debug_player) == 1)
        DebugPadStrikeE300(self, other);
    CameraFollowStep(self, 0, 0);
    // This roll multiplies by 1/160 where the follow divides by 160; the two can differ in the last bit.
    view_angle.Index(0) = lengthdir_y(Var(self, kSlot_view_offset_distance).ToReal() * kE300RollPerPixel,
                                      Var(self, kSlot_view_offset_direction).ToReal() * 2);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < kE300ReadyFrame)
        frame += kE300FrameStep;
}

void obj_execution_300_global_left_press(GMLObjectInstance* self, GMLObjectInstance*)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        return; // the pad strikes then
    Execution300Strike(self);
}

void obj_execution_300_collision_obj_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GoneE300(self))
        return;
    shared_player_variant_collision_enemy_bullet(self, other);
    if (!GoneE300(self))
        return; // survived: one strike fewer
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const GMLVarHandle& angle = Var(self, kSlot_attack_angle);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x + lengthdir_x(kE300GoreAhead, angle.ToReal()), y + lengthdir_y(kE300GoreAhead, angle.ToReal()),
                    obj_gore_211.ToObject());
    made.Member(kSlot_direction) = angle - 40 + random_real(80);
    made.Member(kSlot_speed) = random_real(1) + 1.5;
    // The victim lies on as an ordinary knocked-down enemy.
    instance_create(made, x, y, obj_enemy_knocked_down.ToObject());
    made.Member(kSlot_wander_direction) = Var(self, kSlot_image_angle);
    made.Member(kSlot_enemy_type) = obj_enemy_parent;
}

void obj_execution_300_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ExecutionDrawFigure(self, false);
    scr_draw_mask(self, other, GMLVarHandle(1));
}

} // namespace gml
