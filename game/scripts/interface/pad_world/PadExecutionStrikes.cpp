/*
 * Resolves one pad attack press against an execution in progress. Each public function hands a
 * constant row to a shared routine, StageStrike or HitStrike, so the objects differ by table data
 * and not by code. Both routines first take the press through AttackPressed, then test the
 * animation frame, and only after that change the object, the shared globals and the room. A stage
 * strike leaves its object in place for the next strike, while the last blow of a hit strike puts
 * a corpse and a new player in its place and destroys it.
 */
#include "game/scripts/interface/pad_world/PadExecutionStrikes.h"

#include <array>
#include <cstdint>

#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/scripts/interface/PadChecks.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace pad_strikes {

constexpr double kStageReadyFrame = 0;
// Lies away from the ready frame, so a strike also shuts out further presses until the animation
// is back at 0.
constexpr double kStageStrikeFrame = 7;
constexpr double kSprayReach = 18;
constexpr double kSprayJitter = 2;
constexpr int32_t kStageChunks = 4;
constexpr double kBurstReach = 22;
constexpr double kBurstShake = 6;
constexpr int32_t kMaskSkipsStages = 2;

constexpr double kHitReadyFrame = 3;
constexpr double kBlowShake = 3;
constexpr double kKillShake = 5;
constexpr double kKillBonus = 200;
constexpr double kKillShare = 400;
constexpr double kComboTime = 240;
constexpr double kPoolAlongX = 20;
constexpr double kPoolAlongY = 24;
constexpr double kCorpseFrames = 4;
constexpr double kPlayerDelay = 30;
constexpr int32_t kPlayerAlarm = 2;
constexpr double kPlayerAlarmSteps = 180;
constexpr double kPushOutDistance = 16;

// One jump of execution_step: a strike that finds it at from leaves it at to.
struct StageAdvance {
    double from;
    double to;
};

struct StageRow {
    double last;                          // the last stage; strikes stop below it
    std::array<StageAdvance, 4> advances; // tested in order, one per strike; unused rows from -1
    bool maskSkips;                       // with mask 2 the first strike is the last
    double shake;
    bool finalBurst;
};

//                     last  advances (in order)                          maskSkips shake burst
const StageRow kStage204{11, {{{8, 11}, {4, 8}, {0, 4}, {-1, -1}}},       true,     4,    true};
// Three strikes whatever the mask, 0 to 4 to 8 to 11; the third reaches last and bursts.
const StageRow kStage610{11, {{{8, 11}, {4, 8}, {0, 4}, {-1, -1}}},       false,    4,    true};
// Uses all four rows, so it takes four strikes to reach 15, and the last one adds no burst.
const StageRow kStage202{15, {{{12, 15}, {8, 12}, {4, 8}, {0, 4}}},       false,    5,    false};
// The strike at stage 0 goes straight to the last stage, so it bursts at once.
const StageRow kStage301{4,  {{{0, 4}, {-1, -1}, {-1, -1}, {-1, -1}}},    false,    4,    true};

// The corpse's sprite: the execution's own sprite mapped (145 to 154, 645 to 634, else the corpse's own), or one
// fixed sprite.
enum class CorpseLook : uint8_t { Mapped, Fixed };

struct HitRow {
    bool scores;                 // the popup, score, bonus, kill points, combo and the kill's place
    bool finale;                 // the closing music, popup 182 and the level's end
    CorpseLook look;
    // Dereferenced without a test when look is Fixed, so such a row needs a real address; a Mapped
    // row may hold null. Keeping the address means the sprite's value is read at the strike, not
    // when the table is built.
    const GMLVarHandle* corpse;  // the fixed corpse sprite
    bool facingFromPress;        // the new player's facing := screen_angle_150
    bool alarmsLevelEnd;         // the new player's alarm 2 in 180 steps
};

//                 scores finale look                corpse     facing alarm
const HitRow kHit53{true,  false, CorpseLook::Mapped, nullptr,   true,  false};
const HitRow kHit300{true, true,  CorpseLook::Fixed,  &spr_547,  false, true};
const HitRow kHit562{false, false, CorpseLook::Fixed, &spr_1428, false, false};

double Real(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }

// The attack input on its latch edge; a press is used up whatever follows.
bool AttackPressed(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // 1 from the step a press is taken until a step finds the input up, so holding the button
    // gives one strike and not one per step.
    GMLVarHandle& latch = Var(self, kSlot_input_latch_b);
    if (!scr_pad_attack_pressed(self, other).ToBool()) {
        latch = 0;
        return false;
    }
    if (!(latch == 0))
        return false;
    latch = 1;
    return true;
}

