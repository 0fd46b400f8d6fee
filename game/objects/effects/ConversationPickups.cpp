/*
 * Runs a staged talk at two pickups, with one set of shared functions fed by a table row for each
 * object. Draw carries the sequence: it counts down the wait, swaps obj_player for variant 67 and
 * arms the alarms, and after the talk swaps the player back. In between, alarm 0 calls with a
 * sound until Press, reached from the mouse event, starts the dialogue. The started and used flags
 * on the pickup, found through slot numbers in the row, tie these events together and keep the
 * stages from repeating.
 */
#include "game/objects/effects/ConversationPickups.h"

#include <vector>

#include "game/dialogue/DialogueStart.h"
#include "game/objects/effects/WeaponPickup.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/interface/pad_world/PadConversationTriggers.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDeferredPrompts.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace conversation_pickups {

constexpr double kCallEvery = 200;
constexpr double kFrontReach = 12;
constexpr double kPhaseStep = 4;
// With the bob of 3 the indicator moves between y + 9 and y + 15.
constexpr double kIndicatorBelow = 12;
constexpr double kIndicatorBob = 3;
constexpr double kControllerSlide = 180;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// An object without a row gets the first one, 233's, so a new pickup needs its row before its
// events call this.
const ConversationPickupRow& Row(int32_t object)
{
    for (const ConversationPickupRow& row : ConversationPickupRows())
        if (row.object == object)
            return row;
    return ConversationPickupRows().front();
}

void Create(GMLObjectInstance* self, const ConversationPickupRow& row)
{
    Var(self, kSlot_image_speed) = 0;
    // Not a direction here: facing is the phase, in degrees, of the indicator's bob, and Draw
    // moves it on.
    Var(self, kSlot_facing) = random_real(360);
    Var(self, row.startedSlot) = 0;
    Var(self, kSlot_wait_timer) = row.wait;
    Var(self, row.usedSlot) = 0;
    if (row.indicatorSlot >= 0)
        Var(self, row.indicatorSlot) = 0;
}

void Alarm0(GMLObjectInstance* self, const ConversationPickupRow& row)
{
    // Returning before the alarm is set again ends the calls once the talk has started.
    if (Var(self, row.usedSlot) == 1)
        return;
    sound_play(snd_38.ToSound());
    // Re-arms itself: for 233 the first call comes from the alarm of 1 set in Draw, and the later
    // ones follow 200 steps apart.
    Var(self, kSlot_alarm).Index(0) = kCallEvery;
    if (row.indicatorSlot >= 0)
        Var(self, row.indicatorSlot) = 1;
}

// Needs a living variant 67, so a press before HandOver or after HandBack is ignored.
void Press(GMLObjectInstance* self, const ConversationPickupRow& row)
{
    if (!instance_exists(obj_player_variant_67))
        return;
    if (Var(self, row.usedSlot) == 1)
        return;
    const double facing = FirstOf(obj_player_parent, kSlot_facing).ToReal();
    // Tests the pickup moved 12 px against the player's facing, which brings it nearer to a player
    // who looks toward it. With facing 0 the test point is x - 12: a player on the left, looking
    // right at the pickup, is met, while for one on the right it moves away.
    const bool inFront = place_meeting(GMLVarHandle(self), GMLVarHandle(self),
                                       Real(self, kSlot_x) + lengthdir_x(kFrontReach, facing - 180),
                                       Real(self, kSlot_y) + lengthdir_y(kFrontReach, facing - 180), obj_player_parent);
    if (!inFront || !(Var(self, row.startedSlot) == 1))
        return;
    LyingPickupWeaponDrop(self);
    With(obj_player_parent, [](GMLObjectInstance* player) {
        // Sprite 439 is also a marker: Draw hands the player back only while the first
        // player-family instance still wears it.
        Var(player, kSlot_sprite_index) = spr_439;
        Var(player, kSlot_image_index) = 0;
        Var(player, kSlot_show_talk_indicator) = 0;
    });
    // Frame 1 lasts until Draw finds the dialogue box gone and sets frame 0 again.
    Var(self, kSlot_image_index) = 1;
    scr_start_dialogue(self, self, GMLVarHandle(row.conversation));
    // With used at 1, Draw takes the absence of obj_dialogue_box as the end of the talk, so the
    // flag follows the start of the dialogue.
    Var(self, row.usedSlot) = 1;
    sound_stop(snd_38.ToSound());
    sound_play(snd_30.ToSound());
    // Exit 170 stays shut while a pickup 233 exists and this is 0, so starting the talk lifts that
    // lock.
    Global(kGlobal_level_active) = 1;
}

