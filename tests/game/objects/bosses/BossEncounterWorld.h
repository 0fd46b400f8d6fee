#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gml/builtins/files/GMLGameState.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "tests/game/objects/enemies/SceneEnemyWorld.h"
#include "tests/support/KitBosses.h"
#include "tests/support/SpriteDrawRecorder.h"

namespace bossencountertest {

using namespace enemytest;

// The death burst's draws with every draw 0: 8 sprayed pieces (4 draws each), the spatter's bound 2 twice with a
// piece each and once more to end, 4 chunks (5 draws each).
inline constexpr size_t kBurstDraws = 8 * 4 + 2 * (1 + 4) + 1 + 4 * 5;

// The world of the boss encounters over the enemy world: the bosses live (298 with sprite 542, 92 with 206, each a
// 16 x 16 body about its centre, as are 544, 546, 598, 75, 282 and 167; 299 and 93 with the knocked-down body 97,
// 8 x 8 as the player sprites 1 and 19), their neighbours plain records: the level controllers 1 and 69 (69 a child of 1), the
// talking form 67 (player family), the dialogue box, the executions 300 and 301 and the weapon pickup. The
// conversation's fake makes a dialogue box and notes its number; the boss's start, grid and AI scripts are fakes
// that note their calls.
class BossEncounterWorld : public SceneEnemyWorld {
protected:
    void BuildBossRoom(const std::vector<std::string>& art = std::vector<std::string>(16, std::string(16, '.')))
    {
        m_moreRecords = [](kit::FixtureWorld& world) {
            for (int32_t sprite : {spr_542, spr_544, spr_546, spr_598, spr_75, spr_206, spr_282, spr_167})
                world.AddSprite({sprite, "spr_" + std::to_string(sprite), 16, 16, 8, 8, 8})
                    .SolidMask(sprite, 16, 16);
            for (int32_t sprite : {spr_1, spr_19})
                world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 8, 4, 4}).SolidMask(sprite, 8, 8);
            auto object = [&world](int32_t index, int32_t parent, int32_t sprite) {
                world.Object(index, parent, 0, sprite);
                world.LastObject().collides = sprite >= 0 ? 1 : 0;
            };
            object(obj_boss_298, -1, spr_542);
            object(obj_boss_298_partner, -1, spr_97);
            object(obj_enemy_92, -1, spr_206);
            object(obj_enemy_92_knocked_down, -1, spr_97);
            object(obj_level_controller, -1, -1);
            object(obj_level_controller_69, obj_level_controller, -1);
            object(obj_player_variant_67, obj_player_parent, spr_43);
            object(obj_dialogue_box, -1, -1);
            for (int32_t plain : {obj_execution_300, obj_execution_301, obj_weapon_pickup})
                object(plain, -1, spr_43);
            world.CollisionEvents(obj_boss_298, {obj_thrown_weapon});
            world.CollisionEvents(obj_enemy_92, {obj_player_bullet, obj_thrown_weapon});
            for (int32_t sound : {snd_7, snd_8})
                world.Sound(sound, "snd_" + std::to_string(sound));
        };
        kit::UseBosses();
        BuildRoom(art);
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            for (int32_t plain : {obj_player_variant_67, obj_execution_300, obj_execution_301, obj_weapon_pickup,
                                  obj_gore_13, obj_gore_15, obj_corpse, obj_thrown_weapon, obj_dialogue_box})
                Without(plain, kind);
        FakeConversationStart();
        for (const char* name : {"scr_enemy_init_ai_standing", "scr_build_motion_grid", "scr_enemy_ai_298"})
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                m_scripts.lines.push_back(name);
                return gml::GMLVarHandle();
            });
        gml::Global(gml::kGlobal_mask_number) = 5;
        gml::Global(gml::kGlobal_mask_chosen) = 0;
        gml::Global(gml::kGlobal_key_restart) = u"T";
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
    }

    // An obj_player (or another of the family) at (x, y) holding sprite 94, 7 rounds and mask 3, persistent.
    gml::GMLObjectInstance* BossPlayer(double x, double y, int32_t object = obj_player)
    {
        gml::GMLObjectInstance* player = Create(object, x, y)->instance;
        Slot(player, gml::kSlot_sprite_index) = spr_94;
        Slot(player, gml::kSlot_ammo) = 7;
        Slot(player, gml::kSlot_facing) = 0;
        Slot(player, gml::kSlot_worn_mask) = 3;
        Slot(player, gml::kSlot_persistent) = 1;
        return player;
    }
    // A player at (x, y) showing the sprite (the blow a boss or enemy tests for), facing the direction.
    gml::GMLObjectInstance* Striker(double x, double y, int32_t sprite, double facing = 0)
    {
        gml::GMLObjectInstance* player = BossPlayer(x, y);
        Slot(player, gml::kSlot_sprite_index) = sprite;
        Slot(player, gml::kSlot_facing) = facing;
        return player;
    }
    // The sprite items one call of the draw handler records (not drawn), with the random draws scripted.
    std::vector<gml::GMLSpriteDraw> DrawnBy(gml::GMLObjectInstance* self,
                                            void (*draw)(gml::GMLObjectInstance*, gml::GMLObjectInstance*),
                                            std::vector<int32_t> draws)
    {
        ScriptRandom(std::move(draws));
        return kit::SpriteDrawRecorder::During([&] { draw(self, self); }, false);
    }
    gml::GMLObjectInstance* BossController(double slideProgress, int32_t object = obj_level_controller)
    {
        gml::GMLObjectInstance* controller = Create(object, 0, 0)->instance;
        Slot(controller, gml::kSlot_slide_progress) = slideProgress;
        Slot(controller, gml::kSlot_menu_locked) = 0;
        return controller;
    }
    std::vector<std::string> Music() const
    {
        std::vector<std::string> music;
        for (const std::string& line : SoundLines())
            if (line.rfind("music Music/", 0) == 0)
                music.push_back(line.substr(6));
        return music;
    }
};

} // namespace bossencountertest
