#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/tables/GameGlobals.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/objects/GMLGlobalTable.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/world/fonts/FontManager.h"
#include "host/world/fonts/FontSlot.h"
#include "host/world/drawing/SurfaceManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/SourcePaths.h"
#include "tests/support/tests/DrawingScenario.h"

namespace {

using namespace gml::res;

class KitDrawingTest : public kit::HeadlessWorld {
protected:
    static std::string Golden(const char* name) { return std::string(KIT_GOLDEN_DIR) + "/" + name; }
};

// The whole kit in one scenario: one draw event draws text in two fonts and alignments, measures it, bakes a
// sprite into a surface, draws the surface, frees it, sets a projection and starts a looping sound, which the test
// stops after three frames; two more frame ends take the surface away. The draw and sound logs match their goldens.
TEST_F(KitDrawingTest, TextSurfacesAndAProjectionDrawnByAHandlerMatchTheirGolden)
{
    kit::FixtureWorld fixture = kitscenario::World();
    fixture.Sound(3, "snd_kit_tone", 80);
    Build(fixture);
    kitscenario::Measures measures;
    int32_t draws = 0;
    On(obj_wall, gml::eGMLEvent_Draw, 0, [&](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
        if (draws++ == 0) {
            measures = kitscenario::Draw();
            gml::sound_loop(gml::snd_3.ToSound());
        }
    });

    Frames(3);
    EXPECT_TRUE(gml::sound_isplaying(gml::snd_3.ToSound())) << "the loop plays across the frames";
    gml::sound_stop(gml::snd_3.ToSound());

    // Measured from the font data: six-pixel advances on a 9-pixel line in the small font, twice the font
    // pixels in the large one.
    EXPECT_EQ(measures.width[0], 5 * 6.0);
    EXPECT_EQ(measures.height[0], 9.0);
    EXPECT_EQ(measures.width[1], 2 * 12.0);
    EXPECT_EQ(measures.height[1], 18.0);
    EXPECT_FALSE(World().Surfaces().SurfaceExists(0)) << "gone after its second frame end";
    KIT_EXPECT_GOLDEN(Draws().Lines(), Golden("drawing_scenario.txt"));
    KIT_EXPECT_GOLDEN(SoundLines(), Golden("drawing_scenario_sound.txt"));
}

// The font manager reads the "_INT" descriptions when the configured language is not English, as the program's.
TEST_F(KitDrawingTest, ALanguageOtherThanEnglishMeasuresWithTheInternationalDescription)
{
    kit::FixtureWorld fixture = kitscenario::World();
    ConfigValues config;
    config.language = 1;
    fixture.Config(config);
    Build(fixture);
    gml::draw_set_font(gml::fnt_0.ToFont());
    EXPECT_EQ(gml::string_width(u"KIT 1"), 5 * 8.0) << "eight-pixel advances in fnt_kit_main_INT";
    EXPECT_EQ(World().Fonts().GetSlot(0).GetPagePath(), "Fonts/fnt_kit_main_INT_0.png");
    EXPECT_EQ(World().Fonts().GetSlot(1).GetPagePath(), "Fonts/fnt_kit_big_0.png") << "no _INT: the plain one";
}

// The engine makes a surface's texture on the null device when it first needs it (here, to copy the surface
// into a sprite); the texture goes at the surface's second frame end after its free, the sprite's at its removal.
TEST_F(KitDrawingTest, ASurfaceAndItsSpriteCopyAreTexturesOfTheirSizeOnTheDeviceUntilTheyGo)
{
    Build(kitscenario::World());
    Frame();
    gml::GMLVarHandle surface, sprite;
    gml::surface_create(surface, 48, 24);
    sprite.SetSprite(gml::sprite_create_from_surface(surface.ToSurface(), 0, 0, 20, 10, 0, 0));
    EXPECT_EQ(Device().CountTextures(48, 24), 1);
    EXPECT_EQ(Device().CountTextures(20, 10), 1);
    gml::surface_free(surface.ToSurface());
    gml::sprite_delete(sprite.ToSprite());
    Frame();
    EXPECT_EQ(Device().CountTextures(48, 24), 1) << "kept after one frame end";
    EXPECT_EQ(Device().CountTextures(20, 10), 0) << "removed at the frame's start";
    Frame();
    EXPECT_EQ(Device().CountTextures(48, 24), 0) << "gone at the second";
    EXPECT_EQ(Draws().Lines().end()[-1], "surface gone 0") << "the frame's last line";
}

// A text run's line holds its text as UTF-8, characters outside the font and surrogate pairs included; a lone
// surrogate reads U+FFFD.
TEST_F(KitDrawingTest, TextRunsAreLoggedAsUtf8)
{
    Build(kitscenario::World());
    Frame();
    Draws().Take();
    gml::draw_set_font(gml::fnt_0.ToFont());
    gml::draw_text(0, 0, u"A\u00e9\u20ac\U0001F600");
    gml::draw_text(0, 0, std::u16string(u"B") + char16_t(0xD800));
    ASSERT_EQ(Draws().Lines().size(), 2u) << testing::PrintToString(Draws().Lines());
    const std::string runs[] = {"text font 0 \"A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\" align 0 3 ",
                                "text font 0 \"B\xEF\xBF\xBD\" align 0 3 "};
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(Draws().Lines()[i].substr(0, runs[i].size()), runs[i]);
}

// Projections are logged with their rectangle and angle and the camera they went to: the view's, or the surface's
// while a surface is the target (whose own view lines follow its target change).
TEST_F(KitDrawingTest, ProjectionsAreLoggedWithTheirRectangleAngleAndCamera)
{
    Build(kitscenario::World());
    Frame();
    Draws().Take();
    gml::d3d_set_projection_ortho(10, 20, 300, 150, -30);
    gml::d3d_set_projection_ortho_widescreen(0, 0, 999, 180, 0);
    gml::GMLVarHandle surface;
    gml::surface_create(surface, 32, 16);
    gml::surface_set_target(surface.ToSurface());
    gml::d3d_set_projection_ortho(0, 0, 32, 16, 90);
    gml::surface_reset_target();
    gml::surface_free(surface.ToSurface());

    std::vector<std::string> projections;
    for (const std::string& line : Draws().Lines())
        if (line.rfind("projection ", 0) == 0)
            projections.push_back(line);
    EXPECT_EQ(projections, (std::vector<std::string>{"projection view 10 20 300 150 angle -30",
                                                     "projection view 0 0 320 180 angle 0",
                                                     "projection surface 0 0 32 16 angle 90"}))
        << "the widescreen form's width is 16/9 of its height";
}

// The batchers' frame memory is emptied at each frame's end, as the program's frame does: a draw of a thousand
// sprites a frame (about 150 KB of vertices and indices) keeps reaching the log long after the 4 MB of one block
// would have run out.
TEST_F(KitDrawingTest, FrameMemoryIsGivenBackEachFrame)
{
    Build(kitscenario::World());
    On(obj_wall, gml::eGMLEvent_Draw, 0, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
        for (int32_t k = 0; k < 1000; ++k)
            gml::draw_sprite_ext(gml::spr_4.ToSprite(), 0, k % 300, k / 300 * 16, 1, 1, 0, gml::c_white.ToColour(), 1);
    });
    Frames(60);
    Draws().Take();
    Frame();
    size_t items = 0;
    for (const std::string& line : Draws().Lines())
        items += line.rfind("  item ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(items, 1000u);
    for (const std::string& message : Messages())
        EXPECT_EQ(message.find("Frame scratch memory exhausted"), std::string::npos) << message;
}

// A test that leaves a surface, a dynamic sprite or a font material behind fails in teardown, naming it.
enum class Leak { Surface, DynamicSprite, FontMaterial };

class KitLeakTest : public kit::HeadlessWorld, public testing::WithParamInterface<Leak> {};

KitLeakTest* s_leaking = nullptr;

TEST_P(KitLeakTest, TheTeardownNamesWhatWasLeftBehind)
{
    Build(kitscenario::World());
    Frame();
    s_leaking = this;
    switch (GetParam()) {
    case Leak::Surface: {
        // A handler keeps its surface in a global and never frees it.
        gml::surface_create(*gml::g_globalTable.Get(gml::kGlobal_view_surface), 64, 32);
        EXPECT_NONFATAL_FAILURE(s_leaking->EndWorld(), "surface 0 (64x32) was not freed");
        break;
    }
    case Leak::DynamicSprite: {
        gml::GMLVarHandle surface;
        gml::surface_create(surface, 16, 16);
        gml::GMLVarHandle sprite;
        sprite.SetSprite(gml::sprite_create_from_surface(surface.ToSurface(), 0, 0, 16, 16, 0, 0));
        gml::surface_free(surface.ToSurface());
        EXPECT_NONFATAL_FAILURE(s_leaking->EndWorld(), "dynamic sprite 1508 was not removed");
        break;
    }
    case Leak::FontMaterial: {
        // A font slot of the test's own, drawing through the kit, still holds its material when the world ends.
        FontSlot slot;
        slot.Attach(1, Draws(), World().Sprites());
        slot.LoadFontFile(fnt_1, Data(), false);
        ASSERT_TRUE(slot.CreateMaterial(Clusters()));
        EXPECT_NONFATAL_FAILURE(s_leaking->EndWorld(), "font slot 1 (fnt_kit_big) was not released");
        break;
    }
    }
}

std::string LeakName(const testing::TestParamInfo<Leak>& info)
{
    static const char* const kNames[] = {"Surface", "DynamicSprite", "FontMaterial"};
    return kNames[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kit, KitLeakTest, testing::Values(Leak::Surface, Leak::DynamicSprite, Leak::FontMaterial),
                         LeakName);

} // namespace
