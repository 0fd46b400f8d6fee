#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/SetPiece414Parts.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/set_pieces/SetPiece414World.h"

namespace {

using namespace setpiece414test;

class SetPiece414Parts : public SetPiece414World {};

struct FlungPartCase {
    const char* name;
    int32_t object;
    double speed;
    bool insideWall;
    size_t gore;
};

class FlungParts : public SetPiece414World, public testing::WithParamInterface<FlungPartCase> {};

// A flung part inside a solid stops in its step and leaves one gore decal, but only if it was moving; in the open
// it keeps flying.
TEST_P(FlungParts, StopInASolidWithOneDecalOnlyIfMoving)
{
    const FlungPartCase& c = GetParam();
    BuildTrapRoom({"....", "..#.", "...."});
    const auto [wx, wy] = m_room.At('#');
    gml::GMLObjectInstance* part = Make(c.object, c.insideWall ? wx + 4 : Centre(0), c.insideWall ? wy : Centre(0));
    Slot(part, gml::kSlot_speed) = c.speed;
    gml::obj_set_piece_part_417_step(part, part);
    EXPECT_EQ(Count(obj_gore_16), c.gore);
    EXPECT_EQ(Real(part, gml::kSlot_speed), c.insideWall ? 0.0 : c.speed);
    if (c.gore) {
        EXPECT_EQ(Position(First(obj_gore_16)), Position(part)) << "the decal lies where the part stopped";
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, FlungParts,
                         testing::Values(FlungPartCase{"Moving417InAWall", obj_set_piece_part_417, 2.5, true, 1},
                                         FlungPartCase{"Resting417InAWall", obj_set_piece_part_417, 0, true, 0},
                                         FlungPartCase{"Moving418InAWall", obj_set_piece_part_418, 3, true, 1},
                                         FlungPartCase{"Moving418InTheOpen", obj_set_piece_part_418, 3, false, 0}),
                         CaseName<FlungPartCase>);

// 417 starts tilted, animated and braked; flung at 2.5 it runs out of speed after 25 steps and leaves nothing.
// 418 has no create: without friction it flies on at 3 until it meets a solid.
TEST_F(SetPiece414Parts, A417RunsOutOfSpeedWhileA418FliesOn)
{
    BuildTrapRoom({"..........", "..........", ".........."});
    gml::GMLObjectInstance* first = Make(obj_set_piece_part_417, Centre(1), Centre(1));
    EXPECT_EQ(Real(first, gml::kSlot_image_speed), 0.1);
    EXPECT_EQ(Real(first, gml::kSlot_friction), 0.1);
    EXPECT_EQ(Real(first, gml::kSlot_image_angle), -45.0);
    gml::GMLObjectInstance* second = Make(obj_set_piece_part_418, Centre(1), Centre(2));
    EXPECT_EQ(Real(second, gml::kSlot_friction), 0.0) << "418 keeps the built-in defaults";
    Slot(first, gml::kSlot_speed) = 2.5;
    Slot(first, gml::kSlot_direction) = 45;
    Slot(second, gml::kSlot_speed) = 3;
    Slot(second, gml::kSlot_direction) = 0;
    Frames(24);
    EXPECT_GT(Real(first, gml::kSlot_speed), 0.0);
    Frames(1);
    EXPECT_EQ(Real(first, gml::kSlot_speed), 0.0) << "25 steps of friction 0.1 from 2.5";
    Frames(5);
    EXPECT_EQ(Count(obj_gore_16), 0u);
    EXPECT_EQ(Real(second, gml::kSlot_speed), 3.0);
}

struct RestingFrameCase {
    const char* name;
    int32_t object;
    double last;
};

class RestingFrames : public SetPiece414World, public testing::WithParamInterface<RestingFrameCase> {};

// The remains and the obstacle's replacement stand still (stopped by their create) and step one frame at a time to
// their last frame, where they rest.
TEST_P(RestingFrames, OneFrameAStepToTheirLast)
{
    const RestingFrameCase& c = GetParam();
    BuildTrapRoom({"...."});
    gml::GMLObjectInstance* part = Make(c.object, Centre(1), Centre(0));
    EXPECT_EQ(Real(part, gml::kSlot_image_speed), 0.0);
    Frames(int32_t(c.last) - 1);
    EXPECT_EQ(Real(part, gml::kSlot_image_index), c.last - 1);
    Frames(5);
    EXPECT_EQ(Real(part, gml::kSlot_image_index), c.last);
}

INSTANTIATE_TEST_SUITE_P(Parts, RestingFrames,
                         testing::Values(RestingFrameCase{"Remains419", obj_set_piece_part_419, 4},
                                         RestingFrameCase{"Obstacle423", obj_set_piece_part_423, 8}),
                         CaseName<RestingFrameCase>);

struct DebrisSpinCase {
    const char* name;
    int32_t signDraw; // the draw of random(2) that round()s to 0, 1 or 2
    int32_t sign;
};

class DebrisSpins : public SetPiece414World, public testing::WithParamInterface<DebrisSpinCase> {};

// The debris' create: a frame of eight, the spin sign round(random(2)) - 1, an angle; in each step it turns by
// sign x speed x 2 (with its speed before the step's motion).
TEST_P(DebrisSpins, TurnsBySignTimesSpeedTwice)
{
    const DebrisSpinCase& c = GetParam();
    BuildTrapRoom({"...."});
    gml::GMLObjectInstance* debris = Make(obj_floor_decal_422, Centre(1), Centre(0), {kHalf, c.signDraw, kHalf});
    EXPECT_EQ(Real(debris, gml::kSlot_image_index), 4.0);
    EXPECT_EQ(Real(debris, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Int(debris, gml::kSlot_prop_value_383), c.sign);
    EXPECT_EQ(Real(debris, gml::kSlot_image_angle), 180.0);
    EXPECT_EQ(Real(debris, gml::kSlot_friction), 0.1);
    Slot(debris, gml::kSlot_speed) = 3;
    gml::obj_floor_decal_422_step(debris, debris);
    EXPECT_EQ(Real(debris, gml::kSlot_image_angle), 180.0 + c.sign * 3 * 2);
}

INSTANTIATE_TEST_SUITE_P(Signs, DebrisSpins,
                         testing::Values(DebrisSpinCase{"BelowAHalfTurnsBack", DrawOf(0.2), -1},
                                         DebrisSpinCase{"HalfToOneAndAHalfKeepsItsAngle", DrawOf(0.5), 0},
                                         DebrisSpinCase{"UpwardsOfThreeQuartersTurnsOn", DrawOf(0.75), 1}),
                         CaseName<DebrisSpinCase>);

// Debris at rest waits as an instance while the decal surface is missing, and is stamped (with its shadow) in the
// first step after the surface exists; moving debris is never stamped.
TEST_F(SetPiece414Parts, RestingDebrisIsStampedOnceTheDecalSurfaceExists)
{
    BuildTrapRoom({"...."});
    gml::GMLObjectInstance* resting = Make(obj_floor_decal_422, Centre(1), Centre(0), {0, 0, 0});
    gml::GMLObjectInstance* moving = Make(obj_floor_decal_422, Centre(2), Centre(0), {0, 0, 0});
    Slot(moving, gml::kSlot_speed) = 1;
    Slot(moving, gml::kSlot_friction) = 0;
    Frames(3);
    EXPECT_EQ(All(obj_floor_decal_422), (std::vector<gml::GMLObjectInstance*>{resting, moving}));
    EXPECT_TRUE(m_calls.empty());
    MakeDecalSurface();
    Frame();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"stamp decal 1 alpha 1"}));
    EXPECT_EQ(All(obj_floor_decal_422), (std::vector<gml::GMLObjectInstance*>{moving}));
    FreeDecalSurface();
}

