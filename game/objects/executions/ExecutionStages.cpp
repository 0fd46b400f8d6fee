/*
 * Plays the executions that advance blow by blow on the player's attack input: six objects share
 * one set of create, step, press and draw routines, and a table row per object supplies what
 * differs. An accepted strike moves execution_step to the next stage and winds image_index up; the
 * draw then counts image_index down to 0 and lets execution_count, the victim's frame, catch up
 * with execution_step. The next strike is refused until both have settled. Once the count rests on
 * the last stage, the step creates the player, blood pool and corpse, destroys the execution and
 * gives the reward. Because the draw does the counting, progress is paced by draws, not steps.
 */
#include "game/objects/executions/ExecutionStages.h"

#include <array>
#include <utility>

#include "game/objects/executions/ExecutionModel.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// The strike winds image_index up to 7 and each draw takes 0.5 off, so a blow locks out the next
// one for 14 draws.
constexpr double kStageStrikeFrame = 7;
// Four draws to a victim frame. Quarters and halves are exact in binary, so the counters land
// exactly on the stage values and on 0, which the equality tests in the strike and the step rely
// on.
constexpr double kStageVictimStep = 0.25;
constexpr double kStageStrikeStep = 0.5;
constexpr double kStageShadowAlpha = 0.5;
constexpr int32_t kStageShortcutMask = 2;
// The strike adds its usual 1 afterwards, so the shortcut's fall starts at victim frame 9 and runs
// on to the last stage.
constexpr double kStageShortcutCount = 8;
constexpr double kStageBloodAlong = 18;
// Paired with the -1 in StageSpurts: random(2) - 1 turns a spurt by up to one degree either way.
constexpr double kStageSpurtSpread = 2;
constexpr int32_t kStagePieces = 4;
constexpr double kStageBurstShake = 6;
constexpr double kStageBurstAlong = 22;
// Paired with the -2 in StageBurst, giving an offset of -2..2 px on each axis.
constexpr double kStageBurstJitter = 4;
constexpr double kStagePoolAlong = 11;
constexpr double kStagePlayerDelay = 10;
constexpr double kStagePushOut = 16;
constexpr int32_t kStageCaption = 1517;

// Stages are the victim frames at which the execution waits for a blow, so n entries take n - 1
// strikes: 0 to 4, 4 to 8 and 8 to 11 here. A list must begin with 0, where the create leaves
// execution_step, and rise by at least 1 per entry, since a strike adds 1 to the count before the
// draw walks it up to the stage.
constexpr double kFourStages[] = {0, 4, 8, 11};
constexpr double kOneStage[] = {0, 4};
constexpr double kFiveStages[] = {0, 4, 8, 12, 15};

// A null `from` matches whatever sprite the execution has. The tables keep addresses and read the
// sprite handles only when a swap is looked up, so they don't depend on the order in which those
// constants are initialised.
const StageSpriteSwap kSwapTo1128[] = {{nullptr, &spr_1128}};
const StageSpriteSwap kSwapTo162[] = {{nullptr, &spr_162}};
const StageSpriteSwap kSwap427To19[] = {{&spr_427, &spr_19}};
// The execution sprite of the weapon used and the player's sprite with that weapon.
const StageSpriteSwap kSwaps204[] = {{&spr_427, &spr_19},   {&spr_431, &spr_15},   {&spr_430, &spr_22},
                                     {&spr_596, &spr_364},  {&spr_1297, &spr_1286}, {&spr_1296, &spr_1294},
                                     {&spr_1412, &spr_1411}, {&spr_644, &spr_640}};
// The first match wins, so the order would matter if a sprite were listed twice or a null `from`
// stood before other entries.
const StageSpriteSwap kSwaps561[] = {{&spr_955, &spr_956}, {&spr_427, &spr_19},  {&spr_431, &spr_15},
                                     {&spr_430, &spr_22},  {&spr_596, &spr_364}, {&spr_644, &spr_640}};

using Offsets = StageMaskOffsets;
using Corpse = StageCorpse;

