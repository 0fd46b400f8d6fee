/*
 * Exercises the handlers of thrown object 594 against walls, doors, windows, enemies and the
 * second player character in a small headless room. Each room test first calls Ready, which adds
 * the records and fakes, then makes the other party and the throw. After that it either calls one
 * handler directly with (self, other) or runs frames when movement and dispatched collisions
 * matter. Results are read back from instance slots, globals, the sound log, the stats list and
 * the calls recorded by the fake hit script. Random draws are scripted in the order the handlers
 * consume them, so a changed draw order changes the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/effects/ThrownObject594.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/values/GMLLists.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"
#include "tests/support/ThrownAndFloorWeapons.h"
#include "tests/support/KitSoundLog.h"

namespace {

using namespace worldtest;

// The door, trio, 589 and window handlers are called directly in the tests below, so a wrong
// binding would go unnoticed there. This test ties each handler to its event in the tables and
// needs no room.
TEST(ThrownObject594Lookup, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t kind, subevent;
        gml::GMLEventHandler handler;
    };
    constexpr int32_t kCollision = gml::eGMLEvent_Collision;
    const Row rows[] = {
        {gml::eGMLEvent_Create, 0, &gml::obj_thrown_object_594_create},
        {gml::eGMLEvent_Step, 0, &gml::obj_thrown_object_594_step},
        {gml::eGMLEvent_Draw, 0, &gml::shared_draw_with_small_shadow},
        {kCollision, obj_enemy_trio_593, &gml::obj_thrown_object_594_collision_obj_enemy_trio_593},
        {kCollision, obj_player_variant_589, &gml::obj_thrown_object_594_collision_obj_player_variant_589},
        {kCollision, obj_window_parent, &gml::obj_thrown_object_594_collision_obj_window_parent},
        {kCollision, obj_door_parent, &gml::obj_thrown_object_594_collision_obj_door_parent},
        {kCollision, obj_wall, &gml::obj_thrown_object_594_collision_obj_wall},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_thrown_object_594, row.kind, row.subevent), row.handler)
            << "kind " << row.kind << " " << row.subevent;
}

// The thrown object (8 x 8) flying through the world pieces; enemies (16 x 16: 28, the dog and 162 under the
// parent), the trio enemy and the second player character as records without events; the hit script a fake that
// records its enemy.
class ThrownObject594 : public WorldPiecesWorld {
protected:
    // Builds the room from art, one string per row, with # as a wall. It must run before Make or
    // Throw, because both need the records and the stripped events set up here.
    void Ready(std::vector<std::string> art = {"........", "........"})
    {
        // Set before BuildRoom so that the extra records are in place when the room is built.
        m_moreRecords = [](kit::FixtureWorld& world) {
            world.Object(obj_thrown_object_594, -1, 0, kEffect);
            world.LastObject().collides = 1;
            // Without these collision pairs the frames would not dispatch the wall handler; tests
            // that call a handler directly do not depend on them.
            world.CollisionEvents(obj_thrown_object_594, {obj_wall, obj_door_parent, obj_window_parent,
                                                          obj_enemy_trio_593, obj_player_variant_589});
            for (int32_t enemy : {obj_enemy_dog, obj_enemy_162}) {
                world.Object(enemy, obj_enemy_parent, 0, kBox);
                world.LastObject().collides = 1;
            }
            for (int32_t plain : {obj_enemy_trio_593, obj_player_variant_589}) {
                world.Object(plain, -1, 0, kBox);
                world.LastObject().collides = 1;
            }
            for (int32_t gore : {obj_gore_13, obj_gore_15})
                world.Object(gore, -1, 0, kEffect);
            for (int32_t sprite : {spr_1038, spr_90, spr_101})
                world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 4, 4, 4}).SolidMask(sprite, 8, 8);
            for (int32_t sound : {snd_7, snd_8, snd_9, snd_11, snd_15})
                world.Sound(sound, "snd_" + std::to_string(sound));
            // This is the text that Stats returns after a hit.
            world.Text(1523, u"HIT", u"HIT");
        };
        kit::UseThrownAndFloorWeapons();
        BuildRoom(art);
        // With their own events removed, these objects neither change the slots under test nor use
        // up scripted random draws.
        for (int32_t object : {obj_enemy_dog, obj_enemy_162, obj_enemy_trio_593, obj_player_variant_589,
                               obj_gore_13, obj_gore_15})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(object, kind);
        for (int32_t enemy : {obj_enemy_dog, obj_enemy_162})
            for (int32_t other : {4, 7})
                Without(enemy, gml::eGMLEvent_Other, other);
        // Logs the object index of self, which is the enemy and not the throw, so a hit on enemy
        // 28 reads "hit 28".
        FakeStub("scr_thrown_weapon_hit_enemy", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("hit " + std::to_string(Int(self, gml::kSlot_object_index)));
            return gml::GMLVarHandle();
        });
        // A fresh list for every test, so Stats shows only what this test's handlers add.
        gml::Global(gml::kGlobal_stats_list).SetList(gml::ds_list_create());
        // Drops whatever was logged while building, so SoundsPlayed starts from an empty log.
        SoundLog().Take();
    }
    // The object made (its create drawing the angle and a spin sign of +1) flying at the speed along the direction.
    gml::GMLObjectInstance* Throw(double x, double y, double direction, double speed)
    {
        // Direction and speed are written after the create has run, so they replace anything the
        // create set.
        gml::GMLObjectInstance* thrown = Make(obj_thrown_object_594, x, y, {0, DrawOf(0.75)});
        Slot(thrown, gml::kSlot_direction) = direction;
        Slot(thrown, gml::kSlot_speed) = speed;
        return thrown;
    }
    // Joins the entries of the stats list with spaces, giving an empty string for an empty list
    // and "?" for an entry that is not text. Narrowing each UTF-16 unit to a char is enough for
    // the plain ASCII texts registered in Ready.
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
};

// Without a door or window it flies at its speed until a wall stops it dead, never spinning.
TEST_F(ThrownObject594, AWallStopsItWithoutFrictionOrSpin)
{
    // The wall is column 6 of row 1, in line with the throw, which starts in column 1 of the same
    // row and heads right.
    Ready({"........", "......#."});
    gml::GMLObjectInstance* thrown = Throw(Centre(1), Centre(1), 0, 4);
    Frames(5);
    EXPECT_EQ(Real(thrown, gml::kSlot_speed), 4);
    // Five frames at speed 4 give 20 px, so no friction has acted before the wall.
    EXPECT_EQ(Real(thrown, gml::kSlot_x), Centre(1) + 20);
    // The limit of 30 frames ends the test with a failed check instead of a hang if the object
    // never stops.
    for (int32_t i = 0; i < 30 && Real(thrown, gml::kSlot_speed) > 0; ++i)
        Frame();
    EXPECT_EQ(Real(thrown, gml::kSlot_speed), 0);
    EXPECT_EQ(Real(thrown, gml::kSlot_image_angle), 0);
    EXPECT_EQ(Int(thrown, gml::kSlot_level_flag_366), 0);
    EXPECT_EQ(SoundsPlayed(), "15");
    // The object is 8 px wide around its centre, so x + 4 is its right edge, which must not pass
    // the left edge of the wall cell.
    EXPECT_LE(Real(thrown, gml::kSlot_x) + 4, Centre(6) - kCell / 2) << "against the wall, not in it";
}

// A door bounce keeps 0.3 of the speed; from the next step the friction of 0.2 and the spin apply.
TEST_F(ThrownObject594, ADoorBounceStartsFrictionAndSpin)
{
    Ready();
    gml::GMLObjectInstance* thrown = Throw(Centre(1), Centre(0), 0, 4);
    gml::GMLObjectInstance* door = Make(obj_door_31, Centre(6), Centre(1));
    // The handler is called directly, so the door need not touch the object; they stand several
    // cells apart.
    gml::obj_thrown_object_594_collision_obj_door_parent(thrown, door);
    // 4 * 0.3 = 1.2, compared with a tolerance because 0.3 has no exact binary form.
    EXPECT_NEAR(Real(thrown, gml::kSlot_speed), 1.2, 1e-12);
    EXPECT_EQ(Int(thrown, gml::kSlot_level_flag_366), 1);
    EXPECT_EQ(SoundsPlayed(), "15");
    gml::obj_thrown_object_594_step(thrown, thrown);
    EXPECT_EQ(Real(thrown, gml::kSlot_friction), 0.2);
    // The create left the angle at 0 and the spin sign at +1, so a single step turns it to +12.
    EXPECT_NEAR(Real(thrown, gml::kSlot_image_angle), 12, 1e-9);
}

// One step of a moving object over an enemy of the kind, with the combo multiplier and the enemy count given.
struct HitCase {
    const char* name;
    int32_t enemy;
    double speed;
    double multiplier;
    double amountBefore;
    bool hit;
    // Expected enemy amount after the step; it equals amountBefore wherever nothing is hit.
    double amountAfter;
};

class EnemyTest : public ThrownObject594, public testing::WithParamInterface<HitCase> {};

TEST_P(EnemyTest, HitsOrdinaryEnemiesWhileMoving)
{
    const HitCase& row = GetParam();
    Ready();
    gml::GMLObjectInstance* enemy = Make(row.enemy, Centre(3), Centre(1));
    // Four pixels off the enemy's centre, the 8 px object still overlaps its 16 px box.
    gml::GMLObjectInstance* thrown = Throw(Centre(3) + 4, Centre(1), 0, row.speed);
    gml::Global(gml::kGlobal_combo_multiplier) = row.multiplier;
    gml::Global(gml::kGlobal_enemy_amount_583) = row.amountBefore;
    // Starting from 0 shows that the 240 expected after a hit was set by this step.
    gml::Global(gml::kGlobal_combo_timer) = 0;
    gml::obj_thrown_object_594_step(thrown, thrown);
    EXPECT_EQ(m_calls, row.hit ? std::vector<std::string>{"hit " + std::to_string(row.enemy)}
                               : std::vector<std::string>{});
    EXPECT_EQ(Stats(), row.hit ? "HIT" : "");
    EXPECT_EQ(gml::Global(gml::kGlobal_combo_timer).ToInt(), row.hit ? 240 : 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_enemy_amount_583).ToReal(), row.amountAfter);
    // The dog and 162 are not hit by a moving object but become active instead, while enemy 28 is
    // hit and its active slot stays 0. At rest no enemy is touched.
    const bool warded = row.enemy != obj_enemy_28 && row.speed > 0;
    EXPECT_EQ(Slot(enemy, gml::kSlot_active).ToInt(), warded ? 1 : 0);
    if (row.speed > 0) {
        // The mask must be 101 again after the enemy test, whether or not it hit.
        EXPECT_EQ(Int(thrown, gml::kSlot_mask_index), spr_101);
    }
}

// With a multiplier of 2 a hit lifts an amount of 15 to 20 but leaves 30 alone, so the value is a
// minimum and not an addition.
INSTANTIATE_TEST_SUITE_P(Enemies, EnemyTest,
                         testing::Values(HitCase{"OrdinaryRaisesTheFloor", obj_enemy_28, 3, 2, 15, true, 20},
                                         HitCase{"OrdinaryAboveTheFloor", obj_enemy_28, 3, 2, 30, true, 30},
                                         HitCase{"AtRestNoTest", obj_enemy_28, 0, 2, 15, false, 15},
                                         HitCase{"DogNeverHit", obj_enemy_dog, 3, 2, 15, false, 15},
                                         HitCase{"Enemy162NeverHit", obj_enemy_162, 3, 2, 15, false, 15}),
                         CaseName<HitCase>);

// A trio enemy dies at any speed: the splash behind, corpse 1038 sliding along the throw, three drops (two of
// sprite 90) and a gore burst, sound 7 or 8; the enemy and the object are gone.
TEST_F(ThrownObject594, KillsATrioEnemyEvenAtRest)
{
    Ready();
    gml::GMLObjectInstance* trio = Make(obj_enemy_trio_593, Centre(3), Centre(1));
    // At speed 0 the direction of 30 is still stored, and the corpse and the enemy's attack angle
    // must both take it.
    gml::GMLObjectInstance* thrown = Throw(Centre(3), Centre(1), 30, 0);
    const size_t splashes = Count(obj_gore_13);
    // The splash (2), the corpse's frame, three drops (4 each), the burst (5) and the sound.
    ScriptRandom(std::vector<int32_t>(21, 0));
    gml::obj_thrown_object_594_collision_obj_enemy_trio_593(thrown, trio);
    // 2 + 1 + 3 * 4 + 5 + 1 = 21, so nothing left over means the kill consumed every scripted
    // draw.
    EXPECT_EQ(GetRandomLeftCount(), 0);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), spr_1038);
    EXPECT_EQ(Real(corpse, gml::kSlot_speed), 1.5);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 30);
    EXPECT_EQ(Real(trio, gml::kSlot_attack_angle), 30);
    EXPECT_EQ(Count(obj_gore_13), splashes + 2);
    std::vector<gml::GMLObjectInstance*> drops = All(obj_gore_15);
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_EQ(Int(drops[0], gml::kSlot_sprite_index), spr_90);
    EXPECT_EQ(Int(drops[1], gml::kSlot_sprite_index), spr_90);
    EXPECT_NE(Int(drops[2], gml::kSlot_sprite_index), spr_90);
    // The last scripted draw is 0, which selects sound 8 of the two.
    EXPECT_EQ(SoundsPlayed(), "8");
    // The checks above still read the enemy's slots, so the frame that removes both instances
    // comes after them.
    Frame();
    EXPECT_EQ(Count(obj_enemy_trio_593), 0u);
    EXPECT_EQ(Count(obj_thrown_object_594), 0u);
}

// The second player character takes it back only at rest.
TEST_F(ThrownObject594, TakenBack589OnlyAtRest)
{
    Ready();
    gml::GMLObjectInstance* player = Make(obj_player_variant_589, Centre(3), Centre(1));
    Slot(player, gml::kSlot_ammo) = 2;
    // Even 0.5 counts as moving, so the first contact must leave the ammo at 2.
    gml::GMLObjectInstance* thrown = Throw(Centre(3), Centre(1), 0, 0.5);
    gml::obj_thrown_object_594_collision_obj_player_variant_589(thrown, player);
    EXPECT_EQ(Int(player, gml::kSlot_ammo), 2);
    Slot(thrown, gml::kSlot_speed) = 0;
    gml::obj_thrown_object_594_collision_obj_player_variant_589(thrown, player);
    EXPECT_EQ(Int(player, gml::kSlot_ammo), 3);
    // A single sound for two contacts shows that the refused one was silent.
    EXPECT_EQ(SoundsPlayed(), "9");
    Frame();
    EXPECT_EQ(Count(obj_thrown_object_594), 0u);
}

// Glass stops a moving object at contact and the closing bounce leaves it at rest, bounced; window 55 breaks
// into 24 shards and its broken form with sounds 22, 23 and 11.
TEST_F(ThrownObject594, GlassStopsItAndWindowsBreak)
{
    Ready();
    gml::GMLObjectInstance* glass = Make(obj_glass_39, Centre(4), Centre(1));
    gml::GMLObjectInstance* thrown = Throw(Centre(4) - 12, Centre(1), 0, 3);
    gml::obj_thrown_object_594_collision_obj_window_parent(thrown, glass);
    EXPECT_EQ(Real(thrown, gml::kSlot_speed), 0);
    EXPECT_EQ(Int(thrown, gml::kSlot_level_flag_366), 1);
    // One sound comes from the stop at contact and one from the closing bounce, which keeps 0.3 of
    // a speed that is already 0.
    EXPECT_EQ(SoundsPlayed(), "15 15");
    // Empties the log so that the window's sounds are compared on their own.
    SoundLog().Take();

    gml::GMLObjectInstance* window = Make(obj_window_55, Centre(6), Centre(0));
    // Direction 270 points down the screen, so the object starts 10 px above the window and moves
    // towards it.
    gml::GMLObjectInstance* second = Throw(Centre(6), Centre(0) - 10, 270, 3);
    const size_t shards = Count(obj_glass_shard);
    // 24 shards with two draws each need 48 values.
    ScriptRandom(std::vector<int32_t>(48, 0)); // each shard's speed and direction
    gml::obj_thrown_object_594_collision_obj_window_parent(second, window);
    EXPECT_EQ(Count(obj_glass_shard), shards + 24);
    EXPECT_EQ(Count(obj_window_broken_56), 1u);
    EXPECT_EQ(Int(window, gml::kSlot_turn_sign), -1) << "falling through it";
    // The breaking sounds come before the 15 of the bounce, which gives the order of the steps in
    // the handler.
    EXPECT_EQ(SoundsPlayed(), "22 23 11 15");
    // 3 * 0.3 = 0.9: unlike glass, a breaking window does not stop the object first, so the bounce
    // acts on its full speed.
    EXPECT_NEAR(Real(second, gml::kSlot_speed), 0.9, 1e-12);
}

} // namespace
