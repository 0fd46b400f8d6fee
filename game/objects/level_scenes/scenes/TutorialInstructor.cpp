/*
 * Runs a tutorial as a chain of phases 0 to 8 kept in the controller's phase slot. Each step
 * serves the pad's restart button, sets the talking animation and, while a player exists, turns
 * toward it and runs the phase blocks. A step that changes the phase ends there; otherwise the
 * open conversation is checked for a change of input device. Conversations are numbered by the
 * phase that starts them, so the two numberings must change together. Drawing reads the same phase
 * to choose its arrows.
 */
#include "game/objects/level_scenes/scenes/TutorialInstructor.h"

#include "game/dialogue/DialogueStart.h"
#include "game/dialogue/TutorialDialogue.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/objects/world/Checkpoints.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"

namespace gml {

namespace {

constexpr double kTutorialStartAngle = 270;
constexpr double kTutorialWait = 30;
constexpr double kTutorialTalkSpeed = 0.1;
constexpr double kTutorialTurnStep = 5;
constexpr int32_t kTutorialKeyR = 82;
constexpr double kMarkerRaised = 1;
constexpr double kMarkerLowered = 0.8;
constexpr double kArrowBob = 3;
constexpr double kArrowBobRate = 8;
constexpr double kArrowLift = 6;
constexpr double kArrowRow = 208;
// Both are compared with less-than: stage A passes with at most 2 counted instances left, stage B
// with at most 1. Phase 6 has no threshold and needs 0.
constexpr double kStageAThreshold = 3;
constexpr double kStageBThreshold = 2;

// The three lists differ in their execution objects: A leaves out 204, C leaves out 112 and B
// holds both, so one cannot stand in for another.
const GMLVarHandle* const kCountA[] = {&obj_enemy_parent, &obj_enemy_knocked_down, &obj_execution_53,
                                       &obj_execution_112, &obj_execution_169};
const GMLVarHandle* const kCountB[] = {&obj_enemy_parent,  &obj_enemy_knocked_down, &obj_execution_53,
                                       &obj_execution_112, &obj_execution_204,      &obj_execution_169};
const GMLVarHandle* const kCountC[] = {&obj_enemy_parent, &obj_enemy_knocked_down, &obj_execution_53,
                                       &obj_execution_204, &obj_execution_169};

// clang-format off
const TutorialRoomEndRow kRoomEnd[] = {
    {kGlobal_mask_number,         kGlobal_mask_number,         0},
    {kGlobal_game_counter_591,    kGlobal_game_counter_591,    0},
    {kGlobal_score,               kGlobal_score,               0},
    {kGlobal_combo_timer,         kGlobal_combo_timer,         0},
    {kGlobal_game_flag_643,       kGlobal_game_flag_643,       0},
    {kGlobal_bonus_points,        kGlobal_bonus_points,        0},
    {kGlobal_kill_points,         kGlobal_kill_points,         0},
    {kGlobal_game_flag_669,       kGlobal_game_flag_669,       0},
    {kGlobal_game_flag_653,       kGlobal_game_flag_653,       0},
    {kGlobal_game_flag_654,       kGlobal_game_flag_654,       0},
    {kGlobal_game_flag_659,       kGlobal_game_flag_659,       0},
    {kGlobal_score_total,         kGlobal_score_total,         0},
    {kGlobal_game_flag_660,       kGlobal_game_flag_660,       1},
    {kGlobal_game_flag_670,       kGlobal_game_flag_673,       1},
    {kGlobal_setpiece_flag_616,   kGlobal_setpiece_flag_616,   1},
    {kGlobal_combo_count,         kGlobal_combo_count,         0},
    {kGlobal_kill_count,          kGlobal_kill_count,          0},
    {kGlobal_setpiece_counter_608, kGlobal_setpiece_counter_608, 0},
    {kGlobal_screen_counter_304,  kGlobal_screen_counter_304,  0},
};
// clang-format on

int32_t TutorialCount(std::span<const GMLVarHandle* const> objects)
{
    int32_t count = 0;
    for (const GMLVarHandle* object : objects)
        count += instance_number(object->ToObject());
    return count;
}

bool TutorialTalking() { return instance_exists(obj_dialogue_box); }

// obj_<object>.<slot>: the front instance's value.
const GMLVarHandle& TutorialFront(const GMLVarHandle& object, int32_t slot)
{
    // The result is dereferenced untested, so the object must have an instance. The step event
    // makes sure of a player before asking for one, and 580 is the running controller itself.
    return *ObjectVariable(object.ToObject(), slot);
}

// The level is assigned, not added, so phase 6 can raise the same markers in step after step
// without any build-up.
void TutorialMarkers(const GMLVarHandle& colour, double level)
{
    With(obj_fade, [&](GMLObjectInstance* marker) {
        if (Var(marker, kSlot_current_colour) == colour)
            Var(marker, kSlot_dialogue_flag) = level;
    });
}

// The phase doubles as the conversation number, so it must be read before next overwrites it:
// called in phase 2 with next 3, this starts conversation 2. The input mode is noted first so that
// TutorialRefill can tell a later change from the wording the conversation began with.
void TutorialStartConversation(GMLObjectInstance* self, GMLObjectInstance* other, int32_t next)
{
    Var(self, kSlot_scene_value_175) = Global(kGlobal_gamepad_mode);
    scr_start_dialogue(self, other, Var(self, kSlot_phase));
    Var(self, kSlot_phase) = next;
}

// Phase 3: the plain doors (not a child's) strictly to the right; phase 5: every door strictly to the left.
void TutorialOpenDoors(bool rightPlainOnly)
{
    const double mark = TutorialFront(obj_scene_controller_580, kSlot_x).ToReal();
    // The loop also visits children of obj_door_parent, hence the object_index test for the plain
    // ones. A door exactly at the controller's x stays as it is in both cases.
    With(obj_door_parent, [&](GMLObjectInstance* door) {
        const double x = Var(door, kSlot_x).ToReal();
        if (rightPlainOnly ? x > mark && Var(door, kSlot_object_index) == obj_door_parent : x < mark)
            Var(door, kSlot_solid) = 0;
    });
}

// The pad's restart button performs the key press R once a press.
void TutorialPadRestart(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) != 1)
        return;
    // The latch holds 1 while the button stays down, so holding it for 10 steps performs the event
    // once; a step that finds it released sets the latch back to 0.
    GMLVarHandle& latch = Var(self, kSlot_input_latch_a);
    const GMLVarHandle button = scr_pad_button_mask(self, other, Global(kGlobal_pad_button_restart));
    if (scr_pad_check_button(self, other, GMLVarHandle(0), button).ToBool()) {
        if (latch == 0) {
            latch = 1;
            event_perform(self, other, eGMLEvent_KeyPress, kTutorialKeyR);
        }
    } else {
        latch = 0;
    }
}