// clang-format off
const StageExecutionRow kStageRow610{
    .object = 610, .maskOffsets = Offsets::OwnSprite, .maskSprite = nullptr, .victimSprite = &spr_1071,
    .wornMaskFromGlobal = false, .padLatches = true, .choosesMask = false,
    .stages = kFourStages, .maskShortcut = false, .shake = 4, .lastBlowBurst = true, .mouseInPadMode = false,
    .padStrike = &scr_pad_execution_stage_610,
    .drawnVictim = nullptr, .maskDraw = StageMaskDraw::None,
    .player = &obj_player_variant_589, .facingFromPress = false, .swaps = {}, .weaponOverride = -1,
    .playerAlarm2 = -1, .masksFirst = false, .handsAmmo = true, .swapsAfterPush = {}, .sceneStart = false,
    .corpseRule = Corpse::Fixed, .corpse = &spr_1071, .corpseFrame = 11,
    .base = 600, .bonus = 600, .share = 400, .caption = true};
// No padStrike, hence mouseInPadMode: with a pad active, the press is the one way this row offers
// to strike. Its draw fields also serve 610.
const StageExecutionRow kStageRow680{
    .object = 680, .maskOffsets = Offsets::None, .maskSprite = nullptr, .victimSprite = &spr_422,
    .wornMaskFromGlobal = false, .padLatches = false, .choosesMask = false,
    .stages = kFourStages, .maskShortcut = true, .shake = 4, .lastBlowBurst = true, .mouseInPadMode = true,
    .padStrike = nullptr,
    .drawnVictim = nullptr, .maskDraw = StageMaskDraw::None,
    .player = &obj_player, .facingFromPress = false, .swaps = kSwapTo1128, .weaponOverride = -1,
    .playerAlarm2 = -1, .masksFirst = false, .handsAmmo = false, .swapsAfterPush = {}, .sceneStart = false,
    .corpseRule = Corpse::ByVictim, .corpse = nullptr, .corpseFrame = 11,
    .base = 600, .bonus = 600, .share = 400, .caption = true};
// The single stage makes the first strike the last blow as well, so it brings the burst and the
// stronger shake at once. It is the one row that sets sceneStart.
const StageExecutionRow kStageRow301{
    .object = 301, .maskOffsets = Offsets::FixedSprite, .maskSprite = &spr_381, .victimSprite = nullptr,
    .wornMaskFromGlobal = true, .padLatches = true, .choosesMask = false,
    .stages = kOneStage, .maskShortcut = false, .shake = 4, .lastBlowBurst = true, .mouseInPadMode = false,
    .padStrike = &scr_pad_execution_stage_301,
    .drawnVictim = &spr_541, .maskDraw = StageMaskDraw::Always,
    .player = &obj_player, .facingFromPress = false, .swaps = {}, .weaponOverride = -1,
    .playerAlarm2 = 160, .masksFirst = false, .handsAmmo = false, .swapsAfterPush = kSwap427To19, .sceneStart = true,
    .corpseRule = Corpse::Fixed, .corpse = &spr_541, .corpseFrame = 3,
    .base = 600, .bonus = 600, .share = 400, .caption = false};
// Five stages, so four strikes, and with lastBlowBurst off the shake stays at 5 on each of them.
// masksFirst hands the masks over before the player is pushed out of solids instead of after.
const StageExecutionRow kStageRow202{
    .object = 202, .maskOffsets = Offsets::OwnSprite, .maskSprite = nullptr, .victimSprite = nullptr,
    .wornMaskFromGlobal = false, .padLatches = true, .choosesMask = false,
    .stages = kFiveStages, .maskShortcut = false, .shake = 5, .lastBlowBurst = false, .mouseInPadMode = false,
    .padStrike = &scr_pad_execution_stage_202,
    .drawnVictim = &spr_423, .maskDraw = StageMaskDraw::WhenChosen,
    .player = &obj_player, .facingFromPress = true, .swaps = kSwapTo162, .weaponOverride = 3,
    .playerAlarm2 = -1, .masksFirst = true, .handsAmmo = false, .swapsAfterPush = {}, .sceneStart = false,
    .corpseRule = Corpse::Fixed, .corpse = &spr_423, .corpseFrame = 15,
    .base = 1000, .bonus = 200, .share = 400, .caption = true};
