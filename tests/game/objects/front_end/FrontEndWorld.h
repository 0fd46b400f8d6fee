#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitSoundLog.h"

namespace frontendtest {

using namespace gml::res;

// The screens between stretches of play have no resource constant (rooms place them; no code names them): their
// indices as the object list gives them.
constexpr int32_t obj_caption_screen_96 = 96;
constexpr int32_t obj_caption_screen_730 = 730;
constexpr int32_t obj_caption_screen_411 = 411;
constexpr int32_t obj_transition_screen = 155;
constexpr int32_t obj_screen_293 = 293;
constexpr int32_t obj_screen_409 = 409;

// The screen room is 480 x 270; the kit's view over it is 546 wide (view_wview, the width the screens use).
constexpr int32_t kScreensRoomWidth = 480;
constexpr int32_t kScreensViewHeight = 270;
// The screens' room: one outside the parts' speed table, so the parts stand still.
constexpr int32_t kScreensRoom = rm_13;
constexpr int32_t kScreensPartSprite = spr_162;
// Every font of the screens advances 8 px a character (string_width is 8 per letter).
constexpr double kLetterWidth = 8;

// The kit with the caption, transition and interlude screens: the screen room (480 x 270, empty: a test makes the
// screen with Place(), which runs its create at once), the rooms they leave for, the silhouettes (objects 97 and
// 139 on sprite 162), the bottom silhouettes (161), the scan lines (74), the colour wash (563), fonts 2, 3, 6, 7 and
// 49, the caption texts "CAPTION <id>" and sound 50. The game-flow scripts are fakes recording their calls in m_calls:
// scr_reset_surfaces makes the view surface anew, scr_level_number answers m_levelNumber.
class FrontEndWorld : public kit::HeadlessWorld {
protected:
    void BuildWorld()
    {
        kit::FixtureWorld world;
        world.AddSprite({kScreensPartSprite, "spr_part", 64, 32, 10, 0, 0})
            .AddSprite({spr_161, "spr_ticker", 32, 64, 6, 0, 0})
            .AddSprite({spr_74, "spr_scan_lines", 128, 64, 1, 0, 0})
            .AddSprite({spr_563, "spr_wash", 64, 64, 4, 0, 0});
        world.Font(fnt_2, {"fnt_caption", u"", 1, 8, 0, false, {}})
            .Font(fnt_3, {"fnt_subtitle_411", u"", 1, 8, 0, false, {}})
            .Font(fnt_6, {"fnt_title", u"", 1, 8, 0, false, {}})
            .Font(fnt_7, {"fnt_chapter", u"", 1, 8, 0, false, {}})
            .Font(fnt_49, {"fnt_subtitle", u"", 1, 8, 0, false, {}});
        for (int32_t object : {obj_caption_screen_96, obj_caption_screen_730, obj_caption_screen_411,
                               obj_transition_screen, obj_screen_293, obj_screen_409})
            world.Object(object);
        world.Object(obj_screen_part_97, -1, 0, kScreensPartSprite).Object(obj_screen_part_139, -1, 0, kScreensPartSprite);
        for (int32_t id = 1333; id <= 1368; ++id)
            world.Text(id, u"CAPTION " + Wide(std::to_string(id)), u"LEGENDE " + Wide(std::to_string(id)));
        world.Sound(snd_50, "snd_click");
        world.Room(kScreensRoom, kScreensRoomWidth, kScreensViewHeight);
        for (int32_t other : {rm_92, rm_30, rm_109, rm_111, rm_151, rm_12})
            world.Room(other, 64, 64);
        Build(world);
        FakeScripts();
        Frame(); // enters the screen room
    }

    void FakeScripts()
    {
        FakeStub("scr_reset_surfaces", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_reset_surfaces");
            gml::RemakeClearedSurface(gml::Global(gml::kGlobal_view_surface), ViewWidth(), kScreensViewHeight);
            return gml::GMLVarHandle();
        });
        FakeStub("scr_write_save_data", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_write_save_data");
            return gml::GMLVarHandle();
        });
        FakeStub("scr_level_number", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_level_number");
            return gml::GMLVarHandle(m_levelNumber);
        });
    }

    // The screen made in the screen room, its create run; its draws scripted when given (then exactly those).
    gml::GMLObjectInstance* Place(int32_t object, std::vector<int32_t> createDraws = {})
    {
        if (!createDraws.empty())
            ScriptRandom(std::move(createDraws));
        gml::InstanceRecord* record = Create(object);
        return record ? record->instance : nullptr;
    }
    gml::GMLObjectInstance* ScreenOf(int32_t object) const
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return records.empty() ? nullptr : records.front()->instance;
    }

    static double ViewWidth() { return gml::view_wview.Index(0).ToReal(); }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }
    static double Element(gml::GMLObjectInstance* instance, int32_t slot, int32_t i)
    {
        return gml::Var(instance, slot).Index(i).ToReal();
    }
    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
    static std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
    static size_t Count(const std::vector<std::string>& lines, const std::string& prefix)
    {
        size_t n = 0;
        for (const std::string& line : lines)
            n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // The frame's draw-log lines.
    std::vector<std::string> FrameLines()
    {
        const size_t before = Draws().Lines().size();
        Frame();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    // The frame's sound-log lines.
    std::vector<std::string> FrameSounds()
    {
        const size_t before = SoundLines().size();
        Frame();
        return {SoundLines().begin() + std::ptrdiff_t(before), SoundLines().end()};
    }
    bool InRoom(const gml::GMLVarHandle& room) const { return gml::room == room; }

    // The shared view surface is the game's for its whole run; a test gives it back before it ends.
    void TearDown() override
    {
        if (gml::GMLResourceRef* surface = gml::Global(gml::kGlobal_view_surface).ToSurface())
            if (gml::surface_exists(surface))
                gml::surface_free(surface);
        kit::HeadlessWorld::TearDown();
    }

    int32_t m_levelNumber = 4;
    std::vector<std::string> m_calls;
};

} // namespace frontendtest
