#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/objects/front_end/dressing/ScreenDressing.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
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
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitPadScripts.h"

namespace optionstest {

using namespace gml::res;
using Platform::Scancode;

// The options room: 480 x 270.
constexpr int32_t kOptionsViewWidth = 480;
constexpr int32_t kOptionsViewHeight = 270;
constexpr int32_t kOptionsRoom = rm_15;
constexpr int32_t kOptionCount = 17;

// One option as the texts fake builds it: its title text (localised), its demonstration sprite, and the help
// lines of both input devices.
struct FixtureOption {
    int32_t title;
    const gml::GMLVarHandle* sprite;
    const char16_t* english;
    const char16_t* other;
};

// The options in the order of the screen, with the figure's sprites.
inline const FixtureOption kFixtureOptions[kOptionCount] = {
    {1411, &gml::spr_1, u"MOVE", u"BOUGER"},      {1835, &gml::spr_57, u"LOOK", u"REGARDER"},
    {1836, &gml::spr_34, u"LOCK", u"VISER"},      {1412, &gml::spr_1, u"TALK", u"PARLER"},
    {1413, &gml::spr_133, u"ATTACK", u"FRAPPER"}, {1414, &gml::spr_1, u"THROW", u"LANCER"},
    {1416, &gml::spr_87, u"SWING", u"BALANCER"},  {1415, &gml::spr_41, u"SHOOT", u"TIRER"},
    {1417, &gml::spr_109, u"TOSS", u"JETER"},     {1418, &gml::spr_19, u"DROP", u"LACHER"},
    {1419, &gml::spr_145, u"STUN", u"ASSOMMER"},  {1420, &gml::spr_1, u"AIM", u"VISEE"},
    {1421, &gml::spr_330, u"FINISH", u"ACHEVER"}, {1422, &gml::spr_1, u"DOOR", u"PORTE"},
    {1423, &gml::spr_1, u"RUN", u"COURIR"},       {1424, &gml::spr_1, u"PAUSE", u"PAUSE"},
    {1425, &gml::spr_1, u"RESTART", u"RECOMMENCER"},
};

// The kit with the options menu (object 198) placed in its room (480 x 270) and room 1 to leave for, the rays
// (object 61, no sprite), the demonstration's companions as placeholder records with sprites and no events (the
// person 66 on sprite 180, the debris 7, the thrown weapon 29, the knocked-down enemy 22), the figure's sprites, the
// overlay (165), the talk indicator (184), the ray strip (161), the grain (74), fonts 3 and 4, the option titles and
// the arrow keys' names. The scripts the menu calls are fakes recording their calls in m_calls: the texts fake
// fills the four arrays from kFixtureOptions for the input mode and keeps the mode; the surfaces fake remakes the
// view surface at the view's size; the pad's menu left and right answer m_padLeft and m_padRight, its buttons
// m_padState; the latches fake zeroes the latches; the save fake records the five bindings.
class OptionsWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kPersonSprite = spr_180;
    static constexpr int32_t kDebrisSprite = spr_22;
    static constexpr int32_t kWeaponSprite = spr_32;
    static constexpr int32_t kEnemySprite = spr_40;

