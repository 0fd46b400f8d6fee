#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/scripts/combat/PlayerAnimationEnd.h"
#include "game/scripts/combat/PlayerAttack.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/support/HeadlessWorld.h"

namespace attacktest {

using namespace gml::res;

// A scripted draw that gives random_real(n) = fraction x n.
constexpr int32_t Draw(double fraction) { return int32_t(fraction * 32768); }

// The sprite a value names, -1 for a value that names none.
inline int32_t SpriteOf(const gml::GMLVarHandle& value)
{
    gml::GMLSpriteRef* sprite = value.ToSprite();
    return sprite ? sprite->GetIndex() : -1;
}

// The headless world of the attack and animation-end scripts: the player family (obj_player's own events silent,
// so the scripts run alone), walls, the five doors, the menu controller, what an attack makes (fragments, thrown
// objects, bullets, impact effects, shells), floor weapons with a child, the level controller and an npc. Every
// sprite of the attack tables and the animation-end map is an 8 x 8 body of four frames around its centre; walls
// and doors are 16 x 16, fragments and impact effects 2 x 2; thrown objects and floor weapons show sprite 163 of seven frames.
class AttackWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kWallSprite = spr_10;
    static constexpr int32_t kSmallSprite = spr_12;
    // A child of obj_debris_7 that the mask effects leave alone.
    static constexpr int32_t kDebrisChild = obj_effect_17;

    void BuildWorld(int32_t room = rm_1)
    {
        kit::FixtureWorld world;
        std::set<int32_t> sprites = {spr_1, spr_73, spr_40, spr_51, spr_50, spr_52, spr_802, spr_575};
        auto add = [&sprites](const gml::GMLVarHandle* sprite) {
            if (sprite && sprite->ToSprite())
                sprites.insert(sprite->ToSprite()->GetIndex());
        };
        for (const gml::AttackRow& row : gml::AttackRows())
            add(row.walk);
        for (const gml::SwingRow& row : gml::SwingRows())
            add(row.attack);
        for (const gml::GunRow& row : gml::GunRows()) {
            add(row.firing);
            add(row.lastRound);
        }
        for (const gml::AnimationEndRow& row : gml::AnimationEndRows()) {
            add(row.finished);
            add(row.next);
        }
        for (int32_t sprite : {spr_162, spr_171, spr_269, spr_365, spr_667, spr_715, spr_984, spr_1154})
            sprites.insert(sprite);
        for (int32_t sprite : sprites)
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 4, 4, 4}).SolidMask(sprite, 8, 8);
        world.AddSprite({kWallSprite, "spr_wall", 16, 16, 1, 8, 8}).SolidMask(kWallSprite, 16, 16);
        world.AddSprite({kSmallSprite, "spr_small", 2, 2, 1, 1, 1}).SolidMask(kSmallSprite, 2, 2);
        world.AddSprite({spr_163, "spr_items", 4, 4, 7, 2, 2}); // a frame per throwable item
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
            world.LastObject().solid = solid ? 1 : 0;
        };
        object(obj_player_parent, -1, -1, false);
        object(obj_player, obj_player_parent, spr_1, false);
        object(obj_wall, -1, kWallSprite, true);
        object(obj_door_parent, -1, kWallSprite, false);
        for (int32_t door : {obj_door_31, obj_door_420, obj_door_173, obj_door_329})
            object(door, obj_door_parent, kWallSprite, false);
        object(obj_player_projectile_848, -1, kSmallSprite, false);
        object(obj_effect_18, -1, kSmallSprite, false);
        object(obj_thrown_object_63, -1, spr_163, false);
        for (int32_t plain : {obj_menu_controller_137, obj_player_bullet, obj_effect_35,
                              obj_level_controller, obj_npc_391})
            object(plain, -1, -1, false);
        object(obj_debris_7, -1, spr_163, false);
        object(kDebrisChild, obj_debris_7, spr_163, false);
        world.Room(room, 320, 240);
        Build(world);
        WorldPiecesAsPlaceholders();
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            On(obj_player, kind, 0);
        On(obj_player, gml::eGMLEvent_Other, 7);
        Frame();
    }

    // A player at (x, y) facing right with swing_side 1, no delay, full mask bookkeeping values.
    gml::GMLObjectInstance* MakePlayer(double x = 100, double y = 100)
    {
        gml::InstanceRecord* record = Create(obj_player, x, y);
        EXPECT_NE(record, nullptr);
        gml::GMLObjectInstance* player = record->instance;
        Slot(player, gml::kSlot_facing) = 0;
        Slot(player, gml::kSlot_player_flag_84) = 1;
        Slot(player, gml::kSlot_delay_timer) = 0;
        Slot(player, gml::kSlot_ammo) = 0;
        Slot(player, gml::kSlot_weapon_index_override) = 0;
        return player;
    }

    // Records each call of the named scripts into m_calls.
    void RecordStubs(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                m_calls.push_back(name);
                return gml::GMLVarHandle();
            });
    }

    gml::GMLObjectInstance* Make(int32_t object, double x = 0, double y = 0)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    std::vector<gml::GMLObjectInstance*> All(int32_t object) const
    {
        std::vector<gml::GMLObjectInstance*> all;
        for (gml::InstanceRecord* record : InstancesOf(object))
            all.push_back(record->instance);
        return all;
    }
    // The indices of the sounds played so far ("sound play <n> ...").
    std::vector<int32_t> Played() const
    {
        std::vector<int32_t> played;
        for (const std::string& line : SoundLines()) {
            if (line.rfind("sound play ", 0) == 0)
                played.push_back(std::stoi(line.substr(11)));
        }
        return played;
    }

    static gml::GMLVarHandle& Slot(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot); }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }
    static int32_t Sprite(gml::GMLObjectInstance* instance) { return SpriteOf(gml::Var(instance, gml::kSlot_sprite_index)); }
    static double Entry(int32_t global, int32_t index) { return gml::Global(global).ReadIndex(index).ToReal(); }

    std::vector<std::string> m_calls;
};

} // namespace attacktest
