#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/ThrownWeapons.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/values/GMLLists.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"
#include "tests/support/ThrownAndFloorWeapons.h"
#include "tests/support/KitSoundLog.h"

namespace {

using namespace worldtest;

TEST(ThrownWeaponsTables, TheTwoKindsDiffer)
{
    const gml::ThrownKind& weapon = gml::ThrownWeaponKind();
    const gml::ThrownKind& object = gml::ThrownObject63Kind();
    EXPECT_EQ(weapon.shake, 3);
    EXPECT_EQ(object.shake, 5);
    EXPECT_EQ(weapon.awardPoints, 300);
    EXPECT_EQ(object.awardPoints, 500);
    EXPECT_EQ(weapon.bounceKeeps, 0.6);
    EXPECT_EQ(object.bounceKeeps, 0.3);
    EXPECT_TRUE(weapon.unarmed627 && weapon.weapon);
    EXPECT_FALSE(object.unarmed627 || object.weapon);
    EXPECT_EQ(object.restingFrame0, 27);
}

constexpr int32_t kHasBounced = 281;
constexpr int32_t kTargetObject = 20;

// The thrown objects (8 x 8) and enemies (28 under the parent, 16 x 16) without events of their own, the floor
// weapon live; the knocked-down body, the popup and gore as records. The scripts the tests meet are recording fakes:
// the resistance answers m_resists, the hit and kill scripts and achievements are logged in m_calls.
class ThrownWeapons : public WorldPiecesWorld {
protected:
    void Ready()
    {
        m_moreRecords = [](kit::FixtureWorld& world) {
            world.Object(obj_thrown_object_63, -1, 0, kEffect);
            world.LastObject().collides = 1;
            world.Object(obj_debris_7, -1, 0, kEffect);
            for (int32_t plain : {obj_enemy_knocked_down, obj_score_popup, obj_gore_13}) {
                world.Object(plain, -1, 0, kEffect);
                world.LastObject().collides = 1;
            }
            world.AddSprite({spr_101, "spr_101", 8, 8, 1, 4, 4}).SolidMask(spr_101, 8, 8);
            for (int32_t sound : {snd_6, snd_12, snd_15, snd_17})
                world.Sound(sound, "snd_" + std::to_string(sound));
            world.Text(1474, u" PTS", u" PTS").Text(1523, u"HIT", u"HIT");
            world.Text(1565, u"TWO", u"TWO").Text(1566, u"THREE", u"THREE").Text(1567, u"MANY", u"MANY");
        };
        BuildRoom({"........", "........", "........"});
        kit::ThrownAndFloorWeaponsLive(Handlers());
        for (int32_t plain : {obj_enemy_knocked_down, obj_score_popup, obj_gore_13})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(plain, kind);
        for (int32_t thrown : {obj_thrown_weapon, obj_thrown_object_63})
            for (int32_t kind : {gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(thrown, kind);
        auto record = [this](const char* name) {
            FakeStub(name, [this, name](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
                std::string line = std::string(name) + " " + std::to_string(Int(self, gml::kSlot_object_index));
                for (const gml::GMLVarHandle& argument : arguments)
                    if (const std::u16string* text = argument.ToString(); text && !text->empty())
                        line += " " + std::string(text->begin(), text->end());
                m_calls.push_back(line);
                return gml::GMLVarHandle();
            });
        };
        for (const char* name : {"scr_thrown_weapon_hit_enemy", "scr_thrown_weapon_kill_enemy",
                                 "scr_unlock_achievement", "scr_enemy_choose_gun"})
            record(name);
        FakeStub("scr_enemy_resists_knockdown", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_resists ? 1 : 0);
        });
        FakeStub("scr_enemy_has_alt_sprite_set",
                 [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) { return gml::GMLVarHandle(0); });
        gml::Global(gml::kGlobal_stats_list).SetList(gml::ds_list_create());
        gml::Global(gml::kGlobal_combo_multiplier) = 2;
        gml::Global(gml::kGlobal_score) = 0;
        gml::Global(gml::kGlobal_prop_value_655) = 4;
        gml::Global(gml::kGlobal_prop_value_686) = 8;
        gml::Global(gml::kGlobal_mask_number) = 0;
        gml::Global(gml::kGlobal_enemy_amount_583) = 15;
        SoundLog().Take();
    }
    // Made and created with the draws spin +1, angle 0, flip +1, flying at the speed along the direction.
    gml::GMLObjectInstance* Throw(int32_t object, double x, double y, int32_t frame, double speed)
    {
        gml::GMLObjectInstance* thrown = Make(object, x, y);
        ScriptRandom({DrawOf(0.75), 0, DrawOf(0.75)});
        object == obj_thrown_weapon ? gml::obj_thrown_weapon_create(thrown, thrown)
                                    : gml::obj_thrown_object_63_create(thrown, thrown);
        Slot(thrown, gml::kSlot_image_index) = frame;
        Slot(thrown, gml::kSlot_direction) = 0;
        Slot(thrown, gml::kSlot_speed) = speed;
        return thrown;
    }
    gml::GMLObjectInstance* Enemy(double x, double y, int32_t sprite = spr_76)
    {
        gml::GMLObjectInstance* enemy = Make(obj_enemy_28, x, y);
        Slot(enemy, gml::kSlot_sprite_index) = sprite == spr_34 ? gml::spr_34 : gml::spr_76;
        Slot(enemy, gml::kSlot_mask_index) = gml::spr_4;
        Slot(enemy, gml::kSlot_flags) = 0;
        return enemy;
    }
    std::string Stats()
    {
        std::string texts;
        gml::GMLList* list = gml::Global(gml::kGlobal_stats_list).ToList();
        for (int32_t i = 0; i < gml::ds_list_size(list); ++i) {
            const std::u16string* text = gml::ds_list_find_value(list, gml::GMLVarHandle(i)).ToString();
            texts += (texts.empty() ? "" : " ") + (text ? std::string(text->begin(), text->end()) : "?");
        }
        return texts;
    }

