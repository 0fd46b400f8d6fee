/*
 * Checks the event handlers of objects 498 to 501, which together make up a light show drawn into
 * an off-screen layer. Object 499 owns the layer and the strobe: its step flips a global on/off
 * value and draws the beams of the 500s and the circles and beams of the 501s into the layer. A
 * 501 wanders within a rectangle in its own step and draws only its lamp in its own draw event.
 * Most tests call one handler directly, so no alarm or built-in motion runs in between, and random
 * draws are scripted in the order the handlers consume them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/set_pieces/LightShow.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/set_pieces/SetPieceDecorWorld.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/SourcePaths.h"

namespace setpiecedecortest {
namespace light_show_test {
namespace {

constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;

TEST(LightShowLookup, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    };
    // A nullptr row and a shared_empty_handler row are different results: object 500 has no step
    // handler to find at all, while an empty handler is still found by the lookup.
    const Row rows[] = {
        {obj_set_piece_part_498, kCreate, 0, &gml::obj_set_piece_part_498_create},
        {obj_set_piece_part_498, kStep, 0, &gml::shared_empty_handler},
        {obj_set_piece_part_498, kDraw, 0, &gml::shared_empty_handler},
        {obj_set_piece_part_499, kCreate, 0, &gml::obj_set_piece_part_499_create},
        {obj_set_piece_part_499, kStep, 0, &gml::obj_set_piece_part_499_step},
        {obj_set_piece_part_499, kDraw, 0, &gml::shared_empty_handler},
        {obj_set_piece_part_499, gml::eGMLEvent_Alarm, 0, &gml::obj_set_piece_part_499_alarm0},
        {obj_set_piece_part_499, gml::eGMLEvent_Other, 4, &gml::obj_set_piece_part_499_room_start},
        {obj_set_piece_part_499, gml::eGMLEvent_Other, 5, &gml::obj_set_piece_part_499_room_end},
        {obj_set_piece_part_500, kCreate, 0, &gml::obj_set_piece_part_500_create},
        {obj_set_piece_part_500, kStep, 0, nullptr},
        {obj_set_piece_part_500, kDraw, 0, &gml::obj_set_piece_part_500_draw},
        {obj_set_piece_part_501, kCreate, 0, &gml::obj_set_piece_part_501_create},
        {obj_set_piece_part_501, kStep, 0, &gml::obj_set_piece_part_501_step},
        {obj_set_piece_part_501, kDraw, 0, &gml::obj_set_piece_part_501_draw},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << row.object << " kind " << row.kind << " " << row.subevent;
}

// The helpers work on live instances through their slots, so a test can put a show or a spot into
// an exact state and then run a single handler on it.
class LightShow : public SetPieceDecorWorld {
protected:
    // The base class is torn down last because the loop still needs the instances and the surface
    // handles in their slots.
    void TearDown() override
    {
        // The room's end gives the layers back, as a room change would.
        for (gml::InstanceRecord* record : InstancesOf(obj_set_piece_part_499))
            gml::obj_set_piece_part_499_room_end(record->instance, record->instance);
        SetPieceDecorWorld::TearDown();
    }
    // Reads the slot afresh on each call, since a room start or a step may have replaced the layer
    // since the last look.
    static bool HasSurface(gml::GMLObjectInstance* show)
    {
        return gml::surface_exists(Slot(show, gml::kSlot_scene_surface_237).ToSurface());
    }
    static double On() { return gml::Global(kDecorLightShowOn).ToReal(); }
    // A spot at (x, y) whose lamp stands at (160, 120), moving at (hspeed, vspeed), in the rectangle 32..224 (y),
    // 80..272 (x).
    gml::GMLObjectInstance* Spot(double x, double y, double hspeed, double vspeed)
    {
        // The creation happens at the lamp's place because that is where the lamp stays; x and y
        // are overwritten only afterwards. The two scripted draws feed the create event's random
        // direction and its second random value.
        gml::GMLObjectInstance* spot = Make(obj_set_piece_part_501, 160, 120, {0, 0});
        // Slots 372 and 373 are the top and bottom limits, 374 and 375 the left and right ones.
        Slot(spot, gml::kSlot_room_amount_372) = 32;
        Slot(spot, gml::kSlot_room_amount_373) = 224;
        Slot(spot, gml::kSlot_room_amount_374) = 80;
        Slot(spot, gml::kSlot_room_amount_375) = 272;
        Slot(spot, gml::kSlot_x) = x;
        Slot(spot, gml::kSlot_y) = y;
        // Creation leaves the spot moving at speed 4, so both components are written, even when
        // they are 0, to replace that motion completely.
        Slot(spot, gml::kSlot_hspeed) = hspeed;
        Slot(spot, gml::kSlot_vspeed) = vspeed;
        return spot;
    }
};

// 498: seeds from its place, frame 0 at 0.25, a phase of floor(r(8)) halves, and the first view tilted by 5.
TEST_F(LightShow, TheTileSeedsAndTiltsTheView)
{
    BuildDecor();
    // The draw of 0.5 gives floor(0.5 x 8) = 4 halves, hence the 2 expected in line_count.
    gml::GMLObjectInstance* tile = Make(obj_set_piece_part_498, 40, 60, {DecorDraw(0.5)});
    EXPECT_EQ(Real(tile, gml::kSlot_setpiece_counter_215), 6);
    EXPECT_EQ(Real(tile, gml::kSlot_setpiece_value_567), 25);
    EXPECT_EQ(Real(tile, gml::kSlot_image_index), 0);
    EXPECT_EQ(Real(tile, gml::kSlot_image_speed), 0.25);
    EXPECT_EQ(Real(tile, gml::kSlot_line_count), 2);
    EXPECT_EQ(gml::view_angle.Index(0).ToReal(), 5);
}

// The layer is made at the view's size at creation, freed at the room's end and made again at a room start.
TEST_F(LightShow, TheLayerLivesFromCreateToRoomEnd)
{
    BuildDecor();
    gml::GMLObjectInstance* show = Make(obj_set_piece_part_499, 0, 0);
    ASSERT_TRUE(HasSurface(show));
    EXPECT_EQ(gml::surface_get_width(Slot(show, gml::kSlot_scene_surface_237).ToSurface()),
              gml::view_wview.Index(0).ToReal());
    EXPECT_EQ(gml::surface_get_height(Slot(show, gml::kSlot_scene_surface_237).ToSurface()),
              gml::view_hview.Index(0).ToReal());
    EXPECT_EQ(On(), 1);
    EXPECT_EQ(Real(show, kDecorStrobeSlot), 0);
    EXPECT_EQ(AlarmSteps(show), 200);
    gml::obj_set_piece_part_499_room_end(show, show);
    EXPECT_FALSE(HasSurface(show));
    // The second room end finds the layer already freed and has to cope with that; the room start
    // after it then makes a new one.
    gml::obj_set_piece_part_499_room_end(show, show);
    gml::obj_set_piece_part_499_room_start(show, show);
    EXPECT_TRUE(HasSurface(show));
}

// Steady for 200 steps, strobing for 260 (the show on every other step), steady for 60, strobing again.
TEST_F(LightShow, TheStrobeCycle)
{
    BuildDecor();
    gml::GMLObjectInstance* show = Make(obj_set_piece_part_499, 0, 0);
    std::vector<double> on;
    // on[i] holds the state after step i + 1. The alarm of 200 fires in step 200, so strobing
    // covers indices 199 to 458, the steady stretch 459 to 518, and strobing resumes at 519.
    for (int32_t frame = 1; frame <= 200 + 260 + 60 + 2; ++frame) {
        Frame();
        on.push_back(On());
    }
    EXPECT_TRUE(std::all_of(on.begin(), on.begin() + 199, [](double v) { return v == 1; })) << "steady first";
    EXPECT_EQ(on[199], 0) << "the 200th step strobes";
    EXPECT_EQ(on[200], 1);
    EXPECT_EQ(on[201], 0);
    // Index 199 is off and the state flips each step; 458 is 259 steps later, an odd number, so
    // the strobe ends with the show on.
    EXPECT_EQ(on[458], 1) << "the strobe's last step (260 steps, alternating from off)";
    EXPECT_TRUE(std::all_of(on.begin() + 459, on.begin() + 519, [](double v) { return v == 1; })) << "steady 60";
    EXPECT_EQ(on[519], 0) << "strobing again";
    EXPECT_EQ(Real(show, kDecorStrobeSlot), 1);
    // The alarm was set to 260 in step 520 and has counted down in steps 521 and 522.
    EXPECT_EQ(AlarmSteps(show), 258);
}

// Four beams 90 degrees apart, 80 px long, coloured by 0.71 x facing + 90 i; the light turns 4 a step, also while
// the strobe has the show dark, when its colours still move on but nothing is drawn.
TEST_F(LightShow, FourBeamsPerLightAlsoTurningInTheDark)
{
    BuildDecor();
    gml::GMLObjectInstance* show = Make(obj_set_piece_part_499, 0, 0);
    gml::GMLObjectInstance* light = Make(obj_set_piece_part_500, 100, 100, {0});
    EXPECT_EQ(Real(light, gml::kSlot_facing), 0);
    {
        // The inner block ends this capture before the dark step gets one of its own.
        SetPieceDecorCapture capture;
        gml::obj_set_piece_part_499_step(show, show);
        // Each beam mixes yellow toward orange by 0.5 + lengthdir_x(0.5, 0.71 x facing + 90 i). At
        // facing 0 the amounts are 1, 0.5, 0 and 0.5: full orange, the midpoint (green 208, blue
        // 32), full yellow and the midpoint again. The points lie 5 px out along each beam; y
        // grows downward, so the beam at 90 degrees is at (100, 95).
        EXPECT_EQ(capture.lines, (std::vector<std::string>{
                                     "blend 2",
                                     "triangle (105, 100) colour 255 160 64",
                                     "triangle (100, 95) colour 255 208 32",
                                     "triangle (95, 100) colour 255 255 0",
                                     "triangle (100, 105) colour 255 208 32",
                                     "blend 0",
                                 }));
    }
    // The beam loop counts in an instance slot, which therefore keeps its end value of 4.
    EXPECT_EQ(Real(light, gml::kSlot_loop_index), 4);
    EXPECT_EQ(Real(light, gml::kSlot_facing), 4);
    // Setting the strobe by hand saves running 200 steps; the show is on at this point, so the
    // next step flips it off.
    Slot(show, kDecorStrobeSlot) = 1;
    SetPieceDecorCapture dark;
    gml::obj_set_piece_part_499_step(show, show);
    EXPECT_EQ(On(), 0);
    EXPECT_EQ(dark.triangles, 0);
    EXPECT_EQ(Real(light, gml::kSlot_facing), 8);
    // The colour is worked out before the light turns, so the second step uses facing 4, not 8.
    // The slot is overwritten beam by beam and ends with beam 3, hence the 270.
    const gml::GMLColour expected =
        gml::merge_color(*gml::c_yellow.ToColour(), *gml::c_orange.ToColour(), 0.5 + gml::lengthdir_x(0.5, 0.71 * 4 + 270));
    EXPECT_EQ(gml::color_get_green(*Slot(light, gml::kSlot_current_colour).ToColour()), gml::color_get_green(expected))
        << "the last beam's colour, updated in the dark";
}

// One step's drawing into the layer: target, the first view's projection with its tilt, the grey clear, blend 2,
// the beams, the spot (circle and beam from the lamp), blend 0, reset.
TEST_F(LightShow, OneStepsLayerDrawing)
{
    BuildDecor();
    // A tilt other than 0 makes the view's angle visible in the recorded projection.
    gml::view_angle.Index(0) = 5;
    gml::GMLObjectInstance* show = Make(obj_set_piece_part_499, 0, 0);
    gml::GMLObjectInstance* light = Make(obj_set_piece_part_500, 100, 100, {0});
    gml::GMLObjectInstance* spot = Spot(200, 120, 0, 0);
    // The spot's own step, which would set angle, size and colour, is not run here. Fixed values
    // keep the golden text independent of random draws.
    Slot(spot, gml::kSlot_image_angle) = 0;
    Slot(spot, gml::kSlot_image_xscale) = 1.25;
    Slot(spot, gml::kSlot_current_colour) = gml::c_red;
    (void)light;
    // Throws away what creating the instances recorded, so the golden file holds the one step
    // only.
    Draws().Take();
    gml::obj_set_piece_part_499_step(show, show);
    KIT_EXPECT_GOLDEN(Draws().Take(), std::string(SET_PIECES_GOLDEN_DIR) + "/light_show_step.txt");
}

// Mended: a layer lost between room starts is made again by the step before anything is drawn into it.
TEST_F(LightShow, ALostLayerIsMadeAgainBeforeDrawing)
{
    BuildDecor();
    gml::GMLObjectInstance* show = Make(obj_set_piece_part_499, 0, 0);
    Make(obj_set_piece_part_500, 100, 100, {0});
    // Frees the surface without telling the show, whose slot goes on holding the dead handle.
    gml::surface_free(Slot(show, gml::kSlot_scene_surface_237).ToSurface());
    ASSERT_FALSE(HasSurface(show));
    Draws().Take();
    gml::obj_set_piece_part_499_step(show, show);
    EXPECT_TRUE(HasSurface(show));
    const std::vector<std::string> lines = Draws().Take();
    // Finds the first line that begins with the given text, or end() if there is none.
    const auto at = [&lines](const std::string& start) {
        return std::find_if(lines.begin(), lines.end(),
                            [&start](const std::string& line) { return line.rfind(start, 0) == 0; });
    };
    const auto created = at("surface create"), target = at("surface target"), reset = at("surface reset");
    ASSERT_NE(reset, lines.end());
    // A missing create line yields end() and fails here. A missing target line would pass this
    // check but fail in the loop below, where no line can lie after end().
    EXPECT_LT(created, target) << "made before the step targets it";
    int32_t beams = 0;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        if (line->rfind("triangles", 0) != 0)
            continue;
        ++beams;
        EXPECT_TRUE(line > target && line < reset) << "drawn into the layer only";
    }
    EXPECT_EQ(beams, 4);
}

// The lamp: sprite 867 frame 0 where the spot was made, unscaled, turned toward the spot.
TEST_F(LightShow, TheLampStaysAndTurns)
{
    BuildDecor();
    // The draws give direction 0.25 x 360 = 90 and counter 0.5 x 255 = 127.5.
    gml::GMLObjectInstance* spot = Make(obj_set_piece_part_501, 160, 120, {DecorDraw(0.25), DecorDraw(0.5)});
    EXPECT_EQ(Real(spot, gml::kSlot_direction), 90);
    EXPECT_EQ(Real(spot, gml::kSlot_speed), 4);
    EXPECT_EQ(Real(spot, gml::kSlot_setpiece_counter_215), 127.5);
    // Straight above the lamp at (160, 120): with y growing downward, the lamp has to turn to 90
    // to face the spot.
    Slot(spot, gml::kSlot_x) = 160;
    Slot(spot, gml::kSlot_y) = 60;
    Slot(spot, gml::kSlot_image_xscale) = 2;
    ScriptRandom({0, 0, 0, 0});
    gml::obj_set_piece_part_501_step(spot, spot);
    EXPECT_EQ(Real(spot, gml::kSlot_image_angle), 90);
    SetPieceDecorCapture capture;
    gml::obj_set_piece_part_501_draw(spot, spot);
    // The sprite appears at the lamp's place, not at the spot's (160, 60), and in plain white
    // rather than the spot's colour.
    EXPECT_EQ(capture.lines,
              (std::vector<std::string>{"sprite 867 frame 0 at (160, 120) angle 90 colour 255 255 255 alpha 1"}));
}

struct SpotCourseCase {
    const char* name;
    double x, y, hspeed, vspeed;
    double hspeedAfter, vspeedAfter;
};

class LightShowSpotCourse : public LightShow, public testing::WithParamInterface<SpotCourseCase> {};

// The rectangle with a 16-px margin turns the spot back toward its inside, also from outside it.
TEST_P(LightShowSpotCourse, TurnsBackIntoItsRectangle)
{
    const SpotCourseCase& c = GetParam();
    BuildDecor();
    gml::GMLObjectInstance* spot = Spot(c.x, c.y, c.hspeed, c.vspeed);
    // Zeros for course, saturation, hue and halt trigger neither a course change nor a stop, so
    // only the rectangle can alter the speed.
    ScriptRandom({0, 0, 0, 0});
    gml::obj_set_piece_part_501_step(spot, spot);
    EXPECT_NEAR(Real(spot, gml::kSlot_hspeed), c.hspeedAfter, 1e-9);
    EXPECT_NEAR(Real(spot, gml::kSlot_vspeed), c.vspeedAfter, 1e-9);
}

// With the margin the free range is 48 to 208 in y and 96 to 256 in x, so 47, 209, 95 and 257 are
// each one pixel past it, while 48 itself does not turn. The last case starts far outside but
// already heads inward: the sign is chosen by the side crossed, whereas a plain reversal would
// send the spot out again.
INSTANTIATE_TEST_SUITE_P(Edges, LightShowSpotCourse,
                         testing::Values(SpotCourseCase{"Inside", 160, 120, 2, -3, 2, -3},
                                         SpotCourseCase{"Top", 160, 47, 0, -4, 0, 4},
                                         SpotCourseCase{"TopAtTheMargin", 160, 48, 0, -4, 0, -4},
                                         SpotCourseCase{"Bottom", 160, 209, 0, 4, 0, -4},
                                         SpotCourseCase{"Left", 95, 120, -4, 0, 4, 0},
                                         SpotCourseCase{"Right", 257, 120, 4, 0, -4, 0},
                                         SpotCourseCase{"OutsideKeepsComingBack", 160, 0, 0, 4, 0, 4}),
                         DecorCaseName<SpotCourseCase>);

// Pushed against a wall vertically, the spot is put back each step (sliding along it) rather than bounced; a
// wall ahead sideways bounces it.
TEST_F(LightShow, ASpotSlidesAlongAWallAndBouncesOffItsSide)
{
    // Both spots start well inside the rectangle's margin, so any change comes from the wall.
    BuildDecor({{100001, obj_wall_3, 160, 128, 0}});
    gml::GMLObjectInstance* spot = Spot(168, 118, 0, 8);
    ScriptRandom({0, 0, 0, 0});
    gml::obj_set_piece_part_501_step(spot, spot);
    // The step subtracts the vertical speed in advance (118 - 8 = 110). The built-in motion that
    // follows in a full frame adds the 8 again, so the height holds while any sideways movement
    // continues.
    EXPECT_EQ(Real(spot, gml::kSlot_y), 110) << "the move into the wall taken back";
    EXPECT_EQ(Real(spot, gml::kSlot_vspeed), 8) << "not bounced";
    // No vertical speed here, so only the sideways wall test can act.
    gml::GMLObjectInstance* side = Spot(150, 136, 8, 0);
    ScriptRandom({0, 0, 0, 0});
    gml::obj_set_piece_part_501_step(side, side);
    EXPECT_EQ(Real(side, gml::kSlot_hspeed), -8);
}

// The number of draws depends on the outcome: a course change takes an extra one, the size of the
// turn, right after the first, and a start takes one more at the end for the new direction.
struct SpotChanceCase {
    const char* name;
    double speed;
    std::vector<int32_t> draws; // course, saturation, hue, halt[, new direction]
    double speedAfter, directionAfter;
};

class LightShowSpotChance : public LightShow, public testing::WithParamInterface<SpotChanceCase> {};

// A course change 1 in 15 (+-45), a stop 1 in 90 while moving (50 + 10 x 4), a start 1 in 50 while still.
TEST_P(LightShowSpotChance, ChangesCourseStopsAndStarts)
{
    const SpotChanceCase& c = GetParam();
    BuildDecor();
    gml::GMLObjectInstance* spot = Spot(160, 120, 0, 0);
    Slot(spot, gml::kSlot_direction) = 90;
    Slot(spot, gml::kSlot_speed) = c.speed;
    ScriptRandom(c.draws);
    gml::obj_set_piece_part_501_step(spot, spot);
    EXPECT_EQ(Real(spot, gml::kSlot_speed), c.speedAfter);
    EXPECT_NEAR(Real(spot, gml::kSlot_direction), c.directionAfter, 1e-9);
}

// A draw of 2 / n scaled by n comes to 2, which triggers the change, while 0 does not. The turn is
// -45 + 0.75 x 90 = 22.5, so 90 becomes 112.5. At speed 4 the halt draw is scaled by 90, so 2 / 50
// gives 3.6 and misses; at speed 0 it is scaled by 50 and hits. The start's 0.5 gives direction
// 180.
INSTANTIATE_TEST_SUITE_P(
    Chances, LightShowSpotChance,
    testing::Values(SpotChanceCase{"Nothing", 4, {0, 0, 0, 0}, 4, 90},
                    SpotChanceCase{"CourseChange", 4, {DecorDraw(2.0 / 15), DecorDraw(0.75), 0, 0, 0}, 4, 112.5},
                    SpotChanceCase{"Stops", 4, {0, 0, 0, DecorDraw(2.0 / 90)}, 0, 90},
                    SpotChanceCase{"NoStopOnAFiftyDraw", 4, {0, 0, 0, DecorDraw(2.0 / 50)}, 4, 90},
                    SpotChanceCase{"Starts", 0, {0, 0, 0, DecorDraw(2.0 / 50), DecorDraw(0.5)}, 4, 180}),
    DecorCaseName<SpotChanceCase>);

// The spot's colour: make_color_hsv(hue, saturation, 255), the saturation drawn before the hue; its size grows
// with the distance from the lamp (1 + d / 256).
TEST_F(LightShow, TheSpotsColourAndSize)
{
    BuildDecor();
    // A distance of 128 from the lamp gives the size 1 + 128 / 256 = 1.5.
    gml::GMLObjectInstance* spot = Spot(160, 120 + 128, 0, 0);
    // Only the saturation draw is non-zero: 0.5 x 255 is cut to 127. If the hue were drawn first,
    // the saturation would be 0 and the colour white, which the green check below would catch; red
    // is 255 either way.
    ScriptRandom({0, DecorDraw(0.5), 0, 0});
    gml::obj_set_piece_part_501_step(spot, spot);
    const gml::GMLColour& colour = *Slot(spot, gml::kSlot_current_colour).ToColour();
    const gml::GMLColour expected = gml::make_color_hsv(0, 127, 255);
    EXPECT_EQ(gml::color_get_red(colour), gml::color_get_red(expected));
    EXPECT_EQ(gml::color_get_green(colour), gml::color_get_green(expected)) << "saturation 127, hue 0";
    EXPECT_EQ(Real(spot, gml::kSlot_image_xscale), 1.5);
    EXPECT_EQ(Real(spot, gml::kSlot_image_yscale), 1.5);
}

} // namespace
} // namespace light_show_test
} // namespace setpiecedecortest
