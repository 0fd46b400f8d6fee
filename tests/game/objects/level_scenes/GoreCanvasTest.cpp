#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/level_scenes/effects/GoreCanvas.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "tests/game/objects/level_scenes/GoreEffectsWorld.h"

// Inside the fixture's namespace, so that nothing of it reaches the files batched after this one.
namespace goreeffectstest {
namespace {

TEST(GoreCanvasLookup, TheTablesNameTheHandlers)
{
    ExpectGoreEffectsRows({
        {obj_interactive_785, kGoreEffectsCreate, 0, &gml::obj_interactive_785_create},
        {obj_interactive_785, kGoreEffectsStep, 0, &gml::obj_interactive_785_step},
        {obj_interactive_785, kGoreEffectsDraw, 0, &gml::obj_interactive_785_draw},
        {obj_interactive_785, gml::eGMLEvent_Mouse, 53, &gml::obj_interactive_785_global_left_press},
        {obj_interactive_785, gml::eGMLEvent_Mouse, 54, &gml::obj_interactive_785_global_right_press},
        {obj_interactive_785, kGoreEffectsOther, 5, &gml::obj_interactive_785_room_end},
        {obj_interactive_785, gml::eGMLEvent_Mouse, 56, nullptr},
    });
}

// Every piece the presses throw is a plain record here, so that the draws are the canvas's own: per piece its
// place (y, x) when scattered, its speed and its direction when drawn.
class GoreCanvas : public GoreEffectsWorld {
protected:
    static constexpr double kMouseX = 100, kMouseY = 50;

    void ReadyCanvas()
    {
        for (int32_t piece : {obj_effect_782, obj_effect_783, obj_effect_788, obj_effect_789, obj_effect_790})
            m_plainPieces.push_back(piece);
        Ready();
        m_canvas = Make(obj_interactive_785, 0, 0);
        gml::mouse_x = kMouseX;
        gml::mouse_y = kMouseY;
    }
    void TearDown() override
    {
        gml::mouse_x = 0;
        gml::mouse_y = 0;
        GoreEffectsWorld::TearDown();
    }
    // A piece of the other family lying as given.
    gml::GMLObjectInstance* Piece(int32_t object, double x, double y, double speed, double frame)
    {
        gml::GMLObjectInstance* piece = Make(object, x, y);
        Slot(piece, gml::kSlot_speed) = speed;
        Slot(piece, gml::kSlot_image_index) = frame;
        return piece;
    }
    gml::GMLResourceRef* Canvas() { return Slot(m_canvas, gml::kSlot_scene_surface_237).ToSurface(); }
    // Splats: the bound before each and once more, the place (y, x) of each.
    static std::vector<int32_t> SplatDraws(int32_t bound, int32_t count)
    {
        std::vector<int32_t> draws;
        for (int32_t i = 0; i < count; ++i)
            draws.insert(draws.end(), {bound, 0, 0});
        draws.push_back(bound);
        return draws;
    }

