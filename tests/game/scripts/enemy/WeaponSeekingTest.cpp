/*
 * Checks how an unarmed enemy looks for a weapon on the floor, claims it, walks to it and is
 * replaced by an armed enemy on touch. The table of families comes first, then the search for the
 * nth nearest instance, and then the seek scripts themselves. Each test builds a text room, drops
 * weapons at offsets from the seeker, presets the seeker's slots and calls the script directly.
 * Frame is run only where instances marked for removal have to be gone, since a pickup takes full
 * effect at that flush.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/scripts/enemy/WeaponSeeking.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TextRoom.h"

namespace weapon_seeking_test {

using namespace gml::res;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

using Script = void (*)(GMLObjectInstance*, GMLObjectInstance*);

TEST(SeekerFamilies, PickupTablesAndChoices)
{
    // The first family takes frames 0 to 7, one row for each. The second takes 0, 1 and the extra
    // frame 16, which makes its three rows. The third has no rows because it arms no new enemy: it
    // keeps itself and only changes its sprite.
    const auto families = gml::SeekerFamilies();
    ASSERT_EQ(families.size(), 3u);
    EXPECT_EQ(families[0].pickups.size(), 8u);
    EXPECT_EQ(families[0].highestFrame, 7);
    EXPECT_EQ(families[1].pickups.size(), 3u);
    EXPECT_EQ(families[1].highestFrame, 1);
    EXPECT_EQ(families[1].extraFrame, 16);
    EXPECT_TRUE(families[2].pickups.empty());
    EXPECT_FALSE(families[2].testsTriggers);
    EXPECT_EQ(families[2].keptSprite, &gml::spr_542);
}

// Rooms of 16-px cells: '#' wall, 'Y' and 'Z' the triggers 199 and 200 (non-solid boxes the sight line may cross),
// '@' the seeker (obj_enemy_parent, 8 x 8 around its origin). Floor weapons (obj_debris_7, 8 x 8, 35 frames) and
// players are made by the tests. Every object's own events are off: the scripts are seen on their own.
class SeekingWorld : public kit::HeadlessWorld {
protected:
    // Sprite numbers lent to the test shapes: a box for room pieces and triggers, a body for the
    // seekers and a weapon shape.
    static constexpr int32_t kBox = spr_4;
    static constexpr int32_t kBody = spr_1;
    static constexpr int32_t kWeapon = spr_5;

    // Resources have to be complete before Build. The objects' own events are switched off after
    // it and before the first Frame, so no step or draw event of theirs runs in that frame. The
    // seeker is looked up last, and the helpers that use it need this function to have run.
    void BuildRoom(const std::vector<std::string>& art)
    {
        m_room = kit::ReadTextRoom(art, {{'Y', obj_trigger_199}, {'Z', obj_trigger_200}, {'@', obj_enemy_parent}});
        kit::FixtureWorld world;
        // The box is two pixels smaller than a cell with its origin in the middle, so it leaves a
        // pixel free on each side.
        world.AddSprite({kBox, "spr_box", kit::kCell - 2, kit::kCell - 2, 1, 7, 7})
            .SolidMask(kBox, kit::kCell - 2, kit::kCell - 2)
            .AddSprite({kBody, "spr_body", 8, 8, 1, 4, 4})
            .SolidMask(kBody, 8, 8)
            .AddSprite({kWeapon, "spr_weapon", 8, 8, 35, 4, 4})
            .SolidMask(kWeapon, 8, 8);
        world.Sound(snd_9, "snd_9");
        // Sprites an enemy may change to on a pickup; they have the same size as the body, so a
        // change of sprite does not alter what it touches.
        for (int32_t sprite : {spr_43, spr_110, spr_542, spr_625, spr_626, spr_647})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 1, 4, 4}).SolidMask(sprite, 8, 8);
        // LastObject refers to the object added just before, so the two flags have to be set
        // straight after each Object call.
        auto object = [&world](int32_t index, int32_t sprite) {
            world.Object(index, -1, 0, sprite);
            world.LastObject().collides = 1;
            world.LastObject().solid = 0;
        };
        kit::AddWorldPieces(world, kBox);
        for (int32_t index : kActors)
            object(index, kBody);
        object(obj_debris_7, kWeapon);
        object(obj_trigger_199, kBox);
        object(obj_trigger_200, kBox);
        // The player gets no sprite: only its position matters to these tests.
        world.Object(obj_player_parent, -1, 0, -1);
        world.Room(rm_1, m_room.width, m_room.height, m_room.placements);
        Build(world);
        WorldPiecesAsPlaceholders();
        for (int32_t index : kActors)
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(index, kind);
        for (int32_t index : {obj_debris_7, obj_player_parent})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(index, kind);
        Frame();
        m_seeker = Nth(obj_enemy_parent);
    }

    // Gives nullptr when there are not that many instances, so a test can assert on the result
    // before using it.
    GMLObjectInstance* Nth(int32_t object, size_t n = 0)
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return n < records.size() ? records[n]->instance : nullptr;
    }
    // A floor weapon of the frame (and rounds) at an offset from the seeker.
    GMLObjectInstance* Weapon(double dx, double dy, int32_t frame, int32_t ammo = 0)
    {
        GMLObjectInstance* weapon =
            Create(obj_debris_7, X(m_seeker) + dx, Y(m_seeker) + dy)->instance;
        gml::Var(weapon, gml::kSlot_image_index) = frame;
        gml::Var(weapon, gml::kSlot_ammo) = ammo;
        return weapon;
    }
    // The seeker as its state script leaves it: looking, due to scan.
    void Looking()
    {
        // With no target and the timer at 0, the next call scans at once. The values 5 and 1 are
        // marks that the Pickup test finds again on the armed enemy.
        gml::Var(m_seeker, gml::kSlot_has_target) = 0;
        gml::Var(m_seeker, gml::kSlot_alert_timer) = 0;
        gml::Var(m_seeker, gml::kSlot_flags) = 5;
        gml::Var(m_seeker, gml::kSlot_enemy_flag_106) = 1;
    }
    static double X(GMLObjectInstance* i) { return gml::Var(i, gml::kSlot_x).ToReal(); }
    static double Y(GMLObjectInstance* i) { return gml::Var(i, gml::kSlot_y).ToReal(); }
    static int32_t Int(GMLObjectInstance* i, int32_t slot) { return gml::Var(i, slot).ToInt(); }
    static int32_t Id(GMLObjectInstance* i) { return Int(i, gml::kSlot_id); }

    // The seeker's own object and the three other objects an armed enemy can be made from.
    static constexpr int32_t kActors[] = {obj_enemy_parent, obj_enemy_37, obj_enemy_parent_347, obj_enemy_349};
    kit::TextRoom m_room;
    GMLObjectInstance* m_seeker = nullptr;
};

const std::vector<std::string> kOpenRoom = {"........", "........", "...@....", "........", "........",
                                            "........", "........", "........"};

// Weapons to the seeker's right at the distances given; the expected answer is the place in `distances` of the
// weapon returned, -1 for -12324.
struct NthCase {
    const char* name;
    // The order of creation matters too: it decides which of two equally distant weapons comes
    // back.
    std::vector<double> distances; // negative: to the left
    int32_t n;
    int32_t expected;
};

std::ostream& operator<<(std::ostream& out, const NthCase& row) { return out << row.name; }

class NthNearest : public SeekingWorld, public testing::WithParamInterface<NthCase> {};

TEST_P(NthNearest, OrdersByDistance)
{
    const NthCase& row = GetParam();
    BuildRoom(kOpenRoom);
    std::vector<GMLObjectInstance*> weapons;
    for (double d : row.distances)
        weapons.push_back(Weapon(d, 0, 0));
    const GMLVarHandle found =
        gml::scr_instance_nth_nearest(m_seeker, m_seeker, gml::obj_debris_7, GMLVarHandle(row.n));
    EXPECT_EQ(found.ToInt(), row.expected < 0 ? -12324 : Id(weapons[size_t(row.expected)]));
    // The result is also left in a global, including the value for no instance.
    EXPECT_EQ(gml::Global(gml::kGlobal_nth_instance).ToInt(), found.ToInt());
}

INSTANTIATE_TEST_SUITE_P(
    Places, NthNearest,
    testing::Values(NthCase{"Nearest", {30, 10, 20}, 0, 1}, NthCase{"Farthest", {30, 10, 20}, 2, 0},
                    NthCase{"PastTheEnd", {30, 10, 20}, 3, -1}, NthCase{"NoInstance", {}, 0, -1},
                    NthCase{"DistanceZeroNeverReturned", {0, 20}, 0, -1},
                    NthCase{"DistanceZeroShiftsTheNext", {0, 20}, 1, 1},
                    NthCase{"TieFirstPlaceGivesTheLater", {10, -10, 30}, 0, 1},
                    NthCase{"TieSecondPlaceGivesTheLater", {10, -10, 30}, 1, 1}),
    [](const testing::TestParamInfo<NthCase>& info) { return std::string(info.param.name); });

// One scan from the seeker (at a cell centre) of one weapon three cells to its right with, in the cell between,
// nothing ('.'), a wall ('#') or a trigger ('Y', 'Z').
struct ChoiceCase {
    const char* name;
    Script script;
    char between;
    int32_t frame;
    bool chosen;
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& row) { return out << row.name; }

class Choice : public SeekingWorld, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choice, ByFrameAndSight)
{
    const ChoiceCase& row = GetParam();
    std::string line = "..@....";
    // The seeker is in cell 2 and the weapon, 48 px on, in cell 5, so a piece in cell 4 lies
    // across the line of sight.
    line[4] = row.between;
    BuildRoom({".......", line, "......."});
    Looking();
    GMLObjectInstance* weapon = Weapon(48, 0, row.frame);
    row.script(m_seeker, m_seeker);
    EXPECT_EQ(Int(m_seeker, gml::kSlot_has_target), row.chosen ? 1 : 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_weapon_claimed).ToInt(), row.chosen ? 1 : 0);
    // The timer is rearmed after a failed scan as well, so a seeker that found nothing does not
    // scan again at the next step.
    EXPECT_EQ(Int(m_seeker, gml::kSlot_alert_timer), 10);
    // A choice sets the seeker walking at once; without one there is no target or speed to
    // compare.
    if (row.chosen) {
        EXPECT_EQ(Int(m_seeker, gml::kSlot_target), Id(weapon));
        EXPECT_EQ(gml::Var(m_seeker, gml::kSlot_speed).ToReal(), 2);
        EXPECT_EQ(gml::Var(m_seeker, gml::kSlot_image_speed).ToReal(), 0.2);
    }
}

// The second family shows that the rule depends on the frame: trigger 199 hides a weapon of frame
// 1 but not one of frame 16, while a wall hides both. The boss looks past triggers altogether.
INSTANTIATE_TEST_SUITE_P(
    Families, Choice,
    testing::Values(ChoiceCase{"FirstTakesFrame7", gml::scr_enemy_seek_weapon, '.', 7, true},
                    ChoiceCase{"FirstNeverFrame8", gml::scr_enemy_seek_weapon, '.', 8, false},
                    ChoiceCase{"FirstBlockedByWall", gml::scr_enemy_seek_weapon, '#', 3, false},
                    ChoiceCase{"FirstBlockedByTrigger199", gml::scr_enemy_seek_weapon, 'Y', 3, false},
                    ChoiceCase{"FirstBlockedByTrigger200", gml::scr_enemy_seek_weapon, 'Z', 3, false},
                    ChoiceCase{"SecondTakesFrame1", gml::scr_enemy_seek_weapon_b, '.', 1, true},
                    ChoiceCase{"SecondNeverFrame2", gml::scr_enemy_seek_weapon_b, '.', 2, false},
                    ChoiceCase{"SecondFrame1BlockedByTrigger", gml::scr_enemy_seek_weapon_b, 'Y', 1, false},
                    ChoiceCase{"SecondFrame16PastTrigger", gml::scr_enemy_seek_weapon_b, 'Y', 16, true},
                    ChoiceCase{"SecondFrame16BlockedByWall", gml::scr_enemy_seek_weapon_b, '#', 16, false},
                    ChoiceCase{"BossPastTrigger", gml::scr_boss_seek_weapon, 'Z', 5, true},
                    ChoiceCase{"BossNeverFrame16", gml::scr_boss_seek_weapon, '.', 16, false}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

using Seeking = SeekingWorld;

TEST_F(Seeking, NearestVisibleFirstAndRescansEvery11Steps)
{
    BuildRoom({".......", "..@.#..", "......."});
    Looking();
    // The first scan finds an empty floor and sets the timer to 10. Calls 2 to 11 use it up even
    // though weapons now lie there, and call 12 is the next to scan.
    gml::scr_enemy_seek_weapon(m_seeker, m_seeker);
    EXPECT_EQ(Int(m_seeker, gml::kSlot_has_target), 0); // nothing on the floor yet
    // At 40 px this one is nearer than the other at 48, but the wall hides it, so the scan has to
    // go on to the second place.
    GMLObjectInstance* hidden = Weapon(40, 0, 0);
    GMLObjectInstance* seen = Weapon(0, 48, 0);
    for (int32_t call = 2; call <= 11; ++call) {
        gml::scr_enemy_seek_weapon(m_seeker, m_seeker);
        ASSERT_EQ(Int(m_seeker, gml::kSlot_has_target), 0) << call;
    }
    gml::scr_enemy_seek_weapon(m_seeker, m_seeker);
    EXPECT_EQ(Int(m_seeker, gml::kSlot_has_target), 1);
    EXPECT_EQ(Int(m_seeker, gml::kSlot_target), Id(seen));
    EXPECT_NE(Int(m_seeker, gml::kSlot_target), Id(hidden));
    // Two places were tried: place 0 held the hidden weapon and place 1 the visible one.
    EXPECT_EQ(Int(m_seeker, gml::kSlot_loop_index), 2);
}

// Without a weapon the seeker steps one pixel away from a player nearer than 64 px.
struct BackAwayCase {
    double playerDx;
    double moved;
};

class BackAway : public SeekingWorld, public testing::WithParamInterface<BackAwayCase> {};

TEST_P(BackAway, FromANearPlayer)
{
    const BackAwayCase& row = GetParam();
    BuildRoom(kOpenRoom);
    Looking();
    const double x = X(m_seeker);
    // No weapon is made, so the scan fails and the script comes to the part that backs away.
    Create(obj_player_parent, x + row.playerDx, Y(m_seeker));
    gml::scr_enemy_seek_weapon(m_seeker, m_seeker);
    EXPECT_EQ(X(m_seeker), x + row.moved);
    // The animation speed and the facing are checked only when the seeker has moved. Facing
    // follows the step: 0 to the right and 180 to the left.
    if (row.moved != 0) {
        EXPECT_EQ(gml::Var(m_seeker, gml::kSlot_image_speed).ToReal(), 0.1);
        EXPECT_EQ(gml::Var(m_seeker, gml::kSlot_facing).ToReal(), row.moved > 0 ? 0 : 180);
    }
}

// The limit itself is excluded: at 63.9 the seeker still steps back, at 64 it stays. A player on
// the right at 30 sends it to the left, so the sign of the step changes.
INSTANTIATE_TEST_SUITE_P(Distances, BackAway,
                         testing::Values(BackAwayCase{-40, 1}, BackAwayCase{-63.9, 1}, BackAwayCase{-64, 0},
                                         BackAwayCase{30, -1}));

// A touched weapon arms the seeker by its family's row; the seeker and the weapon are gone after the flush.
struct PickupCase {
    const char* name;
    Script script;
    int32_t frame;
    int32_t armed;  // the object made, -1 for none
    int32_t sprite; // of the armed enemy, or of the seeker that stays
    // Whether the seeker is still active between the script's end and the next frame; it is
    // checked only in rows that make an armed enemy.
    bool seekerActive;
};

std::ostream& operator<<(std::ostream& out, const PickupCase& row) { return out << row.name; }

class Pickup : public SeekingWorld, public testing::WithParamInterface<PickupCase> {};

TEST_P(Pickup, ArmsOnTouch)
{
    const PickupCase& row = GetParam();
    BuildRoom(kOpenRoom);
    Looking();
    // At 3 px the two 8 x 8 bodies overlap, so one call both chooses the weapon and picks it up.
    GMLObjectInstance* weapon = Weapon(3, 0, row.frame, 6);
    row.script(m_seeker, m_seeker);
    EXPECT_EQ(SoundLines(), std::vector<std::string>{"sound play 9 snd_9 gain 1"});
    if (row.armed >= 0) {
        // The script leaves the id of the enemy it made in the seeker's new_instance slot.
        GMLObjectInstance* made = gml::HostFindInstance(Int(m_seeker, gml::kSlot_new_instance));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(Int(made, gml::kSlot_object_index), row.armed);
        EXPECT_EQ(Int(made, gml::kSlot_sprite_index), row.sprite);
        // The rounds come from the weapon, while the two values after them are those that Looking
        // gave the seeker.
        EXPECT_EQ(Int(made, gml::kSlot_ammo), 6);
        EXPECT_EQ(Int(made, gml::kSlot_flags), 5);
        EXPECT_EQ(Int(made, gml::kSlot_enemy_flag_106), 1);
        EXPECT_EQ(Int(m_seeker, gml::kSlot_active), row.seekerActive ? 1 : 0);
    } else {
        EXPECT_EQ(Int(m_seeker, gml::kSlot_sprite_index), row.sprite);
    }
    // Both ids are read before the frame, since the instances themselves may be gone after it.
    const int32_t seekerId = Id(m_seeker);
    const int32_t weaponId = Id(weapon);
    Frame();
    EXPECT_FALSE(gml::instance_exists(GMLVarHandle(weaponId)));
    // Only the boss, which makes no new enemy, is still there after the flush.
    EXPECT_EQ(gml::instance_exists(GMLVarHandle(seekerId)), row.armed < 0);
}

INSTANTIATE_TEST_SUITE_P(
    Families, Pickup,
    testing::Values(PickupCase{"FirstFrame3", gml::scr_enemy_seek_weapon, 3, obj_enemy_37, spr_110, false},
                    PickupCase{"FirstFrame0", gml::scr_enemy_seek_weapon, 0, obj_enemy_parent, spr_43, false},
                    PickupCase{"SecondFrame1", gml::scr_enemy_seek_weapon_b, 1, obj_enemy_parent_347, spr_647, false},
                    PickupCase{"SecondFrame16", gml::scr_enemy_seek_weapon_b, 16, obj_enemy_349, spr_626, true},
                    PickupCase{"BossKeepsItself", gml::scr_boss_seek_weapon, 4, -1, spr_542, false}),
    [](const testing::TestParamInfo<PickupCase>& info) { return std::string(info.param.name); });

// Two seekers choose one weapon; the first to touch it takes it and the other starts looking again.
TEST_F(Seeking, AWeaponTakenByAnotherSendsTheSeekerLooking)
{
    BuildRoom({"........", "..@..@..", "........"});
    GMLObjectInstance* near = m_seeker;
    GMLObjectInstance* far = Nth(obj_enemy_parent, 1);
    Looking();
    // Looking prepares only the first seeker, so both are given an empty target and a timer due to
    // scan.
    for (GMLObjectInstance* seeker : {near, far}) {
        gml::Var(seeker, gml::kSlot_has_target) = 0;
        gml::Var(seeker, gml::kSlot_alert_timer) = 0;
    }
    Weapon(3, 0, 2);
    // The far seeker chooses before the near one takes the weapon, so it is left holding the id of
    // an instance that Frame then removes.
    gml::scr_enemy_seek_weapon(far, far);
    EXPECT_EQ(Int(far, gml::kSlot_has_target), 1);
    gml::scr_enemy_seek_weapon(near, near);
    Frame();
    // The near seeker has become the armed enemy for frame 2, which proves that the weapon is
    // really taken.
    ASSERT_NE(Nth(obj_enemy_37), nullptr);
    // Given a speed so that the 0 checked below must come from the script stopping it.
    gml::Var(far, gml::kSlot_speed) = 2;
    gml::scr_enemy_seek_weapon(far, far);
    EXPECT_EQ(Int(far, gml::kSlot_has_target), 0);
    EXPECT_EQ(gml::Var(far, gml::kSlot_speed).ToReal(), 0);
}

// A touched weapon of a frame the family arms no enemy for ends the script at once; the windows, solid for its
// tests, are left non-solid as at its normal end. Nothing is picked up.
TEST_F(Seeking, AnEarlyEndLeavesTheWindowsNonSolid)
{
    BuildRoom({"........", "...@....", "......w."});
    GMLObjectInstance* window = Nth(obj_window_55);
    ASSERT_NE(window, nullptr);
    // Frame 8 is above the highest frame of the first family, so a scan would never choose it;
    // that is why the target is set by hand in the next two lines.
    GMLObjectInstance* weapon = Weapon(3, 0, 8);
    gml::Var(m_seeker, gml::kSlot_has_target) = 1;
    gml::Var(m_seeker, gml::kSlot_target) = Id(weapon);
    gml::scr_enemy_seek_weapon(m_seeker, m_seeker);
    EXPECT_EQ(Int(window, gml::kSlot_solid), 0);
    EXPECT_TRUE(SoundLines().empty());
    EXPECT_EQ(Int(m_seeker, gml::kSlot_has_target), 1) << "no bounce after the early end";
    Frame();
    // Neither the weapon nor the seeker was marked for removal, so both outlive the frame.
    EXPECT_TRUE(gml::instance_exists(GMLVarHandle(Id(weapon))));
    EXPECT_TRUE(gml::instance_exists(GMLVarHandle(Id(m_seeker))));
}

// Heading down-right with a wall close on the right: only the horizontal speed turns and the weapon is given up.
TEST_F(Seeking, ABlockedSeekerReversesOnlyTheBlockedAxis)
{
    BuildRoom({"........", ".@#.....", "........", "........", "........", "........"});
    // Brings the seeker 2 px closer to the wall than the centre of its cell, so that its next step
    // to the right would be blocked while the way down is free.
    gml::Var(m_seeker, gml::kSlot_x) = 26;
    GMLObjectInstance* weapon = Weapon(48, 48, 0);
    gml::Var(m_seeker, gml::kSlot_has_target) = 1;
    // Direction 315 points down and to the right, since angles run counter-clockwise and y grows
    // downward. At speed 2 each axis gets about 1.41, both positive before the call.
    gml::Var(m_seeker, gml::kSlot_target) = Id(weapon);
    // Already under way: the speeds follow a new direction only at the next speed change.
    gml::Var(m_seeker, gml::kSlot_direction) = 315;
    gml::Var(m_seeker, gml::kSlot_speed) = 2;
    gml::scr_enemy_seek_weapon(m_seeker, m_seeker);
    // Only the signs are compared, because the rule is about which axis turns round and not about
    // how fast the seeker leaves.
    EXPECT_LT(gml::Var(m_seeker, gml::kSlot_hspeed).ToReal(), 0);
    EXPECT_GT(gml::Var(m_seeker, gml::kSlot_vspeed).ToReal(), 0);
    EXPECT_EQ(Int(m_seeker, gml::kSlot_has_target), 0);
}

} // namespace weapon_seeking_test