// Replaces variant 67 by an obj_player at the same spot with the same worn mask. The controller 69
// made by HandOver is left in place.
void HandBack()
{
    With(obj_player_variant_67, [](GMLObjectInstance* variant) {
        Var(variant, kSlot_show_talk_indicator) = 1;
        // Set before the copy below, so the variant and the new player both leave sprite 439 and
        // Draw does not come here again.
        Var(variant, kSlot_sprite_index) = spr_1;
        // A reference to the variant's own new_instance slot, so the variant is destroyed last,
        // after the final use of it.
        GMLVarHandle& made = Var(variant, kSlot_new_instance);
        instance_create(made, Real(variant, kSlot_x), Real(variant, kSlot_y), obj_player.ToObject());
        made.Member(kSlot_has_mask) = 1;
        made.Member(kSlot_worn_mask) = Var(variant, kSlot_worn_mask);
        Global(kGlobal_mask_chosen) = 1;
        made.Member(kSlot_sprite_index) = Var(variant, kSlot_sprite_index);
        instance_destroy(GMLVarHandle(variant));
    });
}

// Replaces obj_player by variant 67 and the level controller by 69 in one pass. Without an
// obj_player the body does not run, and the controller stays too.
void HandOver()
{
    With(obj_player, [](GMLObjectInstance* player) {
        const double x = Real(player, kSlot_x);
        const double y = Real(player, kSlot_y);
        GMLVarHandle& made = Var(player, kSlot_new_instance);
        instance_create(made, x, y, obj_player_variant_67.ToObject());
        made.Member(kSlot_has_mask) = 1;
        made.Member(kSlot_worn_mask) = Var(player, kSlot_worn_mask);
        made.Member(kSlot_show_talk_indicator) = 0;
        Global(kGlobal_mask_chosen) = 1;
        made.Member(kSlot_sprite_index) = Var(player, kSlot_sprite_index);
        // The old controllers go first, so this loop cannot reach the 69 made below.
        With(obj_level_controller, [](GMLObjectInstance* controller) { instance_destroy(GMLVarHandle(controller)); });
        // Reuses made, which from here on means the controller, so the variant's members have to
        // be set above.
        instance_create(made, x, y, obj_level_controller_69.ToObject());
        made.Member(kSlot_screen_counter_104) = 0;
        made.Member(kSlot_setpiece_flag_161) = 0;
        made.Member(kSlot_slide_progress) = kControllerSlide;
        instance_destroy(GMLVarHandle(player));
    });
}

// Both enemy counts must be 0: with nobody standing and one knocked down the sum is 1, and the
// wait does not move.
bool TriggerHolds(ConversationTrigger trigger)
{
    if (trigger == ConversationTrigger::NoEnemyLeft)
        return instance_number(obj_enemy_parent.ToObject()) + instance_number(obj_enemy_knocked_down.ToObject()) ==
               0;
    return instance_number(obj_pickup_581.ToObject()) == 0;
}

