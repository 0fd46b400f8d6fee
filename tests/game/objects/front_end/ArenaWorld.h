#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/front_end/arena/ArenaAnimal.h"
#include "game/objects/front_end/arena/ArenaGuard.h"
#include "game/objects/front_end/arena/ClosingScene.h"
#include "game/objects/front_end/arena/RisingScene.h"
#include "game/objects/front_end/arena/ViewDecoration.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitSoundLog.h"

namespace arenatest {

using namespace gml::res;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

// The kit with the arena and the closing scene in a 480 x 320 room: the animal (550), the guard (549), the scene
// (570), the rising sprite (571) and the decoration (568) with their own events; as placeholder records the
// player family (44; obj_player and obj_player_variant_67 without their events, 8 x 8 bodies), walls and obstacle
// 50, the corpse, gore 13, 15, 211 and 591, effect 18, the execution 834, the guard's projectile, the player's
// bullet and thrown weapon, the pickup 581, the dialogue box and the level controller. The scripts the objects call
// are fakes recording their calls in m_calls: the line test answers m_lineBlocked; the dialogue start makes a
// dialogue box (an event-less stand-in) when m_dialogueMakesBox is set.
class ArenaWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kBodySize = 8;

    void BuildArena()
    {
        kit::FixtureWorld world;
        std::vector<int32_t> bodies = {spr_920, spr_921, spr_922, spr_923, spr_924, spr_101, spr_71,  spr_90,
                                       spr_954, spr_965, spr_966, spr_967, spr_978, spr_1447, spr_983, spr_986,
                                       spr_1,   spr_985, spr_987, spr_441, spr_988, spr_989, spr_990, spr_4};
        for (int32_t sprite : bodies) {
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), kBodySize, kBodySize, 40, 4, 4})
                .SolidMask(sprite, kBodySize, kBodySize);
        }
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid = false) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
            world.LastObject().solid = solid ? 1 : 0;
        };
        object(obj_enemy_550, -1, spr_920);
        object(obj_enemy_550_spawn, -1, spr_920);
        object(obj_enemy_549, -1, spr_965);
        object(obj_boss_570, -1, spr_4);
        object(obj_scene_571, -1, spr_988);
        object(obj_scene_part_568, -1, spr_988);
        object(obj_player_parent, -1, -1);
        object(obj_player, obj_player_parent, spr_1);
        object(obj_player_variant_67, obj_player_parent, spr_1);
        object(obj_wall, -1, spr_4, true);
        object(obj_obstacle_50, -1, spr_4, true);
        for (int32_t plain : {obj_corpse, obj_gore_13, obj_gore_15, obj_gore_211, obj_gore_591, obj_effect_18,
                              obj_execution_834, obj_enemy_projectile_796, obj_player_bullet, obj_thrown_weapon,
                              obj_pickup_581})
            object(plain, -1, spr_4);
        object(obj_dialogue_box, -1, -1);
        object(obj_level_controller, -1, -1);
        world.CollisionEvents(obj_enemy_549, {obj_thrown_weapon});
        world.CollisionEvents(obj_boss_570, {obj_player_bullet});
        for (int32_t sound : {snd_3, snd_4, snd_6, snd_12, snd_15, snd_24, snd_66})
            world.Sound(sound, "snd_" + std::to_string(sound));
        world.Room(rm_1, 480, 320);
        world.Room(rm_129, 64, 64);
        Build(world);
        Frame();
        // The placeholders stand in without their own events.
        for (int32_t plain : {obj_player, obj_player_variant_67, obj_execution_834, obj_dialogue_box, obj_corpse,
                              obj_gore_13, obj_gore_15, obj_gore_211, obj_gore_591, obj_effect_18,
                              obj_enemy_projectile_796, obj_player_bullet, obj_thrown_weapon, obj_pickup_581}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(plain, kind);
        }
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        FakeScripts();
    }

    void FakeScripts()
    {
        for (const char* name : {"scr_kill_player", "scr_kill_player_by_enemy_550"}) {
            FakeStub(name, [this, name](GMLObjectInstance*, GMLObjectInstance*, auto) {
                m_calls.push_back(name);
                return GMLVarHandle();
            });
        }
        FakeStub("scr_line_blocked_by_two", [this](GMLObjectInstance*, GMLObjectInstance*, auto) {
            return GMLVarHandle(m_lineBlocked);
        });
        FakeStub("scr_start_dialogue", [this](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
            m_calls.push_back("scr_start_dialogue " + std::to_string(arguments.begin()[0].ToInt()));
            if (m_dialogueMakesBox)
                Create(obj_dialogue_box);
            return GMLVarHandle();
        });
    }

    GMLObjectInstance* Make(int32_t object, double x = 0, double y = 0) { return Create(object, x, y)->instance; }
    // Makes an instance with its create's random draws given.
    GMLObjectInstance* MakeDrawing(int32_t object, double x, double y, std::vector<int32_t> draws)
    {
        ScriptRandom(std::move(draws));
        return Make(object, x, y);
    }
    size_t Count(int32_t object) const { return InstancesOf(object).size(); }
    GMLObjectInstance* First(int32_t object) const
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return records.empty() ? nullptr : records.front()->instance;
    }
    static GMLVarHandle& Slot(GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot); }
    static double Real(GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }
    static int32_t Int(GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToInt(); }
    static bool Shows(GMLObjectInstance* instance, const GMLVarHandle& sprite)
    {
        return gml::Var(instance, gml::kSlot_sprite_index) == sprite;
    }
    static int32_t Alarm0(GMLObjectInstance* instance)
    {
        const gml::GMLAlarmInstance* alarm = instance->GetAlarms() ? instance->GetAlarms()->Find(0) : nullptr;
        return alarm ? alarm->GetCountdown() : -1;
    }
    // The sound lines' sound numbers in order ("sound play <n> ...").
    std::vector<int32_t> SoundsPlayed() const
    {
        std::vector<int32_t> played;
        for (const std::string& line : SoundLines()) {
            if (line.rfind("sound play ", 0) == 0)
                played.push_back(std::stoi(line.substr(11)));
        }
        return played;
    }

    std::vector<std::string> m_calls;
    int32_t m_lineBlocked = 0;
    bool m_dialogueMakesBox = false;
};

} // namespace arenatest
