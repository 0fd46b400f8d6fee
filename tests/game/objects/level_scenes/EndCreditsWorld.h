#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitFrameHost.h"
#include "tests/support/KitPadScripts.h"

namespace endcreditstest {

using namespace gml::res;

// Object 755 has no resource constant (rooms place it).
constexpr int32_t obj_end_credits = 755;
constexpr int32_t kRoomWidth = 480;
constexpr int32_t kRoomHeight = 540;
constexpr int32_t kStartY = 60;
// The trail particle's sprite: four frames, so a particle lives 16 steps.
constexpr int32_t kPartSprite = spr_1486;

// The kit with the end credits placed at (0, 60) in a 480 x 540 room whose views 0 and 1 are both visible: the
// flight sprites (1244, 1246), the particle's, font 52 (lines 8 px high), the captions "CAP<id>", sound none;
// the mask room 67. The achievement and the statistics update are fakes recording their calls in m_calls; the save
// data, the latches and the pad skip are the real scripts; the pad scripts answer m_pad. The clock is at
// m_clock when the screen is made; m_beforeCreate sets the globals.
class EndCreditsWorld : public kit::HeadlessWorld {
protected:
    void BuildScreen()
    {
        kit::FixtureWorld world;
        world.AddSprite({spr_1244, "spr_flight", 32, 16, 4, 16, 8})
            .AddSprite({spr_1246, "spr_leaving", 32, 16, 4, 16, 8})
            .AddSprite({kPartSprite, "spr_trail", 8, 8, 4, 4, 4});
        world.Font(fnt_52, {"fnt_credits", u"", 1, 8, 0, false, {}});
        world.Object(obj_end_credits, -1, 0, spr_1244).Object(obj_end_credits_part_756, -1, 1, kPartSprite);
        for (int32_t id : {1625, 1628, 1629, 1630, 1631, 1633, 1634, 1636, 1640, 1641, 1642, 1643, 1873, 1874, 1875,
                           1876, 1877, 1880, 1889, 1890})
            world.Text(id, Wide("CAP" + std::to_string(id)), Wide("CAP" + std::to_string(id)));
        world.Room(kCreditsRoom, kRoomWidth, kRoomHeight, {{100001, obj_end_credits, 0, kStartY, 0}});
        world.LastRoom().header.views[1] = world.LastRoom().header.views[0];
        world.Room(rm_67, 64, 64);
        Build(world);
        FrameHost().SetTickCount(m_clock);
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::Global(gml::kGlobal_menu_value_600) = 11;
        gml::Global(gml::kGlobal_screen_value_621) = 12;
        gml::Global(gml::kGlobal_level_room) = gml::rm_24;
        gml::Global(gml::kGlobal_hud_counter_587) = 0;
        gml::Global(gml::kGlobal_scene_value_367) = 5;
        gml::Global(gml::kGlobal_screen_timer_227) = 2;
        for (int32_t k = 0; k < 26; ++k)
            gml::Global(gml::kGlobal_masks_unlocked).Index(k) = 0;
        kit::InstallPadScriptFakes(*this, m_pad);
        FakeStub("scr_steam_update", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle();
        });
        FakeStub("scr_unlock_achievement", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            m_calls.push_back("scr_unlock_achievement " + Narrow(gml::string(arguments.begin()[0])));
            return gml::GMLVarHandle();
        });
        if (m_beforeCreate)
            m_beforeCreate();
        Frame();
        m_screen = InstancesOf(obj_end_credits).front()->instance;
    }

    // A frame with the clock moved on by 16 ms.
    void Tick(int32_t frames = 1)
    {
        for (int32_t k = 0; k < frames; ++k) {
            m_clock += 16;
            FrameHost().SetTickCount(m_clock);
            Frame();
        }
    }
    double Real(int32_t slot) const { return gml::Var(m_screen, slot).ToReal(); }
    std::string Text(int32_t slot) const { return Narrow(gml::string(gml::Var(m_screen, slot))); }
    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
    static std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

    static constexpr int32_t kCreditsRoom = rm_166;
    uint32_t m_clock = 1000;
    kit::PadScriptState m_pad;
    std::function<void()> m_beforeCreate;
    std::vector<std::string> m_calls;
    gml::GMLObjectInstance* m_screen = nullptr;
};

} // namespace endcreditstest
