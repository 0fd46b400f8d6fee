/*
 * Sets up a headless game world holding one display-scale page, which tests drive frame by frame.
 * BuildPage has to run first, because m_page stays null until it creates the page. A test then
 * changes m_pad or calls Press, lets frames run, and reads back the scale global, the sounds and
 * the drawn lines.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/level_scenes/screens/DisplayScaleScreen.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitPadScripts.h"
#include "tests/support/KitSoundLog.h"

namespace displayscaletest {

using namespace gml::res;

// The display-scale page on the kit in a room of 480 x 270: font 2, the edge marker 1481, sounds 74 and 75, the
// button names "T1840" and "T1841" and the prompt "ACC %ACCEPT_BUTTON% BACK %BACK_BUTTON%". The pad scripts are
// fakes answering m_pad that also record the masks asked for.
class DisplayScaleWorld : public kit::HeadlessWorld {
protected:
    void BuildPage(double scale, int32_t padMode = 0)
    {
        kit::FixtureWorld world;
        world.Object(obj_display_scale_screen);
        world.AddSprite({spr_1481, "spr_edge_marker", 8, 4, 1, 4, 0});
        world.Font(fnt_2, {"fnt_small", u"", 1, 6, 0, false, {}});
        world.Sound(snd_74, "snd_up").Sound(snd_75, "snd_down");
        world.Text(1840, u"T1840", u"T1840").Text(1841, u"T1841", u"T1841");
        world.Text(1872, u"ACC %ACCEPT_BUTTON% BACK %BACK_BUTTON%", u"X");
        world.Room(rm_13, 480, 270);
        Build(world);
        FakeStub("scr_pad_button_mask", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            const uint32_t mask = kit::PadButtonMask(arguments.begin()[0].ToInt());
            return mask ? gml::GMLVarHandle(int32_t(mask)) : gml::GMLVarHandle();
        });
        // Captures this, so a change to m_pad counts from the next query without faking the script
        // again.
        FakeStub("scr_pad_check_button", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            const uint32_t mask = uint32_t(arguments.begin()[1].ToInt());
            m_asked.push_back(mask);
            // Every bit of the mask must be held: buttons 260 with mask 256 gives 1. The zero test
            // is needed because 0 & mask == mask would report a zero mask as held.
            return gml::GMLVarHandle(mask != 0 && (m_pad.buttons & mask) == mask ? 1 : 0);
        });
        Frame();
        SoundLog().Take();
        // Set after the first frame but before Create, so the page's creation already sees these
        // values.
        gml::Global(gml::kGlobal_display_scale) = scale;
        gml::Global(gml::kGlobal_gamepad_mode) = padMode;
        gml::Global(gml::kGlobal_menu_value_600) = 11;
        m_page = Create(obj_display_scale_screen)->instance;
    }

    void Press(Platform::Scancode key)
    {
        SetKey(key, true);
        Frame();
        // The frame with the key up ends the press, so a following call counts as a new one.
        SetKey(key, false);
        Frame();
    }
    double Scale() const { return gml::Global(gml::kGlobal_display_scale).ToReal(); }
    std::vector<std::string> Sounds()
    {
        std::vector<std::string> plays;
        // Take empties the log, so a second call returns only later sounds.
        for (const std::string& line : SoundLog().Take())
            if (line.rfind("sound play", 0) == 0)
                plays.push_back(line);
        return plays;
    }
    std::vector<std::string> FrameLines()
    {
        // Remembering the old length limits the result to this frame: growth from 40 to 46 lines
        // returns the last six.
        const size_t before = Draws().Lines().size();
        Frame();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }

    kit::PadScriptState m_pad;
    // Grows across frames, zero masks included, until a test clears it.
    std::vector<uint32_t> m_asked;
    gml::GMLObjectInstance* m_page = nullptr;
};

} // namespace displayscaletest
