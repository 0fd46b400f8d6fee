#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/shell/data/RoomInstance.h"
#include "tests/support/TextRoomCells.h"

namespace kit {

class FixtureWorld;

// Rooms drawn as text, one character per 16 x 16 cell (TextRoomCells). The world legend places the level's
// pieces at their cells' centres: '#' a wall (obj_wall), 'w' a window along x (obj_window_55), 'W' a window along
// y (obj_window_57), 'g' glass (obj_glass_39), 'o' an obstacle (obj_obstacle_50), 'D' a door (obj_door_31), 'E'
// an enemy (obj_enemy_28). 'P' is only marked: the test makes the player there once its fakes are in place.
const std::map<char, int32_t>& WorldLegend();

struct TextRoom {
    int32_t width = kCell;
    int32_t height = kCell;
    std::vector<RoomInstance> placements;
    // The centres of the cells of each character of the art, in reading order (placed or not).
    std::map<char, std::vector<std::pair<double, double>>> cells;

    // The centre of the character's first cell; fails the test (and gives (0, 0)) when the art has none.
    std::pair<double, double> At(char c) const;
};

// The art read with the world legend, letters of `extra` added or overriding it; ids count from firstId.
TextRoom ReadTextRoom(const std::vector<std::string>& art, const std::map<char, int32_t>& extra = {},
                      int32_t firstId = 100001);

// The records of the world pieces, each of the sprite given (its mask is the sprite's) and solid as the level
// data has them, with the parents that make the collision handlers meet them: obj_wall_3 and obj_wall_4 under
// obj_wall; obj_glass_38 under obj_glass_39 under obj_window_parent; the windows and their broken forms under
// obj_window_parent; the doors 31, 173 and 420 under obj_door_parent. Glass is solid by its record (its end step
// clears that); the broken windows are not solid.
void AddWorldPieces(FixtureWorld& world, int32_t sprite);

} // namespace kit
