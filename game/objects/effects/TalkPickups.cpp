/*
 * Serves a family of objects that start a conversation when a player in front of them presses,
 * with one table row per object and shared create, press, draw and pad routines. A press checks
 * its guards, starts the dialogue and advances the object's state. Once the dialogue box has
 * closed, draw and step read that state and release what follows: pickups are enabled, scene parts
 * removed or an item dropped. The state normally sits in the instance's can_interact, but one kind
 * of row keeps it in a global. The box test is therefore what separates a conversation that has
 * started from one that is over.
 */
#include "game/objects/effects/TalkPickups.h"

#include "game/dialogue/DialogueStart.h"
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
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace talk_pickups {

constexpr double kPressReach = 32;
constexpr double kIndicatorReach = 16;
constexpr double kIndicatorBob = 3;
constexpr double kPhaseStep = 8;
constexpr double kDropFrame = 21;
constexpr double kDropDx = -10;
constexpr double kDropDy = 14;
constexpr double kSceneSignal = 10;
constexpr double kSignalOdds = 140;
constexpr double kSignalLucky = 2;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// A linear search by object number. An unknown number gets the first row, 271, instead of an
// error, so a new object needs its row before any event uses it. The reference stays valid because
// the table is static.
const TalkPickupRow& Row(int32_t object)
{
    for (const TalkPickupRow& row : TalkPickupRows())
        if (row.object == object)
            return row;
    return TalkPickupRows().front();
}

// Returns a reference, so callers change the state through it. For an InteractionState row that is
// a global shared by all instances; the other rows use the instance's own can_interact.
GMLVarHandle& State(GMLObjectInstance* self, const TalkPickupRow& row)
{
    return row.state == TalkState::InteractionState ? Global(kGlobal_interaction_state) : Var(self, kSlot_can_interact);
}

bool BoxOpen() { return instance_exists(obj_dialogue_box); }

// Puts every player instance on frame 0 and clears its talk indicator. Draw raises the indicator
// again on obj_player_variant_67 once a conversation is over.
void QuietPlayers()
{
    With(obj_player_parent, [](GMLObjectInstance* player) {
        Var(player, kSlot_image_index) = 0;
        Var(player, kSlot_show_talk_indicator) = 0;
    });
}

void Create(GMLObjectInstance* self, const TalkPickupRow& row)
{
    Var(self, kSlot_image_speed) = row.imageSpeed;
    // The facing is only the phase of the indicator's bob here, so a random start keeps
    // neighbouring objects out of step.
    Var(self, kSlot_facing) = random_real(360);
    if (row.state != TalkState::InteractionState)
        Var(self, kSlot_can_interact) = 0;
    // 632 keeps its state in this global, while 654 keeps its own state and also raises the global
    // when pressed; both start it from 0.
    if (row.object == 632 || row.object == 654)
        Global(kGlobal_interaction_state) = 0;
    if (row.object == 292)
        Var(self, kSlot_drop_state) = 0;
}

// All guards come before the first change, so a refused press leaves players, state and sprites
// untouched.
void Press(GMLObjectInstance* self, const TalkPickupRow& row)
{
    if (!instance_exists(*row.player))
        return;
    GMLVarHandle& state = State(self, row);
    // A staged object accepts presses in states 0 to 3 and refuses from 4 on; the others talk once
    // and refuse as soon as their state is 1.
    if (row.state == TalkState::Stages ? state > 3 : state == 1)
        return;
    // The indicator test also refuses the press when the first player found still shows the
    // indicator that a finished conversation raised.
    if (row.dialogueGuards && (BoxOpen() || FirstOf(obj_player_parent, kSlot_show_talk_indicator) == 1))
        return;
    // Tests the object's own mask moved 32 pixels towards row.side, so the player must stand on
    // that side. A side of 90 tests 32 pixels up, since y grows downwards.
    if (!place_meeting(GMLVarHandle(self), GMLVarHandle(self), Real(self, kSlot_x) + lengthdir_x(kPressReach, row.side),
                       Real(self, kSlot_y) + lengthdir_y(kPressReach, row.side), obj_player_parent))
        return;
    QuietPlayers();
    if (row.object == 632) {
        With(obj_player_parent, [](GMLObjectInstance* player) { Var(player, kSlot_sprite_index) = spr_1320; });
        Var(self, kSlot_sprite_index) = spr_1080;
    }
    if (row.ownFrame)
        Var(self, kSlot_image_index) = 1;
    // The state is raised only after this call, so a staged object starts the conversation
    // numbered by its present stage: the first press starts 0 and leaves stage 1 for the step
    // event to continue.
    scr_start_dialogue(self, self,
                       row.state == TalkState::Stages ? GMLVarHandle(state) : GMLVarHandle(row.conversation));
    if (row.state == TalkState::Stages)
        state += 1;
    else
        state = 1;
    if (row.object == 654)
        Global(kGlobal_interaction_state) = 1;
    if (row.object == 632) {
        Global(kGlobal_level_active) = 1;
        Global(kGlobal_room_flag_588) = 1;
        sound_play(snd_30.ToSound());
    }
}

void Draw(GMLObjectInstance* self, GMLObjectInstance* other, const TalkPickupRow& row)
{
    const GMLVarHandle& state = State(self, row);
    // A staged object counts as talked from state 3, after conversations 0, 1 and 2 have been
    // started.
    const bool talked = row.state == TalkState::Stages ? state > 2 : state == 1;
    // This holds in every draw after the conversation, so the assignments below repeat; they set
    // fixed values, and repeating them is harmless to the state.
    if (!BoxOpen() && talked) {
        With(obj_player_variant_67, [&row](GMLObjectInstance* variant) {
            Var(variant, kSlot_show_talk_indicator) = 1;
            // The enabling is nested in the loop over obj_player_variant_67, so nothing is enabled
            // while no such instance exists.
            if (row.enables)
                With(*row.enables, [](GMLObjectInstance* pickup) { Var(pickup, kSlot_mode) = 1; });
        });
        if (row.object == 632) {
            Var(self, kSlot_sprite_index) = spr_1079;
            Var(self, kSlot_image_speed) = 0;
            Var(self, kSlot_image_index) = 0;
        }
    }
    // Sprite and frame are read after the block above, so 632 is drawn with its changed sprite in
    // the same draw.
    const double x = Real(self, kSlot_x);
    const double y = Real(self, kSlot_y);
    auto* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double xs = Real(self, kSlot_image_xscale);
    const double ys = Real(self, kSlot_image_yscale);
    const double angle = Real(self, kSlot_image_angle);
    draw_sprite_ext(sprite, frame, x, y, xs, ys, angle, c_black.ToColour(), 0.5);
    // The shadow takes the object's exact place and the body is shifted up and left by one pixel.
    draw_sprite_ext(sprite, frame, x - 1, y - 1, xs, ys, angle, Var(self, kSlot_image_blend).ToColour(),
                    Real(self, kSlot_image_alpha));
    // The indicator invites the first talk only. Returning here also stops its phase from
    // advancing.
    if (!(State(self, row) == 0))
        return;
    // The distance swings between 13 and 19 pixels: facing 0 gives 16 - 3 = 13 and facing 180
    // gives 16 + 3 = 19. At 8 degrees per draw a full swing takes 45 draws.
    const double d = kIndicatorReach - lengthdir_x(kIndicatorBob, Real(self, kSlot_facing));
    // The indicator turns with image_angle, unlike the press test, whose side is a fixed
    // direction.
    const double theta = angle + row.theta;
    draw_sprite_ext_deferred(self, other, GMLVarHandle(0), GMLVarHandle(x + lengthdir_x(d, theta)),
                             GMLVarHandle(y + lengthdir_y(d, theta)), GMLVarHandle(1), GMLVarHandle(1),
                             GMLVarHandle(angle + row.rho), Var(self, kSlot_image_blend), Var(self, kSlot_image_alpha),
                             GMLVarHandle());
    Var(self, kSlot_facing) += kPhaseStep;
}

void Pad(GMLObjectInstance* self, GMLObjectInstance* other, int32_t object)
{
    // Runs the row's script in gamepad mode only. The pointer is called without a null test, so
    // every row must carry a script.
    if (Global(kGlobal_gamepad_mode) == 1)
        Row(object).padScript(self, other);
}

void Destroy(const GMLObjectConstant& object)
{
    With(object, [](GMLObjectInstance* part) { instance_destroy(GMLVarHandle(part)); });
}

} // namespace talk_pickups

