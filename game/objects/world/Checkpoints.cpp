/*
 * Runs two places where the game saves its state to a file, with the figures that act around them.
 * obj_checkpoint_302 stages its scene at room start: it stops the level, saves, and by alarms
 * swaps the player for another character and back. Meanwhile obj_checkpoint_helper_304 opens on
 * its own timers, lets out an enemy and closes, and the checkpoint's step watches the helper's
 * mode to start the level again once no enemy is left. obj_scene_133 saves shortly after its
 * creation and waits for a click that brings in the boss. Both use CheckpointViewTilt and
 * SaveCheckpointFile.
 */
#include "game/objects/world/Checkpoints.h"

#include <string>

#include "game/objects/player/PlayerFamily.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/scripts/enemy/MotionGridPaths.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/pad_world/PadConversationTriggers.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDeferredPrompts.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kTiltShare = 0.2;
constexpr double kTiltAngleScale = 1.0 / 160; // multiplied, as the game has it
constexpr int32_t kWakeCompanionSteps = 90;
constexpr int32_t kSwapInSteps = 40;
constexpr int32_t kSwapRetrySteps = 2;
constexpr int32_t kSwapBackSteps = 100;
constexpr double kCompanionOpen = 12;
constexpr double kCompanionDoorStep = 0.5;
constexpr double kReleaseOffsetX = -20;
constexpr int32_t kReleased = 2;
constexpr int32_t kScene133SaveSteps = 2;
constexpr double kScene133Reach = 40;
constexpr double kScene133Ahead = 12;
constexpr double kScene133Frames = 3;
constexpr double kScene133FrameStep = 0.2;
constexpr double kBossX = 52;
constexpr double kBossY = 304;
constexpr double kBossHeading = 260;
constexpr double kBossHeadingSpread = 20;
constexpr double kHintDx = 32;
constexpr double kHintDy = 60;
constexpr double kHintSwing = 3;
constexpr double kHintPhaseStep = 8;

double CheckpointReal(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }

void CheckpointSetAlarm(GMLObjectInstance* self, int32_t alarm, int32_t steps) { Var(self, kSlot_alarm).Index(alarm) = steps; }

// Kept and put back around a character swap, so that the view position is the same after it,
// whatever the new character's creation does to it. The angle is not covered.
void CheckpointKeepView(GMLObjectInstance* self)
{
    Var(self, kSlot_player_value_115) = view_xview.Index(0);
    Var(self, kSlot_player_value_116) = view_yview.Index(0);
}

void CheckpointRestoreView(GMLObjectInstance* self)
{
    view_xview.Index(0) = Var(self, kSlot_player_value_115);
    view_yview.Index(0) = Var(self, kSlot_player_value_116);
}

// The character that takes the old one's place: same position and facing, sprite as given, mask on.
void CheckpointReplaceCharacter(GMLObjectInstance* old, const GMLVarHandle& object, const GMLVarHandle& sprite)
{
    GMLVarHandle& created = Var(old, kSlot_new_instance);
    // The handle sits in the old character's own variable, so the old one must live until the
    // copying is done; the callers destroy it afterwards.
    instance_create(created, CheckpointReal(old, kSlot_x), CheckpointReal(old, kSlot_y), object.ToObject());
    created.Member(kSlot_sprite_index) = sprite;
    created.Member(kSlot_image_index) = 0;
    created.Member(kSlot_facing) = Var(old, kSlot_facing);
    created.Member(kSlot_show_talk_indicator) = 0;
    created.Member(kSlot_has_mask) = 1;
    created.Member(kSlot_worn_mask) = Global(kGlobal_mask_number);
}

bool CheckpointEnemyLeft()
{
    return instance_exists(obj_enemy_parent) || instance_exists(obj_enemy_knocked_down) ||
           instance_exists(obj_marker_217) || instance_exists(obj_enemy_92);
}

} // namespace