// A wait of phases 0, 2 and 4: true once it has run out (it counts down only while asked).
bool TutorialWaitOver(GMLObjectInstance* self)
{
    // A wait of 30 gives 30 false answers, the last one taking it from 1 to 0, and the 31st call
    // is true. The timer is not refilled here; the block that enters a waiting phase does that.
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait -= 1;
        return false;
    }
    return true;
}

// The phase blocks; true when one changed the phase, which ends the step.
bool TutorialPhases(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // This refers to the live slot, so a change made by TutorialStartConversation shows here at
    // once. The returns keep the next block from testing the new phase in the same step, before
    // the conversation or wait has had a step of its own.
    GMLVarHandle& phase = Var(self, kSlot_phase);
    if (phase == 0 && TutorialWaitOver(self)) {
        SceneSwapPlayers(kScene580Phase0);
        TutorialStartConversation(self, other, 1);
        return true;
    }
    if (phase == 1 && !TutorialTalking()) {
        SceneSwapPlayers(kScene580Phase1);
        phase = 2;
        Var(self, kSlot_wait_timer) = kTutorialWait;
        return true;
    }
    // The count stands before the wait, so the timer runs only in steps that already meet the
    // threshold and pauses, without starting over, if the count rises again.
    if (phase == 2 && TutorialCount(kCountA) < kStageAThreshold && TutorialWaitOver(self)) {
        SceneSwapPlayers(kScene580Phase2);
        TutorialStartConversation(self, other, 3);
        TutorialMarkers(c_red, kMarkerRaised);
        return true;
    }
    if (phase == 3 && !TutorialTalking()) {
        TutorialMarkers(c_red, kMarkerLowered);
        SceneSwapPlayers(kScene580Phase3);
        // The doors to the right open before stage B is counted, those to the left after its
        // conversation, in phase 5.
        TutorialOpenDoors(true);
        phase = 4;
        Var(self, kSlot_wait_timer) = kTutorialWait;
        return true;
    }
    if (phase == 4 && TutorialCount(kCountB) < kStageBThreshold && TutorialWaitOver(self)) {
        SceneSwapPlayers(kScene580Phase4);
        TutorialStartConversation(self, other, 5);
        TutorialMarkers(c_aqua, kMarkerRaised);
        return true;
    }
    if (phase == 5 && !TutorialTalking()) {
        TutorialMarkers(c_aqua, kMarkerLowered);
        SceneSwapPlayers(kScene580Phase5);
        TutorialOpenDoors(false);
        phase = 6;
        return true;
    }
    if (phase == 6) {
        // Phase 6 repeats its writes each step until nothing in list C is left, so the yellow
        // markers rise in whichever step the player first shows sprite 64.
        if (TutorialFront(obj_player_parent, kSlot_sprite_index) == spr_64)
            TutorialMarkers(c_yellow, kMarkerRaised);
        With(obj_door_31, [](GMLObjectInstance* door) { Var(door, kSlot_solid) = 0; });
        if (TutorialCount(kCountC) == 0) {
            // Phase 7 lasts a single step but cannot be folded into 6, because
            // TutorialStartConversation takes its number from the phase and would start
            // conversation 6 instead of 7.
            phase = 7;
            return true;
        }
    }
    if (phase == 7) {
        TutorialMarkers(c_yellow, kMarkerLowered);
        SceneSwapPlayers(kScene580Phase7);
        TutorialStartConversation(self, other, 8);
        return true;
    }
    // The phase stays at 8 and the block does not return true, so these writes repeat in every
    // step after the last conversation has closed.
    if (phase == 8 && !TutorialTalking()) {
        With(obj_level_controller, [](GMLObjectInstance* controller) {
            Var(controller, kSlot_menu_locked) = 1;
            Var(controller, kSlot_target_room) = rm_44;
            Var(controller, kSlot_menu_room_151) = 1;
            Var(controller, kSlot_menu_flag_168) = 0;
        });
        Global(kGlobal_next_room) = rm_42;
        Global(kGlobal_level_room) = rm_12;
    }
    return false;
}