// The table is built on the first call and lives until the program ends, so spans and row
// references stay valid. Its first row doubles as the fallback of the lookup by object number.
std::span<const TalkPickupRow> TalkPickupRows()
{
    using S = TalkState;
    static const TalkPickupRow rows[] = {
        {271, 0.15, &obj_player_variant_67, S::CanInteract, 90, 0, true, false, nullptr, 90, 0, &scr_pad_talk_271},
        {379, 0.15, &obj_player_variant_67, S::Stages, 90, 0, false, true, nullptr, 90, 0, &scr_pad_talk_379},
        {632, 0.15, &obj_player_variant_656, S::InteractionState, 90, 0, false, false, nullptr, 90, 0,
         &scr_pad_talk_632},
        {277, 0.1, &obj_player_variant_67, S::CanInteract, 270, 0, true, false, &obj_pickup_428, -90, 180,
         &scr_pad_interact_object},
        {378, 0.1, &obj_player_variant_67, S::CanInteract, 270, 0, false, true, nullptr, -90, 180,
         &scr_pad_interact_object},
        {292, 0.1, &obj_player_variant_67, S::CanInteract, 270, 0, true, false, nullptr, -90, 180,
         &scr_pad_interact_object},
        {654, 0.1, &obj_player_variant_67, S::CanInteract, 270, 0, true, false, nullptr, -90, 180,
         &scr_pad_talk_654},
        {283, 0.2, &obj_player_variant_67, S::CanInteract, 0, 0, true, false, &obj_pickup_427, 0, -90,
         &scr_pad_talk_283},
        {548, 0.125, &obj_player_variant_67, S::CanInteract, 0, 0, true, false, &obj_pickup_427, 0, -90,
         &scr_pad_talk_283},
    };
    return rows;
}