// With mask number 2 the first strike goes straight to stage 11, so one blow does the work of
// three. The draw fields of this row also serve 561.
const StageExecutionRow kStageRow204{
    .object = 204, .maskOffsets = Offsets::OwnSprite, .maskSprite = nullptr, .victimSprite = &spr_422,
    .wornMaskFromGlobal = false, .padLatches = true, .choosesMask = false,
    .stages = kFourStages, .maskShortcut = true, .shake = 4, .lastBlowBurst = true, .mouseInPadMode = false,
    .padStrike = &scr_pad_execution_stage_204,
    .drawnVictim = nullptr, .maskDraw = StageMaskDraw::WhenChosenIsOne,
    .player = &obj_player, .facingFromPress = true, .swaps = kSwaps204, .weaponOverride = -1,
    .playerAlarm2 = -1, .masksFirst = false, .handsAmmo = false, .swapsAfterPush = {}, .sceneStart = false,
    .corpseRule = Corpse::ByVictim, .corpse = nullptr, .corpseFrame = 11,
    .base = 600, .bonus = 600, .share = 400, .caption = true};
// choosesMask makes the create set the global mask_chosen to 1. That value meets the
// WhenChosenIsOne test of the draw and is later copied to the player's has_mask.
const StageExecutionRow kStageRow561{
    .object = 561, .maskOffsets = Offsets::OwnSprite, .maskSprite = nullptr, .victimSprite = &spr_962,
    .wornMaskFromGlobal = false, .padLatches = false, .choosesMask = true,
    .stages = kFourStages, .maskShortcut = false, .shake = 4, .lastBlowBurst = true, .mouseInPadMode = true,
    .padStrike = nullptr,
    .drawnVictim = nullptr, .maskDraw = StageMaskDraw::WhenChosenIsOne,
    .player = &obj_player, .facingFromPress = false, .swaps = kSwaps561, .weaponOverride = -1,
    .playerAlarm2 = -1, .masksFirst = false, .handsAmmo = false, .swapsAfterPush = {}, .sceneStart = false,
    .corpseRule = Corpse::ByVictimOrScene, .corpse = nullptr, .corpseFrame = 12,
    .base = 600, .bonus = 600, .share = 400, .caption = true};
// clang-format on

constexpr std::array<const StageExecutionRow*, 6> kStageRows{&kStageRow610, &kStageRow680, &kStageRow301,
                                                             &kStageRow202, &kStageRow204, &kStageRow561};

// The stage list must not be empty: back() on an empty span is undefined.
double LastStage(const StageExecutionRow& row) { return row.stages.back(); }
bool PadActive() { return Global(kGlobal_gamepad_mode) == 1; }

// Count, step and image_index must agree before the first strike is accepted, and image_speed 0
// leaves the frame to the strike and the draw alone; automatic animation would upset the test for
// 0.
void StageCreate(GMLObjectInstance* self, GMLObjectInstance* other, const StageExecutionRow& row)
{
    Var(self, kSlot_execution_count) = 0;
    Var(self, kSlot_execution_step) = 0;
    Var(self, kSlot_image_speed) = 0;
    if (row.maskOffsets != Offsets::None) {
        scr_clear_mask_offsets(self, other);
        // FixedSprite dereferences the row's maskSprite, so a row with that rule must name one;
        // OwnSprite ignores the field.
        scr_set_mask_offsets(self, other,
                             row.maskOffsets == Offsets::OwnSprite ? Var(self, kSlot_sprite_index) : *row.maskSprite);
    }
    Var(self, kSlot_ammo) = 0;
    if (row.victimSprite)
        Var(self, kSlot_victim_sprite) = *row.victimSprite;
    if (row.wornMaskFromGlobal)
        Var(self, kSlot_worn_mask) = Global(kGlobal_mask_number);
    if (row.padLatches) {
        // The latch initialisation must stay ahead of the input_latch_b assignment below, so that
        // the value taken from the attack check is the one that remains.
        if (PadActive())
            scr_init_input_latches(self, other);
        // An attack input held at creation leaves the latch open: the first step with the pad strikes.
        Var(self, kSlot_input_latch_b) = scr_pad_attack_check(self, other).ToBool() ? 0 : 1;
    }
    if (row.choosesMask)
        Global(kGlobal_mask_chosen) = 1;
}

