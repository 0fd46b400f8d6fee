/*
 * Opens the display-scale page through the title menu's own key scripts, then leaves it by select
 * or back, or calls the save and cancel scripts directly. The global scale changes while the page
 * is open, and the adjuster instance remembers the scale from before. Cancelling copies that value
 * back, whereas saving writes the current scale to a file as a whole percentage.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/scripts/interface/DisplayScale.h"
#include "game/scripts/interface/TitleMenuKeys.h"
#include "game/scripts/interface/TitleMenuPages.h"
#include "tests/game/scripts/interface/MenuWorld.h"

namespace {

using gml::Global;

// The real title keys and pages around the display-scale scripts; the adjuster's create and arrow keys as the
// test performs them (it keeps the scale, a Down lowers it by 0.01).
class DisplayScale : public menutest::MenuWorld {
protected:
    void SetUp() override
    {
        MenuWorld::SetUp();
        BuildWorld();
        Global(gml::kGlobal_display_scale) = 1.0;
        Global(gml::kGlobal_screen_value_627) = 0;
        Global(gml::kGlobal_game_flag_617) = 1;
        gml::scr_title_menu_options_page(self, self);
        gml::Var(self, gml::kSlot_menu_selection) = 2; // item 4: the display-scale page
        gml::scr_title_menu_select(self, self);
        // This slot holds the menu's page here: 3 is the display-scale page and 1 the options page
        // it returns to.
        ASSERT_EQ(Real(gml::kSlot_item_sprites), 3);
        ASSERT_EQ(InstancesOf(gml::res::obj_display_scale_screen).size(), 1u);
        // Store the opening scale in the adjuster; this is the value that cancelling brings back.
        Adjuster(0)->instance->GetVariable(gml::kSlot_scene_value_522)->operator=(Global(gml::kGlobal_display_scale));
    }
    gml::InstanceRecord* Adjuster(size_t k) { return InstancesOf(gml::res::obj_display_scale_screen)[k]; }
    // Repeated subtraction of 0.01 is not exact in floating point, so the result is compared with
    // a tolerance.
    void Down(int32_t times)
    {
        for (int32_t k = 0; k < times; ++k)
            Global(gml::kGlobal_display_scale) = Global(gml::kGlobal_display_scale).ToReal() - 0.01;
    }
    double Scale() { return Global(gml::kGlobal_display_scale).ToReal(); }
    std::optional<std::string> File() { return Files().Get("displayscale"); }
};

TEST_F(DisplayScale, EnterKeepsTheLoweredScaleAndWritesIt)
{
    Down(3);
    gml::scr_title_menu_select(self, self);
    EXPECT_NEAR(Scale(), 0.97, 1e-12);
    EXPECT_EQ(File(), std::optional<std::string>("97"));
    EXPECT_EQ(Real(gml::kSlot_item_sprites), 1);
    Frame();
    EXPECT_TRUE(InstancesOf(gml::res::obj_display_scale_screen).empty());
}

TEST_F(DisplayScale, EscapeRestoresAndLeavesTheFileAlone)
{
    // An existing "90" differs from both 100 and 97, so any save on the way out would show.
    Files().Put("displayscale", "90");
    Down(3);
    gml::scr_title_menu_back(self, self);
    EXPECT_EQ(Scale(), 1.0);
    EXPECT_EQ(File(), std::optional<std::string>("90"));
    EXPECT_EQ(Files().GetWriteCount(), 0);
    EXPECT_EQ(Real(gml::kSlot_item_sprites), 1);
}

TEST_F(DisplayScale, SavingTwiceKeepsOnlyTheSecondAndAnUnchangedScaleSaves100)
{
    gml::scr_display_scale_save(self, self);
    EXPECT_EQ(File(), std::optional<std::string>("100"));
    Global(gml::kGlobal_display_scale) = 0.9;
    gml::scr_display_scale_save(self, self);
    EXPECT_EQ(File(), std::optional<std::string>("90"));
}

TEST_F(DisplayScale, CancelTakesTheLastAdjustersValueAndWithoutOneChangesNothing)
{
    // The first adjuster holds 1.0 and this one 0.91, so the result tells which of them was used.
    gml::GMLObjectInstance* second = Create(gml::res::obj_display_scale_screen, 0, 0)->instance;
    gml::Var(second, gml::kSlot_scene_value_522) = 0.91;
    gml::scr_display_scale_cancel(self, self);
    EXPECT_EQ(Scale(), 0.91);
    // Going back to the options page and running a frame removes the adjusters; cancel then has no
    // value to copy and 0.95 stays.
    gml::scr_title_menu_options_page(self, self);
    Frame();
    Global(gml::kGlobal_display_scale) = 0.95;
    gml::scr_display_scale_cancel(self, self);
    EXPECT_EQ(Scale(), 0.95);
}

} // namespace
