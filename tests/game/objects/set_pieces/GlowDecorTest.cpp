#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/set_pieces/GlowDecor.h"
#include "game/objects/world/SharedEventBodies.h"
#include "gml/builtins/values/GMLColours.h"
#include "tests/game/objects/set_pieces/SetPieceDecorWorld.h"

namespace setpiecedecortest {
namespace glow_decor_test {
namespace {

constexpr int32_t kCreate = gml::eGMLEvent_Create, kDraw = gml::eGMLEvent_Draw;

TEST(GlowDecorLookup, TheTablesNameTheHandlers)
{
    const gml::GMLEventHandler small = &gml::shared_draw_with_small_shadow, self = &gml::shared_draw_self;
    struct Row {
        int32_t object;
        gml::GMLEventHandler create, draw;
    };
    const Row rows[] = {
        {obj_decor_223, &gml::obj_decor_223_create, &gml::obj_decor_223_draw},
        {obj_decor_268, &gml::obj_decor_268_create, &gml::obj_decor_268_draw},
        {obj_decor_287, &gml::obj_decor_287_create, &gml::obj_decor_287_draw},
        {obj_decor_288, &gml::obj_decor_287_create, &gml::obj_decor_288_draw},
        {obj_decor_289, &gml::obj_decor_289_create, &gml::obj_decor_289_draw},
        {obj_decor_634, &gml::obj_decor_634_create, small},
        {obj_decor_635, &gml::obj_decor_287_create, small},
        {obj_obstacle_636, &gml::obj_decor_287_create, small},
        {obj_decor_637, &gml::obj_decor_637_create, self},
        {obj_decor_663, &gml::obj_decor_287_create, small},
        {obj_decor_664, &gml::obj_decor_287_create, small},
        {obj_decor_667, &gml::obj_decor_637_create, small},
        {obj_decor_670, &gml::obj_decor_287_create, self},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, kCreate, 0), row.create) << row.object;
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, kDraw, 0), row.draw) << row.object;
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, gml::eGMLEvent_Step, 0), nullptr) << row.object;
    }
}

TEST(GlowDecorRows, FourGlowDraws)
{
    ASSERT_EQ(gml::GlowDrawRows().size(), 4u);
    EXPECT_EQ(gml::GlowDrawRows()[2].fixedFrame, 2) << "288 always shows frame 2 of its glow";
    EXPECT_TRUE(gml::GlowDrawRows()[3].shadowBelow) << "only 289 draws its own shadow";
}

class GlowDecor : public SetPieceDecorWorld {};

// The cross-fade: the weight loses 0.01 a drawn frame and is compared with 0 in doubles, so it is just below 0
// after 100 reductions and the frame changes at the 101st draw.
TEST_F(GlowDecor, TheFadeLastsAHundredAndOneDraws)
{
    BuildDecor();
    gml::GMLObjectInstance* glow = Make(obj_decor_223, 64, 48, {0});
    EXPECT_EQ(Real(glow, gml::kSlot_slide_progress), 1);
    EXPECT_EQ(Real(glow, gml::kSlot_image_speed), 0);
    for (int32_t draw = 0; draw < 100; ++draw)
        DrawPass();
    EXPECT_EQ(Real(glow, gml::kSlot_image_index), 0);
    EXPECT_LT(Real(glow, gml::kSlot_slide_progress), 0) << "just below 0 after 100 reductions";
    EXPECT_GT(Real(glow, gml::kSlot_slide_progress), -0.001);
    DrawPass();
    EXPECT_EQ(Real(glow, gml::kSlot_image_index), 1);
    EXPECT_EQ(Real(glow, gml::kSlot_slide_progress), 1);
}

// The tint swings from light grey (phase 0) to grey (phase 180) and back over 120 draws, 3 degrees a draw.
TEST_F(GlowDecor, TheTintRepeatsEveryHundredAndTwentyDraws)
{
    BuildDecor();
    gml::GMLObjectInstance* glow = Make(obj_decor_223, 64, 48, {0});
    std::vector<double> reds;
    for (int32_t draw = 0; draw <= 120; ++draw) {
        DrawPass();
        reds.push_back(std::round(gml::color_get_red(*Slot(glow, gml::kSlot_text_colour).ToColour()) * 255));
    }
    EXPECT_EQ(reds[0], 192);
    EXPECT_EQ(reds[60], 128) << "phase 180: c_gray";
    EXPECT_EQ(reds[120], 192) << "phase 360: light grey again";
    EXPECT_EQ(Real(glow, gml::kSlot_facing), 363);
}