// The conversation open in a phase (the one started one phase before), or -1.
int32_t TutorialOpenConversation(const GMLVarHandle& phase)
{
    // Each pair is a talking phase and its conversation. Phases 0, 2, 4, 6 and 7 have no entry and
    // give -1, so a box open then is left alone.
    constexpr int32_t kByPhase[][2] = {{1, 0}, {3, 2}, {5, 4}, {8, 7}};
    for (const auto& [during, conversation] : kByPhase)
        if (phase == during)
            return conversation;
    return -1;
}

// A change of input device while a conversation is open rewrites its lines in the new wording.
void TutorialRefill(GMLObjectInstance* self)
{
    // With no box open the noted mode stays old, which does no harm because the next conversation
    // notes it afresh. With one open it is updated after the refill, so each change of device
    // rewrites the lines once.
    GMLVarHandle& mode = Var(self, kSlot_scene_value_175);
    if (mode == Global(kGlobal_gamepad_mode) || !TutorialTalking())
        return;
    const int32_t conversation = TutorialOpenConversation(Var(self, kSlot_phase));
    if (conversation >= 0) {
        // The box runs the script as self and the controller takes the place of other.
        With(obj_dialogue_box, [&](GMLObjectInstance* box) {
            scr_fill_tutorial_dialogue(box, self, GMLVarHandle(conversation), Var(box, kSlot_id));
        });
    }
    mode = Global(kGlobal_gamepad_mode);
}

