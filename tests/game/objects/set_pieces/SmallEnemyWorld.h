#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace smallenemytest {

using namespace enemytest;

// The gunmen are placed only by rooms: no code names them, so the program holds no constant for them.
inline constexpr int32_t kGunman465 = 465;
inline constexpr int32_t kGunman671 = 671;

// The enemy world with the small enemy family, the two-gun enemy and their neighbours: the stationary enemies
// (457 and 458 solid as their records are; idle sprites 795, 798, 816), the gunmen (465 walking in 808, 671 child
// of 465) and their items 466 and 467, the two-gun enemy 354 (opening sprite 696), the level controllers 1 and 69
// (placeholders, as the kit keeps them), the player forms 0 and 67 (children of the player family, without events
// unless a test gives them), the dialogue box 68 as a plain record, and the sounds these play. The enemies get
// collision events with the player's bullets. Thrown weapons (29) stay placeholder records.
class SmallEnemyWorld : public EnemyWorld {
protected:
    void BuildSmallRoom(const std::vector<std::string>& art, int32_t gunman671Sprite = spr_808)
    {
        m_moreSprites = {spr_795, spr_796, spr_797, spr_798, spr_799, spr_800, spr_808, spr_809, spr_810,
                         spr_813, spr_816, spr_817, spr_818, spr_858, spr_321, spr_696, spr_699, spr_652,
                         spr_653, spr_655};
        m_moreRecords = [gunman671Sprite](kit::FixtureWorld& world) {
            auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid) {
                world.Object(index, parent, 0, sprite);
                world.LastObject().collides = sprite >= 0 ? 1 : 0;
                world.LastObject().solid = solid ? 1 : 0;
            };
            object(obj_enemy_457, -1, spr_795, true);
            object(obj_enemy_458, -1, spr_798, true);
            object(obj_enemy_469, -1, spr_816, false);
            object(kGunman465, -1, spr_808, false);
            object(kGunman671, kGunman465, gunman671Sprite, false);
            // The items animate by hand up to frame 7: a sprite of 30 frames.
            object(obj_enemy_part_466, -1, spr_43, false);
            object(obj_enemy_part_467, -1, spr_43, false);
            object(obj_enemy_354, obj_enemy_parent, spr_696, false);
            object(obj_level_controller, -1, -1, false);
            object(obj_level_controller_69, obj_level_controller, -1, false);
            object(obj_player_variant_67, obj_player_parent, spr_43, false);
            object(obj_dialogue_box, -1, -1, false);
            for (int32_t sound : {snd_7, snd_9, snd_15, snd_22, snd_23, snd_25, snd_33})
                world.Sound(sound, "snd_" + std::to_string(sound));
            for (int32_t member : {obj_enemy_457, obj_enemy_458, obj_enemy_469, kGunman465, kGunman671})
                world.CollisionEvents(member, {obj_player_bullet});
        };
        BuildRoom(art);
        // The player forms stand in the rooms only, as the kit's player stand-in does.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(obj_player_variant_67, kind);
        FakeStub("scr_unlock_achievement", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            m_scripts.lines.push_back("scr_unlock_achievement " + Text(*arguments.begin()));
            return gml::GMLVarHandle();
        });
    }

    // A stationary enemy or gunman made at (x, y) with its create's draws (none for 457, 458, 469, 671; three for
    // 465: heading, walk, alarm).
    gml::GMLObjectInstance* Make(int32_t object, double x, double y, std::vector<int32_t> draws = {})
    {
        if (object == kGunman465 && draws.empty())
            draws = {0, 0, 0};
        return MakeEnemy(x, y, object, std::move(draws));
    }

    // `count` ordinary bullets at (x, y) flying at the angle; the first one.
    gml::GMLObjectInstance* Bullets(int32_t count, double x, double y, double direction)
    {
        gml::GMLObjectInstance* first = nullptr;
        for (int32_t i = 0; i < count; ++i) {
            gml::GMLObjectInstance* bullet = MakeBullet(x, y, direction, x - 30, y);
            if (!first)
                first = bullet;
        }
        return first;
    }

    void Steps(gml::GMLObjectInstance* self, void (*step)(gml::GMLObjectInstance*, gml::GMLObjectInstance*),
               int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            step(self, self);
    }

    std::vector<std::string> Unlocked() const { return m_scripts.Of("scr_unlock_achievement"); }
};

// The draws of the small family's hit with its scripted numbers all 0: two per counted bullet's drop, four per
// spray drop, the splatter's bound before each of its `base` passes and once more, four per pass, five per chunk,
// and the coin unless more than one bullet counted.
inline DrawList SmallHitDraws(int32_t hits, int32_t spray, int32_t splatterBase, int32_t chunks)
{
    DrawList draws;
    draws.Zeros(2 * hits).Zeros(4 * spray).Zeros(splatterBase + 1 + 4 * splatterBase).Zeros(5 * chunks);
    if (hits <= 1)
        draws.Zeros(1);
    return draws;
}

} // namespace smallenemytest
