#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/FlyingDoors.h"
#include "tests/game/objects/set_pieces/SetPiece414World.h"

namespace {

using namespace setpiece414test;

class FlyingDoors : public SetPiece414World {};

// Both doors stop their animation, brake at 0.15 and break up by 0.3 to 0.5 a step: 30 steps at the slowest pace,
// 19 at the fastest draw (just under 0.5 a step), before the frame reaches 9.
TEST_F(FlyingDoors, BreakUpTakesEighteenToThirtySteps)
{
    BuildTrapRoom({"...."});
    for (int32_t object : {obj_set_piece_part_421, obj_set_piece_part_484}) {
        SCOPED_TRACE(object);
        for (const auto& [draw, steps] : {std::pair{0, 30}, std::pair{32767, 19}}) {
            gml::GMLObjectInstance* door = Make(object, Centre(1), Centre(0));
            EXPECT_EQ(Real(door, gml::kSlot_image_speed), 0.0);
            EXPECT_EQ(Real(door, gml::kSlot_friction), 0.15);
            const auto step = object == obj_set_piece_part_421 ? &gml::obj_set_piece_part_421_step
                                                                : &gml::obj_set_piece_part_484_step;
            Slot(door, gml::kSlot_debris_spawned) = 1; // a 421 without its debris still to throw
            ScriptRandom(std::vector<int32_t>(size_t(steps), draw));
            for (int32_t i = 0; i < steps - 1; ++i)
                step(door, door);
            EXPECT_LT(Real(door, gml::kSlot_image_index), 9.0);
            step(door, door);
            EXPECT_GE(Real(door, gml::kSlot_image_index), 9.0);
            step(door, door);
            EXPECT_EQ(Count(obj_floor_decal_422), 0u) << "a 484, or a 421 that threw already, throws nothing";
            gml::instance_destroy(door);
        }
    }
}

struct DebrisPatternCase {
    const char* name;
    double angle;
    // The first piece with its draws at a quarter: where it starts and where it flies from.
    double x, y, fromX, fromY;
};

class FlyingDoorDebris : public SetPiece414World, public testing::WithParamInterface<DebrisPatternCase> {};

// Once broken up, a 421 throws six pieces of floor debris once: from inside its area (above and left of the origin
// upright, above and right sideways), outward from the area's centre, braked at 0.2.
TEST_P(FlyingDoorDebris, SixPiecesOnceByItsAngle)
{
    const DebrisPatternCase& c = GetParam();
    BuildTrapRoom({"........", "........", "........", "........", "........", "........"});
    gml::GMLObjectInstance* door = Make(obj_set_piece_part_421, 64, 80);
    Slot(door, gml::kSlot_image_angle) = c.angle;
    Slot(door, gml::kSlot_image_index) = 9;
    // Each piece: y's draw, then x's, its create's three, then its speed (direction is not drawn).
    std::vector<int32_t> draws;
    for (int32_t i = 0; i < 6; ++i)
        draws.insert(draws.end(), {DrawOf(0.25), DrawOf(0.25), 0, 0, 0, kHalf});
    ScriptRandom(draws);
    gml::obj_set_piece_part_421_step(door, door);
    ASSERT_EQ(Count(obj_floor_decal_422), 6u);
    gml::GMLObjectInstance* piece = First(obj_floor_decal_422);
    EXPECT_EQ(Position(piece), "(" + Number(c.x) + ", " + Number(c.y) + ")");
    EXPECT_DOUBLE_EQ(Real(piece, gml::kSlot_direction), gml::point_direction(c.fromX, c.fromY, c.x, c.y));
    EXPECT_EQ(Real(piece, gml::kSlot_speed), 2.0);
    EXPECT_EQ(Real(piece, gml::kSlot_friction), 0.2);
    EXPECT_EQ(Int(door, gml::kSlot_debris_spawned), 1);
    gml::obj_set_piece_part_421_step(door, door);
    EXPECT_EQ(Count(obj_floor_decal_422), 6u) << "thrown once";
}

INSTANTIATE_TEST_SUITE_P(Patterns, FlyingDoorDebris,
                         testing::Values(DebrisPatternCase{"Upright", 0, 64 - 8, 80 - 15, 64 - 16, 80 - 30},
                                         DebrisPatternCase{"Sideways", -90, 64 + 15, 80 - 8, 64 + 30, 80 - 16},
                                         DebrisPatternCase{"AnyOtherAngleIsSideways", 35, 64 + 15, 80 - 8, 64 + 30,
                                                           80 - 16}),
                         CaseName<DebrisPatternCase>);

// A 484 sliding along a row of windows breaks each one it touches: the broken form in its place, 16 shards two
// pixels apart along the glass and one glass sound per window; other kinds of window are untouched.
TEST_F(FlyingDoors, A484BreaksEveryWindowItSlidesInto)
{
    m_legend = {{'v', obj_window_broken_58}};
    BuildTrapRoom({"........", ".W.w.v..", "........"});
    gml::GMLObjectInstance* door = Make(obj_set_piece_part_484, Centre(0), Centre(1));
    Slot(door, gml::kSlot_image_index) = 9;
    Slot(door, gml::kSlot_speed) = 4;
    Slot(door, gml::kSlot_direction) = 0;
    // Per window: per shard its direction and speed; the sound's choice.
    std::vector<int32_t> draws;
    for (int32_t window = 0; window < 2; ++window) {
        draws.insert(draws.end(), 32, 0);
        draws.push_back(window == 0 ? 0 : 32767);
    }
    ScriptRandom(draws);
    Frames(24);
    EXPECT_EQ(Count(obj_window_57) + Count(obj_window_55), 0u);
    EXPECT_EQ(Count(obj_window_broken_58), 2u) << "the placed one and the broken 57";
    EXPECT_EQ(Count(obj_window_broken_56), 1u);
    EXPECT_EQ(Count(obj_glass_shard), 32u);
    EXPECT_EQ(SoundsPlayed(), "22 23");
}

struct WindowShardCase {
    const char* name;
    int32_t window;
    double doorX;
    double firstX, firstY, lastX, lastY;
    double least; // the shards' least direction: draws at 0 give it
};

class FlyingDoorWindows : public SetPiece414World, public testing::WithParamInterface<WindowShardCase> {};

// A vertical window sends its shards away from the door's side (to the right when the door stands at its x or
// left of it), a horizontal one always downward; the shards line up from the origin two pixels apart.
TEST_P(FlyingDoorWindows, ShardsLineUpAndFlyAwayFromTheDoor)
{
    const WindowShardCase& c = GetParam();
    BuildTrapRoom({"........", "........"});
    gml::GMLObjectInstance* window = Make(c.window, 64, 16);
    gml::GMLObjectInstance* door = Make(obj_set_piece_part_484, c.doorX, 16);
    ScriptRandom(Zeros(33));
    if (c.window == obj_window_57)
        gml::obj_set_piece_part_484_collision_obj_window_57(door, window);
    else
        gml::obj_set_piece_part_484_collision_obj_window_55(door, window);
    const std::vector<gml::GMLObjectInstance*> shards = All(obj_glass_shard);
    ASSERT_EQ(shards.size(), 16u);
    EXPECT_EQ(Position(shards.front()), "(" + Number(c.firstX) + ", " + Number(c.firstY) + ")");
    EXPECT_EQ(Position(shards.back()), "(" + Number(c.lastX) + ", " + Number(c.lastY) + ")");
    EXPECT_EQ(Degrees(Real(shards.front(), gml::kSlot_direction)), Degrees(c.least));
    EXPECT_EQ(Real(shards.front(), gml::kSlot_speed), 1.0);
    EXPECT_EQ(Int(window, gml::kSlot_loop_index), 16) << "the window's own counter";
    EXPECT_EQ(Count(c.window), 0u);
    EXPECT_EQ(SoundsPlayed(), "22");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FlyingDoorWindows,
    testing::Values(WindowShardCase{"VerticalDoorOnTheRight", obj_window_57, 80, 66, 16, 66, 46, 170},
                    WindowShardCase{"VerticalDoorOnTheLeft", obj_window_57, 40, 66, 16, 66, 46, -10},
                    WindowShardCase{"VerticalDoorAtItsX", obj_window_57, 64, 66, 16, 66, 46, -10},
                    WindowShardCase{"HorizontalDoorOnTheRight", obj_window_55, 80, 64, 18, 94, 18, 260},
                    WindowShardCase{"HorizontalDoorOnTheLeft", obj_window_55, 40, 64, 18, 94, 18, 260}),
    CaseName<WindowShardCase>);

} // namespace
