#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/runtime/GMLColour.h"
#include "gml/runtime/GMLRecords.h"
#include "tests/gml/runtime/GMLTestSupport.h"

namespace {

using gml::GMLResourceRef;
using gml::GMLVarHandle;

// A fake surface manager and render target: what was asked of them, in order.
std::vector<std::string> s_log;
int32_t s_nextSlot = 0;

class SurfacesTest : public gmltest::GMLValueTest {
protected:
    void SetUp() override
    {
        GMLValueTest::SetUp();
        s_log.clear();
        s_nextSlot = 0;
    }
    void TearDown() override
    {
        gml::SurfaceHooks() = gml::GMLSurfaceHooks();
        gml::DrawPrimitiveHooks() = gml::GMLDrawPrimitiveHooks();
        GMLValueTest::TearDown();
    }
    static void InstallFakes()
    {
        gml::GMLSurfaceHooks& hooks = gml::SurfaceHooks();
        hooks.createSurface = [](int32_t w, int32_t h) {
            s_log.push_back("create " + std::to_string(w) + "x" + std::to_string(h));
            return s_nextSlot++;
        };
        hooks.queueRemoveSurface = [](int32_t slot) { s_log.push_back("remove " + std::to_string(slot)); };
        hooks.surfaceExists = [](int32_t slot) { return slot >= 0 && slot < s_nextSlot; };
        hooks.setTarget = [](int32_t slot) { s_log.push_back("target " + std::to_string(slot)); };
        hooks.resetTarget = [] { s_log.push_back("reset"); };
        gml::GMLDrawPrimitiveHooks& draw = gml::DrawPrimitiveHooks();
        draw.setClearColour = [](float r, float g, float b, float a) {
            s_log.push_back("colour " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + " " +
                            std::to_string(a));
        };
        draw.clearRenderTarget = [] { s_log.push_back("clear"); };
    }
};

TEST_F(SurfacesTest, CreateTargetClearAndFreeReachTheSurfaceManager)
{
    InstallFakes();
    GMLVarHandle surface;
    gml::surface_create(surface, 100.9, 50.2);
    ASSERT_NE(surface.ToSurface(), nullptr);
    EXPECT_EQ(surface.ToSurface()->GetIndex(), 0);
    EXPECT_TRUE(gml::surface_exists(surface.ToSurface()));
    gml::surface_set_target(surface.ToSurface());
    const gml::GMLColour grey(0.5, 0.25, 1.0);
    gml::draw_clear_alpha(&grey, 0.0);
    gml::surface_reset_target();
    gml::surface_free(surface.ToSurface());
    EXPECT_EQ(surface.ToSurface()->GetIndex(), -1);
    gml::surface_free(surface.ToSurface());
    gml::surface_set_target(surface.ToSurface());
    EXPECT_FALSE(gml::surface_exists(surface.ToSurface())) << "a freed value holds -1";
    EXPECT_EQ(s_log, (std::vector<std::string>{"create 100x50", "target 0", "colour 0.500000 0.250000 1.000000 0.000000",
                                               "clear", "reset", "remove 0"}))
        << "a second free and a target of -1 do nothing";
}

TEST_F(SurfacesTest, WithoutASurfaceManagerNothingExists)
{
    GMLVarHandle surface;
    gml::surface_create(surface, 64, 64);
    EXPECT_EQ(surface.ToSurface()->GetIndex(), -1);
    EXPECT_FALSE(gml::surface_exists(surface.ToSurface()));
    EXPECT_FALSE(gml::surface_exists(nullptr));
    EXPECT_EQ(gml::surface_free(nullptr), 0);
    EXPECT_EQ(gml::surface_set_target(nullptr), 0);
    gml::surface_reset_target();
    const gml::GMLColour black(0.0, 0.0, 0.0);
    EXPECT_EQ(gml::draw_clear_alpha(&black, 1.0), 0);
    InstallFakes();
    EXPECT_EQ(gml::draw_clear_alpha(nullptr, 1.0), 0);
    EXPECT_TRUE(s_log.empty());
}

} // namespace
