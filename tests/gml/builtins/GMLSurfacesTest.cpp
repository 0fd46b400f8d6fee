/*
 * Drives the GML surface, clear and capture built-ins against fakes and checks what they pass on.
 * InstallFakes fills the global hook tables with captureless lambdas that append a line to s_log
 * or answer from the slot number. A test then compares the whole log, so the order and the absence
 * of calls count as much as the arguments. The tests call InstallFakes themselves, which lets one
 * of them first run with no surface hooks set. The tables and the log outlive a test, so SetUp
 * empties the log and TearDown puts the tables back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/gml/runtime/GMLTestSupport.h"

namespace {

using gml::GMLResourceRef;
using gml::GMLVarHandle;

// A fake surface manager and render target: what was asked of them, in order.
std::vector<std::string> s_log;
// Next slot createSurface hands out and also the exclusive upper bound for surfaceExists, so
// raising it makes slots exist without a create call.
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
        gml::HostHooks().getInternalWidth = nullptr;
        gml::HostHooks().getInternalHeight = nullptr;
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
        // std::to_string prints a float with six decimals, so 0.5 is expected as 0.500000 here,
        // while the lines built with kit expect 0.5.
        draw.setClearColour = [](float r, float g, float b, float a) {
            s_log.push_back("colour " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + " " +
                            std::to_string(a));
        };
        draw.clearRenderTarget = [] { s_log.push_back("clear"); };
        // Width and height start from different bases, so a swapped getter or a wrong slot gives
        // another number: slot 2 is 12 by 22.
        hooks.surfaceWidth = [](int32_t slot) { return 10 + slot; };
        hooks.surfaceHeight = [](int32_t slot) { return 20 + slot; };
        hooks.drawSurface = [](int32_t slot, float x, float y) {
            s_log.push_back("draw " + std::to_string(slot) + " " + kit(x) + " " + kit(y));
        };
        hooks.drawSurfaceExt = [](int32_t slot, float x, float y, float xs, float ys, const float c[4]) {
            s_log.push_back("draw " + std::to_string(slot) + " " + kit(x) + " " + kit(y) + " scale " + kit(xs) + " " +
                            kit(ys) + " rgba " + kit(c[0]) + " " + kit(c[1]) + " " + kit(c[2]) + " " + kit(c[3]));
        };
        hooks.spriteFromSurface = [](int32_t slot, int32_t w, int32_t h, int32_t flag) {
            s_log.push_back("sprite from " + std::to_string(slot) + " " + std::to_string(w) + "x" +
                            std::to_string(h) + " flag " + std::to_string(flag));
            // Slot 3 plays the failed capture; other slots count up from 1508, so slot 2 gives
            // sprite 1510.
            return slot == 3 ? -1 : 1508 + slot;
        };
        hooks.saveScreen = [](const char* name, int32_t w, int32_t h) {
            s_log.push_back(std::string("save ") + name + " " + std::to_string(w) + "x" + std::to_string(h));
            return 1510;
        };
        gml::HostHooks().getInternalWidth = [] { return 1200; };
        gml::HostHooks().getInternalHeight = [] { return 675; };
    }
    static std::string kit(float value)
    {
        std::ostringstream out;
        out << value;
        return out.str();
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
    // Freeing writes -1 into the value itself, and the calls below rely on that: the second free
    // finds no slot and adds no second remove line.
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
    // Creation yields a surface value even when no hook answers; it holds -1 instead of a slot.
    EXPECT_EQ(surface.ToSurface()->GetIndex(), -1);
    EXPECT_FALSE(gml::surface_exists(surface.ToSurface()));
    EXPECT_FALSE(gml::surface_exists(nullptr));
    EXPECT_EQ(gml::surface_free(nullptr), 0);
    EXPECT_EQ(gml::surface_set_target(nullptr), 0);
    gml::surface_reset_target();
    const gml::GMLColour black(0.0, 0.0, 0.0);
    EXPECT_EQ(gml::draw_clear_alpha(&black, 1.0), 0);
    // With the hooks now set, the empty log shows that a null colour stops the call before the
    // colour or the clear is sent; above, the missing hooks made it return 0.
    InstallFakes();
    EXPECT_EQ(gml::draw_clear_alpha(nullptr, 1.0), 0);
    EXPECT_TRUE(s_log.empty());
}

TEST_F(SurfacesTest, SizesDrawsAndCapturesPassTheSlotAndNarrowedArguments)
{
    InstallFakes();
    // No surface was created, so surfaceExists would deny slot 2. The sizes and draws below still
    // go through, so they do not depend on that hook.
    GMLResourceRef two(2);
    EXPECT_EQ(gml::surface_get_width(&two), 12.0);
    EXPECT_EQ(gml::surface_get_height(&two), 22.0);
    gml::draw_surface(&two, 3.5, -4.25);
    const gml::GMLColour red(1.0, 0.0, 0.0);
    EXPECT_EQ(gml::draw_surface_ext(&two, 1.0, 2.0, 0.5, -2.0, 90.0, &red, 0.25), 0);
    gml::draw_surface_ext(&two, 1.0, 2.0, 1.0, 1.0, 0.0, nullptr, 1.0);

    // The hook takes no position, so 5.0 and 6.0 leave no trace in the log. The size is cut to
    // 64x32, and the flag is the last argument, 7, not the 1 before it.
    std::unique_ptr<gml::GMLSpriteRef> copied(gml::sprite_create_from_surface(&two, 5.0, 6.0, 64.9, 32.2, 1, 7));
    EXPECT_EQ(copied->GetIndex(), 1510);
    GMLResourceRef full(3); // the fake has no dynamic-sprite slot left for it
    std::unique_ptr<gml::GMLSpriteRef> none(gml::sprite_create_from_surface(&full, 0.0, 0.0, 8.0, 8.0, 0, 0));
    EXPECT_EQ(none->GetIndex(), -1);
    // U+0141 keeps its low byte 0x41, which is A; the size is the internal 1200x675 from the host
    // hooks.
    gml::screen_save(u"pause\u0141");
    EXPECT_EQ(s_log, (std::vector<std::string>{"draw 2 3.5 -4.25", "draw 2 1 2 scale 0.5 -2 rgba 1 0 0 0.25",
                                               "sprite from 2 64x32 flag 7", "sprite from 3 8x8 flag 0",
                                               "save pauseA 1200x675"}))
        << "the rotation is not passed on; a null colour draws nothing; the name keeps each unit's low byte";
}

// Null, a freed value and slots outside 0..31 are no surface: nothing reaches the manager.
TEST_F(SurfacesTest, ValuesOutsideTheSlotTableAreNoSurface)
{
    InstallFakes();
    s_nextSlot = 100; // the fake would claim every slot exists
    const gml::GMLColour white(1.0, 1.0, 1.0);
    // Index 32 is the telling one: it lies below the bound of 100, so the fake would accept it and
    // the refusal has to come from the built-in. The fake itself would also deny -1, -2 and 1000.
    for (const int32_t index : {-1, -2, 32, 1000}) {
        SCOPED_TRACE(index);
        GMLResourceRef surface(index);
        EXPECT_FALSE(gml::surface_exists(&surface));
        EXPECT_EQ(gml::surface_get_width(&surface), 0.0);
        EXPECT_EQ(gml::surface_get_height(&surface), 0.0);
        gml::surface_set_target(&surface);
        gml::draw_surface(&surface, 0.0, 0.0);
        gml::draw_surface_ext(&surface, 0.0, 0.0, 1.0, 1.0, 0.0, &white, 1.0);
        std::unique_ptr<gml::GMLSpriteRef> sprite(gml::sprite_create_from_surface(&surface, 0, 0, 8, 8, 0, 0));
        EXPECT_EQ(sprite->GetIndex(), -1);
        // A free with no valid slot still resets the value, so 32 becomes -1 even though no remove
        // is queued.
        gml::surface_free(&surface);
        EXPECT_EQ(surface.GetIndex(), -1);
    }
    EXPECT_EQ(gml::surface_get_width(nullptr), 0.0);
    gml::draw_surface(nullptr, 0.0, 0.0);
    EXPECT_EQ(std::unique_ptr<gml::GMLSpriteRef>(gml::sprite_create_from_surface(nullptr, 0, 0, 8, 8, 0, 0))->GetIndex(),
              -1);
    EXPECT_EQ(s_log, std::vector<std::string>{});
}

} // namespace
