#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"

namespace {

using namespace worldtest;

// Bullets flying through rooms of the level's pieces. Each frame draws the flicker of every bullet; an impact
// draws the smoke's direction and speed (the flash and smoke themselves are placeholders here) and two numbers
// per spark; a shattering window a speed and a direction per shard and, when no glass sound plays, the choice.
class Impacts : public WorldPiecesWorld {
protected:
    // Flies the bullet frame by frame (every draw of the frames a number of the cycle) until it is gone or the
    // frames are used up; the numbers left over are drawn away.
    void Fly(int32_t frames, std::vector<int32_t> cycle = {kHalf})
    {
        for (int32_t frame = 0; frame < frames; ++frame) {
            std::vector<int32_t> draws;
            for (int32_t i = 0; i < 120; ++i)
                draws.push_back(cycle[size_t(i) % cycle.size()]);
            FrameWith(draws);
            while (GetRandomLeftCount() > 0)
                gml::random_real(1);
        }
    }
    static double Distance(gml::GMLObjectInstance* a, gml::GMLObjectInstance* b)
    {
        return std::hypot(Real(a, gml::kSlot_x) - Real(b, gml::kSlot_x), Real(a, gml::kSlot_y) - Real(b, gml::kSlot_y));
    }
};

struct StopCase {
    const char* name;
    int32_t bullet;
    std::vector<std::string> art; // the bullet starts at 'P', flying right at 12
    bool wallSolid;               // the '#' or 'T' keeps its record's flag, or is made non-solid
    bool bulletSolid;
    double faceX;                 // where the bullet ends: its last free position before the left edge at 80
};

class BulletStops : public Impacts, public testing::WithParamInterface<StopCase> {};

// The bullet ends at the face with the flash and the smoke 14 px ahead along its flight and four sparks thrown
// back within 40 degrees of straight back; after the frame's flush it is gone.
TEST_P(BulletStops, AtTheFaceWithFlashSmokeAndSparksThrownBack)
{
    const StopCase& c = GetParam();
    m_legend = {{'T', obj_target_191}};
    BuildRoom(c.art);
    for (char letter : {'#', 'T'})
        if (m_room.cells.count(letter) && !c.wallSolid)
            for (gml::GMLObjectInstance* piece : All(letter == '#' ? obj_wall : obj_target_191))
                Slot(piece, gml::kSlot_solid) = 0;
    const auto [x, y] = m_room.At('P');
    gml::GMLObjectInstance* bullet = Shoot(c.bullet, x, y, 0, 12);
    Slot(bullet, gml::kSlot_solid) = c.bulletSolid ? 1 : 0;
    for (int32_t frame = 0; frame < 8 && Count(c.bullet) == 1; ++frame)
        Fly(1, {0, 32767, kHalf});
    EXPECT_EQ(Count(c.bullet), 0u) << "gone after the flush";
    gml::GMLObjectInstance* flash = First(obj_effect_17);
    gml::GMLObjectInstance* smoke = First(obj_effect_18);
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(Count(obj_effect_17), 1u);
    EXPECT_EQ(Position(flash), "(" + Number(c.faceX + 14) + ", " + Number(y) + ")") << "14 px ahead of the face";
    // The smoke and the sparks made in the collision pass have flown one step of their own speed since.
    EXPECT_LE(Distance(smoke, flash), 0.5);
    EXPECT_EQ(Real(flash, gml::kSlot_image_angle), 0.0);
    EXPECT_EQ(Real(smoke, gml::kSlot_image_angle), 0.0);
    EXPECT_LT(Real(smoke, gml::kSlot_speed), 0.5);
    const std::vector<gml::GMLObjectInstance*> sparks = All(obj_effect_36);
    ASSERT_EQ(sparks.size(), 4u);
    for (gml::GMLObjectInstance* spark : sparks) {
        EXPECT_LE(Distance(spark, flash), 4.0);
        const double direction = Degrees(Real(spark, gml::kSlot_direction));
        EXPECT_GE(direction, 140.0);
        EXPECT_LE(direction, 220.0) << "within 40 degrees of straight back";
        EXPECT_LT(Real(spark, gml::kSlot_speed), 4.0);
    }
}

// The wall's and the target's left edges are 80 (cell 5); the bullet's box covers x - 1 and x.
INSTANTIATE_TEST_SUITE_P(
    Cases, BulletStops,
    testing::Values(StopCase{"PlayerBulletAtAWall", obj_player_bullet, {".P...#.."}, true, true, 79},
                    StopCase{"EnemyBulletAtAWall", obj_enemy_bullet, {".P...#.."}, true, true, 79},
                    StopCase{"PlayerBulletAtASolidTarget", obj_player_bullet, {".P...T.."}, true, true, 79},
                    StopCase{"EnemyBulletAtASolidTarget", obj_enemy_bullet, {".P...T.."}, true, true, 79},
                    // Met inside the non-solid wall, it steps back by its motion and moves to the contact.
                    StopCase{"EnemyBulletStepsBackOutOfANonSolidWall", obj_enemy_bullet, {".P...#.."}, false,
                             false, 79}),
    CaseName<StopCase>);

TEST_F(Impacts, ANonSolidTargetNeitherStopsNorFlashesTheBullet)
{
    m_legend = {{'T', obj_target_191}};
    BuildRoom({".P.T......"});
    Slot(First(obj_target_191), gml::kSlot_solid) = 0;
    const auto [x, y] = m_room.At('P');
    gml::GMLObjectInstance* bullet = Shoot(obj_player_bullet, x, y, 0, 12);
    Fly(4);
    // Kept as the host has it: a solid bullet is put back before every contact's handler, so it comes to rest at
    // a non-solid target instead of passing it.
    ASSERT_EQ(Count(obj_player_bullet), 1u);
    EXPECT_GT(Real(bullet, gml::kSlot_x), x);
    EXPECT_EQ(Count(obj_effect_17), 0u);
    EXPECT_EQ(Count(obj_effect_36), 0u);
}

// Glass lets the bullet through with a flash and sparks in every direction; the entry point (16 px behind where it
// first met glass) is kept when it crosses a second pane.
TEST_F(Impacts, APlayerBulletThroughTwoPanesKeepsTheFirstEntryPoint)
{
    BuildRoom({"P.g..g........"});
    const auto [x, y] = m_room.At('P');
    gml::GMLObjectInstance* bullet = Shoot(obj_player_bullet, x, y, 0, 12);
    double firstEntry = -1;
    for (int32_t frame = 0; frame < 12 && Count(obj_player_bullet) == 1; ++frame) {
        Fly(1);
        if (firstEntry < 0 && Int(bullet, gml::kSlot_world_flag_311) == 1) {
            firstEntry = Real(bullet, gml::kSlot_enemy_value_362);
            EXPECT_EQ(Real(bullet, gml::kSlot_enemy_value_363), y);
            // The solid bullet was put back before the handler, which advanced it by its motion onto the glass.
            EXPECT_EQ(firstEntry, Real(bullet, gml::kSlot_x) - 16);
            EXPECT_LE(Real(bullet, gml::kSlot_x), Centre(2) + kCell / 2 + 1) << "met at the first pane";
        }
    }
    ASSERT_EQ(Count(obj_player_bullet), 1u) << "glass never ends a bullet";
    EXPECT_GT(Real(bullet, gml::kSlot_x), Centre(5) + kCell) << "past the second pane";
    EXPECT_EQ(Real(bullet, gml::kSlot_enemy_value_362), firstEntry);
    EXPECT_GE(Count(obj_effect_17), 2u) << "a flash at each pane";
    EXPECT_EQ(Count(obj_effect_36) % 4, 0u);
    EXPECT_TRUE(m_calls.empty()) << "glass is no window: no statistic";
}

TEST_F(Impacts, GlassIsNonSolidAfterEveryEndStep)
{
    BuildRoom({"g.", ".."});
    gml::GMLObjectInstance* glass = First(obj_glass_39);
    gml::GMLObjectInstance* thin = Make(obj_glass_38, Centre(1), Centre(1));
    EXPECT_EQ(Int(thin, gml::kSlot_solid), 1) << "solid by its record until its first end step";
    Frame();
    EXPECT_EQ(Int(glass, gml::kSlot_solid), 0);
    EXPECT_EQ(Int(thin, gml::kSlot_solid), 0) << "obj_glass_38 inherits the end step";
    gml::solid_group_enable(gml::GMLVarHandle());
    EXPECT_EQ(Int(glass, gml::kSlot_solid), 1);
    Frame();
    EXPECT_EQ(Int(glass, gml::kSlot_solid), 0);
    EXPECT_EQ(Int(thin, gml::kSlot_solid), 0);
}

struct WindowCase {
    const char* name;
    int32_t bullet;
    int32_t window;
    double direction;        // the bullet's flight, at speed 12 towards the window
    bool glassSoundPlaying;  // sound 22 plays when the bullet arrives
    int32_t soundDraw;       // the choose's number
    double lowest, highest;  // the shards' directions
    const char* calls;
    const char* sounds;
};

class WindowShatter : public Impacts, public testing::WithParamInterface<WindowCase> {};

// The window breaks into 24 shards in a row 1.5 px apart along the pane, flying within 8 degrees of the side the
// bullet heads for; its broken form takes its place and the bullet flies on.
TEST_P(WindowShatter, ShardsTheBrokenFormAndOneGlassSound)
{
    const WindowCase& c = GetParam();
    const bool row = c.window == obj_window_55;
    BuildRoom(row ? std::vector<std::string>{"...", ".P.", "...", ".w.", "...", "..."}
                  : std::vector<std::string>{"......", ".P.W..", "......"});
    gml::GMLObjectInstance* window = First(c.window);
    ASSERT_NE(window, nullptr);
    const double wx = Real(window, gml::kSlot_x), wy = Real(window, gml::kSlot_y);
    if (c.glassSoundPlaying)
        gml::sound_play(gml::snd_22.ToSound());
    const auto [x, y] = m_room.At('P');
    // Aimed from beside the pane for the horizontal row case: it slides along the row window's line.
    const double startY = c.direction == 0 && row ? wy : y;
    const double startX = c.direction == 0 && row ? wx - 24 : x;
    gml::GMLObjectInstance* bullet = Shoot(c.bullet, startX, startY, c.direction, 12);
    for (int32_t frame = 0; frame < 4 && Count(c.window) == 1; ++frame) {
        std::vector<int32_t> draws(1, kHalf);
        for (int32_t shard = 0; shard < 24; ++shard)
            draws.insert(draws.end(), {kHalf, shard % 2 ? 32767 : 0});
        if (!c.glassSoundPlaying)
            draws.push_back(c.soundDraw);
        FrameWith(draws);
        if (Count(c.window) == 1)
            while (GetRandomLeftCount() > 0)
                gml::random_real(1);
    }
    EXPECT_EQ(GetRandomLeftCount(), 0) << "the shatter drew every number it was given";
    EXPECT_EQ(Count(c.window), 0u);
    ASSERT_EQ(Count(row ? obj_window_broken_56 : obj_window_broken_58), 1u);
    EXPECT_EQ(Position(First(row ? obj_window_broken_56 : obj_window_broken_58)),
              "(" + Number(wx) + ", " + Number(wy) + ")");
    EXPECT_EQ(Count(c.bullet), 1u) << "a window never ends a bullet";
    const std::vector<gml::GMLObjectInstance*> shards = All(obj_glass_shard);
    ASSERT_EQ(shards.size(), 24u);
    for (size_t i = 0; i < shards.size(); ++i) {
        const double along = 1.5 * double(i);
        // Made in the collision pass, each has flown one step of its speed since.
        const double flown = Real(shards[i], gml::kSlot_direction), speed = Real(shards[i], gml::kSlot_speed);
        EXPECT_NEAR(Real(shards[i], gml::kSlot_x) - gml::lengthdir_x(speed, flown), row ? wx + along : wx, 1e-9);
        EXPECT_NEAR(Real(shards[i], gml::kSlot_y) - gml::lengthdir_y(speed, flown), row ? wy : wy + along, 1e-9);
        const double direction = Degrees(flown - c.lowest) + c.lowest;
        EXPECT_GE(direction, c.lowest) << "shard " << i;
        EXPECT_LE(direction, c.highest) << "shard " << i;
        EXPECT_DOUBLE_EQ(Real(shards[i], gml::kSlot_speed), 2.5);
    }
    std::string calls;
    for (const std::string& call : m_calls)
        calls += (calls.empty() ? "" : ", ") + call;
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(SoundsPlayed(), c.sounds);
    EXPECT_EQ(Real(bullet, gml::kSlot_direction), c.direction);
}

// Sounds: the 22 played beforehand is listed first when it plays.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowShatter,
    testing::Values(
        WindowCase{"RowWindowBulletMovingDown", obj_player_bullet, obj_window_55, 270, false, 0, 262, 278,
                   "stat Windows", "22"},
        WindowCase{"RowWindowSecondSoundByTheChoice", obj_player_bullet, obj_window_55, 270, false, 32767, 262, 278,
                   "stat Windows", "23"},
        WindowCase{"RowWindowSilentWhileSound22Plays", obj_player_bullet, obj_window_55, 270, true, 0, 262, 278,
                   "stat Windows", "22"},
        WindowCase{"RowWindowEnemyBulletCountsNoStatistic", obj_enemy_bullet, obj_window_55, 270, false, 0, 262, 278,
                   "", "22"},
        // vspeed 0 is not above 0: the shards fly up.
        WindowCase{"RowWindowHorizontalBulletSendsThemUp", obj_player_bullet, obj_window_55, 0, false, 0, 82, 98,
                   "stat Windows", "22"},
        WindowCase{"ColumnWindowByHspeedRight", obj_player_bullet, obj_window_57, 0, false, 0, -8, 8, "stat Windows",
                   "22"},
        WindowCase{"ColumnWindowEnemyBulletRight", obj_enemy_bullet, obj_window_57, 0, false, 32767, -8, 8, "",
                   "23"}),
    CaseName<WindowCase>);

