/*
 * Checks when a level counts as cleared, room by room, by calling the check script by hand as a
 * step event would. A test enters a room, places what should hold the clear back, calls Check(),
 * removes the obstacle and calls it again. The result shows in the number of popups and in the
 * level-active global, which goes from 0 to 1. In room groups each room sets a flag of its own,
 * and the level is done when the whole group's flags are set. The last test pins the table of
 * rooms behind the script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/game_flow/LevelClearChecks.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLOperators.h"
#include "tests/game/scripts/game_flow/LevelWorld.h"

namespace {

using namespace leveltest;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

class LevelClear : public LevelWorld {
protected:
    void SetUp() override
    {
        LevelWorld::SetUp();
        BuildLevelWorld();
    }
    // The controller at (40, 50) and the player in the room; the level not yet cleared.
    void EnterLevel(int32_t roomIndex)
    {
        Enter(roomIndex);
        m_controller = Make(obj_level_controller, 40, 50);
        m_player = Make(obj_player_parent, 100, 100);
        G(gml::kGlobal_level_active) = 0;
    }
    void Check() { gml::scr_check_level_cleared(m_controller, m_controller); }
    int32_t Popups() const { return Count(obj_text_popup_182); }
    int32_t Active() const { return G(gml::kGlobal_level_active).ToInt(); }
    void Kill(GMLObjectInstance* instance) { gml::instance_destroy(GMLVarHandle(instance)); }

    GMLObjectInstance* m_controller = nullptr;
    GMLObjectInstance* m_player = nullptr;
};

TEST_F(LevelClear, TheLastEnemyAndTheLastBulletGoneClearOnce)
{
    // The obstacles go one at a time, so each check has a single reason to hold back: first the
    // enemy, then the bullet. The popup counts run 0, 0, 1 and stay at 1, because the second clear
    // finds the global already set.
    EnterLevel(rm_17);
    GMLObjectInstance* down = Make(obj_enemy_knocked_down);
    GMLObjectInstance* bullet = Make(obj_enemy_bullet);
    Check();
    EXPECT_EQ(Popups(), 0) << "a knocked-down enemy is still an enemy";
    Kill(down);
    Check();
    EXPECT_EQ(Popups(), 0) << "the clear waits for the bullet in flight";
    Kill(bullet);
    Check();
    // An assertion that ends the test, because the first popup is taken from the list just below.
    ASSERT_EQ(Popups(), 1);
    EXPECT_EQ(Active(), 1);
    const GMLObjectInstance* popup = InstancesOf(obj_text_popup_182)[0]->instance;
    EXPECT_EQ(gml::Var(const_cast<GMLObjectInstance*>(popup), gml::kSlot_x).ToReal(), 40) << "at the controller";
    Check();
    EXPECT_EQ(Popups(), 1) << "once per level";
}

TEST_F(LevelClear, WithoutAPlayerNothingRuns)
{
    // Room 17 is empty of enemies and bullets here and would clear at once; only the missing
    // player stops it.
    EnterLevel(rm_17);
    Kill(m_player);
    Check();
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(Active(), 0);
}

TEST_F(LevelClear, Room23WaitsForTheScene)
{
    // The scene's mode is the only thing that changes between the two checks, and the knocked-down
    // enemy stays throughout. In room 17 that same enemy would hold the clear back.
    EnterLevel(rm_23);
    GMLObjectInstance* scene = Make(obj_scene_133);
    Make(obj_enemy_knocked_down); // only the parent's instances count here
    V(scene, gml::kSlot_mode) = 0;
    Check();
    EXPECT_EQ(Popups(), 0);
    V(scene, gml::kSlot_mode) = 1;
    Check();
    EXPECT_EQ(Popups(), 1);
}

TEST_F(LevelClear, Room119WaitsForTheBossSprite)
{
    // The boss is never destroyed: the change of its sprite to spr_858 is what counts as its
    // defeat.
    EnterLevel(rm_119);
    GMLObjectInstance* boss = Make(obj_enemy_469);
    V(boss, gml::kSlot_sprite_index) = spr_57;
    Check();
    EXPECT_EQ(Popups(), 0);
    V(boss, gml::kSlot_sprite_index) = gml::spr_858;
    Check();
    EXPECT_EQ(Popups(), 1);
}

// Mended: the game's room 124 has no guard and adds a popup every step; here it clears once. The doors open and
// each waiting pickup starts its loop once.
TEST_F(LevelClear, Room124OpensTheDoorsAndClearsOnce)
{
    EnterLevel(rm_124);
    GMLObjectInstance* marker = Make(obj_marker_217);
    GMLObjectInstance* door = Make(obj_door_31);
    GMLObjectInstance* pickup = Make(obj_pickup_715);
    GMLObjectInstance* other = Make(obj_pickup_715);
    // One pickup waits (mode 0, ready for interaction), the other is already past that (mode 2),
    // so a script that started every pickup would show up in the second one's mode and in the
    // sound count.
    V(door, gml::kSlot_solid) = 1;
    V(pickup, gml::kSlot_mode) = 0;
    V(pickup, gml::kSlot_can_interact) = 1;
    V(other, gml::kSlot_mode) = 2;
    Check();
    EXPECT_EQ(V(door, gml::kSlot_solid).ToInt(), 1) << "nothing while the marker exists";
    Kill(marker);
    // Measured from here, so that sounds logged earlier do not count.
    const size_t soundsBefore = SoundLines().size();
    Make(obj_enemy_parent); // enemies do not hold room 124 back
    // Three steps show that nothing repeats: the first puts the pickup in mode 1, and the later
    // ones neither start its loop again nor add a popup.
    for (int32_t step = 0; step < 3; ++step)
        Check();
    EXPECT_EQ(V(door, gml::kSlot_solid).ToInt(), 0);
    EXPECT_EQ(V(pickup, gml::kSlot_mode).ToInt(), 1);
    EXPECT_EQ(V(other, gml::kSlot_mode).ToInt(), 2);
    EXPECT_EQ(SoundLines().size() - soundsBefore, 1u) << "one loop for the one waiting pickup";
    EXPECT_EQ(Popups(), 1);
    EXPECT_EQ(Active(), 1);
}

TEST_F(LevelClear, Room124WaitsForPickup581AndTheInteraction)
{
    EnterLevel(rm_124);
    GMLObjectInstance* pickup = Make(obj_pickup_715);
    GMLObjectInstance* blocker = Make(obj_pickup_581);
    // Each of the two conditions is broken in turn while the other holds: first the blocker exists
    // with the interaction ready, then the blocker is gone but the interaction is off. Only the
    // third check finds both met.
    V(pickup, gml::kSlot_can_interact) = 1;
    Check();
    EXPECT_EQ(Popups(), 0);
    Kill(blocker);
    V(pickup, gml::kSlot_can_interact) = 0;
    Check();
    EXPECT_EQ(Popups(), 0);
    V(pickup, gml::kSlot_can_interact) = 1;
    Check();
    EXPECT_EQ(Popups(), 1);
}

// The group of rooms 34, 33 and 36 (flags 598, 589, 592), cleared in any order: the last one clears the level.
struct GroupRow {
    const char* name;
    std::vector<int32_t> rooms; // cleared in this order
};

std::ostream& operator<<(std::ostream& out, const GroupRow& row) { return out << row.name; }

constexpr int32_t kGroupFlags[] = {gml::kGlobal_game_flag_598, gml::kGlobal_game_flag_589, gml::kGlobal_game_flag_592};

class GroupOfThree : public LevelClear, public testing::WithParamInterface<GroupRow> {};

TEST_P(GroupOfThree, TheRoomClearedLastAnnouncesIt)
{
    const std::vector<int32_t>& rooms = GetParam().rooms;
    EnterLevel(rooms[0]);
    // Cleared after the room is entered, so the group starts with no room done even if creation
    // code gave the flags a value.
    for (int32_t flag : kGroupFlags)
        G(flag) = GMLVarHandle(); // never set: undefined, added as 0
    for (size_t i = 0; i < rooms.size(); ++i) {
        if (i > 0) {
            // The group's flags carried over, whatever the room's creation code resets.
            std::vector<GMLVarHandle> kept;
            // Adding 0 yields a number even for a flag that is still undefined, and it is taken
            // before Enter() can change the global.
            for (int32_t flag : kGroupFlags)
                kept.push_back(G(flag) + 0);
            Enter(rooms[i]);
            for (size_t k = 0; k < kept.size(); ++k)
                G(kGroupFlags[k]) = kept[k];
            // A controller and a player are made anew in each room, since Check() passes
            // m_controller on and the script needs a player.
            m_controller = Make(obj_level_controller, 40, 50);
            m_player = Make(obj_player_parent);
        }
        // The first check meets a live enemy and must not announce anything. After the kill the
        // room sets its own flag, so the flags add up to 1, 2 and 3 over the three rooms, and only
        // the last sum brings the popup.
        GMLObjectInstance* enemy = Make(obj_enemy_parent);
        Check();
        EXPECT_EQ(Popups(), 0);
        Kill(enemy);
        Check();
        EXPECT_EQ(Popups(), i + 1 == rooms.size() ? 1 : 0) << "after room " << rooms[i];
    }
    EXPECT_EQ(G(gml::kGlobal_game_flag_598).ToInt() + G(gml::kGlobal_game_flag_589).ToInt() +
                  G(gml::kGlobal_game_flag_592).ToInt(),
              3);
    EXPECT_EQ(Active(), 1);
}

// The third row is a different set of rooms that counts on the same three flags, so the sum tested
// at the end holds for it as well.
INSTANTIATE_TEST_SUITE_P(
    Orders, GroupOfThree,
    testing::Values(GroupRow{"ThirtyFourFirst", {rm_34, rm_36, rm_33}},
                    GroupRow{"ThirtySixFirst", {rm_36, rm_34, rm_33}},
                    GroupRow{"FortyFiveGroup", {rm_47, rm_45, rm_46}}),
    [](const testing::TestParamInfo<GroupRow>& info) { return info.param.name; });

TEST_F(LevelClear, Room34AloneSetsOnlyItsFlag)
{
    // No enemy is placed, so the single check is enough for the room to set its flag. One of three
    // flags is not a clear: no popup, and the global stays 0.
    EnterLevel(rm_34);
    G(gml::kGlobal_game_flag_589) = 0;
    G(gml::kGlobal_game_flag_592) = 0;
    Check();
    EXPECT_EQ(G(gml::kGlobal_game_flag_598).ToInt(), 1);
    EXPECT_EQ(G(gml::kGlobal_game_flag_589).ToInt(), 0);
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(Active(), 0);
}

// Rooms 66, 64, 35 (and 63): the signposts back to the previous room show whether the next room is cleared; the
// group's clear is a mark without popup.
TEST_F(LevelClear, SignpostsAndTheMarkOfTheFourRoomGroup)
{
    // Room 66 adds flag 592 itself, so with 589 at 0 three of the four flags are set after the
    // first check and the level stays open.
    EnterLevel(rm_66);
    G(gml::kGlobal_game_flag_589) = 0;
    G(gml::kGlobal_game_flag_598) = 1;
    G(gml::kGlobal_game_flag_255) = 1;
    GMLObjectInstance* back = Make(obj_touch_pickup_170);
    GMLObjectInstance* elsewhere = Make(obj_touch_pickup_170);
    V(back, gml::kSlot_target_room) = gml::rm_65; // the room before 66 in the order
    V(elsewhere, gml::kSlot_target_room) = gml::rm_64;
    Check();
    EXPECT_EQ(G(gml::kGlobal_game_flag_592).ToInt(), 1);
    EXPECT_TRUE(V(back, gml::kSlot_portrait_sprite) == gml::spr_411) << "room 64 (flag 589) is not cleared";
    // A signpost to any room but the previous one is not touched, so its portrait was never
    // assigned.
    EXPECT_EQ(V(elsewhere, gml::kSlot_portrait_sprite).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_EQ(Active(), 0);

    // The signposts are set again on a later check, although room 66 had its own flag by then: the
    // portrait changes from spr_411 to spr_420.
    G(gml::kGlobal_game_flag_589) = 1;
    Check();
    EXPECT_TRUE(V(back, gml::kSlot_portrait_sprite) == gml::spr_420);
    EXPECT_EQ(Active(), 1) << "all four flags";
    EXPECT_EQ(Popups(), 0) << "a mark without popup";
}

TEST_F(LevelClear, Room63NeverClearsTheLevel)
{
    EnterLevel(rm_63);
    // With these three set, room 63 adds the fourth, 255, and the group is complete. Still the
    // mark is left to the group's other rooms.
    for (int32_t flag : {gml::kGlobal_game_flag_592, gml::kGlobal_game_flag_589, gml::kGlobal_game_flag_598})
        G(flag) = 1;
    Check();
    EXPECT_EQ(G(gml::kGlobal_game_flag_255).ToInt(), 1);
    EXPECT_EQ(Active(), 0);
    Enter(rm_64);
    m_controller = Make(obj_level_controller);
    m_player = Make(obj_player_parent);
    Check();
    EXPECT_EQ(Active(), 1) << "the next step in room 64 marks it";
}

TEST_F(LevelClear, TheFourRoomGroupWithPopup)
{
    // The other three flags are set beforehand, so room 50's own flag, 255, completes the group as
    // soon as the enemy is gone. Unlike the group of room 66, this one announces its clear with a
    // popup.
    EnterLevel(rm_50);
    for (int32_t flag : {gml::kGlobal_game_flag_592, gml::kGlobal_game_flag_589, gml::kGlobal_game_flag_598})
        G(flag) = 1;
    G(gml::kGlobal_game_flag_255) = 0;
    GMLObjectInstance* enemy = Make(obj_enemy_658);
    Check();
    EXPECT_EQ(Popups(), 0);
    Kill(enemy);
    Check();
    EXPECT_EQ(G(gml::kGlobal_game_flag_255).ToInt(), 1);
    EXPECT_EQ(Popups(), 1);
}

TEST_F(LevelClear, Room56WaitsForPickup260)
{
    // The enemy outlives both checks, so the pickup's removal alone brings the clear.
    EnterLevel(rm_56);
    GMLObjectInstance* pickup = Make(obj_pickup_260);
    Make(obj_enemy_658); // not counted in room 56
    Check();
    EXPECT_EQ(Popups(), 0);
    Kill(pickup);
    Check();
    EXPECT_EQ(Popups(), 1);
}

TEST_F(LevelClear, UnlistedRoomsAreNeverCleared)
{
    // The room has a player and no enemy, which would be enough in room 17. Without a row in the
    // table nothing is checked.
    EnterLevel(rm_14);
    Check();
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(Active(), 0);
}

// The table holds the Part's 26 rows in its order.
TEST(LevelClearRows, TheRowsInTheirOrder)
{
    // Addresses of the room constants are compared, not their values, so no world is needed. The
    // order is part of the comparison: a row that is added, moved or dropped must be changed here
    // too.
    const std::vector<const GMLVarHandle*> expected = {
        &gml::rm_17, &gml::rm_23, &gml::rm_65, &gml::rm_148, &gml::rm_53, &gml::rm_20, &gml::rm_22,
        &gml::rm_119, &gml::rm_124, &gml::rm_32, &gml::rm_49, &gml::rm_34, &gml::rm_33, &gml::rm_36,
        &gml::rm_66, &gml::rm_64, &gml::rm_35, &gml::rm_63, &gml::rm_45, &gml::rm_46, &gml::rm_47,
        &gml::rm_59, &gml::rm_48, &gml::rm_57, &gml::rm_50, &gml::rm_56};
    std::vector<const GMLVarHandle*> rooms;
    for (const gml::LevelClearRow& row : gml::LevelClearRows())
        rooms.push_back(row.room);
    EXPECT_EQ(rooms, expected);
}

} // namespace
