#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/interface/Room119Obstacle.h"
#include "tests/game/scripts/interface/PadPlayWorld.h"

namespace {

using namespace padplaytest;

const std::vector<std::string> kRoom(20, std::string(32, '.'));

class Room119Use : public PadPlayWorld {
protected:
    // Room 119 (or another) with the obstacle at (x, y); the weapon of a sprite is 7 and the mask offsets record
    // whom they were set for.
    GMLObjectInstance* Ready(int32_t room = rm_119, double x = 480, double y = 256)
    {
        BuildRoom(kRoom, room);
        FakeStub("scr_weapon_from_sprite", [](GMLObjectInstance*, GMLObjectInstance*, auto) { return GMLVarHandle(7); });
        for (const char* name : {"scr_clear_mask_offsets", "scr_set_mask_offsets"})
            FakeStub(name, [this, name](GMLObjectInstance* self, GMLObjectInstance*, auto) {
                m_calls.push_back(std::string(name) + " on " + std::to_string(Slot(self, gml::kSlot_object_index).ToInt()));
                return GMLVarHandle();
            });
        return Make(obj_obstacle_11, x, y);
    }
    GMLObjectInstance* Player(int32_t object, double x, double y, int32_t sprite, double facing, int32_t ammo)
    {
        GMLObjectInstance* made = CharacterAt(object, x, y);
        Slot(made, gml::kSlot_sprite_index) = sprite;
        Slot(made, gml::kSlot_facing) = facing;
        Slot(made, gml::kSlot_ammo) = ammo;
        return made;
    }
};

struct NothingCase {
    const char* name;
    int32_t room;
    double obstacleX, playerX;
};

class Room119Nothing : public Room119Use, public testing::WithParamInterface<NothingCase> {};

TEST_P(Room119Nothing, ChangesNothing)
{
    const NothingCase& c = GetParam();
    GMLObjectInstance* obstacle = Ready(c.room, c.obstacleX, 256);
    GMLObjectInstance* player = Player(obj_player, c.playerX, 256, spr_57, 0, 3);
    gml::scr_use_room119_obstacle(player, player);
    EXPECT_EQ(Count(obj_player), 1u);
    EXPECT_EQ(Count(obj_scene_324), 0u);
    EXPECT_EQ(Slot(obstacle, gml::kSlot_sprite_index).ToInt(), kBox);
    EXPECT_TRUE(TakeCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Room119Nothing,
                         testing::Values(NothingCase{"OtherRoom", rm_1, 480, 462},
                                         NothingCase{"ObstacleNotExactlyThere", rm_119, 480.5, 462},
                                         NothingCase{"NoPlayerAtTheLeftSide", rm_119, 480, 440}),
                         [](const testing::TestParamInfo<NothingCase>& info) { return info.param.name; });

// Every player-family instance goes, not only the one at the spot; an armed one drops its weapon beside the first
// live player (draws: the direction, then the speed), an unarmed one drops nothing. Scene 324 replaces them and is
// itself left alone; a second call only sets the used obstacle's active.
TEST_F(Room119Use, ReplacesEveryPlayerOnce)
{
    GMLObjectInstance* obstacle = Ready();
    Player(obj_player, 462, 256, spr_57, 90, 4);
    Player(obj_player_variant_589, 100, 40, spr_1, 0, 2);
    Player(obj_player_variant_67, 200, 200, spr_57, 180, 9);
    ScriptRandom({16384, 0, 0, 32767});
    gml::scr_use_room119_obstacle(nullptr, nullptr);

    EXPECT_EQ(Count(obj_player), 0u);
    EXPECT_EQ(Count(obj_player_variant_589), 0u);
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
    std::vector<gml::InstanceRecord*> weapons = InstancesOf(obj_thrown_weapon);
    ASSERT_EQ(weapons.size(), 2u) << "sprite 1 drops nothing";
    // The first weapon: 8 px to the right-hand side of facing 90 from (462, 256); direction 90 - 70 - 20.
    GMLObjectInstance* first = weapons[0]->instance;
    EXPECT_EQ(Position(first), "(470, 256)");
    EXPECT_EQ(Real(first, gml::kSlot_direction), 0);
    EXPECT_EQ(Real(first, gml::kSlot_speed), 1);
    EXPECT_EQ(Slot(first, gml::kSlot_ammo).ToInt(), 4);
    EXPECT_EQ(Slot(first, gml::kSlot_image_index).ToInt(), 7);
    // The second: placed from the first live player then, 67 itself; its own facing, draws and ammunition.
    GMLObjectInstance* second = weapons[1]->instance;
    EXPECT_EQ(Position(second), "(200, 192)");
    EXPECT_NEAR(Real(second, gml::kSlot_direction), 110, 1e-9);
    EXPECT_NEAR(Real(second, gml::kSlot_speed), 1 + 32767 / 32768.0 * 2, 1e-12);
    EXPECT_EQ(Slot(second, gml::kSlot_ammo).ToInt(), 9);

    ASSERT_EQ(Count(obj_scene_324), 1u) << "made after the pass, so not destroyed by it";
    GMLObjectInstance* scene = First(obj_scene_324);
    EXPECT_EQ(Position(scene), "(474, 272)");
    EXPECT_EQ(Slot(scene, gml::kSlot_sprite_index).ToInt(), spr_802);
    EXPECT_EQ(Real(scene, gml::kSlot_image_angle), 0);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"scr_clear_mask_offsets on 324", "scr_set_mask_offsets on 324"}));
    ASSERT_EQ(Count(obj_scene_323), 1u);
    EXPECT_EQ(Position(First(obj_scene_323)), "(486, 256)");
    EXPECT_EQ(Real(First(obj_scene_323), gml::kSlot_image_xscale), -1);
    EXPECT_EQ(Slot(obstacle, gml::kSlot_sprite_index).ToInt(), spr_575);
    EXPECT_EQ(Slot(obstacle, gml::kSlot_image_index).ToInt(), 1);
    EXPECT_EQ(Slot(obstacle, gml::kSlot_delay_timer).ToInt(), 2);

    Player(obj_player, 462, 256, spr_57, 0, 3);
    gml::scr_use_room119_obstacle(nullptr, nullptr);
    EXPECT_EQ(Slot(obstacle, gml::kSlot_active).ToInt(), 1);
    EXPECT_EQ(Count(obj_scene_324), 1u);
    EXPECT_EQ(Count(obj_scene_323), 1u);
    EXPECT_EQ(Count(obj_player), 1u) << "the held button uses the obstacle once";
}

} // namespace
