/*
 * Plays a scripted scene in seven phases held in the boss's phase variable, with wait_timer reused
 * for the pauses between them. The step event tests the phases from first to last, so a block that
 * finishes hands over to the next one within the same step. Code that runs inside With on a player
 * reaches the boss through SetOnAll, since self is not at hand there. The players' frame is
 * advanced by hand, and its value decides when the shot, the gore, the sound, the effects and the
 * rising object come; shot_fired and three globals keep all of these but the sound from repeating.
 */
#include "game/objects/front_end/arena/ClosingScene.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace closing_scene {

constexpr double kHitLastFrame = 18;
constexpr double kHitFrameStep = 0.5;
constexpr double kMeetingLine = 224;
constexpr double kTalkFrameStep = 0.1;
constexpr int32_t kAfterTalkSteps = 100;
constexpr double kSceneAnimationStep = 0.15;
constexpr double kRaiseLastFrame = 19;
constexpr double kFireFrame = 9;
constexpr int32_t kMusicFadeSteps = 60;
constexpr int32_t kStillSteps = 20;
constexpr double kMaskOffLastFrame = 20.85;
constexpr double kGoreFrame = 16;
constexpr int32_t kBeforeClosingSteps = 30;
constexpr double kClosingLastFrame = 160;
constexpr double kClosingSoundFrame = 13;
constexpr double kFirstEffectFrame = 52;
constexpr double kSecondEffectFrame = 92;
constexpr double kRisingFrame = 122;

// The values rise in the order in which the step event tests them; a phase added in between needs
// its block at the same place, or the handover within one step is lost.
enum ScenePhase : int32_t { kWaiting, kWalkingIn, kMeeting, kSceneTalking, kWalkingOn, kMaskOff, kClosing };

// One step of a scripted walk: 1 px on each axis the rule moves; true when the walker did not move (arrived),
// else the walk cycle runs and the walker faces its motion.
template <typename Rule>
bool WalkStep(GMLObjectInstance* walker, Rule rule)
{
    // References into the walker: the rule moves it directly, while saved_x and saved_y keep the
    // place it left.
    GMLVarHandle& x = Var(walker, kSlot_x);
    GMLVarHandle& y = Var(walker, kSlot_y);
    Var(walker, kSlot_saved_x) = x;
    Var(walker, kSlot_saved_y) = y;
    // The rule has to stop by itself at its goal, because arrival is nothing but a step without
    // movement. It is therefore reported one step after the last pixel.
    rule(x, y);
    if (x == Var(walker, kSlot_saved_x) && y == Var(walker, kSlot_saved_y))
        return true;
    GMLVarHandle& frame = Var(walker, kSlot_image_index);
    frame = frame + kSceneAnimationStep;
    GMLVarHandle& legs = Var(walker, kSlot_player_flag_99);
    legs = legs + 0.25;
    GMLVarHandle& facing = Var(walker, kSlot_facing);
    // One pixel right and one up (y falls) faces 45, up alone faces 90.
    facing = point_direction(Var(walker, kSlot_saved_x).ToReal(), Var(walker, kSlot_saved_y).ToReal(), x.ToReal(),
                             y.ToReal());
    Var(walker, kSlot_start_angle) = facing;
    return false;
}

void HoldThePlayersStill()
{
    SetOnAll(obj_player_parent, kSlot_image_index, GMLVarHandle(0));
    SetOnAll(obj_player_parent, kSlot_player_flag_99, GMLVarHandle(0));
}

// obj_player_parent.image_index += step: the first player's frame plus the step, on every player.
void AdvanceThePlayers(double step)
{
    SetOnAll(obj_player_parent, kSlot_image_index, FirstOf(obj_player_parent, kSlot_image_index) + step);
}

// The handle also stays in the owner's new_instance until that owner's next call replaces it. The
// result can be null, so the callers test it before they set anything.
GMLObjectInstance* Made(GMLObjectInstance* owner, double x, double y, const GMLVarHandle& object)
{
    GMLVarHandle& made = Var(owner, kSlot_new_instance);
    instance_create(made, x, y, object.ToObject());
    return made.ToInstance();
}

void TakeControl()
{
    With(obj_player, [](GMLObjectInstance* player) {
        if (GMLObjectInstance* variant =
                Made(player, Var(player, kSlot_x).ToReal(), Var(player, kSlot_y).ToReal(), obj_player_variant_67)) {
            // Frame and sprite are both taken over, so the variant starts with the picture the
            // player showed. The player is destroyed only after these reads.
            Var(variant, kSlot_image_index) = Var(player, kSlot_image_index);
            Var(variant, kSlot_facing) = Var(player, kSlot_facing);
            Var(variant, kSlot_worn_mask) = Global(kGlobal_mask_number);
            Var(variant, kSlot_has_mask) = 1;
            Var(variant, kSlot_sprite_index) = Var(player, kSlot_sprite_index);
            Var(variant, kSlot_show_talk_indicator) = 0;
            Var(variant, kSlot_player_flag_290) = 0;
        }
        instance_destroy(GMLVarHandle(player));
    });
}