// The number passed by each of these events must match the object's row, since the shared routines
// also branch on row.object.
void obj_pickup_271_create(GMLObjectInstance* self, GMLObjectInstance*) { talk_pickups::Create(self, talk_pickups::Row(271)); }
void obj_pickup_632_create(GMLObjectInstance* self, GMLObjectInstance*) { talk_pickups::Create(self, talk_pickups::Row(632)); }
void obj_pickup_277_create(GMLObjectInstance* self, GMLObjectInstance*) { talk_pickups::Create(self, talk_pickups::Row(277)); }
void obj_pickup_378_create(GMLObjectInstance* self, GMLObjectInstance*) { talk_pickups::Create(self, talk_pickups::Row(378)); }
void obj_pickup_292_create(GMLObjectInstance* self, GMLObjectInstance*) { talk_pickups::Create(self, talk_pickups::Row(292)); }
void obj_pickup_654_create(GMLObjectInstance* self, GMLObjectInstance*) { talk_pickups::Create(self, talk_pickups::Row(654)); }
void obj_pickup_283_create(GMLObjectInstance* self, GMLObjectInstance*) { talk_pickups::Create(self, talk_pickups::Row(283)); }
void obj_pickup_548_create(GMLObjectInstance* self, GMLObjectInstance*) { talk_pickups::Create(self, talk_pickups::Row(548)); }

