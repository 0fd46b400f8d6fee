// The example of "Writing a handler test" in docs/architecture.md, kept building and passing here.

#include <gtest/gtest.h>

#include <string>

#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/values/GMLEvents.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace gml::res;

// The empty subclass gives the test a suite name of its own on top of the kit's world fixture.
class ScoreHudTest : public kit::HeadlessWorld {};

TEST_F(ScoreHudTest, TheScoreIsDrawnCentredAndTheDecalSurfaceIsFreed)
{
    kit::FixtureWorld world;
    world.Font(fnt_0, {"fnt_hud", u"", 1, 6, 0, false, {}}) // six-pixel advances
        .Object(obj_wall)
        .Room(rm_1, 320, 180, {{100001, obj_wall, 0, 0, 0}});
    Build(world);
    // Registered before Frame, which runs it for the wall placed in rm_1; x 160 is the middle of
    // that room's 320 pixels.
    On(obj_wall, gml::eGMLEvent_Draw, 0, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
        gml::draw_set_font(gml::fnt_0.ToFont());
        gml::draw_set_halign(1);
        gml::draw_text(160, 8, u"SCORE 10");
        gml::GMLVarHandle decal;
        gml::surface_create(decal, 64, 64);
        gml::surface_set_target(decal.ToSurface());
        // The target is reset before the decal is drawn, so the surface isn't drawn into itself.
        gml::surface_reset_target();
        gml::draw_surface(decal.ToSurface(), 0, 0);
        gml::surface_free(decal.ToSurface());
    });
    Frame();
    // string_width measures in the current font, so the test sets it here instead of relying on
    // what the handler left.
    gml::draw_set_font(gml::fnt_0.ToFont());
    // Eight characters, the space included, at six pixels each.
    EXPECT_EQ(gml::string_width(u"SCORE 10"), 48.0);
    KIT_EXPECT_GOLDEN(Draws().Lines(), std::string(KIT_GOLDEN_DIR) + "/score_hud.txt");
}

} // namespace