void SprayStageBlood(GMLObjectInstance* self, double x, double y, double angle)
{
    GMLVarHandle drop;
    // The limit is drawn afresh at each test. Drop 0 passes with any draw, drop 2 needs a draw
    // above 1 and drop 3 one above 2, so there are at most four drops and the higher counts are
    // rarer.
    for (int32_t i = 0; i < 1 + random_real(3); ++i) {
        // The y angle is drawn before the x angle.
        const double alongY = angle - 1 + random_real(kSprayJitter);
        const double alongX = angle - 1 + random_real(kSprayJitter);
        instance_create(drop, x + lengthdir_x(kSprayReach, alongX), y + lengthdir_y(kSprayReach, alongY),
                        obj_gore_32.ToObject());
    }
    GMLVarHandle& chunk = Var(self, kSlot_new_instance);
    for (int32_t i = 0; i < kStageChunks; ++i) {
        instance_create(chunk, x + lengthdir_x(kSprayReach, angle), y + lengthdir_y(kSprayReach, angle),
                        obj_gore_13.ToObject());
        chunk.Member(kSlot_direction) = random_real(360);
        // Turns the chunk's sprite to the way it flies; FinalBurst draws the two angles
        // separately.
        chunk.Member(kSlot_image_angle) = chunk.Member(kSlot_direction);
        chunk.Member(kSlot_speed) = random_real(2);
    }
}

void FinalBurst(GMLObjectInstance* self, double x, double y, double angle)
{
    // Replaces the row's own shake, which StageStrike has set just before.
    Global(kGlobal_screen_shake) = kBurstShake;
    GMLVarHandle& chunk = Var(self, kSlot_new_instance);
    for (int32_t i = 0; i < kStageChunks; ++i) {
        const double chunkY = y + lengthdir_y(kBurstReach, angle) - 2 + random_real(4);
        const double chunkX = x + lengthdir_x(kBurstReach, angle) - 2 + random_real(4);
        instance_create(chunk, chunkX, chunkY, obj_gore_13.ToObject());
        // Flies outward on the line from the execution through the chunk's scattered position, so
        // it is worked out after the chunk exists.
        chunk.Member(kSlot_direction) =
            point_direction(x, y, chunk.Member(kSlot_x).ToReal(), chunk.Member(kSlot_y).ToReal());
        chunk.Member(kSlot_image_angle) = random_real(360);
        chunk.Member(kSlot_speed) = random_real(1);
    }
}

void StageStrike(GMLObjectInstance* self, GMLObjectInstance* other, const StageRow& row)
{
    // Comes before the frame tests so that the latch follows the button on every step. Tested
    // after them, a button held since the middle of the animation would count as a fresh press
    // once the ready frame came round.
    if (!AttackPressed(self, other))
        return;
    GMLVarHandle& stage = Var(self, kSlot_execution_step);
    GMLVarHandle& count = Var(self, kSlot_execution_count);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // The count must have caught up with the stage. After the first strike of kStage204 the stage
    // is 4 and the count 1, so the next press is refused until the count reaches 4.
    if (!(frame == kStageReadyFrame) || !(stage == count) || !(stage < row.last))
        return;
    // The break keeps a strike to one jump, since stage is a live reference and already holds the
    // new value.
    for (const StageAdvance& advance : row.advances) {
        if (advance.from >= 0 && stage == advance.from) {
            stage = advance.to;
            // With the mask, kStage204 goes from 0 to 11 in one strike; the count becomes 8 here
            // and 9 below.
            if (row.maskSkips && advance.from == 0 && Global(kGlobal_mask_number) == kMaskSkipsStages) {
                count = 8;
                stage = row.last;
            }
            break;
        }
    }
    count += 1;
    frame = kStageStrikeFrame;
    sound_play(snd_6.ToSound());
    sound_play(snd_17.ToSound());
    Global(kGlobal_screen_shake) = row.shake;
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y), angle = Real(self, kSlot_image_angle);
    SprayStageBlood(self, x, y, angle);
    // Tests the stage after its jump, so the burst belongs to the strike that reaches the end, the
    // mask's shortcut included.
    if (row.finalBurst && stage == row.last)
        FinalBurst(self, x, y, angle);
}

void ScoreKill(GMLObjectInstance* self)
{
    // With a multiplier of 3 the share is 1200: the score and popup get 1400, bonus_points 200 and
    // kill_points 1200. It is read before this kill raises the combo count.
    const double share = kKillShare * Global(kGlobal_combo_multiplier).ToReal();
    const GMLVarHandle points(kKillBonus + share);
    SetScorePopupPoints(CreateScorePopup(self), points);
    Global(kGlobal_score) += points;
    Global(kGlobal_bonus_points) += kKillBonus;
    Global(kGlobal_kill_points) += share;
    Global(kGlobal_combo_timer) = kComboTime;
    Global(kGlobal_combo_count) += 1;
    RecordKillPosition(Var(self, kSlot_x), Var(self, kSlot_y));
}

