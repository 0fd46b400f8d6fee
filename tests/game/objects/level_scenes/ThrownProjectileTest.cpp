#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/level_scenes/effects/ThrownProjectile.h"
#include "tests/game/objects/level_scenes/GoreEffectsWorld.h"

// Inside the fixture's namespace, so that nothing of it reaches the files batched after this one.
namespace goreeffectstest {
namespace {

TEST(ThrownProjectileLookup, TheTablesNameTheHandlers)
{
    ExpectGoreEffectsRows({
        {obj_enemy_projectile_796, kGoreEffectsCreate, 0, nullptr},
        {obj_enemy_projectile_796, kGoreEffectsStep, 0, &gml::obj_enemy_projectile_796_step},
        {obj_enemy_projectile_796, kGoreEffectsDraw, 0, nullptr},
        {obj_enemy_projectile_796, gml::eGMLEvent_Collision, obj_wall_3, &gml::obj_enemy_projectile_796_collision_wall},
        {obj_enemy_projectile_796, gml::eGMLEvent_Collision, obj_wall_4, &gml::obj_enemy_projectile_796_collision_wall},
        {obj_enemy_projectile_796, gml::eGMLEvent_Collision, obj_wall, nullptr},
    });
}

// Rooms of 16-px cells: '3' and '4' the two walls the projectile stops at.
class ThrownProjectile : public GoreEffectsWorld {
protected:
    void ReadyRoom(std::vector<std::string> art)
    {
        m_legend = {{'3', obj_wall_3}, {'4', obj_wall_4}};
        Ready(std::move(art));
    }
    gml::GMLObjectInstance* Throw(double x, double y, double direction, double speed = 12)
    {
        gml::GMLObjectInstance* projectile = Make(obj_enemy_projectile_796, x, y);
        Slot(projectile, gml::kSlot_direction) = direction;
        Slot(projectile, gml::kSlot_speed) = speed;
        Slot(projectile, gml::kSlot_image_angle) = direction;
        return projectile;
    }
};

// One touch kills every player-family member in the room, not only the touched one: each becomes a dead body
// (sprite 1324) thrown along the projectile at speed 1, with sound 7 for each; the projectile is gone and was
// the attacker.
TEST_F(ThrownProjectile, OneTouchKillsEveryPlayerFamilyMember)
{
    ReadyRoom({"........", "........"});
    Make(obj_player_parent, 40, 8);
    Make(obj_player_variant_656, 100, 24);
    Make(obj_player_parent, 120, 8);
    gml::GMLObjectInstance* projectile = Throw(40, 8, 30);
    // Each body as it is made: its place, and whether the projectile is the attacker by then.
    std::vector<std::string> made;
    On(obj_player_dead, kGoreEffectsCreate, 0, [&](gml::GMLObjectInstance* body, gml::GMLObjectInstance*) {
        const bool attacker = gml::Global(gml::kGlobal_attacker).ToInstance() == projectile;
        made.push_back(Position(body) + (attacker ? " by the projectile" : ""));
    });
    Frame();
    EXPECT_EQ(Count(obj_player_parent), 0u);
    EXPECT_EQ(Count(obj_enemy_projectile_796), 0u);
    EXPECT_EQ(made, (std::vector<std::string>{"(40, 8) by the projectile", "(100, 24) by the projectile",
                                              "(120, 8) by the projectile"}));
    ASSERT_EQ(Count(obj_player_dead), 3u);
    for (gml::GMLObjectInstance* body : All(obj_player_dead)) {
        EXPECT_EQ(Slot(body, gml::kSlot_sprite_index).ToSprite()->GetIndex(), spr_1324);
        EXPECT_EQ(Real(body, gml::kSlot_image_angle), 30);
        EXPECT_EQ(Real(body, gml::kSlot_direction), 30);
        EXPECT_EQ(Real(body, gml::kSlot_speed), 1);
    }
    EXPECT_EQ(SoundsPlayed(), "7 7 7");
}

struct ThrownWallCase {
    const char* name;
    const char* row; // the wall's row of the room
};

class ThrownProjectileWall : public ThrownProjectile, public testing::WithParamInterface<ThrownWallCase> {};

// A wall of either kind stops the projectile where it met it; stuck, it no longer moves nor kills a player that
// walks into it.
TEST_P(ThrownProjectileWall, StopsItForGoodAndHarmless)
{
    ReadyRoom({GetParam().row, "........"});
    gml::GMLObjectInstance* projectile = Throw(40, 8, 0);
    Frame();
    EXPECT_EQ(Real(projectile, gml::kSlot_speed), 0);
    const double stuck = Real(projectile, gml::kSlot_x);
    EXPECT_LE(stuck, 52) << "not past where its step took it into the wall's cell (48 to 64)";
    Frames(2);
    EXPECT_EQ(Real(projectile, gml::kSlot_x), stuck);
    Make(obj_player_parent, stuck, 8);
    Frames(2);
    EXPECT_EQ(Count(obj_player_parent), 1u);
    EXPECT_EQ(Count(obj_player_dead), 0u);
    EXPECT_EQ(SoundsPlayed(), "");
}

INSTANTIATE_TEST_SUITE_P(Walls, ThrownProjectileWall,
                         testing::Values(ThrownWallCase{"Wall3", "...3...."}, ThrownWallCase{"Wall4", "...4...."}),
                         CaseName<ThrownWallCase>);

// Touching a wall and a player in the same step: the step runs before the collision pass, so the player dies.
TEST_F(ThrownProjectile, AWallAndAPlayerInOneStepThePlayerDiesFirst)
{
    ReadyRoom({"...3....", "........"});
    Make(obj_player_parent, 44, 8);
    Throw(48, 8, 0);
    Frame();
    EXPECT_EQ(Count(obj_player_parent), 0u);
    EXPECT_EQ(Count(obj_player_dead), 1u);
    EXPECT_EQ(Count(obj_enemy_projectile_796), 0u);
}

} // namespace
} // namespace goreeffectstest
