#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/bosses/BossPart184.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/bosses/Boss183World.h"

namespace {

using namespace boss183test;

class BossWeapon184 : public Boss183World {
protected:
    // The weapon flying at `speed` along `direction` from (x, y); the room is 480 x 384 (halves at 240 and 192).
    gml::GMLObjectInstance* Weapon(double x, double y, double speed = 10, double angle = 30)
    {
        gml::GMLObjectInstance* weapon = Make(obj_boss_part_184, x, y);
        Slot(weapon, gml::kSlot_speed) = speed;
        Slot(weapon, gml::kSlot_direction) = angle;
        Slot(weapon, gml::kSlot_image_angle) = angle;
        return weapon;
    }
    std::vector<std::string> Kills() const { return m_scripts.Of("scr_kill_player"); }
};

TEST_F(BossWeapon184, TheRowsAreInTheTables)
{
    BuildArena();
    using Handler = void (*)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);
    const std::tuple<int32_t, int32_t, int32_t, Handler> rows[] = {
        {obj_boss_part_184, gml::eGMLEvent_Collision, obj_wall, &gml::obj_boss_part_184_collision_obj_wall},
        {obj_boss_part_184, gml::eGMLEvent_Collision, obj_door_31, &gml::obj_boss_part_184_collision_door},
        {obj_boss_part_184, gml::eGMLEvent_Collision, obj_door_173, &gml::obj_boss_part_184_collision_door},
        {obj_boss_part_184, gml::eGMLEvent_Draw, 0, &gml::shared_draw_boss_part_with_shadow},
        {obj_boss_part_185, gml::eGMLEvent_Draw, 0, &gml::shared_draw_boss_part_with_shadow},
        {obj_boss_part_186, gml::eGMLEvent_Draw, 0, &gml::shared_draw_boss_part_with_shadow},
    };
    for (const auto& [object, kind, subevent, handler] : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kind, subevent), handler) << object << " " << kind;
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_boss_part_184, gml::eGMLEvent_Collision, obj_door_parent),
              nullptr)
        << "only 31 and 173 among the doors";
}

// 23 degrees a step while moving; on contact it kills, moving or at rest.
TEST_F(BossWeapon184, SpinsWhileMovingAndKillsEvenAtRest)
{
    BuildArena();
    gml::GMLObjectInstance* weapon = Weapon(100, 100, 10, 30);
    EXPECT_EQ(Real(weapon, gml::kSlot_level_flag_366), 0);
    Steps(weapon, gml::obj_boss_part_184_step, 2);
    EXPECT_EQ(Real(weapon, gml::kSlot_image_angle), 30 + 2 * 23);
    EXPECT_TRUE(Kills().empty());

    Slot(weapon, gml::kSlot_speed) = 0;
    gml::GMLObjectInstance* player = Player(101, 100);
    gml::Global(gml::kGlobal_attacker) = 0;
    Steps(weapon, gml::obj_boss_part_184_step, 1);
    EXPECT_EQ(Real(weapon, gml::kSlot_image_angle), 76) << "at rest: no spin";
    EXPECT_EQ(Kills().size(), 1u) << "a weapon at rest still kills";
    EXPECT_TRUE(gml::Global(gml::kGlobal_attacker) == Slot(weapon, gml::kSlot_id));
    Slot(player, gml::kSlot_x) = 200;
    Steps(weapon, gml::obj_boss_part_184_step, 1);
    EXPECT_EQ(Kills().size(), 1u) << "out of reach";
}

struct DoorHitCase {
    const char* name;
    int32_t door;
    double y, doorY;
    double angle;
};

class BossWeapon184Door : public BossWeapon184, public testing::WithParamInterface<DoorHitCase> {};