// The blast's body slides from speed 5 at friction 0.1 for 50 steps and leaves one gore decal where it rests; a
// second rest leaves none. Its own create replaces the dead player's.
TEST_F(SetPiece414Parts, TheBodySlidesFiftyStepsAndLeavesOneDecal)
{
    BuildTrapRoom({"..........", ".........."});
    gml::GMLObjectInstance* body = Make(obj_player_dead_424, Centre(1), Centre(0));
    EXPECT_EQ(Real(body, gml::kSlot_friction), 0.1);
    EXPECT_EQ(Int(body, gml::kSlot_body_state), 0);
    Slot(body, gml::kSlot_speed) = 5;
    Slot(body, gml::kSlot_direction) = 0;
    int32_t sliding = 0;
    while (Real(body, gml::kSlot_speed) > 0 && sliding < 60) {
        Frame();
        ++sliding;
    }
    // 5 / 0.1 steps; the subtractions in doubles leave a sliver for one more.
    EXPECT_NEAR(sliding, 50, 1);
    EXPECT_EQ(Count(obj_gore_16), 0u) << "no decal while sliding";
    Frame();
    ASSERT_EQ(Count(obj_gore_16), 1u);
    EXPECT_EQ(Int(body, gml::kSlot_body_state), 1);
    EXPECT_EQ(Position(First(obj_gore_16)), Position(body));
    Slot(body, gml::kSlot_speed) = 1;
    Frames(12);
    EXPECT_EQ(Count(obj_gore_16), 1u) << "no second decal";
}

// 429 always draws the second frame of sprite 764 with its own scales, angle, blend and alpha.
TEST_F(SetPiece414Parts, Decor429DrawsFrameOneOfSprite764)
{
    BuildTrapRoom({"...."});
    gml::GMLObjectInstance* decor = Make(kDecor429, 20, 12);
    EXPECT_EQ(Real(decor, gml::kSlot_image_speed), 0.0);
    Slot(decor, gml::kSlot_image_xscale) = 2;
    Slot(decor, gml::kSlot_image_angle) = 30;
    Slot(decor, gml::kSlot_image_alpha) = 0.5;
    SetPieceDrawCapture capture;
    DrawPass();
    EXPECT_EQ(capture.lines,
              (std::vector<std::string>{"sprite 764 frame 1 at 20 12 scale 2 1 angle 30 rgb 255 255 255 alpha 0.5"}));
}

} // namespace
