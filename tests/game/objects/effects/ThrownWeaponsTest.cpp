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

TEST(ThrownWeaponsLookup, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    };
    constexpr int32_t kCollision = gml::eGMLEvent_Collision;
    const Row rows[] = {
        {obj_thrown_weapon, gml::eGMLEvent_Create, 0, &gml::obj_thrown_weapon_create},
        {obj_thrown_weapon, gml::eGMLEvent_Step, 0, &gml::obj_thrown_weapon_step},
        {obj_thrown_weapon, gml::eGMLEvent_Draw, 0, &gml::obj_thrown_weapon_draw},
        {obj_thrown_weapon, kCollision, obj_wall, &gml::shared_thrown_weapon_bounce},
        {obj_thrown_weapon, kCollision, obj_door_parent, &gml::shared_thrown_weapon_bounce},
        {obj_thrown_weapon, kCollision, obj_target_191, &gml::shared_thrown_weapon_bounce},
        {obj_thrown_weapon, kCollision, obj_window_parent, &gml::obj_thrown_weapon_collision_obj_window_parent},
        {obj_thrown_object_63, gml::eGMLEvent_Create, 0, &gml::obj_thrown_object_63_create},
        {obj_thrown_object_63, gml::eGMLEvent_Step, 0, &gml::obj_thrown_object_63_step},
        {obj_thrown_object_63, gml::eGMLEvent_Draw, 0, &gml::obj_thrown_weapon_draw},
        {obj_thrown_object_63, kCollision, obj_wall, &gml::obj_thrown_object_63_collision_obj_wall},
        {obj_thrown_object_63, kCollision, obj_door_parent, &gml::obj_thrown_object_63_collision_obj_door_parent},
        {obj_thrown_object_63, kCollision, obj_window_parent,
         &gml::obj_thrown_object_63_collision_obj_window_parent},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
}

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

// The thrown objects (8 x 8) and enemies (28 under the parent, 16 x 16) without events of their own (the thrown
// objects' step and draw run by the test, or by the frames with m_liveThrows), the floor weapon live; the
// knocked-down body, the popup, gore and decal as records. The scripts the tests meet are recording fakes: the
// resistance answers m_resists, the hit and kill scripts and achievements are logged in m_calls.
class ThrownWeapons : public WorldPiecesWorld {
protected:
    void Ready(const std::vector<std::string>& art = {"........", "........", "........"})
    {
        m_moreRecords = [this](kit::FixtureWorld& world) {
            world.Object(obj_thrown_object_63, -1, 0, kEffect);
            world.LastObject().collides = 1;
            world.Object(obj_debris_7, -1, 0, kEffect);
            if (m_liveThrows) {
                world.CollisionEvents(obj_thrown_weapon, {obj_wall, obj_door_parent, obj_target_191, obj_window_parent});
                world.CollisionEvents(obj_thrown_object_63, {obj_wall, obj_door_parent, obj_window_parent});
            }
            for (int32_t plain : {obj_enemy_knocked_down, obj_score_popup, obj_gore_13, obj_floor_decal_762}) {
                world.Object(plain, -1, 0, kEffect);
                world.LastObject().collides = 1;
            }
            world.AddSprite({spr_101, "spr_101", 8, 8, 1, 4, 4}).SolidMask(spr_101, 8, 8);
            for (int32_t sound : {snd_6, snd_11, snd_12, snd_15, snd_17})
                world.Sound(sound, "snd_" + std::to_string(sound));
            world.Text(1474, u" PTS", u" PTS").Text(1523, u"HIT", u"HIT").Text(1524, u"GORE", u"GORE");
            world.Text(1565, u"TWO", u"TWO").Text(1566, u"THREE", u"THREE").Text(1567, u"MANY", u"MANY");
        };
        kit::UseThrownAndFloorWeapons();
        BuildRoom(art);
        for (int32_t plain : {obj_enemy_knocked_down, obj_score_popup, obj_gore_13, obj_floor_decal_762})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(plain, kind);
        if (!m_liveThrows)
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
        gml::GMLObjectInstance* thrown = Make(object, x, y, kCreateDraws);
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

    // A create's draws: spin +1, angle 0, flip +1.
    const std::vector<int32_t> kCreateDraws{DrawOf(0.75), 0, DrawOf(0.75)};
    bool m_resists = false;
    bool m_liveThrows = false;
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
    Slot(thrown, gml::kSlot_has_bounced) = 1;
    Slot(thrown, gml::kSlot_target_object) = 1;
    // Per enemy: the body's heading, the dropped weapon's create, direction and speed.
    std::vector<int32_t> draws;
    for (int32_t enemy = 0; enemy < 2; ++enemy) {
        draws.push_back(kHalf);
        draws.insert(draws.end(), kCreateDraws.begin(), kCreateDraws.end());
        draws.insert(draws.end(), {kHalf, kHalf});
    }
    ScriptRandom(draws);
    gml::obj_thrown_weapon_step(thrown, thrown);
    const std::vector<gml::GMLObjectInstance*> bodies = All(obj_enemy_knocked_down);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(Real(bodies[0], gml::kSlot_speed), 2.5);
    EXPECT_EQ(Real(bodies[0], gml::kSlot_direction), 0);
    EXPECT_EQ(Int(bodies[0], gml::kSlot_flags) & 4, 4);
    EXPECT_EQ(Real(thrown, gml::kSlot_speed), 10 * -0.8 * -0.8);
    const std::vector<gml::GMLObjectInstance*> weapons = All(obj_thrown_weapon);
    ASSERT_EQ(weapons.size(), 3u);
    EXPECT_EQ(Int(weapons[1], gml::kSlot_target_object), 1);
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
        EXPECT_EQ(Int(thrown, gml::kSlot_has_bounced), 1);
    }
    EXPECT_EQ(SoundsPlayed(), "15 15");
}