void Talking(GMLObjectInstance* self)
{
    if (instance_exists(obj_dialogue_box)) {
        // The create event sets image_speed to 0, so the talking animation is moved by hand, and
        // only while the box is open.
        GMLVarHandle& frame = Var(self, kSlot_image_index);
        frame = frame + kTalkFrameStep;
        return;
    }
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    // The 100 steps set at the meeting begin to run only once the dialogue box is gone.
    if (wait > 0) {
        wait = wait - 1;
        return;
    }
    SetOnAll(obj_player_parent, kSlot_sprite_index, spr_986);
    // From frame 0, 127 steps of 0.15 reach 19.05; the step after that takes the other branch and
    // ends the phase.
    if (FirstOf(obj_player_parent, kSlot_image_index) < kRaiseLastFrame) {
        AdvanceThePlayers(kSceneAnimationStep);
    } else {
        Var(self, kSlot_phase) = kWalkingOn;
        SetOnAll(obj_player_parent, kSlot_sprite_index, spr_1);
        SetOnAll(obj_player_parent, kSlot_image_index, GMLVarHandle(0));
        // The walking-on block follows in this same step and already takes the first of these 60
        // steps.
        wait = kMusicFadeSteps;
        With(obj_player_parent, [](GMLObjectInstance* player) {
            if (GMLObjectInstance* weapon = Made(player, Var(player, kSlot_x).ToReal() + 5,
                                                 Var(player, kSlot_y).ToReal() + 5, obj_pickup_581)) {
                Var(weapon, kSlot_friction) = 0.1;
                // With a friction of 0.1 the pickup drifts down and to the right for about 10
                // steps and then lies still.
                Var(weapon, kSlot_speed) = 1;
                Var(weapon, kSlot_direction) = -45;
            }
        });
    }
    GMLVarHandle& fired = Var(self, kSlot_shot_fired);
    // The frame passes 9 after about 60 steps from 0 and stays above it for the rest of the raise,
    // so the flag is what limits this to one shot. In the phase's last step the frame is already
    // back at 0 and the test fails.
    if (FirstOf(obj_player_parent, kSlot_image_index) > kFireFrame && fired == 0) {
        fired = 1;
        With(obj_player_parent, [](GMLObjectInstance* player) {
            const double facing = Var(player, kSlot_facing).ToReal();
            // The bullet starts 24 px in front of the player along the facing, which the meeting
            // phase turned towards the boss.
            GMLObjectInstance* bullet = Made(player, Var(player, kSlot_x).ToReal() + lengthdir_x(24, facing),
                                             Var(player, kSlot_y).ToReal() + lengthdir_y(24, facing), obj_player_bullet);
            sound_play(snd_24.ToSound());
            if (bullet) {
                Var(bullet, kSlot_direction) = Var(player, kSlot_facing);
                Var(bullet, kSlot_speed) = 12;
                Var(bullet, kSlot_image_angle) = Var(player, kSlot_facing);
            }
        });
    }
}

void WalkingOn(GMLObjectInstance* self)
{
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait = wait - 1;
        // The volume follows the timer: 59/60 in the first step, 0.5 when 30 are left, 0 in the
        // last.
        music_set_volume(wait.ToReal() * (1.0 / kMusicFadeSteps));
        if (wait == 0) {
            // The fade has just reached 0, so without this the new music would start silent.
            music_set_volume(1.0);
            music_play_file(working_directory + GMLVarHandle(u"\\Mavrilo.mp3"));
        }
        return;
    }
    With(obj_player_parent, [](GMLObjectInstance* player) {
        // From (240, 144), where the first walk can end, 16 steps go diagonally to x 224 and 100
        // more straight up to y 28; the 117th finds no movement and reports the arrival.
        const bool arrived = WalkStep(player, [](GMLVarHandle& x, GMLVarHandle& y) {
            if (x > 224)
                x = x - 1;
            if (y > 28)
                y = y - 1;
        });
        if (!arrived)
            return;
        SetOnAll(obj_boss_570, kSlot_phase, GMLVarHandle(int32_t(kMaskOff)));
        // The mask block runs later in this same step, so the pause has to be set together with
        // the phase.
        SetOnAll(obj_boss_570, kSlot_wait_timer, GMLVarHandle(kStillSteps));
        Var(player, kSlot_image_index) = 0;
        Var(player, kSlot_player_flag_99) = 0;
    });
}

