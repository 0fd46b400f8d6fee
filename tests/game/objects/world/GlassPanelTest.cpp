/*
 * Checks how a glass panel shatters, how its remains stop animating, how two obstacle objects pick
 * a sprite by their position, and how a broken window blocks cells of the motion grid. Each test
 * builds a small room from rows of text, creates instances through the shared world fixture, and
 * then either calls a step handler by hand or runs whole frames before reading the instance slots
 * back. Random draws are scripted where the result depends on them, so those expected values
 * follow the order in which the game code draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gml/builtins/world/GMLMotionGrids.h"
#include "game/objects/world/GlassPanel.h"
#include "gml/runtime/grids/GMLMotionGrid.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"

namespace {

using namespace worldtest;

class GlassPanel : public WorldPiecesWorld {};

// A player bullet and a thrown weapon on the panel in one step shatter it once: the two remains at its angle
// (181 half transparent), a glass sound by the choice, a shake of 2, and 16 shards on a 52.5 px line across it,
// each flying outward from its origin at 1 to 2 px a step.
TEST_F(GlassPanel, ABulletAndAThrownWeaponInOneStepShatterItOnce)
{
    BuildRoom({"........", "........", "........", "........", "........", "........"});
    const double x = 64, y = 48;
    gml::GMLObjectInstance* panel = Make(obj_spawner_179, x, y);
    EXPECT_EQ(Real(panel, gml::kSlot_image_speed), 0.2) << "its create is the slow animation";
    Slot(panel, gml::kSlot_image_angle) = 30;
    Shoot(obj_player_bullet, x, y, 0, 0);
    Make(obj_thrown_weapon, x, y);
    gml::Global(gml::kGlobal_screen_shake) = 0;
    // The first draw goes to the sound, then one goes to each shard, lowest and highest in turn: 0
    // gives a speed of exactly 1, and 32767 gives 1 + 32767 / 32768, just under 2.
    std::vector<int32_t> draws{32767}; // the choice of 23
    for (int32_t shard = 0; shard < 16; ++shard)
        draws.push_back(shard % 2 ? 32767 : 0);
    ScriptRandom(draws);
    // The step is called directly, outside a frame, so that the scripted draws reach the panel in
    // the order listed above.
    gml::obj_spawner_179_step(panel, panel);
    // The shards' starting points are saved before the frame below runs, because the shards are
    // already flying by the time the other checks are made.
    std::vector<std::pair<double, double>> made;
    for (gml::GMLObjectInstance* shard : All(obj_glass_shard))
        made.push_back({Real(shard, gml::kSlot_x), Real(shard, gml::kSlot_y)});
    FrameWith({kHalf}); // the bullet's flicker; the flush
    EXPECT_EQ(Count(obj_spawner_179), 0u);
    ASSERT_EQ(Count(obj_spawned_180), 1u);
    ASSERT_EQ(Count(obj_spawned_181), 1u);
    gml::GMLObjectInstance* remains = First(obj_spawned_180);
    gml::GMLObjectInstance* clear = First(obj_spawned_181);
    EXPECT_EQ(Real(remains, gml::kSlot_image_angle), 30.0);
    EXPECT_EQ(Real(clear, gml::kSlot_image_angle), 30.0);
    EXPECT_EQ(Real(remains, gml::kSlot_image_alpha), 1.0);
    EXPECT_EQ(Real(clear, gml::kSlot_image_alpha), 0.5);
    EXPECT_EQ(Position(remains), "(64, 48)");
    EXPECT_EQ(SoundsPlayed(), "23");
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToInt(), 2);
    const std::vector<gml::GMLObjectInstance*> shards = All(obj_glass_shard);
    ASSERT_EQ(shards.size(), 16u);
    ASSERT_EQ(made.size(), 16u);
    const auto [firstX, firstY] = made.front();
    const auto [lastX, lastY] = made.back();
    // Within the runtime's sine table.
    EXPECT_NEAR(std::hypot(lastX - firstX, lastY - firstY), 15 * 3.5, 0.05) << "a 52.5 px line";
    // Only the distance is compared here: the square root of 81 + 784 is about 29.4 px. The check
    // after it fixes the direction of the line.
    EXPECT_NEAR(std::hypot(firstX - x, firstY - y), std::hypot(9.0, 28.0), 0.05) << "9 along, 28 across";
    EXPECT_NEAR(gml::point_direction(firstX, firstY, lastX, lastY), 120.0, 0.05)
        << "across the panel's angle, at 30 + 90";
    // Shards and saved points are paired by index, which relies on both calls of All listing the
    // shards in the same order. Even shards took the draw of 0, odd ones 32767.
    for (size_t i = 0; i < shards.size(); ++i) {
        const auto [sx, sy] = made[i];
        EXPECT_NEAR(Real(shards[i], gml::kSlot_direction), gml::point_direction(x, y, sx, sy), 1e-9);
        EXPECT_EQ(Real(shards[i], gml::kSlot_speed), i % 2 ? 1 + 32767.0 / 32768 : 1.0);
    }
}

TEST_F(GlassPanel, AnEnemyBulletLeavesItWhole)
{
    BuildRoom({"........", "........", "........"});
    Make(obj_spawner_179, 64, 24);
    // The bullet is put on the panel's own position, so an intact panel shows that the kind of
    // bullet decides, not a missed overlap.
    Shoot(obj_enemy_bullet, 64, 24, 0, 0);
    FrameWith({kHalf});
    EXPECT_EQ(Count(obj_spawner_179), 1u);
    EXPECT_EQ(Count(obj_glass_shard), 0u);
}

// The remains play once at 0.2 a step and stay on their last frame; a single frame never moves.
TEST_F(GlassPanel, RemainsStopOnTheirLastFrame)
{
    BuildRoom({"....", "...."});
    gml::GMLObjectInstance* remains = Make(obj_spawned_180, 24, 8);
    gml::GMLObjectInstance* single = Make(obj_spawned_181, 40, 8);
    EXPECT_EQ(Int(remains, gml::kSlot_frame_count), 3);
    EXPECT_EQ(Int(single, gml::kSlot_frame_count), 1);
    // The built-in animation speed reads 0 after creation, yet five frames later the index has
    // gained 5 x 0.2 = 1.
    EXPECT_EQ(Real(remains, gml::kSlot_image_speed), 0.0);
    Frames(5);
    EXPECT_NEAR(Real(remains, gml::kSlot_image_index), 1.0, 1e-9);
    Frames(30);
    // Thirty more frames at 0.2 would add 6, far past the three frames, so the index must have
    // stopped by itself. The cast drops the fraction, so a stop anywhere from 2 up to just below 3
    // counts as the last frame.
    const double last = Real(remains, gml::kSlot_image_index);
    EXPECT_EQ(int32_t(last), 2) << "drawn on the last frame";
    Frames(5);
    EXPECT_EQ(Real(remains, gml::kSlot_image_index), last) << "and held there";
    EXPECT_EQ(Real(single, gml::kSlot_image_index), 0.0);
}

struct ObstacleCase {
    const char* name;
    int32_t object;
    double x, y; // in a 128 x 128 room: the middle is 64
    int32_t sprite;
};

class Obstacles : public GlassPanel, public testing::WithParamInterface<ObstacleCase> {};

TEST_P(Obstacles, PickTheirHalfsSpriteAndShowFrameOneStill)
{
    const ObstacleCase& c = GetParam();
    BuildRoom(std::vector<std::string>(8, "........"));
    gml::GMLObjectInstance* obstacle = Make(c.object, c.x, c.y);
    EXPECT_EQ(Int(obstacle, gml::kSlot_sprite_index), c.sprite);
    EXPECT_EQ(Real(obstacle, gml::kSlot_image_index), 1.0);
    EXPECT_EQ(Real(obstacle, gml::kSlot_image_speed), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Obstacles,
    testing::Values(ObstacleCase{"Eleven76LeftOfTheMiddleTurns77", obj_obstacle_11, 63.5, 8, spr_77},
                    ObstacleCase{"ElevenExactlyAtTheMiddleKeeps76", obj_obstacle_11, 64, 8, spr_76},
                    ObstacleCase{"ElevenRightKeeps76", obj_obstacle_11, 100, 8, spr_76},
                    ObstacleCase{"TenBelowTheMiddleTurns79", obj_obstacle_10, 8, 64.5, spr_79},
                    ObstacleCase{"TenExactlyAtTheMiddleKeepsItsSprite", obj_obstacle_10, 8, 64, spr_4},
                    ObstacleCase{"TenAboveKeepsItsSprite", obj_obstacle_10, 8, 10, spr_4}),
    CaseName<ObstacleCase>);

TEST_F(GlassPanel, ABrokenWindowBlocksItsGridCells)
{
    BuildRoom(std::vector<std::string>(4, "......"));
    ASSERT_EQ(gml::Global(gml::kGlobal_motion_grid).ToMotionGrid(), nullptr);
    Make(obj_window_broken_56, Centre(0), Centre(0));
    EXPECT_EQ(Count(obj_window_broken_56), 1u) << "no grid: it marks nothing";
    // The grid is created between the windows on purpose: a window marks its cell as it is made,
    // so the one already standing in cell (0, 0) leaves no mark in the new grid.
    gml::mp_grid_create(gml::Global(gml::kGlobal_motion_grid), 0, 0, 6, 4, kCell, kCell);
    Make(obj_window_broken_56, Centre(3), Centre(1));
    Make(obj_window_broken_58, Centre(5), Centre(3));
    const gml::GMLMotionGrid* grid = gml::Global(gml::kGlobal_motion_grid).ToMotionGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCell(3, 1), gml::GMLMotionGrid::kBlocked);
    EXPECT_EQ(grid->GetCell(5, 3), gml::GMLMotionGrid::kBlocked);
    EXPECT_NE(grid->GetCell(0, 0), gml::GMLMotionGrid::kBlocked) << "made before the grid";
    EXPECT_NE(grid->GetCell(0, 3), gml::GMLMotionGrid::kBlocked);
}

} // namespace
