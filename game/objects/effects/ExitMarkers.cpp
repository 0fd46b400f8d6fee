/*
 * Closes and opens the exits of a room, draws their arrows and starts the move to the next room.
 * The step events pick ExitCloseExit or ExitOpenExit, which set the exit's solid and visible. A
 * touch by a player character stores the target room on the level controller and a movement step
 * on the players, then gives the exits to that room the chosen sprite. That sprite, kept in
 * portrait_sprite, decides which of two looks ExitDrawExit draws. The players' persistent flag,
 * set by the touch, changes how ExitOpenExit treats the exits in later steps.
 */
#include "game/objects/effects/ExitMarkers.h"

#include "engine/core/base/PNumbers.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// Tested in this order, each on its own.
constexpr ExitArrowRow kExitArrowRows[] = {
    {kSlot_step_x, 1, 0},
    {kSlot_step_x, -1, 2},
    {kSlot_step_y, 1, 3},
    {kSlot_step_y, -1, 1},
};

// The vertical exits swing with lengthdir_x too, as the game has it.
constexpr ChosenExitRow kExitChosenRows[] = {
    {kSlot_step_x, -1, true, -90},
    {kSlot_step_x, 1, true, 90},
    {kSlot_step_y, 1, false, 0},
    {kSlot_step_y, -1, false, 180},
};

constexpr double kExitPlainSwing = 3;
constexpr double kExitChosenSwing = 4;
constexpr double kExitChosenFrameRate = 0.0625; // a frame every 16 degrees of bob phase
// At 8 degrees a draw one full bob takes 45 draws.
constexpr double kExitBobStep = 8;
constexpr int32_t kExitHandedStep = 3;

double ExitReal(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }

// Tests the exit at its own position against the whole player family, so a variant standing in it
// counts too.
bool ExitPlayerOverlaps(GMLObjectInstance* self)
{
    return place_meeting(self, self, ExitReal(self, kSlot_x), ExitReal(self, kSlot_y), obj_player_parent);
}

// A wall that the player cannot enter; one that closes around the player stays passable until it is left.
void ExitCloseExit(GMLObjectInstance* self)
{
    if (!ExitPlayerOverlaps(self))
        Var(self, kSlot_solid) = 1;
    Var(self, kSlot_visible) = 0;
}

// Shown and passable; a player who just came through an exit (persistent) meets a wall at every exit but the
// one it stands in.
void ExitOpenExit(GMLObjectInstance* self)
{
    // Cleared before the overlap test, so an exit the player stands in is passable even if it was
    // a wall a step ago.
    Var(self, kSlot_solid) = 0;
    if (FirstOf(obj_player_parent, kSlot_persistent) == 1) {
        if (!ExitPlayerOverlaps(self)) {
            Var(self, kSlot_visible) = 1;
            Var(self, kSlot_solid) = 1;
        }
        // The exit under the player keeps its visible value, so one hidden by ExitMarkChosenExits
        // stays hidden while the player is in it.
        return;
    }
    Var(self, kSlot_visible) = 1;
}

// Knocked-down enemies, marker 217 and enemy 658 hold the exits shut as well. Object 92 counts for
// exit 81 but not for exit 170.
bool ExitEnemiesLeft(bool counts92)
{
    return instance_exists(obj_enemy_parent) || instance_exists(obj_enemy_knocked_down) ||
           instance_exists(obj_marker_217) || instance_exists(obj_enemy_658) ||
           (counts92 && instance_exists(obj_enemy_92));
}

// The collision event is bound to the whole player family, but only these four objects may take an
// exit.
bool ExitIsPlayerCharacter(GMLObjectInstance* other)
{
    const GMLVarHandle& object = Var(other, kSlot_object_index);
    return object == obj_player || object == obj_player_variant_67 || object == obj_player_variant_589 ||
           object == obj_player_variant_656;
}

// The exit's direction is handed on three times as long: step_x -1 and step_y 0 give the players
// -3 and 0.
void ExitHandStepToPlayer(GMLObjectInstance* self)
{
    SetOnAll(obj_player_parent, kSlot_step_x, Var(self, kSlot_step_x) * kExitHandedStep);
    SetOnAll(obj_player_parent, kSlot_step_y, Var(self, kSlot_step_y) * kExitHandedStep);
}

// menu_locked doubles as the mark that a room has been handed over: exit 170 ignores touches while
// it is not 0.
void ExitHandRoomToController(GMLObjectInstance* self)
{
    SetOnAll(obj_level_controller, kSlot_menu_room_151, GMLVarHandle(1));
    SetOnAll(obj_level_controller, kSlot_menu_locked, GMLVarHandle(1));
    SetOnAll(obj_level_controller, kSlot_target_room, Var(self, kSlot_target_room));
}

// Every exit to the room being entered takes the chosen look; the touched one hides.
void ExitMarkChosenExits(GMLObjectInstance* self)
{
    // Read back from the controller, so ExitHandRoomToController has to run first; otherwise the
    // exits would be compared with an earlier target.
    const GMLVarHandle target = FirstOf(obj_level_controller, kSlot_target_room);
    const auto mark = [&target](GMLObjectInstance* exit) {
        if (Var(exit, kSlot_target_room) == target)
            Var(exit, kSlot_portrait_sprite) = spr_411;
    };
    With(obj_touch_pickup_81, mark);
    With(obj_touch_pickup_170, mark);
    Var(self, kSlot_visible) = 0;
}

