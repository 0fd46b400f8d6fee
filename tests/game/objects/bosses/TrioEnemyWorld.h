#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/bosses/TrioEnemies.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"
#include "tests/support/KitBosses.h"
#include "tests/support/KitSoundLog.h"

namespace trio_enemy_test {

using namespace worldtest;

// A draw of random(1) that rounds to 1, and one that gives the highest value of any random(n).
constexpr int32_t kTrioRoundsUp = 16384;
constexpr int32_t kTrioTop = 32767;

// The world pieces (walls, windows, doors) with the three trio enemies live (16 x 16 boxes), players as bare
// obj_player_parent instances or as the variants 589 and 656 (records without events), the gore, corpse, dialogue
// box and thrown object 594 as records without events. The line script of the strike test is a fake answering
// m_lineBlocked; the dialogue script a fake that opens an obj_dialogue_box and records "dialogue <n>".
class TrioEnemyWorld : public WorldPiecesWorld {
protected:
    void ReadyTrio(std::vector<std::string> art = {"........", "........", "........", "........"})
    {
        m_moreRecords = [](kit::FixtureWorld& world) {
            for (int32_t trio : {obj_enemy_trio_592, obj_enemy_trio_593, obj_enemy_trio_595}) {
                world.Object(trio, -1, 0, kBox);
                world.LastObject().collides = 1;
            }
            world.Object(obj_player_variant_589, obj_player_parent, 0, kBox);
            world.LastObject().collides = 1;
            world.Object(obj_player_variant_656, obj_player_variant_589, 0, kBox);
            world.LastObject().collides = 1;
            world.Object(obj_thrown_object_594, -1, 0, kEffect);
            world.LastObject().collides = 1;
            for (int32_t plain : {obj_gore_13, obj_gore_15, obj_gore_62})
                world.Object(plain, -1, 0, kEffect);
            world.Object(obj_dialogue_box, -1, 0, -1);
            world.AddSprite({spr_375, "spr_375", kCell, kCell, 1, kCell / 2, kCell / 2})
                .SolidMask(spr_375, kCell, kCell);
            for (int32_t sprite : {spr_1034, spr_1036, spr_342, spr_90, spr_462, spr_459, spr_458, spr_460, spr_367})
                world.AddSprite({sprite, "spr_" + std::to_string(sprite), kCell, kCell, 8, kCell / 2, kCell / 2});
            for (int32_t sound : {snd_6, snd_7, snd_8})
                world.Sound(sound, "snd_" + std::to_string(sound));
        };
        kit::UseBosses();
        BuildRoom(art);
        for (int32_t plain : {obj_player_variant_589, obj_player_variant_656, obj_thrown_object_594, obj_gore_13,
                              obj_gore_15, obj_gore_62, obj_dialogue_box})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(plain, kind);
        FakeStub("scr_line_blocked_by_three", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("line");
            return gml::GMLVarHandle(m_lineBlocked ? 1 : 0);
        });
        FakeStub("scr_start_dialogue", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
            m_calls.push_back("dialogue " + std::to_string(arguments.begin()->ToInt()));
            Create(obj_dialogue_box, Real(self, gml::kSlot_x), Real(self, gml::kSlot_y));
            return gml::GMLVarHandle();
        });
        SoundLog().Take();
    }

    // The enemy's create with its draws: heading, speed (0 or 1), the alarm, hit_timer, the first sight test.
    gml::GMLObjectInstance* Trio(int32_t object, double x, double y, double heading = 0, int32_t speedDraw = 0,
                                 int32_t alertDraw = 0)
    {
        return Make(object, x, y, {DrawOf(heading / 360), speedDraw, 0, 0, alertDraw});
    }
    // A bare player-family instance in the sprite, facing so.
    gml::GMLObjectInstance* Player(double x, double y, int32_t sprite = kBox, double facing = 0,
                                   int32_t object = obj_player_parent)
    {
        gml::GMLObjectInstance* player = Make(object, x, y);
        Slot(player, gml::kSlot_sprite_index) = sprite;
        Slot(player, gml::kSlot_facing) = facing;
        return player;
    }
    // An aware enemy whose next step runs no sight test.
    static void Aware(gml::GMLObjectInstance* trio)
    {
        Slot(trio, gml::kSlot_ai_state) = 1;
        Slot(trio, gml::kSlot_alert_timer) = 3;
        Slot(trio, gml::kSlot_speed) = 0;
    }
    // alarm[0]'s countdown (whole steps).
    static int32_t Alarm0(gml::GMLObjectInstance* trio)
    {
        return gml::AlarmOf(Slot(trio, gml::kSlot_alarm).ToAlarmArray(), 0)->GetCountdown();
    }
    static void Step(gml::GMLObjectInstance* trio)
    {
        const gml::TrioEnemyRow* row = gml::TrioEnemyRowOf(trio->GetVariable(gml::kSlot_object_index)->ToInt());
        ASSERT_NE(row, nullptr);
        gml::TrioEnemyStep(trio, trio, *row);
    }

    // The draws of a death: the 8 spray pieces, the spatter of `spatter` pieces (2 to 5) with the bound drawn
    // before each piece and once more to end it, the 4 chunks, the corpse's frame, 593's extra gore (frames 0 to
    // 2) and the choice of sound (0: sound 7).
    static std::vector<int32_t> DeathDraws(int32_t frame, bool extraGore, int32_t spatter = 2, int32_t sound = 0)
    {
        std::vector<int32_t> draws(8 * 4, 0);
        for (int32_t i = 0; i < spatter; ++i) {
            draws.push_back(kTrioTop); // the bound, drawn afresh: 2 + 3 * (almost 1)
            draws.insert(draws.end(), 4, 0);
        }
        draws.push_back(0); // the bound 2 ends the spatter at 2 pieces or more
        draws.insert(draws.end(), 4 * 5, 0);
        draws.push_back(DrawOf(frame / 4.0));
        if (extraGore && frame < 3)
            draws.push_back(kHalf);
        draws.push_back(sound);
        return draws;
    }

    bool m_lineBlocked = false;
};

} // namespace trio_enemy_test
