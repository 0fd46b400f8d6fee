/*
 * Plays a meeting between the player and a person as a relay of objects. A player in the zone
 * makes obj_scene_731 turn and triggers the player swap; when an obj_player_variant_656 touches
 * the person, both give way to one obj_npc_732. That object follows the conversation through its
 * phase by watching whether a dialogue box exists, then puts back a motionless 731 and a new 656
 * and reactivates the level. Each hand-over reads the positions it needs before destroying their
 * owners.
 */
#include "game/objects/level_scenes/scenes/MeetingScene.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace meetingscene {
namespace {

constexpr double kPersonSpeed = 0.15;
constexpr double kZoneLeft = 456, kZoneTop = 352, kZoneRight = 544, kZoneBottom = 416;
constexpr double kTurnFrameStep = 0.2, kTurnLastFrame = 3, kTurnStep = 10;
constexpr double kPropFrame = 3, kPropReach = 12;
constexpr double kMeetingSpeed = 0.2;
constexpr int32_t kTalkDelay = 60, kPause = 30;

bool BoxOpen() { return instance_exists(obj_dialogue_box); }

bool PlayerInZone()
{
    const double x = FirstOf(obj_player_parent, kSlot_x).ToReal(), y = FirstOf(obj_player_parent, kSlot_y).ToReal();
    return x > kZoneLeft && y > kZoneTop && x < kZoneRight && y < kZoneBottom;
}

void OpenDoorsWhenClear()
{
    // Knocked-down enemies count too: none standing and one knocked down gives 1, and the doors
    // are left alone. Nothing here makes a door solid again.
    if (instance_number(obj_enemy_parent.ToObject()) + instance_number(obj_enemy_knocked_down.ToObject()) == 0)
        SetOnAll(obj_door_parent, kSlot_solid, GMLVarHandle(0));
}

void TurnToPlayer(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Runs once, because it replaces the sprite it tests for; resetting the frame in each step
    // would keep the turn below from advancing.
    if (Var(self, kSlot_sprite_index) == spr_1215) {
        Var(self, kSlot_sprite_index) = spr_1212;
        Var(self, kSlot_image_index) = 0;
        Var(self, kSlot_image_speed) = 0;
    }
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // From 0 to 3 at 0.2 takes about 15 steps, counted only while the player is in the zone.
    if (frame < kTurnLastFrame)
        frame += kTurnFrameStep;
    // Once per visit: the variant made here stops the swap until it is gone.
    if (!instance_exists(obj_player_variant_656))
        SceneSwapPlayers(kScene731HandOff);
    GMLVarHandle& direction = Var(self, kSlot_direction);
    const double toward = point_direction(Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                                          FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                          FirstOf(obj_player_parent, kSlot_y).ToReal());
    direction = scr_turn_toward_angle(self, other, direction, GMLVarHandle(toward), GMLVarHandle(kTurnStep));
}

// The variant's touch: one 732 at the midpoint of the first 589-family instance and the person, facing the person.
void MeetVariant(GMLObjectInstance* self)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double secondX = FirstOf(obj_player_variant_589, kSlot_x).ToReal();
    const double secondY = FirstOf(obj_player_variant_589, kSlot_y).ToReal();
    GMLVarHandle& meeting = Var(self, kSlot_new_instance);
    instance_create(meeting, (secondX + x) * 0.5, (secondY + y) * 0.5, obj_npc_732.ToObject());
    // HandBack later reads this angle to place the prop. With the variant at x 480 and the person
    // at x 500 on the same y, the meeting stands at 490 with angle 0, pointing at where the person
    // was.
    meeting.Member(kSlot_image_angle) = point_direction(secondX, secondY, x, y);
    With(obj_player_variant_589, [](GMLObjectInstance* second) { instance_destroy(GMLVarHandle(second)); });
    instance_destroy(GMLVarHandle(self));
}

void HandBack(GMLObjectInstance* self)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const GMLVarHandle& facing = Var(self, kSlot_image_angle);
    GMLVarHandle& prop = Var(self, kSlot_new_instance);
    // The prop goes 12 px ahead of the meeting, on the person's side: at x 490 and angle 0 it
    // stands at 502.
    instance_create(prop, x + lengthdir_x(kPropReach, facing.ToReal()), y + lengthdir_y(kPropReach, facing.ToReal()),
                    obj_scene_731.ToObject());
    // Its create has made it the active person; it becomes the still prop.
    prop.Member(kSlot_mode) = 0;
    // Mode 0 makes the 731 step return before its zone and touch tests, so the 656 created below
    // cannot start a second meeting. The speed set by the create must go as well, or the prop
    // would not hold its frame.
    prop.Member(kSlot_image_speed) = 0;
    prop.Member(kSlot_sprite_index) = spr_1212;
    prop.Member(kSlot_image_index) = kPropFrame;
    // Turned back towards the meeting point, where the new 656 appears: a facing of 0 becomes
    // -180, the same direction as 180.
    prop.Member(kSlot_direction) = facing - 180;
    GMLVarHandle made;
    instance_create(made, x, y, obj_player_variant_656.ToObject());
    // No test in the step matches phase 3, so the hand-back cannot run twice.
    Var(self, kSlot_phase) = 3;
    Global(kGlobal_level_active) = 1;
    instance_create(made, x, y, obj_text_popup_182.ToObject());
    With(obj_level_controller_69, [](GMLObjectInstance* scene) { instance_destroy(GMLVarHandle(scene)); });
    SceneChangeControllers(self, kScene732Controller);
    // Last, because facing refers to this instance's own variable and the controller change still
    // takes self.
    instance_destroy(GMLVarHandle(self));
}

} // namespace
} // namespace meetingscene

void obj_scene_731_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace meetingscene;
    Var(self, kSlot_mode) = 1;
    Var(self, kSlot_image_speed) = kPersonSpeed;
}

void obj_scene_731_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace meetingscene;
    // Also for the still prop and without a player (kept).
    OpenDoorsWhenClear();
    if (!instance_exists(obj_player_parent) || Var(self, kSlot_mode) == 0)
        return;
    if (PlayerInZone())
        TurnToPlayer(self, other);
    // Tested wherever the player stands, not just inside the zone. It stays the final action,
    // since MeetVariant destroys self.
    if (place_meeting(GMLVarHandle(self), GMLVarHandle(self), Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                      obj_player_variant_656))
        MeetVariant(self);
}

void obj_npc_732_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace meetingscene;
    Var(self, kSlot_image_speed) = kMeetingSpeed;
    Var(self, kSlot_alarm).Index(0) = kTalkDelay;
    Var(self, kSlot_phase) = 0;
    Var(self, kSlot_scene_text_397) = 0;
    Var(self, kSlot_wait_timer) = kPause;
}

void obj_npc_732_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace meetingscene;
    // Phase 0 waits for the first box, 1 for its closing and then the pause, 2 for the end of the
    // second dialogue. The pause counts down only while no box is open: 30 steps bring it to 0 and
    // the next one starts the dialogue.
    GMLVarHandle& phase = Var(self, kSlot_phase);
    if (phase == 0 && BoxOpen())
        phase = 1;
    if (phase == 1 && !BoxOpen()) {
        GMLVarHandle& wait = Var(self, kSlot_wait_timer);
        if (wait > 0) {
            wait -= 1;
        } else {
            // The phase 2 test below runs in this same step, so the box has to exist by the time
            // this call returns; without one the scene hands back immediately.
            scr_start_dialogue(self, other, GMLVarHandle(1));
            phase = 2;
        }
    }
    if (phase == 2 && !BoxOpen())
        HandBack(self);
}

} // namespace gml
