#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/executions/Execution53.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace executiontest {

using namespace gml::res;
using enemytest::DrawOf;
using enemytest::Number;
using kit::Centre;
using kit::kCell;

// Placed by rooms only: no code names them, so the program holds no constants for them.
inline constexpr int32_t kObjExecution679 = 679;
inline constexpr int32_t kObjExecution680 = 680;

// The kit with the execution objects' neighbours as placeholder records: obj_player_parent (44) with obj_execution_53
// and obj_player as children (8 x 8 masks, so that the re-created player meets walls), walls, the corpse, the pool,
// the score popup and the bullet. What the model creates is looked at, not run: the creates of the player, the
// corpse, the pool and the popup are left out, so the scripted draws are the model's own.
class ExecutionWorld : public enemytest::EnemyWorld {
protected:
    static constexpr int32_t kExecutionSprite = spr_145;
    static constexpr int32_t kMaskSprite = spr_237;

    void BuildExecutionRoom(const std::vector<std::string>& art, int32_t views = 1)
    {
        kit::FixtureWorld world;
        world.AddSprite({kWallSprite, "spr_wall", kCell, kCell, 1, kCell / 2, kCell / 2})
            .SolidMask(kWallSprite, kCell, kCell)
            .AddSprite({kBulletSprite, "spr_bullet", 2, 2, 1, 1, 1})
            .SolidMask(kBulletSprite, 2, 2);
        for (int32_t sprite : {kExecutionSprite, spr_645, spr_154, spr_634, spr_1428, spr_43, spr_264, kMaskSprite,
                               spr_97, spr_1, spr_364, spr_1064, spr_644, spr_628, spr_236, spr_412, spr_15})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 30, 4, 4}).SolidMask(sprite, 8, 8);
        for (int32_t sprite : StageSprites())
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 30, 4, 4}).SolidMask(sprite, 8, 8);
        for (int32_t sound : {snd_6, snd_11, snd_17, snd_19})
            world.Sound(sound, "snd_" + std::to_string(sound));
        for (int32_t sound : {snd_15, snd_39})
            world.Sound(sound, "snd_" + std::to_string(sound));
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
            world.LastObject().solid = solid ? 1 : 0;
        };
        object(obj_player_parent, -1, -1, false);
        object(obj_player, obj_player_parent, spr_43, false);
        object(obj_execution_53, obj_player_parent, kExecutionSprite, false);
        object(obj_execution_562, obj_player_parent, kExecutionSprite, false);
        object(obj_execution_834, obj_player_parent, kExecutionSprite, false);
        object(obj_execution_112, obj_player_parent, kExecutionSprite, false);
        object(obj_execution_203, obj_player_parent, kExecutionSprite, false);
        for (int32_t takedown : {obj_execution_169, kObjExecution679})
            object(takedown, obj_player_parent, kExecutionSprite, false);
        for (int32_t staged : {obj_execution_610, kObjExecution680, obj_execution_301, obj_execution_202,
                               obj_execution_204, obj_execution_561})
            object(staged, obj_player_parent, spr_427, false);
        object(obj_player_variant_589, obj_player_parent, spr_43, false);
        for (int32_t stand : {obj_gore_32, obj_text_popup_182})
            object(stand, -1, spr_15, false);
        object(obj_player_debug, obj_player_parent, spr_43, false);
        object(obj_player_variant_160, obj_player_parent, spr_43, false);
        object(obj_enemy_crawling, -1, spr_97, false);
        object(obj_door_parent, -1, kWallSprite, false);
        object(obj_window_parent, -1, kWallSprite, false);
        object(obj_wall, -1, kWallSprite, true);
        object(obj_corpse, -1, spr_154, false);
        object(obj_gore_16, -1, spr_264, false);
        object(obj_score_popup, -1, -1, false);
        object(obj_enemy_bullet, -1, kBulletSprite, false);
        object(obj_player_dead, -1, spr_15, true);
        for (int32_t stand : {obj_crawling_survivor_835, obj_gore_211, obj_enemy_knocked_down,
                              obj_thrown_weapon, obj_gore_13, obj_gore_15, obj_enemy_parent, obj_enemy_parent_347})
            object(stand, -1, spr_15, false);
        for (int32_t execution : {obj_execution_53, obj_execution_562, obj_execution_834, obj_execution_112})
            world.CollisionEvents(execution, {obj_enemy_bullet});
        for (int32_t execution : {obj_execution_169, kObjExecution679, obj_execution_610, obj_execution_204})
            world.CollisionEvents(execution, {obj_enemy_bullet});
        for (int32_t text : {1474, 1517, 1544}) {
            const std::u16string marker = u"<" + Digits(text) + u">";
            world.Text(text, marker, marker);
        }
        MoreRecords(world);
        std::vector<RoomInstance> placements;
        int32_t id = 100001;
        for (size_t row = 0; row < art.size(); ++row) {
            for (size_t column = 0; column < art[row].size(); ++column) {
                if (art[row][column] == '#')
                    placements.push_back({id++, obj_wall, int32_t(Centre(int32_t(column))),
                                          int32_t(Centre(int32_t(row))), 0});
            }
        }
        world.Room(rm_1, int32_t(art.front().size()) * kCell, int32_t(art.size()) * kCell, placements);
        // More views show the same; none leaves view 0 unseen.
        for (int32_t view = 1; view < views; ++view)
            world.LastRoom().header.views[view] = world.LastRoom().header.views[0];
        if (views == 0)
            world.LastRoom().header.views[0].visible = 0;
        Build(world);
        WorldPiecesAsPlaceholders();
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw}) {
            for (int32_t kept : {obj_player, obj_corpse, obj_gore_16, obj_score_popup, obj_crawling_survivor_835,
                                 obj_player_dead, obj_gore_211, obj_enemy_knocked_down, obj_thrown_weapon, obj_gore_13,
                                 obj_gore_15, obj_player_debug, obj_player_variant_160})
                Without(kept, kind);
            for (int32_t kept : {obj_player_variant_589, obj_gore_32, obj_text_popup_182})
                Without(kept, kind);
        }
        FakeScripts();
        FakePadScripts();
        Frame();
        gml::Global(gml::kGlobal_combo_multiplier) = 1;
        gml::Global(gml::kGlobal_stats_list).SetList(gml::ds_list_create());
    }

    // A family's own records, added before the room is made.
    virtual void MoreRecords(kit::FixtureWorld& /*world*/) {}

    // The pad: the attack input held (m_padHeld); its strike scripts strike as the pad scripts do, 53's giving the
    // facing back; the latches' reset is recorded.
    void FakePadScripts()
    {
        FakeStub("scr_pad_attack_check", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_padHeld ? 1 : 0);
        });
        FakeStub("scr_init_input_latches", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_scripts.lines.push_back("scr_init_input_latches");
            return gml::GMLVarHandle();
        });
        FakeStub("scr_pad_execution_hit_53", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_scripts.lines.push_back("scr_pad_execution_hit_53");
            if (m_padStrikes)
                gml::Execution53Strike(self, true);
            return gml::GMLVarHandle();
        });
        FakeStub("scr_pad_execution_hit_562", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_scripts.lines.push_back("scr_pad_execution_hit_562");
            if (m_padStrikes)
                gml::Execution562Strike(self);
            return gml::GMLVarHandle();
        });
    }

    // The sprites of the takedowns and the stage executions: victims, corpses, execution sprites and the players'
    // sprites they give back.
    static const std::vector<int32_t>& StageSprites()
    {
        static const std::vector<int32_t> sprites = {
            spr_347,  spr_1153, spr_1128, spr_137,  spr_1071, spr_422,  spr_648,  spr_541,  spr_423,  spr_381,
            spr_427,  spr_19,   spr_162,  spr_962,  spr_955,  spr_956,  spr_431,  spr_430,  spr_22,   spr_596,
            spr_1297, spr_1286, spr_1296, spr_1294, spr_1412, spr_1411, spr_640};
        return sprites;
    }

    // An execution at (x, y) lying at the angle.
    gml::GMLObjectInstance* MakeExecution(double x, double y, double angle = 0)
    {
        gml::InstanceRecord* record = Create(obj_execution_53, x, y);
        EXPECT_NE(record, nullptr);
        Slot(record->instance, gml::kSlot_image_angle) = angle;
        return record->instance;
    }
    // A press-driven execution whose create draws `hitDraw` (hit_timer = floor(random(4)) + 1).
    gml::GMLObjectInstance* MakePressExecution(int32_t object, int32_t hitDraw = 0, double x = 40, double y = 40)
    {
        ScriptRandom({hitDraw});
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr);
        return record->instance;
    }

    bool m_padHeld = false;
    bool m_padStrikes = false;
};

} // namespace executiontest
