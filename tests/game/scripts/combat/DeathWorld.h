#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/support/HeadlessWorld.h"

namespace combattest {

inline constexpr int32_t kHalfDraw = 16384; // random(n) = n / 2
inline constexpr int32_t kTopDraw = 32767;  // random(n) just below n

// The world of the death and thrown-kill scripts, in 320 x 180 rooms 1 and 14 (the first entered): the player
// family (obj_player, the body carrier 160, the second character 589 with its child 656, the execution objects 609
// to 611); enemies under obj_enemy_parent (the plain child obj_enemy_28, a dog, obj_enemy_550, obj_enemy_826 of the
// obj_enemy_166 family, obj_enemy_parent_347); 16 x 16 solid walls and 8 x 8 knocked-down enemies; and without
// events: bodies, gore, corpses, popups, the thrown objects 29, 63 and 594 and the objects put on bodies. Bodies,
// corpses and thrown objects show sprites of 40 frames, so that the frames the scripts set stay. Sounds 6, 7, 8, 17
// and 20, text 1474. The stubs are faked, each fake recording its call in m_calls: the weapon of a sprite is
// m_weapons' (3 for any other; the real table with m_realWeaponTable) and may set the holder's ammo to
// m_ammoOnWeaponCall; the gun choice gives m_chosenGun with 5 rounds; the second sprite set is m_altSpriteSet.
class DeathWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kDeadOwnSprite = gml::res::spr_49; // what obj_player_dead shows from its creation
    static constexpr int32_t kWallSprite = gml::res::spr_4;
    static constexpr int32_t kLyingSprite = gml::res::spr_97;
    static constexpr int32_t kFrames = gml::res::spr_32;
    // The draws of a death's blood when each is kHalfDraw: 8 drops of 4, the middle run's 5 tests (bound 3.5) and
    // 4 drops of 4, 4 drops of 5.
    static constexpr int32_t kDeathBloodDraws = 8 * 4 + 5 + 4 * 4 + 4 * 5;