// Phases 5 and 6 first hold the player still for their wait; true while they do.
bool StillWaiting(GMLObjectInstance* self)
{
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    // Tested before it is lowered, so a wait of 20 holds for 20 steps and the caller's own work
    // starts in the 21st, with the frame at 0.
    if (!(wait > 0))
        return false;
    HoldThePlayersStill();
    wait = wait - 1;
    return true;
}

void MaskOff(GMLObjectInstance* self)
{
    if (StillWaiting(self))
        return;
    With(obj_player_parent, [](GMLObjectInstance* player) {
        Var(player, kSlot_sprite_index) = spr_985;
        Global(kGlobal_mask_chosen) = 0;
        Var(player, kSlot_has_mask) = 0;
        GMLVarHandle& frame = Var(player, kSlot_image_index);
        // Starting from 0 this takes about 139 steps of 0.15; the step after them switches to the
        // closing animation.
        if (frame < kMaskOffLastFrame) {
            frame = frame + kSceneAnimationStep;
        } else {
            SetOnAll(obj_boss_570, kSlot_wait_timer, GMLVarHandle(kBeforeClosingSteps));
            // The closing block is tested next in this step, so its hold of 30 steps begins at
            // once, on the first frame of sprite 987.
            SetOnAll(obj_boss_570, kSlot_phase, GMLVarHandle(int32_t(kClosing)));
            Var(player, kSlot_sprite_index) = spr_987;
            frame = 0;
        }
        GMLVarHandle& gore = Global(kGlobal_boss_570_gore_created);
        // frame is a reference and already holds the new value: from 0 the test first passes in
        // the 107th step, at 16.05. The global is needed because the frame stays above 16 for many
        // more steps.
        if (gore == 0 && frame > kGoreFrame) {
            if (GMLObjectInstance* piece =
                    Made(player, Var(player, kSlot_x).ToReal() - 12, Var(player, kSlot_y).ToReal(), obj_gore_211)) {
                // 180 to 190 degrees is to the left and slightly down.
                Var(piece, kSlot_direction) = 180 + random_real(10);
                Var(piece, kSlot_speed) = 3;
                Var(piece, kSlot_image_angle) = 270;
                Var(piece, kSlot_sprite_index) = spr_441;
            }
            gore = 1;
        }
    });
}

GMLObjectInstance* EffectAhead(GMLObjectInstance* player, double reach)
{
    const double facing = Var(player, kSlot_facing).ToReal();
    GMLObjectInstance* effect = Made(player, Var(player, kSlot_x).ToReal() + lengthdir_x(reach, facing),
                                     Var(player, kSlot_y).ToReal() + lengthdir_y(reach, facing), obj_effect_18);
    if (effect) {
        // A lower depth is drawn later, which puts the effect in front of instances at depth 0.
        Var(effect, kSlot_depth) = -1;
        Var(effect, kSlot_image_angle) = Var(player, kSlot_facing);
        Var(effect, kSlot_image_speed) = kSceneAnimationStep;
    }
    return effect;
}

void Closing(GMLObjectInstance* self)
{
    if (StillWaiting(self))
        return;
    SetOnAll(obj_player_parent, kSlot_sprite_index, spr_987);
    With(obj_player_parent, [](GMLObjectInstance* player) {
        GMLVarHandle& frame = Var(player, kSlot_image_index);
        // From 0 the frame comes to rest at about 160.05 after 1067 steps and is not reset here.
        if (frame < kClosingLastFrame)
            frame = frame + kSceneAnimationStep;
        // True only in the step that carries the frame across 13, from 12.9 to 13.05. It needs no
        // flag, but it relies on subtracting the same step that was just added.
        if (frame >= kClosingSoundFrame && frame - kSceneAnimationStep < kClosingSoundFrame)
            sound_play(snd_66.ToSound());
        GMLVarHandle& stage = Global(kGlobal_boss_570_effect_stage);
        // The stage both stops repeats and keeps the order: the second effect needs stage 1.
        // Counted from frame 0, the two come at about 52.05 (step 347) and 92.1 (step 614).
        if (frame > kFirstEffectFrame && stage == 0) {
            stage = 1;
            EffectAhead(player, 8);
        }
        if (frame > kSecondEffectFrame && stage == 1) {
            stage = 2;
            EffectAhead(player, 12);
        }
        GMLVarHandle& rising = Global(kGlobal_boss_570_scene_571_created);
        // Passes at about frame 122.1, step 814; the frame stays above the limit afterwards, so
        // the global has to hold the object to one.
        if (frame > kRisingFrame && rising == 0) {
            rising = 1;
            if (GMLObjectInstance* scene = Made(player, Var(player, kSlot_x).ToReal() - 7,
                                                Var(player, kSlot_y).ToReal() - 13, obj_scene_571)) {
                // Set after the creation, so these values replace whatever its create event left;
                // 90 is straight up.
                Var(scene, kSlot_direction) = 90;
                Var(scene, kSlot_speed) = 1.5;
            }
        }
    });
}

} // namespace closing_scene
} // namespace

