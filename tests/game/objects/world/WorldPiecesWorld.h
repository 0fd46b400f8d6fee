#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TextRoom.h"

namespace worldtest {

using namespace gml::res;
using kit::Centre;
using kit::kCell;

// The glass panel has no constant of its own: no code names it.
constexpr int32_t obj_spawner_179 = 179;

// A draw of random(n) giving n / 2, and the draws that give a fraction of n.
constexpr int32_t kHalf = 16384;
constexpr int32_t DrawOf(double share) { return int32_t(share * 32768); }

template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// The world of the level's pieces and what hits them, its rooms drawn as text (kit::ReadTextRoom): the walls,
// glass, windows, obstacles and doors with their parents (kit::AddWorldPieces), both bullets and the projectile
// 848 with the collision lists the game gives them, enemies (28 under the parent, 16 x 16 boxes), the target 191
// (solid), the triggers, the glass panel and its remains, the obstacles 10 and 11, the short effects, and
// players as bare obj_player_parent instances. The decal 242, gore 849, corpses, thrown weapons and the floor
// controller are placeholder records (no events); so are the enemies, and the effects that impacts create
// unless a test keeps them (m_liveEffects). Stubs: the "Windows" statistic and the surface stamp are fakes that
// record their calls in m_calls (the stamp also destroys self, as the script does); the weapon of a sprite is 7.
// The doors stand still: their create, step and draw are off.
class WorldPiecesWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kBox = spr_4;       // 16 x 16 around its centre, two frames
    static constexpr int32_t kBullet = spr_19;   // 2 x 2 around its centre
    static constexpr int32_t kEffect = spr_5;    // 8 x 8 around its centre, ten frames
    static constexpr int32_t kRemains = spr_75;  // 16 x 16, three frames
    static constexpr int32_t kOneFrame = spr_1;  // 16 x 16, one frame

