// The pause menu and the mask chooser beside the in-level controller, with the real handlers of both.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/files/GMLGameState.h"
#include "tests/game/objects/level_control/LevelWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitPauseMenus.h"

namespace {

using namespace leveltest;
using gml::Global;

// Adds a pause room holding obj_pause_menu to the level world. The placements and the fixture hook
// must be filled before BuildLevel builds from them.
class PauseBesideLevel : public LevelWorld {
protected:
    void BuildWithPauseRoom()
    {
        m_placements.push_back({100100, kPlayerStandIn, 100, 100, 0});
        m_placements.push_back({100101, obj_marker_99, 60, 60, 0});
        m_pauseRoomPlacements.push_back({100200, obj_pause_menu, 0, 0, 0});
        m_moreFixture = [](kit::FixtureWorld& world) {
            world.Object(obj_pause_menu).Object(obj_drag_drop_game);
            world.Font(fnt_1, {"fnt_title", u"", 2, 6, 0, false, {}}).Font(fnt_3, {"fnt_items", u"", 1, 5, 0, false, {}});
            world.Text(1604, u"PAUSED", u"PAUSE");
            kit::UsePauseMenus();
        };
        BuildLevel();
    }
    void TearDown() override
    {
        // The surface is held in a global, so it is freed here before the base class takes the
        // world down; a test that made none skips the call.
        if (gml::GMLResourceRef* surface = Global(gml::kGlobal_view_surface).ToSurface(); gml::surface_exists(surface))
            gml::surface_free(surface);
        LevelWorld::TearDown();
    }
};

TEST_F(PauseBesideLevel, EscPausesAndResumeReturnsToTheSameLevel)
{
    BuildWithPauseRoom();
    // The ids are kept because a count of one after the return would also hold for a freshly
    // created controller or player.
    const int32_t playerId = First(kPlayerStandIn)->GetId();
    const int32_t controllerId = m_controller->GetId();
    Value(gml::kSlot_slide_progress) = 180;
    SetKey(Platform::Scancode::Escape, true);
    InputPass();
    // Escape is up again before the frame that enters the pause room, so the press further down
    // reaches the menu as a new one.
    SetKey(Platform::Scancode::Escape, false);
    InputPass();
    Frame();
    ASSERT_TRUE(gml::room == gml::rm_68);
    ASSERT_EQ(Count(obj_pause_menu), 1u);
    Frames(20);
    gml::GMLObjectInstance* menu = First(obj_pause_menu);
    // EXPECT_EQ compares exactly: the expected value is the next double above 1, so a plain 1
    // would fail.
    EXPECT_EQ(gml::Var(menu, gml::kSlot_menu_amount_257).ToReal(), 1.0000000000000002);
    // Drops the calls made so far, so that the zero counts at the end speak of the return alone.
    TakeCalls();
    SetKey(Platform::Scancode::Escape, true);
    Frame();
    SetKey(Platform::Scancode::Escape, false);
    EXPECT_EQ(GlobalReal(gml::kGlobal_pause_resume), 1);
    // If the room never changes, the loop ends after 40 frames and the assertion below fails
    // instead of the test hanging.
    for (int32_t k = 0; k < 40 && gml::room == gml::rm_68; ++k)
        Frame();
    ASSERT_TRUE(gml::room == gml::rm_12);
    Frame(); // the room changes at the next frame's start
    ASSERT_EQ(Count(obj_level_controller), 1u);
    EXPECT_EQ(First(obj_level_controller)->GetId(), controllerId) << "the same controller";
    ASSERT_EQ(Count(kPlayerStandIn), 1u);
    EXPECT_EQ(First(kPlayerStandIn)->GetId(), playerId) << "the same player";
    EXPECT_EQ(Count(obj_marker_99), 1u);
    EXPECT_EQ(GlobalReal(gml::kGlobal_pause_resume), 0) << "the room start took the flag";
    EXPECT_EQ(Calls("scr_save_checkpoint"), 0u) << "no checkpoint on a return";
    EXPECT_EQ(Calls("scr_build_motion_grid"), 0u);
    EXPECT_FALSE(gml::sprite_exists(Global(gml::kGlobal_pause_background).ToSprite()));
}

class ChooserBesideLevel : public LevelWorld {};

// The checkpoint the chooser writes holds the flag; a restart from it applies the first choice once.
TEST_F(ChooserBesideLevel, ARestartFromItsCheckpointAppliesTheChoiceOnce)
{
    m_placements.push_back({100100, kPlayerStandIn, 100, 100, 0});
    m_placements.push_back({100101, obj_menu_controller_137, 0, 0, 0});
    m_moreFixture = [](kit::FixtureWorld&) { kit::UsePauseMenus(); };
    BuildLevel();
    EXPECT_EQ(Calls("scr_read_mask_file"), 0u) << "the checkpoint was written before the controller's first step";
    // The running game has 0 here while the checkpoint has 1, so the 1 seen after the load comes
    // from the file.
    EXPECT_EQ(GlobalReal(gml::kGlobal_menu_flag_656), 0);
    ASSERT_TRUE(Files().Get("tempsave.sav").has_value());
    gml::game_load(gml::string(gml::working_directory) + u"\\tempsave.sav");
    Frame(); // the load comes after the frame's step
    EXPECT_EQ(Calls("scr_read_mask_file"), 0u);
    EXPECT_EQ(GlobalReal(gml::kGlobal_menu_flag_656), 1) << "the checkpoint holds the waiting choice";
    Frame();
    EXPECT_EQ(Calls("scr_read_mask_file"), 1u);
    // Three more steps would show a second read if the flag were left set after the choice was
    // applied.
    Frames(3);
    EXPECT_EQ(Calls("scr_read_mask_file"), 1u) << "once";
    EXPECT_EQ(GlobalReal(gml::kGlobal_menu_flag_656), 0);
}

} // namespace
