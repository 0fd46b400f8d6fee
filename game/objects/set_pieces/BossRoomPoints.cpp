/*
 * Runs the lead-in to one boss fight and the room set-up of another. The first is a state machine
 * on kSlot_phase: a press swaps the player family for a scripted person and arms alarm 0, the
 * alarm starts the conversation and sets phase 1, and the step sets phase 2 and creates the boss
 * once the dialogue box is gone. The talk-indicator flag doubles as the latch that lets the press
 * work once. The second does all its work in a single room-start event, then leaves its
 * replacements behind and destroys itself.
 */
#include "game/objects/set_pieces/BossRoomPoints.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/pad_world/PadConversationTriggers.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDeferredPrompts.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kPoint190Speed = 0.35;
// The second character must touch the point moved 8 px up, the first family member's x strictly in (x + 6, x + 18).
constexpr double kPoint190Reach = 8;
constexpr double kPoint190From = 6;
constexpr double kPoint190To = 18;
constexpr double kPoint190PersonDx = 12;
constexpr double kPoint190PersonDy = -26;
// Counted by alarm 0, so the conversation starts 120 steps after the press, not at once.
constexpr int32_t kPoint190Delay = 120;
constexpr int32_t kPoint190Conversation = 2;
constexpr double kPoint190BossX = 320;
constexpr double kPoint190BossY = 40;
// The indicator: 12 px right, 20 px up, bobbing 3 px as facing runs 3 degrees a drawn frame.
constexpr double kPoint190IndicatorDx = 12;
constexpr double kPoint190IndicatorDy = -20;
constexpr double kPoint190Bob = 3;
constexpr double kPoint190BobStep = 3;

// Doors with x below this are shut: one at 79 is, one at 80 is left as it was.
constexpr double kSetUpDoorsBelowX = 80;
constexpr double kSetUpBossDx = 8;
constexpr double kSetUpBossDy = 16;
constexpr double kSetUpDecalDx = -24;
constexpr double kSetUpDecalAngle = 170;
constexpr double kSetUpDecalSpread = 20;

bool Point190InRoom133() { return room == rm_133; }

// Shared gate of the press, the indicator and the phase 0 step work: none of them acts while an
// instance of the trio remains.
bool Point190Free() { return !instance_exists(obj_enemy_trio_595); }

} // namespace

void obj_scene_190_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_speed) = kPoint190Speed;
    // Holds the angle of the indicator's bob here; the draw advances it.
    Var(self, kSlot_facing) = 0;
    Var(self, kSlot_show_talk_indicator) = 1;
    Var(self, kSlot_phase) = 0;
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_init_input_latches(self, other);
}

void obj_scene_190_global_right_pressed(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The flag is cleared at the end of a successful press, so a second press during the 120-step
    // delay can neither create another person nor restart the alarm.
    if (Var(self, kSlot_show_talk_indicator) == 0 || !Point190Free())
        return;
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    if (!place_meeting(self, self, x, y - kPoint190Reach, obj_player_variant_656))
        return;
    const GMLVarHandle playerX = FirstOf(obj_player_parent, kSlot_x);
    // Both bounds are exclusive: with the point at x = 100, a member at 107 passes, while 106 and
    // 118 do not.
    if (!(playerX > x + kPoint190From && playerX < x + kPoint190To))
        return;
    // The whole family goes, not just the member whose x was tested, so this must follow both
    // position tests.
    With(obj_player_parent, [](GMLObjectInstance* member) { instance_destroy(GMLVarHandle(member)); });
    GMLVarHandle person;
    instance_create(person, x + kPoint190PersonDx, y + kPoint190PersonDy, obj_npc_698.ToObject());
    Var(self, kSlot_alarm).Index(0) = kPoint190Delay;
    Var(self, kSlot_show_talk_indicator) = 0;
}

void obj_scene_190_alarm0(GMLObjectInstance* self, GMLObjectInstance* other)
{
    scr_start_dialogue(self, other, GMLVarHandle(kPoint190Conversation));
    // Phase 1 makes the step watch for the end of the dialogue box. Set any earlier, during the
    // alarm's delay, it would find no box and bring the boss before a word was said.
    Var(self, kSlot_phase) = 1;
}

