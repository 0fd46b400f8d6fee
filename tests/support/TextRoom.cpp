/*
 * Turns rows of text into room placements and gives a fixture world the object records that such
 * placements refer to. ReadTextRoom notes the centre of each character's cell, then looks the
 * character up in the caller's map and after that in the world legend. At reads the noted centres
 * back, and AddWorldPieces adds the records the world lacks.
 */
#include "tests/support/TextRoom.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/tables/ResourceIndices.h"
#include "tests/support/FixtureWorld.h"

namespace kit {

using namespace gml::res;

const std::map<char, int32_t>& WorldLegend()
{
    static const std::map<char, int32_t> legend = {
        {'#', obj_wall},         {'w', obj_window_55}, {'W', obj_window_57}, {'g', obj_glass_39},
        {'o', obj_obstacle_50},  {'D', obj_door_31},   {'E', obj_enemy_28},
    };
    return legend;
}

std::pair<double, double> TextRoom::At(char c) const
{
    auto found = cells.find(c);
    if (found == cells.end() || found->second.empty()) {
        // ADD_FAILURE doesn't stop the test, so the caller runs on with the point returned below.
        ADD_FAILURE() << "the room's art has no '" << c << "'";
        return {0.0, 0.0};
    }
    return found->second.front();
}

TextRoom ReadTextRoom(const std::vector<std::string>& art, const std::map<char, int32_t>& extra, int32_t firstId)
{
    TextRoom room;
    int32_t id = firstId;
    // An art with no rows still gives a room one cell high; three rows give 48.
    room.height = std::max(int32_t(art.size()) * kCell, kCell);
    for (size_t row = 0; row < art.size(); ++row) {
        room.width = std::max(room.width, int32_t(art[row].size()) * kCell);
        for (size_t column = 0; column < art[row].size(); ++column) {
            const char c = art[row][column];
            const double x = Centre(int32_t(column)), y = Centre(int32_t(row));
            // Noted before the lookup, so a character that places nothing can still be found
            // through At.
            room.cells[c].push_back({x, y});
            auto found = extra.find(c);
            if (found == extra.end()) {
                found = WorldLegend().find(c);
                if (found == WorldLegend().end())
                    continue;
            }
            // Only a placed character uses up an id: "#.#" with the default arguments gives walls
            // 100001 at x 8 and 100002 at x 40.
            room.placements.push_back({id++, found->second, int32_t(x), int32_t(y), 0});
        }
    }
    return room;
}

void AddWorldPieces(FixtureWorld& world, int32_t sprite)
{
    struct Piece {
        int32_t object;
        int32_t parent;
        bool solid;
    };
    const Piece pieces[] = {
        {obj_wall, -1, true},
        {obj_wall_3, obj_wall, true},
        {obj_wall_4, obj_wall, true},
        {obj_window_parent, -1, true},
        {obj_glass_39, obj_window_parent, true},
        {obj_glass_38, obj_glass_39, true},
        {obj_window_55, obj_window_parent, true},
        {obj_window_57, obj_window_parent, true},
        {obj_window_broken_56, obj_window_parent, false},
        {obj_window_broken_58, obj_window_parent, false},
        {obj_obstacle_50, -1, true},
        {obj_door_parent, -1, false},
        {obj_door_31, obj_door_parent, false},
        {obj_door_173, obj_door_parent, false},
        {obj_door_420, obj_door_parent, false},
    };
    for (const Piece& piece : pieces) {
        // A record the test has already added keeps its own parent, sprite and flags.
        if (world.HasObject(piece.object))
            continue;
        world.Object(piece.object, piece.parent, 0, sprite);
        world.LastObject().collides = 1;
        world.LastObject().solid = piece.solid ? 1 : 0;
    }
}

} // namespace kit
