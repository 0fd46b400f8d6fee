/*
 * Runs a short talk scene with two objects. The person's step keeps a stage: near a player it
 * starts the dialogue and goes from 0 to 1, without a dialogue box it changes its sprite once and
 * creates the runner, and when no runner is left it goes to 2, after which the step does nothing
 * more. The runner times its own exit, passes the camera over to the player variant and gives back
 * the talk indicator that the person took away.
 */
#include "game/objects/set_pieces/Scene746Runner.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/player_variants/CameraFollow.h"
#include "game/objects/set_pieces/MusicDucking.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kHearing = 220;
constexpr double kPersonAimX = 80;
constexpr double kRunnerOffsetX = 8;
constexpr double kRunnerStartSpeed = -0.5;
constexpr double kRunnerTopSpeed = -3;
constexpr double kRunnerSpeedUp = 0.2;
constexpr double kRunnerFollowed = 60;
constexpr double kPlayerFollowed = -16;
constexpr double kRunnerFrames = 0.2;
constexpr double kShadowAlpha = 0.5;

double Of(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }

} // namespace

void obj_scene_746_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_talk_stage) = 0;
    Var(self, kSlot_image_speed) = 0.085;
    // Deferred: the create's remaining assignments still run.
    if (Global(kGlobal_room_flag_165).ToBool())
        instance_destroy(GMLVarHandle(self));
    Var(self, kSlot_setpiece_value_177) = 1;
    Global(kGlobal_world_flag_636) = 0;
}

void obj_scene_746_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& stage = Var(self, kSlot_talk_stage);
    if (stage == 0 && point_distance(Of(self, kSlot_x), Of(self, kSlot_y), FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                     FirstOf(obj_player_parent, kSlot_y).ToReal()) < kHearing) {
        scr_start_dialogue(self, other, GMLVarHandle(0));
        SetOnAll(obj_player_variant_656, kSlot_show_talk_indicator, GMLVarHandle(0));
        stage = 1;
    }
    if (!(stage == 1))
        return;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (instance_exists(obj_dialogue_box)) {
        Var(self, kSlot_step_x) = kPersonAimX;
        CameraFollowStep(self, kScene746Follow);
        SceneDuckMusic(self);
    } else {
        SceneDuckMusic(self);
        // The sprite doubles as the mark that the runner has been sent: 740 means not yet, and the
        // change to 1233 keeps the next step from creating another.
        if (sprite == spr_740) {
            sprite = spr_1233;
            GMLVarHandle& runner = Var(self, kSlot_new_instance);
            instance_create(runner, Of(self, kSlot_x) - kRunnerOffsetX, Of(self, kSlot_y), obj_npc_747.ToObject());
            runner.Member(kSlot_hspeed) = kRunnerStartSpeed;
        }
    }
    // sprite refers to the slot itself, so it already reads 1233 in the step that creates the
    // runner; the existence test then holds the stage at 1 until the runner is gone.
    if (sprite == spr_1233 && !instance_exists(obj_npc_747))
        stage = 2;
}

void obj_npc_747_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = kRunnerFrames;
    Var(self, kSlot_wait_timer) = kRunnerFollowed;
}

void obj_npc_747_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& hspeed = Var(self, kSlot_hspeed);
    // The limit is tested before the subtraction, so it is overshot a little: from -0.5 the speed
    // is about -2.9 after 12 steps, still above -3, and the 13th takes it to about -3.1, where it
    // stays.
    if (hspeed > kRunnerTopSpeed)
        hspeed -= kRunnerSpeedUp;
    // One counter times both camera phases: 60 down to 0 on the runner, then on to -16 on the
    // player variant. The step that finds -16 removes the runner and still moves the camera, as
    // the walk below is outside the test.
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait -= 1;
        Var(self, kSlot_step_x) = 0;
        CameraFollowStep(self, kScene746Follow);
        return;
    }
    if (wait > kPlayerFollowed) {
        wait -= 1;
    } else {
        instance_destroy(GMLVarHandle(self));
        SetOnAll(obj_player_variant_656, kSlot_show_talk_indicator, GMLVarHandle(1));
    }
    With(obj_player_variant_656, [](GMLObjectInstance* player) {
        Var(player, kSlot_step_x) = 0;
        CameraFollowStep(player, kScene746Follow);
    });
}

void obj_npc_747_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_wander_direction) = Var(self, kSlot_direction);
    const double x = Of(self, kSlot_x), y = Of(self, kSlot_y), turn = Of(self, kSlot_wander_direction);
    const double xscale = Of(self, kSlot_image_xscale), yscale = Of(self, kSlot_image_yscale);
    const double frame = Of(self, kSlot_image_index);
    const GMLColour* blend = Var(self, kSlot_image_blend).ToColour();
    const double alpha = Of(self, kSlot_image_alpha);
    struct Part {
        GMLSpriteRef* sprite;
        int32_t frame;
    };
    // The frame is doubled before it is cut to a whole number: at 1.6 the lower sprite shows frame
    // 3 and the upper one frame 1. The array order is the stacking order, so the second part's
    // shadow falls on the first part.
    const Part parts[] = {{spr_1234.ToSprite(), int32_t(frame * 2)},
                          {Var(self, kSlot_sprite_index).ToSprite(), int32_t(frame)}};
    for (const Part& part : parts) {
        draw_sprite_ext(part.sprite, part.frame, x + 1, y + 1, xscale, yscale, turn, c_black.ToColour(), kShadowAlpha);
        draw_sprite_ext(part.sprite, part.frame, x, y, xscale, yscale, turn, blend, alpha);
    }
}

} // namespace gml
