#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/bridges/GMLLeaderboardHooks.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitPadScripts.h"
#include "tests/support/KitSoundLog.h"

namespace creditscreenstest {

using namespace gml::res;

// Objects 543, 545 and 572 have no resource constant (no code names them): their indices as the object list
// gives them.
constexpr int32_t obj_music_credits_screen = 543;
constexpr int32_t obj_results_screen = 545;
constexpr int32_t obj_credits_screen = 572;

constexpr int32_t kCreditScreenWidth = 400;
constexpr int32_t kCreditScreenHeight = 240;
// The screens' rooms (one visible view each) and the rooms they leave for.
constexpr int32_t kResultsRoom = rm_128;
constexpr int32_t kMusicCreditsRoom = rm_129;
constexpr int32_t kCreditsRoom = rm_130;
// The level the results follow: room 24 is level 2.
constexpr int32_t kLevelRoom = rm_24;
constexpr int32_t kLevelNumber = 2;

// The sprites: the menu part's floor line (32 x 4, four frames), the results particle (8 x 8, six frames), the
// credits part (16 x 16, 28 frames), the horizon (48 x 16, two frames) and the scan lines (128 x 64).
constexpr int32_t kMenuPartSprite = spr_165;
constexpr int32_t kResultsPartSprite = spr_166;
constexpr int32_t kCreditsPartSprite = spr_167;

// The uploads the leaderboard hook received, "level score" each.
inline std::vector<std::string>& Uploads()
{
    static std::vector<std::string> uploads;
    return uploads;
}

// The messages shown (show_message).
inline std::vector<std::string>& Shown()
{
    static std::vector<std::string> shown;
    return shown;
}

// The kit with the results screen, the music credits screen and the credits screen, each alone in its room with
// a few menu parts where asked, their sprites, the fonts they use, the texts they show and the rooms they leave
// for. The level statistics list is made; leaderboard uploads (Uploads) and shown messages (Shown) are recorded. The scripts that other
// parts of the game own are fakes recording their calls in m_calls (the par score answers m_parScore, the next
// room m_nextRoom); the grade numbers, the latches, the two confirms and the save file are the real scripts; the
// pad scripts answer m_pad.
class CreditScreensWorld : public kit::HeadlessWorld {
protected:
    // Builds the world with the screen object placed in its room (and `menuParts` menu parts at x 0, y from
    // 0 by 20); m_beforeCreate runs before the first frame enters the room and runs the creates.
    void BuildScreen(int32_t object, int32_t menuParts = 0)
    {
        kit::FixtureWorld world;
        world.AddSprite({kMenuPartSprite, "spr_floor_line", 32, 4, 4, 0, 0})
            .AddSprite({kResultsPartSprite, "spr_results_part", 8, 8, 6, 0, 0})
            .AddSprite({kCreditsPartSprite, "spr_credits_part", 16, 16, 28, 8, 8})
            .AddSprite({spr_950, "spr_horizon", 48, 16, 2, 0, 0})
            .AddSprite({spr_74, "spr_scan_lines", 128, 64, 1, 0, 0});
        for (int32_t font : {fnt_10, fnt_11, fnt_14, fnt_15, fnt_17, fnt_18, fnt_19, fnt_20, fnt_21, fnt_53})
            world.Font(font, {"fnt_" + std::to_string(font), u"", 1, 0, 0, false, {}});
        world.Object(obj_music_credits_screen).Object(obj_results_screen).Object(obj_credits_screen);
        world.Object(obj_title_menu_part, -1, 0, kMenuPartSprite)
            .Object(obj_results_part_546, -1, 0, kResultsPartSprite)
            .Object(obj_credits_part_573, -1, 0, kCreditsPartSprite);
        AddTexts(world);
        std::vector<RoomInstance> placed = {{100001, object, 0, 0, 0}};
        for (int32_t k = 0; k < menuParts; ++k)
            placed.push_back({100002 + k, obj_title_menu_part, 0, 20 * k, 0});
        const int32_t room = object == obj_results_screen          ? kResultsRoom
                             : object == obj_music_credits_screen ? kMusicCreditsRoom
                                                                  : kCreditsRoom;
        world.Room(room, kCreditScreenWidth, kCreditScreenHeight, placed);
        for (int32_t other : {rm_1, rm_30, rm_44, rm_67, rm_159})
            world.Room(other, 64, 64);
        Build(world);
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::Global(gml::kGlobal_menu_value_600) = 11;
        gml::Global(gml::kGlobal_screen_value_621) = 12;
        gml::Global(gml::kGlobal_stats_list).SetList(gml::ds_list_create());
        gml::Global(gml::kGlobal_level_room) = gml::rm_24;
        gml::Global(gml::kGlobal_level_name) = u"Harbour";
        Uploads().clear();
        gml::LeaderboardHooks().upload = [](int32_t board, int64_t score, int32_t, int32_t) {
            Uploads().push_back(std::to_string(board) + " " + std::to_string(score));
        };
        Shown().clear();
        gml::ExtensionHooks().showMessage = [](const std::u16string& text) {
            Shown().push_back(std::string(text.begin(), text.end()));
        };
        FakeScripts();
        if (m_beforeCreate)
            m_beforeCreate();
        Frame();
    }

