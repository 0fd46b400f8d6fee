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
#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitPadScripts.h"

namespace unlockscreentest {

using namespace gml::res;

// Object 778 has no resource constant (rooms place it).
constexpr int32_t obj_unlock_screen = 778;
constexpr int32_t kViewWidth = 480;
constexpr int32_t kViewHeight = 270;
// The weapons' strip: 23 frames of 48 x 32, origin at the centre.
constexpr int32_t kStripSprite = spr_1484;

// The messages shown (show_message).
inline std::vector<std::string>& Shown()
{
    static std::vector<std::string> shown;
    return shown;
}

// The kit with the unlock screen placed in room 159 (480 x 270): its strip sprite, the flash sprite (1487), font
// 0, the names "T1369".."T1391", the title "T1644", the message "UNLOCKED %WEAPON_NAME%" and sound 45; rooms 30
// and 1 to leave for. The set's check, the statistics update, the statistics reset and the next-room script are
// fakes recording their calls in m_calls (the next room answers m_nextRoom, null: none; the chapter's track
// m_nextTrack); the save data, the weapon names and the pad confirm are the real scripts; the pad scripts answer
// m_pad. The flags and global.screen_timer_227 are set before the create (m_flags, m_unlocks).
class UnlockWorld : public kit::HeadlessWorld {
protected:
    void BuildScreen()
    {
        kit::FixtureWorld world;
        world.AddSprite({kStripSprite, "spr_strip", 48, 32, 23, 24, 16})
            .AddSprite({spr_1487, "spr_flash", 48, 32, 23, 24, 16});
        world.Font(fnt_0, {"fnt_unlock", u"", 1, 8, 0, false, {}});
        world.Object(obj_unlock_screen, -1, 0, kStripSprite);
        for (int32_t id = 1369; id <= 1391; ++id)
            world.Text(id, Wide("T" + std::to_string(id)), Wide("T" + std::to_string(id)));
        world.Text(1644, u"T1644", u"T1644").Text(1865, u"UNLOCKED %WEAPON_NAME%", u"%WEAPON_NAME%");
        world.Sound(snd_45, "snd_unlock");
        world.Room(rm_159, kViewWidth, kViewHeight, {{100001, obj_unlock_screen, 0, 0, 0}});
        for (int32_t other : {rm_30, rm_1})
            world.Room(other, 64, 64);
        Build(world);
        gml::Global(gml::kGlobal_gamepad_mode) = m_padMode;
        gml::Global(gml::kGlobal_menu_value_600) = 11;
        gml::Global(gml::kGlobal_level_room) = gml::rm_24;
        gml::Global(gml::kGlobal_screen_timer_227) = m_unlocks;
        for (int32_t k = 0; k < 16; ++k)
            gml::Global(gml::kGlobal_ach_new_friends_progress).Index(k) = m_flags[size_t(k)];
        Shown().clear();
        gml::ExtensionHooks().showMessage = [](const std::u16string& text) {
            Shown().push_back(std::string(text.begin(), text.end()));
        };
        FakeScripts();
        Frame();
        m_screen = InstancesOf(obj_unlock_screen).front()->instance;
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
        for (const char* name : {"scr_check_achievement_new_friends", "scr_steam_update", "scr_reset_level_stats"})
            record(name);
        FakeStub("scr_next_room_after_level", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_next_room_after_level " + Narrow(gml::string(gml::Var(self, gml::kSlot_music_file))));
            if (!m_nextTrack.empty())
                gml::Var(self, gml::kSlot_music_file) = m_nextTrack;
            gml::GMLVarHandle next;
            if (m_nextRoom)
                next = *m_nextRoom;
            return next;
        });
    }

    // A mouse press in keyboard mode (taken after the frame's draw and step), released after.
    void Click()
    {
        Devices().mouse.inside = true;
        InputPass();
        Devices().mouse.left = true;
        Frame();
        Devices().mouse.left = false;
        InputPass();
    }
    double Real(int32_t slot) const { return gml::Var(m_screen, slot).ToReal(); }
    std::vector<int32_t> Flags() const
    {
        std::vector<int32_t> flags;
        for (int32_t k = 0; k < 16; ++k)
            flags.push_back(gml::Global(gml::kGlobal_ach_new_friends_progress).Index(k).ToInt());
        return flags;
    }
    int32_t Count(const std::string& call) const
    {
        return int32_t(std::count(m_calls.begin(), m_calls.end(), call));
    }
    std::vector<std::string> FrameLines()
    {
        const size_t before = Draws().Lines().size();
        Frame();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
    static std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
    void TearDown() override
    {
        if (gml::GMLResourceRef* surface = gml::Global(gml::kGlobal_view_surface).ToSurface())
            gml::surface_free(surface);
        gml::ExtensionHooks().showMessage = nullptr;
        kit::HeadlessWorld::TearDown();
    }

    std::vector<int32_t> m_flags = std::vector<int32_t>(16, 0);
    int32_t m_unlocks = 0;
    int32_t m_padMode = 0;
    const gml::GMLVarHandle* m_nextRoom = &gml::rm_30;
    std::u16string m_nextTrack;
    kit::PadScriptState m_pad;
    std::vector<std::string> m_calls;
    gml::GMLObjectInstance* m_screen = nullptr;
};

} // namespace unlockscreentest
