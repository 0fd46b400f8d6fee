#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/scripts/interface/InputLatches.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitPadScripts.h"
#include "tests/support/KitPauseMenus.h"
#include "tests/support/KitSoundLog.h"

namespace pausetest {

using namespace gml::res;
using Platform::Scancode;

constexpr int32_t kPauseMenuX = 16;
constexpr int32_t kPauseMenuY = 24;
constexpr int32_t kScreenshotWidth = 1200;
constexpr int32_t kScreenshotHeight = 675;

// The pause room (68, or m_menuRoom; 480 x 270) with obj_pause_menu at (16, 24), the level room 12 it returns to (with a marker 99
// that stands for the level's instances) and room 1. Fonts 1 (title, 6-pixel advances) and 3 (items), the overlay
// sprite 74, sounds 74, 76, 77, the captions (title "PAUSED"). The mini-game 799 is a placeholder record whose step
// ends it after m_gameSteps steps as the pause menu expects (its other events off). The screenshot is taken before
// the first frame as the level controller takes it, unless m_noBackdrop. The scripts the menu calls are fakes
// recording their names in m_calls: the back fake does the script's one-line rule; with m_realMenuScripts the four
// menu scripts are the game's own. The pad scripts answer m_pad.
class PauseWorld : public kit::HeadlessWorld {
protected:
    void BuildPause()
    {
        kit::FixtureWorld world;
        world.AddSprite({spr_74, "spr_grain", 128, 64, 1, 0, 0});
        world.Font(fnt_1, {"fnt_title", u"", 2, 6, 0, false, {}}).Font(fnt_3, {"fnt_items", u"", 1, 5, 0, false, {}});
        world.Object(obj_pause_menu).Object(obj_drag_drop_game).Object(obj_marker_99);
        world.Sound(snd_74, "snd_74").Sound(snd_76, "snd_76").Sound(snd_77, "snd_77");
        world.Text(1514, u"RESUME", u"REPRENDRE")
            .Text(1515, u"PUZZLE", u"JEU")
            .Text(1882, u"RESTART", u"RECOMMENCER")
            .Text(1516, u"QUIT", u"QUITTER")
            .Text(1604, u"PAUSED", u"PAUSE");
        world.Room(m_menuRoom, 480, 270, {{100001, obj_pause_menu, kPauseMenuX, kPauseMenuY, 0}});
        world.Room(rm_12, 480, 270, {{100002, obj_marker_99, 40, 40, 0}}, true);
        world.Room(rm_1, 64, 64);
        kit::UsePauseMenus();
        Build(world);
        Without(obj_marker_99, gml::eGMLEvent_Create);
        On(obj_drag_drop_game, gml::eGMLEvent_Create, 0, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {});
        Without(obj_drag_drop_game, gml::eGMLEvent_Draw);
        On(obj_drag_drop_game, gml::eGMLEvent_Step, 0, [this](gml::GMLObjectInstance* game, gml::GMLObjectInstance*) {
            if (++m_gameStepsRun < m_gameSteps)
                return;
            gml::instance_destroy(game);
            gml::GMLObjectInstance* menu = Menu();
            gml::Var(menu, gml::kSlot_mode) = 1;
            gml::Var(menu, gml::kSlot_phase) = 0;
            gml::Var(menu, gml::kSlot_title_wave_angle) = 0;
            gml::Var(menu, gml::kSlot_slide_angle) = 0;
        });
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::Global(gml::kGlobal_key_up) = u"W";
        gml::Global(gml::kGlobal_key_down) = u"S";
        gml::Global(gml::kGlobal_menu_value_600) = 11;
        gml::Global(gml::kGlobal_screen_value_621) = 12;
        gml::Global(gml::kGlobal_stick_threshold) = 8000;
        gml::Global(gml::kGlobal_last_room) = gml::rm_12;
        gml::Global(gml::kGlobal_room_before_pause) = gml::rm_12;
        gml::Global(gml::kGlobal_pause_resume) = 0;
        gml::Global(gml::kGlobal_screen_width) = kScreenshotWidth;
        gml::Global(gml::kGlobal_screen_height) = kScreenshotHeight;
        for (int32_t k = 0; k < 20; ++k)
            gml::Global(gml::kGlobal_ach_eye_for_details_progress).Index(k) = 0;
        if (!m_noBackdrop) {
            const std::u16string name = gml::string(gml::working_directory) + u"\\pause.bmp";
            gml::screen_save(name);
            gml::Global(gml::kGlobal_pause_background).SetSprite(gml::sprite_add(name));
        }
        FakeScripts();
        if (m_beforeCreate)
            m_beforeCreate();
        Frame();
    }

