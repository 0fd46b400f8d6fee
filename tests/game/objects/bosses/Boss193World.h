#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/objects/bosses/Boss193.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitBosses.h"
#include "tests/support/SpriteDrawRecorder.h"
#include "tests/support/TextRoom.h"

namespace boss_193_test {

using namespace gml::res;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

// A room drawn as text (kit::TextRoom: 16 px cells; '#' obj_wall, which blocks the line of sight only, '3'
// obj_wall_3, which also blocks the motion grid) with the boss 193 live (16 x 16 body around its origin, its sprite
// 1434 of 8 frames, the attack 1433 of 4), the player family (obj_player_parent, obj_player and the talking form 67
// as plain 8 x 8 bodies without events), the player's bullet (2 x 2), the hit effect 18, the lying boss 194, the
// thrown weapon, the weapon markers' debris 156 and 7, the level controller and the dialogue box as plain records.
// The boss's draw is off unless a test draws it (its glow draws a random number). The scripts the boss calls are
// fakes that record their calls: the listed-weapon test answers 1 for the sprites in m_listed, the weapon index 4,
// the line test m_lineBlocked (noting the boss's mask_index), the conversation makes a dialogue box.
class Boss193World : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kBox = spr_4;
    static constexpr int32_t kBullet = spr_5;
    static constexpr int32_t kBossSprite = spr_1434;
    static constexpr int32_t kArmed = spr_94;
    static constexpr int32_t kWeaponIndex = 4;

