#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/level_control/OptionsMenu.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/level_control/OptionsWorld.h"
#include "tests/support/DrawLogItems.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace optionstest;
using OptionLines = std::vector<std::string>;

class OptionsDraw : public OptionsWorld {
protected:
    OptionLines FrameLines()
    {
        const size_t before = Draws().Lines().size();
        Frame();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    OptionLines DrawPassLines()
    {
        const size_t before = Draws().Lines().size();
        DrawPass();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    // The sprite items' own lines ("  item ..."), in the order of kit::DrawItems.
    static OptionLines ItemLines(const OptionLines& lines)
    {
        OptionLines items;
        for (const std::string& line : lines)
            if (line.rfind("  item ", 0) == 0)
                items.push_back(line);
        return items;
    }
    static size_t CountEnding(const OptionLines& lines, const std::string& end)
    {
        size_t count = 0;
        for (const std::string& line : ItemLines(lines))
            count += line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
        return count;
    }
    static std::string Golden(const char* name) { return std::string(OPTIONS_GOLDEN_DIR) + "/" + name; }
};

struct OptionsLayerCase {
    const char* name;
    double facing;
    double count; // menu_position_172
    int32_t layers;
};

class OptionsTitleLayers : public OptionsDraw, public testing::WithParamInterface<OptionsLayerCase> {};

// The title's depth is lengthdir_x(15, facing x 15) + 7 clamped to 1..22; every layer below it is drawn, a
// fraction included.
TEST_P(OptionsTitleLayers, DrawTheWholeNumberAtOrAboveTheCount)
{
    const OptionsLayerCase& c = GetParam();
    BuildOptions();
    gml::Var(Menu(), gml::kSlot_facing) = c.facing;
    gml::OptionsMenuPaint(Menu());
    EXPECT_NEAR(Real(gml::kSlot_menu_position_172), c.count, 0.05) << "lengthdir reads the sine table";
    EXPECT_EQ(Real(gml::kSlot_loop_index), c.layers);
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsTitleLayers,
                         testing::Values(OptionsLayerCase{"Deepest", 0, 22, 22}, OptionsLayerCase{"ClampedToOne", 12, 1, 1},
                                         OptionsLayerCase{"FourteenAndAHalfDrawsFifteen", 4, 14.5, 15},
                                         // 15 cos(89.7326 degrees) = 0.07
                                         OptionsLayerCase{"SevenPointOhSevenDrawsEight", 89.7326 / 15, 7.07, 8}),
                         [](const testing::TestParamInfo<OptionsLayerCase>& info) { return std::string(info.param.name); });

struct OptionsInstanceCase {
    const char* name;
    const gml::GMLVarHandle* sprite; // null: the number below
    int32_t number;
    size_t drawn; // items of the instance (alpha 0.25)
    bool destroyed = false;
};

class OptionsDemonstration : public OptionsDraw, public testing::WithParamInterface<OptionsInstanceCase> {};

// Every instance with a sprite is drawn turned about the centre, visible or not; a talking person (sprite 180) also
// gets its indicator.
TEST_P(OptionsDemonstration, DrawsTheInstancesWithASprite)
{
    const OptionsInstanceCase& c = GetParam();
    BuildOptions();
    gml::InstanceRecord* instance = Create(obj_npc_66, 100, 100);
    gml::GMLVarHandle& sprite = Var(instance, gml::kSlot_sprite_index);
    if (c.sprite)
        sprite = *c.sprite;
    else
        sprite = c.number;
    Var(instance, gml::kSlot_visible) = 0;
    Var(instance, gml::kSlot_image_alpha) = 0.25;
    gml::Var(Menu(), gml::kSlot_image_alpha) = 0.5;
    gml::Var(Menu(), gml::kSlot_active) = 0;
    if (c.destroyed)
        gml::instance_destroy(instance->instance);
    const OptionLines lines = DrawPassLines();
    EXPECT_EQ(CountEnding(lines, " 0.25"), c.drawn);
    EXPECT_EQ(CountEnding(lines, " 0.5"), 0u) << "the menu is not drawn among the instances";
    EXPECT_EQ(Real(gml::kSlot_active), 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_pivot_x).ToReal(), ViewWidth() / 2);
    EXPECT_EQ(gml::Global(gml::kGlobal_temp_angle).ToReal(), Real(gml::kSlot_menu_slide));
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsDemonstration,
                         testing::Values(OptionsInstanceCase{"SpriteZeroIsSkipped", nullptr, 0, 0},
                                         OptionsInstanceCase{"NoSpriteIsSkipped", nullptr, -1, 0},
                                         OptionsInstanceCase{"InvisibleIsDrawn", &gml::spr_182, 0, 1},
                                         OptionsInstanceCase{"TalkingPersonGetsItsIndicator", &gml::spr_180, 0, 2},
                                         OptionsInstanceCase{"DestroyedThisFrameIsSkipped", &gml::spr_182, 0, 0, true}),
                         [](const testing::TestParamInfo<OptionsInstanceCase>& info) { return std::string(info.param.name); });

struct OptionsOverlayCase {
    const char* name;
    int32_t option;
    std::string colour; // the overlay's rgba
    double radius;      // its shadow's distance from the centre (+1, +1)
};

class OptionsOverlay : public OptionsDraw, public testing::WithParamInterface<OptionsOverlayCase> {};

TEST_P(OptionsOverlay, DrawsSprite165OverItsShadow)
{
    const OptionsOverlayCase& c = GetParam();
    BuildOptions();
    Show(c.option);
    Draws().SetSpriteCorners(true);
    const OptionLines lines = DrawPassLines();
    const OptionLines items = ItemLines(lines);
    const std::vector<kit::DrawItem> places = kit::DrawItems(lines);
    ASSERT_EQ(items.size(), places.size());
    size_t shadows = 0;
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        if (items[i].find("rgba 0 0 0 0.5") == std::string::npos)
            continue;
        ++shadows;
        EXPECT_NEAR(std::hypot(places[i].x - (ViewWidth() / 2 + 1), places[i].y - (ViewHeight() / 2 + 1)), c.radius,
                    1e-3);
        EXPECT_NE(items[i + 1].find("rgba " + c.colour), std::string::npos) << items[i + 1];
    }
    EXPECT_EQ(shadows, 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsOverlay,
                         testing::Values(OptionsOverlayCase{"LockIsRedAtTheCentre", 2, "1 0 0 1", 0},
                                         OptionsOverlayCase{"LookIsWhiteCircling", 1, "1 1 1 1", 40}),
                         [](const testing::TestParamInfo<OptionsOverlayCase>& info) { return std::string(info.param.name); });

TEST_F(OptionsDraw, NoOverlayOnOtherOptions)
{
    BuildOptions();
    Show(3);
    EXPECT_EQ(CountEnding(DrawPassLines(), "rgba 0 0 0 0.5"), 0u);
}

// Option 0 once the fade-in is over: background, rays, the text surface with its outline, the figure, the bars,
// grain and vignette.
TEST_F(OptionsDraw, GoldenOfMovement)
{
    BuildOptions();
    Frames(19);
    KIT_EXPECT_GOLDEN(FrameLines(), Golden("options_movement.txt"));
}

// The talk option: the figure still on frame 0, the person beside it (turned with the scene) with its bobbing
// indicator.
TEST_F(OptionsDraw, GoldenOfTalk)
{
    BuildOptions();
    Show(2);
    Tap(Scancode::D, 19);
    ASSERT_EQ(CountOf(obj_npc_66), 1u);
    KIT_EXPECT_GOLDEN(FrameLines(), Golden("options_talk.txt"));
}

} // namespace
