/*
 * Runs the enemy movement scripts over many frames in small text rooms, to show that their single
 * steps add up to a sensible walk. The chaser gets one path and the host moves it along; the
 * patroller and the wall follower run their script as the Step event while speed carries them. The
 * tests check for blocked cells or solid overlap after every frame, then check where the enemy
 * ended and, for the last two, which headings it held.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/scripts/enemy/MotionGridPaths.h"
#include "game/scripts/enemy/WallAvoidance.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "tests/game/scripts/enemy/EnemyScriptWorld.h"

namespace enemy_scripts_scenario_test {

using namespace enemyscripttest;

// The scripts running together over frames, the host moving the enemy.
class EnemyScriptsScenario : public EnemyScriptWorld {
protected:
    double X() { return Real(m_enemy, gml::kSlot_x); }
    double Y() { return Real(m_enemy, gml::kSlot_y); }
    bool InTheClear() { return gml::place_free(GMLVarHandle(m_enemy), GMLVarHandle(m_enemy), X(), Y()); }

    GMLObjectInstance* m_enemy = nullptr;
};

TEST_F(EnemyScriptsScenario, AChaserWalksRoundTheWallToThePlayer)
{
    BuildRoom({
        "............",
        ".@..3.......",
        "....3...P...",
        "....3.......",
        "............",
    });
    gml::scr_build_motion_grid(nullptr, nullptr);
    m_enemy = Enemy();
    // The enemy's start scripts are off, so the path that the chase script fills has to be made
    // here.
    gml::path_add(Slot(m_enemy, gml::kSlot_path));
    ASSERT_NE(MakePlayer(), nullptr);
    ScriptRandom({16384, 16384}); // the goal on the player
    gml::scr_enemy_path_to_player(m_enemy, m_enemy);
    int32_t frames = 0;
    // path_index turns negative when the path ends; the 200 frames stop a walk that never does.
    while (Slot(m_enemy, gml::kSlot_path_index) >= 0 && frames < 200) {
        Frame();
        ++frames;
        // The straight line to the player crosses the wall in column 4, so a route that ignored
        // the grid would fail here.
        ASSERT_EQ(Grid()->GetCell(int32_t(X()) / kCell, int32_t(Y()) / kCell), 0)
            << "frame " << frames << " at " << X() << ", " << Y();
    }
    EXPECT_LT(frames, 200) << "the path ends";
    EXPECT_NEAR(X(), Centre(8), 1);
    EXPECT_NEAR(Y(), Centre(2), 1);
}

TEST_F(EnemyScriptsScenario, APatrollerTurnsRightAnglesAtWalls)
{
    BuildRoom({
        "33333333",
        "........",
        "........",
        "........",
        ".@....3.",
        "........",
    });
    m_enemy = Enemy();
    Slot(m_enemy, gml::kSlot_direction) = 0;
    Slot(m_enemy, gml::kSlot_speed) = 1;
    Slot(m_enemy, gml::kSlot_enemy_array_126) = 1;
    // BuildRoom switched the enemy's own Step off, so this handler is the only one that steers it.
    On(obj_enemy_parent, gml::eGMLEvent_Step, 0,
       [](GMLObjectInstance* self, GMLObjectInstance* other) { gml::scr_enemy_patrol_step(self, other); });
    std::vector<double> headings; // each direction held on a quarter turn, once
    // At 1 px a frame the enemy has at most about 69 px to go east and 53 north, which leaves
    // frames for the third leg.
    for (int32_t frame = 0; frame < 160; ++frame) {
        Frame();
        ASSERT_TRUE(InTheClear()) << "frame " << frame;
        const double direction = Real(m_enemy, gml::kSlot_direction);
        // Directions between quarter turns are skipped, and a heading counts again only after a
        // different one.
        if (std::fmod(direction, 90) == 0 && (headings.empty() || headings.back() != direction))
            headings.push_back(direction);
    }
    EXPECT_EQ(headings, (std::vector<double>{0, 90, 180}));
    EXPECT_LT(X(), Centre(6) - 8) << "west of the wall it met";
    EXPECT_LT(Y(), Centre(4)) << "north of where it started";
}

// Started on the block's top side with the sign +1, the follower goes round it clockwise with the block on its
// right. Only the steps that find the wall side open count toward facing: a few per corner.
TEST_F(EnemyScriptsScenario, AWallFollowerGoesRoundABlockWithTheWallOnItsRight)
{
    BuildRoom({
        "............",
        "............",
        "...@........",
        "..33333.....",
        "..33333.....",
        "..33333.....",
        "............",
        "............",
    });
    m_enemy = Enemy();
    Slot(m_enemy, gml::kSlot_direction) = 0;
    Slot(m_enemy, gml::kSlot_speed) = 1;
    Slot(m_enemy, gml::kSlot_enemy_array_126) = 1;
    Slot(m_enemy, gml::kSlot_enemy_flag_179) = 0;
    Slot(m_enemy, gml::kSlot_enemy_flag_190) = 0;
    Slot(m_enemy, gml::kSlot_facing) = 0;
    On(obj_enemy_parent, gml::eGMLEvent_Step, 0,
       [](GMLObjectInstance* self, GMLObjectInstance* other) { gml::scr_enemy_follow_wall(self, other); });
    std::vector<double> headings;
    // A lap of the 8 px body round the 78 x 46 px block is at least about 280 px, so 300 frames
    // bring it back to the top side.
    for (int32_t frame = 0; frame < 300; ++frame) {
        Frame();
        ASSERT_TRUE(InTheClear()) << "frame " << frame;
        const double direction = Real(m_enemy, gml::kSlot_direction);
        if (std::fmod(direction, 90) == 0 && (headings.empty() || headings.back() != direction))
            headings.push_back(direction);
    }
    // Directions grow counter-clockwise, so 0, 270, 180, 90 is a clockwise lap, and the last 0 is
    // the starting side again.
    EXPECT_EQ(headings, (std::vector<double>{0, 270, 180, 90, 0}));
    EXPECT_LT(Y(), 3 * kCell) << "back on the top side";
    EXPECT_EQ(Int(m_enemy, gml::kSlot_facing), 70);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_enemy_flag_190), 0) << "not past 180 yet";
}
} // namespace enemy_scripts_scenario_test