void CheckpointViewTilt()
{
    // With no player the view stays as it is; with several, the last one visited decides.
    With(obj_player_parent, [](GMLObjectInstance* player) {
        const double cx = (room_width / 2).ToReal(), cy = (room_height / 2).ToReal();
        const double x = CheckpointReal(player, kSlot_x), y = CheckpointReal(player, kSlot_y);
        GMLVarHandle& distance = Var(player, kSlot_view_offset_distance);
        GMLVarHandle& direction = Var(player, kSlot_view_offset_direction);
        distance = point_distance(x, y, cx, cy);
        direction = point_direction(x, y, cx, cy);
        const double d = distance.ToReal(), a = direction.ToReal();
        // The view is centred beyond the player, away from the room's centre, by a fifth of the
        // distance: a player 100 px right of the centre has direction 180, so the view's centre
        // lies 20 px further right.
        view_xview.Index(0) = x + lengthdir_x(d * kTiltShare, a - 180) - view_wview.Index(0).ToReal() * 0.5;
        view_yview.Index(0) = y + lengthdir_y(d * kTiltShare, a - 180) - view_hview.Index(0).ToReal() * 0.5;
        // Doubling the direction makes the tilt zero straight beside, above or below the centre
        // and largest on the diagonals: 160 px away at direction 45 gives -1 degree.
        view_angle.Index(0) = lengthdir_y(d * kTiltAngleScale, a * 2);
    });
}

void SaveCheckpointFile()
{
    // The flag is 1 just around the save call, so a state captured during it holds 1 while play
    // goes on with 0.
    Global(kGlobal_checkpoint_saved) = 1;
    const std::u16string* folder = working_directory.ToString();
    game_save((folder ? *folder : std::u16string()) + u"\\tempsave.sav");
    Global(kGlobal_checkpoint_saved) = 0;
}

// ---- obj_checkpoint_302 ------------------------------------------------------------------------------------

void obj_checkpoint_302_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_checkpoint_stage) = 0;
}

void obj_checkpoint_302_other4(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& stage = Var(self, kSlot_checkpoint_stage);
    // A persistent room or a reload from the checkpoint comes back here: it runs once.
    if (stage == 1)
        return;
    GMLVarHandle& visible = Var(self, kSlot_visible);
    visible = 0;
    if (!(Var(self, kSlot_x) < room_width / 2))
        return;
    // Visibility follows the level flag: with the level not running, the checkpoint hides and its
    // stage stays 0, so a later room start can still run it.
    visible = Global(kGlobal_level_active);
    if (!visible.ToBool() || stage != 0)
        return;
    // Stage and level flag are set before the save further down, so the saved state already holds
    // them and a reload stops at the check above.
    stage = 1;
    Global(kGlobal_level_active) = 0;
    With(obj_checkpoint_helper_304, [](GMLObjectInstance* companion) {
        Var(companion, kSlot_visible) = 1;
        CheckpointSetAlarm(companion, 0, kWakeCompanionSteps);
    });
    CheckpointSetAlarm(self, 0, kSwapInSteps);
    CheckpointViewTilt();
    GMLVarHandle& kept = Var(self, kSlot_saved_solid);
    // The players are made non-persistent just for the save. The first one's value is kept and
    // given back to all of them.
    kept = FirstOf(obj_player_parent, kSlot_persistent);
    SetOnAll(obj_player_parent, kSlot_persistent, GMLVarHandle(0));
    SaveCheckpointFile();
    SetOnAll(obj_player_parent, kSlot_persistent, kept);
}