    gml::GMLObjectInstance* m_canvas = nullptr;
};

// The canvas is a 1200 x 768 surface cleared to transparent black, drawn each frame at a third of its size at
// the room origin.
TEST_F(GoreCanvas, ACanvasThreeTimesTheRoomAreaDrawnAtAThird)
{
    ReadyCanvas();
    ASSERT_TRUE(gml::surface_exists(Canvas()));
    EXPECT_EQ(gml::surface_get_width(Canvas()), 1200);
    EXPECT_EQ(gml::surface_get_height(Canvas()), 768);
    GoreEffectsDrawCapture capture;
    DrawPass();
    const std::string surface = std::to_string(Slot(m_canvas, gml::kSlot_scene_surface_237).ToSurface()->GetIndex());
    EXPECT_EQ(capture.lines,
              std::vector<std::string>{"surface " + surface + " at (0, 0) scale (0.333333, 0.333333) colour 255 255 "
                                                              "255 alpha 1"});
}

// Resting drops (speed 0) and pools from frame 2 are painted at three times their place and scale, then
// destroyed; a moving drop and a younger pool are left alone. A resting piece outside the 400 x 256 area falls off
// the canvas but is destroyed all the same.
TEST_F(GoreCanvas, PaintsTheRestingPiecesAtThreeTimesTheirPlace)
{
    ReadyCanvas();
    gml::GMLObjectInstance* drop = Piece(obj_gore_15, 10, 20, 0, 3);
    Slot(drop, gml::kSlot_image_angle) = 30;
    Slot(drop, gml::kSlot_image_yscale) = -1;
    Slot(drop, gml::kSlot_image_blend) = gml::c_maroon;
    Slot(drop, gml::kSlot_image_alpha) = 0.5;
    Piece(obj_gore_15, 40, 20, 0.5, 1);
    Piece(obj_gore_15, 410, 300, 0, 1);
    Piece(obj_gore_14, 50, 60, 0, 2);
    Piece(obj_gore_14, 70, 60, 0, 1.9);
    GoreEffectsDrawCapture capture;
    StepPass();
    const std::string surface = std::to_string(Canvas()->GetIndex());
    EXPECT_EQ(capture.lines,
              (std::vector<std::string>{
                  "target " + surface,
                  "sprite 1244 frame 3 at (30, 60) scale (3, -3) angle 30 colour 128 0 0 alpha 0.5",
                  "sprite 1244 frame 1 at (1230, 900) scale (3, 3) angle 0 colour 255 255 255 alpha 1",
                  "sprite 1244 frame 2 at (150, 180) scale (3, 3) angle 0 colour 255 255 255 alpha 1",
                  "reset",
              }));
    EXPECT_EQ(Count(obj_gore_15), 1u) << "the moving drop stays";
    EXPECT_EQ(Count(obj_gore_14), 1u) << "the pool below frame 2 stays";
}

struct GoreCanvasLeftCase {
    const char* name;
    int32_t kindDraw;   // choose of 0, 1, 2, 3
    int32_t kind;
    std::vector<int32_t> kindDraws;
    int32_t object;     // what the kind throws
    size_t pieces;
    double direction;   // of every piece of the kind, at draws 0
};

class GoreCanvasLeftPress : public GoreCanvas, public testing::WithParamInterface<GoreCanvasLeftCase> {};

// The burst at the mouse: 18 drops in all directions, 6 sprays outward, 12 783s with friction 0.2 around a new
// facing, 2 splats, then the kind by choose: 6 216s outward (0), 1 or 2 kind C (1), 5 kind B (2) or 8 kind A
// (3) turned away from the canvas's own direction.
TEST_P(GoreCanvasLeftPress, BurstsAtTheMouse)
{
    const GoreCanvasLeftCase& c = GetParam();
    ReadyCanvas();
    const std::vector<int32_t> draws = EffectsJoin({EffectsRepeat(18 * 2, 0), EffectsRepeat(6 * 3, 0), {kHalf}, EffectsRepeat(12 * 4, 0),
                                             SplatDraws(0, 2), {c.kindDraw}, c.kindDraws});
    ScriptRandom(draws);
    gml::obj_interactive_785_global_left_press(m_canvas, m_canvas);
    EXPECT_EQ(GetRandomLeftCount(), 0);
    EXPECT_EQ(Int(m_canvas, gml::kSlot_enemy_type), c.kind);
    EXPECT_EQ(Real(m_canvas, gml::kSlot_facing), 180);
    ASSERT_EQ(Count(obj_gore_15), 18u);
    for (gml::GMLObjectInstance* drop : All(obj_gore_15)) {
        EXPECT_EQ(Position(drop), "(100, 50)");
        EXPECT_EQ(Real(drop, gml::kSlot_speed), 2);
    }
    ASSERT_EQ(Count(obj_gore_13), 6u);
    for (gml::GMLObjectInstance* spray : All(obj_gore_13)) {
        EXPECT_EQ(Position(spray), "(98, 48)");
        EXPECT_EQ(Real(spray, gml::kSlot_direction), 135) << "outward from the mouse";
        EXPECT_EQ(Real(spray, gml::kSlot_image_angle), 135);
    }
    ASSERT_EQ(Count(obj_effect_783), 12u);
    for (gml::GMLObjectInstance* spray : All(obj_effect_783)) {
        EXPECT_EQ(Position(spray), "(99, 49)");
        EXPECT_EQ(Real(spray, gml::kSlot_friction), 0.2);
        EXPECT_EQ(Real(spray, gml::kSlot_speed), 1);
        EXPECT_EQ(Real(spray, gml::kSlot_direction), 135) << "the facing - 45";
    }
    EXPECT_EQ(Count(obj_gore_14), 2u);
    EXPECT_EQ(Count(c.object), c.pieces);
    for (gml::GMLObjectInstance* piece : All(c.object)) {
        EXPECT_EQ(Real(piece, gml::kSlot_direction), c.direction);
        EXPECT_EQ(Real(piece, gml::kSlot_image_angle), c.direction);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GoreCanvasLeftPress,
    testing::Values(GoreCanvasLeftCase{"Kind0Sprays216", 0, 0, EffectsRepeat(6 * 3, 0), obj_effect_216, 6, 135},
                    // the bound round(r(1)) + 1 drawn before each piece and once more
                    GoreCanvasLeftCase{"Kind1OneC", 8192, 1, {0, 0, 0, 0}, obj_effect_789, 1, 170},
                    GoreCanvasLeftCase{"Kind1TwoC", 8192, 1, {kHalf, 0, 0, kHalf, 0, 0, kHalf}, obj_effect_789, 2, 170},
                    GoreCanvasLeftCase{"Kind2FiveB", kHalf, 2, EffectsRepeat(5 * 2, 0), obj_effect_788, 5, 0},
                    GoreCanvasLeftCase{"Kind3EightA", 24576, 3, EffectsRepeat(8 * 2, 0), obj_effect_790, 8, 200}),
    CaseName<GoreCanvasLeftCase>);

struct GoreCanvasRightCase {
    const char* name;
    int32_t splatBound;
    size_t splats;
    int32_t chanceDraw; // round(r(3)) = 2 throws 8 kind A
    size_t kindA;
};

class GoreCanvasRightPress : public GoreCanvas, public testing::WithParamInterface<GoreCanvasRightCase> {};

// The spray along a new facing: 22 drops within 90 degrees of it, three 782s straight back, 2 to 4 splats by the
// bound redrawn before every pass, and one press in three 8 kind A within 20 degrees of it.
TEST_P(GoreCanvasRightPress, SpraysAlongANewFacing)
{
    const GoreCanvasRightCase& c = GetParam();
    ReadyCanvas();
    std::vector<int32_t> draws = EffectsJoin({{kHalf / 2}, EffectsRepeat(22 * 4, 0), EffectsRepeat(3, 0), SplatDraws(c.splatBound, int32_t(c.splats)),
                                       {c.chanceDraw}, EffectsRepeat(c.kindA * 2, 0)});
    ScriptRandom(draws);
    gml::obj_interactive_785_global_right_press(m_canvas, m_canvas);
    EXPECT_EQ(GetRandomLeftCount(), 0);
    EXPECT_EQ(Real(m_canvas, gml::kSlot_facing), 90);
    ASSERT_EQ(Count(obj_gore_15), 22u);
    for (gml::GMLObjectInstance* drop : All(obj_gore_15)) {
        EXPECT_EQ(Position(drop), "(99, 49)");
        EXPECT_EQ(Real(drop, gml::kSlot_speed), 1);
        EXPECT_EQ(Real(drop, gml::kSlot_direction), 0) << "the facing - 90";
    }
    ASSERT_EQ(Count(obj_effect_782), 3u);
    for (gml::GMLObjectInstance* spray : All(obj_effect_782)) {
        EXPECT_EQ(Position(spray), "(100, 50)");
        EXPECT_EQ(Real(spray, gml::kSlot_speed), 2);
        EXPECT_EQ(Real(spray, gml::kSlot_direction), 270) << "straight back";
        EXPECT_EQ(Real(spray, gml::kSlot_image_angle), 270);
    }
    ASSERT_EQ(Count(obj_gore_14), c.splats);
    for (gml::GMLObjectInstance* splat : All(obj_gore_14))
        EXPECT_EQ(Position(splat), "(93, 43)");
    ASSERT_EQ(Count(obj_effect_790), c.kindA);
    for (gml::GMLObjectInstance* piece : All(obj_effect_790))
        EXPECT_EQ(Real(piece, gml::kSlot_direction), 110) << "the facing + 20";
}

INSTANTIATE_TEST_SUITE_P(Presses, GoreCanvasRightPress,
                         testing::Values(GoreCanvasRightCase{"TwoSplats", 0, 2, 0, 0},
                                         GoreCanvasRightCase{"ThreeSplatsAndKindA", kHalf, 3, 21845, 8},
                                         GoreCanvasRightCase{"FourSplatsNoKindAtThree", 32767, 4, 32767, 0}),
                         CaseName<GoreCanvasRightCase>);

// The canvas's surface is given back when the room ends, so a room entered again does not take another one.
TEST_F(GoreCanvas, TheRoomEndFreesTheCanvas)
{
    ReadyCanvas();
    gml::GMLResourceRef* canvas = Canvas();
    ASSERT_TRUE(gml::surface_exists(canvas));
    gml::event_perform(gml::GMLVarHandle(m_canvas), gml::GMLVarHandle(m_canvas), gml::eGMLEvent_Other, 5);
    EXPECT_FALSE(gml::surface_exists(canvas));
}

} // namespace
} // namespace goreeffectstest
