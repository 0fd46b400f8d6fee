#pragma once

#include <cstdint>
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
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitPadScripts.h"
#include "tests/support/KitSoundLog.h"

namespace resultstest {

using namespace gml::res;

// Objects 138 and 163 have no resource constant (no code names them): their indices as the object list gives them.
constexpr int32_t obj_screen_138 = 138;
constexpr int32_t obj_mask_unlock_screen = 163;

constexpr int32_t kScreenViewWidth = 480;
constexpr int32_t kScreenViewHeight = 270;
// The screens' silhouettes: ten frames of 64 x 32.
constexpr int32_t kPartSprite = spr_162;

// The kit with the two screens after a level: the results screen placed in room 127 and the mask unlock screen in
// the mask room 67 (both 480 x 270), the silhouettes (objects 97 and 139 on sprite 162), the bottom silhouettes
// (161), the masks (268), the scan lines (74), fonts 0, 1, 2 and 6, the texts the screens show, and the rooms they
// leave for. The scripts they call are fakes recording their calls in m_calls (the level number and par score
// answer m_levelNumber and m_parScore, the next-room script m_nextRoom); the pad scripts answer m_pad.
class ScreenWorld : public kit::HeadlessWorld {
protected:
    // Builds the world; m_beforeCreate sets the level's globals (or replaces a fake) before the first frame enters `room` and runs the
    // screen's create (its draws scripted when given).
    void BuildScreen(int32_t room, std::vector<int32_t> createDraws = {})
    {
        kit::FixtureWorld world;
        world.AddSprite({kPartSprite, "spr_part", 64, 32, 10, 0, 0})
            .AddSprite({spr_161, "spr_ticker", 32, 64, 6, 0, 0})
            .AddSprite({spr_268, "spr_masks", 120, 120, 27, 0, 0})
            .AddSprite({spr_74, "spr_scan_lines", 128, 64, 1, 0, 0});
        world.Font(fnt_0, {"fnt_table", u"", 1, 8, 0, false, {}})
            .Font(fnt_1, {"fnt_title", u"", 2, 12, 0, false, {}})
            .Font(fnt_2, {"fnt_small", u"", 3, 6, 0, false, {}})
            .Font(fnt_6, {"fnt_score", u"", 4, 14, 0, false, {}});
        world.Object(obj_screen_138).Object(obj_mask_unlock_screen);
        world.Object(obj_screen_part_97, -1, 0, kPartSprite).Object(obj_screen_part_139, -1, 0, kPartSprite);
        world.Text(1474, u" PTS", u" PTS")
            .Text(1570, u"KILLS", u"TUES")
            .Text(1571, u"COMBOS", u"COMBOS")
            .Text(1572, u"BOLDNESS", u"AUDACE")
            .Text(1648, u"TIME BONUS", u"BONUS TEMPS")
            .Text(1574, u"FLEXIBILITY", u"SOUPLESSE")
            .Text(1575, u"MOBILITY", u"MOBILITE")
            .Text(1576, u"HIDDEN", u"CACHE")
            .Text(1612, u"POINTS TO THE NEXT UNLOCK", u"POINTS")
            .Text(1613, u"NEW WEAPON UNLOCKED", u"NOUVELLE ARME")
            .Text(1603, u"MASK UNLOCKED", u"MASQUE")
            .Text(1864, u"You unlocked %MASK_NAME%!", u"%MASK_NAME% !")
            .Text(1883, u"MASK 26", u"MASQUE 26");
        for (int32_t n = 0; n < 26; ++n)
            world.Text(1217 + n, u"MASK " + Wide(std::to_string(n)), u"MASQUE " + Wide(std::to_string(n)));
        world.Room(room, kScreenViewWidth, kScreenViewHeight,
                   {{100001, room == rm_67 ? obj_mask_unlock_screen : obj_screen_138, 0, 0, 0}});
        for (int32_t other : {rm_126, rm_159, rm_1, rm_30})
            world.Room(other, 64, 64);
        Build(world);
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::Global(gml::kGlobal_menu_value_600) = 11;
        FakeScripts();
        if (m_beforeCreate)
            m_beforeCreate();
        if (!createDraws.empty())
            ScriptRandom(std::move(createDraws));
        Frame();
    }

    void FakeScripts()
    {
        kit::InstallPadScriptFakes(*this, m_pad);
        auto record = [this](const char* name) {
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                m_calls.push_back(name);
                return gml::GMLVarHandle();
            });
        };
        for (const char* name :
             {"scr_save_achievement_progress", "scr_check_achievement_new_friends", "scr_init_input_latches",
              "scr_weapon_variety_bonus", "scr_kill_spread_bonus", "scr_check_achievement_eye_for_details",
              "scr_check_achievement_animals_fighting", "scr_check_achievement_zoo_keeper", "scr_steam_update",
              "scr_pad_confirm_screen_138", "scr_show_next_unlocked_mask", "scr_reset_level_stats",
              "scr_write_save_data"})
            record(name);
        FakeStub("scr_unlock_achievement", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            m_calls.push_back("scr_unlock_achievement " + Narrow(gml::string(arguments.begin()[0])));
            return gml::GMLVarHandle();
        });
        FakeStub("scr_level_number", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_level_number");
            return gml::GMLVarHandle(m_levelNumber);
        });
        FakeStub("scr_level_par_score", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_parScore);
        });
        FakeStub("scr_mask_name", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            return gml::GMLVarHandle(u"NAME " + gml::string(arguments.begin()[0]));
        });
        FakeStub("scr_next_room_after_level", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_next_room_after_level");
            if (!m_nextTrack.empty())
                gml::Var(self, gml::kSlot_music_file) = m_nextTrack;
            gml::GMLVarHandle next;
            next = *m_nextRoom;
            return next;
        });
    }

    gml::GMLObjectInstance* ScreenOf(int32_t object) const
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return records.empty() ? nullptr : records.front()->instance;
    }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }
    static double Element(gml::GMLObjectInstance* instance, int32_t slot, int32_t i)
    {
        return gml::Var(instance, slot).Index(i).ToReal();
    }
    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
    static std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
    std::vector<std::string> FrameLines()
    {
        const size_t before = Draws().Lines().size();
        Frame();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    // The shared view surface is the game's for its whole run; a test gives it back before it ends.
    void TearDown() override
    {
        if (gml::GMLResourceRef* surface = gml::Global(gml::kGlobal_view_surface).ToSurface())
            gml::surface_free(surface);
        kit::HeadlessWorld::TearDown();
    }

    int32_t m_levelNumber = 3;
    double m_parScore = 28000;
    const gml::GMLVarHandle* m_nextRoom = &gml::rm_30;
    std::u16string m_nextTrack;
    kit::PadScriptState m_pad;
    std::function<void()> m_beforeCreate;
    std::vector<std::string> m_calls;
};

} // namespace resultstest