void obj_checkpoint_302_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The helper clears solid when it lets its enemy out; this sets it again as soon as no enemy
    // overlaps the checkpoint.
    if (!place_meeting(self, self, CheckpointReal(self, kSlot_x), CheckpointReal(self, kSlot_y), obj_enemy_parent))
        Var(self, kSlot_solid) = 1;
    if (Global(kGlobal_level_active) == 1 || Var(self, kSlot_visible) != 1)
        return;
    // global.execution_mode serves as a scratch flag here: a companion is closing.
    GMLVarHandle& closing = Global(kGlobal_execution_mode);
    closing = 0;
    With(obj_checkpoint_helper_304, [&closing](GMLObjectInstance* companion) {
        if (Var(companion, kSlot_mode) == 2)
            closing = 1;
    });
    if (closing != 1)
        return;
    // The helper stays in mode 2, so this is asked anew each step until the enemies are gone.
    if (CheckpointEnemyLeft()) {
        Var(self, kSlot_active) = 1;
        return;
    }
    // Setting the flag also makes the guard above return from the next step on, so the popup
    // appears once.
    Global(kGlobal_level_active) = 1;
    GMLVarHandle popup;
    instance_create(popup, CheckpointReal(self, kSlot_x), CheckpointReal(self, kSlot_y), obj_text_popup_174.ToObject());
}

void obj_checkpoint_302_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // A persistent player is never replaced: the swap waits for it.
    if (FirstOf(obj_player_parent, kSlot_persistent) == 1) {
        CheckpointSetAlarm(self, 0, kSwapRetrySteps);
        return;
    }
    CheckpointKeepView(self);
    With(obj_player, [](GMLObjectInstance* player) {
        CheckpointReplaceCharacter(player, obj_player_variant_67, spr_364);
        instance_destroy(GMLVarHandle(player));
    });
    CheckpointRestoreView(self);
    // The other character stays for 100 steps: with no retries, the player is back about 140 steps
    // after the room start.
    CheckpointSetAlarm(self, 1, kSwapBackSteps);
}

void obj_checkpoint_302_alarm1(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    CheckpointKeepView(self);
    With(obj_player_variant_67, [](GMLObjectInstance* character) {
        CheckpointReplaceCharacter(character, obj_player, Var(character, kSlot_sprite_index));
        Global(kGlobal_mask_chosen) = 1;
        instance_destroy(GMLVarHandle(character));
    });
    CheckpointRestoreView(self);
}

// ---- obj_checkpoint_helper_304 -----------------------------------------------------------------------------

void obj_checkpoint_helper_304_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_checkpoint_stage) = 0;
    // The wait counts down only while the helper is visible. It is longer than the 90-step alarm
    // the checkpoint sets when it shows the helper, so mode is already 1 when the opening may
    // begin.
    Var(self, kSlot_wait_timer) = 100;
    Var(self, kSlot_world_timer_328) = 100;
    Global(kGlobal_checkpoint_sound_played) = 0;
}

void obj_checkpoint_helper_304_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& mode = Var(self, kSlot_mode);
    if (mode != 0)
        return;
    mode = 1;
    // Several companions wake together; the sound plays for the first only.
    if (Global(kGlobal_checkpoint_sound_played) == 0)
        sound_play(snd_41.ToSound());
    Global(kGlobal_checkpoint_sound_played) = 1;
}

void obj_checkpoint_helper_304_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Var(self, kSlot_visible) == 0)
        return;
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait -= 1;
        return;
    }
    GMLVarHandle& mode = Var(self, kSlot_mode);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (mode == 1) {
        // Opening from frame 0 to 12 by halves takes 24 steps, and the next one releases the
        // enemy. The hold of 100 starts counting in that same step.
        if (frame < kCompanionOpen) {
            frame += kCompanionDoorStep;
        } else {
            GMLVarHandle& stage = Var(self, kSlot_checkpoint_stage);
            // The stage lets the release happen once, though this branch runs on every step of the
            // hold.
            if (stage < kReleased) {
                With(obj_checkpoint_302, [](GMLObjectInstance* checkpoint) { Var(checkpoint, kSlot_solid) = 0; });
                instance_create(Var(self, kSlot_new_instance), CheckpointReal(self, kSlot_x) + kReleaseOffsetX,
                                CheckpointReal(self, kSlot_y), obj_enemy_37.ToObject());
                stage = kReleased;
                scr_build_motion_grid(self, other);
            }
            GMLVarHandle& hold = Var(self, kSlot_world_timer_328);
            if (hold > 0)
                hold -= 1;
            else
                mode = 2;
        }
    }
    // Not an else: the step that sets mode 2 also closes the first half frame.
    if (mode == 2 && frame > 0)
        frame -= kCompanionDoorStep;
}