using namespace closing_scene;

void obj_boss_570_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_phase) = kWaiting;
    Var(self, kSlot_shot_fired) = 0;
    // Globals outlive the instance, so without this a second run of the scene would find them set
    // and skip its gore, its effects and the rising object.
    Global(kGlobal_boss_570_effect_stage) = 0;
    Global(kGlobal_boss_570_scene_571_created) = 0;
    Global(kGlobal_boss_570_gore_created) = 0;
}

void obj_boss_570_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // Half a frame a step takes 36 steps from 0 to 18. It stands outside the phase blocks because
    // the bullet can land while any of them is running.
    if (Var(self, kSlot_sprite_index) == spr_983 && frame < kHitLastFrame)
        frame = frame + kHitFrameStep;
    const GMLVarHandle& phase = Var(self, kSlot_phase);
    if (phase == kWaiting && FirstOf(obj_player_parent, kSlot_y) < kMeetingLine) {
        TakeControl();
        Var(self, kSlot_phase) = kWalkingIn;
    }
    if (phase == kWalkingIn) {
        // From (230, 220) the variant goes 10 steps diagonally and 66 straight up to (240, 144),
        // and the 77th step reports the arrival. The rule moves x only to the right, so a player
        // who came in beyond 240 keeps that x.
        With(obj_player_variant_67, [](GMLObjectInstance* variant) {
            const bool arrived = WalkStep(variant, [](GMLVarHandle& x, GMLVarHandle& y) {
                if (x < 240)
                    x = x + 1;
                if (y > 144)
                    y = y - 1;
            });
            if (arrived)
                SetOnAll(obj_boss_570, kSlot_phase, GMLVarHandle(int32_t(kMeeting)));
        });
    }
    if (phase == kMeeting) {
        SetOnAll(obj_player_parent, kSlot_image_index, GMLVarHandle(0));
        SetOnAll(obj_player_parent, kSlot_player_flag_99, GMLVarHandle(0));
        SetOnAll(obj_player_parent, kSlot_player_flag_290, GMLVarHandle(0));
        // The angle is worked out once, from the first player to the boss, and set on all of them;
        // the shot later flies along it.
        SetOnAll(obj_player_parent, kSlot_facing,
                 GMLVarHandle(point_direction(FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                              FirstOf(obj_player_parent, kSlot_y).ToReal(),
                                              Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal())));
        scr_start_dialogue(self, other, GMLVarHandle(0));
        // The talking block follows in this step: with the box open it animates the boss, without
        // one it starts the pause below.
        Var(self, kSlot_phase) = kSceneTalking;
        Var(self, kSlot_wait_timer) = kAfterTalkSteps;
    }
    if (phase == kSceneTalking)
        Talking(self);
    if (phase == kWalkingOn)
        WalkingOn(self);
    if (phase == kMaskOff)
        MaskOff(self);
    if (phase == kClosing)
        Closing(self);
}

void obj_boss_570_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_sprite_index) = spr_983;
    Var(self, kSlot_image_index) = 0;
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    for (int32_t i = 0; i < 8; ++i) {
        GMLObjectInstance* piece = Made(self, x + 5, y - 8, obj_gore_15);
        if (!piece)
            continue;
        // A narrow stream up and to the right, 50 to 70 degrees; the three pieces of the second
        // loop spread wider, 30 to 90, and fly slower.
        Var(piece, kSlot_direction) = 50 + random_real(20);
        Var(piece, kSlot_speed) = 2 + random_real(3);
        Var(piece, kSlot_image_xscale) = 1 + random_real(0.2);
        // Copied from the x scale, not drawn again, so the piece keeps its proportions.
        Var(piece, kSlot_image_yscale) = Var(piece, kSlot_image_xscale);
        Var(piece, kSlot_image_angle) = random_real(360);
    }
    for (int32_t i = 0; i < 3; ++i) {
        GMLObjectInstance* piece = Made(self, x - 4, y - 8, obj_gore_13);
        if (!piece)
            continue;
        Var(piece, kSlot_direction) = 30 + random_real(60);
        Var(piece, kSlot_speed) = 1 + random_real(1);
        Var(piece, kSlot_image_xscale) = 1 + random_real(0.2);
        Var(piece, kSlot_image_yscale) = Var(piece, kSlot_image_xscale);
        Var(piece, kSlot_image_angle) = Var(piece, kSlot_direction);
    }
    instance_destroy(GMLVarHandle(other));
}

} // namespace gml
