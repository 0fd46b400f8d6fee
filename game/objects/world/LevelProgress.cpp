/*
 * Runs the vehicle that ends a level: its door follows the player's distance, and a touching
 * player is pulled in and sent to the next room. Each step tests the touch first; a touch leads to
 * VehicleEntry and, at door frame 12, to HandOverToController, otherwise VehicleDoor may move the
 * door. The door frame is image_index, which both paths share, so an entry goes on from wherever
 * the door stood. Room start chooses a default target and room end clears the level flag in
 * certain rooms.
 */
#include "game/objects/world/LevelProgress.h"

#include <algorithm>

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/game_flow/RoomMusic.h"
#include "game/scripts/game_flow/RoomSequence.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr VehicleEntryRow kVehicleEntryRows[] = {
    {0, kSlot_y, 1},
    {90, kSlot_x, 1},
    {180, kSlot_y, -1},
    {270, kSlot_x, -1},
};

constexpr const GMLVarHandle* kVehicleDriveRooms[] = {&rm_81, &rm_82, &rm_83, &rm_89, &rm_86,  &rm_87,
                                               &rm_88, &rm_84, &rm_98, &rm_99, &rm_127, &rm_143};
// Rooms 127 and 143 keep global.level_active at their end.
constexpr const GMLVarHandle* kVehicleLevelEndRooms[] = {&rm_81, &rm_82, &rm_83, &rm_89, &rm_86,
                                                  &rm_87, &rm_88, &rm_84, &rm_98, &rm_99};
// Rooms whose exit goes by the drive rules even when the player is another character.
constexpr const GMLVarHandle* kVehicleDriveRuleRooms[] = {&rm_21, &rm_66, &rm_132, &rm_65, &rm_148};

constexpr double kVehiclePullStep = 3;
constexpr double kVehicleArrivalMargin = 8;
constexpr double kVehicleDoorStep = 0.2;
constexpr double kVehicleDoorOpen = 2;
constexpr double kVehicleDoorInside = 12;
constexpr double kVehicleCountedFrame = 7;
constexpr double kVehicleShutBelow = 0.1;
constexpr double kVehicleNearDistance = 80;

bool VehicleRoomIsOneOf(std::span<const GMLVarHandle* const> rooms)
{
    return std::any_of(rooms.begin(), rooms.end(), [](const GMLVarHandle* r) { return room == *r; });
}

void VehiclePlaySound(const GMLVarHandle& sound) { sound_play(sound.ToSound()); }

// The player is inside: the level controller gets the room to change to and the music to start.
void HandOverToController(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SetOnAll(obj_level_controller, kSlot_menu_room_151, GMLVarHandle(1));
    // A persistent room would keep its state after being left; clearing this makes it start afresh
    // on the next visit.
    room_persistent = 0;
    if (Global(kGlobal_mask_number) == 20 && room == rm_19)
        scr_unlock_achievement(self, other, GMLVarHandle(u"ACH_BATMAN"));
    SetOnAll(obj_level_controller, kSlot_menu_locked, GMLVarHandle(1));
    // With obj_player present, or in one of the listed rooms, the next room comes from
    // scr_room_after_level_exit. Otherwise it is the target_room that obj_level_progress_other4
    // stored on this instance.
    if (instance_exists(obj_player) || VehicleRoomIsOneOf(kVehicleDriveRuleRooms)) {
        SetOnAll(obj_level_controller, kSlot_target_room, scr_room_after_level_exit(self, other, room));
        SetOnAll(obj_level_controller, kSlot_menu_flag_168, GMLVarHandle(1));
        GMLVarHandle music;
        if (room == rm_14) {
            music = working_directory + u"\\Crevane.mp3";
        } else {
            // This is the default for the branch; rooms 66 and 132 overwrite it just below, so the
            // order matters.
            music = working_directory + u"\\Zelbo2.mp3";
            if (room == rm_66)
                music = working_directory + u"\\Crevane.mp3";
            if (room == rm_132)
                music = working_directory + u"\\Wembrit.mp3";
        }
        SetOnAll(obj_level_controller, kSlot_music_file, music);
        return;
    }
    SetOnAll(obj_level_controller, kSlot_target_room, Var(self, kSlot_target_room));
    SetOnAll(obj_level_controller, kSlot_menu_flag_168, GMLVarHandle(1));
    SetOnAll(obj_level_controller, kSlot_music_file, scr_room_music(self, other, room));
}