// Whatever its flight, the weapon points up in the upper half and down in the lower, moves to contact and sinks
// 2 px into the door: stuck (speed 0, level_flag_366 0), shake 2, sound 15.
TEST_P(BossWeapon184Door, StopsStuckPointingUpOrDown)
{
    const DoorHitCase& c = GetParam();
    BuildArena();
    gml::GMLObjectInstance* door = Make(c.door, 100, c.doorY);
    gml::GMLObjectInstance* weapon = Weapon(100, c.y, 6, 200);
    gml::Global(gml::kGlobal_screen_shake) = 0;
    gml::obj_boss_part_184_collision_door(weapon, door);
    EXPECT_EQ(Real(weapon, gml::kSlot_image_angle), c.angle);
    EXPECT_EQ(Real(weapon, gml::kSlot_speed), 0);
    EXPECT_EQ(Real(weapon, gml::kSlot_level_flag_366), 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToReal(), 2);
    EXPECT_EQ(Played(), "15");
    // The contact move stops beside the door (8 px from its centre, the two half sizes); then 2 px in.
    const double beside = c.angle == 90 ? c.doorY + 8 + 2 : c.doorY - 8 - 2;
    EXPECT_NEAR(Real(weapon, gml::kSlot_y), beside + (c.angle == 90 ? -2 : 2), 1.0);
    EXPECT_TRUE(gml::place_meeting(gml::GMLVarHandle(weapon), gml::GMLVarHandle(weapon), Real(weapon, gml::kSlot_x),
                                   Real(weapon, gml::kSlot_y), gml::GMLVarHandle(door)))
        << "sunk into the door";

    // Once at rest a further contact changes nothing.
    const double y = Real(weapon, gml::kSlot_y);
    gml::obj_boss_part_184_collision_door(weapon, door);
    EXPECT_EQ(Real(weapon, gml::kSlot_y), y);
    EXPECT_EQ(Played(), "15");
}

INSTANTIATE_TEST_SUITE_P(Doors, BossWeapon184Door,
                         testing::Values(DoorHitCase{"UpperHalfDoor31", obj_door_31, 93, 80, 90},
                                         DoorHitCase{"LowerHalfDoor173", obj_door_173, 307, 320, 270}),
                         [](const testing::TestParamInfo<DoorHitCase>& info) { return std::string(info.param.name); });

struct WallHitCase {
    const char* name;
    int32_t wall;
    double x, y;      // the weapon
    double wx, wy;    // the wall
    double angle;     // after the hit
    bool bounces;
};

class BossWeapon184Wall : public BossWeapon184, public testing::WithParamInterface<WallHitCase> {};

// Wall 3 turns the weapon to 0 or 180 by the room's halves across, wall 4 to 90 or 270 by its halves down, a plain
// wall keeps the spin's angle; the contact move reaches 5 x speed. Overlapping a solid under mask 379 it bounces
// (sound 37, speed halved, friction 0.5, lying free); else it sticks (sound 15, speed 0, shake 2). Its own sprite
// is its mask afterwards.
TEST_P(BossWeapon184Wall, TurnsThenBouncesOrSticks)
{
    const WallHitCase& c = GetParam();
    BuildArena();
    gml::GMLObjectInstance* wall = Make(c.wall, c.wx, c.wy);
    gml::GMLObjectInstance* weapon = Weapon(c.x, c.y, 8, 225);
    gml::Global(gml::kGlobal_screen_shake) = 0;
    gml::obj_boss_part_184_collision_obj_wall(weapon, wall);
    EXPECT_EQ(Real(weapon, gml::kSlot_image_angle), c.angle);
    EXPECT_EQ(Int(weapon, gml::kSlot_mask_index), kWeaponSprite);
    if (c.bounces) {
        EXPECT_EQ(Played(), "37");
        EXPECT_EQ(Real(weapon, gml::kSlot_friction), 0.5);
        EXPECT_EQ(Real(weapon, gml::kSlot_level_flag_366), 1);
        EXPECT_NEAR(Real(weapon, gml::kSlot_speed), 4, 1e-9) << "halved";
        EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToReal(), 0);
    } else {
        EXPECT_EQ(Played(), "15");
        EXPECT_EQ(Real(weapon, gml::kSlot_speed), 0);
        EXPECT_EQ(Real(weapon, gml::kSlot_level_flag_366), 0);
        EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToReal(), 2);
        // The whole 5 x 8 = 40 px along the angle, nothing in the way.
        EXPECT_NEAR(Real(weapon, gml::kSlot_x), c.x + gml::lengthdir_x(40, c.angle), 1e-9);
        EXPECT_NEAR(Real(weapon, gml::kSlot_y), c.y + gml::lengthdir_y(40, c.angle), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walls, BossWeapon184Wall,
    testing::Values(WallHitCase{"Wall3RightHalfPointsRight", obj_wall_3, 380, 100, 460, 100, 0, false},
                    WallHitCase{"Wall3LeftHalfPointsLeft", obj_wall_3, 100, 100, 50, 100, 180, true},
                    WallHitCase{"Wall4UpperHalfPointsUp", obj_wall_4, 100, 100, 100, 64, 90, true},
                    WallHitCase{"Wall4LowerHalfPointsDown", obj_wall_4, 100, 300, 100, 370, 270, false},
                    WallHitCase{"PlainWallKeepsTheSpin", obj_wall, 100, 100, 10, 10, 225, false}),
    [](const testing::TestParamInfo<WallHitCase>& info) { return std::string(info.param.name); });