    void FakeScripts()
    {
        kit::InstallPadScriptFakes(*this, m_pad);
        std::vector<const char*> recorded = {"scr_save_achievement_progress", "scr_steam_update"};
        if (!m_realMenuScripts) {
            for (const char* name : {"scr_pause_menu_up", "scr_pause_menu_down", "scr_pause_menu_select"})
                recorded.push_back(name);
            FakeStub("scr_pause_menu_back", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
                m_calls.push_back("scr_pause_menu_back");
                if (gml::Var(self, gml::kSlot_phase) == 0) {
                    gml::Global(gml::kGlobal_pause_resume) = 1;
                    if (gml::Var(self, gml::kSlot_menu_amount_257) >= 1)
                        gml::Var(self, gml::kSlot_mode) = 0;
                }
                return gml::GMLVarHandle();
            });
        }
        for (const char* name : recorded)
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                m_calls.push_back(name);
                return gml::GMLVarHandle();
            });
        FakeStub("scr_init_input_latches", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_init_input_latches");
            for (int32_t latch : gml::InputLatchSlots())
                gml::Var(self, latch) = 0;
            return gml::GMLVarHandle();
        });
    }

    gml::GMLObjectInstance* Menu() const
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(obj_pause_menu);
        return records.empty() ? nullptr : records.front()->instance;
    }
    gml::GMLVarHandle& Slot(int32_t slot) { return gml::Var(Menu(), slot); }
    double Real(int32_t slot) { return Slot(slot).ToReal(); }
    size_t CountOf(int32_t object) const { return InstancesOf(object).size(); }
    size_t Calls(const std::string& name) const
    {
        size_t n = 0;
        for (const std::string& call : m_calls)
            n += call == name ? 1 : 0;
        return n;
    }
    // The menu fully open (20 draws), the calls so far forgotten.
    void OpenFully()
    {
        Frames(20);
        m_calls.clear();
    }
    void Tap(Scancode key)
    {
        SetKey(key, true);
        Frame();
        SetKey(key, false);
        Frame();
    }
    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
    static double ViewWidth() { return gml::view_wview.ReadIndex(0).ToReal(); }
    static double ViewHeight() { return gml::view_hview.ReadIndex(0).ToReal(); }

    // The view surface is the game's for its whole run, and the screenshot the level's: a test gives both back.
    void TearDown() override
    {
        if (gml::GMLResourceRef* surface = gml::Global(gml::kGlobal_view_surface).ToSurface(); gml::surface_exists(surface))
            gml::surface_free(surface);
        if (gml::GMLSpriteRef* backdrop = gml::Global(gml::kGlobal_pause_background).ToSprite();
            gml::sprite_exists(backdrop))
            gml::sprite_delete(backdrop);
        kit::HeadlessWorld::TearDown();
    }

    kit::PadScriptState m_pad;
    std::vector<std::string> m_calls;
    std::function<void()> m_beforeCreate;
    bool m_noBackdrop = false;
    bool m_realMenuScripts = false;
    int32_t m_gameSteps = 3;
    int32_t m_menuRoom = rm_68; // the room the menu stands in (the pause room in the game)
    int32_t m_gameStepsRun = 0;
};

} // namespace pausetest