// Draw-driven: an invisible instance stands still, and a frame with two views advances it twice.
TEST_F(GlowDecor, AdvancesOncePerDrawnView)
{
    BuildDecor({}, true);
    gml::GMLObjectInstance* glow = Make(obj_decor_223, 64, 48, {0});
    Frame();
    EXPECT_EQ(Real(glow, gml::kSlot_facing), 6) << "two views drawn";
    Slot(glow, gml::kSlot_visible) = 0;
    Frame();
    EXPECT_EQ(Real(glow, gml::kSlot_facing), 6) << "not drawn, not advanced";
}

// Two instances start their pulse from their own random phases.
TEST_F(GlowDecor, TwoInstancesPulseOutOfStep)
{
    BuildDecor();
    gml::GMLObjectInstance* first = Make(obj_decor_223, 64, 48, {0});
    gml::GMLObjectInstance* second = Make(obj_decor_223, 96, 48, {DecorDraw(0.5)});
    EXPECT_EQ(Real(first, gml::kSlot_facing), 0);
    EXPECT_EQ(Real(second, gml::kSlot_facing), 180);
}

// One draw: additive, the current frame in black merged toward the tint by the weight, the next frame by the
// rest, unrotated, then the normal blend.
TEST_F(GlowDecor, OneDrawCrossFadesTwoFramesAdditively)
{
    BuildDecor();
    gml::GMLObjectInstance* glow = Make(obj_decor_223, 64, 48, {0});
    Slot(glow, gml::kSlot_image_index) = 3;
    Slot(glow, gml::kSlot_image_angle) = 30;
    Slot(glow, gml::kSlot_slide_progress) = 0.25;
    SetPieceDecorCapture capture;
    DrawPass();
    EXPECT_EQ(capture.lines, (std::vector<std::string>{
                                 "blend 1",
                                 "sprite 1244 frame 3 at (64, 48) angle 0 colour 48 48 48 alpha 1",
                                 "sprite 1244 frame 4 at (64, 48) angle 0 colour 144 144 144 alpha 1",
                                 "blend 0",
                             }));
    EXPECT_EQ(Real(glow, gml::kSlot_slide_progress), 0.24);
}

struct GlowCreateCase {
    const char* name;
    int32_t object;
    std::vector<int32_t> draws;
    double lineCount, facing, hue, imageSpeed, imageIndex;
};

class GlowFamilyCreate : public SetPieceDecorWorld, public testing::WithParamInterface<GlowCreateCase> {};