// Two to four spurts (each bound drawn anew before its pass), each coordinate on an angle of its own, y's first.
void StageSpurts(GMLObjectInstance* self, double x, double y, double angle)
{
    // With a bound uniform over 1..4, the second pass is all but certain, the third needs a draw
    // above 1 (two in three) and the fourth one above 2 (one in three). That makes two spurts in 3
    // of 9 cases, three in 4 and four in 2.
    for (int32_t i = 0; i < 1 + random_real(3); ++i) {
        // The random numbers are drawn into locals because C++ leaves the evaluation order of
        // function arguments open; inside the call, x and y could swap their draws.
        const double angleY = angle - 1 + random_real(kStageSpurtSpread);
        const double angleX = angle - 1 + random_real(kStageSpurtSpread);
        GMLVarHandle spurt;
        instance_create(spurt, x + lengthdir_x(kStageBloodAlong, angleX), y + lengthdir_y(kStageBloodAlong, angleY),
                        obj_gore_32.ToObject());
    }
    // A reference into self, so each new piece replaces the previous one in new_instance and the
    // last stays there after the loop.
    GMLVarHandle& piece = Var(self, kSlot_new_instance);
    for (int32_t i = 0; i < kStagePieces; ++i) {
        instance_create(piece, x + lengthdir_x(kStageBloodAlong, angle), y + lengthdir_y(kStageBloodAlong, angle),
                        obj_gore_13.ToObject());
        piece.Member(kSlot_direction) = random_real(360);
        piece.Member(kSlot_image_angle) = piece.Member(kSlot_direction);
        piece.Member(kSlot_speed) = random_real(2);
    }
}

// The last blow's four pieces flying away from the body, a little beyond the others.
void StageBurst(GMLObjectInstance* self, double x, double y, double angle)
{
    // Replaces the row's shake that the strike has just set, so this must run after that
    // assignment.
    Global(kGlobal_screen_shake) = kStageBurstShake;
    GMLVarHandle& piece = Var(self, kSlot_new_instance);
    for (int32_t i = 0; i < kStagePieces; ++i) {
        // Drawn before the call, y first, for the same reason as in StageSpurts: the order of the
        // random numbers stays fixed.
        const double jitterY = random_real(kStageBurstJitter);
        const double jitterX = random_real(kStageBurstJitter);
        instance_create(piece, x + lengthdir_x(kStageBurstAlong, angle) - 2 + jitterX,
                        y + lengthdir_y(kStageBurstAlong, angle) - 2 + jitterY, obj_gore_13.ToObject());
        // Taken from where the piece really landed, so the jitter spreads the directions: 2 px off
        // on both axes at a distance of 22 turns the flight by about 7 degrees at most.
        piece.Member(kSlot_direction) =
            point_direction(x, y, piece.Member(kSlot_x).ToReal(), piece.Member(kSlot_y).ToReal());
        piece.Member(kSlot_image_angle) = random_real(360);
        piece.Member(kSlot_speed) = random_real(1);
    }
}

void StageEnd(GMLObjectInstance* self, const StageExecutionRow& row);

// The pad's strike goes before the end test, but cannot overlap with it: at the last stage a
// strike is refused, and an accepted one sets image_index to 7, which fails the test. The wait for
// image_index 0 lets the striking sprite finish its last swing, 14 draws, before the end.
void StageStep(GMLObjectInstance* self, GMLObjectInstance* other, const StageExecutionRow& row)
{
    if (row.padStrike && PadActive())
        row.padStrike(self, other);
    if (Var(self, kSlot_execution_count) == LastStage(row) && Var(self, kSlot_image_index) == 0)
        StageEnd(self, row);
}

// While a pad is active, rows with a padStrike ignore the press, as their strikes then come from
// the step. The rows without one accept it in both modes.
void StagePress(GMLObjectInstance* self, const StageExecutionRow& row)
{
    if (!row.mouseInPadMode && PadActive())
        return;
    ExecutionStageStrike(self, row);
}