    // Builds the world and runs its first frame, which enters the options room and runs the menu's create.
    void BuildOptions()
    {
        kit::FixtureWorld world;
        for (int32_t sprite : {spr_1, spr_19, spr_34, spr_41, spr_57, spr_87, spr_100, spr_109, spr_133, spr_145,
                               spr_330, spr_439, spr_180, spr_182})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 16, 16, 4, 8, 8});
        world.AddSprite({spr_184, "spr_talk", 8, 8, 1, 4, 4})
            .AddSprite({spr_165, "spr_overlay", 24, 24, 3, 12, 12})
            .AddSprite({kDebrisSprite, "spr_debris", 8, 8, 6, 4, 4})
            .AddSprite({kWeaponSprite, "spr_weapon", 12, 4, 6, 6, 2})
            .AddSprite({kEnemySprite, "spr_enemy", 16, 16, 2, 8, 8})
            .AddSprite({spr_161, "spr_ray", 82, 256, 4, 0, 0})
            .AddSprite({spr_74, "spr_grain", 128, 64, 1, 0, 0});
        world.Font(fnt_3, {"fnt_menu", u"", 2, 10, 0, false, {}}).Font(fnt_4, {"fnt_pad", u"", 3, 12, 0, false, {}});
        world.Object(obj_options_menu).Object(obj_menu_part_61);
        world.Object(obj_npc_66, -1, 0, kPersonSprite)
            .Object(obj_debris_7, -1, 0, kDebrisSprite)
            .Object(obj_thrown_weapon, -1, 0, kWeaponSprite)
            .Object(obj_enemy_knocked_down, -1, 0, kEnemySprite);
        for (const FixtureOption& option : kFixtureOptions)
            if (std::find(m_withoutTitles.begin(), m_withoutTitles.end(), option.title) == m_withoutTitles.end())
                world.Text(option.title, option.english, option.other);
        world.Text(1619, u"UP ARROW", u"FLECHE HAUT")
            .Text(1620, u"DOWN ARROW", u"FLECHE BAS")
            .Text(1621, u"LEFT ARROW", u"FLECHE GAUCHE")
            .Text(1622, u"RIGHT ARROW", u"FLECHE DROITE");
        world.Room(kOptionsRoom, kOptionsViewWidth, kOptionsViewHeight, {{100001, obj_options_menu, 0, 0, 0}});
        world.Room(rm_1, 64, 64);
        Build(world);
        for (int32_t companion : {obj_npc_66, obj_debris_7, obj_thrown_weapon, obj_enemy_knocked_down})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(companion, kind);
        Without(obj_enemy_knocked_down, gml::eGMLEvent_Other, 7);
        gml::Global(gml::kGlobal_key_up) = u"W";
        gml::Global(gml::kGlobal_key_down) = u"S";
        gml::Global(gml::kGlobal_key_left) = u"A";
        gml::Global(gml::kGlobal_key_right) = u"D";
        gml::Global(gml::kGlobal_key_restart) = u"R";
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::Global(gml::kGlobal_screen_value_621) = 12;
        if (m_beforeCreate)
            m_beforeCreate();
        FakeScripts();
        Frame();
    }

    void FakeScripts()
    {
        kit::InstallPadScriptFakes(*this, m_padState);
        auto record = [this](const char* name) {
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                m_calls.push_back(name);
                return gml::GMLVarHandle();
            });
        };
        for (const char* name : {"scr_options_menu_next", "scr_options_menu_previous", "scr_options_menu_back"})
            record(name);
        FakeStub("scr_init_input_latches", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_init_input_latches");
            for (int32_t latch : gml::InputLatchSlots())
                gml::Var(self, latch) = 0;
            return gml::GMLVarHandle();
        });
        FakeStub("scr_reset_surfaces", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_reset_surfaces");
            gml::RemakeClearedSurface(gml::Global(gml::kGlobal_view_surface), ViewWidth(), ViewHeight());
            return gml::GMLVarHandle();
        });
        FakeStub("scr_setup_options_texts", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            const gml::GMLVarHandle& mode = gml::Global(gml::kGlobal_gamepad_mode);
            m_calls.push_back("scr_setup_options_texts mode " + std::to_string(mode.ToInt()));
            FillTexts(self, mode.ToInt() == 1);
            gml::Var(self, gml::kSlot_scene_value_175) = mode;
            return gml::GMLVarHandle();
        });
        FakeStub("scr_save_keyboard_settings", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            std::string line = "scr_save_keyboard_settings";
            for (int32_t key : {gml::kGlobal_key_up, gml::kGlobal_key_left, gml::kGlobal_key_down,
                                gml::kGlobal_key_right, gml::kGlobal_key_restart})
                line += " " + Narrow(gml::string(gml::Global(key)));
            m_calls.push_back(line);
            return gml::GMLVarHandle();
        });
        FakeStub("scr_pad_menu_right", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_padRight ? 1 : 0);
        });
        FakeStub("scr_pad_menu_left", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_padLeft ? 1 : 0);
        });
    }

    // The four arrays of the options: titles from the localisation table, the help lines of the device, the
    // sprites.
    static void FillTexts(gml::GMLObjectInstance* self, bool pad)
    {
        for (int32_t k = 0; k < kOptionCount; ++k) {
            const FixtureOption& option = kFixtureOptions[k];
            gml::Var(self, gml::kSlot_option_texts).Index(k) = gml::GameText(option.title);
            gml::Var(self, gml::kSlot_game_array_159).Index(k) =
                std::u16string(pad ? u"PAD " : u"KEY ") + gml::string(gml::GMLVarHandle(k));
            gml::Var(self, gml::kSlot_game_array_222).Index(k) = u"HINT " + gml::string(gml::GMLVarHandle(k));
            gml::Var(self, gml::kSlot_portrait_sprite).Index(k) = *option.sprite;
        }
    }

    // The view's size as the room gives it (the kit's view keeps the port's shape).
    static double ViewWidth() { return gml::view_wview.ReadIndex(0).ToReal(); }
    static double ViewHeight() { return gml::view_hview.ReadIndex(0).ToReal(); }
    gml::GMLObjectInstance* Menu() const
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(obj_options_menu);
        return records.empty() ? nullptr : records.front()->instance;
    }
    double Real(int32_t slot) const { return gml::Var(Menu(), slot).ToReal(); }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }
    std::string Text(int32_t slot) const { return Narrow(gml::string(gml::Var(Menu(), slot))); }
    std::string Binding(int32_t global) const { return Narrow(gml::string(gml::Global(global))); }
    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

    // The option shown, its figure's sprite as the option's own.
    void Show(int32_t option)
    {
        gml::Var(Menu(), gml::kSlot_menu_selection) = option;
        gml::Var(Menu(), gml::kSlot_sprite_index) = *kFixtureOptions[option].sprite;
    }
    // A key pressed in one frame and let go before the next; then `frames` more frames.
    void Tap(Scancode key, int32_t frames = 0)
    {
        SetKey(key, true);
        Frame();
        SetKey(key, false);
        Frames(frames);
    }
    size_t CountOf(int32_t object) const { return InstancesOf(object).size(); }
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : m_calls)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }

    // The view surface is the game's for its whole run; a test gives it back before it ends.
    void TearDown() override
    {
        if (gml::GMLResourceRef* surface = gml::Global(gml::kGlobal_view_surface).ToSurface())
            gml::surface_free(surface);
        kit::HeadlessWorld::TearDown();
    }

    kit::PadScriptState m_padState;
    bool m_padLeft = false;
    bool m_padRight = false;
    // Run after the world is built, before the first frame (globals an earlier room would have set).
    std::function<void()> m_beforeCreate;
    std::vector<std::string> m_calls;
    // Titles the localisation table lacks (their texts are empty).
    std::vector<int32_t> m_withoutTitles;
};

} // namespace optionstest
