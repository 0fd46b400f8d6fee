#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLStrings.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"

namespace doortest {

using namespace worldtest;

// Objects that no code names by a constant.
constexpr int32_t obj_enemy_320 = 320;
constexpr int32_t obj_door_360 = 360;

// The doors with what meets them. The doors are built (their handlers come from the program's tables); every
// other object is a plain record: the player family (obj_player and the variant 67 under obj_player_parent), the
// enemy family (28, the dog, 162 and 392 under the parent, 37 under obj_enemy_166), 649, the boss 193, 320, the
// npc 747, the popup, the thrown weapon and the obstacle 50. The knocked-down body and the corpse keep their
// create handlers (a draw each of the body's, two of the corpse's) and lose their steps and draws.
// Stubs: scr_enemy_has_alt_sprite_set gives m_altSet; scr_weapon_from_sprite gives the sprite it is handed, so a
// dropped weapon names the sprite it came from; the corpse's statistic and the pad's door scripts record their
// calls in m_calls.
class DoorsWorld : public WorldPiecesWorld {
protected:
    // Leaves 4 px wide and 32 long from the hinge: down for the doors of geometry A, right for the others.
    static constexpr int32_t kLeafDown = spr_22;
    static constexpr int32_t kLeafRight = spr_32;
    static constexpr int32_t kBody = spr_4; // 16 x 16 around its centre

    // The world in `room` (a 256 x 256 room); with collisions the doors get their collision events.
    void BuildDoors(int32_t room = rm_1, bool collisions = false)
    {
        kit::FixtureWorld world;
        world.AddSprite({kLeafDown, "spr_leaf_down", 4, 32, 1, 2, 0}).SolidMask(kLeafDown, 4, 32);
        world.AddSprite({kLeafRight, "spr_leaf_right", 32, 4, 1, 0, 2}).SolidMask(kLeafRight, 32, 4);
        world.AddSprite({kBody, "spr_body", kCell, kCell, 1, kCell / 2, kCell / 2}).SolidMask(kBody, kCell, kCell);
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = 1;
        };
        object(obj_door_parent, -1, kLeafDown);
        object(obj_door_329, obj_door_parent, kLeafDown);
        object(obj_door_420, obj_door_parent, kLeafDown);
        object(obj_door_31, obj_door_parent, kLeafRight);
        object(obj_door_173, obj_door_parent, kLeafRight);
        object(obj_door_360, -1, kLeafRight);
        for (int32_t plain : kPlainParents)
            object(plain, -1, kBody);
        object(obj_player, obj_player_parent, kBody);
        object(obj_player_variant_67, obj_player_parent, kBody);
        for (int32_t enemy : {obj_enemy_28, obj_enemy_dog, obj_enemy_162, obj_enemy_392, obj_enemy_166})
            object(enemy, obj_enemy_parent, kBody);
        object(obj_enemy_37, obj_enemy_166, kBody);
        object(obj_enemy_knocked_down, -1, kBody);
        object(obj_corpse, -1, kBody);
        if (collisions) {
            const std::vector<int32_t> movers = {obj_player_parent, obj_enemy_parent, obj_enemy_649, obj_boss_193,
                                                 obj_enemy_320, obj_npc_747};
            for (int32_t door : {obj_door_parent, obj_door_329, obj_door_420, obj_door_31, obj_door_173, obj_door_360})
                world.CollisionEvents(door, movers);
        }
        for (int32_t sound : {snd_9, snd_12, snd_13, snd_65})
            world.Sound(sound, "snd_" + std::to_string(sound));
        for (int32_t text : {1474, 1543}) {
            const std::u16string marker = u"<" + Digits(text) + u">";
            world.Text(text, marker, marker);
        }
        world.Room(room, 256, 256);
        Build(world);
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            for (int32_t plain : kPlainObjects)
                Without(plain, kind);
        for (int32_t body : {obj_enemy_knocked_down, obj_corpse}) {
            Without(body, gml::eGMLEvent_Step);
            Without(body, gml::eGMLEvent_Draw);
            Without(body, gml::eGMLEvent_Other, 7);
        }
        for (int32_t plain : kPlainObjects) {
            Without(plain, gml::eGMLEvent_Other, 7);
            Without(plain, gml::eGMLEvent_Alarm, 0);
        }
        FakeStub("scr_enemy_has_alt_sprite_set", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_altSet ? 1 : 0);
        });
        FakeStub("scr_weapon_from_sprite", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            return gml::GMLVarHandle(arguments.begin()->ToInt());
        });
        FakeStub("scr_add_stat", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("stat");
            return gml::GMLVarHandle();
        });
        for (const char* pad : {"scr_pad_open_door_329", "scr_pad_open_door_360"})
            FakeStub(pad, [this, pad](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
                m_calls.push_back(std::string(pad) + " " + std::to_string(Int(self, gml::kSlot_object_index)));
                return gml::GMLVarHandle();
            });
        Frame();
        // As the start-up controller leaves them.
        gml::Global(gml::kGlobal_world_value_623) = 2;
        gml::Global(gml::kGlobal_combo_multiplier) = 1;
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::Global(gml::kGlobal_hud_flag_609) = 0;
        gml::Global(gml::kGlobal_mask_number) = 0;
        gml::Global(gml::kGlobal_mask_chosen) = 0;
        gml::Global(gml::kGlobal_stats_list).SetList(gml::ds_list_create());
    }

    void TearDown() override
    {
        if (gml::GMLList* list = gml::Global(gml::kGlobal_stats_list).ToList())
            gml::ds_list_destroy(list);
        WorldPiecesWorld::TearDown();
    }

    // A door placed at (x, y): its create moves the hinge 5 px.
    gml::GMLObjectInstance* Door(int32_t object, double x, double y, double swing = 0, int32_t state = 0)
    {
        gml::GMLObjectInstance* door = Make(object, x, y);
        Slot(door, gml::kSlot_door_swing) = swing;
        Slot(door, gml::kSlot_door_state) = state;
        return door;
    }

    std::vector<std::string> StatsTexts()
    {
        std::vector<std::string> texts;
        gml::GMLList* list = gml::Global(gml::kGlobal_stats_list).ToList();
        for (int32_t i = 0; list && i < gml::ds_list_size(list); ++i)
            texts.push_back(Narrow(gml::string(gml::ds_list_find_value(list, gml::GMLVarHandle(i)))));
        return texts;
    }
    static std::string Title(gml::GMLObjectInstance* popup)
    {
        return Narrow(gml::string(Slot(popup, gml::kSlot_title_text)));
    }
    static std::u16string Digits(int32_t value)
    {
        const std::string text = std::to_string(value);
        return std::u16string(text.begin(), text.end());
    }
    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

    bool m_altSet = false;

private:
    static constexpr int32_t kPlainParents[] = {obj_player_parent, obj_enemy_parent, obj_enemy_649, obj_boss_193,
                                                obj_enemy_320, obj_npc_747, obj_score_popup, obj_thrown_weapon,
                                                obj_obstacle_50};
    static constexpr int32_t kPlainObjects[] = {obj_player_parent, obj_player, obj_player_variant_67,
                                                obj_enemy_parent, obj_enemy_28, obj_enemy_dog, obj_enemy_162,
                                                obj_enemy_392, obj_enemy_166, obj_enemy_37, obj_enemy_649,
                                                obj_boss_193, obj_enemy_320, obj_npc_747, obj_score_popup,
                                                obj_thrown_weapon, obj_obstacle_50};
};

} // namespace doortest
