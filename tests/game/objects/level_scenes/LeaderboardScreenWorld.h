#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/bridges/GMLLeaderboardHooks.h"
#include "gml/builtins/bridges/LeaderboardBridge.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitPadScripts.h"
#include "tests/support/KitSoundLog.h"

namespace leaderboardscreentest {

using namespace gml::res;

// Object 870 has no resource constant (rooms place it).
constexpr int32_t obj_leaderboard_screen = 870;

// What the leaderboard hooks were asked for, as lines ("range <board> <first> <count>", "named <board> <rows>",
// "cancel").
inline std::vector<std::string>& BoardRequests()
{
    static std::vector<std::string> requests;
    return requests;
}

// A named page of the fake hooks: the rows it holds.
struct LeaderboardScreenPage {
    std::vector<gml::GMLLeaderboardRow> rows;
};

// The service's side as recording hooks: requests are logged and never answered; a test stores a page through
// the bridge's friends page and WriteRows, as the bridge's own tests do.
inline void InstallRecordingBoardHooks()
{
    BoardRequests().clear();
    gml::GMLLeaderboardHooks& hooks = gml::LeaderboardHooks();
    hooks.cancelPending = [] { BoardRequests().push_back("cancel"); };
    hooks.makeNamedPage = [](int32_t count, const std::vector<std::string>& names) -> std::shared_ptr<void> {
        auto page = std::make_shared<LeaderboardScreenPage>();
        page->rows.resize(size_t(count));
        for (size_t k = 0; k < names.size() && k < page->rows.size(); ++k)
            page->rows[k].name = names[k];
        return page;
    };
    hooks.pageCount = [](const void* page) {
        return int32_t(static_cast<const LeaderboardScreenPage*>(page)->rows.size());
    };
    hooks.pageRow = [](const void* page, int32_t row) {
        return static_cast<const LeaderboardScreenPage*>(page)->rows[size_t(row)];
    };
    hooks.downloadNamed = [](int32_t board, std::shared_ptr<void> page, gml::GMLLeaderboardHooks::NamedDone) {
        BoardRequests().push_back("named " + std::to_string(board) + " " +
                                  std::to_string(static_cast<LeaderboardScreenPage*>(page.get())->rows.size()));
    };
    hooks.downloadRange = [](int32_t board, int32_t first, int32_t count) {
        BoardRequests().push_back("range " + std::to_string(board) + " " + std::to_string(first) + " " +
                                  std::to_string(count));
    };
}

// The leaderboard screen on the kit: room 13 (480 x 270) to show it in and room 1 to leave to; fonts 2, 17 and
// 33, the busy sprite (object 870's own, 2 frames), the detail sprite 440, the noise tile 74, the strip 950, the
// menu part sprite 10; sounds 74-77; the board names "T1270".."T1291", the modes "T1653", "T1655", "T1656" and the
// table's texts; the recording leaderboard hooks. The screen is made by the test (MakeScreen), after the first
// frame has entered room 13.
class LeaderboardScreenWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kBusySprite = spr_1481;

    void BuildWorld()
    {
        kit::FixtureWorld world;
        world.Object(obj_leaderboard_screen, -1, 0, kBusySprite);
        world.Object(obj_title_menu_part, -1, 0, spr_10);
        world.LastObject().visible = 0; // drawn by the screen only
        world.Font(fnt_2, {"fnt_small", u"", 1, 6, 0, false, {}})
            .Font(fnt_17, {"fnt_17", u"", 2, 6, 0, false, {}})
            .Font(fnt_33, {"fnt_title", u"", 3, 10, 0, false, {}});
        world.AddSprite({kBusySprite, "spr_busy", 16, 16, 2, 8, 8})
            .AddSprite({spr_440, "spr_detail", 16, 8, 4, 8, 4})
            .AddSprite({spr_74, "spr_noise", 32, 32, 1, 0, 0})
            .AddSprite({spr_950, "spr_strip", 48, 16, 2, 0, 8})
            .AddSprite({spr_10, "spr_part", 20, 20, 1, 10, 10});
        for (int32_t sound : {snd_74, snd_75, snd_76, snd_77})
            world.Sound(sound, "snd_" + std::to_string(sound));
        for (int32_t id = 1270; id <= 1291; ++id)
            Text(world, id);
        for (int32_t id : {1653, 1655, 1656, 1451, 1657, 1658, 1659, 1660, 1859, 1868, 1887})
            Text(world, id);
        world.Room(rm_13, 480, 270);
        world.Room(rm_1, 64, 64);
        Build(world);
        InstallRecordingBoardHooks();
        Frame();
        SoundLog().Take();
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::Global(gml::kGlobal_pad_shoulder_layout) = 0;
        gml::Global(gml::kGlobal_menu_value_600) = 11;
        gml::Global(gml::kGlobal_screen_value_621) = 12;
    }

    void MakeScreen()
    {
        gml::InstanceRecord* record = Create(obj_leaderboard_screen);
        ASSERT_NE(record, nullptr);
        m_screen = record->instance;
    }

    // The service signs the screen in.
    void SignIn()
    {
        gml::LeaderboardBridge::OnSignInResult(1);
        BoardRequests().clear();
    }

    // A page of `rows` rows ("P0", "P1", ...) stored through the bridge's friends page.
    void StorePage(int32_t rows)
    {
        gml::LeaderboardBridge& bridge = gml::LeaderboardBridge::Get();
        std::vector<std::string> names;
        for (int32_t k = 0; k < rows; ++k)
            names.push_back("P" + std::to_string(k));
        bridge.friendResult = gml::LeaderboardHooks().makeNamedPage(rows, names);
        bridge.rowOrder.clear();
        for (int32_t k = 0; k < rows; ++k)
            bridge.rowOrder.push_back(k);
        bridge.page = 0;
        bridge.WriteRows();
    }

    void Release(Platform::Scancode key)
    {
        SetKey(key, true);
        Frame();
        SetKey(key, false);
        Frame();
    }

    std::vector<std::string> FrameLines()
    {
        const size_t before = Draws().Lines().size();
        Frame();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }

    void TearDown() override
    {
        if (gml::GMLResourceRef* surface = gml::Global(gml::kGlobal_view_surface).ToSurface())
            gml::surface_free(surface);
        kit::HeadlessWorld::TearDown();
    }

    static void Text(kit::FixtureWorld& world, int32_t id)
    {
        const std::string text = "T" + std::to_string(id);
        world.Text(id, std::u16string(text.begin(), text.end()), u"O");
    }

    gml::GMLVarHandle& V(int32_t slot) { return gml::Var(m_screen, slot); }
    double Real(int32_t slot) { return V(slot).ToReal(); }

    gml::GMLObjectInstance* m_screen = nullptr;
};

} // namespace leaderboardscreentest
