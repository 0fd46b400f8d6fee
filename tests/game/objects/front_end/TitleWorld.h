#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "host/world/drawing/SurfaceManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitPadScripts.h"
#include "tests/support/KitSoundLog.h"

namespace titletest {

using namespace gml::res;

// Object 20 has no resource constant (no code names it): its index as the object list gives it.
constexpr int32_t obj_startup_controller = 20;

// The title room's view: the whole room, 480 x 270.
constexpr int32_t kViewWidth = 480;
constexpr int32_t kViewHeight = 270;

// One menu item of a page the page fakes build: its label and the row it shows in (-1: hidden).
struct PageItem {
    std::u16string label;
    int32_t row;
};

inline std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// The kit with the title: obj_startup_controller placed in the title room (rm_13, 480 x 270, a room without creation code), the rays (object 61,
// no sprite), the logo (sprite 99, two frames), the ray strip (161), the scan lines (74), fonts 2, 3 and 4, the
// chapter titles and the fallback caption, and the rooms the title leaves for (131, 76). The scripts the controller
// calls are fakes recording their calls in m_calls; the page fakes build m_page (menu_selection := the row of the
// first shown item), the title-menu commands act as the real scripts' guard does: up and down refuse while
// wait_timer > 0 and otherwise set it to 3, the volume scripts set it to 2.
class TitleWorld : public kit::HeadlessWorld {
protected:
    // Builds the world; files are put into the save store before the first frame, which enters the title and
    // runs the controller's create (its draws scripted when given).
    void BuildTitle(const std::vector<std::pair<std::string, std::string>>& files = {},
                    std::vector<int32_t> createDraws = {})
    {
        kit::FixtureWorld world;
        world.AddSprite({spr_99, "spr_logo", 48, 16, 2, 24, 8})
            .AddSprite({spr_161, "spr_ray", 82, 256, 4, 0, 0})
            .AddSprite({spr_74, "spr_scan_lines", 128, 64, 1, 0, 0});
        world.Font(fnt_2, {"fnt_small", u"", 1, 6, 0, false, {}})
            .Font(fnt_3, {"fnt_menu", u"", 2, 10, 0, false, {}})
            .Font(fnt_4, {"fnt_caption", u"", 3, 12, 0, false, {}});
        world.Object(obj_startup_controller).Object(obj_menu_part_61);
        world.Text(1207, u"Chapter one", u"Chapitre un")
            .Text(1208, u"Chapter two", u"Chapitre deux")
            .Text(1611, u"NO SURFACE", u"PAS DE SURFACE");
        world.Room(m_titleRoom, kViewWidth, kViewHeight, {{100001, obj_startup_controller, 0, 0, 0}});
        for (int32_t other : {rm_131, rm_76, rm_12})
            if (other != m_titleRoom)
                world.Room(other, 64, 64);
        Build(world);
        if (m_beforeCreate)
            m_beforeCreate();
        for (const auto& [name, bytes] : files)
            Files().Put(name, bytes);
        FakeScripts();
        if (!createDraws.empty())
            ScriptRandom(std::move(createDraws));
        Frame();
    }

    void BuildTitleWith(const std::vector<std::pair<std::string, std::string>>& files = {}) { BuildTitle(files); }