void obj_scene_190_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_use_scene_190(self, other);
    GMLVarHandle& phase = Var(self, kSlot_phase);
    if (phase == 1) {
        if (!instance_exists(obj_dialogue_box)) {
            // Leaving phase 1 in the same step keeps the boss to one instance; no branch below
            // handles phase 2, so nothing more happens here afterwards.
            phase = 2;
            GMLVarHandle boss;
            instance_create(boss, kPoint190BossX, kPoint190BossY, obj_boss_655.ToObject());
        }
    } else if (Point190InRoom133() && phase == 0 && Point190Free()) {
        // Repeated every step while phase is 0, the alarm's delay included, so a value set
        // elsewhere lasts at most until this step runs again.
        SetOnAll(obj_scene_164, kSlot_player_flag_82, GMLVarHandle(0));
    }
}

void obj_scene_190_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    event_inherited(self, other, eGMLEvent_Draw, 0);
    // Returning here also freezes the bob, since its angle advances only on frames that draw the
    // indicator.
    if (!Point190InRoom133() || !Point190Free() || !(Var(self, kSlot_show_talk_indicator) == 1))
        return;
    GMLVarHandle& facing = Var(self, kSlot_facing);
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    draw_sprite_ext_deferred(self, other, GMLVarHandle(0), GMLVarHandle(x + kPoint190IndicatorDx),
                             GMLVarHandle((y + kPoint190IndicatorDy) + lengthdir_x(kPoint190Bob, facing.ToReal())),
                             GMLVarHandle(1), GMLVarHandle(1), GMLVarHandle(0), c_white, GMLVarHandle(1),
                             GMLVarHandle());
    facing += kPoint190BobStep;
}

void obj_scene_192_room_start(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (!(Global(kGlobal_level_active) == 1))
        return;
    SceneChangeControllers(self, kScene192ToScene);
    With(obj_door_parent, [](GMLObjectInstance* door) {
        if (Var(door, kSlot_x) < kSetUpDoorsBelowX) {
            Var(door, kSlot_solid) = 1;
            Var(door, kSlot_image_angle) = 0;
        }
    });
    With(obj_target_191, [](GMLObjectInstance* target) {
        Var(target, kSlot_image_index) = 1;
        Var(target, kSlot_solid) = 0;
    });
    // The position is kept in two globals, which still hold it after this event; other code that
    // uses them as scratch will find them changed.
    GMLVarHandle& tempX = Global(kGlobal_temp_x);
    GMLVarHandle& tempY = Global(kGlobal_temp_y);
    tempX = Var(self, kSlot_x);
    tempY = Var(self, kSlot_y);
    // Destroyed here; its variables stay readable for the rest of the event.
    instance_destroy(GMLVarHandle(self));
    GMLVarHandle made;
    instance_create(made, tempX.ToReal(), tempY.ToReal(), obj_decor_197.ToObject());
    instance_create(made, tempX.ToReal() + kSetUpBossDx, tempY.ToReal() + kSetUpBossDy, obj_boss_193.ToObject());
    // The decal is placed from the instance's own x and y, not from the globals, and its handle is
    // kept so that the angle can be set below.
    GMLVarHandle& decal = Var(self, kSlot_new_instance);
    instance_create(decal, Var(self, kSlot_x).ToReal() + kSetUpDecalDx, Var(self, kSlot_y).ToReal(),
                    obj_floor_decal_841.ToObject());
    // 170 plus 0 to 20 degrees, so the decal lies within 10 degrees either side of 180.
    decal.Member(kSlot_image_angle) = kSetUpDecalAngle + random_real(kSetUpDecalSpread);
}

// Deliberately empty handler: the key event has no effect on this object.
void obj_scene_192_keypress_k(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/) {}

void obj_target_191_room_start(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (!(Global(kGlobal_level_active) == 1))
        return;
    GMLVarHandle& marker = Var(self, kSlot_new_instance);
    instance_create(marker, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_marker_426.ToObject());
    marker.Member(kSlot_sprite_index) = Var(self, kSlot_sprite_index);
    marker.Member(kSlot_image_speed) = 0;
    // The frame is set outright rather than copied, so the marker looks the same whether or not
    // scene 192 has already put its targets on frame 1.
    marker.Member(kSlot_image_index) = 1;
    instance_destroy(GMLVarHandle(self));
}

} // namespace gml
