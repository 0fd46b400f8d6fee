/*
 * Checks floor weapons and the mask collectible by running their create, step and draw handlers in
 * a small test world. A test first calls Ready, which registers the sprites and objects and builds
 * the room. It then makes an instance with a scripted list of random draws and reads the result
 * back from the instance's slots, the instance counts or the draw log. The scripts depend on the
 * order in which a handler draws its numbers, so a handler that draws in another order, or draws
 * more or fewer, changes the outcome. Globals such as the mask number and the unlock flags steer
 * the create events and are set before the create under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/effects/FloorWeapons.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"
#include "tests/support/SourcePaths.h"
#include "tests/support/ThrownAndFloorWeapons.h"
#include "tests/support/GoldenLines.h"

namespace {

using namespace worldtest;

TEST(FloorWeaponsLookup, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t object, kind;
        gml::GMLEventHandler handler;
    };
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    // Object 156 shares object 7's draw handler. The null row is an expectation too: object 7 has
    // no step event, so whatever changes from frame to frame must come from its draw.
    const Row rows[] = {
        {obj_debris_7, kCreate, &gml::obj_debris_7_create},     {obj_debris_7, kDraw, &gml::obj_debris_7_draw},
        {obj_debris_7, kStep, nullptr},                          {obj_debris_156, kCreate, &gml::obj_debris_156_create},
        {obj_debris_156, kStep, &gml::obj_debris_156_step},     {obj_debris_156, kDraw, &gml::obj_debris_7_draw},
        {obj_effect_813, kCreate, &gml::obj_effect_813_create}, {obj_effect_813, kDraw, &gml::obj_effect_813_draw},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, 0), row.handler)
            << "object " << row.object << " kind " << row.kind;
}

TEST(FloorWeaponsTables, AmmunitionAndExcludedFrames)
{
    EXPECT_EQ(gml::WeaponAmmoRows().size(), 8u);
    size_t always = 0;
    size_t byFlag = 0;
    // A negative flagIndex marks a frame that no flag can bring back; the others wait for one
    // progress flag. 12 + 16 = 28 rows, as many as there are frames from 7 to 34 on a 35-frame
    // sprite.
    for (const gml::ExcludedFrameRow& row : gml::ExcludedFrameRows()) {
        EXPECT_GT(row.frame, 6) << "frames 0 to 6 are always allowed";
        ++(row.flagIndex < 0 ? always : byFlag);
    }
    EXPECT_EQ(always, 12u);
    EXPECT_EQ(byFlag, 16u);
}

// Objects 7 and 156 on a 35-frame weapon sprite, 813 on a 27-frame mask sprite; the glints
// are sprites of their own.
class FloorWeapons : public WorldPiecesWorld {
protected:
    // Must come before any Make, since the objects and their sprites are registered here.
    void Ready()
    {
        m_moreRecords = [](kit::FixtureWorld& world) {
            world.AddSprite({spr_12, "spr_weapons", 8, 8, 35, 4, 4});
            world.AddSprite({spr_22, "spr_masks", 8, 8, 27, 4, 4});
            world.AddSprite({spr_1486, "spr_1486", 8, 8, 35, 4, 4});
            world.AddSprite({spr_1488, "spr_1488", 8, 8, 2, 4, 4});
            world.Object(obj_debris_7, -1, 0, spr_12);
            world.Object(obj_debris_156, -1, 0, spr_12);
            world.Object(obj_effect_813, -1, 0, spr_22);
        };
        kit::UseThrownAndFloorWeapons();
        BuildRoom({"........", "........"});
        // Mask 0 adds no choice draw to a weapon's create, unlike 3 and 17, so scripts need no
        // entry for it unless a test sets another mask.
        gml::Global(gml::kGlobal_mask_number) = 0;
    }
    // The draw of random(n) that gives floor(random(n)) = k.
    static int32_t Pick(int32_t k, int32_t n) { return int32_t((k + 0.5) * 32768 / n); }
    // ach_new_friends_progress as 16 flags, those listed set.
    static void Progress(std::vector<int32_t> set)
    {
        gml::GMLVarHandle& flags = gml::Global(gml::kGlobal_ach_new_friends_progress);
        // All 16 flags are written first, so an index missing from the list reads 0 whatever the
        // global held before.
        for (int32_t i = 0; i < 16; ++i)
            flags.Index(i) = 0;
        for (int32_t i : set)
            flags.Index(i) = 1;
    }
    // Runs one frame and returns just the lines it added: the log keeps growing, so its length
    // beforehand marks where the new lines start.
    std::vector<std::string> FrameLines()
    {
        const size_t before = Draws().Lines().size();
        Frame();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
};

// A floor weapon made without a frame: the angle, the frame draws until one is allowed, the mask's choice, then
// the glint phase.
struct RandomWeaponCase {
    const char* name;
    int32_t mask;
    std::vector<int32_t> flags;
    // Each entry but the last has to be a frame the create rejects; otherwise scripted draws are
    // left over and the draw count check fails.
    std::vector<int32_t> frameDraws;
    int32_t choice; // -1: no choice drawn; else the candidate's place
    int32_t frame;
    // Belongs to the final frame, not the drawn one: Mask17 draws frame 0, which carries 24, but
    // ends on frame 5 with 0.
    int32_t ammo;
};

class RandomWeapon : public FloorWeapons, public testing::WithParamInterface<RandomWeaponCase> {};

TEST_P(RandomWeapon, KeepsTheFirstAllowedFrame)
{
    const RandomWeaponCase& row = GetParam();
    Ready();
    Progress(row.flags);
    gml::Global(gml::kGlobal_mask_number) = row.mask;
    // Half of a full turn, hence the image_angle of 180 below.
    std::vector<int32_t> draws{kHalf};
    for (int32_t frame : row.frameDraws)
        draws.push_back(Pick(frame, 35));
    // The choice picks evenly among four candidates for mask 17 and three for mask 3, and replaces
    // the frame drawn before it.
    if (row.choice >= 0)
        draws.push_back(Pick(row.choice, row.mask == 17 ? 4 : 3));
    // A quarter of 360 gives the glint phase, kept in facing, its value of 90.
    draws.push_back(DrawOf(0.25));
    const int32_t drawn = GetRandomDrawCount();
    gml::GMLObjectInstance* weapon = Make(obj_debris_7, 40, 8, draws);
    // Equality shows that rejection stopped at the first allowed frame and that masks without
    // candidates draw no choice.
    EXPECT_EQ(GetRandomDrawCount() - drawn, int32_t(draws.size()));
    EXPECT_EQ(Int(weapon, gml::kSlot_image_index), row.frame);
    EXPECT_EQ(Int(weapon, gml::kSlot_ammo), row.ammo);
    EXPECT_EQ(Real(weapon, gml::kSlot_image_angle), 180);
    EXPECT_EQ(Real(weapon, gml::kSlot_facing), 90);
    EXPECT_EQ(Real(weapon, gml::kSlot_image_speed), 0);
}

// The flags show in pairs of cases: frame 8 is rejected with no flags but accepted with flag 0,
// and frame 7 needs flag 15. Frame 23 stays out with all 16 set.
INSTANTIATE_TEST_SUITE_P(
    Cases, RandomWeapon,
    testing::Values(RandomWeaponCase{"RejectedFramesFirst", 0, {}, {13, 8, 34, 27, 3}, -1, 3, 0},
                    RandomWeaponCase{"Frame0", 0, {}, {0}, -1, 0, 24},
                    RandomWeaponCase{"Frame6", 0, {}, {6}, -1, 6, 2},
                    RandomWeaponCase{"UnlockedFrame7", 0, {15}, {7}, -1, 7, 13},
                    RandomWeaponCase{"OtherFlagLeaves7Out", 0, {0}, {7, 8}, -1, 8, 0},
                    RandomWeaponCase{"AlwaysOutWhatEverTheFlags", 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                                                                      14, 15},
                                     {23, 12}, -1, 12, 32},
                    RandomWeaponCase{"Mask17", 17, {}, {0}, 3, 5, 0},
                    RandomWeaponCase{"Mask17First", 17, {}, {6}, 0, 2, 0},
                    RandomWeaponCase{"Mask3", 3, {}, {4}, 2, 6, 2},
                    RandomWeaponCase{"Mask3Second", 3, {}, {4}, 1, 1, 6}),
    CaseName<RandomWeaponCase>);

// Object 156 keeps its placement's frame; only frame 23 drips, 3 px along its angle, on a draw of 2 in round(random(5)).
TEST_F(FloorWeapons, Only23DripsOneStepInFive)
{
    Ready();
    // This create takes two draws and no frame draw, unlike object 7's.
    gml::GMLObjectInstance* weapon = Make(obj_debris_156, 40, 8, {0, 0});
    ScriptRandom({0, 0}); // the create again, after the placement's frame
    // Set before the second create, which must leave frame 9 alone and look up its ammunition, 30.
    Slot(weapon, gml::kSlot_image_index) = 9;
    gml::obj_debris_156_create(weapon, weapon);
    EXPECT_EQ(Int(weapon, gml::kSlot_ammo), 30);
    EXPECT_EQ(Int(weapon, gml::kSlot_image_index), 9);
    const int32_t drawn = GetRandomDrawCount();
    Frame();
    EXPECT_EQ(GetRandomDrawCount(), drawn) << "no draw off frame 23";
    Slot(weapon, gml::kSlot_image_index) = 23;
    // At 90 degrees the drip lands straight up, and y grows downwards: 8 - 3 = 5.
    Slot(weapon, gml::kSlot_image_angle) = 90;
    const size_t gore = Count(obj_gore_849);
    // random(5) rounds to 2 between 1.5 and 2.5, one fifth of its range. A draw of 0.2 gives 1 and
    // misses; 0.4 gives 2 and drips.
    FrameWith({DrawOf(0.2)}); // round(1) = 1
    EXPECT_EQ(Count(obj_gore_849), gore);
    FrameWith({DrawOf(0.4)}); // round(2) = 2
    // Stops the test here if nothing dripped, since back() on an empty list is undefined.
    ASSERT_EQ(Count(obj_gore_849), gore + 1);
    gml::GMLObjectInstance* drip = All(obj_gore_849).back();
    EXPECT_NEAR(Real(drip, gml::kSlot_x), 40, 1e-9);
    EXPECT_NEAR(Real(drip, gml::kSlot_y), 5, 1e-9);
}

// The mask collectible's create: unlocked masks go, 26 goes without either flag, a mask past the array stays.
struct MaskCase {
    const char* name;
    int32_t mask;
    bool unlocked;
    int32_t flag617;
    int32_t shoulder;
    bool kept;
};

class MaskCollectible : public FloorWeapons, public testing::WithParamInterface<MaskCase> {};

TEST_P(MaskCollectible, GoneWhenUnlocked)
{
    const MaskCase& row = GetParam();
    Ready();
    gml::GMLVarHandle& unlocked = gml::Global(gml::kGlobal_masks_unlocked);
    // Fills entries 0 to 26. Mask 40 has no entry, and its case leaves unlocked false so that none
    // is written.
    for (int32_t i = 0; i < 27; ++i)
        unlocked.Index(i) = 0;
    if (row.unlocked)
        unlocked.Index(row.mask) = 1;
    gml::Global(gml::kGlobal_game_flag_617) = row.flag617;
    gml::Global(gml::kGlobal_pad_shoulder_layout) = row.shoulder;
    // This create runs before the mask is chosen, so the frame is set afterwards and the create
    // called again. Each run takes one draw, which is why the script is supplied twice.
    gml::GMLObjectInstance* mask = Make(obj_effect_813, 40, 8, {0});
    ScriptRandom({0});
    Slot(mask, gml::kSlot_image_index) = row.mask;
    gml::obj_effect_813_create(mask, mask);
    Frame();
    EXPECT_EQ(Count(obj_effect_813), row.kept ? 1u : 0u);
}

// For mask 26 either global is enough to keep it, so each is tried alone with the other at 0.
INSTANTIATE_TEST_SUITE_P(Cases, MaskCollectible,
                         testing::Values(MaskCase{"Locked", 4, false, 0, 0, true},
                                         MaskCase{"Unlocked", 4, true, 0, 0, false},
                                         MaskCase{"Last26WithoutFlags", 26, false, 0, 0, false},
                                         MaskCase{"Last26WithFlag617", 26, false, 1, 0, true},
                                         MaskCase{"Last26WithShoulderLayout", 26, false, 0, 1, true},
                                         MaskCase{"PastTheArray", 40, false, 0, 0, true}),
                         CaseName<MaskCase>);

// One frame's draws: a floor weapon (shadow, raised body, glint), a mask with a player 10 px away (raised with its
// glint) and a mask far from the player (plain).
TEST_F(FloorWeapons, DrawsShadowBodyAndGlint)
{
    Ready();
    // Angle 0, frame 2, phase 0. Frame 2 is below 7 and so accepted at once, which keeps the
    // script at three draws.
    gml::GMLObjectInstance* weapon = Make(obj_debris_7, 24, 8, {0, Pick(2, 35), 0});
    Slot(weapon, gml::kSlot_facing) = 60;
    gml::GMLObjectInstance* near = Make(obj_effect_813, 72, 8, {0});
    Slot(near, gml::kSlot_image_index) = 3;
    Slot(near, gml::kSlot_facing) = 30;
    // 38 px across and 16 px down from the player, about 41 px away, against 10 px for the near
    // mask.
    gml::GMLObjectInstance* far = Make(obj_effect_813, 120, 24, {0});
    Slot(far, gml::kSlot_image_index) = 5;
    Make(obj_player_parent, 82, 8);
    const std::vector<std::string> lines = FrameLines();
    KIT_EXPECT_GOLDEN(lines, std::string(EFFECTS_GOLDEN_DIR) + "/floor_weapons_draw.txt");
    // The phase moves on by 4 in the frame for the weapon and the near mask, 60 to 64 and 30 to
    // 34. The far mask shows no glint and its phase stays at 0.
    EXPECT_EQ(Real(weapon, gml::kSlot_facing), 64);
    EXPECT_EQ(Real(near, gml::kSlot_facing), 34);
    EXPECT_EQ(Real(far, gml::kSlot_facing), 0);
}

} // namespace