    void FakeScripts()
    {
        kit::InstallPadScriptFakes(*this, m_padState);
        auto record = [this](const char* name) {
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                m_calls.push_back(name);
                return gml::GMLVarHandle();
            });
        };
        for (const char* name :
             {"scr_init_input_latches", "scr_pad_define_functions", "scr_lighting_init", "scr_lighting_rotate_pink",
              "scr_load_save_data", "scr_load_achievement_progress", "scr_check_achievement_zoo_keeper",
              "scr_check_achievement_new_friends", "scr_check_achievement_eye_for_details",
              "scr_check_achievement_always_on_top", "scr_check_achievement_knife_for_pros",
              "scr_check_achievement_guns_for_show", "scr_check_achievement_animals_fighting",
              "scr_check_achievement_pitcher", "scr_title_menu_select",
              "scr_title_menu_back", "scr_title_menu_goto_room"})
            record(name);
        FakeStub("scr_steam_define_functions", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_steam_define_functions with services " +
                              Number(gml::Global(gml::kGlobal_platform_services).ToReal()));
            return gml::GMLVarHandle();
        });
        FakeStub("scr_load_volume_settings", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_load_volume_settings");
            if (m_savedMusicVolume >= 0)
                gml::Global(gml::kGlobal_music_volume) = m_savedMusicVolume;
            return gml::GMLVarHandle();
        });
        FakeStub("scr_load_keyboard_settings", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            std::string line = "scr_load_keyboard_settings with";
            for (int32_t key : {gml::kGlobal_key_up, gml::kGlobal_key_down, gml::kGlobal_key_left,
                                gml::kGlobal_key_right, gml::kGlobal_key_restart})
                line += " " + Narrow(gml::string(gml::Global(key)));
            m_calls.push_back(line);
            return gml::GMLVarHandle();
        });
        auto page = [this](const char* name, int32_t number) {
            FakeStub(name, [this, name, number](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
                m_calls.push_back(name);
                BuildPage(self, number);
                return gml::GMLVarHandle();
            });
        };
        page("scr_title_menu_main_page", 0);
        page("scr_title_menu_options_page", 1);
        auto move = [this](const char* name) {
            FakeStub(name, [this, name](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
                gml::GMLVarHandle& wait = gml::Var(self, gml::kSlot_wait_timer);
                m_calls.push_back(std::string(name) + " wait " + Number(wait.ToReal()));
                if (wait.ToReal() <= 0 && gml::Var(self, gml::kSlot_menu_locked).ToReal() == 0)
                    wait = 3;
                return gml::GMLVarHandle();
            });
        };
        move("scr_title_menu_up");
        move("scr_title_menu_down");
        auto volume = [this](const char* name) {
            FakeStub(name, [this, name](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
                gml::GMLVarHandle& wait = gml::Var(self, gml::kSlot_wait_timer);
                m_calls.push_back(std::string(name) + " wait " + Number(wait.ToReal()));
                if (wait.ToReal() <= 0)
                    wait = 2;
                return gml::GMLVarHandle();
            });
        };
        volume("scr_title_volume_up");
        volume("scr_title_volume_down");
    }

    // The page's items into self: hud_array_140 (item -> row), item_labels (row -> label), the count, the page
    // number and the highlight on the first shown item's row.
    void BuildPage(gml::GMLObjectInstance* self, int32_t number)
    {
        gml::Var(self, gml::kSlot_item_sprites) = number;
        gml::Var(self, gml::kSlot_menu_item_count) = int32_t(m_page.size());
        gml::GMLVarHandle& rows = gml::Var(self, gml::kSlot_hud_array_140);
        gml::GMLVarHandle& labels = gml::Var(self, gml::kSlot_item_labels);
        bool highlighted = false;
        for (size_t k = 0; k < m_page.size(); ++k) {
            rows.Index(int32_t(k)) = m_page[k].row;
            if (m_page[k].row < 0)
                continue;
            labels.Index(m_page[k].row) = m_page[k].label;
            if (!highlighted)
                gml::Var(self, gml::kSlot_menu_selection) = m_page[k].row;
            highlighted = true;
        }
    }

    gml::GMLObjectInstance* Controller() const
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(obj_startup_controller);
        return records.empty() ? nullptr : records.front()->instance;
    }
    size_t RayCount() const { return InstancesOf(obj_menu_part_61).size(); }
    std::vector<double> RayScales() const
    {
        std::vector<double> scales;
        for (gml::InstanceRecord* record : InstancesOf(obj_menu_part_61))
            scales.push_back(record->instance->GetVariable(gml::kSlot_slide_progress)->ToReal());
        return scales;
    }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }
    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : m_calls)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }
    // The surfaces the manager holds now.
    int32_t SurfaceCount()
    {
        int32_t count = 0;
        for (int32_t id = 0; id < 32; ++id)
            count += World().Surfaces().SurfaceExists(id) ? 1 : 0;
        return count;
    }
    // The three shared surfaces are the game's for its whole run; a test gives them back before it ends.
    void TearDown() override
    {
        for (int32_t global : {gml::kGlobal_view_surface, gml::kGlobal_decal_surface, gml::kGlobal_floor_surface})
            if (gml::GMLResourceRef* surface = gml::Global(global).ToSurface())
                gml::surface_free(surface);
        kit::HeadlessWorld::TearDown();
    }

    int32_t m_titleRoom = rm_13;
    std::vector<PageItem> m_page = {
        {u"NEW GAME", 0}, {u"CHAPTERS", 1}, {u"EXTRAS", 2}, {u"OPTIONS", 3}, {u"QUIT", 4}};
    double m_savedMusicVolume = -1;
    // What the pad scripts' fakes report (nothing held unless a test sets it).
    kit::PadScriptState m_padState;
    // Run after the world is built, before the first frame (globals an earlier room would have set).
    std::function<void()> m_beforeCreate;
    std::vector<std::string> m_calls;
};

} // namespace titletest
