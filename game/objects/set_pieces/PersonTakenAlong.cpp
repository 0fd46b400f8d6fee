/*
 * Runs a person who wakes during an execution, talks to the player and can then be taken along.
 * The draw event sets the waking flag in show_talk_indicator; the step waits for the execution to
 * end and a delay to pass, then goes through phase 0 (wait for the player), 1 (talk) and 2 (await
 * the interaction). global.execution_mode carries the result of the last phase from the player
 * loop back to the person, which then destroys itself. The two events depend on each other, so a
 * person that is not drawn during the execution stays idle.
 */
#include "game/objects/set_pieces/PersonTakenAlong.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/KnockedDownBoss.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/interface/PadChecks.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDeferredPrompts.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t k215Delay = 180;
constexpr double k215CornerRight = 128;
constexpr double k215CornerTop = 456;
constexpr double k215Near = 64;
constexpr double k215TalkFrames = 0.1;
constexpr double k215Reach = 12;
constexpr double k215PromptLeft = 20;
constexpr double k215PromptSwing = 4;
constexpr double k215PromptAngle = 90;
// Degrees per draw, so the prompt's swing repeats every 45 draws.
constexpr double k215SwingStep = 8;
constexpr double k215ShadowAlpha = 0.5;

double Of215(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

double PlayerX() { return FirstOf(obj_player_parent, kSlot_x).ToReal(); }
// Both helpers read the first player-family instance, so callers must know that one exists; the
// step returns early when there is none.
double PlayerY() { return FirstOf(obj_player_parent, kSlot_y).ToReal(); }

// The room's corner where the player counts as near from any distance (and hears conversation 2).
bool PlayerInCorner() { return PlayerX() < k215CornerRight && PlayerY() > k215CornerTop; }

void WaitForPlayer215(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!(PlayerInCorner() ||
          point_distance(Of215(self, kSlot_x), Of215(self, kSlot_y), PlayerX(), PlayerY()) < k215Near))
        return;
    // The swap is skipped when no obj_player is there, but the conversation still starts.
    if (instance_exists(obj_player))
        SceneSwapPlayers(kScene215HandOff);
    // The corner is tested again after the swap, on whichever family member is then first.
    scr_start_dialogue(self, other, GMLVarHandle(PlayerInCorner() ? 2 : 3));
    Var(self, kSlot_phase) = 1;
}

void Talk215(GMLObjectInstance* self)
{
    if (instance_exists(obj_dialogue_box)) {
        Var(self, kSlot_image_speed) = k215TalkFrames;
        Var(self, kSlot_sprite_index) = spr_447;
        return;
    }
    // The box has closed: the animation stops on frame 0 of the talking sprite, and phase 2 makes
    // the draw show its prompt.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_phase) = 2;
    Var(self, kSlot_image_index) = 0;
    SetOnAll(obj_player_parent, kSlot_show_talk_indicator, GMLVarHandle(1));
}

bool Interacts215(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // In gamepad mode the mouse is not consulted at all.
    if (Global(kGlobal_gamepad_mode) == 1)
        return scr_pad_left_bumper_or_pickup_held(self, other) == 1;
    return mouse_check_button_pressed(2) || mouse_check_button(0);
}

// Each player-family instance whose point 12 px ahead touches the person takes it along.
void TakeAlong215(GMLObjectInstance* self)
{
    With(obj_player_parent, [self](GMLObjectInstance* player) {
        const double facing = Of215(player, kSlot_facing);
        // place_meeting tries the player's collision mask as if moved 12 px along its facing: with
        // facing 0 that is 12 px to the right. The player itself does not move.
        if (!place_meeting(GMLVarHandle(player), GMLVarHandle(self), Of215(player, kSlot_x) + lengthdir_x(k215Reach, facing),
                           Of215(player, kSlot_y) + lengthdir_y(k215Reach, facing), obj_scene_215))
            return;
        // Weapon first, then the new sprite, which has to be in place before scr_set_mask_offsets
        // is given sprite_index below.
        ExecutionDropWeapon(player, kExecutionDrop215);
        Var(player, kSlot_sprite_index) = spr_446;
        GMLVarHandle marker;
        instance_create(marker, Of215(player, kSlot_x), Of215(player, kSlot_y), obj_marker_542.ToObject());
        scr_set_mask_offsets(player, self, Var(player, kSlot_sprite_index));
        SetOnAll(obj_door_parent, kSlot_solid, GMLVarHandle(0));
        // Tells AwaitInteraction215 that somebody took the person; without it the person would
        // stay behind as well.
        Global(kGlobal_execution_mode) = 1;
    });
}

void AwaitInteraction215(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Cleared on each step of phase 2, so that a 1 found at the end can only come from
    // TakeAlong215 in this same step. A 1 left over from an earlier execution would otherwise
    // remove the person untouched.
    Global(kGlobal_execution_mode) = 0;
    GMLVarHandle& pressed = Var(self, kSlot_interact_pressed);
    pressed = 0;
    if (Interacts215(self, other))
        pressed = 1;
    if (pressed == 1)
        TakeAlong215(self);
    if (Global(kGlobal_execution_mode) == 1)
        instance_destroy(GMLVarHandle(self));
}

} // namespace

void obj_scene_215_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // On this instance the slot is the waking flag: 0 keeps the step idle until the draw sets it.
    Var(self, kSlot_show_talk_indicator) = 0;
    Var(self, kSlot_phase) = 0;
    Var(self, kSlot_wait_timer) = k215Delay;
    Var(self, kSlot_facing) = 0;
}

void obj_scene_215_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Var(self, kSlot_show_talk_indicator) == 0 || !instance_exists(obj_player_parent))
        return;
    // Keeps the 180-step delay from starting until the execution is over.
    if (instance_exists(obj_execution_195))
        return;
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait -= 1;
        return;
    }
    // The phases are tested in order without else, so a phase that ends hands over to the next in
    // the same step.
    if (Var(self, kSlot_phase) == 0)
        WaitForPlayer215(self, other);
    if (Var(self, kSlot_phase) == 1)
        Talk215(self);
    if (Var(self, kSlot_phase) == 2)
        AwaitInteraction215(self, other);
}

void obj_scene_215_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Being drawn while the boss's execution runs is what wakes the person.
    if (instance_exists(obj_execution_195))
        Var(self, kSlot_show_talk_indicator) = 1;
    GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = Of215(self, kSlot_x), y = Of215(self, kSlot_y);
    const double xscale = Of215(self, kSlot_image_xscale), yscale = Of215(self, kSlot_image_yscale);
    const double angle = Of215(self, kSlot_image_angle);
    // The shadow pass at the person's own place, not offset (kept as the object has it).
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, c_black.ToColour(), k215ShadowAlpha);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                    Of215(self, kSlot_image_alpha));
    // Here facing is the phase of the prompt's swing, not a direction.
    GMLVarHandle& facing = Var(self, kSlot_facing);
    // The prompt moves between 24 and 16 px left of the person: angle 0 gives x - 16, 90 gives x -
    // 20 and 180 gives x - 24.
    if (Var(self, kSlot_phase) == 2)
        draw_sprite_ext_deferred(self, other, GMLVarHandle(0),
                                 GMLVarHandle(x - k215PromptLeft + lengthdir_x(k215PromptSwing, facing.ToReal())),
                                 GMLVarHandle(y), GMLVarHandle(1), GMLVarHandle(1), GMLVarHandle(k215PromptAngle),
                                 c_white, GMLVarHandle(1), GMLVarHandle());
    // Advances in all phases, so the prompt may first appear at any point of its swing.
    facing += k215SwingStep;
}

} // namespace gml