    void BuildRoom(const std::vector<std::string>& art)
    {
        kit::FixtureWorld world;
        world.AddSprite({kBox, "spr_box", kCell, kCell, 2, kCell / 2, kCell / 2}).SolidMask(kBox, kCell, kCell);
        world.AddSprite({kBullet, "spr_bullet", 2, 2, 1, 1, 1}).SolidMask(kBullet, 2, 2);
        world.AddSprite({kEffect, "spr_effect", 8, 8, 10, 4, 4}).SolidMask(kEffect, 8, 8);
        world.AddSprite({kRemains, "spr_remains", kCell, kCell, 3, kCell / 2, kCell / 2});
        world.AddSprite({kOneFrame, "spr_one_frame", kCell, kCell, 1, kCell / 2, kCell / 2});
        for (int32_t sprite : {spr_76, spr_77, spr_79, spr_34, spr_1408, spr_627, spr_1298})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), kCell, kCell, 2, kCell / 2, kCell / 2});
        kit::AddWorldPieces(world, kBox);
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid = false) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
            world.LastObject().solid = solid ? 1 : 0;
        };
        object(obj_player_parent, -1, kBox);
        object(obj_player_bullet, -1, kBullet, true);
        object(obj_enemy_bullet, -1, kBullet, true);
        object(obj_player_projectile_848, -1, kBullet);
        object(obj_thrown_weapon, -1, kBullet);
        object(obj_enemy_parent, -1, kBox);
        object(obj_enemy_28, obj_enemy_parent, kBox);
        object(obj_target_191, -1, kBox, true);
        object(obj_trigger_199, -1, kBox);
        object(obj_trigger_200, -1, kBox);
        object(obj_spawner_179, -1, kBox);
        object(obj_spawned_180, -1, kRemains);
        object(obj_spawned_181, -1, kOneFrame);
        object(obj_obstacle_10, -1, kBox, true);
        object(obj_obstacle_11, -1, spr_76, true);
        object(obj_effect_35, -1, kEffect);
        for (int32_t effect : {obj_effect_17, obj_effect_18, obj_effect_36, obj_glass_shard, obj_effect_569,
                               obj_effect_216, obj_gore_189, obj_effect_396, obj_effect_397, obj_effect_398,
                               obj_decal_78, obj_decal_85})
            object(effect, -1, kEffect);
        for (int32_t plain : {obj_floor_decal_242, obj_gore_849, obj_corpse, obj_floor_surface_controller})
            object(plain, -1, kEffect);
        world.CollisionEvents(obj_player_bullet, {obj_wall, obj_door_parent, obj_door_31, obj_window_parent,
                                                  obj_door_173, obj_target_191, obj_door_420});
        world.CollisionEvents(obj_enemy_bullet,
                              {obj_wall, obj_door_parent, obj_door_31, obj_window_parent, obj_target_191});
        world.CollisionEvents(obj_player_projectile_848, {obj_wall, obj_window_parent, obj_enemy_parent});
        world.CollisionEvents(obj_effect_35, {obj_wall});
        for (int32_t sound : {snd_22, snd_23, snd_62})
            world.Sound(sound, "snd_" + std::to_string(sound));
        // A test's own records (objects, sprites).
        if (m_moreRecords)
            m_moreRecords(world);
        m_room = kit::ReadTextRoom(art, m_legend);
        world.Room(m_roomIndex, m_room.width, m_room.height, m_room.placements);
        Build(world);
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw}) {
            for (int32_t plain : {obj_floor_decal_242, obj_gore_849, obj_corpse, obj_enemy_parent, obj_enemy_28})
                Without(plain, kind);
            if (!m_liveEffects)
                for (int32_t effect : {obj_effect_17, obj_effect_18, obj_effect_36, obj_glass_shard})
                    Without(effect, kind);
        }
        if (!m_liveEffects)
            Without(obj_effect_17, gml::eGMLEvent_Other, 7);
        // The doors only take the bullets' pushes here: they neither move their hinge nor swing.
        for (int32_t door : {obj_door_parent, obj_door_31, obj_door_173, obj_door_420})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(door, kind);
        for (int32_t enemy : {obj_enemy_parent, obj_enemy_28}) {
            Without(enemy, gml::eGMLEvent_Alarm, 0);
            Without(enemy, gml::eGMLEvent_Collision, obj_player_bullet);
            for (int32_t other : {4, 7})
                Without(enemy, gml::eGMLEvent_Other, other);
        }
        FakeStubs();
        Frame();
    }

    void FakeStubs()
    {
        FakeStub("scr_add_stat", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            const std::u16string* name = arguments.begin()->ToString();
            m_calls.push_back("stat " + std::string(name->begin(), name->end()));
            return gml::GMLVarHandle();
        });
        FakeStub("scr_stamp_on_surface", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
            const gml::GMLVarHandle* argument = arguments.begin();
            const auto* surface = argument->ToSurface();
            const bool floor = surface && surface == gml::Global(gml::kGlobal_floor_surface).ToSurface();
            const bool decal = surface && surface == gml::Global(gml::kGlobal_decal_surface).ToSurface();
            m_calls.push_back(std::string("stamp ") + (floor ? "floor" : decal ? "decal" : "other") + " " +
                              Number((argument + 1)->ToReal()) + " alpha " +
                              Number(Real(self, gml::kSlot_image_alpha)));
            gml::instance_destroy(self);
            return gml::GMLVarHandle();
        });
        FakeStub("scr_weapon_from_sprite",
                 [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) { return gml::GMLVarHandle(7); });
    }

    // The instance of the object made at (x, y), its create run with these draws.
    gml::GMLObjectInstance* Make(int32_t object, double x, double y, std::vector<int32_t> draws = {})
    {
        if (!draws.empty())
            ScriptRandom(std::move(draws));
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    // A bullet (its create's tint drawn as 0) flying at the speed along the direction.
    gml::GMLObjectInstance* Shoot(int32_t object, double x, double y, double direction, double speed)
    {
        gml::GMLObjectInstance* bullet = Make(object, x, y, {0});
        Slot(bullet, gml::kSlot_direction) = direction;
        Slot(bullet, gml::kSlot_speed) = speed;
        return bullet;
    }
    // One frame with the numbers its random draws take.
    void FrameWith(std::vector<int32_t> draws)
    {
        if (!draws.empty())
            ScriptRandom(std::move(draws));
        Frame();
    }

    static std::string Number(double value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", value);
        return text;
    }
    static std::string Position(gml::GMLObjectInstance* self)
    {
        return "(" + Number(Real(self, gml::kSlot_x)) + ", " + Number(Real(self, gml::kSlot_y)) + ")";
    }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToReal(); }
    static int32_t Int(gml::GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToInt(); }
    static gml::GMLVarHandle& Slot(gml::GMLObjectInstance* instance, int32_t slot)
    {
        return *instance->GetVariable(slot);
    }
    gml::GMLObjectInstance* First(int32_t object)
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return records.empty() ? nullptr : records.front()->instance;
    }
    std::vector<gml::GMLObjectInstance*> All(int32_t object)
    {
        std::vector<gml::GMLObjectInstance*> all;
        for (gml::InstanceRecord* record : InstancesOf(object))
            all.push_back(record->instance);
        return all;
    }
    size_t Count(int32_t object) { return InstancesOf(object).size(); }
    // The sounds played so far, by index ("22 62").
    std::string SoundsPlayed()
    {
        std::string played;
        for (const std::string& line : SoundLines())
            if (line.rfind("sound play ", 0) == 0)
                played += (played.empty() ? "" : " ") + line.substr(11, line.find(' ', 11) - 11);
        return played;
    }
    // A direction as the game's angle in [0, 360).
    static double Degrees(double direction) { return std::fmod(std::fmod(direction, 360) + 360, 360); }

    // Letters of the test's own, over the world legend.
    std::map<char, int32_t> m_legend;
    bool m_liveEffects = false;
    std::function<void(kit::FixtureWorld&)> m_moreRecords;
    int32_t m_roomIndex = rm_1;
    kit::TextRoom m_room;
    std::vector<std::string> m_calls;
};

// The sprite items that draws hand to the sprite manager while the capture lives.
class SpriteItems {
public:
    SpriteItems()
    {
        Current() = this;
        m_passOn = gml::SpriteDrawHooks().drawSprite;
        gml::SpriteDrawHooks().drawSprite = &Record;
    }
    ~SpriteItems()
    {
        gml::SpriteDrawHooks().drawSprite = m_passOn;
        Current() = nullptr;
    }
    SpriteItems(const SpriteItems&) = delete;
    SpriteItems& operator=(const SpriteItems&) = delete;
    std::vector<gml::GMLSpriteDraw> items;

private:
    static SpriteItems*& Current()
    {
        static SpriteItems* current = nullptr;
        return current;
    }
    static void Record(const gml::GMLSpriteDraw& item)
    {
        Current()->items.push_back(item);
        if (Current()->m_passOn)
            Current()->m_passOn(item);
    }
    void (*m_passOn)(const gml::GMLSpriteDraw&) = nullptr;
};

} // namespace worldtest