    bool m_resists = false;
};

// At rest it becomes the floor weapon: its frame (object 63: 27 + kind), angle, flip and rounds win over the
// floor weapon's own random choice.
TEST_F(ThrownWeapons, LandsAsAFloorWeapon)
{
    Ready();
    for (int32_t object : {obj_thrown_weapon, obj_thrown_object_63}) {
        gml::GMLObjectInstance* thrown = Throw(object, 40, 24, 3, 0);
        Slot(thrown, gml::kSlot_wander_direction) = 77;
        Slot(thrown, gml::kSlot_player_flag_84) = -1;
        Slot(thrown, gml::kSlot_ammo) = 9;
        ScriptRandom({0, 0, 0}); // the floor weapon's angle, frame and phase
        object == obj_thrown_weapon ? gml::obj_thrown_weapon_step(thrown, thrown)
                                    : gml::obj_thrown_object_63_step(thrown, thrown);
        gml::GMLObjectInstance* floor = All(obj_debris_7).back();
        EXPECT_EQ(Int(floor, gml::kSlot_image_index), object == obj_thrown_weapon ? 3 : 30);
        EXPECT_EQ(Real(floor, gml::kSlot_image_angle), 77);
        EXPECT_EQ(Real(floor, gml::kSlot_image_yscale), -1);
        EXPECT_EQ(Int(floor, gml::kSlot_ammo), 9);
        EXPECT_EQ(Int(thrown, gml::kSlot_mask_index), spr_101);
        Frame();
        EXPECT_EQ(Count(object), 0u);
    }
}

// The enemy test runs above 2.5 only; a resistant enemy wakes; with no enemy the mask is 101 again.
TEST_F(ThrownWeapons, TestsEnemiesAbove2Point5Only)
{
    Ready();
    m_resists = true;
    for (double speed : {2.5, 2.5001}) {
        gml::GMLObjectInstance* enemy = Enemy(40, 24);
        gml::GMLObjectInstance* thrown = Throw(obj_thrown_weapon, 40, 24, 3, speed);
        gml::obj_thrown_weapon_step(thrown, thrown);
        EXPECT_EQ(Slot(enemy, gml::kSlot_active).ToInt(), speed > 2.5 ? 1 : 0) << speed;
        EXPECT_EQ(Int(thrown, gml::kSlot_mask_index), spr_101);
    }
}

// One weapon through two overlapping armed enemies knocks both down: bodies slide on at a quarter of its speed,
// each enemy's weapon flies out marked as knocked out, the score comes once per body, and the weapon turns back.
TEST_F(ThrownWeapons, AWeaponKnocksDownBothOverlappingEnemies)
{
    Ready();
    Enemy(40, 24);
    Enemy(42, 24);
    gml::GMLObjectInstance* thrown = Throw(obj_thrown_weapon, 40, 24, 3, 10);
    Slot(thrown, kHasBounced) = 1;
    Slot(thrown, kTargetObject) = 1;
    // Per enemy: the body's heading, the dropped weapon's direction and speed.
    ScriptRandom({kHalf, kHalf, kHalf, kHalf, kHalf, kHalf});
    gml::obj_thrown_weapon_step(thrown, thrown);
    const std::vector<gml::GMLObjectInstance*> bodies = All(obj_enemy_knocked_down);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(Real(bodies[0], gml::kSlot_speed), 2.5);
    EXPECT_EQ(Real(bodies[0], gml::kSlot_direction), 0);
    EXPECT_EQ(Int(bodies[0], gml::kSlot_flags) & 4, 4);
    EXPECT_EQ(Real(thrown, gml::kSlot_speed), 10 * -0.8 * -0.8);
    const std::vector<gml::GMLObjectInstance*> weapons = All(obj_thrown_weapon);
    ASSERT_EQ(weapons.size(), 3u);
    EXPECT_EQ(Int(weapons[1], kTargetObject), 1);
    EXPECT_EQ(Int(weapons[1], gml::kSlot_image_index), 7);
    EXPECT_EQ(gml::Global(gml::kGlobal_score).ToInt(), 2 * 600);
    EXPECT_EQ(m_calls, (std::vector<std::string>{
                           "scr_unlock_achievement 28 ACH_PLAYING_POOL", "scr_unlock_achievement 28 ACH_DOMINO_EFFECT",
                           "scr_enemy_choose_gun 28", "scr_unlock_achievement 28 ACH_PLAYING_POOL",
                           "scr_unlock_achievement 28 ACH_DOMINO_EFFECT", "scr_enemy_choose_gun 28"}));
    EXPECT_EQ(SoundsPlayed(), "12 12");
    Frame();
    EXPECT_EQ(Count(obj_enemy_28), 0u);
}

// Frame 5 hits on the 0.7 draw; under mask 24 the weapon kills.
TEST_F(ThrownWeapons, Frame5HitsAndMask24Kills)
{
    Ready();
    Enemy(40, 24);
    gml::GMLObjectInstance* thrown = Throw(obj_thrown_weapon, 40, 24, 5, 4);
    ScriptRandom({DrawOf(0.69)});
    gml::obj_thrown_weapon_step(thrown, thrown);
    gml::Global(gml::kGlobal_mask_number) = 24;
    Slot(thrown, gml::kSlot_image_index) = 3;
    Slot(thrown, gml::kSlot_speed) = 4;
    gml::obj_thrown_weapon_step(thrown, thrown);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_thrown_weapon_hit_enemy 28", "scr_thrown_weapon_kill_enemy 28"}));
    EXPECT_EQ(SoundsPlayed(), "6 17");
}

// Object 63 by kind against two overlapping enemies: what happens to the first, and whether the second is reached.
struct KindCase {
    const char* name;
    int32_t kind;
    int32_t killsBefore;
    std::vector<std::string> calls;
    std::string stats;
    double amount;
};

class Object63Kinds : public ThrownWeapons, public testing::WithParamInterface<KindCase> {};

TEST_P(Object63Kinds, StopAtTheFirstEnemy)
{
    const KindCase& row = GetParam();
    Ready();
    Enemy(40, 24);
    Enemy(42, 24);
    gml::GMLObjectInstance* thrown = Throw(obj_thrown_object_63, 40, 24, row.kind, 4);
    Slot(thrown, gml::kSlot_enemy_value_167) = row.killsBefore;
    gml::obj_thrown_object_63_step(thrown, thrown);
    EXPECT_EQ(m_calls, row.calls);
    EXPECT_EQ(Stats(), row.stats);
    EXPECT_EQ(gml::Global(gml::kGlobal_enemy_amount_583).ToReal(), row.amount);
    EXPECT_EQ(Int(thrown, gml::kSlot_mask_index), Int(thrown, gml::kSlot_sprite_index)) << "an exit keeps the mask";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Object63Kinds,
    testing::Values(KindCase{"Kind0Hits", 0, 0, {"scr_thrown_weapon_hit_enemy 28"}, "HIT", 20},
                    KindCase{"Kind4Hits", 4, 0, {"scr_thrown_weapon_hit_enemy 28"}, "HIT", 20},
                    KindCase{"Kind3FirstKill", 3, 0, {"scr_thrown_weapon_kill_enemy 28"}, "HIT", 10},
                    KindCase{"Kind5SecondKill", 5, 1,
                             {"scr_thrown_weapon_kill_enemy 28",
                              "scr_unlock_achievement 28 ACH_TWO_BIRDS_WITH_ONE_STONE"},
                             "TWO", 10},
                    KindCase{"Kind3ThirdKill", 3, 2,
                             {"scr_thrown_weapon_kill_enemy 28", "scr_unlock_achievement 28 ACH_PLAIN_LUCK"}, "THREE",
                             10},
                    KindCase{"Kind5FifthKill", 5, 4,
                             {"scr_thrown_weapon_kill_enemy 28", "scr_unlock_achievement 28 ACH_PLAIN_LUCK"}, "MANY",
                             10}),
    CaseName<KindCase>);

// Glass bounces keep 0.6 (object 63: 0.3) of the speed with sound 15 and mark the bounce.
TEST_F(ThrownWeapons, GlassBounces)
{
    Ready();
    gml::GMLObjectInstance* glass = Make(obj_glass_39, 104, 24);
    for (int32_t object : {obj_thrown_weapon, obj_thrown_object_63}) {
        gml::GMLObjectInstance* thrown = Throw(object, 60, 24, 3, 4);
        object == obj_thrown_weapon ? gml::obj_thrown_weapon_collision_obj_window_parent(thrown, glass)
                                    : gml::obj_thrown_object_63_collision_obj_window_parent(thrown, glass);
        EXPECT_NEAR(Real(thrown, gml::kSlot_speed), object == obj_thrown_weapon ? 2.4 : 1.2, 1e-12);
        EXPECT_EQ(Int(thrown, kHasBounced), 1);
    }
    EXPECT_EQ(SoundsPlayed(), "15 15");
}

} // namespace