// Kinds 1 and 2 turn back at the first enemy and knock it down with object 63's values (shake 5, 500 points, no
// domino or gun choice, sprite 627 armed); the count of enemies in attack is taken before the weapon flies out.
TEST_F(ThrownWeapons, Object63TurnsBackAndKnocksDown)
{
    Ready();
    Enemy(40, 24, spr_76);
    gml::GMLObjectInstance* second = Enemy(42, 24);
    Slot(second, gml::kSlot_ai_state) = 1;
    gml::GMLObjectInstance* first = All(obj_enemy_28).front();
    Slot(first, gml::kSlot_sprite_index) = gml::spr_627;
    Slot(first, gml::kSlot_direction) = 90;
    Slot(first, gml::kSlot_ammo) = 4;
    gml::GMLObjectInstance* thrown = Throw(obj_thrown_object_63, 40, 24, 2, 4);
    // The turn, the body's heading, the dropped weapon's create, direction and speed.
    ScriptRandom({kHalf, kHalf, DrawOf(0.75), 0, DrawOf(0.75), 0, 0});
    gml::obj_thrown_object_63_step(thrown, thrown);
    EXPECT_EQ(Real(thrown, gml::kSlot_direction), 180);
    EXPECT_NEAR(Real(thrown, gml::kSlot_speed), 4 * 0.3 * -0.8, 1e-12);
    const std::vector<gml::GMLObjectInstance*> bodies = All(obj_enemy_knocked_down);
    ASSERT_EQ(bodies.size(), 1u) << "the second enemy is not reached";
    EXPECT_NEAR(Real(bodies[0], gml::kSlot_speed), 4 * 0.3 * 0.25, 1e-12);
    EXPECT_EQ(Real(bodies[0], gml::kSlot_wander_direction), 180);
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToInt(), 5);
    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToInt(), 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_score).ToInt(), 1000);
    const std::vector<gml::GMLObjectInstance*> weapons = All(obj_thrown_weapon);
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(Real(weapons[0], gml::kSlot_direction), 20);
    EXPECT_EQ(Real(weapons[0], gml::kSlot_speed), 2);
    EXPECT_EQ(Int(weapons[0], gml::kSlot_ammo), 4);
    EXPECT_EQ(Int(weapons[0], gml::kSlot_target_object), 0);
    EXPECT_EQ(m_calls, std::vector<std::string>{}) << "no domino, gun choice or pool";
    EXPECT_EQ(SoundsPlayed(), "12");
}