    static void AddTexts(kit::FixtureWorld& world)
    {
        // The statistics events and the titles: "EVENT n" and "TITLE n".
        for (int32_t id = 1517; id <= 1547; ++id)
            world.Text(id, u"Event " + Wide(std::to_string(id)), u"Evenement " + Wide(std::to_string(id)));
        for (int32_t id = 1548; id <= 1563; ++id)
            world.Text(id, u"TITLE " + Wide(std::to_string(id)), u"TITRE " + Wide(std::to_string(id)));
        world.Text(1564, u"UNLOCK AT 9000", u"9000")
            .Text(1866, u"New best in %LEVEL_NAME%: %POINTS% (%POINTS%)", u"%POINTS%")
            .Text(1573, u"TIME", u"TEMPS")
            .Text(1605, u"BEST", u"MEILLEUR")
            .Text(1606, u"GRADE", u"NOTE")
            .Text(1647, u"LEVEL", u"NIVEAU")
            .Text(1649, u"SCORE", u"SCORE")
            .Text(1650, u"YOU ARE", u"VOUS ETES")
            .Text(1651, u"MUSIC BY", u"MUSIQUE")
            .Text(1637, u"THE END", u"FIN")
            .Text(1638, u"THANK YOU", u"MERCI");
        for (int32_t id = 1625; id <= 1636; ++id)
            world.Text(id, u"ROLE " + Wide(std::to_string(id)), u"ROLE " + Wide(std::to_string(id)));
        for (int32_t id : {1874, 1875, 1876, 1877, 1881, 1889})
            world.Text(id, u"THANKS " + Wide(std::to_string(id)), u"MERCI " + Wide(std::to_string(id)));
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
        for (const char* name : {"scr_steam_update", "scr_check_achievement_get_a_life", "scr_reset_level_stats"})
            record(name);
        FakeStub("scr_unlock_achievement", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            m_calls.push_back("scr_unlock_achievement " + Narrow(gml::string(arguments.begin()[0])));
            return gml::GMLVarHandle();
        });
        FakeStub("scr_level_par_score", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_parScore);
        });
        FakeStub("scr_next_room_after_level", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_next_room_after_level");
            if (!m_nextTrack.empty())
                gml::Var(self, gml::kSlot_music_file) = m_nextTrack;
            gml::GMLVarHandle next;
            if (m_nextRoom)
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
    static std::string Text(gml::GMLObjectInstance* instance, int32_t slot)
    {
        return Narrow(gml::string(gml::Var(instance, slot)));
    }
    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
    static std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
    static void AddStats(const std::vector<int32_t>& events)
    {
        for (int32_t id : events)
            gml::ds_list_add(gml::Global(gml::kGlobal_stats_list).ToList(),
                             gml::GMLVarHandle(u"Event " + Wide(std::to_string(id))));
    }
    std::vector<std::string> FrameLines()
    {
        const size_t before = Draws().Lines().size();
        Frame();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& call : m_calls)
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }
    // The shared surfaces are the game's for its whole run; a test gives them back
    // before it ends.
    void TearDown() override
    {
        for (int32_t surface : {gml::kGlobal_view_surface, gml::kGlobal_decal_surface, gml::kGlobal_floor_surface})
            if (gml::GMLResourceRef* held = gml::Global(surface).ToSurface())
                gml::surface_free(held);
        kit::HeadlessWorld::TearDown();
    }

    double m_parScore = 15000;
    const gml::GMLVarHandle* m_nextRoom = &gml::rm_30;
    std::u16string m_nextTrack;
    kit::PadScriptState m_pad;
    std::function<void()> m_beforeCreate;
    std::vector<std::string> m_calls;
};

} // namespace creditscreenstest