void obj_pickup_271_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace talk_pickups;
    // Stays true in every step after the talk; the loops then set the same values again or find no
    // parts left to destroy.
    if (Var(self, kSlot_can_interact) == 1 && !BoxOpen()) {
        for (const GMLObjectConstant* pickup : {&obj_pickup_771, &obj_pickup_772})
            With(*pickup, [](GMLObjectInstance* item) { Var(item, kSlot_mode) = 1; });
        for (const GMLObjectConstant* part : {&obj_scene_part_843, &obj_scene_part_840, &obj_scene_part_842,
                                              &obj_scene_part_845})
            Destroy(*part);
        With(obj_scene_844, [](GMLObjectInstance* scene) { Var(scene, kSlot_sprite_index) = spr_1443; });
    }
    Pad(self, other, 271);
}

// Carries the staged conversation on without further presses. A press moves stage 0 to 1; the
// blocks below then start conversations 1 and 2 as each box closes, moving the stage to 2 and 3. A
// press in stage 3 starts conversation 3 and leads to stage 4, where the random signals begin.
void obj_pickup_379_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace talk_pickups;
    GMLVarHandle& stage = Var(self, kSlot_can_interact);
    if (stage == 1 && !BoxOpen() && FirstOf(obj_scene_380, kSlot_phase) == 0) {
        With(obj_scene_380, [](GMLObjectInstance* scene) { Var(scene, kSlot_phase) = 1; });
        QuietPlayers();
        scr_start_dialogue(self, self, GMLVarHandle(stage));
        stage += 1;
    }
    // Each block tests for a closed box again, so a box opened by the block above stops the chain
    // until it is closed.
    if (stage == 2 && !BoxOpen()) {
        scr_start_dialogue(self, self, GMLVarHandle(stage));
        QuietPlayers();
        stage += 1;
        With(obj_scene_380, [](GMLObjectInstance* scene) { Var(scene, kSlot_phase) = 2; });
    }
    // Destroying the scene makes its own existence test fail afterwards, so this block runs once
    // although the stage stays at 3.
    if (stage == 3 && !BoxOpen() && instance_exists(obj_scene_380)) {
        Destroy(obj_scene_380);
        With(obj_level_controller_69,
             [](GMLObjectInstance* controller) { Var(controller, kSlot_controller_signal) = kSceneSignal; });
        With(obj_marker_381, [](GMLObjectInstance* marker) { Var(marker, kSlot_visible) = 1; });
    }
    // Only draws between about 1.5 and 2.5 out of 140 round to 2, so this happens in roughly one
    // step of 140.
    if (stage > 3 && round(random_real(kSignalOdds)) == kSignalLucky) {
        GMLVarHandle& signal = Var(self, kSlot_controller_signal);
        signal = floor(random_real(8)) + 2;
        // The new signal is 2 to 9, so it replaces only a weaker one and cannot override the 10
        // set when the scene ended.
        if (FirstOf(obj_level_controller_69, kSlot_controller_signal) < signal) {
            const GMLVarHandle raised = signal;
            With(obj_level_controller,
                 [&raised](GMLObjectInstance* controller) { Var(controller, kSlot_controller_signal) = raised; });
        }
    }
    Pad(self, other, 379);
}

void obj_pickup_632_step(GMLObjectInstance* self, GMLObjectInstance* other) { talk_pickups::Pad(self, other, 632); }
void obj_pickup_277_step(GMLObjectInstance* self, GMLObjectInstance* other) { talk_pickups::Pad(self, other, 277); }
void obj_pickup_654_step(GMLObjectInstance* self, GMLObjectInstance* other) { talk_pickups::Pad(self, other, 654); }
void obj_pickup_283_step(GMLObjectInstance* self, GMLObjectInstance* other) { talk_pickups::Pad(self, other, 283); }