// An unarmed enemy falls without dropping a weapon or paying points: 34 and 627 for the thrown weapon.
TEST_F(ThrownWeapons, UnarmedEnemiesDropNothing)
{
    Ready();
    for (int32_t sprite : {spr_34, spr_627}) {
        gml::GMLObjectInstance* enemy = Enemy(40, 24);
        Slot(enemy, gml::kSlot_sprite_index) = sprite == spr_34 ? gml::spr_34 : gml::spr_627;
        gml::GMLObjectInstance* thrown = Throw(obj_thrown_weapon, 40, 24, 3, 4);
        ScriptRandom({kHalf}); // the body's heading
        gml::obj_thrown_weapon_step(thrown, thrown);
        EXPECT_EQ(Int(enemy, gml::kSlot_busy), 1) << sprite;
        EXPECT_EQ(Count(obj_thrown_weapon), 1u) << "only the throw itself";
        EXPECT_EQ(gml::Global(gml::kGlobal_score).ToInt(), 0);
        gml::instance_destroy(thrown);
        Frame();
    }
    EXPECT_EQ(Count(obj_enemy_knocked_down), 2u);
}

// Kind 6 pays once per enemy by the 686 bit, with gore behind and the count raised to 32; an unarmed enemy
// (sprite 34) only wakes; the test goes on to the next enemy.
TEST_F(ThrownWeapons, Kind6PaysOncePerEnemy)
{
    Ready();
    gml::GMLObjectInstance* armed = Enemy(40, 24);
    gml::GMLObjectInstance* unarmed = Enemy(42, 24, spr_34);
    gml::GMLObjectInstance* thrown = Throw(obj_thrown_object_63, 40, 24, 6, 4);
    Slot(thrown, gml::kSlot_image_angle) = 30;
    for (int32_t step = 0; step < 2; ++step)
        gml::obj_thrown_object_63_step(thrown, thrown);
    EXPECT_EQ(Int(armed, gml::kSlot_flags), 8);
    EXPECT_EQ(Int(unarmed, gml::kSlot_active), 1);
    EXPECT_EQ(Int(unarmed, gml::kSlot_flags), 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_score).ToInt(), 1000) << "once";
    ASSERT_EQ(Count(obj_gore_13), 1u);
    EXPECT_EQ(Real(First(obj_gore_13), gml::kSlot_image_angle), -150);
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToInt(), 3);
    EXPECT_EQ(gml::Global(gml::kGlobal_enemy_amount_583).ToInt(), 32);
    EXPECT_EQ(Stats(), "GORE");
    EXPECT_EQ(Int(thrown, gml::kSlot_mask_index), spr_101) << "no exit";
    EXPECT_EQ(Count(obj_enemy_28), 2u);
}

// Kind 1 ends as decal 762 at a wall, a door or a window with sound 22; another kind bounces keeping 0.3.
TEST_F(ThrownWeapons, Kind1EndsAsADecalWhereItStrikes)
{
    Ready();
    gml::GMLObjectInstance* glass = Make(obj_glass_39, 104, 40);
    using Handler = void (*)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);
    for (Handler handler : {&gml::obj_thrown_object_63_collision_obj_wall,
                            &gml::obj_thrown_object_63_collision_obj_door_parent,
                            &gml::obj_thrown_object_63_collision_obj_window_parent}) {
        gml::GMLObjectInstance* decal = Throw(obj_thrown_object_63, 40, 24, 1, 4);
        handler(decal, glass);
        gml::GMLObjectInstance* bouncing = Throw(obj_thrown_object_63, 40, 24, 3, 4);
        handler(bouncing, glass);
        EXPECT_NEAR(Real(bouncing, gml::kSlot_speed), 1.2, 1e-12);
        EXPECT_EQ(Int(bouncing, gml::kSlot_has_bounced), 1);
    }
    EXPECT_EQ(Count(obj_floor_decal_762), 3u);
    EXPECT_EQ(SoundsPlayed(), "22 15 22 15 22 15");
    Frame();
    EXPECT_EQ(Count(obj_thrown_object_63), 3u) << "the decals' throws are gone";
}

