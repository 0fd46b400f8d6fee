#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "gml/runtime/objects/GMLStubRegistry.h"
#include "tests/game/objects/player/MeleeWorld.h"

namespace playertest {

// The melee world with the shield player (object 160, an 8 x 8 body like the player's) and its sprites: the
// holding, firing and finishing sprites (8 x 8, four frames), the legs (75) and sound 35. The fakes: the turn
// toward the cursor follows the game-flow script's rule; the pad scripts, the latches and the achievement record
// their calls; the look shoulder answers m_shoulder.
class ShieldWorld : public MeleeWorld {
protected:
    void AddToFixture(kit::FixtureWorld& world) override
    {
        MeleeWorld::AddToFixture(world);
        for (int32_t sprite = spr_325; sprite <= spr_338; ++sprite)
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 4, 4, 4}).SolidMask(sprite, 8, 8);
        for (int32_t sprite = spr_1375; sprite <= spr_1381; ++sprite)
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 4, 4, 4}).SolidMask(sprite, 8, 8);
        for (int32_t sprite : {spr_264, spr_265, spr_266, spr_267, spr_52, spr_73})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 4, 4, 4}).SolidMask(sprite, 8, 8);
        for (int32_t plain : {obj_player_bullet, obj_effect_18, obj_effect_35}) {
            world.Object(plain, -1, 0, -1);
            world.LastObject().collides = 0;
        }
        world.Object(obj_player_variant_160, obj_player_parent, 0, kBodySprite);
        world.LastObject().collides = 1;
        world.CollisionEvents(obj_player_variant_160, {obj_enemy_bullet});
        world.Sound(snd_35, "snd_35");
    }

    // scriptsFaked false: the body carrier's three scripts run for real.
    void FakeShieldStubs(bool scriptsFaked = true)
    {
        FakeMeleeStubs();
        FakePlayerStubs();
        FakeStub("scr_turn_toward_angle", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            const gml::GMLVarHandle* argument = arguments.begin();
            double a = argument[0].ToReal();
            const double target = argument[1].ToReal(), step = argument[2].ToReal();
            if (a > 359)
                a = 0;
            if (a < 0)
                a = 359;
            double d = target - a;
            if (d > 180)
                d = -(360 - d);
            if (d < -180)
                d = 360 + d;
            return gml::GMLVarHandle(std::abs(d) <= step ? a + d : a + (d > 0 ? step : -step));
        });
        FakeStub("scr_pad_left_shoulder_held", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_shoulder);
        });
        FakeStub("scr_unlock_achievement", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            const std::u16string* name = arguments.begin()->ToString();
            m_calls.push_back("achievement " + std::string(name->begin(), name->end()));
            return gml::GMLVarHandle();
        });
        for (const char* name : {"scr_pad_right_thumb_x", "scr_pad_right_thumb_y"})
            FakeStub(name, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) { return gml::GMLVarHandle(0); });
        for (const char* name : {"scr_pad_movement_variant_160", "scr_pad_actions_variant_160", "scr_draw_mask",
                                 "scr_player_attack_alt", "scr_player_drop_body", "scr_body_carrier_animation_end",
                                 "scr_alert_enemies_to_noise"})
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                m_calls.push_back(name);
                return gml::GMLVarHandle();
            });
        if (!scriptsFaked) {
            for (const char* name : {"scr_player_attack_alt", "scr_player_drop_body", "scr_body_carrier_animation_end"})
                gml::GMLStubRegistry::Remove(name);
        }
    }

    // The world of the art and the shield player made at 'P' as the execution makes it: its create, then facing,
    // rounds and the holding sprite. Keyboard and mouse; the default key bindings.
    gml::GMLObjectInstance* Ready(const std::vector<std::string>& art, double facing = 0,
                                  const gml::GMLVarHandle& sprite = gml::spr_330, int32_t ammo = 2)
    {
        BuildRoom(art);
        FakeShieldStubs();
        gml::GMLObjectInstance* shield = MakeShield(m_start.first, m_start.second);
        Slot(shield, gml::kSlot_facing) = facing;
        Slot(shield, gml::kSlot_ammo) = ammo;
        Slot(shield, gml::kSlot_sprite_index) = sprite;
        m_calls.clear();
        return shield;
    }
    gml::GMLObjectInstance* MakeShield(double x, double y)
    {
        gml::Global(gml::kGlobal_gamepad_mode) = m_gamepadMode;
        const char16_t* keys[] = {u"W", u"S", u"A", u"D"};
        for (int32_t i = 0; i < 4; ++i)
            gml::Global(gml::kGlobal_key_up + i) = gml::GMLVarHandle(keys[i]);
        gml::InstanceRecord* record = Create(obj_player_variant_160, x, y);
        EXPECT_NE(record, nullptr);
        return record ? record->instance : nullptr;
    }

    int32_t m_shoulder = 0;
};

} // namespace playertest