void ExitDrawExit(GMLObjectInstance* self)
{
    GMLVarHandle& phase = Var(self, kSlot_facing);
    // The phase moves only here, so the bob stands still whenever a draw event returns early.
    phase += kExitBobStep;
    const double x = ExitReal(self, kSlot_x), y = ExitReal(self, kSlot_y), facing = phase.ToReal();
    const GMLVarHandle& sprite = Var(self, kSlot_portrait_sprite);
    if (sprite == spr_420) {
        GMLVarHandle& frame = Var(self, kSlot_line_count);
        // Stays 0 if no row matches. Later rows win: an exit with step_x 1 and step_y 1 gets 0 and
        // then 3, and is drawn once with frame 3.
        frame = 0;
        for (const ExitArrowRow& row : kExitArrowRows) {
            if (Var(self, row.slot) == row.value)
                frame = row.frame;
        }
        // The swing on each axis is scaled by the size of its step, so an exit with step_x 1 and
        // step_y 0 moves up to 3 px sideways and not at all vertically.
        draw_sprite_ext(sprite.ToSprite(), frame.ToInt(),
                        x + lengthdir_x(kExitPlainSwing * abs(ExitReal(self, kSlot_step_x)), facing),
                        y + lengthdir_y(kExitPlainSwing * abs(ExitReal(self, kSlot_step_y)), facing), 1, 1, 0,
                        c_white.ToColour(), 1);
        return;
    }
    // The phase is not wrapped at 360, so the frame number keeps rising: phase 8 gives 0, phase 16
    // gives 1 and phase 400 gives 25.
    const int32_t frame = Quelm::truncateToInt32(facing * kExitChosenFrameRate);
    const double swing = lengthdir_x(kExitChosenSwing, facing);
    // Here each matching row draws its own arrow, so steps of 1 and 1 give two where the plain
    // look gives one. A step other than 1 or -1 matches no row.
    for (const ChosenExitRow& row : kExitChosenRows) {
        if (Var(self, row.slot) != row.value)
            continue;
        draw_sprite_ext(sprite.ToSprite(), frame, row.swingAlongX ? x + swing : x, row.swingAlongX ? y : y + swing,
                        1, 1, row.rotation, c_white.ToColour(), 1);
    }
}

} // namespace

std::span<const ExitArrowRow> ExitArrowRows() { return kExitArrowRows; }

std::span<const ChosenExitRow> ChosenExitRows() { return kExitChosenRows; }

void obj_touch_pickup_81_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_facing) = 0;
    // The plain look, until a touch here or at another exit to the same room changes it to sprite
    // 411.
    Var(self, kSlot_portrait_sprite) = spr_420;
}

void obj_touch_pickup_81_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Without a player there is no overlap or persistent flag to go by, so solid and visible keep
    // their last values.
    if (!instance_exists(obj_player_parent))
        return;
    // Room 14 keeps its exits shut while its checkpoint is showing.
    if ((room == rm_14 && FirstOf(obj_checkpoint_302, kSlot_visible) == 1) || ExitEnemiesLeft(true)) {
        ExitCloseExit(self);
        return;
    }
    ExitOpenExit(self);
}

void obj_touch_pickup_170_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (!instance_exists(obj_player_parent))
        return;
    // Shut until the talk at pickup 233 begins, when level_active becomes 1. The return also puts
    // this lock ahead of the room 142 case below.
    if (instance_exists(obj_pickup_233) && Global(kGlobal_level_active) == 0) {
        ExitCloseExit(self);
        return;
    }
    // The room 142 case can still undo a close made here, because ExitOpenExit starts by clearing
    // solid.
    if (ExitEnemiesLeft(false))
        ExitCloseExit(self);
    else
        ExitOpenExit(self);
    // Room 142 opens its exits while enemy 649 is still about.
    if (instance_exists(obj_enemy_649) && room == rm_142)
        ExitOpenExit(self);
}

void obj_touch_pickup_81_collision_obj_player_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Var(self, kSlot_solid) == 1 || !ExitIsPlayerCharacter(other))
        return;
    Var(self, kSlot_portrait_sprite) = spr_411;
    // From the next step on, ExitOpenExit turns the exits the player is not standing in into
    // visible walls.
    SetOnAll(obj_player_parent, kSlot_persistent, GMLVarHandle(1));
    ExitHandStepToPlayer(self);
    ExitHandRoomToController(self);
    ExitMarkChosenExits(self);
}

void obj_touch_pickup_170_collision_obj_player_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The first touch sets menu_locked through ExitHandRoomToController, so a player who stays in
    // contact does not hand the room over again.
    if (!ExitIsPlayerCharacter(other) || FirstOf(obj_level_controller, kSlot_menu_locked) != 0)
        return;
    ExitHandStepToPlayer(self);
    // The exit's two room amounts travel on the player, which is made persistent below and so
    // outlives the change of room.
    SetOnAll(obj_player_parent, kSlot_room_amount_137, Var(self, kSlot_room_amount_137));
    SetOnAll(obj_player_parent, kSlot_room_amount_138, Var(self, kSlot_room_amount_138));
    SetOnAll(obj_player_parent, kSlot_option_texts, GMLVarHandle(1));
    ExitHandRoomToController(self);
    SetOnAll(obj_player_parent, kSlot_persistent, GMLVarHandle(1));
    Var(self, kSlot_portrait_sprite) = spr_411;
    ExitMarkChosenExits(self);
}

void obj_touch_pickup_81_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // No arrow while variant 67 or 656 is present, except in room 113 once level_active is no
    // longer 0.
    if ((instance_exists(obj_player_variant_67) || instance_exists(obj_player_variant_656)) &&
        !(room == rm_113 && Global(kGlobal_level_active) != 0))
        return;
    ExitDrawExit(self);
}

void obj_touch_pickup_170_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The conversation pickups bring in a 67 for their talk, so this arrow disappears at the swap
    // and can return after the hand-back.
    if (instance_exists(obj_player_variant_67))
        return;
    ExitDrawExit(self);
}

} // namespace gml