// -1: the create leaves the variable unwritten.
TEST_P(GlowFamilyCreate, SetsTheRowsValues)
{
    const GlowCreateCase& c = GetParam();
    BuildDecor();
    gml::GMLObjectInstance* decor = Make(c.object, 64, 48, c.draws);
    EXPECT_EQ(Real(decor, gml::kSlot_line_count), c.lineCount);
    if (c.facing >= 0)
        EXPECT_EQ(Real(decor, gml::kSlot_facing), c.facing);
    else
        EXPECT_TRUE(Slot(decor, gml::kSlot_facing).GetType() == gml::eGMLVarType_Undefined);
    if (c.hue >= 0)
        EXPECT_EQ(Real(decor, gml::kSlot_setpiece_counter_215), c.hue);
    else
        EXPECT_TRUE(Slot(decor, gml::kSlot_setpiece_counter_215).GetType() == gml::eGMLVarType_Undefined);
    EXPECT_EQ(Real(decor, gml::kSlot_image_speed), c.imageSpeed);
    EXPECT_EQ(Real(decor, gml::kSlot_image_index), c.imageIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, GlowFamilyCreate,
    testing::Values(GlowCreateCase{"Decor268", obj_decor_268, {}, 0, -1, -1, 0, 0},
                    GlowCreateCase{"Decor287", obj_decor_287, {}, 0, 0, -1, 0, 0},
                    GlowCreateCase{"Decor288", obj_decor_288, {}, 0, 0, -1, 0, 0},
                    GlowCreateCase{"Obstacle636", obj_obstacle_636, {}, 0, 0, -1, 0, 0},
                    GlowCreateCase{"Decor670", obj_decor_670, {}, 0, 0, -1, 0, 0},
                    GlowCreateCase{"Decor637", obj_decor_637, {}, 0, 0, -1, 0, 0},
                    GlowCreateCase{"Decor667", obj_decor_667, {}, 0, 0, -1, 0, 0},
                    GlowCreateCase{"Decor634RandomFrame", obj_decor_634, {DecorDraw(0.375)}, 0, 0, -1, 0, 37.5},
                    GlowCreateCase{"Decor289AnimatesItself", obj_decor_289, {}, 0, -1, 0, 0.2, 0}),
    DecorCaseName<GlowCreateCase>);

struct GlowDrawCase {
    const char* name;
    int32_t object;
    std::vector<int32_t> draws; // the draw's random numbers, the inner draw first
    std::vector<std::string> lines;
    double lineCount, facing;
};

class GlowFamilyDraw : public SetPieceDecorWorld, public testing::WithParamInterface<GlowDrawCase> {};

// One draw of each glow body from line_count 5.5 (glow frame 5, i.e. 1 of four), facing 90 (the pink-cyan
// midpoint) and hue 0, at (64, 48), own frame 1, blend white, alpha 1.
TEST_P(GlowFamilyDraw, DrawsTheOwnSpriteThenTheGlow)
{
    const GlowDrawCase& c = GetParam();
    BuildDecor();
    gml::GMLObjectInstance* decor = Make(c.object, 64, 48);
    Slot(decor, gml::kSlot_image_speed) = 0;
    Slot(decor, gml::kSlot_image_index) = 1;
    Slot(decor, gml::kSlot_line_count) = 5.5;
    Slot(decor, gml::kSlot_facing) = 90;
    Slot(decor, gml::kSlot_setpiece_counter_215) = 0;
    ScriptRandom(c.draws);
    SetPieceDecorCapture capture;
    DrawPass();
    EXPECT_EQ(capture.lines, c.lines);
    EXPECT_DOUBLE_EQ(Real(decor, gml::kSlot_line_count), c.lineCount);
    EXPECT_EQ(Real(decor, gml::kSlot_facing), c.facing);
}

// 268: light grey half way to white; 287: the pink-cyan midpoint (127.5 127.5 255) toward white by
// r(r(0.5) + 0.25), the inner draw first (32767: a limit of nearly 0.75, then half of it); 288: the same midpoint
// toward grey by r(0.5) + 0.25 = 0.5, frame 2 always; 289: red at hue 0 toward white by the same nested draw, its
// shadow at (65, 50) first and the top layer after the blend reset.
INSTANTIATE_TEST_SUITE_P(
    Objects, GlowFamilyDraw,
    testing::Values(
        GlowDrawCase{"Decor268",
                     obj_decor_268,
                     {DecorDraw(0.5)},
                     {"sprite 1244 frame 1 at (64, 48) angle 0 colour 255 255 255 alpha 1", "blend 1",
                      "sprite 502 frame 5 at (64, 48) angle 0 colour 224 224 224 alpha 1", "blend 0"},
                     5.7,
                     90},
        GlowDrawCase{"Decor287",
                     obj_decor_287,
                     {32767, DecorDraw(0.5)},
                     {"sprite 1244 frame 1 at (64, 48) angle 0 colour 255 255 255 alpha 1", "blend 1",
                      "sprite 523 frame 5 at (64, 48) angle 0 colour 175 175 255 alpha 1", "blend 0"},
                     5.7,
                     90.5},
        GlowDrawCase{"Decor288",
                     obj_decor_288,
                     {DecorDraw(0.5)},
                     {"sprite 1244 frame 1 at (64, 48) angle 0 colour 255 255 255 alpha 1", "blend 1",
                      "sprite 529 frame 2 at (64, 48) angle 0 colour 128 128 192 alpha 1", "blend 0"},
                     5.5,
                     90.5},
        GlowDrawCase{"Decor289",
                     obj_decor_289,
                     {32767, DecorDraw(0.5)},
                     {"sprite 1244 frame 1 at (65, 50) angle 0 colour 0 0 0 alpha 0.5",
                      "sprite 1244 frame 1 at (64, 48) angle 0 colour 255 255 255 alpha 1", "blend 1",
                      "sprite 525 frame 5 at (64, 48) angle 0 colour 255 96 96 alpha 1", "blend 0",
                      "sprite 534 frame 0 at (64, 48) angle 0 colour 255 255 255 alpha 0.25"},
                     5.7,
                     90}),
    DecorCaseName<GlowDrawCase>);

// The hue grows without bound: at 256 make_color_hsv still gives red (255 and above are red).
TEST_F(GlowDecor, TheHueKeepsGrowingAndIsRedPastTheTop)
{
    BuildDecor();
    gml::GMLObjectInstance* decor = Make(obj_decor_289, 64, 48);
    Slot(decor, gml::kSlot_setpiece_counter_215) = 256;
    ScriptRandom({0, 0});
    SetPieceDecorCapture capture;
    DrawPass();
    ASSERT_EQ(capture.sprites.size(), 4u);
    EXPECT_EQ(capture.sprites[2].spriteIndex, spr_525);
    EXPECT_EQ(capture.sprites[2].red, 1.0f);
    EXPECT_EQ(capture.sprites[2].green, 0.0f);
    EXPECT_EQ(capture.sprites[2].blue, 0.0f);
    EXPECT_EQ(Real(decor, gml::kSlot_setpiece_counter_215), 257);
}

} // namespace
} // namespace glow_decor_test
} // namespace setpiecedecortest
