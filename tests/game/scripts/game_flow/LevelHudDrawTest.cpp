/*
 * Compares what three level displays draw with stored logs of the same frame. The set-up fixes the
 * globals that the displays read; DrawFrames then makes a controller, a player and an enemy, hangs
 * the display on the controller's draw event and returns the log of the last frame. The displays
 * change from frame to frame, so the number of frames run is as much a part of the expected result
 * as the values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/scripts/game_flow/LevelHud.h"
#include "gml/builtins/values/GMLLists.h"
#include "tests/game/scripts/game_flow/LevelWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace leveltest;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

// A frame of each display as a draw log, run from the controller's draw event.
class LevelHudDraw : public LevelWorld {
protected:
    void SetUp() override
    {
        LevelWorld::SetUp();
        BuildLevelWorld(rm_15);
        // The list has to exist before a display runs, as the global holds only a reference to it.
        G(gml::kGlobal_stats_list).SetList(gml::ds_list_create());
        for (int32_t global : std::initializer_list<int32_t>{
                 gml::kGlobal_combo_count, gml::kGlobal_combo_timer, gml::kGlobal_mask_number,
                 gml::kGlobal_mask_chosen, gml::kGlobal_level_active, gml::kGlobal_gamepad_mode})
            G(global) = 0;
        G(gml::kGlobal_score) = 1500;
        G(gml::kGlobal_game_counter_591) = 1200;
        for (int32_t i = 0; i < 4; ++i)
            G(gml::kGlobal_game_array_625).Index(i) = 0;
    }
    // The controller of the object, the player holding a rifle with 17 rounds, one enemy; the display's frames.
    std::vector<std::string> DrawFrames(int32_t controllerObject, std::function<void(GMLObjectInstance*)> display,
                                        int32_t frames)
    {
        GMLObjectInstance* controller = Make(controllerObject, 40, 50);
        // Set by hand, so that the first frame starts from known values and the third is the same
        // in every run.
        V(controller, gml::kSlot_facing) = 0;
        V(controller, gml::kSlot_game_counter_142) = -32;
        V(controller, gml::kSlot_game_timer_284) = 0;
        V(controller, gml::kSlot_menu_flag_130) = 0;
        GMLObjectInstance* player = Make(obj_player_parent, 100, 120);
        V(player, gml::kSlot_sprite_index) = gml::spr_57;
        V(player, gml::kSlot_ammo) = 17;
        Make(obj_enemy_parent);
        // The display is captured by value, because the handler stays with the world after this
        // function has returned.
        On(controllerObject, gml::eGMLEvent_Draw, 0,
           [display](GMLObjectInstance* self, GMLObjectInstance*) { display(self); });
        // With 3 frames asked for, two run unrecorded and only the third is returned. The log's
        // iterators are taken after that frame, since growing the log could invalidate earlier
        // ones.
        Frames(frames - 1);
        const size_t before = Draws().Lines().size();
        Frame();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    static std::string Golden(const char* name) { return std::string(GAME_FLOW_GOLDEN_DIR) + "/" + name; }
};

// Frame 3 of room 15: the score still rolling (font 5, fast wobble), the rifle's line sliding in, the throw hint.
TEST_F(LevelHudDraw, WithHints)
{
    const std::vector<std::string> lines = DrawFrames(
        obj_level_controller, [](GMLObjectInstance* self) { gml::scr_draw_level_hud_with_hints(self, self); }, 3);
    KIT_EXPECT_GOLDEN(lines, Golden("hud_with_hints_frame_3.txt"));
}

TEST_F(LevelHudDraw, Controller98)
{
    // The same start values and frame as above, with another controller object and the display
    // without hints, so it needs a stored log of its own.
    const std::vector<std::string> lines = DrawFrames(
        obj_level_controller_98, [](GMLObjectInstance* self) { gml::scr_draw_level_hud(self, self); }, 3);
    KIT_EXPECT_GOLDEN(lines, Golden("hud_98_frame_3.txt"));
}

TEST_F(LevelHudDraw, WeaponLineOf69)
{
    const std::vector<std::string> lines = DrawFrames(
        obj_level_controller_69, [](GMLObjectInstance* self) { gml::scr_draw_weapon_hud(self, self); }, 3);
    KIT_EXPECT_GOLDEN(lines, Golden("weapon_hud_frame_3.txt"));
}

} // namespace
