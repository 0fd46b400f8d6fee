/*
 * Checks that the spawner's animation end handler puts one enemy at the spawner's position, with a
 * rounded angle, and removes the spawner. The handler is called directly on a hand-made spawner,
 * and both instances are then read back with no flush in between.
 */
#include <gtest/gtest.h>

#include "game/objects/bosses/Spawner550.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"
#include "tests/support/KitBosses.h"

namespace spawner_550_test {
namespace {

using namespace worldtest;

struct SpawnerAngleCase {
    const char* name;
    double angle;
    int32_t enemyAngle;
};

class Spawner550 : public WorldPiecesWorld, public testing::WithParamInterface<SpawnerAngleCase> {};

// The enemy where the spawner stands (here inside a wall), turned to the angle rounded to 10 degrees with halves
// up; the spawner gone.
TEST_P(Spawner550, TheEnemyTakesItsPlace)
{
    const SpawnerAngleCase& c = GetParam();
    m_moreRecords = [](kit::FixtureWorld& world) {
        world.Object(obj_enemy_550_spawn, -1, 0, kEffect);
        world.Object(obj_enemy_550, -1, 0, kBox);
        world.LastObject().collides = 1;
    };
    kit::UseBosses();
    BuildRoom({"........", ".#......"});
    for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
        Without(obj_enemy_550, kind);
    gml::GMLObjectInstance* spawner = Make(obj_enemy_550_spawn, Centre(1), Centre(1));
    Slot(spawner, gml::kSlot_image_angle) = c.angle;
    gml::obj_enemy_550_spawn_animation_end(spawner, spawner);
    EXPECT_EQ(Count(obj_enemy_550_spawn), 0u);
    ASSERT_EQ(Count(obj_enemy_550), 1u);
    gml::GMLObjectInstance* enemy = First(obj_enemy_550);
    EXPECT_EQ(Position(enemy), "(24, 24)");
    EXPECT_EQ(Slot(enemy, gml::kSlot_image_angle).ToReal(), c.enemyAngle);
    // The destroyed spawner is still readable here because nothing has flushed it yet; its
    // new_instance must hold the enemy's id.
    EXPECT_EQ(Slot(spawner, gml::kSlot_new_instance).ToInt(), Int(enemy, gml::kSlot_id));
}

// The expected angles fit floor(angle / 10 + 0.5) * 10: 44.9 gives 4.99, so 40, and -5.1 gives
// -0.01, so -10. The result is not wrapped into one turn, so 355 gives 360 and not 0.
INSTANTIATE_TEST_SUITE_P(Angles, Spawner550,
                         testing::Values(SpawnerAngleCase{"Below45RoundsDown", 44.9, 40},
                                         SpawnerAngleCase{"HalfRoundsUp", 45, 50},
                                         SpawnerAngleCase{"355Gives360", 355, 360},
                                         SpawnerAngleCase{"Minus5Gives0", -5, 0},
                                         SpawnerAngleCase{"Minus5Point1GivesMinus10", -5.1, -10}),
                         CaseName<SpawnerAngleCase>);

} // namespace
} // namespace spawner_550_test
