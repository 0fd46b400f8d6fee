/*
 * Checks the silhouettes of kinds 97 and 139 with no screen object in the room: the size, height
 * and speed a new one gets, how its sub-image follows x, and how it is replaced past the room's
 * edge. Random draws are scripted before a part is made, because its create takes the size from
 * them, and height and speed follow from the size. BuildParts has to run first, as it makes the
 * world and enters the room.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/front_end/dressing/ScreenParts.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/front_end/ResultsWorld.h"

namespace {

using namespace resultstest;

constexpr int32_t kRoomWidth = 1280;
// Draw 0 makes a part of the smallest size, 0.75 (s^3 = 0.421875); draw 16384 one of size 0.875.
constexpr int32_t kSmallest = 0;
// This is 27/64, which a double holds exactly, so speeds that are whole or half multiples of it
// can be compared with EXPECT_EQ.
constexpr double kSmallestCube = 0.75 * 0.75 * 0.75;

// The parts alone in a room 1280 wide.
class ScreenParts : public ScreenWorld {
protected:
    // Sets up the two kinds in an empty room, without the texts, fonts and script fakes that
    // BuildScreen adds. The room is a parameter because the speed of part 97 depends on it.
    void BuildParts(int32_t room)
    {
        kit::FixtureWorld world;
        world.AddSprite({kPartSprite, "spr_part", 64, 32, 10, 0, 0});
        world.Object(obj_screen_part_97, -1, 0, kPartSprite).Object(obj_screen_part_139, -1, 0, kPartSprite);
        world.Room(room, kRoomWidth, 270);
        Build(world);
        Frame();
    }
    // The size draw is queued just before Create so that the part's create consumes it. Returns
    // null when no record was made.
    gml::GMLObjectInstance* Part(int32_t object, double x, int32_t sizeDraw = kSmallest)
    {
        ScriptRandom({sizeDraw});
        gml::InstanceRecord* record = Create(object, x, 0);
        return record ? record->instance : nullptr;
    }
    // Comparing the whole list checks the number of parts along with their positions, so an old
    // part left beside its replacement would show.
    std::vector<double> Xs(int32_t object) const
    {
        std::vector<double> xs;
        for (gml::InstanceRecord* record : InstancesOf(object))
            xs.push_back(Real(record->instance, gml::kSlot_x));
        return xs;
    }
};

struct FrameCase {
    const char* name;
    double x;
    double frame;
};

class PartFrame : public ScreenParts, public testing::WithParamInterface<FrameCase> {};

// The sub-image follows x across the room, 9 at its left edge to 0 at its right, for both kinds.
TEST_P(PartFrame, FollowsTheHorizontalPosition)
{
    const FrameCase& c = GetParam();
    BuildParts(rm_13); // a room where part 97 stands still
    for (int32_t object : {int32_t(obj_screen_part_97), int32_t(obj_screen_part_139)}) {
        gml::GMLObjectInstance* part = Part(object, c.x);
        ASSERT_NE(part, nullptr);
        if (object == obj_screen_part_97)
            Frame();
        else
            gml::obj_screen_part_139_step(part, part); // the step alone: this kind always moves
        // The sub-image is the rounded form of the value in line_count: at x = 640 that is 9 - 4.5
        // = 4.5, shown as 5, and at 142.3 it is about 7.9994, shown as 8.
        EXPECT_EQ(Real(part, gml::kSlot_image_index), c.frame) << "object " << object;
        EXPECT_EQ(Real(part, gml::kSlot_line_count), 9 - c.x * (1 / (kRoomWidth / 9.0))) << "object " << object;
        gml::instance_destroy(part);
        Frame();
    }
}

// Each x lies between -100 and 1380, the limits past which a part is replaced. At 1350 the value
// is about -0.49, which gives 0, and at -60 about 9.42, which gives 9.
INSTANTIATE_TEST_SUITE_P(Cases, PartFrame,
                         testing::Values(FrameCase{"LeftEdge", 0, 9}, FrameCase{"Middle4Point5RoundsUp", 640, 5},
                                         FrameCase{"RightEdge", 1280, 0}, FrameCase{"BeyondTheRight", 1350, 0},
                                         FrameCase{"LeftOfTheRoomStays9", -60, 9},
                                         FrameCase{"ANinthIn", 142.3, 8}),
                         [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

struct SpeedCase {
    const char* name;
    int32_t object;
    int32_t room;
    double speed; // at the smallest size
};

class PartSpeed : public ScreenParts, public testing::WithParamInterface<SpeedCase> {};

TEST_P(PartSpeed, GrowsWithTheCubeOfTheSizeByRoom)
{
    const SpeedCase& c = GetParam();
    BuildParts(c.room);
    gml::GMLObjectInstance* small = Part(c.object, 400, kSmallest);
    gml::GMLObjectInstance* larger = Part(c.object, 400, 16384);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(Real(small, gml::kSlot_speed), c.speed);
    // Scaled up from the small part's speed: for a factor of 3, 1.265625 becomes 3 * 0.669921875 =
    // 2.009765625. The division and the factor 0.2 can round, hence the tolerant comparison.
    EXPECT_DOUBLE_EQ(Real(larger, gml::kSlot_speed), c.speed / kSmallestCube * (0.875 * 0.875 * 0.875));
    EXPECT_EQ(Real(small, gml::kSlot_prop_position_145), 0.75);
    EXPECT_EQ(Real(small, gml::kSlot_image_xscale), 0.75);
    EXPECT_EQ(Real(small, gml::kSlot_image_yscale), 1) << "the vertical scale stays";
    EXPECT_EQ(Real(small, gml::kSlot_y), 80 - 0.75 * 32) << "the creator's y is overwritten";
    EXPECT_EQ(Real(larger, gml::kSlot_y), 80 - 0.875 * 32);
    EXPECT_EQ(Real(small, gml::kSlot_x), 400) << "its x stays";
    EXPECT_EQ(*gml::Var(small, gml::kSlot_image_blend).ToColour(), *gml::c_black.ToColour());
    // Still 0 after the create; the step is what fills it, with 9 - 2.8125 = 6.1875 at x = 400.
    EXPECT_EQ(Real(small, gml::kSlot_line_count), 0);
    Frame();
    EXPECT_EQ(Real(small, gml::kSlot_x), 400 + c.speed) << "moved by the host's motion";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartSpeed,
    testing::Values(SpeedCase{"LeftwardRoom18", obj_screen_part_97, rm_18, -3 * kSmallestCube},
                    SpeedCase{"LeftwardRoom85", obj_screen_part_97, rm_85, -3 * kSmallestCube},
                    SpeedCase{"LeftwardRoom76", obj_screen_part_97, rm_76, -kSmallestCube},
                    SpeedCase{"LeftwardRoom116", obj_screen_part_97, rm_116, -4.5 * kSmallestCube},
                    SpeedCase{"LeftwardRoom156", obj_screen_part_97, rm_156, -7 * kSmallestCube},
                    SpeedCase{"LeftwardStandsStillElsewhere", obj_screen_part_97, rm_13, 0},
                    SpeedCase{"Rightward", obj_screen_part_139, rm_13, 3 * kSmallestCube},
                    SpeedCase{"RightwardAtAFifthInRoom115", obj_screen_part_139, rm_115, 3 * kSmallestCube * 0.2}),
    [](const testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

// Past x = -100 a leftward part is replaced in the same step by a fresh one at room_width + 100 (its own size,
// speed and height); until then it stays.
TEST_F(ScreenParts, ALeftwardPartPastItsEdgeIsReplacedAtTheRight)
{
    BuildParts(rm_13); // standing still, so the positions stay where they are put
    gml::GMLObjectInstance* part = Part(obj_screen_part_97, -100);
    Frames(2);
    EXPECT_EQ(Xs(obj_screen_part_97), (std::vector<double>{-100})) << "at -100 exactly it stays";
    gml::Var(part, gml::kSlot_x) = -100.5;
    ScriptRandom({16384}); // the new part's size
    Frame();
    EXPECT_EQ(Xs(obj_screen_part_97), (std::vector<double>{kRoomWidth + 100}));
    gml::GMLObjectInstance* fresh = InstancesOf(obj_screen_part_97).front()->instance;
    EXPECT_EQ(Real(fresh, gml::kSlot_y), 80 - 0.875 * 32);
    Frame();
    // At x = 1380 the formula gives about -0.70, which would round to -1, so this also holds the
    // sub-image to 0 at the lowest.
    EXPECT_EQ(Real(fresh, gml::kSlot_image_index), 0);
}

// Past room_width + 100 a rightward part is replaced by one 100 to 160 px left of the room: the position is drawn
// before the new part's size.
TEST_F(ScreenParts, ARightwardPartPastItsEdgeIsReplacedAtTheLeft)
{
    BuildParts(rm_13);
    gml::GMLObjectInstance* part = Part(obj_screen_part_139, kRoomWidth + 100);
    // This kind moves in every room tested, so without a speed of 0 the frame would carry it past
    // the edge to 1381.265625 and the check at the exact limit would fail.
    gml::Var(part, gml::kSlot_speed) = 0;
    Frame();
    EXPECT_EQ(Xs(obj_screen_part_139), (std::vector<double>{kRoomWidth + 100})) << "at the edge exactly it stays";
    gml::Var(part, gml::kSlot_x) = kRoomWidth + 100.5;
    ScriptRandom({16384, kSmallest}); // position -100 - 30, then the size 0.75
    Frame();
    ASSERT_EQ(InstancesOf(obj_screen_part_139).size(), 1u);
    gml::GMLObjectInstance* fresh = InstancesOf(obj_screen_part_139).front()->instance;
    EXPECT_NE(fresh, part);
    EXPECT_EQ(Real(fresh, gml::kSlot_x), -130 + 3 * kSmallestCube) << "made at -130, then one step of motion";
    // 80 - 0.75 * 32 = 56 shows that the second draw set the size; with the draws taken the other
    // way round it would be 52.
    EXPECT_EQ(Real(fresh, gml::kSlot_y), 56);
}

} // namespace
