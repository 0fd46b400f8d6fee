#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/support/HeadlessWorld.h"

namespace combattest {

// The execution objects the scripts create.
inline const std::vector<int32_t>& ExecutionObjects()
{
    using namespace gml::res;
    static const std::vector<int32_t> objects = {
        obj_execution_53,  obj_execution_112, obj_execution_169, obj_execution_202, obj_execution_204,
        obj_execution_205, obj_execution_206, obj_execution_207, obj_execution_208, obj_execution_209,
        obj_execution_210, obj_execution_639, obj_execution_773, obj_execution_774, obj_execution_775,
        obj_execution_776, obj_execution_777, obj_execution_839, obj_execution_609, obj_execution_610,
        obj_execution_611};
    return objects;
}

// The world of the player's weapon and execution scripts, in a 320 x 180 room: the player (an 8 x 8 body
// around its origin, whatever sprite it shows) under obj_player_parent with the body carrier and the second
// character (the same body) beside it;
// standing enemies (the plain child, dogs, obj_enemy_162), knocked-down enemies, hidden letters, masks and the
// three mask carriers, each a 16 x 16 box around its origin; floor weapons, thrown weapons and items, popups,
// gore and the execution objects as placeholder records without events (weapons, items and masks show a sprite
// of 40 frames). Sounds 9, 14, 15 and 58 and texts 1474 and 1525. The stubs the scripts call are faked: letters
// read "L<n>", masks "M<n>", the achievement checks are counted, and no enemy uses the second sprite set unless
// the test says so.
class PlayerActionWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kBody = gml::res::spr_10;
    static constexpr int32_t kBox = gml::res::spr_12;
    // What floor and thrown weapons, items and masks show: their frame is a weapon, item or mask number, which an
    // instance without a sprite would not keep.
    static constexpr int32_t kFrames = gml::res::spr_32;

