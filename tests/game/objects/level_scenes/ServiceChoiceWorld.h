/*
 * Runs the choice screen in a headless world and gives tests its input and readouts. A test fills
 * m_markers first, then calls BuildScreen, which leaves the created screen in m_screen for Real to
 * read. Press, Click and FrameLines each run whole frames, so the fade and the wobble advance with
 * them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/level_scenes/screens/ServiceChoiceScreen.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"

namespace servicechoicetest {

using namespace gml::res;

// Object 837 has no resource constant (rooms place it).
constexpr int32_t obj_steam_switch_screen = 837;

// The choice screen placed in room 13 (480 x 270), room 12 after it in the room order: fonts 2, 30 and 31, the
// texts "T1568", "T1569", "T1645" and "T1646". The two platform scripts are fakes recording their calls. The
// markers named in m_markers are in the store before the room is entered.
class ServiceChoiceWorld : public kit::HeadlessWorld {
protected:
    void BuildScreen()
    {
        kit::FixtureWorld world;
        world.Object(obj_steam_switch_screen);
        for (int32_t font : {fnt_2, fnt_30, fnt_31})
            world.Font(font, {"fnt_" + std::to_string(font), u"", 1, 6, 0, false, {}});
        for (int32_t id : {1568, 1569, 1645, 1646})
            world.Text(id, u"T" + Wide(std::to_string(id)), u"O");
        world.Room(rm_13, 480, 270, {{100001, obj_steam_switch_screen, 0, 0, 0}});
        world.Room(rm_12, 64, 64);
        Build(world);
        for (const char* name : {"scr_steam_define_functions", "scr_steam_init"})
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                // The name is captured by value because the loop variable is gone by the time the
                // screen calls the script.
                m_calls.push_back(name);
                return gml::GMLVarHandle(1);
            });
        for (const std::string& marker : m_markers)
            Files().Put(marker, "");
        // The tests expect 0 or 1 here, so starting from 7 shows that the screen wrote the value
        // itself, even when it is 0.
        gml::Global(gml::kGlobal_platform_services) = 7;
        Frame();
        const auto screens = InstancesOf(obj_steam_switch_screen);
        m_screen = screens.empty() ? nullptr : screens.front()->instance;
    }

    static std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
    double Real(int32_t slot) const { return gml::Var(m_screen, slot).ToReal(); }
    int32_t Services() const { return gml::Global(gml::kGlobal_platform_services).ToInt(); }
    // Takes two frames, the second with the key up so that the same key can be pressed again. With
    // the fade at 180, Enter locks after the first frame's draw and the second draws it down to
    // 170.
    void Press(Platform::Scancode key)
    {
        SetKey(key, true);
        Frame();
        SetKey(key, false);
        Frame();
    }
    // Runs one frame only, so a fade-in at 60 reads 65 afterwards. The first input pass lets the
    // pointer count as inside before the button goes down.
    void Click()
    {
        Devices().mouse.inside = true;
        InputPass();
        Devices().mouse.left = true;
        Frame();
        Devices().mouse.left = false;
        InputPass();
    }
    std::vector<std::string> FrameLines()
    {
        // The draw log keeps growing across frames, so only the lines added after this point are
        // returned.
        const size_t before = Draws().Lines().size();
        Frame();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }

    std::vector<std::string> m_markers;
    std::vector<std::string> m_calls;
    gml::GMLObjectInstance* m_screen = nullptr;
};

} // namespace servicechoicetest