// The entry block of one orientation: pull the player in, run the door on and hand over at frame 12.
void VehicleEntry(GMLObjectInstance* self, GMLObjectInstance* other, const VehicleEntryRow& row)
{
    if (FirstOf(obj_player_parent, kSlot_sprite_index) == spr_446)
        Var(self, kSlot_active) = 1;
    else
        SetOnAll(obj_player_parent, kSlot_sprite_index, spr_1);

    const double own = Var(self, row.axisSlot).ToReal();
    const double player = FirstOf(obj_player_parent, row.axisSlot).ToReal();
    // The side makes one test serve both directions. With own at 100 and side 1, a player at 88
    // moves to 91; with side -1, a player at 112 moves to 109. One already past own is not pulled.
    if (row.side * (player - own) < 0)
        SetOnAll(obj_player_parent, row.axisSlot, GMLVarHandle(player + row.side * kVehiclePullStep));

    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < kVehicleDoorOpen)
        frame += kVehicleDoorStep;
    // Read again because the pull may just have moved the player. With own at 100, arrival means
    // beyond 92 for side 1 and below 108 for side -1, so the player at 91 has to wait for the next
    // step.
    const double arrived = FirstOf(obj_player_parent, row.axisSlot).ToReal();
    if (!(row.side * (arrived - (own - row.side * kVehicleArrivalMargin)) > 0))
        return;
    if (frame <= kVehicleDoorOpen)
        VehiclePlaySound(snd_29);
    // The frame stays above 7 for many steps on its way to 12, so this flag keeps the stat and the
    // sound to a single time.
    GMLVarHandle& counted = Var(self, kSlot_entry_counted);
    if (counted == 0 && frame > kVehicleCountedFrame) {
        counted = 1;
        if (instance_exists(obj_player))
            scr_add_stat(self, other, GMLVarHandle(u"Car"), GMLVarHandle(1));
        VehiclePlaySound(snd_27);
    }
    // From frame 2 to 12 the door needs about 50 steps at 0.2 each, and the hand-over waits for
    // all of them.
    if (frame < kVehicleDoorInside) {
        frame += kVehicleDoorStep;
        return;
    }
    HandOverToController(self, other);
}

// The door while the player is not touching: it opens toward a near player and shuts behind a far one.
void VehicleDoor(GMLObjectInstance* self)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    const double distance = point_distance(Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                                           FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                           FirstOf(obj_player_parent, kSlot_y).ToReal());
    if (distance < kVehicleNearDistance) {
        // The opening sound depends on the frame being exactly 0, which the closing branch below
        // restores.
        if (frame == 0)
            VehiclePlaySound(snd_28);
        if (frame < kVehicleDoorOpen)
            frame += kVehicleDoorStep;
        return;
    }
    if (frame > 0 && frame <= kVehicleDoorStep)
        VehiclePlaySound(snd_29);
    // Repeated steps of 0.2 can leave a tiny remainder instead of 0, so anything up to 0.1 is set
    // to 0 outright.
    if (frame > kVehicleShutBelow)
        frame -= kVehicleDoorStep;
    else
        frame = 0;
}

} // namespace

std::span<const VehicleEntryRow> VehicleEntryRows() { return kVehicleEntryRows; }

std::span<const GMLVarHandle* const> VehicleDriveRooms() { return kVehicleDriveRooms; }

std::span<const GMLVarHandle* const> VehicleLevelEndRooms() { return kVehicleLevelEndRooms; }

void obj_level_progress_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_entry_counted) = 0;
    if (Var(self, kSlot_sprite_index) == spr_738) {
        GMLVarHandle& marker = Var(self, kSlot_new_instance);
        instance_create(marker, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                        obj_marker_412.ToObject());
        marker.Member(kSlot_image_angle) = Var(self, kSlot_image_angle);
    }
}

void obj_level_progress_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!instance_exists(obj_player_parent))
        return;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    GMLVarHandle& mask = Var(self, kSlot_mask_index);
    // The touch is tested with the door's closed frame, then the door frame is put back.
    Var(self, kSlot_line_count) = frame;
    mask = Var(self, kSlot_sprite_index);
    frame = 0;
    const bool touching =
        place_meeting(self, self, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_player_parent);
    frame = Var(self, kSlot_line_count);

    if (touching) {
        for (const VehicleEntryRow& row : kVehicleEntryRows) {
            // HandOverToController sets menu_locked, so a player still touching in later steps
            // does not trigger the entry again while the lock holds.
            if (Var(self, kSlot_image_angle) == row.angle && FirstOf(obj_level_controller, kSlot_menu_locked) == 0)
                VehicleEntry(self, other, row);
        }
        return;
    }
    // Without a touch the mask is spr_217 while the door is in use. Outside the drive rooms an
    // inactive level puts the vehicle's own sprite back as mask and leaves the door where it is.
    mask = spr_217;
    if (VehicleRoomIsOneOf(kVehicleDriveRooms)) {
        Var(self, kSlot_active) = 1;
    } else if (Global(kGlobal_level_active) == 0) {
        mask = Var(self, kSlot_sprite_index);
        return;
    }
    VehicleDoor(self);
}

void obj_level_progress_other4(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_game_flag_165) = 0;
    GMLVarHandle& target = Var(self, kSlot_target_room);
    // For this character the target depends on the level flag: 1 leads to room 18, anything else
    // to room 85, with the room to come back to kept in a global. The target counts only when
    // HandOverToController does not work out a room itself.
    if (instance_exists(obj_player_variant_67)) {
        if (Global(kGlobal_level_active) == 1) {
            target = rm_18;
        } else {
            target = rm_85;
            Global(kGlobal_world_value_760) = scr_return_room_after_screen(self, other);
        }
        return;
    }
    target = rm_18;
}

void obj_level_progress_other5(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Copied to a global so that the value is still there once this instance has gone with its
    // room.
    Global(kGlobal_room_flag_165) = Var(self, kSlot_game_flag_165);
    // Clearing the flag here changes what follows: the pads of obj_scene_164 then open by
    // themselves, and this object's step leaves its door alone outside the drive rooms.
    if (VehicleRoomIsOneOf(kVehicleLevelEndRooms))
        Global(kGlobal_level_active) = 0;
}

} // namespace gml
