/*
 * Runs the view built-ins and the window mouse built-ins against a headless world and checks what
 * they leave in the world's camera, draw log and room manager. The projection tests call a
 * built-in, then push room points through the camera's view-projection matrix to see where they
 * land. The draw-order test swaps in its own draw handlers, runs one draw pass and reads the
 * logged batches back. The pointer test writes raw positions into the input mapper and reads them
 * through the built-ins.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <climits>

#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/framework/PInputMapper.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "host/world/rooms/RoomManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace gml::res;
using kit::FixtureWorld;
using Lines = std::vector<std::string>;
using kvo::Vectormath::Scalar::Aos::Vector4;

// A 16 x 16 sprite; a wall (depth 10, drawn first) and an enemy (depth -20) in a 320 x 180 room.
FixtureWorld ViewWorld()
{
    FixtureWorld world;
    world.AddSprite({spr_1, "spr_view", 16, 16});
    world.Object(obj_wall, -1, 10, spr_1).Object(obj_enemy_30, -1, -20, spr_1);
    // The draw handlers further down repeat (40, 48) and (64, 64) as literals, so moving an
    // instance here does not move what they draw.
    world.Room(rm_1, 320, 180, {{100001, obj_wall, 40, 48, 0}, {100002, obj_enemy_30, 64, 64, 0}});
    return world;
}

class ViewsWorldTest : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        Build(ViewWorld());
        // The enemy object stands in as a plain actor here: without the create and step it inherits.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(obj_enemy_30, kind);
        Without(obj_enemy_30, gml::eGMLEvent_Alarm, 0);
        for (int32_t other : {4, 7})
            Without(obj_enemy_30, gml::eGMLEvent_Other, other);
        // One frame runs first and its draw log is thrown away, so a test sees only the draws it
        // causes itself.
        Frame();
        Draws().Take();
    }

    // Where a room point lands on the target, in normalised device coordinates (-1..1, y up).
    std::pair<float, float> Ndc(float x, float y)
    {
        // Room y grows downwards and world y upwards, hence the minus sign. The matrix is read at
        // the time of the call, so the projection under test has to be set first.
        const Vector4 clip = World().Camera().m_viewProjectionMatrix * Vector4(x, -y, 0.0f, 1.0f);
        return {clip.getX() / clip.getW(), clip.getY() / clip.getW()};
    }
};

TEST_F(ViewsWorldTest, TheProjectionShowsItsRectangleOnTheWholeTarget)
{
    struct Case {
        const char* name;
        double x, y, w, h;
        float roomX, roomY, ndcX, ndcY;
    } cases[] = {{"top-left corner", 0, 0, 640, 360, 0, 0, -1, 1},
                 {"bottom-right corner", 0, 0, 640, 360, 640, 360, 1, -1},
                 {"centre", 0, 0, 640, 360, 320, 180, 0, 0},
                 {"moved rectangle's corner", 100, 50, 200, 100, 100, 50, -1, 1},
                 {"moved rectangle's far corner", 100, 50, 200, 100, 300, 150, 1, -1}};
    for (const Case& c : cases) {
        // The last two cases use a rectangle of 200 x 100 at (100, 50), so its far corner is room
        // (300, 150) and must land on (1, -1).
        gml::d3d_set_projection_ortho(c.x, c.y, c.w, c.h, 0.0);
        const auto [x, y] = Ndc(c.roomX, c.roomY);
        EXPECT_FLOAT_EQ(x, c.ndcX) << c.name;
        EXPECT_FLOAT_EQ(y, c.ndcY) << c.name;
    }
    gml::d3d_set_projection_ortho(0, 0, 640, 360, 0);
    // The camera keeps half the height, 360 / 2 = 180, while the aspect is the full width over the
    // full height.
    EXPECT_EQ(World().Camera().m_height, 180.0f);
    EXPECT_EQ(World().Camera().m_aspect, 640.0f / 360.0f);
    EXPECT_TRUE(World().Rooms().HasProjectionOverride());
}

TEST_F(ViewsWorldTest, AnglesTurnAboutTheCentreByTheirRemainderKeepingTheSign)
{
    const auto landing = [&](double angle) {
        gml::d3d_set_projection_ortho(0, 0, 640, 360, angle);
        return Ndc(420, 180); // 100 right of the centre
    };
    // These two compare the floats exactly, without the tolerance used further down.
    EXPECT_EQ(landing(450), landing(90)) << "450 turns as 90";
    EXPECT_EQ(landing(-270), landing(90));
    const auto [x90, y90] = landing(90);
    EXPECT_NEAR(x90, 0.0f, 1e-6f);
    // After the quarter turn the 100 pixels lie along the vertical axis, so they are measured
    // against the half height of 180 and no longer against the half width of 320.
    EXPECT_NEAR(y90, -100.0f / 180.0f, 1e-6f) << "a camera turned a quarter anticlockwise shows the right below";
    // At 30 degrees x is 100 * cos 30 / 320, about 0.27, for both signs, and y is 50 / 180, about
    // 0.28, below the centre for +30 and above it for -30.
    const auto [xMinus, yMinus] = landing(-30);
    const auto [xPlus, yPlus] = landing(30);
    EXPECT_FLOAT_EQ(xMinus, xPlus);
    EXPECT_FLOAT_EQ(yMinus, -yPlus) << "-30 turns the other way";
    EXPECT_GT(yMinus, 0.0f);
}

TEST_F(ViewsWorldTest, TheWidescreenFormTruncatesTheHeightAndMakesTheWidth16By9)
{
    // The width passed in, 999, has no effect: 360.7 becomes 360 and the width follows as 360 * 16
    // / 9 = 640.
    gml::d3d_set_projection_ortho_widescreen(0, 0, 999, 360.7, 0);
    EXPECT_EQ(World().Camera().m_height, 180.0f);
    EXPECT_EQ(World().Camera().m_aspect, 640.0f / 360.0f) << "h' = 360, w' = 640";
    // Here 100.9 becomes 100 and the width 177.77 becomes 177, so the aspect is 1.77; without the
    // second truncation it would be 1.777.
    gml::d3d_set_projection_ortho_widescreen(0, 0, 1, 100.9, 0);
    EXPECT_EQ(World().Camera().m_aspect, 177.0f / 100.0f) << "w' = trunc(177.77...)";
}

// The sprite batched before the call keeps the room view; the rest of the wall's draw uses the projection; the
// enemy drawn after it is under the room view again.
TEST_F(ViewsWorldTest, TheNextInstanceDrawsUnderTheRoomViewAgain)
{
    On(obj_wall, gml::eGMLEvent_Draw, 0, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
        gml::draw_sprite(gml::HostGetSpriteRef(spr_1), 0, 40.0, 48.0);
        gml::d3d_set_projection_ortho(0, 0, 640, 360, 0);
        gml::draw_sprite(gml::HostGetSpriteRef(spr_1), 0, 0.0, 0.0);
    });
    On(obj_enemy_30, gml::eGMLEvent_Draw, 0, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
        gml::draw_sprite(gml::HostGetSpriteRef(spr_1), 0, 64.0, 64.0);
    });
    DrawPass();
    Lines seen;
    for (const std::string& line : Draws().Take()) {
        // The log is cut down to its order of events. Item lines lose everything from " z " on, so
        // depth is not compared.
        if (line.rfind("view at", 0) == 0)
            seen.push_back("view");
        else if (line.rfind("  item", 0) == 0)
            seen.push_back(line.substr(0, line.find(" z ")));
        else if (line.rfind("sprites", 0) == 0)
            seen.push_back("batch");
    }
    // Items are in world units with y up: the sprite at (40, 48) spans 40 to 56 and -48 to -64.
    // The wall's two sprites fall into separate batches with no view line between them, and the
    // second view line belongs to the enemy.
    EXPECT_EQ(seen, (Lines{"view", "batch", "  item 40 -48 to 56 -64", "batch", "  item 0 0 to 16 -16", "view",
                           "batch", "  item 64 -64 to 80 -80"}));
    EXPECT_FALSE(World().Rooms().HasProjectionOverride());
}

TEST_F(ViewsWorldTest, ThePointerIsClampedToTheWindow)
{
    struct Case {
        int32_t pointer;
        double x, y; // the window is 1280 x 720
    } cases[] = {{-5, 0, 0}, {0, 0, 0}, {100, 100, 100}, {719, 719, 719}, {900, 900, 720}, {1280, 1280, 720},
                 {5000, 1280, 720}, {INT32_MIN, 0, 0}};
    // Both axes get the same raw value, so 900 stays 900 in x but stops at 720 in y. The upper
    // bound is the window size itself, 1280 and not 1279.
    Quelm::PFramework::PInputMapper& mapper = World().Application().getInputMapper();
    for (const Case& c : cases) {
        mapper.m_mouseX = c.pointer;
        mapper.m_mouseY = c.pointer;
        EXPECT_EQ(gml::window_mouse_get_x(), c.x) << c.pointer;
        EXPECT_EQ(gml::window_mouse_get_y(), c.y) << c.pointer;
    }
}

} // namespace