// A weapon still sliding after a bounce that meets a door stops there with level_flag_366 still 1: the boss takes
// it for a free one.
TEST_F(BossWeapon184, ABouncedWeaponStoppedByADoorStaysFree)
{
    BuildArena();
    gml::GMLObjectInstance* door = Make(obj_door_173, 100, 80);
    gml::GMLObjectInstance* weapon = Weapon(100, 93, 2, 100);
    Slot(weapon, gml::kSlot_level_flag_366) = 1;
    gml::obj_boss_part_184_collision_door(weapon, door);
    EXPECT_EQ(Real(weapon, gml::kSlot_speed), 0);
    EXPECT_EQ(Real(weapon, gml::kSlot_level_flag_366), 1);
}

// At rest (speed 0) a wall contact changes nothing.
TEST_F(BossWeapon184, AWallHitAtRestDoesNothing)
{
    BuildArena();
    gml::GMLObjectInstance* wall = Make(obj_wall_3, 104, 100);
    gml::GMLObjectInstance* weapon = Weapon(100, 100, 0, 45);
    gml::obj_boss_part_184_collision_obj_wall(weapon, wall);
    EXPECT_EQ(Real(weapon, gml::kSlot_image_angle), 45);
    EXPECT_EQ(Position(weapon), "(100, 100)");
    EXPECT_EQ(Played(), "");
}

// In play: the weapon thrown up at a door in the upper half ends stuck in it by the collision pass.
TEST_F(BossWeapon184, ThrownAtADoorItEndsStuckThroughTheCollisionPass)
{
    BuildArena();
    gml::GMLObjectInstance* door = Make(obj_door_31, 100, 40);
    gml::GMLObjectInstance* weapon = Weapon(100, 120, 10, 90);
    for (int32_t i = 0; i < 12 && Real(weapon, gml::kSlot_speed) > 0; ++i)
        Frame();
    EXPECT_EQ(Real(weapon, gml::kSlot_speed), 0);
    EXPECT_EQ(Real(weapon, gml::kSlot_image_angle), 90);
    EXPECT_EQ(Real(weapon, gml::kSlot_level_flag_366), 0);
    EXPECT_TRUE(gml::place_meeting(gml::GMLVarHandle(weapon), gml::GMLVarHandle(weapon), Real(weapon, gml::kSlot_x),
                                   Real(weapon, gml::kSlot_y), gml::GMLVarHandle(door)));
}

// The shared draw: the shadow black at 0.5 one pixel right and down, then the sprite white and opaque whatever
// the instance's blend and alpha.
TEST_F(BossWeapon184, TheSharedDrawIgnoresBlendAndAlpha)
{
    BuildArena();
    gml::GMLObjectInstance* part = Make(obj_boss_part_186, 50, 60);
    Slot(part, gml::kSlot_image_index) = 2.9;
    Slot(part, gml::kSlot_image_angle) = 30;
    Slot(part, gml::kSlot_image_alpha) = 0.25;
    Slot(part, gml::kSlot_image_blend) = gml::c_red;
    SpriteItemLog log;
    gml::shared_draw_boss_part_with_shadow(part, part);
    ASSERT_EQ(log.items.size(), 2u);
    const gml::GMLSpriteDraw& shadow = log.items[0];
    const gml::GMLSpriteDraw& body = log.items[1];
    EXPECT_EQ(shadow.spriteIndex, spr_370);
    EXPECT_EQ(shadow.subimage, 2);
    EXPECT_EQ(shadow.x, 51);
    EXPECT_EQ(shadow.y, 61);
    EXPECT_EQ(shadow.red + shadow.green + shadow.blue, 0);
    EXPECT_EQ(shadow.alpha, 0.5f);
    EXPECT_EQ(body.x, 50);
    EXPECT_EQ(body.rotation, 30);
    EXPECT_EQ(body.red + body.green + body.blue, 3);
    EXPECT_EQ(body.alpha, 1);
}

} // namespace
