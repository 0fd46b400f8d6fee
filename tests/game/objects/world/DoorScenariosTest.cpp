#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/objects/world/DoorsWorld.h"

namespace {

using namespace doortest;

// Whole frames through the program's tables and the collision pass: the doors meet what walks into them.
class DoorScenarios : public DoorsWorld {};

// A player walking right into a door at rest swings it away with a creak; the leaf sweeps on and knocks down the
// enemy standing beyond it: the body, the weapon, 480 points above the hinge, the hit sound.
TEST_F(DoorScenarios, APlayerSwingsADoorIntoAnEnemyBeyondIt)
{
    BuildDoors(rm_1, true);
    gml::GMLObjectInstance* door = Door(obj_door_parent, 95, 100); // hinge (100, 100), the leaf down to y 132
    gml::GMLObjectInstance* enemy = Make(obj_enemy_28, 122, 122);
    Slot(enemy, gml::kSlot_flags) = 0;
    Slot(enemy, gml::kSlot_ammo) = 3;
    gml::GMLObjectInstance* player = Make(obj_player, 76, 116);
    Slot(player, gml::kSlot_hspeed) = 2;
    ScriptRandom({kHalf, kHalf, kHalf, kHalf}); // the body's create, its slide, the weapon's direction and speed
    int32_t frames = 0;
    for (; frames < 30 && Count(obj_enemy_28) == 1; ++frames) {
        Frame();
        if (Count(obj_enemy_knocked_down) == 1) {
            EXPECT_GT(Real(door, gml::kSlot_door_swing), 3.5) << "knocked down only by a fast door";
        }
    }
    EXPECT_EQ(Count(obj_enemy_28), 0u) << "knocked down within " << frames << " frames";
    EXPECT_GT(Real(door, gml::kSlot_image_angle), 0.0) << "swung away from the player, toward the enemy";
    EXPECT_EQ(Int(door, gml::kSlot_door_state), 1) << "the player's";
    EXPECT_EQ(Count(obj_enemy_knocked_down), 1u);
    ASSERT_EQ(Count(obj_score_popup), 1u);
    EXPECT_EQ(Title(First(obj_score_popup)), "+480<1474>");
    EXPECT_EQ(gml::Global(gml::kGlobal_score).ToInt(), 480);
    ASSERT_EQ(Count(obj_thrown_weapon), 1u);
    EXPECT_EQ(Int(First(obj_thrown_weapon), gml::kSlot_ammo), 3);
    EXPECT_EQ(SoundsPlayed(), "13 12");
}

// An enemy walking into a door at rest pushes it open for the enemy side; the swinging door then passes through
// another enemy harmlessly.
TEST_F(DoorScenarios, AnEnemyPushedDoorIsHarmless)
{
    BuildDoors(rm_1, true);
    gml::GMLObjectInstance* door = Door(obj_door_parent, 95, 100);
    gml::GMLObjectInstance* walker = Make(obj_enemy_28, 76, 116);
    Slot(walker, gml::kSlot_hspeed) = 2;
    Make(obj_enemy_28, 122, 122);
    Frames(20);
    EXPECT_GT(Real(door, gml::kSlot_image_angle), 30.0) << "swung through the standing enemy";
    EXPECT_EQ(Count(obj_enemy_28), 2u);
    EXPECT_EQ(Count(obj_enemy_knocked_down), 0u);
    EXPECT_EQ(Int(door, gml::kSlot_door_state), 2);
    EXPECT_EQ(SoundsPlayed().rfind("13", 0), 0u) << "the creak from rest";
    EXPECT_EQ(SoundsPlayed().find("12"), std::string::npos) << "no hit";
}

} // namespace
