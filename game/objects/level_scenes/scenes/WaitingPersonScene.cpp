/*
 * Drives a waiting person through phases 0 to 5: the player enters a zone, a first conversation
 * follows a short wait, the person walks off and holds a second one, then control goes back to the
 * player. After that the person idles until the player comes up close behind it, and both are
 * replaced by an execution. Frames are advanced by hand except during the first conversation.
 * Phase blocks are tested in rising order, so one step can pass through several.
 */
#include "game/objects/level_scenes/scenes/WaitingPersonScene.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace waitingperson {
namespace {

constexpr double kZoneTop = 96, kZoneLeft = 424, kZoneRight = 608;
constexpr int32_t kWait = 20;
constexpr double kTurnStep = 10;
// Eighths are exact in binary, so the frame lands on 6, 12 and 15 without drift. The idle loop
// climbs from 12 to 15.25 in 26 steps and then jumps back.
constexpr double kFrameStep = 0.125, kLastFrame = 15, kWalkFrames = 6;
constexpr double kIdleFirst = 12, kIdleLast = 15.25;
constexpr double kTalkSpeed = 0.2;
constexpr double kWalkStep = 0.5, kWalkCourse = 90;
constexpr double kBehind = 14, kReach = 12;
constexpr double kDropSide = 8, kDropTurn = 90, kDropCourse = 70, kDropSpread = 40, kDropSpeedSpread = 2,
                 kDropSpeedLeast = 1;

bool BoxOpen() { return instance_exists(obj_dialogue_box); }

double PlayerX() { return FirstOf(obj_player_parent, kSlot_x).ToReal(); }
double PlayerY() { return FirstOf(obj_player_parent, kSlot_y).ToReal(); }

void TurnTowardPlayer(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& direction = Var(self, kSlot_direction);
    const double toward = point_direction(Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), PlayerX(), PlayerY());
    direction = scr_turn_toward_angle(self, other, direction, GMLVarHandle(toward), GMLVarHandle(kTurnStep));
}

void IdleLoop(GMLObjectInstance* self)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < kIdleLast)
        frame += kFrameStep;
    else
        frame = kIdleFirst;
}

void OpenDoorsWhenClear()
{
    // The doors open only when all three counts are 0, so a remaining obj_player_variant_160 holds
    // them back as an enemy does. This runs in every phase, even with no player.
    if (instance_number(obj_enemy_parent.ToObject()) + instance_number(obj_enemy_knocked_down.ToObject()) +
            instance_number(obj_player_variant_160.ToObject()) !=
        0)
        return;
    SetOnAll(obj_door_31, kSlot_solid, GMLVarHandle(0));
    SetOnAll(obj_door_173, kSlot_solid, GMLVarHandle(0));
}

void Phase1(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    // The step that enters the zone already counts, so the wait of 20 uses up 20 steps and the
    // conversation starts in the 21st.
    if (wait > 0) {
        wait -= 1;
    } else {
        scr_start_dialogue(self, other, GMLVarHandle(0));
        Var(self, kSlot_sprite_index) = spr_1142;
        Var(self, kSlot_phase) = 2;
    }
    TurnTowardPlayer(self, other);
    // Only the first phase-1 step finds an obj_player to hand off.
    SceneSwapPlayers(kScene677HandOff);
}

void Phase2(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (BoxOpen()) {
        Var(self, kSlot_image_speed) = kTalkSpeed;
        return;
    }
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // A positive image_speed marks the first step after the box closed, since the branch above
    // sets it while the box is open. Clearing it makes the reset happen once and stops the engine
    // from advancing the frame alongside the additions below.
    if (Var(self, kSlot_image_speed) > 0) {
        frame = 0;
        Var(self, kSlot_image_speed) = 0;
        Var(self, kSlot_sprite_index) = spr_1140;
    }
    if (frame < kLastFrame)
        frame += kFrameStep;
    else
        Var(self, kSlot_phase) = 3;
    // The frame has already been raised here, so the walk covers frames 0.125 to 5.875: 47 steps
    // of half a pixel, 23.5 pixels up the screen. The frame then runs on to 15 in place.
    if (frame < kWalkFrames) {
        Var(self, kSlot_x) += lengthdir_x(kWalkStep, kWalkCourse);
        Var(self, kSlot_y) += lengthdir_y(kWalkStep, kWalkCourse);
        TurnTowardPlayer(self, other);
    }
}

