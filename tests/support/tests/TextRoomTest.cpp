/*
 * Checks that rows of characters turn into a room's size, its instance placements and its marked
 * cells, and that the pieces added to a fixture world are registered under the parents expected of
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tables/ResourceIndices.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/TextRoom.h"

namespace {

using namespace gml::res;

TEST(TextRoom, PlacesTheLegendsPiecesAtCellCentresAndMarksTheRest)
{
    // The legend passed here names only 'x' and '#'; the other pieces expected below are placed
    // without an entry in it.
    const kit::TextRoom room = kit::ReadTextRoom({"#wWg", "oD.P", "E.x."}, {{'x', obj_corpse}, {'#', obj_wall_3}});
    EXPECT_EQ(room.width, 64);
    EXPECT_EQ(room.height, 48);
    std::vector<std::string> placed;
    for (const RoomInstance& instance : room.placements)
        placed.push_back(std::to_string(instance.id) + " " + std::to_string(instance.objectIndex) + " " +
                         std::to_string(instance.x) + " " + std::to_string(instance.y));
    // Ids run in reading order and only placed pieces use one up, so 'E' follows 'D' directly
    // despite the '.' and 'P' between them. With 16-pixel cells, 'x' in column 2, row 2 lands at 2
    // * 16 + 8 = 40 on both axes.
    const std::vector<std::string> expected = {
        "100001 " + std::to_string(obj_wall_3) + " 8 8",       "100002 " + std::to_string(obj_window_55) + " 24 8",
        "100003 " + std::to_string(obj_window_57) + " 40 8",   "100004 " + std::to_string(obj_glass_39) + " 56 8",
        "100005 " + std::to_string(obj_obstacle_50) + " 8 24", "100006 " + std::to_string(obj_door_31) + " 24 24",
        "100007 " + std::to_string(obj_enemy_28) + " 8 40",    "100008 " + std::to_string(obj_corpse) + " 40 40",
    };
    EXPECT_EQ(placed, expected);
    EXPECT_EQ(room.At('P'), (std::pair<double, double>{56, 24})) << "marked, not placed";
    // One dot in the second row and two in the third.
    ASSERT_EQ(room.cells.at('.').size(), 3u);
}

TEST(TextRoom, AnEmptyArtIsOneCell)
{
    // No rows still gives a 16x16 room, not one of zero size.
    const kit::TextRoom room = kit::ReadTextRoom({});
    EXPECT_EQ(room.width, 16);
    EXPECT_EQ(room.height, 16);
    EXPECT_TRUE(room.placements.empty());
}

TEST(TextRoom, WorldPiecesHangUnderTheirParents)
{
    kit::FixtureWorld world;
    kit::AddWorldPieces(world, spr_4);
    std::map<int32_t, int32_t> parents;
    for (const ObjectRecord& record : world.Objects())
        parents[record.objectIndex] = record.parentIndex;
    // A piece that was never added makes at() throw, so it fails the test instead of reading as
    // parent 0.
    EXPECT_EQ(parents.at(obj_wall_3), obj_wall);
    EXPECT_EQ(parents.at(obj_wall_4), obj_wall);
    // Two levels deep: this glass reaches the window parent only through obj_glass_39.
    EXPECT_EQ(parents.at(obj_glass_38), obj_glass_39);
    EXPECT_EQ(parents.at(obj_glass_39), obj_window_parent);
    for (int32_t window : {obj_window_55, obj_window_broken_56, obj_window_57, obj_window_broken_58})
        EXPECT_EQ(parents.at(window), obj_window_parent) << window;
    for (int32_t door : {obj_door_31, obj_door_173, obj_door_420})
        EXPECT_EQ(parents.at(door), obj_door_parent) << door;
}

} // namespace
