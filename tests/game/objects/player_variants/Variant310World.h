#pragma once

#include <string>
#include <vector>

#include "game/objects/player/PlayerFamily.h"
#include "game/objects/player_variants/PlayerDebug.h"
#include "game/objects/player_variants/PlayerVariant310.h"
#include "gml/builtins/drawing/GMLViewHooks.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "tests/game/objects/player/PlayerWorld.h"

namespace playertest {

// The player's world with character 310, the debug player (both in the player family) and what they meet: 'H' a
// hidden letter (obj_scene_638), 'D' a door (obj_door_329, of the door family, 16 x 16, solid unless a test opens
// it), 'S' the sway's screen (obj_screen_312); the obstacle 11 (16 x 16, made by the tests at (32, 352)), the scenes
// 324 and 323, the letter popup 802, the dialogue box, gore 32 and the player bullet as placeholders without events.
// The stubs the character reaches record their calls in m_calls; the letter of index n is "L<n>"; the pad's left
// shoulder is m_padAiming, its aim direction m_padAim, its right stick (m_stickX, 0).
class Variant310World : public PlayerWorld {
protected:
    void AddToFixture(kit::FixtureWorld& world) override
    {
        for (int32_t sprite : {spr_583, spr_562, spr_575, spr_184, spr_140, spr_165})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 4, 4, 4}).SolidMask(sprite, 8, 8);
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
        };
        object(obj_player_variant_310, obj_player_parent, spr_561);
        object(obj_player_debug, obj_player_parent, spr_561); // in place of the player world's plain record
        object(obj_door_parent, -1, -1);
        object(obj_door_329, obj_door_parent, kBoxSprite);
        for (int32_t box : {obj_obstacle_11, obj_scene_638})
            object(box, -1, kBoxSprite);
        for (int32_t plain : {obj_scene_324, obj_scene_323, obj_text_popup_802, obj_dialogue_box, obj_gore_32,
                              obj_player_bullet})
            object(plain, -1, -1);
        world.Sound(snd_58, "snd_58");
        m_legend.insert({{'H', obj_scene_638}, {'D', obj_door_329}, {'S', obj_screen_312}});
    }

    void FakeV310Stubs()
    {
        for (const char* name : {"scr_player_movement_view", "scr_pad_actions_variant_310", "scr_init_input_latches"})
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                m_calls.push_back(name);
                return gml::GMLVarHandle();
            });
        FakeStub("scr_hidden_letter", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            return gml::GMLVarHandle(u"L" + gml::string(*arguments.begin()));
        });
        FakeStub("scr_pad_left_shoulder_held",
                 [this](auto, auto, auto) { return gml::GMLVarHandle(m_padAiming ? 1 : 0); });
        FakeStub("scr_pad_aim_direction", [this](auto, auto, auto) { return gml::GMLVarHandle(m_padAim); });
        FakeStub("scr_pad_right_thumb_x", [this](auto, auto, auto) { return gml::GMLVarHandle(m_stickX); });
        FakeStub("scr_pad_right_thumb_y", [](auto, auto, auto) { return gml::GMLVarHandle(0); });
    }

    // The world of the art with a 160 x 90 view at (0, 0), the fakes, and `object` (character 310 unless given)
    // made at the art's 'P'; keyboard and mouse play.
    gml::GMLObjectInstance* ReadyCharacter(const std::vector<std::string>& art, int32_t object = obj_player_variant_310)
    {
        BuildRoom(art);
        FakeV310Stubs();
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::view_wview.Index(0) = 160;
        gml::view_hview.Index(0) = 90;
        gml::InstanceRecord* record = Create(object, m_start.first, m_start.second);
        EXPECT_NE(record, nullptr);
        gml::view_xview.Index(0) = 0;
        gml::view_yview.Index(0) = 0;
        gml::view_angle.Index(0) = 0;
        m_calls.clear();
        return record ? record->instance : nullptr;
    }
    // A room of `rows` rows of 24 cells (384 px wide: the obstacle's place (32, 352) lies in rows of 23 and more).
    static std::vector<std::string> Floor(size_t rows = 24) { return std::vector<std::string>(rows, std::string(24, '.')); }

    static int32_t Alarm(gml::GMLObjectInstance* instance, int32_t alarm)
    {
        const gml::GMLAlarmInstance* found = instance->GetAlarms() ? instance->GetAlarms()->Find(alarm) : nullptr;
        return found ? found->GetCountdown() : -1;
    }
    int32_t Count(int32_t object) { return int32_t(InstancesOf(object).size()); }
    void Step(gml::GMLObjectInstance* character) { gml::obj_player_variant_310_step(character, character); }
    // A mouse pointer in the kit's window (1280 x 720), for the aim camera.
    void PointAt(int32_t x, int32_t y)
    {
        if (!m_pointerSet)
            m_hooks = gml::ViewHooks();
        m_pointerSet = true;
        s_pointerX = x;
        s_pointerY = y;
        gml::ViewHooks().pointerX = [] { return s_pointerX; };
        gml::ViewHooks().pointerY = [] { return s_pointerY; };
    }
    void TearDown() override
    {
        if (m_pointerSet)
            gml::ViewHooks() = m_hooks;
        PlayerWorld::TearDown();
    }

    bool m_padAiming = false;
    double m_padAim = 0;
    double m_stickX = 0;
    gml::GMLViewHooks m_hooks;
    bool m_pointerSet = false;
    static inline int32_t s_pointerX = 640;
    static inline int32_t s_pointerY = 360;
};

} // namespace playertest