void TutorialArrow(double x, double y)
{
    draw_sprite_ext(spr_184.ToSprite(), 0, x, y, 1, 1, 0, c_white.ToColour(), 1);
}

} // namespace

// These spans look at the same static tables the events use, so they stay valid for the whole run.
std::span<const TutorialRoomEndRow> TutorialRoomEndRows() { return kRoomEnd; }
std::span<const GMLVarHandle* const> TutorialCountA() { return kCountA; }
std::span<const GMLVarHandle* const> TutorialCountB() { return kCountB; }
std::span<const GMLVarHandle* const> TutorialCountC() { return kCountC; }

void obj_scene_controller_580_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_angle) = kTutorialStartAngle;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_phase) = 0;
    With(obj_player_parent, [](GMLObjectInstance* player) { Var(player, kSlot_show_talk_indicator) = 0; });
    Var(self, kSlot_wait_timer) = kTutorialWait;
    // One tick falls well inside phase 0's 30-step wait, so the checkpoint is written before the
    // players are first swapped.
    Var(self, kSlot_alarm).Index(1) = 1;
}

void obj_scene_controller_580_alarm1(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    SaveCheckpointFile();
}

void obj_scene_controller_580_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Served ahead of the player test below, so the restart button still works when no player
    // instance is left.
    TutorialPadRestart(self, other);
    if (TutorialTalking()) {
        Var(self, kSlot_image_speed) = kTutorialTalkSpeed;
    } else {
        Var(self, kSlot_image_speed) = 0;
        Var(self, kSlot_image_index) = 0;
    }
    if (!instance_exists(obj_player_parent))
        return;
    const double toPlayer =
        point_direction(Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                        TutorialFront(obj_player_parent, kSlot_x).ToReal(),
                        TutorialFront(obj_player_parent, kSlot_y).ToReal());
    Var(self, kSlot_image_angle) = scr_turn_toward_angle(self, other, Var(self, kSlot_image_angle),
                                                         GMLVarHandle(toPlayer), GMLVarHandle(kTutorialTurnStep));
    if (TutorialPhases(self, other))
        return;
    TutorialRefill(self);
}

void obj_scene_controller_580_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    draw_sprite_ext(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(),
                    Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), Var(self, kSlot_image_xscale).ToReal(),
                    Var(self, kSlot_image_yscale).ToReal(), Var(self, kSlot_image_angle).ToReal(),
                    Var(self, kSlot_image_blend).ToColour(), Var(self, kSlot_image_alpha).ToReal());
    // This is 3 times the cosine of 8 times the angle: +3 at temp_angle 0, -3 at 22.5, and a full
    // bob every 45 degrees. With the lift of 6 an arrow floats between 3 and 9 pixels above its
    // debris.
    const double bob = lengthdir_x(kArrowBob, Global(kGlobal_temp_angle).ToReal() * kArrowBobRate);
    const GMLVarHandle& phase = Var(self, kSlot_phase);
    if (phase == 3 || phase == 5) {
        // The debris frame tells the stages apart: frame 4 is marked in phase 3, frame 1 in phase
        // 5.
        const int32_t frame = phase == 3 ? 4 : 1;
        With(obj_debris_7, [&](GMLObjectInstance* debris) {
            if (Var(debris, kSlot_image_index) == frame)
                TutorialArrow(Var(debris, kSlot_x).ToReal(), Var(debris, kSlot_y).ToReal() - kArrowLift + bob);
        });
    } else if (phase == 6) {
        // The arrows follow the enemies in x alone; their y swings between 205 and 211 wherever
        // the enemy stands.
        With(obj_enemy_parent,
             [&](GMLObjectInstance* enemy) { TutorialArrow(Var(enemy, kSlot_x).ToReal(), kArrowRow + bob); });
    }
}

void obj_scene_controller_580_room_end(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    // The upper bound is inclusive, so a row with equal ends writes one global. The row from 670
    // to 673 also covers the indices between its ends, so renumbering the globals changes what it
    // sets.
    for (const TutorialRoomEndRow& row : kRoomEnd)
        for (int32_t global = row.first; global <= row.last; ++global)
            Global(global) = row.value;
}

} // namespace gml