    void BuildWorld(int32_t firstRoom = gml::res::rm_1)
    {
        using namespace gml::res;
        kit::FixtureWorld world;
        for (int32_t sprite : {kDeadOwnSprite, spr_278, spr_279, spr_280, spr_722, spr_1021, spr_1022, spr_1025,
                               spr_136, spr_1429, spr_63, spr_10, spr_635, kFrames})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 40, 4, 4});
        world.AddSprite({kWallSprite, "spr_wall", 16, 16, 1, 8, 8})
            .SolidMask(kWallSprite, 16, 16)
            .AddSprite({kLyingSprite, "spr_lying", 8, 8, 1, 4, 4})
            .SolidMask(kLyingSprite, 8, 8);
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite = -1) {
            world.Object(index, parent, 0, sprite);
        };
        object(obj_player_parent, -1);
        for (int32_t player : {obj_player, obj_player_variant_160, obj_player_variant_589, obj_execution_609,
                               obj_execution_610, obj_execution_611})
            object(player, obj_player_parent);
        object(obj_player_variant_656, obj_player_variant_589);
        object(obj_enemy_parent, -1);
        for (int32_t enemy : {obj_enemy_28, obj_enemy_dog, obj_enemy_550, obj_enemy_166, obj_enemy_parent_347})
            object(enemy, obj_enemy_parent);
        object(obj_enemy_826, obj_enemy_166);
        object(obj_wall, -1, kWallSprite);
        world.LastObject().solid = 1;
        world.LastObject().collides = 1;
        object(obj_enemy_knocked_down, -1, kLyingSprite);
        world.LastObject().collides = 1;
        object(obj_player_dead, -1, kDeadOwnSprite);
        object(obj_corpse, -1, spr_10);
        for (int32_t thrown : {obj_thrown_weapon, obj_thrown_object_63, obj_thrown_object_594})
            object(thrown, -1, kFrames);
        for (int32_t plain : {obj_gore_13, obj_gore_15, obj_gore_211, obj_gore_591, obj_gore_399, obj_score_popup,
                              obj_enemy_dog_spawn, obj_enemy_550_spawn})
            object(plain, -1);
        for (int32_t sound : {snd_6, snd_7, snd_8, snd_17, snd_20})
            world.Sound(sound, "snd_" + std::to_string(sound));
        world.Text(1474, u" PTS", u" PKT");
        const int32_t other = firstRoom == rm_1 ? rm_14 : rm_1;
        world.Room(firstRoom, 320, 180).Room(other, 320, 180);
        Build(world);
        WorldPiecesAsPlaceholders();
        // Every object here is a stand-in: the scripts are tested on their own.
        for (const ObjectRecord& record : world.Objects()) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(record.objectIndex, kind);
        }
        Frame();
        FakeCalledStubs();
        gml::Global(gml::kGlobal_combo_multiplier) = 1;
        for (int32_t global : {gml::kGlobal_score, gml::kGlobal_kill_points, gml::kGlobal_bonus_points,
                               gml::kGlobal_combo_count, gml::kGlobal_kill_count})
            gml::Global(global) = 0;
    }

    void FakeCalledStubs()
    {
        if (!m_realWeaponTable)
            FakeWeaponTable();
        FakeStub("scr_enemy_choose_gun", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance* other, auto) {
            m_calls.push_back("gun self " + Name(self) + " other " + Name(other));
            if (m_chosenGun) {
                gml::Var(self, gml::kSlot_sprite_index) = *m_chosenGun;
                gml::Var(self, gml::kSlot_ammo) = 5;
            }
            return gml::GMLVarHandle();
        });
        FakeStub("scr_enemy_has_alt_sprite_set", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*,
                                                         auto arguments) {
            const gml::GMLObject* object = arguments.begin()->ToObject();
            return gml::GMLVarHandle(object && m_altSpriteSet.count(gml::ObjectIndexOf(object)) ? 1 : 0);
        });
    }
    void FakeWeaponTable()
    {
        FakeStub("scr_weapon_from_sprite", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance* other,
                                                   auto arguments) {
            const int32_t sprite = SpriteIndex(*arguments.begin());
            m_calls.push_back("weapon of " + std::to_string(sprite) + " self " + Name(self) + " other " +
                              Name(other));
            if (m_ammoOnWeaponCall >= 0)
                gml::Var(self, gml::kSlot_ammo) = m_ammoOnWeaponCall;
            auto found = m_weapons.find(sprite);
            return gml::GMLVarHandle(found == m_weapons.end() ? 3 : found->second);
        });
    }

    // instance_create's instance at (x, y).
    gml::GMLObjectInstance* Make(int32_t object, double x = 0.0, double y = 0.0)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    gml::GMLObjectInstance* MakeShowing(int32_t object, double x, double y, const gml::GMLVarHandle& sprite)
    {
        gml::GMLObjectInstance* instance = Make(object, x, y);
        gml::Var(instance, gml::kSlot_sprite_index) = sprite;
        return instance;
    }
    // The killer, whose id the caller stores in global.attacker.
    gml::GMLObjectInstance* MakeKiller(int32_t object, double x, double y, const gml::GMLVarHandle& sprite)
    {
        gml::GMLObjectInstance* killer = MakeShowing(object, x, y, sprite);
        gml::Global(gml::kGlobal_attacker) = gml::Var(killer, gml::kSlot_id);
        return killer;
    }

    static int32_t SpriteIndex(const gml::GMLVarHandle& value)
    {
        const gml::GMLSpriteRef* sprite = value.ToSprite();
        return sprite ? sprite->GetIndex() : -1;
    }
    static int32_t SpriteOf(gml::GMLObjectInstance* instance)
    {
        return SpriteIndex(gml::Var(instance, gml::kSlot_sprite_index));
    }
    static int32_t ObjectOf(const gml::GMLVarHandle& value)
    {
        const gml::GMLObject* object = value.ToObject();
        return object ? gml::ObjectIndexOf(object) : -1;
    }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }
    static std::string Name(gml::GMLObjectInstance* instance)
    {
        return instance ? std::to_string(gml::Var(instance, gml::kSlot_object_index).ToInt()) : "none";
    }

    // Live instances of an object (descendants included), in creation order.
    std::vector<gml::GMLObjectInstance*> Live(int32_t object) const
    {
        std::vector<gml::GMLObjectInstance*> live;
        for (gml::InstanceRecord* record : InstancesOf(object))
            live.push_back(record->instance);
        return live;
    }
    gml::GMLObjectInstance* Only(int32_t object) const
    {
        const std::vector<gml::GMLObjectInstance*> live = Live(object);
        EXPECT_EQ(live.size(), 1u) << "instances of object " << object;
        return live.size() == 1 ? live[0] : nullptr;
    }
    size_t Count(int32_t object) const { return InstancesOf(object).size(); }
    // The objects of the live instances made after `after` (an id), in the order made, blood drops left out.
    std::vector<int32_t> MadeAfter(int32_t after) const
    {
        std::map<int32_t, int32_t> made;
        for (const int32_t object : {gml::res::obj_player_dead, gml::res::obj_gore_211, gml::res::obj_gore_591,
                                     gml::res::obj_enemy_dog_spawn, gml::res::obj_enemy_550_spawn,
                                     gml::res::obj_thrown_weapon, gml::res::obj_enemy_knocked_down}) {
            for (gml::InstanceRecord* record : InstancesOf(object)) {
                if (record->instance->GetId() > after)
                    made[record->instance->GetId()] = object;
            }
        }
        std::vector<int32_t> objects;
        for (const auto& [id, object] : made)
            objects.push_back(object);
        return objects;
    }
    // The sounds started, as their indices.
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
    std::map<int32_t, int32_t> m_weapons; // sprite -> weapon index
    int32_t m_ammoOnWeaponCall = -1;
    const gml::GMLVarHandle* m_chosenGun = nullptr;
    std::set<int32_t> m_altSpriteSet;
    bool m_realWeaponTable = false; // set before BuildWorld: scr_weapon_from_sprite is the real one
};

} // namespace combattest
