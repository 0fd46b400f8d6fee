#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/level_scenes/screens/ConversationScreens.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLViewHooks.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitPadScripts.h"
#include "tests/support/SourcePaths.h"

namespace conversationscreentest {

using namespace gml::res;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

constexpr int32_t kScreenWidth = 400;
constexpr int32_t kScreenHeight = 225;

inline std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
inline std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
inline std::string ConversationGolden(const char* name) { return std::string(SCENES_GOLDEN_DIR) + "/" + name; }

// The kit in one 400 x 225 room (view 0 the same) with a conversation screen made between frames at (120, 90): the
// screens' sprites and fonts 2 and 4; the entry texts "t1127".."t1206" in lower case (so the upper-casing shows),
// distinct reply texts "Reply1117".."Reply1126" (the text sets pick their exchange by text), the exchange lines
// "x1053".."x1116" and the header "T1639". The level controllers 1 and 69, the second characters 589 and 656 and the
// caption popup 182 are plain records. The pad scripts answer from m_pad; the mouse pointer is m_pointer (window
// pixels).
class ConversationScreenWorld : public kit::HeadlessWorld {
protected:
    void BuildScreens(int32_t padMode = 0)
    {
        kit::FixtureWorld world;
        world.Object(obj_talk_screen).Object(obj_reply_choice_screen);
        world.Object(obj_level_controller).Object(obj_level_controller_69, obj_level_controller);
        world.Object(obj_player_variant_589).Object(obj_player_variant_656, obj_player_variant_589);
        world.Object(obj_text_popup_182);
        for (int32_t sprite : {spr_374, spr_823, spr_741, spr_1397, spr_1398, spr_183, spr_165, spr_367})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 16, 16, 4});
        world.Font(fnt_2, {"fnt_header", u"", 1, 8, 0, false, {}});
        world.Font(fnt_4, {"fnt_lines", u"", 1, 8, 0, false, {}});
        for (int32_t id = 1127; id <= 1206; ++id)
            world.Text(id, Wide("t" + std::to_string(id)), Wide("t" + std::to_string(id)));
        for (int32_t id = 1117; id <= 1126; ++id)
            world.Text(id, Wide("Reply" + std::to_string(id)), Wide("Reply" + std::to_string(id)));
        for (int32_t id = 1053; id <= 1116; ++id)
            world.Text(id, Wide("x" + std::to_string(id)), Wide("x" + std::to_string(id)));
        world.Text(1639, u"T1639", u"T1639");
        world.Room(rm_30, kScreenWidth, kScreenHeight);
        Build(world);
        for (int32_t object : {obj_player_variant_589, obj_player_variant_656, obj_text_popup_182}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(object, kind);
        }
        Frame();
        gml::Global(gml::kGlobal_gamepad_mode) = padMode;
        gml::Global(gml::kGlobal_menu_value_600) = 11;
        gml::Global(gml::kGlobal_stick_threshold) = 22500;
        gml::Global(gml::kGlobal_level_active) = 0;
        kit::InstallPadScriptFakes(*this, m_pad);
        m_hooks = gml::ViewHooks();
        s_pointer = &m_pointer;
        gml::ViewHooks().pointerX = [] { return s_pointer->x; };
        gml::ViewHooks().pointerY = [] { return s_pointer->y; };
        Devices().mouse.inside = true;
        InputPass();
    }
    void TearDown() override
    {
        gml::ViewHooks() = m_hooks;
        if (gml::GMLResourceRef* surface = gml::Global(gml::kGlobal_view_surface).ToSurface())
            gml::surface_free(surface);
        kit::HeadlessWorld::TearDown();
    }

    GMLObjectInstance* MakeScreen(int32_t object)
    {
        m_screen = Create(object, 120, 90)->instance;
        return m_screen;
    }
    bool ScreenLives() const
    {
        return !InstancesOf(obj_talk_screen).empty() || !InstancesOf(obj_reply_choice_screen).empty();
    }
    // One frame with the left button down in it (up again after).
    void Press()
    {
        Devices().mouse.left = true;
        Frame();
        Devices().mouse.left = false;
    }
    // One frame with the pad showing these buttons (the pad scripts' word), and the pad's left stick y.
    void PadFrame(uint32_t buttons, double stickY = 0)
    {
        m_pad.buttons = buttons;
        m_pad.leftY = stickY;
        Frame();
    }
    // The draw log of one frame.
    std::vector<std::string> FrameLines()
    {
        const size_t before = Draws().Lines().size();
        Frame();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }

    GMLVarHandle& Slot(int32_t slot) { return gml::Var(m_screen, slot); }
    double Real(int32_t slot) { return gml::Var(m_screen, slot).ToReal(); }
    int32_t Int(int32_t slot) { return gml::Var(m_screen, slot).ToInt(); }
    std::string Text(int32_t slot, int32_t i)
    {
        const GMLVarHandle element = gml::Var(m_screen, slot).Index(i);
        return element.GetType() == gml::eGMLVarType_String ? Narrow(*element.ToString()) : "?";
    }

    struct Pointer {
        int32_t x = 0;
        int32_t y = 0;
    };
    static inline Pointer* s_pointer = nullptr;
    Pointer m_pointer;
    gml::GMLViewHooks m_hooks;
    kit::PadScriptState m_pad;
    GMLObjectInstance* m_screen = nullptr;
};

} // namespace conversationscreentest