void Draw(GMLObjectInstance* self, GMLObjectInstance* other, const ConversationPickupRow& row)
{
    // Holds on each draw after the talk as well; the sprite test inside keeps the hand-back to one
    // run.
    if (!instance_exists(obj_dialogue_box) && Var(self, row.usedSlot) == 1) {
        if (FirstOf(obj_player_parent, kSlot_sprite_index) == spr_439)
            HandBack();
        // Done before the frame is read below, so the body already shows frame 0 in this draw.
        Var(self, kSlot_image_index) = 0;
    }
    const double x = Real(self, kSlot_x);
    const double y = Real(self, kSlot_y);
    auto* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double xs = Real(self, kSlot_image_xscale);
    const double ys = Real(self, kSlot_image_yscale);
    const double angle = Real(self, kSlot_image_angle);
    draw_sprite_ext(sprite, frame, x, y, xs, ys, angle, c_black.ToColour(), 0.5);
    draw_sprite_ext(sprite, frame, x - 1, y - 1, xs, ys, angle, Var(self, kSlot_image_blend).ToColour(),
                    Real(self, kSlot_image_alpha));
    if (row.indicatorSlot >= 0 && instance_exists(obj_marker_426) && Var(self, row.usedSlot) == 0 &&
        Var(self, row.indicatorSlot) == 1) {
        draw_sprite_ext_deferred(self, other, GMLVarHandle(0), GMLVarHandle(x),
                                 GMLVarHandle(y + kIndicatorBelow + lengthdir_x(kIndicatorBob, Real(self, kSlot_facing))),
                                 GMLVarHandle(1), GMLVarHandle(1), GMLVarHandle(180), c_white, GMLVarHandle(1),
                                 GMLVarHandle());
        // Comes on top of the step at the end of Draw, so the phase moves 8 degrees a draw while
        // the indicator shows, and a bob takes 45 draws instead of 90.
        Var(self, kSlot_facing) += kPhaseStep;
    }
    if (TriggerHolds(row.trigger)) {
        // A trigger that lapses pauses the countdown without resetting it. From 160 it reaches 0
        // after 160 draws with the trigger held, and the next such draw starts the sequence.
        if (Var(self, kSlot_wait_timer) > 0) {
            Var(self, kSlot_wait_timer) -= 1;
        } else if (Var(self, row.startedSlot) == 0) {
            Var(self, kSlot_alarm).Index(0) = row.alarm0;
            Var(self, kSlot_alarm).Index(1) = row.alarm1;
            // Nothing here clears this again, so the obj_player made by HandBack is not swapped
            // out a second time.
            Var(self, row.startedSlot) = 1;
            HandOver();
        }
    }
    Var(self, kSlot_facing) += kPhaseStep;
}

} // namespace conversation_pickups

std::span<const ConversationPickupRow> ConversationPickupRows()
{
    // One slot can mean different things: kSlot_prop_flag_325 is the started flag of 233 but the
    // indicator flag of 715. Reach these flags through the row, not by slot name.
    static const ConversationPickupRow rows[] = {
        {233, kSlot_prop_flag_340, kSlot_prop_flag_325, -1, 160, 1, 90, 0, ConversationTrigger::NoEnemyLeft,
         &scr_pad_talk_233},
        {715, kSlot_can_interact, kSlot_mode, kSlot_prop_flag_325, 180, 60, 150, 4, ConversationTrigger::No581Left,
         &scr_pad_talk_715},
    };
    return rows;
}

void obj_pickup_233_create(GMLObjectInstance* self, GMLObjectInstance*)
{
    conversation_pickups::Create(self, conversation_pickups::Row(233));
}
void obj_pickup_715_create(GMLObjectInstance* self, GMLObjectInstance*)
{
    conversation_pickups::Create(self, conversation_pickups::Row(715));
}
void obj_pickup_233_alarm0(GMLObjectInstance* self, GMLObjectInstance*)
{
    conversation_pickups::Alarm0(self, conversation_pickups::Row(233));
}
void obj_pickup_715_alarm0(GMLObjectInstance* self, GMLObjectInstance*)
{
    conversation_pickups::Alarm0(self, conversation_pickups::Row(715));
}
// HandOver leaves the new variant's talk indicator at 0; this raises it 90 steps after the start,
// and Press lowers it again.
void obj_pickup_233_alarm1(GMLObjectInstance*, GMLObjectInstance*)
{
    With(obj_player_parent, [](GMLObjectInstance* player) { Var(player, kSlot_show_talk_indicator) = 1; });
}
void obj_pickup_233_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The gamepad's way in, run each step with the row's own script; the mouse arrives through the
    // mouse54 event.
    if (Global(kGlobal_gamepad_mode) == 1)
        conversation_pickups::Row(233).padScript(self, other);
}
void obj_pickup_715_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        conversation_pickups::Row(715).padScript(self, other);
}
void obj_pickup_233_mouse54(GMLObjectInstance* self, GMLObjectInstance*)
{
    conversation_pickups::Press(self, conversation_pickups::Row(233));
}
void obj_pickup_715_mouse54(GMLObjectInstance* self, GMLObjectInstance*)
{
    conversation_pickups::Press(self, conversation_pickups::Row(715));
}
void obj_pickup_233_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    conversation_pickups::Draw(self, other, conversation_pickups::Row(233));
}
void obj_pickup_715_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    conversation_pickups::Draw(self, other, conversation_pickups::Row(715));
}

} // namespace gml