struct DoorCase {
    const char* name;
    int32_t bullet;
    int32_t door;
    double direction; // at speed 10 towards the door
    double swing;     // the door's door_swing before
    bool solid;
    double swingAfter;
    int32_t stateAfter; // door_state starts at 0
};

class DoorPush : public Impacts, public testing::WithParamInterface<DoorCase> {};

// Each door handler flashes and ends the bullet; a non-solid door swinging slower than 8 takes 0.2 x K, and a
// swing above 3.5 then marks who set it going.
TEST_P(DoorPush, TurnsTheDoorByAFifthOfTheBulletsMotion)
{
    const DoorCase& c = GetParam();
    m_legend = {{'d', c.door}};
    const bool down = c.direction == 270;
    BuildRoom(down ? std::vector<std::string>{".P.", "...", ".d.", "..."} : std::vector<std::string>{"P..d..."});
    gml::GMLObjectInstance* door = First(c.door);
    ASSERT_NE(door, nullptr);
    Slot(door, gml::kSlot_door_swing) = c.swing;
    Slot(door, gml::kSlot_door_state) = 0;
    Slot(door, gml::kSlot_solid) = c.solid ? 1 : 0;
    const auto [x, y] = m_room.At('P');
    Shoot(c.bullet, x, y, c.direction, 10);
    Fly(5);
    EXPECT_EQ(Count(c.bullet), 0u);
    EXPECT_EQ(Count(obj_effect_17), 1u) << "the flash, also on a solid or fast door";
    EXPECT_EQ(Count(obj_effect_36), 0u) << "no sparks at doors";
    EXPECT_NEAR(Real(door, gml::kSlot_door_swing), c.swingAfter, 1e-9);
    EXPECT_EQ(Int(door, gml::kSlot_door_state), c.stateAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoorPush,
    testing::Values(
        DoorCase{"Player420AtRestTakesMinusHspeed", obj_player_bullet, obj_door_420, 0, 0, false, -2, 0},
        DoorCase{"Player420SecondHitGivesMinus4", obj_player_bullet, obj_door_420, 0, -2, false, -4, 0},
        DoorCase{"NegativeSwingNeverSetsTheState", obj_player_bullet, obj_door_420, 0, -7.9, false, -9.9, 0},
        DoorCase{"Player31TakesMinusVspeed", obj_player_bullet, obj_door_31, 270, 0, false, -2, 0},
        DoorCase{"Enemy31TakesVspeed", obj_enemy_bullet, obj_door_31, 270, 0, false, 2, 0},
        DoorCase{"Enemy31AboveThreePointFiveMarksTheEnemySide", obj_enemy_bullet, obj_door_31, 270, 2, false, 4, 2},
        DoorCase{"Player173TakesVspeed", obj_player_bullet, obj_door_173, 270, 2, false, 4, 1},
        DoorCase{"Enemy173TakesTheParentsHspeed", obj_enemy_bullet, obj_door_173, 0, 2, false, 4, 2},
        DoorCase{"Enemy173VerticalHasNoHspeedToGive", obj_enemy_bullet, obj_door_173, 270, 2, false, 2, 0},
        DoorCase{"PlayerParentRuleTakesHspeed", obj_player_bullet, obj_door_parent, 0, 2, false, 4, 1},
        DoorCase{"NoPushAtEight", obj_player_bullet, obj_door_parent, 0, 8, false, 8, 0},
        DoorCase{"NoPushAtMinusEight", obj_player_bullet, obj_door_420, 0, -8, false, -8, 0},
        DoorCase{"PushJustBelowEight", obj_player_bullet, obj_door_parent, 0, 7.5, false, 9.5, 1},
        DoorCase{"ASolidDoorOnlyFlashes", obj_player_bullet, obj_door_420, 0, 0, true, 0, 0}),
    CaseName<DoorCase>);

} // namespace