// Windows break with each object's sounds: the thrown weapon chooses 22 or 23 unless one of them plays; object 63
// plays 22, 23 and 11 for a window 55, 22 and 23 for a window 57.
TEST_F(ThrownWeapons, WindowsBreakWithTheirSounds)
{
    Ready();
    struct Row {
        int32_t thrown, window;
        std::vector<int32_t> draws; // 24 shards' speed and direction, then the weapon's choice
        std::string sounds;
    };
    const std::vector<int32_t> shards(48, 0);
    std::vector<int32_t> choosing = shards;
    choosing.push_back(DrawOf(0.75));
    const Row rows[] = {
        {obj_thrown_weapon, obj_window_55, choosing, "23"},
        {obj_thrown_weapon, obj_window_57, shards, ""},
        {obj_thrown_object_63, obj_window_55, shards, "22 23 11"},
        {obj_thrown_object_63, obj_window_57, shards, "22 23"},
    };
    for (const Row& row : rows) {
        SoundLog().Take();
        gml::GMLObjectInstance* window = Make(row.window, 104, 40);
        gml::GMLObjectInstance* thrown = Throw(row.thrown, 90, 40, 3, 4);
        ScriptRandom(row.draws);
        row.thrown == obj_thrown_weapon ? gml::obj_thrown_weapon_collision_obj_window_parent(thrown, window)
                                        : gml::obj_thrown_object_63_collision_obj_window_parent(thrown, window);
        EXPECT_EQ(SoundsPlayed(), row.sounds) << row.thrown << " " << row.window;
        EXPECT_EQ(Real(thrown, gml::kSlot_speed), 4) << "a window does not slow the throw";
    }
    Frame();
    EXPECT_EQ(Count(obj_window_broken_56), 2u);
    EXPECT_EQ(Count(obj_window_broken_58), 2u);
    EXPECT_EQ(Count(obj_window_55) + Count(obj_window_57), 0u);
}

// Live in a room: a thrown weapon flies, slows, bounces off a wall with sound 15 and lies down as a floor weapon
// with its own frame and rounds, the thrown weapon gone.
TEST_F(ThrownWeapons, FliesBouncesAndLandsInARoom)
{
    m_liveThrows = true;
    Ready({"........", "......#.", "........"});
    gml::GMLObjectInstance* thrown = Make(obj_thrown_weapon, Centre(1), Centre(1), kCreateDraws);
    Slot(thrown, gml::kSlot_direction) = 0;
    Slot(thrown, gml::kSlot_speed) = 4;
    Slot(thrown, gml::kSlot_ammo) = 5;
    ScriptRandom({0, DrawOf(3.5 / 35), 0}); // the floor weapon's angle, frame and phase
    for (int32_t frame = 0; frame < 100 && Count(obj_debris_7) == 0; ++frame)
        Frame();
    Frame();
    ASSERT_EQ(Count(obj_debris_7), 1u);
    gml::GMLObjectInstance* floor = First(obj_debris_7);
    EXPECT_EQ(Int(floor, gml::kSlot_image_index), 0);
    EXPECT_EQ(Int(floor, gml::kSlot_ammo), 5);
    EXPECT_LT(Real(floor, gml::kSlot_x), Centre(6) - 8) << "turned back by the wall";
    EXPECT_EQ(Count(obj_thrown_weapon), 0u);
    EXPECT_EQ(SoundsPlayed(), "15");
}

} // namespace
