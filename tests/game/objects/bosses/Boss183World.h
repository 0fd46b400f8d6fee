#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/GameVariableSlots.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "tests/game/objects/enemies/SceneEnemyWorld.h"
#include "tests/support/KitBosses.h"

namespace boss183test {

using namespace enemytest;
using gml::kSlot_charging;
using gml::kSlot_orbit_flip_cooldown;

// Object 188 is placed only by rooms: no code names it, so the program holds no constant for it.
inline constexpr int32_t kExecution188 = 188;

// The weapon's own sprite (a 4 x 4 box) and the bounce test's mask 379 (12 x 12): a weapon whose contact move
// leaves it beside a wall overlaps the wall under 379.
inline constexpr int32_t kWeaponSprite = spr_378;

// Boss 183's world over the enemy world (walls 9 with the children 3 and 4, the door parent with 31 and 173, all
// solid; the player family with obj_player, the scene form 67 and the execution 232; gore 13, 14, 15, 16, 32, 189,
// 591; the corpse, the marker 542, debris 7, the dialogue box and the level controller as plain records): the
// group 183 to 188 and 232 live, their sprites 8 x 8 boxes of 30 frames (the weapon's 4 x 4). The conversation's
// fake makes a dialogue box at the speaker and notes its number; scr_draw_mask's fake draws the mask sprite 237.
class Boss183World : public SceneEnemyWorld {
protected:
    void BuildArena(int32_t rows = 24, int32_t columns = 30)
    {
        m_moreSprites = {spr_385, spr_367, spr_366, spr_375, spr_376, spr_368, spr_1257, spr_184, spr_370,
                         spr_1446, spr_1445, spr_373, spr_380, spr_22,  spr_465,  spr_381, spr_382, spr_383,
                         spr_372, spr_374, spr_237};
        m_moreRecords = [](kit::FixtureWorld& world) {
            world.AddSprite({kWeaponSprite, "spr_weapon", 4, 4, 1, 2, 2}).SolidMask(kWeaponSprite, 4, 4);
            world.AddSprite({spr_379, "spr_bounce_mask", 12, 12, 1, 6, 6}).SolidMask(spr_379, 12, 12);
            auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid) {
                world.Object(index, parent, 0, sprite);
                world.LastObject().collides = sprite >= 0 ? 1 : 0;
                world.LastObject().solid = solid ? 1 : 0;
            };
            object(obj_boss_183, -1, spr_367, false);
            object(obj_boss_part_184, -1, kWeaponSprite, false);
            object(obj_boss_part_185, -1, spr_372, false);
            object(obj_boss_part_186, -1, spr_370, false);
            object(obj_boss_part_187, -1, spr_373, false);
            object(kExecution188, -1, spr_381, false);
            object(obj_execution_232, obj_player_parent, spr_374, false);
            object(obj_player_variant_67, obj_player_parent, spr_43, false);
            object(obj_wall_3, obj_wall, kWallSprite, true);
            object(obj_wall_4, obj_wall, kWallSprite, true);
            object(obj_door_31, obj_door_parent, kWallSprite, true);
            object(obj_door_173, obj_door_parent, kWallSprite, true);
            for (int32_t plain : {obj_gore_189, obj_gore_591, obj_marker_542, obj_debris_7, obj_dialogue_box,
                                  obj_level_controller})
                object(plain, -1, kGoreSprite, false);
            world.CollisionEvents(obj_boss_part_184, {obj_wall, obj_door_31, obj_door_173});
            for (int32_t sound : {snd_3, snd_4, snd_14, snd_15, snd_35, snd_36, snd_37})
                world.Sound(sound, "snd_" + std::to_string(sound));
        };
        kit::UseBosses();
        BuildRoom(std::vector<std::string>(size_t(rows), std::string(size_t(columns), '.')));
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            for (int32_t plain : {obj_player_variant_67, obj_gore_189, obj_gore_591, obj_gore_13, obj_gore_14,
                                  obj_gore_15, obj_gore_16, obj_gore_32, obj_corpse, obj_marker_542, obj_debris_7,
                                  obj_dialogue_box, obj_level_controller, obj_door_31, obj_door_173, obj_wall_3,
                                  obj_wall_4})
                Without(plain, kind);
        FakeConversationStart();
        FakeMaskDraw();
        gml::Global(gml::kGlobal_mask_number) = 5;
        gml::Global(gml::kGlobal_mask_chosen) = 0;
        gml::Global(gml::kGlobal_key_restart) = u"T";
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
    }


    // A player-family instance at (x, y) showing the sprite, with its rounds, facing and worn mask.
    gml::GMLObjectInstance* Player(double x, double y, int32_t object = obj_player, int32_t sprite = spr_94)
    {
        gml::GMLObjectInstance* player = Create(object, x, y)->instance;
        Slot(player, gml::kSlot_sprite_index) = sprite;
        Slot(player, gml::kSlot_ammo) = 7;
        Slot(player, gml::kSlot_facing) = 0;
        Slot(player, gml::kSlot_worn_mask) = 3;
        Slot(player, gml::kSlot_persistent) = 1;
        return player;
    }
    gml::GMLObjectInstance* Make(int32_t object, double x, double y) { return Create(object, x, y)->instance; }

    std::vector<std::string> Music() const
    {
        std::vector<std::string> music;
        for (const std::string& line : SoundLines())
            if (line.rfind("music", 0) == 0)
                music.push_back(line);
        return music;
    }
    static bool Near(double a, double b) { return std::abs(a - b) < 1e-9; }
};

} // namespace boss183test
