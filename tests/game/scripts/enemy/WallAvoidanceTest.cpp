/*
 * Runs the patrol step and two wall followers on small rooms drawn as text and checks the heading
 * and the flags they leave. The shared fixture builds the room, finds the enemy and presets the
 * slots the scripts work from; a test then overrides what its case needs, calls the script and
 * compares. Patrol cases run for several steps, the follower cases for one. The last groups check
 * that doors and windows, which a script may treat as solid while it probes, get their own
 * solidity back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/scripts/enemy/WallAvoidance.h"
#include "tests/game/scripts/enemy/EnemyScriptWorld.h"

namespace wall_avoidance_test {

using namespace enemyscripttest;

TEST(WallFollowVariants, TwoFollowersOverOneRoutine)
{
    // Stops the test when the size is wrong, because the lines after it index entries 0 and 1.
    ASSERT_EQ(gml::WallFollowVariants().size(), 2u);
    EXPECT_TRUE(gml::WallFollowVariants()[0].doorsSolid);
    EXPECT_EQ(gml::WallFollowVariants()[0].facingLimit, 180);
    EXPECT_TRUE(gml::WallFollowVariants()[1].reversesInDeadEnd);
    EXPECT_EQ(gml::WallFollowVariants()[1].facingLimit, 90);
}

using Script = void (*)(GMLObjectInstance*, GMLObjectInstance*);

// The enemy ('@', 8 x 8) at a cell's centre: a piece in a neighbouring cell is 8 px away, so the probe toward it
// is blocked.
class Steering : public EnemyScriptWorld {
protected:
    // Presets every slot that a case may vary, so a test changes its own slots after this call.
    // The sign picks the side to turn to: +1 adds to the direction, -1 takes away and 0 never
    // turns. The function returns void because ASSERT_NE can only be used in such a function.
    void Place(const std::vector<std::string>& art, double direction, int32_t sign)
    {
        BuildRoom(art);
        m_enemy = Enemy();
        ASSERT_NE(m_enemy, nullptr);
        Slot(m_enemy, gml::kSlot_direction) = direction;
        Slot(m_enemy, gml::kSlot_enemy_array_126) = sign;
        Slot(m_enemy, gml::kSlot_enemy_flag_179) = 0;
        Slot(m_enemy, gml::kSlot_enemy_flag_190) = 0;
        Slot(m_enemy, gml::kSlot_facing) = 0;
    }
    double Direction() { return Real(m_enemy, gml::kSlot_direction); }

    GMLObjectInstance* m_enemy = nullptr;
};

// A patroller facing a wall 8 px ahead turns by its sign every step and settles on a quarter turn.
struct PatrolCase {
    const char* name;
    double direction;
    int32_t sign;
    // Its length is also the number of steps the case runs.
    std::vector<double> directions; // after each step
};

std::ostream& operator<<(std::ostream& out, const PatrolCase& row) { return out << row.name; }

class Patrol : public Steering, public testing::WithParamInterface<PatrolCase> {};

TEST_P(Patrol, TurnsTenDegreesAStep)
{
    const PatrolCase& row = GetParam();
    Place({"...", ".@3", "..."}, row.direction, row.sign);
    // The whole series is compared at once, so a failure shows at which step the heading went
    // astray.
    std::vector<double> seen;
    for (size_t i = 0; i < row.directions.size(); ++i) {
        gml::scr_enemy_patrol_step(m_enemy, m_enemy);
        seen.push_back(Direction());
    }
    EXPECT_EQ(seen, row.directions);
}

// A turn, once begun, goes on until the heading is a quarter turn with nothing ahead, even if the
// way is clear before that. From 0 with sign +1 the wall starts the turn, 10 to 80 are passed
// over, and 90 is kept. With sign -1 the first step wraps from 0 to 350. From 120 in the open the
// turn still runs on to 180.
INSTANTIATE_TEST_SUITE_P(
    Walls, Patrol,
    testing::Values(PatrolCase{"LeftOfTheWall", 0, 1, {10, 20, 30, 40, 50, 60, 70, 80, 90, 90, 90}},
                    PatrolCase{"RightOfTheWall", 0, -1, {350, 340, 330, 320, 310, 300, 290, 280, 270, 270}},
                    PatrolCase{"OffAQuarterTurnInTheOpen", 120, 1, {130, 140, 150, 160, 170, 180, 180}},
                    PatrolCase{"ClearOnAQuarterTurn", 180, 1, {180, 180}},
                    // Kept as the game has it: off the 10-degree steps it never settles.
                    PatrolCase{"OffTheTenDegreeSteps", 175, 1, {185, 195, 205, 215, 225, 235, 245, 255, 265, 275}},
                    PatrolCase{"NeverTurns", 0, 0, {0, 0}}),
    [](const testing::TestParamInfo<PatrolCase>& info) { return std::string(info.param.name); });

// One call of a wall follower with the sign +1 (the wall on the side of direction - 90, below when heading 0).
struct FollowCase {
    const char* name;
    Script script;
    std::vector<std::string> art;
    double direction;
    // 1 while the enemy is in the middle of a turn toward the wall.
    int32_t turningToWall; // enemy_flag_179 before
    int32_t facing;        // before
    double expectedDirection;
    int32_t expectedTurningToWall;
    int32_t expectedFacing;
    // 1 once the turning toward a lost wall has passed the follower's limit, and the enemy walks
    // on without it.
    int32_t expectedStraight; // enemy_flag_190
    int32_t expectedSign;
};

std::ostream& operator<<(std::ostream& out, const FollowCase& row) { return out << row.name; }

class FollowWall : public Steering, public testing::WithParamInterface<FollowCase> {};

TEST_P(FollowWall, OneStep)
{
    const FollowCase& row = GetParam();
    // Place clears the flag and facing, so the values of the row have to be written after it.
    Place(row.art, row.direction, 1);
    Slot(m_enemy, gml::kSlot_enemy_flag_179) = row.turningToWall;
    Slot(m_enemy, gml::kSlot_facing) = row.facing;
    row.script(m_enemy, m_enemy);
    EXPECT_EQ(Direction(), row.expectedDirection);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_enemy_flag_179), row.expectedTurningToWall);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_facing), row.expectedFacing);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_enemy_flag_190), row.expectedStraight);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_enemy_array_126), row.expectedSign);
}

const std::vector<std::string> kAlongAWall = {"...", ".@.", "333"};
const std::vector<std::string> kWallAhead = {"...", ".@3", "333"};
// The wall is left only behind the enemy, with nothing directly below it.
const std::vector<std::string> kWallEnded = {"...", ".@.", "3.."};
// Blocked both ahead and above, the side a sign of +1 turns to, while the side below is open.
const std::vector<std::string> kDeadEnd = {".3.", ".@3", "..."};

// In these rows facing grows by 10 where the wall has ended and otherwise stays. The limit must be
// exceeded, not just reached: 170 becomes 180 and the walk is not yet straight, 180 becomes 190
// and it is. The reversing follower has the limit 90, so 90 becomes 100 and is already past it. In
// the dead end only that follower flips the sign to -1, so 0 goes to 350 instead of 10.
INSTANTIATE_TEST_SUITE_P(
    Steps, FollowWall,
    testing::Values(
        // name, script, art, direction, 179, facing; direction, 179, facing, 190, sign after
        FollowCase{"BlockedAheadTurnsAway", gml::scr_enemy_follow_wall, kWallAhead, 0, 0, 0, 10, 0, 0, 0, 1},
        FollowCase{"BlockedAheadSnapsFirst", gml::scr_enemy_follow_wall, kWallAhead, 4, 0, 0, 10, 0, 0, 0, 1},
        FollowCase{"WallEndedTurnsTowardIt", gml::scr_enemy_follow_wall, kWallEnded, 0, 0, 0, 350, 1, 10, 0, 1},
        FollowCase{"TurnTowardTheWallGoesOn", gml::scr_enemy_follow_wall, kAlongAWall, 350, 1, 10, 340, 1, 10, 0,
                   1},
        FollowCase{"TurnTowardTheWallEndsOnAQuarter", gml::scr_enemy_follow_wall, kAlongAWall, 0, 1, 90, 0, 0, 90,
                   0, 1},
        FollowCase{"AlongTheWallStraightensAway", gml::scr_enemy_follow_wall, kAlongAWall, 20, 0, 0, 30, 0, 0, 0,
                   1},
        FollowCase{"PastHalfATurnWalksStraight", gml::scr_enemy_follow_wall, kWallEnded, 10, 0, 180, 0, 1, 190, 1,
                   1},
        FollowCase{"AtHalfATurnNotYet", gml::scr_enemy_follow_wall, kWallEnded, 10, 0, 170, 0, 1, 180, 0, 1},
        FollowCase{"ReversingPastAQuarterTurn", gml::scr_enemy_follow_wall_reversing, kWallEnded, 10, 0, 90, 0, 1,
                   100, 1, 1},
        FollowCase{"ReversingInADeadEnd", gml::scr_enemy_follow_wall_reversing, kDeadEnd, 0, 0, 0, 350, 0, 0, 0,
                   -1},
        FollowCase{"NoReversalForTheOther", gml::scr_enemy_follow_wall, kDeadEnd, 0, 0, 0, 10, 0, 0, 0, 1}),
    [](const testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

// A door (non-solid, as doors stand) or a window (left non-solid by the last group switch) ahead, a wall below.
struct PieceCase {
    const char* name;
    Script script;
    char piece;
    double expectedDirection;
};

std::ostream& operator<<(std::ostream& out, const PieceCase& row) { return out << row.name; }

class PieceAhead : public Steering, public testing::WithParamInterface<PieceCase> {};

TEST_P(PieceAhead, DoorsAreWallsOnlyForTheFollowerAndWindowsForAll)
{
    const PieceCase& row = GetParam();
    // The wall below keeps a follower from turning toward a lost wall, so a heading of 10 can only
    // come from the piece ahead and 0 means it was not in the way.
    Place({"...", std::string(".@") + row.piece, "333"}, 0, 1);
    const int32_t object = row.piece == 'D' ? obj_door_31 : obj_window_55;
    GMLObjectInstance* piece = Nth(object);
    ASSERT_NE(piece, nullptr);
    // Cleared after the room is built, so a script that sees the piece as a wall must have made it
    // solid for its own probes.
    Slot(piece, gml::kSlot_solid) = 0;
    row.script(m_enemy, m_enemy);
    EXPECT_EQ(Direction(), row.expectedDirection);
    EXPECT_EQ(Int(piece, gml::kSlot_solid), 0) << "its own solidity back";
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceAhead,
    testing::Values(PieceCase{"DoorFollower", gml::scr_enemy_follow_wall, 'D', 10},
                    PieceCase{"DoorPatroller", gml::scr_enemy_patrol_step, 'D', 0},
                    PieceCase{"DoorReversing", gml::scr_enemy_follow_wall_reversing, 'D', 0},
                    PieceCase{"WindowFollower", gml::scr_enemy_follow_wall, 'w', 10},
                    PieceCase{"WindowPatroller", gml::scr_enemy_patrol_step, 'w', 10},
                    PieceCase{"WindowReversing", gml::scr_enemy_follow_wall_reversing, 'w', 10}),
    [](const testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.name); });

TEST_F(Steering, AClosedDoorKeepsItsSolidityThroughTheFollower)
{
    Place({"...", ".@D", "333"}, 0, 1);
    GMLObjectInstance* door = Nth(obj_door_31);
    Slot(door, gml::kSlot_solid) = 1;
    // 7 is a marker that neither solidity value matches. Finding 1 there afterwards shows that the
    // follower stored the door's own value, and the solid slot shows that it was put back.
    Slot(door, gml::kSlot_saved_solid) = 7;
    gml::scr_enemy_follow_wall(m_enemy, m_enemy);
    EXPECT_EQ(Int(door, gml::kSlot_solid), 1);
    EXPECT_EQ(Int(door, gml::kSlot_saved_solid), 1);
}

} // namespace wall_avoidance_test