// ---- obj_scene_133 -----------------------------------------------------------------------------------------

void obj_scene_133_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_mode) = 0;
    Global(kGlobal_level_active) = 0;
    CheckpointSetAlarm(self, 0, kScene133SaveSteps);
    // Facing serves as the hint's swing phase in the draw, not as a heading.
    Var(self, kSlot_facing) = 0;
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_init_input_latches(self, other);
}

void obj_scene_133_alarm0(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    SetOnAll(obj_player_parent, kSlot_persistent, GMLVarHandle(0));
    SaveCheckpointFile();
}

void obj_scene_133_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_use_scene_133(self, other);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (Var(self, kSlot_mode) == 1 && frame < kScene133Frames)
        frame += kScene133FrameStep;
}

void obj_scene_133_mouse50(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& mode = Var(self, kSlot_mode);
    if (mode == 1)
        return;
    // global.execution_mode serves as a scratch flag here: the player reached the object.
    GMLVarHandle& reached = Global(kGlobal_execution_mode);
    reached = 0;
    if (!(FirstOf(obj_player_parent, kSlot_x) < Var(self, kSlot_x) + kScene133Reach))
        return;
    // Being near is not enough: a player must touch the object when moved 12 px along its facing,
    // and each one that does is put into sprite 365.
    With(obj_player_parent, [&reached](GMLObjectInstance* player) {
        const double facing = CheckpointReal(player, kSlot_facing);
        if (!place_meeting(player, player, CheckpointReal(player, kSlot_x) + lengthdir_x(kScene133Ahead, facing),
                           CheckpointReal(player, kSlot_y) + lengthdir_y(kScene133Ahead, facing), obj_scene_133))
            return;
        Var(player, kSlot_sprite_index) = spr_365;
        Var(player, kSlot_image_index) = 1;
        Var(player, kSlot_image_speed) = 0.5;
        reached = 1;
    });
    if (reached == 0 || mode != 0)
        return;
    // The old view is read before the tilt overwrites its position and angle.
    Var(self, kSlot_player_value_205) = view_xview.Index(0);
    Var(self, kSlot_player_value_206) = view_yview.Index(0);
    Var(self, kSlot_wander_direction) = view_angle.Index(0);
    CheckpointViewTilt();
    mode = 1;
    GMLVarHandle& boss = Var(self, kSlot_new_instance);
    instance_create(boss, kBossX, kBossY, obj_boss_298.ToObject());
    // 260 plus up to 20 gives a heading within 10 degrees of straight down, which is 270.
    boss.Member(kSlot_direction) = kBossHeading + random_real(kBossHeadingSpread);
    boss.Member(kSlot_flags) = 0;
    boss.Member(kSlot_enemy_flag_106) = 0;
}

void obj_scene_133_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    shared_draw_with_shadow(self, other);
    GMLVarHandle& phase = Var(self, kSlot_facing);
    if (Var(self, kSlot_mode) == 0) {
        // The cosine moves the hint 3 px either way around y + 60: phase 0 gives 63, 90 gives 60,
        // 180 gives 57.
        draw_sprite_ext_deferred(self, other, GMLVarHandle(0), GMLVarHandle(CheckpointReal(self, kSlot_x) + kHintDx),
                                 GMLVarHandle(CheckpointReal(self, kSlot_y) + kHintDy + lengthdir_x(kHintSwing, phase.ToReal())),
                                 GMLVarHandle(1), GMLVarHandle(1), GMLVarHandle(180), c_white, GMLVarHandle(1),
                                 GMLVarHandle());
    }
    // 8 degrees a draw makes a full swing in 45 draws; the phase also runs on while the hint is
    // hidden.
    phase += kHintPhaseStep;
}

} // namespace gml