    void BuildWorld()
    {
        using namespace gml::res;
        kit::FixtureWorld world;
        world.AddSprite({kBody, "spr_body", 8, 8, 1, 4, 4})
            .SolidMask(kBody, 8, 8)
            .AddSprite({kBox, "spr_box", 16, 16, 1, 8, 8})
            .SolidMask(kBox, 16, 16)
            .AddSprite({kFrames, "spr_frames", 4, 4, 40, 2, 2});
        auto object = [&world](int32_t index, int32_t parent, int32_t mask, int32_t sprite = -1) {
            world.Object(index, parent, 0, sprite, mask);
            world.LastObject().collides = mask >= 0 ? 1 : 0;
        };
        object(obj_player_parent, -1, -1);
        object(obj_player, obj_player_parent, kBody);
        object(obj_player_variant_160, obj_player_parent, -1);
        object(obj_player_variant_589, obj_player_parent, kBody);
        object(obj_enemy_parent, -1, -1);
        for (int32_t enemy : {obj_enemy_28, obj_enemy_dog, obj_enemy_162})
            object(enemy, obj_enemy_parent, kBox);
        for (int32_t boxed : {obj_enemy_knocked_down, obj_scene_638, obj_follower_535, obj_follower_536,
                              obj_follower_537})
            object(boxed, -1, kBox);
        object(obj_effect_813, -1, kBox, kFrames);
        for (int32_t framed : {obj_debris_7, obj_thrown_weapon, obj_thrown_object_63})
            object(framed, -1, -1, kFrames);
        for (int32_t plain : {obj_score_popup, obj_text_popup_802, obj_gore_399})
            object(plain, -1, -1);
        for (int32_t execution : ExecutionObjects())
            object(execution, -1, -1);
        world.Sound(snd_9, "snd_9").Sound(snd_14, "snd_14").Sound(snd_15, "snd_15").Sound(snd_58, "snd_58");
        world.Text(1474, u" PICK-UP", u" AUFNAHME").Text(1525, u"Armed pick-up", u"Aufnahme bewaffnet");
        world.Room(rm_1, 320, 180);
        Build(world);
        WorldPiecesAsPlaceholders();
        // The scripts are tested on their own: the player object's events do nothing here.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw}) {
            On(obj_player, kind, 0);
            Without(obj_player_variant_160, kind);
            Without(obj_player_variant_589, kind);
            for (int32_t object : {obj_enemy_parent, obj_corpse, obj_enemy_knocked_down, obj_gore_62, obj_enemy_826,
                                    obj_enemy_28, obj_execution_53})
                Without(object, kind);
            for (int32_t object : {obj_enemy_dog, obj_enemy_162})
                Without(object, kind);
        }
        // The executions the scripts make stand in as well: without their events and strikes.
        for (int32_t execution : {obj_execution_169, obj_execution_202, obj_execution_204, obj_execution_610}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(execution, kind);
            Without(execution, gml::eGMLEvent_Mouse, 53);
        }
        // Nor the family's alarm, room start and animation end, nor the knocked-down body's.
        Without(obj_enemy_parent, gml::eGMLEvent_Alarm, 0);
        // Nor the bare-handed execution's strike and bullet hit.
        Without(obj_execution_53, gml::eGMLEvent_Mouse, 53);
        Without(obj_execution_53, gml::eGMLEvent_Collision, obj_enemy_bullet);
        for (int32_t other : {4, 7})
            Without(obj_enemy_parent, gml::eGMLEvent_Other, other);
        Without(obj_enemy_knocked_down, gml::eGMLEvent_Other, 7);
        Without(obj_enemy_28, gml::eGMLEvent_Other, 7);
        Without(obj_enemy_162, gml::eGMLEvent_Other, 7);
        Frame();
        FakeCalledStubs();
        gml::Global(gml::kGlobal_stats_list).SetList(gml::ds_list_create());
        gml::Global(gml::kGlobal_player_value_649) = 8;
        gml::Global(gml::kGlobal_combo_multiplier) = 1;
    }

    void FakeCalledStubs()
    {
        FakeStub("scr_hidden_letter", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            return gml::GMLVarHandle(u"L" + std::u16string(1, char16_t(u'0' + arguments.begin()->ToInt())));
        });
        FakeStub("scr_mask_name", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            return gml::GMLVarHandle(u"M" + gml::string(*arguments.begin()));
        });
        for (const char* name : {"scr_check_achievement_pitcher", "scr_check_achievement_always_on_top"})
            FakeStub(name, [this, name](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
                m_calls.push_back(std::string(name) + " self " + std::to_string(self->GetId()));
                return gml::GMLVarHandle();
            });
        FakeStub("scr_enemy_has_alt_sprite_set", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*,
                                                         auto arguments) {
            return gml::GMLVarHandle(m_altSpriteSet.count(ObjectOf(*arguments.begin())) ? 1 : 0);
        });
    }

    // instance_create's instance, its create event run.
    gml::GMLObjectInstance* Make(int32_t object, double x = 0.0, double y = 0.0)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    // The player at (x, y) showing the sprite, facing the angle, with the rounds.
    gml::GMLObjectInstance* MakePlayer(const gml::GMLVarHandle& sprite, double x = 100, double y = 100,
                                       double facing = 0, int32_t ammo = 0)
    {
        gml::GMLObjectInstance* player = Make(gml::res::obj_player, x, y);
        gml::Var(player, gml::kSlot_sprite_index) = sprite;
        gml::Var(player, gml::kSlot_facing) = facing;
        gml::Var(player, gml::kSlot_ammo) = ammo;
        return player;
    }
    gml::GMLObjectInstance* MakeFloorWeapon(double x, double y, int32_t weapon, int32_t ammo)
    {
        gml::GMLObjectInstance* floor = Make(gml::res::obj_debris_7, x, y);
        gml::Var(floor, gml::kSlot_image_index) = weapon;
        gml::Var(floor, gml::kSlot_ammo) = ammo;
        return floor;
    }
    gml::GMLObjectInstance* MakeWithSprite(int32_t object, double x, double y, const gml::GMLVarHandle& sprite)
    {
        gml::GMLObjectInstance* instance = Make(object, x, y);
        gml::Var(instance, gml::kSlot_sprite_index) = sprite;
        return instance;
    }

    static int32_t ObjectOf(const gml::GMLVarHandle& value)
    {
        const gml::GMLObject* object = value.ToObject();
        return object ? gml::ObjectIndexOf(object) : -1;
    }
    static int32_t SpriteOf(gml::GMLObjectInstance* instance)
    {
        const gml::GMLSpriteRef* sprite = gml::Var(instance, gml::kSlot_sprite_index).ToSprite();
        return sprite ? sprite->GetIndex() : -1;
    }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }
    static int32_t Int(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToInt(); }
    static double GlobalReal(int32_t index) { return gml::Global(index).ToReal(); }
    static int32_t Element(int32_t global, int32_t index) { return gml::Global(global).Index(index).ToInt(); }

    // Live instances of an object (descendants included), in creation order.
    std::vector<gml::GMLObjectInstance*> Live(int32_t object) const
    {
        std::vector<gml::GMLObjectInstance*> live;
        for (gml::InstanceRecord* record : InstancesOf(object))
            live.push_back(record->instance);
        return live;
    }
    bool Alive(gml::GMLObjectInstance* instance, int32_t object) const
    {
        for (gml::InstanceRecord* record : InstancesOf(object)) {
            if (record->instance == instance)
                return true;
        }
        return false;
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
    std::set<int32_t> m_altSpriteSet; // objects that use the second sprite set
};

} // namespace combattest
