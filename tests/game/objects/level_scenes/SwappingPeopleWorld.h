#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "game/tables/EventTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "tests/game/objects/level_scenes/PeopleRoomWorld.h"
#include "tests/support/KitSwappingPeople.h"

namespace swappingpeopletest {

using namespace gml::res;

// Objects without a resource constant.
constexpr int32_t kReleasedPerson728 = 728;
constexpr int32_t kControllerParent175 = 175;

constexpr int32_t kPeopleBox = spr_4; // 16 x 16 around its centre, 20 frames: the people's and the players' masks
constexpr int32_t kPeopleArmed = spr_94;

// The people who talk and swap the player live in a 640 x 480 room (rm_12, view 0 the whole room) among plain
// records of what they meet: the player family (44 with 0, 67, 160, 589 and its child 656), the enemies 6 and 22,
// the doors 31 and 173 under 21, the level controllers 1 and 69 under 175, the dialogue box 68, the popups 174 and
// 182, the thrown weapon 29, the execution 678, the gore 211, 32 and 13, the marker 542, the scene 164 and the boss
// 655. The dialogue start's fake notes the conversation and opens a box (unless m_peopleNoBox); the weapon look-up's
// fake gives weapon 7 for the sprite it notes. The sounds 12, 17 and 6 are in the sound log.
class SwappingPeopleWorld : public peopleroomtest::PeopleRoomWorld {
protected:
    void BuildPeople(std::vector<RoomInstance> placements = {})
    {
        kit::FixtureWorld world;
        world.AddSprite({kPeopleBox, "spr_box", 16, 16, 20, 8, 8}).SolidMask(kPeopleBox, 16, 16);
        for (int32_t sprite : {spr_1, spr_133, kPeopleArmed, spr_1140, spr_1142, spr_1206, spr_1207, spr_440,
                               spr_1212, spr_1215, spr_367, spr_1221, spr_1223})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 16, 16, 20, 8, 8}).SolidMask(sprite, 16, 16);
        for (int32_t sound : {snd_12, snd_17, snd_6})
            world.Sound(sound, "snd_" + std::to_string(sound));
        auto object = [&world](int32_t index, int32_t parent) {
            world.Object(index, parent, 0, kPeopleBox);
            world.LastObject().collides = 1;
        };
        for (int32_t person : People())
            object(person, Parented(person) ? int32_t(obj_player_parent) : -1);
        for (int32_t plain : Plain())
            object(plain, ParentOf(plain));
        world.Room(rm_12, 640, 480, std::move(placements));
        kit::UseSwappingPeople();
        Build(world);
        WithoutEvents(Plain());
        FakeStub("scr_start_dialogue", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
            m_peopleConversations.push_back(arguments.begin()->ToInt());
            if (!m_peopleNoBox)
                Create(obj_dialogue_box, gml::Var(self, gml::kSlot_x).ToReal(), 0);
            return gml::GMLVarHandle();
        });
        FakeStub("scr_weapon_from_sprite", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            m_peopleWeaponSprites.push_back(arguments.begin()->ToInt());
            return gml::GMLVarHandle(7);
        });
        Frame();
        gml::Global(gml::kGlobal_mask_chosen) = 0;
        gml::Global(gml::kGlobal_mask_number) = 5;
        gml::Global(gml::kGlobal_level_active) = 0;
    }

    static std::vector<int32_t> People()
    {
        return {obj_scene_677, kReleasedPerson728, obj_npc_729, obj_scene_731,
                obj_npc_732,   obj_npc_739,        obj_npc_698, obj_npc_653};
    }
    static bool Parented(int32_t person)
    {
        return person == kReleasedPerson728 || person == obj_npc_732 || person == obj_npc_739 ||
               person == obj_npc_698;
    }
    static std::vector<int32_t> Plain()
    {
        return {obj_player_parent,    obj_player,         obj_player_variant_67, obj_player_variant_160,
                obj_player_variant_589, obj_player_variant_656, obj_enemy_parent, obj_enemy_knocked_down,
                obj_door_parent,      obj_door_31,        obj_door_173,          kControllerParent175,
                obj_level_controller, obj_level_controller_69, obj_dialogue_box, obj_text_popup_174,
                obj_text_popup_182,   obj_thrown_weapon,  obj_execution_678,     obj_gore_211,
                obj_gore_32,          obj_gore_13,        obj_marker_542,        obj_scene_164,
                obj_boss_655};
    }
    static int32_t ParentOf(int32_t plain)
    {
        switch (plain) {
        case obj_player: case obj_player_variant_67: case obj_player_variant_160: case obj_player_variant_589:
            return obj_player_parent;
        case obj_player_variant_656: return obj_player_variant_589;
        case obj_door_31: case obj_door_173: return obj_door_parent;
        case obj_level_controller: return kControllerParent175;
        case obj_level_controller_69: return obj_level_controller;
        default: return -1;
        }
    }

    gml::GMLObjectInstance* First(int32_t object) const
    {
        const std::vector<gml::InstanceRecord*> all = InstancesOf(object);
        return all.empty() ? nullptr : all[0]->instance;
    }
    gml::GMLObjectInstance* Door(int32_t object, double x)
    {
        gml::GMLObjectInstance* door = Make(object, x, 460);
        Slot(door, gml::kSlot_solid) = 1;
        return door;
    }
    // "#" for a closed door, "." for an open one, in the order given.
    static std::string Doors(std::initializer_list<gml::GMLObjectInstance*> doors)
    {
        std::string text;
        for (gml::GMLObjectInstance* door : doors)
            text += Slot(door, gml::kSlot_solid).ToInt() ? "#" : ".";
        return text;
    }
    static std::string Position(gml::GMLObjectInstance* instance)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "(%g, %g)", Real(instance, gml::kSlot_x), Real(instance, gml::kSlot_y));
        return text;
    }

    std::vector<int32_t> m_peopleConversations;
    std::vector<int32_t> m_peopleWeaponSprites;
    bool m_peopleNoBox = false;
};

} // namespace swappingpeopletest
