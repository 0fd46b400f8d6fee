#pragma once

#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// obj_level_progress (object 95): the vehicle that ends a level. Its door opens while the player is near; a
// touching player is pulled in along the vehicle's axis, the door runs to frame 12 and the level controller is
// handed the next room and its music.

// One orientation of the vehicle: the player is pulled along `axis` (x or y) toward the vehicle's own value from
// the side `side` (+1: from below, the player's value grows; -1: from above), 3 px a step, until it is past
// 8 px short of the vehicle's own value.
struct VehicleEntryRow {
    int32_t angle;
    int32_t axisSlot;
    int32_t side;
};
std::span<const VehicleEntryRow> VehicleEntryRows();
// The twelve rooms between levels, where the vehicle is always active.
std::span<const GMLVarHandle* const> VehicleDriveRooms();
// The ten of them whose room end leaves the level inactive.
std::span<const GMLVarHandle* const> VehicleLevelEndRooms();

void obj_level_progress_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_level_progress_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Room start: the room the vehicle leads to when no special rule applies.
void obj_level_progress_other4(GMLObjectInstance* self, GMLObjectInstance* other);
// Room end: hands game_flag_165 on to global.room_flag_165.
void obj_level_progress_other5(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