// The victim beneath, the striking sprite on top, each with its shadow; then both frames move one draw on.
void StageDraw(GMLObjectInstance* self, GMLObjectInstance* other, const StageExecutionRow& row)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double xscale = Var(self, kSlot_image_xscale).ToReal(), yscale = Var(self, kSlot_image_yscale).ToReal();
    const double angle = Var(self, kSlot_image_angle).ToReal();
    auto* blend = Var(self, kSlot_image_blend).ToColour();
    const double alpha = Var(self, kSlot_image_alpha).ToReal();
    // References, so the changes below are written back to self and carry over to the next draw
    // and to the tests in the step and the strike.
    GMLVarHandle& count = Var(self, kSlot_execution_count);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // A row with a fixed drawnVictim never looks at victim_sprite here; the others draw whatever
    // that variable holds now.
    GMLSpriteRef* victim = (row.drawnVictim ? *row.drawnVictim : Var(self, kSlot_victim_sprite)).ToSprite();
    GMLSpriteRef* striker = Var(self, kSlot_sprite_index).ToSprite();
    for (const auto& [sprite, subimage] : {std::pair{victim, count.ToInt()}, std::pair{striker, frame.ToInt()}}) {
        draw_sprite_ext(sprite, subimage, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), kStageShadowAlpha);
        draw_sprite_ext(sprite, subimage, x, y, xscale, yscale, angle, blend, alpha);
    }
    // After a strike from stage 4 to 8 the count goes from 5 to 8 in 12 draws, two fewer than
    // image_index needs to reach 0. With these stage lists the victim has settled by the time the
    // next strike is possible.
    if (count < Var(self, kSlot_execution_step))
        count += kStageVictimStep;
    if (frame > 0)
        frame -= kStageStrikeStep;
    const GMLVarHandle& chosen = Global(kGlobal_mask_chosen);
    // WhenChosen accepts any value that counts as true, WhenChosenIsOne only 1: a mask_chosen of 2
    // would show the mask for the first rule and not for the second.
    const bool masked = row.maskDraw == StageMaskDraw::Always || (row.maskDraw == StageMaskDraw::WhenChosen && chosen.ToBool()) ||
                        (row.maskDraw == StageMaskDraw::WhenChosenIsOne && chosen == 1);
    if (masked)
        scr_draw_mask(self, other, GMLVarHandle(1));
}

// Returns the target of the first entry that matches, or null when none does, and the caller then
// leaves the player's sprite as it is. An empty table therefore means no swap.
const GMLVarHandle* SwappedSprite(std::span<const StageSpriteSwap> swaps, const GMLVarHandle& sprite)
{
    for (const StageSpriteSwap& swap : swaps) {
        if (!swap.from || sprite == *swap.from)
            return swap.to;
    }
    return nullptr;
}

// Fixed dereferences the row's corpse, so it must be set for that rule. Otherwise the victim
// decides: spr_422 keeps its sprite, spr_962 does so only under ByVictimOrScene, and any other
// becomes spr_648.
const GMLVarHandle& CorpseSprite(GMLObjectInstance* self, const StageExecutionRow& row)
{
    if (row.corpseRule == Corpse::Fixed)
        return *row.corpse;
    const GMLVarHandle& victim = Var(self, kSlot_victim_sprite);
    if (row.corpseRule == Corpse::ByVictimOrScene && victim == spr_962)
        return spr_962;
    return victim == spr_422 ? spr_422 : spr_648;
}

void CopyMasks(GMLObjectInstance* player)
{
    Var(player, kSlot_has_mask) = Global(kGlobal_mask_chosen);
    Var(player, kSlot_worn_mask) = Global(kGlobal_mask_number);
}