    void BuildBossRoom(const std::vector<std::string>& art, bool realLineTest = false)
    {
        m_room = kit::ReadTextRoom(art, {{'3', obj_wall_3}});
        kit::FixtureWorld world;
        world.AddSprite({kBox, "spr_box", kit::kCell, kit::kCell, 1, kit::kCell / 2, kit::kCell / 2})
            .SolidMask(kBox, kit::kCell, kit::kCell)
            .AddSprite({kBullet, "spr_bullet", 2, 2, 1, 1, 1})
            .SolidMask(kBullet, 2, 2)
            .AddSprite({kBossSprite, "spr_1434", 16, 16, 8, 8, 8})
            .SolidMask(kBossSprite, 16, 16)
            .AddSprite({spr_1433, "spr_1433", 16, 16, 4, 8, 8})
            .SolidMask(spr_1433, 16, 16);
        for (int32_t sprite : {spr_1435, spr_342, spr_101, spr_71, spr_184, spr_1, spr_133, spr_43, kArmed, spr_15})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 8, 4, 4}).SolidMask(sprite, 8, 8);
        world.Sound(snd_37, "snd_37");
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
        };
        kit::AddWorldPieces(world, kBox);
        object(obj_boss_193, -1, kBossSprite);
        object(obj_player_parent, -1, -1);
        object(obj_player, obj_player_parent, spr_43);
        object(obj_player_variant_67, obj_player_parent, spr_43);
        object(obj_player_bullet, -1, kBullet);
        object(obj_effect_18, -1, spr_15);
        object(obj_scene_194, -1, spr_43);
        object(obj_thrown_weapon, -1, spr_15);
        object(obj_debris_156, -1, spr_15);
        object(obj_debris_7, -1, spr_15);
        object(obj_level_controller, -1, -1);
        object(obj_dialogue_box, -1, -1);
        world.CollisionEvents(obj_boss_193, {obj_player_bullet});
        world.Room(rm_1, m_room.width, m_room.height, m_room.placements);
        kit::UseBosses();
        Build(world);
        WorldPiecesAsPlaceholders();
        for (int32_t plain : {obj_player, obj_player_variant_67, obj_dialogue_box, obj_door_31, obj_door_173})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(plain, kind);
        Without(obj_player_parent, gml::eGMLEvent_Alarm, 0);
        Without(obj_boss_193, gml::eGMLEvent_Draw);
        FakeScripts(realLineTest);
        Frame();
    }

    void FakeScripts(bool realLineTest)
    {
        FakeStub("scr_player_sprite_disarmable", [this](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
            const int32_t sprite = arguments.begin()->ToInt();
            for (int32_t listed : m_listed)
                if (listed == sprite)
                    return GMLVarHandle(1);
            return GMLVarHandle(0);
        });
        FakeStub("scr_player_weapon_index",
                 [](GMLObjectInstance*, GMLObjectInstance*, auto) { return GMLVarHandle(kWeaponIndex); });
        FakeStub("scr_kill_player", [this](GMLObjectInstance* self, GMLObjectInstance*, auto) {
            m_calls.push_back("scr_kill_player by " + std::to_string(gml::ObjectIndexOf(self->GetObject())));
            return GMLVarHandle();
        });
        FakeStub("scr_start_dialogue", [this](GMLObjectInstance* self, GMLObjectInstance*, auto arguments) {
            m_calls.push_back("scr_start_dialogue " + std::to_string(arguments.begin()->ToInt()));
            Create(obj_dialogue_box, Real(self, gml::kSlot_x), Real(self, gml::kSlot_y));
            return GMLVarHandle();
        });
        if (realLineTest)
            return;
        FakeStub("scr_line_blocked_by_two", [this](GMLObjectInstance* self, GMLObjectInstance*, auto) {
            m_calls.push_back("line test with mask " + std::to_string(Slot(self, gml::kSlot_mask_index).ToInt()));
            return GMLVarHandle(m_lineBlocked ? 1 : 0);
        });
    }

    // The boss at (x, y), its create run with the first frame's draw given.
    GMLObjectInstance* MakeBoss(double x, double y, int32_t firstFrameDraw = 0)
    {
        ScriptRandom({firstFrameDraw});
        return Create(obj_boss_193, x, y)->instance;
    }
    // A boss in the fight, done waiting.
    GMLObjectInstance* FightingBoss(double x, double y)
    {
        GMLObjectInstance* boss = MakeBoss(x, y);
        Slot(boss, gml::kSlot_phase) = 2;
        Slot(boss, gml::kSlot_wait_timer) = 0;
        return boss;
    }
    GMLObjectInstance* Player(double x, double y, int32_t sprite = spr_43, int32_t object = obj_player)
    {
        GMLObjectInstance* player = Create(object, x, y)->instance;
        Slot(player, gml::kSlot_sprite_index) = sprite;
        Slot(player, gml::kSlot_ammo) = 7;
        Slot(player, gml::kSlot_facing) = 0;
        return player;
    }
    GMLObjectInstance* Bullet(double x, double y, double direction, int32_t flag184 = 0)
    {
        GMLObjectInstance* bullet = Create(obj_player_bullet, x, y)->instance;
        Slot(bullet, gml::kSlot_direction) = direction;
        Slot(bullet, gml::kSlot_enemy_flag_184) = flag184;
        return bullet;
    }

    void Step(GMLObjectInstance* boss, int32_t count = 1)
    {
        for (int32_t i = 0; i < count; ++i)
            gml::obj_boss_193_step(boss, boss);
    }

    // The sprite items of one call of the draw handler.
    std::vector<gml::GMLSpriteDraw> DrawnBy(GMLObjectInstance* boss, std::vector<int32_t> draws)
    {
        ScriptRandom(std::move(draws));
        return kit::SpriteDrawRecorder::During([boss] { gml::obj_boss_193_draw(boss, boss); }, true);
    }

    static GMLVarHandle& Slot(GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot); }
    static double Real(GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToReal(); }
    static int32_t Int(GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToInt(); }
    size_t Count(int32_t object) const { return InstancesOf(object).size(); }
    GMLObjectInstance* First(int32_t object) const
    {
        const std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return records.empty() ? nullptr : records.front()->instance;
    }
    // The sound effects played so far, by index.
    std::string Played() const
    {
        std::string played;
        for (const std::string& line : SoundLines())
            if (line.rfind("sound play ", 0) == 0)
                played += (played.empty() ? "" : " ") + line.substr(11, line.find(' ', 11) - 11);
        return played;
    }
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : m_calls)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }

    kit::TextRoom m_room;
    std::vector<int32_t> m_listed{kArmed};
    bool m_lineBlocked = false;
    std::vector<std::string> m_calls;
};

} // namespace boss_193_test