void Phase4(GMLObjectInstance* self)
{
    IdleLoop(self);
    if (BoxOpen())
        return;
    // The swap back comes before phase 5, which runs in this same step and already reads the
    // player's position.
    SceneSwapPlayers(kScene677HandBack);
    With(obj_level_controller_69, [](GMLObjectInstance* scene) { instance_destroy(GMLVarHandle(scene)); });
    SceneChangeControllers(self, kScene354Renewal);
    Var(self, kSlot_phase) = 5;
}

// The player drops what it holds (the unarmed sprites 1 and 133 hold nothing) and is taken out; the drop's place
// and side are the first player's, its course the instance's own facing.
void HandOverPlayer(GMLObjectInstance* player)
{
    const GMLVarHandle& sprite = Var(player, kSlot_sprite_index);
    if (sprite == spr_1 || sprite == spr_133) {
        Var(player, kSlot_active) = 1;
    } else {
        // The weapon appears 8 pixels to the side: with facing 0 the side is 90, straight above
        // the player.
        const double side = FirstOf(obj_player_parent, kSlot_facing).ToReal() + kDropTurn;
        GMLVarHandle& weapon = Var(player, kSlot_new_instance);
        instance_create(weapon, PlayerX() + lengthdir_x(kDropSide, side), PlayerY() + lengthdir_y(kDropSide, side),
                        obj_thrown_weapon.ToObject());
        weapon.Member(kSlot_image_index) = scr_weapon_from_sprite(player, player, sprite);
        // The course lies 70 to 110 degrees off the facing, around the side the weapon appeared
        // on, and the speed between 1 and 3. Separate statements fix the order of the two random
        // draws, course first.
        const double spread = random_real(kDropSpread);
        weapon.Member(kSlot_direction) = Var(player, kSlot_facing) + kDropCourse + spread;
        const double speed = random_real(kDropSpeedSpread);
        weapon.Member(kSlot_speed) = speed + kDropSpeedLeast;
        weapon.Member(kSlot_ammo) = 0;
    }
    instance_destroy(GMLVarHandle(player));
}

void Phase5(GMLObjectInstance* self)
{
    IdleLoop(self);
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    // The test point lies 14 pixels behind the facing. At (500, 100) facing 90 it is (500, 114): a
    // player at (500, 120) is 6 away and sets off the execution, while one at (500, 100) is 14
    // away and does not.
    const double back = Var(self, kSlot_direction).ToReal() - 180;
    const double behindX = x + lengthdir_x(kBehind, back), behindY = y + lengthdir_y(kBehind, back);
    if (!(point_distance(behindX, behindY, PlayerX(), PlayerY()) < kReach))
        return;
    // The players go first and the person last, because the execution still takes its angle from
    // the person.
    With(obj_player_parent, &HandOverPlayer);
    GMLVarHandle& execution = Var(self, kSlot_new_instance);
    instance_create(execution, x, y, obj_execution_678.ToObject());
    execution.Member(kSlot_image_angle) = Var(self, kSlot_image_angle) - 180;
    instance_destroy(GMLVarHandle(self));
}

} // namespace
} // namespace waitingperson

void obj_scene_677_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace waitingperson;
    With(obj_text_popup_174, [](GMLObjectInstance* popup) { instance_destroy(GMLVarHandle(popup)); });
    OpenDoorsWhenClear();
    if (!instance_exists(obj_player_parent))
        return;
    // One test per phase in order: a block that moves the phase on lets the next run in the same step.
    GMLVarHandle& phase = Var(self, kSlot_phase);
    // The zone has no lower limit in y and its bounds are strict: a player at (500, 90) is inside,
    // one at (424, 90) is not.
    if (phase == 0 && PlayerY() < kZoneTop && PlayerX() > kZoneLeft && PlayerX() < kZoneRight) {
        phase = 1;
        Var(self, kSlot_wait_timer) = kWait;
    }
    if (phase == 1)
        Phase1(self, other);
    if (phase == 2)
        Phase2(self, other);
    // Phase 3 lasts part of one step: it starts conversation 1 and falls through to phase 4.
    if (phase == 3) {
        IdleLoop(self);
        scr_start_dialogue(self, other, GMLVarHandle(1));
        phase = 4;
    }
    if (phase == 4)
        Phase4(self);
    if (phase == 5)
        Phase5(self);
}

} // namespace gml
