#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/objects/enemies/Enemy37And40.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace enemytest {

// Placed only by rooms: the program holds no constants for these objects.
inline constexpr int32_t kObjEnemy234 = 234;
inline constexpr int32_t kObjEnemy235 = 235;
inline constexpr int32_t kObjEnemy236 = 236;
inline constexpr int32_t kObjEnemy237 = 237;
inline constexpr int32_t kObjEnemy238 = 238;
inline constexpr int32_t kObjEnemy239 = 239;
inline constexpr int32_t kObjEnemy240 = 240;
inline constexpr int32_t kObjEnemy320 = 320;
inline constexpr int32_t kObjNpc327 = 327;

// The enemy kit with the enemy types 234 to 240 (children of the enemy parent, 234 included, as the object table
// has them), the talking persons 320 and 327 (no parent), the window parent 59, and placeholder records of the
// dialogue box (68) and the level controller (1); the melee, animal and person sprites. The scripts these objects
// call are fakes that record their calls: the look (scr_enemy_spot_player, ..._b) sets ai_state to m_lookState
// when it is 0 or more, and scr_enemy_ai_37 / _40 / _320 record and do nothing else. The draws of the types and
// persons are off (tests of a draw turn it on).
class EnemyTypesWorld : public EnemyWorld {
protected:
    static inline const std::vector<int32_t> kTypes = {kObjEnemy234, kObjEnemy235, kObjEnemy236, kObjEnemy237,
                                                       kObjEnemy238, kObjEnemy239, kObjEnemy240};

    void BuildTypesRoom(const std::vector<std::string>& art)
    {
        m_moreSprites = {spr_111, spr_110, spr_60, spr_112, spr_117, spr_116, spr_115, spr_118, spr_101, spr_127,
                         spr_129, spr_559, spr_560, spr_578, spr_579};
        m_moreRecords = [](kit::FixtureWorld& world) {
            auto object = [&world](int32_t index, int32_t parent, int32_t sprite) {
                world.Object(index, parent, 0, sprite);
                world.LastObject().collides = sprite >= 0 ? 1 : 0;
                world.LastObject().solid = 0;
            };
            for (int32_t type : kTypes)
                object(type, obj_enemy_parent, spr_43);
            object(kObjEnemy320, -1, spr_560);
            object(kObjNpc327, -1, spr_578);
            object(obj_window_parent, -1, spr_4);
            object(obj_dialogue_box, -1, -1);
            object(obj_level_controller, -1, -1);
            for (int32_t sound : {snd_3, snd_4, snd_21})
                world.Sound(sound, "snd_" + std::to_string(sound));
            for (int32_t type : {kObjEnemy234, kObjEnemy235, kObjEnemy236, kObjEnemy237, kObjEnemy238, kObjEnemy239,
                                 kObjEnemy240})
                world.CollisionEvents(type, {obj_player_bullet});
        };
        BuildRoom(art);
        for (int32_t object : kTypes)
            Without(object, gml::eGMLEvent_Draw);
        for (int32_t object : {kObjEnemy320, kObjNpc327, int32_t(obj_enemy_37), int32_t(obj_enemy_40)})
            Without(object, gml::eGMLEvent_Draw);
        // The enemy kit lends 37 the parent's create and step; here it is itself.
        On(obj_enemy_37, gml::eGMLEvent_Create, 0, &gml::obj_enemy_37_create);
        On(obj_enemy_37, gml::eGMLEvent_Step, 0, &gml::obj_enemy_37_step);
        FakeTypeScripts();
    }

    void FakeTypeScripts()
    {
        auto record = [this](const char* name) {
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
                std::string line = name;
                for (const gml::GMLVarHandle& argument : arguments)
                    line += " " + Text(argument);
                m_scripts.lines.push_back(line);
                return gml::GMLVarHandle();
            });
        };
        for (const char* name : {"scr_enemy_shoot", "scr_enemy_path_to_player", "scr_enemy_path_to_target",
                                 "scr_enemy_path_near_player_fast", "scr_enemy_init_ai_37",
                                 "scr_enemy_init_ai_standing", "scr_enemy_ai_37", "scr_enemy_ai_40",
                                 "scr_enemy_ai_320", "scr_start_dialogue"})
            record(name);
        for (const char* name : {"scr_enemy_spot_player", "scr_enemy_spot_player_b"}) {
            FakeStub(name, [this, name](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
                m_scripts.lines.push_back(name);
                if (m_lookState >= 0)
                    Slot(self, gml::kSlot_ai_state) = m_lookState;
                return gml::GMLVarHandle();
            });
        }
    }

    // An instance of a type made at (x, y) heading `direction` at `speed`, in the state; its create's draws all
    // 0 (the Wander row then stands).
    gml::GMLObjectInstance* MakeType(int32_t object, double x, double y, double direction = 0, double speed = 0,
                                     int32_t state = 0)
    {
        gml::GMLObjectInstance* enemy = MakeEnemy(x, y, object, std::vector<int32_t>(size_t(CreateDraws(object)), 0));
        if (!enemy)
            return nullptr;
        Slot(enemy, gml::kSlot_direction) = direction;
        Slot(enemy, gml::kSlot_speed) = speed;
        Slot(enemy, gml::kSlot_ai_state) = state;
        return enemy;
    }

    static int32_t CreateDraws(int32_t object)
    {
        switch (object) {
        case kObjEnemy234: return 6;
        case kObjEnemy236: return 5;
        case kObjEnemy240:
        case obj_enemy_40: return 4;
        default: return 3;
        }
    }

    // A path started and already at its end.
    static void StartPathAtItsEnd(gml::GMLObjectInstance* enemy)
    {
        gml::GMLVarHandle path;
        gml::path_add(path);
        gml::path_start(enemy, enemy, path, 1);
        Slot(enemy, gml::kSlot_path_position) = 1;
    }

    // sprite_index := the sprite of that index.
    static void SetSprite(gml::GMLObjectInstance* instance, int32_t sprite)
    {
        gml::GMLVarHandle value;
        value.SetSprite(gml::SpriteRefForIndex(sprite));
        Slot(instance, gml::kSlot_sprite_index) = value;
    }
    static int32_t SpriteOf(gml::GMLObjectInstance* instance)
    {
        gml::GMLSpriteRef* sprite = Slot(instance, gml::kSlot_sprite_index).ToSprite();
        return sprite ? sprite->GetIndex() : -1;
    }

    static double Alarm0(gml::GMLObjectInstance* instance)
    {
        return gml::AlarmOf(Slot(instance, gml::kSlot_alarm).ToAlarmArray(), 0)->GetCountdown();
    }

    int32_t m_lookState = -1;
};

} // namespace enemytest