// The player comes back where the body lies, stepped out of solids away from it; the blood pool, the corpse in the
// victim's last frame, then the reward, read at self's place after self was destroyed (that waits for the end of
// the step).
void StageEnd(GMLObjectInstance* self, const StageExecutionRow& row)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    // A reference to self's own angle, not a copy; the pool and the corpse below still read
    // through it, so self's image_angle must not change before they are placed.
    const GMLVarHandle& angle = Var(self, kSlot_image_angle);
    // Holds the player first and the corpse later, so the player has to be fully set up through
    // its pointer before the corpse is created.
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, row.player->ToObject());
    if (GMLObjectInstance* player = made.ToInstance()) {
        if (row.facingFromPress)
            Var(player, kSlot_facing) = Var(self, kSlot_screen_angle_150);
        if (const GMLVarHandle* sprite = SwappedSprite(row.swaps, Var(self, kSlot_sprite_index)))
            Var(player, kSlot_sprite_index) = *sprite;
        // -1 in the row leaves the player's own value untouched; 0 and above is written. The alarm
        // below follows the same rule.
        if (row.weaponOverride >= 0)
            Var(player, kSlot_weapon_index_override) = row.weaponOverride;
        if (row.playerAlarm2 >= 0)
            Var(player, kSlot_alarm).Index(2) = row.playerAlarm2;
        if (row.masksFirst)
            CopyMasks(player);
        GMLVarHandle& exit = Global(kGlobal_exit_direction);
        // Left unwrapped: an image_angle of 90 gives -90, not 270. The global keeps this value
        // after the push has used it.
        exit = angle - 180;
        Var(player, kSlot_delay_timer) = kStagePlayerDelay;
        // The create sets self's ammo to 0, so this passes on whatever was stored there while the
        // execution ran.
        if (row.handsAmmo)
            Var(player, kSlot_ammo) = Var(self, kSlot_ammo);
        move_outside_solid(player, self, exit.ToReal(), kStagePushOut);
        // Assigned after the push, so the player is moved out of solids with the sprite it had
        // until then.
        if (const GMLVarHandle* sprite = SwappedSprite(row.swapsAfterPush, Var(self, kSlot_sprite_index)))
            Var(player, kSlot_sprite_index) = *sprite;
        if (row.sceneStart) {
            sound_play(snd_39.ToSound());
            music_play_file(GMLVarHandle(string(working_directory) + u"\\Crevane.mp3"));
            GMLVarHandle popup;
            instance_create(popup, x, y, obj_text_popup_182.ToObject());
        }
        if (!row.masksFirst)
            CopyMasks(player);
    }
    GMLVarHandle pool;
    instance_create(pool, x + lengthdir_x(kStagePoolAlong, angle.ToReal()),
                    y + lengthdir_y(kStagePoolAlong, angle.ToReal()), obj_gore_16.ToObject());
    instance_create(made, x, y, obj_corpse.ToObject());
    if (GMLObjectInstance* corpse = made.ToInstance()) {
        Var(corpse, kSlot_sprite_index) = CorpseSprite(self, row);
        // The frame comes from the row and isn't tied to the last stage: 301 ends at stage 4 with
        // corpse frame 3, 561 at stage 11 with corpse frame 12.
        Var(corpse, kSlot_image_index) = row.corpseFrame;
        Var(corpse, kSlot_image_angle) = angle;
    }
    // Outside the player check above, so the level is set active even if no player instance came
    // back from the creation.
    if (row.sceneStart)
        Global(kGlobal_level_active) = 1;
    instance_destroy(self);
    ExecutionKillReward(self, row.base, row.bonus, row.share);
    if (row.caption)
        AddStatsText(kStageCaption);
}

} // namespace

// The rows have internal linkage; these accessors are how code in other files reaches them. The
// references stay valid for the whole run.
const StageExecutionRow& Execution610Row() { return kStageRow610; }
const StageExecutionRow& Execution680Row() { return kStageRow680; }
const StageExecutionRow& Execution301Row() { return kStageRow301; }
const StageExecutionRow& Execution202Row() { return kStageRow202; }
const StageExecutionRow& Execution204Row() { return kStageRow204; }
const StageExecutionRow& Execution561Row() { return kStageRow561; }
std::span<const StageExecutionRow* const> StageExecutionRows() { return kStageRows; }

// One blow, whether from the mouse or the pad: moves the target stage up, starts the swing and the
// victim's fall, then adds sound, shake and blood. A refused strike changes nothing, so callers
// may try at any time without checking first.
void ExecutionStageStrike(GMLObjectInstance* self, const StageExecutionRow& row)
{
    GMLVarHandle& step = Var(self, kSlot_execution_step);
    GMLVarHandle& count = Var(self, kSlot_execution_count);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    const double last = LastStage(row);
    // All three must hold: the last swing is over, the victim has reached its stage, and a stage
    // remains. From step 4, for example, a press at count 6.5 or image_index 3 is ignored.
    if (!(frame == 0 && count == step && step < last))
        return;
    // From the highest stage down, so that one strike moves one stage.
    for (size_t i = row.stages.size() - 1; i-- > 0;) {
        // With step 4 in 0, 4, 8, 11 only the entry 4 matches and step becomes 8; the pass for 0
        // that follows no longer fits. Counting upwards, the new 8 would match again and run on to
        // 11.
        if (step == row.stages[i]) {
            step = row.stages[i + 1];
            // Only the opening blow can take the shortcut. Count 8 becomes 9 below and step is
            // already 11, so the victim's draw skips the frames in between and the last-blow test
            // at the bottom succeeds.
            if (i == 0 && row.maskShortcut && Global(kGlobal_mask_number) == kStageShortcutMask) {
                count = kStageShortcutCount;
                step = last;
            }
        }
    }
    // Puts the victim on its first struck frame at once and breaks the equality of count and step,
    // which together with image_index 7 bars a second strike until the draws have caught up.
    count += 1;
    frame = kStageStrikeFrame;
    sound_play(snd_6.ToSound());
    sound_play(snd_17.ToSound());
    Global(kGlobal_screen_shake) = row.shake;
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double angle = Var(self, kSlot_image_angle).ToReal();
    StageSpurts(self, x, y, angle);
    // step has been raised by now, so this is true for the blow that reaches the last stage, the
    // shortcut's first blow included.
    if (row.lastBlowBurst && step == last)
        StageBurst(self, x, y, angle);
}