void obj_pickup_292_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace talk_pickups;
    // The drop goes through three values: 0 waits for the talk to end, 1 plays the drop animation,
    // 2 means the item has been made. It never goes back here, so one instance drops one item.
    GMLVarHandle& drop = Var(self, kSlot_drop_state);
    if (Var(self, kSlot_can_interact) == 1 && !BoxOpen() && drop == 0) {
        drop = 1;
        Var(self, kSlot_sprite_index) = spr_1277;
        Var(self, kSlot_image_index) = 0;
    }
    // The frame advances by 0.1 per step, so the test uses at least 21 instead of equality; from
    // frame 0 that takes about 210 steps.
    if (Var(self, kSlot_sprite_index) == spr_1277 && Var(self, kSlot_image_index) >= kDropFrame && drop == 1) {
        GMLVarHandle made;
        instance_create(made, Real(self, kSlot_x) + kDropDx, Real(self, kSlot_y) + kDropDy, obj_pickup_770.ToObject());
        drop = 2;
    }
    Pad(self, other, 292);
}

// Runs at the animation's end and returns to the resting sprite. The drop needs spr_1277 to be
// showing, so frame 21 must be reached before this event.
void obj_pickup_292_other7(GMLObjectInstance* self, GMLObjectInstance*)
{
    if (Var(self, kSlot_sprite_index) == spr_1277)
        Var(self, kSlot_sprite_index) = spr_533;
}

void obj_pickup_271_mouse54(GMLObjectInstance* self, GMLObjectInstance*) { talk_pickups::Press(self, talk_pickups::Row(271)); }
void obj_pickup_379_mouse54(GMLObjectInstance* self, GMLObjectInstance*) { talk_pickups::Press(self, talk_pickups::Row(379)); }
void obj_pickup_632_mouse54(GMLObjectInstance* self, GMLObjectInstance*) { talk_pickups::Press(self, talk_pickups::Row(632)); }
void obj_pickup_277_mouse54(GMLObjectInstance* self, GMLObjectInstance*) { talk_pickups::Press(self, talk_pickups::Row(277)); }
void obj_pickup_378_mouse54(GMLObjectInstance* self, GMLObjectInstance*) { talk_pickups::Press(self, talk_pickups::Row(378)); }
void obj_pickup_654_mouse54(GMLObjectInstance* self, GMLObjectInstance*) { talk_pickups::Press(self, talk_pickups::Row(654)); }
void obj_pickup_283_mouse54(GMLObjectInstance* self, GMLObjectInstance*) { talk_pickups::Press(self, talk_pickups::Row(283)); }

// These draws also carry game state: 277 enables pickup 428, and 283 and 548 enable 427, so an
// instance whose draw does not run enables nothing.
void obj_pickup_271_draw(GMLObjectInstance* self, GMLObjectInstance* other) { talk_pickups::Draw(self, other, talk_pickups::Row(271)); }
void obj_pickup_379_draw(GMLObjectInstance* self, GMLObjectInstance* other) { talk_pickups::Draw(self, other, talk_pickups::Row(379)); }
void obj_pickup_632_draw(GMLObjectInstance* self, GMLObjectInstance* other) { talk_pickups::Draw(self, other, talk_pickups::Row(632)); }
void obj_pickup_277_draw(GMLObjectInstance* self, GMLObjectInstance* other) { talk_pickups::Draw(self, other, talk_pickups::Row(277)); }
void obj_pickup_292_draw(GMLObjectInstance* self, GMLObjectInstance* other) { talk_pickups::Draw(self, other, talk_pickups::Row(292)); }
void obj_pickup_283_draw(GMLObjectInstance* self, GMLObjectInstance* other) { talk_pickups::Draw(self, other, talk_pickups::Row(283)); }
void obj_pickup_548_draw(GMLObjectInstance* self, GMLObjectInstance* other) { talk_pickups::Draw(self, other, talk_pickups::Row(548)); }

} // namespace gml
