/*
 * Calls the step handlers of the group and of its twins 28 and 30 one at a time, on enemies placed
 * in small rooms drawn as text. Gunmen are tested at the room's edge, at walls, without a player
 * and unarmed; patrols for the snapped heading and for getting out of a wall; melee fighters for
 * their kill. No frame runs, so an enemy moves here only if its handler moves it. The scripts a
 * step calls are recorded in m_scripts, and the tests read from it which ones ran and in what
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/enemies/EnemyGroup347Steps.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;

using StepHandler = void (*)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);

class EnemyGroup347Steps : public EnemyWorld {
protected:
    // Puts the enemy on a new path and moves it straight to position 1, the end, so that the next
    // step meets a finished path without walking it.
    static void StartPathAtItsEnd(gml::GMLObjectInstance* enemy)
    {
        gml::GMLVarHandle path;
        gml::path_add(path);
        gml::path_start(enemy, enemy, path, 1);
        Slot(enemy, gml::kSlot_path_position) = 1;
    }
};

struct GunmanCase {
    const char* name;
    int32_t object;
    // Called directly, without the event tables; which handler belongs to which object is checked
    // in the table test of EnemyGroup347Test.
    StepHandler step;
    const char* ai;
    // With the player gone, the guards 348 and 30 lose their speed while the wanderer 347 keeps
    // walking.
    bool stopsWithoutPlayer;
};

const GunmanCase kGunmen[] = {
    {"Wanderer347", obj_enemy_parent_347, &gml::obj_enemy_parent_347_step, "scr_enemy_ai_347", false},
    {"Guard348", obj_enemy_348, &gml::obj_enemy_348_step, "scr_enemy_ai_348", true},
    {"Twin30", obj_enemy_30, &gml::obj_enemy_30_step, "scr_enemy_ai_30", true},
};

class GunmanSteps : public EnemyGroup347Steps, public testing::WithParamInterface<GunmanCase> {};

// Off the room's left edge heading further out: no bounce (the base step would turn it); its AI runs.
TEST_P(GunmanSteps, LeaveTheRoomUnturnedAndRunTheirAi)
{
    const GunmanCase& c = GetParam();
    BuildRoom({"P.......", "........"});
    // Already 6 px beyond the left edge and moving left, the place where a turn at the edge would
    // show as hspeed +1.
    gml::GMLObjectInstance* enemy = MakeMember(c.object, -6, 24);
    Slot(enemy, gml::kSlot_hspeed) = -1;
    Slot(enemy, gml::kSlot_ai_state) = 1;
    c.step(enemy, enemy);
    EXPECT_EQ(Real(enemy, gml::kSlot_hspeed), -1.0);
    // The prefix gathers every recorded AI script, so a list of one proves that the enemy ran its
    // own and no other.
    EXPECT_EQ(m_scripts.Of("scr_enemy_ai_"), std::vector<std::string>{c.ai});
    // One engaged enemy lifts the multiplier from 1 to 2.
    EXPECT_EQ(gml::Global(gml::kGlobal_combo_multiplier).ToReal(), 2.0) << "an engaged enemy counts";
}

TEST_P(GunmanSteps, WithoutAPlayerDropToState0)
{
    const GunmanCase& c = GetParam();
    BuildRoom({"........", "........"});
    gml::GMLObjectInstance* enemy = MakeMember(c.object);
    Slot(enemy, gml::kSlot_speed) = 1;
    // Starts in state 2, so that the fall to 0 is the step's doing.
    Slot(enemy, gml::kSlot_ai_state) = 2;
    c.step(enemy, enemy);
    EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 0);
    EXPECT_EQ(Real(enemy, gml::kSlot_speed), c.stopsWithoutPlayer ? 0.0 : 1.0);
    // Without a player the step skips the AI script altogether.
    EXPECT_TRUE(m_scripts.Of("scr_enemy_ai_").empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, GunmanSteps, testing::ValuesIn(kGunmen),
                         [](const testing::TestParamInfo<GunmanCase>& info) { return std::string(info.param.name); });

// Into a corner both components turn; along a flat wall only the one that points into it.
TEST_F(EnemyGroup347Steps, AGunmanBouncesOffWallsThreeStepsAhead)
{
    BuildRoom({"P..#", "...#", "####"});
    // Three steps ahead is (46, 30), close to the wall on the right and the one below, so both
    // components flip.
    gml::GMLObjectInstance* corner = MakeMember(obj_enemy_parent_347, 40, 24);
    Slot(corner, gml::kSlot_hspeed) = 2;
    Slot(corner, gml::kSlot_vspeed) = 2;
    gml::obj_enemy_parent_347_step(corner, corner);
    EXPECT_EQ(Real(corner, gml::kSlot_hspeed), -2.0);
    EXPECT_EQ(Real(corner, gml::kSlot_vspeed), -2.0);
    // Three steps ahead is (27, 33): the row below is wall while the way to the right is open, so
    // vspeed alone flips.
    gml::GMLObjectInstance* flat = MakeMember(obj_enemy_parent_347, 24, 24);
    Slot(flat, gml::kSlot_hspeed) = 1;
    Slot(flat, gml::kSlot_vspeed) = 3;
    gml::obj_enemy_parent_347_step(flat, flat);
    EXPECT_EQ(Real(flat, gml::kSlot_hspeed), 1.0);
    EXPECT_EQ(Real(flat, gml::kSlot_vspeed), -3.0);
}

// An unarmed gunman is inactive, seeks a weapon by its own script, and adds nothing to the multiplier.
TEST_F(EnemyGroup347Steps, AnUnarmedGunmanSeeksAWeapon)
{
    BuildRoom({"P.......", "........"});
    gml::GMLObjectInstance* group = MakeMember(obj_enemy_348);
    // 627 is the unarmed sprite of the group and 34 that of the twin.
    Slot(group, gml::kSlot_sprite_index) = gml::spr_627;
    gml::GMLObjectInstance* twin = MakeMember(obj_enemy_30, 100, 24);
    Slot(twin, gml::kSlot_sprite_index) = gml::spr_34;
    // Both are engaged, so the multiplier left at 1 below comes from their being unarmed and not
    // from their state.
    for (gml::GMLObjectInstance* enemy : {group, twin})
        Slot(enemy, gml::kSlot_ai_state) = 1;
    gml::obj_enemy_348_step(group, group);
    gml::obj_enemy_30_step(twin, twin);
    EXPECT_EQ(Int(group, gml::kSlot_active), 0);
    EXPECT_EQ(Int(twin, gml::kSlot_active), 0);
    // In the order of the two steps: the group uses the _b script, the twin the plain one.
    EXPECT_EQ(m_scripts.Of("scr_enemy_seek_weapon"),
              (std::vector<std::string>{"scr_enemy_seek_weapon_b", "scr_enemy_seek_weapon"}));
    EXPECT_EQ(gml::Global(gml::kGlobal_combo_multiplier).ToReal(), 1.0);
}

// ---- Patrols ----

struct GroupSnapCase {
    const char* name;
    int32_t object;
    StepHandler step;
    bool player; // with no player the heading snaps off a path too
    double heading;
    double snapped;
};

class PatrolSnaps : public EnemyGroup347Steps, public testing::WithParamInterface<GroupSnapCase> {};

// The heading goes to the nearest multiple of 10: 135.4 becomes 140 and 134.9 becomes 130. With a
// player this happens as the path ends; without one no path is needed, and the state falls to 0 as
// well.
TEST_P(PatrolSnaps, SnapTheHeadingTo10Degrees)
{
    const GroupSnapCase& c = GetParam();
    BuildRoom({c.player ? "P......." : "........", "........"});
    gml::GMLObjectInstance* enemy = MakeMember(c.object);
    Slot(enemy, gml::kSlot_ai_state) = 1;
    if (c.player)
        StartPathAtItsEnd(enemy);
    // Set after the path has started, so that the start cannot change the heading under test.
    Slot(enemy, gml::kSlot_direction) = c.heading;
    c.step(enemy, enemy);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_direction), c.snapped);
    // The finished path has been let go.
    EXPECT_FALSE(Slot(enemy, gml::kSlot_path_index) > 0);
    EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), c.player ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatrolSnaps,
    testing::Values(GroupSnapCase{"PathEndUp346", obj_enemy_346, &gml::obj_enemy_346_step, true, 135.4, 140},
                    GroupSnapCase{"PathEndDown28", obj_enemy_28, &gml::obj_enemy_28_step, true, 134.9, 130},
                    GroupSnapCase{"NoPlayer346", obj_enemy_346, &gml::obj_enemy_346_step, false, 134.9, 130},
                    GroupSnapCase{"NoPlayer28", obj_enemy_28, &gml::obj_enemy_28_step, false, 135.4, 140}),
    [](const testing::TestParamInfo<GroupSnapCase>& info) { return std::string(info.param.name); });

// A patrol overlapping a wall on its right probes from its heading (90, up: still in the wall), turns 18 degrees
// and leaves along the second probe, at most 4.1 px.
TEST_F(EnemyGroup347Steps, AWedgedPatrolLeavesAlongTheFirstFreeProbe)
{
    BuildRoom({"P.......", "..#.....", "........"});
    gml::GMLObjectInstance* enemy = MakeMember(obj_enemy_346, 29, 24);
    Slot(enemy, gml::kSlot_direction) = 90;
    Slot(enemy, gml::kSlot_speed) = 0;
    // Makes sure the patrol really starts inside the wall; from a free place there would be
    // nothing to probe.
    ASSERT_FALSE(gml::place_free(enemy, enemy, 29, 24));
    gml::obj_enemy_346_step(enemy, enemy);
    // The first probe at 90 is blocked and the second is free: 90 + 18 = 108.
    EXPECT_EQ(Int(enemy, gml::kSlot_loop_index), 2);
    EXPECT_EQ(Real(enemy, gml::kSlot_enemy_angle_136), 108.0);
    const double x = Real(enemy, gml::kSlot_x), y = Real(enemy, gml::kSlot_y);
    EXPECT_TRUE(gml::place_free(enemy, enemy, x, y));
    EXPECT_LE(std::hypot(x - 29, y - 24), 4.1 + 1e-9);
    // A heading of 108 points up and slightly left, away from the wall: 4.1 px along it moves x by
    // about 1.3.
    EXPECT_LT(x, 29.0);
}

TEST_F(EnemyGroup347Steps, AnEnclosedMeleeFighterStaysAfterAHundredProbes)
{
    // The fighter stands in the middle of a solid block of three by three walls, so no probe can
    // come free.
    BuildRoom({"P.......", ".###....", ".###....", ".###...."});
    gml::GMLObjectInstance* enemy = MakeMember(obj_enemy_349, 40, 40);
    Slot(enemy, gml::kSlot_direction) = 0;
    gml::obj_enemy_349_step(enemy, enemy);
    // The search gives up after 100 probes and leaves the position untouched, which keeps a stuck
    // enemy from looping forever.
    EXPECT_EQ(Int(enemy, gml::kSlot_loop_index), 100);
    EXPECT_EQ(Real(enemy, gml::kSlot_x), 40.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_y), 40.0);
}

// ---- Melee kills ----

struct MeleeCase {
    const char* name;
    int32_t object;
    StepHandler step;
    // Of the states tested, 1 lets the fighter kill; in 0 and 2 it does not, even while
    // overlapping the player.
    int32_t state;
    double distance; // from the player, who stands to the enemy's right (heading 0)
    bool kills;
    // 349 runs its AI before the kill test and 350 after it, so swapping the two calls in a step
    // breaks these lists.
    std::vector<std::string> order; // the AI script and the kill, in order
};

class MeleeKills : public EnemyGroup347Steps, public testing::WithParamInterface<MeleeCase> {};

TEST_P(MeleeKills, KillOnlyWhileEngagedAndWithinReach)
{
    const MeleeCase& c = GetParam();
    BuildRoom({"........", "..P.....", "........"});
    const double playerX = Centre(2), playerY = Centre(1);
    gml::GMLObjectInstance* enemy = MakeMember(c.object, playerX - c.distance, playerY);
    Slot(enemy, gml::kSlot_direction) = 0;
    Slot(enemy, gml::kSlot_speed) = 0;
    Slot(enemy, gml::kSlot_sprite_index) = gml::spr_626;
    Slot(enemy, gml::kSlot_ai_state) = c.state;
    // -4 is GML's noone, so a kill is seen by the enemy's own id taking its place.
    gml::Global(gml::kGlobal_attacker) = -4;
    c.step(enemy, enemy);
    std::vector<std::string> order;
    for (const std::string& line : m_scripts.lines) {
        // Other recorded scripts are dropped, leaving the AI and the kill in the order they were
        // called.
        if (line.rfind("scr_enemy_ai_", 0) == 0 || line == "scr_kill_player")
            order.push_back(line);
    }
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(Real(enemy, gml::kSlot_wander_direction), 0.0);
    // A kill switches the walking sprite 626 to the swinging 649; without one the sprite stays.
    EXPECT_TRUE(Slot(enemy, gml::kSlot_sprite_index) == (c.kills ? gml::spr_649 : gml::spr_626));
    if (c.kills)
        EXPECT_TRUE(gml::Global(gml::kGlobal_attacker) == Slot(enemy, gml::kSlot_id));
    else
        EXPECT_EQ(gml::Global(gml::kGlobal_attacker).ToReal(), -4.0);
}

// Distances of 4 and 10 px are within reach and 20 px is not. The rows in states 0 and 2 use 4 px,
// so the state alone can hold the kill back.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeleeKills,
    testing::Values(
        MeleeCase{"Overlapping349", obj_enemy_349, &gml::obj_enemy_349_step, 1, 4, true,
                  {"scr_enemy_ai_349", "scr_kill_player"}},
        MeleeCase{"EightAhead349", obj_enemy_349, &gml::obj_enemy_349_step, 1, 10, true,
                  {"scr_enemy_ai_349", "scr_kill_player"}},
        MeleeCase{"OutOfReach349", obj_enemy_349, &gml::obj_enemy_349_step, 1, 20, false, {"scr_enemy_ai_349"}},
        MeleeCase{"State0349", obj_enemy_349, &gml::obj_enemy_349_step, 0, 4, false, {"scr_enemy_ai_349"}},
        MeleeCase{"State2349", obj_enemy_349, &gml::obj_enemy_349_step, 2, 4, false, {"scr_enemy_ai_349"}},
        // 350 tests before its AI.
        MeleeCase{"Overlapping350", obj_enemy_350, &gml::obj_enemy_350_step, 1, 4, true,
                  {"scr_kill_player", "scr_enemy_ai_350"}},
        MeleeCase{"State2350", obj_enemy_350, &gml::obj_enemy_350_step, 2, 4, false, {"scr_enemy_ai_350"}}),
    [](const testing::TestParamInfo<MeleeCase>& info) { return std::string(info.param.name); });

} // namespace