// Strikes with the row already bound, for callers that have only the instance. There is one for
// each row that names a padStrike.
void Execution610Strike(GMLObjectInstance* self) { ExecutionStageStrike(self, kStageRow610); }
void Execution301Strike(GMLObjectInstance* self) { ExecutionStageStrike(self, kStageRow301); }
void Execution202Strike(GMLObjectInstance* self) { ExecutionStageStrike(self, kStageRow202); }
void Execution204Strike(GMLObjectInstance* self) { ExecutionStageStrike(self, kStageRow204); }

// 610 relies on 680's draw, which works because both rows have no drawnVictim and
// StageMaskDraw::None. Changing either field in row 610 alone would not show on screen.
void obj_execution_610_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StageCreate(self, other, kStageRow610);
}
void obj_execution_610_step(GMLObjectInstance* self, GMLObjectInstance* other) { StageStep(self, other, kStageRow610); }
void obj_execution_610_global_left_press(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    StagePress(self, kStageRow610);
}

void obj_execution_680_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StageCreate(self, other, kStageRow680);
}
void obj_execution_680_step(GMLObjectInstance* self, GMLObjectInstance* other) { StageStep(self, other, kStageRow680); }
// 610 draws with it as well: the same victim_sprite draw without a mask.
void obj_execution_680_draw(GMLObjectInstance* self, GMLObjectInstance* other) { StageDraw(self, other, kStageRow680); }
// Reaches the strike in pad mode too, since row 680 sets mouseInPadMode.
void obj_execution_680_global_left_press(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    StagePress(self, kStageRow680);
}

// Row 301 draws its mask unconditionally, and its create is the one that fills worn_mask from the
// global mask_number.
void obj_execution_301_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StageCreate(self, other, kStageRow301);
}
void obj_execution_301_step(GMLObjectInstance* self, GMLObjectInstance* other) { StageStep(self, other, kStageRow301); }
void obj_execution_301_draw(GMLObjectInstance* self, GMLObjectInstance* other) { StageDraw(self, other, kStageRow301); }
void obj_execution_301_global_left_press(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    StagePress(self, kStageRow301);
}

// Needs at least 56 draws to play out: four strikes with 14 draws of swing after each.
void obj_execution_202_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StageCreate(self, other, kStageRow202);
}
void obj_execution_202_step(GMLObjectInstance* self, GMLObjectInstance* other) { StageStep(self, other, kStageRow202); }
void obj_execution_202_draw(GMLObjectInstance* self, GMLObjectInstance* other) { StageDraw(self, other, kStageRow202); }
void obj_execution_202_global_left_press(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    StagePress(self, kStageRow202);
}

void obj_execution_204_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StageCreate(self, other, kStageRow204);
}
void obj_execution_204_step(GMLObjectInstance* self, GMLObjectInstance* other) { StageStep(self, other, kStageRow204); }
// 561 draws with it as well.
void obj_execution_204_draw(GMLObjectInstance* self, GMLObjectInstance* other) { StageDraw(self, other, kStageRow204); }
void obj_execution_204_global_left_press(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    StagePress(self, kStageRow204);
}

// Shares 204's draw, so drawnVictim and maskDraw have to stay the same in both rows; an edit to
// them in row 561 alone has no effect there.
void obj_execution_561_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StageCreate(self, other, kStageRow561);
}
void obj_execution_561_step(GMLObjectInstance* self, GMLObjectInstance* other) { StageStep(self, other, kStageRow561); }
// Like 680, strikes by the press in either input mode, as row 561 names no padStrike.
void obj_execution_561_global_left_press(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    StagePress(self, kStageRow561);
}

} // namespace gml
