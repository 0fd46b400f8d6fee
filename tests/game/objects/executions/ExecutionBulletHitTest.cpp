/*
 * Checks what enemy bullets do to a running execution. Each BulletHitCase makes an execution and
 * its bullets, queues the exact random numbers the hit will use, calls gml::ExecutionBulletHit
 * with the shared or the scene row, and compares what is left in the room. The queue has to follow
 * the order of the draws, since a number too many or too few shifts those behind it. Two smaller
 * tests cover a bullet starting inside a wall and the event table entries that lead to the
 * collision handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/executions/Execution834.h"
#include "game/objects/executions/ExecutionModel.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/executions/ExecutionWorld.h"

namespace {

using namespace executiontest;
using gml::Global;

constexpr int32_t kOwnSprite = spr_145; // the fixture's execution sprite, showing weapon 3

// The random draws of a hit by `count` bullets, all 0 but the coin: two per splash, the blood of that many hits
// (its middle run makes one drop on draws of 0), the coin when asked, then what a death makes.
std::vector<int32_t> HitDraws(int32_t count, bool coinDrawn, int32_t coin, int32_t deathDraws)
{
    // Two draws per splash and 13n + 6 for the blood of n hits: 21 numbers for one bullet, 36 for
    // two.
    std::vector<int32_t> draws(size_t(2 * count + 13 * count + 6), 0);
    // The coin sits between the blood and the death, so it is added only when the hit asks for it;
    // otherwise the first death draw would read it.
    if (coinDrawn)
        draws.push_back(coin);
    draws.insert(draws.end(), size_t(deathDraws), 0);
    return draws;
}

struct BulletHitCase {
    const char* name;
    // Also decides the expected shake: the shared row sets 10, the scene row leaves the 0 set
    // before the hit.
    bool shared;        // the shared row, else the scene row of 562 and 834
    int32_t object;
    int32_t sprite;
    int32_t bullets;
    // In the scene row a single bullet takes 1 to 0 and may be survived, while 0 falls to -1 and
    // kills whatever the coin says.
    int32_t hitTimer;   // before the hit
    // True just for one bullet under the scene row; two bullets, or the shared row, kill without
    // asking.
    bool coinDrawn;
    int32_t coin;
    // When false, the fields below are not compared and may keep their zeros.
    bool dies;
    // What the death leaves: only rows that die give them.
    int32_t deadSprite = 0;
    int32_t weapons = 0;    // thrown weapons left
    int32_t gore = 0;       // obj_gore_211 pieces
    int32_t bodySprite = 0;
    int32_t bodyType = 0;
};

class ExecutionBulletHit : public ExecutionWorld, public testing::WithParamInterface<BulletHitCase> {
protected:
    void SetUp() override
    {
        ExecutionWorld::SetUp();
        BuildExecutionRoom(std::vector<std::string>(12, std::string(16, '.')));
        // The weapon of a sprite: 3 for the execution's own, none (-1) for the others.
        FakeStub("scr_weapon_from_sprite", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            // A missing sprite counts as weaponless, like a sprite other than the execution's own.
            gml::GMLSpriteRef* sprite = arguments.begin()->ToSprite();
            return gml::GMLVarHandle(sprite && sprite->GetIndex() == kExecutionSprite ? 3 : -1);
        });
    }
};

TEST_P(ExecutionBulletHit, BleedsAndKillsByTheRow)
{
    const BulletHitCase& c = GetParam();
    // Cleared so that a scene row leaving the shake alone can be told from the shared row's 10.
    Global(gml::kGlobal_screen_shake) = 0;
    gml::GMLObjectInstance* execution = Create(c.object, 40, 40)->instance;
    Slot(execution, gml::kSlot_sprite_index) = c.sprite;
    Slot(execution, gml::kSlot_hit_timer) = c.hitTimer;
    // Differs from the bullets' 90, so the checks below can tell which of the two angles each
    // result was taken from.
    Slot(execution, gml::kSlot_image_angle) = 30;
    // Set away from 1 to show that the hit resets it.
    Slot(execution, gml::kSlot_image_xscale) = 2;
    std::vector<gml::GMLObjectInstance*> bullets;
    // The bullets lie one pixel apart, all touching the execution. Only the first is handed to the
    // hit, which has to find the others itself.
    for (int32_t i = 0; i < c.bullets; ++i) {
        bullets.push_back(Create(obj_enemy_bullet, 40 + i, 40)->instance);
        Slot(bullets.back(), gml::kSlot_direction) = 90;
    }
    // A weapon is thrown (and taken back when the sprite shows none) by the shared row but for 53 and sprite 1064.
    const bool thrown = c.shared && c.object != obj_execution_53 && c.sprite != spr_1064;
    // Two draws for the dead player, two for a thrown weapon and two per gore piece: object 112
    // with its own sprite takes 2 + 2 + 2 = 6, sprite 1064 takes just 2. A weapon that is taken
    // back has still used its two.
    const int32_t deathDraws = c.dies ? 2 + (thrown ? 2 : 0) + 2 * c.gore : 0;
    ScriptRandom(HitDraws(c.bullets, c.coinDrawn, c.coin, deathDraws));
    gml::ExecutionBulletHit(execution, bullets.front(),
                            c.shared ? gml::SharedBulletHitRow() : gml::SceneBulletHitRow());

    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), c.shared ? 10.0 : 0.0);
    EXPECT_EQ(Count(obj_enemy_bullet), 0u) << "every touching bullet is consumed";
    EXPECT_EQ(Count(obj_gore_13), size_t(2 * c.bullets)) << "a splash per bullet and one far drop per hit";
    EXPECT_EQ(Real(execution, gml::kSlot_image_xscale), 1.0);
    // The bullets' direction, not the body's angle of 30.
    EXPECT_EQ(Real(execution, gml::kSlot_attack_angle), 90.0);
    // One off per call, not per bullet: two bullets still take 3 to 2.
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), c.hitTimer - 1.0);
    EXPECT_EQ(Count(obj_player_dead), c.dies ? 1u : 0u);
    EXPECT_EQ(Count(obj_enemy_knocked_down), c.dies ? 1u : 0u);
    EXPECT_EQ(Count(c.object), c.dies ? 0u : 1u);
    if (c.dies) {
        gml::GMLObjectInstance* dead = First(obj_player_dead);
        EXPECT_EQ(Int(dead, gml::kSlot_sprite_index), c.deadSprite);
        EXPECT_EQ(Real(dead, gml::kSlot_image_index), 0.0);
        EXPECT_EQ(Real(dead, gml::kSlot_direction), 90.0);
        // Each bullet adds to the push: 1.65 for one, 1.8 for two.
        EXPECT_EQ(Real(dead, gml::kSlot_speed), 1.5 + 0.15 * c.bullets);
        EXPECT_EQ(Int(dead, gml::kSlot_solid), c.shared ? 0 : 1) << "the record's own solid unless the row clears it";
        EXPECT_EQ(Count(obj_thrown_weapon), size_t(c.weapons));
        EXPECT_EQ(Count(obj_gore_211), size_t(c.gore));
        if (c.gore > 0) {
            // 24 px from the body along the bullets' direction, 90, which is up: 40 - 24 = 16. The
            // body's own angle of 30 plays no part here.
            EXPECT_EQ(Position(First(obj_gore_211)), "(40, 16)");
        }
        gml::GMLObjectInstance* body = First(obj_enemy_knocked_down);
        EXPECT_EQ(Position(body), "(40, 40)");
        // The body keeps lying the way the execution was turned.
        EXPECT_EQ(Real(body, gml::kSlot_wander_direction), 30.0);
        EXPECT_EQ(Int(body, gml::kSlot_sprite_index), c.bodySprite);
        EXPECT_EQ(Int(body, gml::kSlot_enemy_type), c.bodyType);
    }
}

// The dead player's record is solid (1 stays unless the row clears it); the body's record shows sprite 15.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExecutionBulletHit,
    testing::Values(
        BulletHitCase{"SceneOneBulletSurvivesTheCoin", false, obj_execution_562, kOwnSprite, 1, 1, true, 0,
                      false},
        BulletHitCase{"SceneOneBulletKillsOnTheCoin", false, obj_execution_562, kOwnSprite, 1, 1, true,
                      DrawOf(0.75, 1), true, spr_124, 0, 1, spr_15, obj_enemy_parent},
        BulletHitCase{"SceneHitTimerRunOutKills", false, obj_execution_834, kOwnSprite, 1, 0, true, 0, true,
                      spr_124, 0, 1, spr_15, obj_enemy_parent},
        BulletHitCase{"SceneTwoBulletsKill", false, obj_execution_834, kOwnSprite, 2, 3, false, 0, true,
                      spr_49, 0, 1, spr_15, obj_enemy_parent},
        BulletHitCase{"SceneArmouredBodyOf645", false, obj_execution_562, spr_645, 2, 3, false, 0, true, spr_49, 0,
                      1, spr_628, obj_enemy_parent_347},
        BulletHitCase{"SceneOnly645IsArmoured", false, obj_execution_562, spr_644, 2, 3, false, 0, true, spr_49, 0, 1,
                      spr_15, obj_enemy_parent},
        BulletHitCase{"SharedOneBulletKillsAndDropsTheWeapon", true, obj_execution_112, kOwnSprite, 1, 3, false,
                      0, true, spr_124, 1, 1, spr_15, obj_enemy_parent},
        BulletHitCase{"SharedWeaponlessSpriteLeavesNone", true, obj_execution_112, spr_645, 1, 3, false, 0, true,
                      spr_124, 0, 1, spr_628, obj_enemy_parent_347},
        BulletHitCase{"SharedFiftyThreeDropsNothing", true, obj_execution_53, kOwnSprite, 1, 3, false, 0, true,
                      spr_124, 0, 1, spr_15, obj_enemy_parent},
        BulletHitCase{"SharedArmouredByAll", true, obj_execution_112, spr_644, 2, 3, false, 0, true, spr_49, 0, 1,
                      spr_628, obj_enemy_parent_347},
        BulletHitCase{"SharedShieldedSpriteLeavesNoGore", true, obj_execution_112, spr_1064, 2, 3, false, 0, true,
                      spr_1024, 0, 0, spr_15, obj_enemy_parent}),
    [](const testing::TestParamInfo<BulletHitCase>& info) { return info.param.name; });

// A bullet inside a wall is pushed back along its path; one that then misses the execution counts nothing.
using ExecutionBulletWall = ExecutionWorld;

// The bullet starts at x 52 in the wall cell spanning 48 to 64 and flies east, so it is taken back
// west pixel by pixel: 51, 50, 49, 48, 47. There it no longer touches the execution at 36, so
// neither hit_timer nor the blood may change.
TEST_F(ExecutionBulletWall, BulletOutOfTheWallMissingTheBodyCountsNothing)
{
    // The fixture alias builds no room of its own, so the room has to be made before anything is
    // placed.
    BuildExecutionRoom({"........", "...#....", "........"});
    gml::GMLObjectInstance* execution = Create(obj_execution_562, 36, 24)->instance;
    Slot(execution, gml::kSlot_hit_timer) = 2;
    gml::GMLObjectInstance* bullet = Create(obj_enemy_bullet, 52, 24)->instance;
    Slot(bullet, gml::kSlot_direction) = 0;
    Slot(bullet, gml::kSlot_speed) = 4;
    // Called directly, as if the collision had already been found; the handler must test the
    // overlap again after moving the bullet.
    gml::obj_execution_562_collision_obj_enemy_bullet(execution, bullet);
    EXPECT_EQ(Real(bullet, gml::kSlot_x), 47.0) << "out of the wall, 8 px at most";
    EXPECT_EQ(Count(obj_enemy_bullet), 1u);
    EXPECT_EQ(Real(execution, gml::kSlot_hit_timer), 2.0);
    EXPECT_EQ(Count(obj_gore_13) + Count(obj_gore_15), 0u);
}

struct RowCase {
    const char* name;
    int32_t object;
    gml::GMLEventHandler handler;
};

class ExecutionEventRows : public testing::TestWithParam<RowCase> {};

// Looks the handler up the way the program's tables hold it, because the hit tests above call the
// code directly and would not notice an object wired to another row.
TEST_P(ExecutionEventRows, EnemyBulletReachesTheRowsHandler)
{
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, GetParam().object, gml::eGMLEvent_Collision, obj_enemy_bullet),
              GetParam().handler);
}

// 834 has no collision handler of its own here but uses that of 562. 203 has an entry too, the
// empty handler, rather than none.
INSTANTIATE_TEST_SUITE_P(
    Objects, ExecutionEventRows,
    testing::Values(RowCase{"FiftyThree", obj_execution_53, &gml::shared_collision_enemy_bullet},
                    RowCase{"OneTwelve", obj_execution_112, &gml::shared_collision_enemy_bullet},
                    RowCase{"SharersOfOneTwelvesRow", obj_execution_206, &gml::shared_collision_enemy_bullet},
                    RowCase{"SceneFiveSixtyTwo", obj_execution_562, &gml::obj_execution_562_collision_obj_enemy_bullet},
                    RowCase{"SceneEightThirtyFour", obj_execution_834,
                            &gml::obj_execution_562_collision_obj_enemy_bullet},
                    RowCase{"TwoOThreeIgnoresBullets", obj_execution_203, &gml::shared_empty_handler}),
    [](const testing::TestParamInfo<RowCase>& info) { return info.param.name; });

} // namespace