void HitStrike(GMLObjectInstance* self, GMLObjectInstance* other, const HitRow& row)
{
    if (!AttackPressed(self, other))
        return;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (!(frame == kHitReadyFrame))
        return;
    sound_play(snd_11.ToSound());
    GMLVarHandle& shake = Global(kGlobal_screen_shake);
    shake = kBlowShake;
    GMLVarHandle& hitsLeft = Var(self, kSlot_hit_timer);
    // Tested before it is lowered, so a hit_timer of 2 takes three blows: 2 to 1, 1 to 0, then the
    // kill. Frame 0 restarts the swing, and the next blow waits for frame 3 again.
    if (hitsLeft > 0) {
        hitsLeft -= 1;
        frame = 0;
        return;
    }
    sound_play(snd_6.ToSound());
    sound_play(snd_17.ToSound());
    shake = kKillShake;
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    const GMLVarHandle& angle = Var(self, kSlot_image_angle);
    if (row.scores)
        ScoreKill(self);
    if (row.finale) {
        music_play_file(GMLVarHandle(string(working_directory) + u"\\Crevane.mp3"));
        GMLVarHandle popup;
        instance_create(popup, x, y, obj_text_popup_182.ToObject());
        Global(kGlobal_level_active) = 1;
    }

    // One slot serves the pool, the corpse and the player in turn, so each must be finished before
    // the next is created; it ends up naming the player.
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    GMLVarHandle& poolX = Global(kGlobal_temp_x);
    GMLVarHandle& poolY = Global(kGlobal_temp_y);
    // The lengths differ by axis: at angle 0 the pool lies 20 to the right, at angle 90 it lies 24
    // up.
    poolX = x + lengthdir_x(kPoolAlongX, angle.ToReal());
    poolY = y + lengthdir_y(kPoolAlongY, angle.ToReal());
    instance_create(made, poolX.ToReal(), poolY.ToReal(), obj_gore_16.ToObject());

    instance_create(made, x, y, obj_corpse.ToObject());
    const GMLVarHandle& look = Var(self, kSlot_sprite_index);
    // A mapped look that matches neither sprite below assigns nothing, and the corpse keeps the
    // sprite it was created with.
    if (row.look == CorpseLook::Fixed)
        made.Member(kSlot_sprite_index) = *row.corpse;
    else if (look == spr_145)
        made.Member(kSlot_sprite_index) = spr_154;
    else if (look == spr_645)
        made.Member(kSlot_sprite_index) = spr_634;
    // Rounds down to a whole frame from 0 to 3.
    made.Member(kSlot_image_index) = floor(random_real(kCorpseFrames));
    made.Member(kSlot_image_angle) = angle;

    const GMLVarHandle& player = Global(kGlobal_debug_player) == 1 ? obj_player_debug : obj_player;
    instance_create(made, x, y, player.ToObject());
    if (row.facingFromPress)
        made.Member(kSlot_facing) = Var(self, kSlot_screen_angle_150);
    made.Member(kSlot_delay_timer) = kPlayerDelay;
    if (row.alarmsLevelEnd)
        made.Member(kSlot_alarm).Index(kPlayerAlarm) = kPlayerAlarmSteps;
    GMLVarHandle& away = Global(kGlobal_temp_angle);
    // Points away from the pool, so a player created inside a wall is pushed out on the opposite
    // side, by 16 at most.
    away = angle - 180;
    if (GMLObjectInstance* player = made.ToInstance())
        move_outside_solid(player, self, away.ToReal(), kPushOutDistance);
    // Last, because the steps above read the angle and the new instance through references to
    // self's slots.
    instance_destroy(self);
}

} // namespace pad_strikes
} // namespace

void scr_pad_execution_stage_204(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // When RunFake returns true it stands in for the whole strike, so the latch is not touched
    // here either. The other entry points work the same way.
    if (!GMLStubRegistry::RunFake("scr_pad_execution_stage_204", self, other))
        pad_strikes::StageStrike(self, other, pad_strikes::kStage204);
}

void scr_pad_execution_stage_610(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_pad_execution_stage_610", self, other))
        pad_strikes::StageStrike(self, other, pad_strikes::kStage610);
}

void scr_pad_execution_stage_202(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_pad_execution_stage_202", self, other))
        pad_strikes::StageStrike(self, other, pad_strikes::kStage202);
}

void scr_pad_execution_stage_301(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_pad_execution_stage_301", self, other))
        pad_strikes::StageStrike(self, other, pad_strikes::kStage301);
}

void scr_pad_execution_hit_53(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_pad_execution_hit_53", self, other))
        pad_strikes::HitStrike(self, other, pad_strikes::kHit53);
}

void scr_pad_execution_hit_300(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_pad_execution_hit_300", self, other))
        pad_strikes::HitStrike(self, other, pad_strikes::kHit300);
}

void scr_pad_execution_hit_562(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_pad_execution_hit_562", self, other))
        pad_strikes::HitStrike(self, other, pad_strikes::kHit562);
}

} // namespace gml
