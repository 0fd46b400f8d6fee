#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// The exit pads obj_scene_164 (object 164) and obj_scene_321 (object 321): a sliding door over a floor plate.
// A player on the open pad is drawn to its centre, made persistent and, after a countdown, the level controller
// is handed the pad's target_room (only while no exit is under way: obj_level_controller.menu_locked 0).

// The walk of a player being pulled in, by the pad's image_angle: the pad's step_x and step_y.
struct PadWalkRow {
    int32_t angle;
    double stepX;
    double stepY;
};
std::span<const PadWalkRow> PadWalkRows();

// What one pad's pull uses: the countdown before the hand-over, the door slot, the walk increment added to the
// player's player_flag_99 while not centred, and whether the hand-over makes the player persistent once more.
struct PadPull {
    int32_t countdownSlot;
    int32_t doorSlot;
    double walkIncrement;
    bool persistAgain;
};

void obj_scene_164_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Room start of 164 and 321: the countdown starts again at 80.
void obj_scene_164_other4(GMLObjectInstance* self, GMLObjectInstance* other);
// Opens once the level is clear (and, in rooms 118 and 119, the boss allows it); without any player character
// it stays open and does nothing else.
void obj_scene_164_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Floor plate, the door with its shadow, and the bobbing arrow while the level is clear.
void obj_scene_164_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// 321 opens by the player's distance (96 px counts as far); in room 91 it saves the checkpoint once instead of
// handing over a room.
void obj_scene_321_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_321_step(GMLObjectInstance* self, GMLObjectInstance* other);
// As 164's, without the arrow.
void obj_scene_321_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
