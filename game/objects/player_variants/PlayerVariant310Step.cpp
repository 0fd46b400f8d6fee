#include "game/objects/player_variants/PlayerVariant310.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/objects/player_variants/CameraFollow.h"
#include "game/scripts/combat/PlayerMovement.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kV310AimKey = 16;          // Shift, which only keyboard_check_direct sees
constexpr double kV310AimReach = 1.8;        // speed_factor: how far the aim point reaches
constexpr double kV310DoorFrames = 4;        // a door passage ends once its animation reaches this sub-image
constexpr double kV310DoorFrameStep = 0.2;
constexpr double kV310DialogueShift = 88;    // a dialogue's view keeps the speaker this far left of its centre
constexpr double kV310SwayRoll = 20;         // the roll's size per unit of sway
constexpr double kV310SwaySwing = 30;
constexpr double kV310SwaySpeed = 3;
constexpr double kV310CollapseShakeLimit = 6;
constexpr double kV310CollapseShakeStep = 0.25;
constexpr double kV310CalmShakeStep = 0.5;
constexpr double kV310SwayFloor = 0.1;       // the collapse lowers the sway while it is above this
constexpr double kV310SwayRecovery = 0.005;

// The aim camera is the player's look with the pad's right stick and shoulder layout, the mouse's offset scaled by
// speed_factor (1.8, set by the step) and no pad-look flag; the facing camera is the player's normal glide 24 px
// ahead. Both rolls are replaced by the sway.
const PlayerViewRules kV310View{
    .mouseSpeedFactor = true, .lookArray = false, .pulledTarget = false, .maskSpeedFactor = false};

void RollBySwayV310() { view_angle.Index(0) = PlayerVariant310SwayAngle(); }

// The door passage (sprite 583) plays up to sub-image 4, then the doors open and the player has the character
// back. True while it lasts: nothing else happens in such a step.
bool DoorPassageV310(GMLObjectInstance* self)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite != spr_583)
        return false;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < kV310DoorFrames) {
        frame += kV310DoorFrameStep;
        return true;
    }
    Var(self, kSlot_show_talk_indicator) = 1;
    SetOnAll(obj_door_329, kSlot_image_index, GMLVarHandle(1));
    sprite = spr_561;
    return true;
}

// The speaker in global.enemy_instance_651 is followed as the player's dialogue camera follows one; an id without
// a live instance (-1234) or the undefined value of a game where nobody spoke yet runs nothing.
void DialogueCameraV310()
{
    With(Global(kGlobal_enemy_instance_651), [](GMLObjectInstance* speaker) {
        Var(speaker, kSlot_player_flag_82) = 0;
        CameraFollowStep(speaker, kV310DialogueShift, 0);
        RollBySwayV310();
    });
}

// While collapsed (sprite 570) the shake grows and the sway recovers; otherwise the shake dies down.
void ShakeV310(GMLObjectInstance* self)
{
    GMLVarHandle& shake = Global(kGlobal_screen_shake);
    if (Var(self, kSlot_sprite_index) != spr_570) {
        if (shake > 0)
            shake -= kV310CalmShakeStep;
        return;
    }
    if (shake < kV310CollapseShakeLimit)
        shake += kV310CollapseShakeStep;
    With(obj_screen_312, [](GMLObjectInstance* screen) {
        GMLVarHandle& sway = Var(screen, kSlot_screen_value_164);
        if (sway > kV310SwayFloor)
            sway -= kV310SwayRecovery;
    });
}

// The view as the camera left it is remembered; the drawn one is moved by the shake right and down (the next step
// takes it back first).
void RememberAndShakeViewV310(GMLObjectInstance* self)
{
    GMLVarHandle& keptX = Var(self, kSlot_player_value_205);
    GMLVarHandle& keptY = Var(self, kSlot_player_value_206);
    keptX = view_xview.Index(0);
    keptY = view_yview.Index(0);
    GMLVarHandle& shake = Global(kGlobal_screen_shake);
    view_xview.Index(0) = (keptX - shake) + shake * 2;
    view_yview.Index(0) = (keptY - shake) + shake * 2;
}

} // namespace

double PlayerVariant310SwayAngle()
{
    const double sway = FirstOf(obj_screen_312, kSlot_screen_value_164).ToReal();
    return lengthdir_y(sway * kV310SwayRoll,
                       lengthdir_x(sway * kV310SwaySwing, Global(kGlobal_temp_angle).ToReal() * kV310SwaySpeed));
}

void obj_player_variant_310_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Global(kGlobal_execution_mode) = 0;
    view_xview.Index(0) = Var(self, kSlot_player_value_205);
    view_yview.Index(0) = Var(self, kSlot_player_value_206);
    if (DoorPassageV310(self))
        return;
    PlayerProximityPrompt(self); // global.execution_mode, and the level controllers' cursor_style (cursor_prompt)
    const bool dialogueBox = instance_exists(obj_dialogue_box);
    Var(self, kSlot_player_flag_82) = dialogueBox ? 0 : 1;
    Var(self, kSlot_speed_factor) = kV310AimReach;
    GMLVarHandle& aiming = Var(self, kSlot_player_flag_250);
    if (Global(kGlobal_gamepad_mode) == 0)
        aiming = keyboard_check_direct(kV310AimKey) ? 1 : 0;
    else
        aiming = scr_pad_left_shoulder_held(self, other);

    if (aiming.ToBool() && Var(self, kSlot_player_flag_82).ToBool()) {
        PlayerAimAndView(self, other, true, true, kV310View);
        RollBySwayV310();
    } else if (FirstOf(obj_player_parent, kSlot_show_talk_indicator) == 0 && instance_exists(obj_dialogue_box)) {
        DialogueCameraV310();
    } else {
        PlayerAimAndView(self, other, false, false, kV310View);
        RollBySwayV310();
    }

    ShakeV310(self);
    RememberAndShakeViewV310(self);
    if (PlayerFrozenWalk(self)) // the walk-out of a character carried over while the level fades out
        return;
    if (Var(self, kSlot_show_talk_indicator) != 1)
        return;
    scr_player_movement_view(self, other);
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_actions_variant_310(self, other);
}

} // namespace gml
