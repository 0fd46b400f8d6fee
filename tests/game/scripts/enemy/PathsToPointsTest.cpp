#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/enemy/MotionGridPaths.h"
#include "game/scripts/enemy/PathsToPoints.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/grids/GMLPath.h"
#include "tests/game/scripts/enemy/EnemyScriptWorld.h"

namespace paths_to_points_test {

using namespace enemyscripttest;

// A wall at cell (6, 3); a point shut in by walls at cell (6, 6); a block of ten wall cells at rows 8 and 9.
const std::vector<std::string> kRoom = {
    "...........",
    ".@.........",
    "...........",
    "......3....",
    "...........",
    ".....333...",
    ".....3.3...",
    ".....333...",
    "..33333....",
    "..33333....",
};

// The enemy ('@') on the room's grid, with a scale other than 1 and an AI state of 3.
class PathsToPoints : public EnemyScriptWorld {
protected:
    void SetUp() override
    {
        EnemyScriptWorld::SetUp();
        BuildRoom(kRoom);
        gml::scr_build_motion_grid(nullptr, nullptr);
        m_enemy = Enemy();
        ASSERT_NE(m_enemy, nullptr);
        gml::path_add(Slot(m_enemy, gml::kSlot_path));
        Slot(m_enemy, gml::kSlot_image_xscale) = 3;
        Slot(m_enemy, gml::kSlot_image_yscale) = 3;
        Slot(m_enemy, gml::kSlot_ai_state) = 3;
    }
    // A path of the enemy's own already running.
    void AlreadyFollowing()
    {
        Slot(m_enemy, gml::kSlot_target_x) = Centre(9);
        Slot(m_enemy, gml::kSlot_target_y) = Centre(1);
        gml::scr_enemy_path_to_target(m_enemy, m_enemy);
        ASSERT_TRUE(Following());
    }
    void ToPoint(double x, double y) { gml::scr_enemy_path_to_point(m_enemy, m_enemy, Path(), x, y); }
    const GMLVarHandle& Path() { return Slot(m_enemy, gml::kSlot_path); }
    bool Following() { return Slot(m_enemy, gml::kSlot_path_index) >= 0; }
    std::pair<double, double> Goal()
    {
        const gml::GMLPath* path = Path().ToPath();
        if (!path || path->GetPointCount() == 0)
            return {-1, -1};
        return {path->GetPoints().back().x, path->GetPoints().back().y};
    }
    void ExpectScaleOne()
    {
        EXPECT_EQ(Real(m_enemy, gml::kSlot_image_xscale), 1);
        EXPECT_EQ(Real(m_enemy, gml::kSlot_image_yscale), 1);
    }

    GMLObjectInstance* m_enemy = nullptr;
};

TEST_F(PathsToPoints, TheGoalLiesWithin12PixelsOfThePoint)
{
    AlreadyFollowing();
    ScriptRandom({0, 32767}); // x - 12, then y + 12 less a step
    ToPoint(Centre(7), Centre(1));
    EXPECT_EQ(Goal(), (std::pair{Centre(7) - 12, Centre(1) - 12 + 32767.0 / 32768 * 24}));
    EXPECT_TRUE(Following());
    EXPECT_EQ(Real(m_enemy, gml::kSlot_path_speed), 2);
    EXPECT_EQ(Real(m_enemy, gml::kSlot_ai_state), 3);
    ExpectScaleOne();
}

TEST_F(PathsToPoints, TheDogRunsAtSpeed3)
{
    ScriptRandom({16384, 16384});
    gml::scr_dog_path_to_point(m_enemy, m_enemy, Path(), Centre(7), Centre(1));
    EXPECT_EQ(Goal(), (std::pair{Centre(7), Centre(1)}));
    EXPECT_EQ(Real(m_enemy, gml::kSlot_path_speed), 3);
    ExpectScaleOne();
}

TEST_F(PathsToPoints, TheGoalWandersUntilTwiceTheShapeFits)
{
    // 5 px left of the wall at (6, 3) (its box from x = 97): the enemy's own 8 x 8 shape fits there, twice that
    // does not. Two passes of the wander (x - 2, y + 0 each) move it clear.
    const double x = 6 * kCell + 1 - 5;
    ScriptRandom({16384, 16384, 0, 16384, 0, 16384});
    ToPoint(x, Centre(3));
    EXPECT_EQ(Goal(), (std::pair{x - 4, Centre(3)}));
    EXPECT_TRUE(Following());
    ExpectScaleOne();
}

TEST_F(PathsToPoints, AnUnreachablePointCalmsTheEnemyAndEndsItsPath)
{
    AlreadyFollowing();
    ScriptRandom({16384, 16384});
    ToPoint(Centre(6), Centre(6));
    EXPECT_FALSE(Following()) << "the old path ended before the request";
    EXPECT_EQ(Real(m_enemy, gml::kSlot_ai_state), 0);
    ExpectScaleOne();
}

TEST_F(PathsToPoints, AGoalDeepInWallsGivesUpAfterItsPasses)
{
    // Wander draws of 16384 move the goal by 0: it stays inside the block.
    std::vector<int32_t> draws(2 + 2 * gml::kFreeGoalSearchPasses, 16384);
    ScriptRandom(draws);
    ToPoint(Centre(4), Centre(8) + 8);
    EXPECT_EQ(GetRandomLeftCount(), 0);
    EXPECT_FALSE(Following());
    EXPECT_EQ(Real(m_enemy, gml::kSlot_ai_state), 0);
    ExpectScaleOne();
}

TEST_F(PathsToPoints, AGuardWalksHomeAtSpeed2)
{
    Slot(m_enemy, gml::kSlot_copy_x) = Centre(9);
    Slot(m_enemy, gml::kSlot_copy_y) = Centre(4);
    gml::scr_enemy_path_home(m_enemy, m_enemy, Path());
    EXPECT_EQ(Goal(), (std::pair{Centre(9), Centre(4)}));
    EXPECT_TRUE(Following());
    EXPECT_EQ(Real(m_enemy, gml::kSlot_path_speed), 2);
    EXPECT_EQ(Real(m_enemy, gml::kSlot_ai_state), 3);
    ExpectScaleOne();
}

TEST_F(PathsToPoints, AGuardThatCannotGetHomeSettlesWhereItIs)
{
    AlreadyFollowing();
    Slot(m_enemy, gml::kSlot_enemy_flag_190) = 0;
    Slot(m_enemy, gml::kSlot_copy_x) = Centre(6);
    Slot(m_enemy, gml::kSlot_copy_y) = Centre(6);
    gml::scr_enemy_path_home(m_enemy, m_enemy, Path());
    EXPECT_FALSE(Following());
    EXPECT_EQ(Real(m_enemy, gml::kSlot_enemy_flag_190), 1);
    EXPECT_EQ(Real(m_enemy, gml::kSlot_ai_state), 0);
    ExpectScaleOne();
}

} // namespace paths_to_points_test
