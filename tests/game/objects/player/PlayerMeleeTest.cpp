/*
 * Checks what one step of the player's body does to the windows and enemies in front of it. A test
 * lays out the room in letter art, sets the body sprite that picks the blow, scripts the random
 * numbers and calls Step. The body lunges forward and is put back, so many tests end by checking
 * that x is still 24. Scripted draws have to follow the handler's order; a test that scripts an
 * upper bound instead of an exact count calls DrainRandom afterwards. Tables with rows for both
 * obj_player and object 694 pin down where the two differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/EnemyParent.h"
#include "game/objects/front_end/results/ResultsScreen.h"
#include "game/objects/player/ObjPlayer.h"
#include "game/objects/player/ObjPlayerVariant694.h"
#include "game/objects/player/PlayerMelee.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/game/objects/player/MeleeWorld.h"

namespace {

using namespace playertest;
using gml::Global;

// The player at (24, 24) facing right: its body (8 x 8) lunges to x 36, then 48. A window in the next cell
// (32..48) meets the first lunge, an enemy in the cell after it (48..64) the second.
const std::vector<std::string> kSwingArt = {".....", ".PWE.", "....."};
// The enemy's centre is 3 * 16 + 8 = 56 across and 16 + 8 = 24 down, the (56, 24) in the expected
// calls. With no window in the way, the draws scripted for a kill hold nothing for shards.
const std::vector<std::string> kKillArt = {".....", ".P.E.", "....."};

// Puts the calls on one line, so a case can state them, order included, as a plain string. "a" and
// "b" give "a, b", and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines)
        joined += (joined.empty() ? "" : ", ") + line;
    return joined;
}

// The handlers are called directly, past the event dispatch, so the choice by object_index has to
// be made here. Without it a 694 row would run obj_player's step and test the wrong rules.
void Step(gml::GMLObjectInstance* player)
{
    if (player->GetVariable(gml::kSlot_object_index)->ToInt() == kVariant694)
        gml::obj_player_variant_694_step(player, player);
    else
        gml::obj_player_step(player, player);
}

// ---- Groups: which sweeps a body sprite starts ----

struct GroupCase {
    const char* name;
    const gml::GMLVarHandle* sprite;
    // Goes into global.mask_number. With 2, sprite 133 starts the lethal sweep before the other
    // two; by itself it starts nothing, as the sprite 1 row shows.
    int32_t mask;
    const char* calls; // the fakes' calls: the "Windows" statistic, the line test, the knock-down resistance
    int32_t shake;     // the last window break's: 4 in group 1, 2 in groups 2 and 3, 0 for none
};

class PlayerGroups : public MeleeWorld, public testing::WithParamInterface<GroupCase> {};

// The enemy's line is blocked, so a lethal sweep only marks it active. It resists a knock-down, and its
// resistance check puts a fresh window in place, which only a later sweep (group 3) can break.
TEST_P(PlayerGroups, TheBodySpriteStartsItsSweepsInOrder)
{
    const GroupCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready(kSwingArt);
    m_blocked.insert(First(obj_enemy_28));
    // Logged so the case can see when the check runs. Returning 1 keeps the enemy standing, so no
    // line test or knock-down draws follow. A window is made when none is left, which holds at the
    // first check because an earlier lunge has broken the one from the art.
    FakeStub("scr_enemy_resists_knockdown", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
        m_calls.push_back("resists");
        if (InstancesOf(obj_window_55).empty())
            Create(obj_window_55, Centre(2), Centre(1));
        return gml::GMLVarHandle(1);
    });
    Global(gml::kGlobal_mask_number) = c.mask;
    Global(gml::kGlobal_screen_shake) = 0;
    Slot(player, gml::kSlot_sprite_index) = *c.sprite;
    // A window takes 49 draws: two for each of its 24 shards and one for the choice of glass
    // sound. Two windows need 98, and rows that break fewer leave the rest to DrainRandom.
    ScriptRandom(Halves(2 * 49)); // the shards and glass sound of two windows at most
    Step(player);
    DrainRandom();
    EXPECT_EQ(Joined(m_calls), c.calls);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToInt(), c.shake);
    EXPECT_EQ(Real(player, gml::kSlot_x), 24) << "back where the walk left it";
}

// The first row shows the whole chain: group 1 breaks the art's window and has its line test
// blocked, group 2 asks for resistance and so brings the second window, and group 3 breaks that
// one, leaving the shake at 2 rather than 4. Sprite 281 has no group 3, so its new window stays
// and the statistic appears once. Sprite 40 has group 3 alone and touches no enemy.
INSTANTIATE_TEST_SUITE_P(
    ObjPlayer, PlayerGroups,
    testing::Values(
        GroupCase{"Mask2Sprite133RunsOneTwoThree", &gml::spr_133, 2,
                  "stat Windows, line 28 (56, 24), resists, stat Windows", 2},
        GroupCase{"Sprite133WithoutMask2KnocksDownThenBreaks", &gml::spr_133, 0, "stat Windows, resists, stat Windows",
                  2},
        GroupCase{"Sprite1101KnocksDownThenBreaks", &gml::spr_1101, 0, "stat Windows, resists, stat Windows", 2},
        GroupCase{"Sprite281KnocksDownOnly", &gml::spr_281, 0, "stat Windows, resists", 2},
        GroupCase{"Sprite4Kills", &gml::spr_4, 0, "stat Windows, line 28 (56, 24)", 4},
        GroupCase{"Sprite134Kills", &gml::spr_134, 0, "stat Windows, line 28 (56, 24)", 4},
        GroupCase{"Sprite40BreaksWindowsOnly", &gml::spr_40, 0, "stat Windows", 2},
        GroupCase{"WalkingBodyNone", &gml::spr_1, 2, "", 0}),
    CaseName<GroupCase>);

struct VariantGroupCase {
    const char* name;
    const gml::GMLVarHandle* sprite;
    int32_t mask;
    const char* sounds; // the window's: sounds 22, 23 and 11 whatever plays
    int32_t shake;
};

class Variant694Groups : public MeleeWorld, public testing::WithParamInterface<VariantGroupCase> {};

// The room holds a window and no enemy, so what is left to see is whether a sweep ran and which
// kind: shake 4 from a lethal sweep, 2 from a knock-down, 0 from none.
TEST_P(Variant694Groups, FewerSpritesSweepAndNoneBreaksWindowsOnly)
{
    const VariantGroupCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready({".....", ".PW..", "....."}, kVariant694);
    Global(gml::kGlobal_mask_number) = c.mask;
    Global(gml::kGlobal_screen_shake) = 0;
    Slot(player, gml::kSlot_sprite_index) = *c.sprite;
    // 48 is two draws for each of the 24 shards. The 49th of obj_player's window is missing, since
    // this object plays its three glass sounds without choosing between them.
    ScriptRandom(Halves(48));
    Step(player);
    DrainRandom();
    EXPECT_EQ(SoundsPlayed(), c.sounds);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToInt(), c.shake);
    EXPECT_TRUE(m_calls.empty()) << "no statistic";
    EXPECT_EQ(Real(player, gml::kSlot_x), 24);
}

// Sprites 134 and 40 start a sweep for obj_player in the table above and nothing here, so the two
// objects need their own lists of sprites. With mask 2, sprite 133 runs a lethal sweep first,
// which takes the window before the knock-down can and leaves the shake at 4.
INSTANTIATE_TEST_SUITE_P(Variant694, Variant694Groups,
                         testing::Values(VariantGroupCase{"Mask2Sprite133Kills", &gml::spr_133, 2, "22 23 11", 4},
                                         VariantGroupCase{"Sprite133KnocksDown", &gml::spr_133, 0, "22 23 11", 2},
                                         VariantGroupCase{"Sprite281KnocksDown", &gml::spr_281, 0, "22 23 11", 2},
                                         VariantGroupCase{"Sprite4Kills", &gml::spr_4, 0, "22 23 11", 4},
                                         VariantGroupCase{"Sprite134None", &gml::spr_134, 0, "", 0},
                                         VariantGroupCase{"Sprite1295None", &gml::spr_1295, 0, "", 0},
                                         VariantGroupCase{"Sprite1283None", &gml::spr_1283, 0, "", 0},
                                         VariantGroupCase{"Sprite1282None", &gml::spr_1282, 0, "", 0},
                                         VariantGroupCase{"Sprite1284None", &gml::spr_1284, 0, "", 0},
                                         VariantGroupCase{"Sprite40NoWindowsOnlySweep", &gml::spr_40, 0, "", 0}),
                         CaseName<VariantGroupCase>);

// ---- Windows ----

struct ShardCase {
    const char* name;
    std::vector<std::string> art;
    double facing;
    int32_t window;
    // The shards are laid along the window from its own position: across for a row window, down
    // for a column one. The 24th is 23 gaps from the first, and 34.5 / 23 is 1.5 px a gap.
    double firstDx, firstDy, lastDx, lastDy; // the first and the 24th shard from the window
    double direction;                        // every shard's, with the middle draw (the spread is +-8)
};

class WindowShards : public MeleeWorld, public testing::WithParamInterface<ShardCase> {};

TEST_P(WindowShards, FlyAwayFromWhereThePlayerStood)
{
    const ShardCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready(c.art, obj_player, c.facing);
    Slot(player, gml::kSlot_sprite_index) = gml::spr_40;
    // Read before the step, which swaps the window for its broken object.
    const double wx = Real(First(c.window), gml::kSlot_x), wy = Real(First(c.window), gml::kSlot_y);
    ScriptRandom(Halves(49));
    Step(player);
    const std::vector<gml::InstanceRecord*> shards = InstancesOf(obj_glass_shard);
    ASSERT_EQ(shards.size(), 24u);
    EXPECT_EQ(Real(shards[0]->instance, gml::kSlot_x) - wx, c.firstDx);
    EXPECT_EQ(Real(shards[0]->instance, gml::kSlot_y) - wy, c.firstDy);
    EXPECT_EQ(Real(shards[23]->instance, gml::kSlot_x) - wx, c.lastDx);
    EXPECT_EQ(Real(shards[23]->instance, gml::kSlot_y) - wy, c.lastDy);
    for (gml::InstanceRecord* shard : shards) {
        // A half draw puts the random spread at its middle, so the direction comes out exact and
        // can be compared without a range.
        EXPECT_DOUBLE_EQ(Degrees(Real(shard->instance, gml::kSlot_direction)), c.direction);
        EXPECT_DOUBLE_EQ(Real(shard->instance, gml::kSlot_speed), 2.5);
    }
    EXPECT_EQ(Count(c.window), 0);
    EXPECT_EQ(Count(c.window == obj_window_55 ? obj_window_broken_56 : obj_window_broken_58), 1);
    EXPECT_EQ(m_calls, std::vector<std::string>{"stat Windows"});
}

// Directions are GML's, with 90 up the screen and 270 down. A row window sends its shards up or
// down and a column window left or right, to the far side from the player's place before the
// lunge.
INSTANTIATE_TEST_SUITE_P(
    Sides, WindowShards,
    testing::Values(ShardCase{"RowWindowBelowThePlayer", {"...", ".P.", ".W."}, 270, obj_window_55, 0, 0, 34.5, 0, 270},
                    ShardCase{"RowWindowAboveThePlayer", {".W.", ".P.", "..."}, 90, obj_window_55, 0, 0, 34.5, 0, 90},
                    ShardCase{"ColumnWindowLeftOfThePlayer", {"VP."}, 180, obj_window_57, 0, 0, 0, 34.5, 180},
                    ShardCase{"ColumnWindowRightOfThePlayer", {".PV"}, 0, obj_window_57, 0, 0, 0, 34.5, 0}),
    CaseName<ShardCase>);

struct SideCase {
    const char* name;
    double windowAbove; // the row window's y this far above the player's
    double direction;
};

class WindowSide : public MeleeWorld, public testing::WithParamInterface<SideCase> {};

// The test is saved_y < window y + 2: a window 2 px above counts the player as below it.
TEST_P(WindowSide, TheTwoPixelBoundary)
{
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."});
    Slot(player, gml::kSlot_sprite_index) = gml::spr_40;
    Create(obj_window_55, Real(player, gml::kSlot_x) + 8, Real(player, gml::kSlot_y) - GetParam().windowAbove);
    ScriptRandom(Halves(49));
    Step(player);
    ASSERT_EQ(Count(obj_glass_shard), 24);
    EXPECT_DOUBLE_EQ(Degrees(Real(InstancesOf(obj_glass_shard)[0]->instance, gml::kSlot_direction)),
                     GetParam().direction);
}

// The player stands at y 24. A window 2 above is at 22 and 24 < 22 + 2 fails, so the player counts
// as below and the shards fly up, 90. One above is at 23 and 24 < 25 holds, so they fly down, 270.
INSTANTIATE_TEST_SUITE_P(Boundary, WindowSide,
                         testing::Values(SideCase{"TwoAboveCountsAsBelow", 2, 90},
                                         SideCase{"OneAboveCountsAsAbove", 1, 270}),
                         CaseName<SideCase>);

struct TwoWindowsCase {
    const char* name;
    int32_t object;
    bool glassPlaying; // sound 22 plays before the step
    const char* sounds;
};

class TwoWindows : public MeleeWorld, public testing::WithParamInterface<TwoWindowsCase> {};

TEST_P(TwoWindows, GlassSoundsOfOneStep)
{
    const TwoWindowsCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready({"......", ".PW...", "......"}, c.object);
    Slot(player, gml::kSlot_sprite_index) = gml::spr_40;
    Global(gml::kGlobal_mask_number) = 0;
    // The second window stands 4 px past the centre of the first one's cell, so the same step
    // reaches both. Object 694 has no windows-only sweep for sprite 40, so it swings with 281
    // instead.
    Create(obj_window_57, Centre(2) + 4, Centre(1));
    if (c.object == kVariant694)
        Slot(player, gml::kSlot_sprite_index) = gml::spr_281;
    // This sound heads the played list too. The lone 22 expected of obj_player is therefore the
    // one started here, with no glass sound added, and 694's seven sounds are this one plus 22 23
    // 11 for each of two windows.
    if (c.glassPlaying)
        gml::sound_play(gml::snd_22.ToSound());
    ScriptRandom(Halves(2 * 49));
    Step(player);
    DrainRandom();
    EXPECT_EQ(Count(obj_window_55) + Count(obj_window_57), 0);
    EXPECT_EQ(SoundsPlayed(), c.sounds);
    EXPECT_EQ(Real(player, gml::kSlot_x), 24);
}

// The middle draw of choose(22, 23) picks 23.
INSTANTIATE_TEST_SUITE_P(
    Sounds, TwoWindows,
    testing::Values(TwoWindowsCase{"PlayerOneGlassSound", obj_player, false, "23"},
                    TwoWindowsCase{"PlayerNoneWhileTwentyTwoPlays", obj_player, true, "22"},
                    TwoWindowsCase{"Variant694SixSoundsWhateverPlays", kVariant694, true, "22 22 23 11 22 23 11"}),
    CaseName<TwoWindowsCase>);

// ---- Lethal hits ----

// A kill's draws around those of the corpse's dressing (all kHalf): the blood, the corpse's speed, the
// replacement test of corpse sprite 10 (and obj_player's rare sprite-494 test), the dropped weapon's direction and
// speed.
std::vector<int32_t> KillDraws(const std::vector<int32_t>& dressing, int32_t object, bool corpse10, bool armed)
{
    std::vector<int32_t> draws = Then(Halves(kMeleeBloodDraws), dressing);
    // Worked through: an armed enemy struck by obj_player into sprite 10 gives 1 + 2 + 2 = 5 draws
    // after the dressing, the same blow by 694 gives 1 + 1 + 2 = 4, and a dog, without a weapon or
    // sprite 10, gives 1. A count that is off shifts the later draws onto the wrong decisions.
    const int32_t tail = 1 + (corpse10 ? (object == obj_player ? 2 : 1) : 0) + (armed ? 2 : 0);
    return Then(draws, Halves(tail));
}

class MeleeKill : public MeleeWorld {
protected:
    // The fakes' calls but the line tests and gun choices every kill makes.
    std::string TellingCalls()
    {
        std::vector<std::string> telling;
        for (const std::string& call : m_calls)
            if (call.rfind("line ", 0) != 0 && call.rfind("gun ", 0) != 0)
                telling.push_back(call);
        return Joined(telling);
    }
};

struct CorpseCase {
    const char* name;
    int32_t object;
    const gml::GMLVarHandle* blow;
    char enemy; // its letter in the art
    // Goes into m_altSet. For obj_player, sprite 133 leaves the sprite 635 corpse when it is set,
    // and sprite 641 leaves an undressed one when it is not; object 694 gives 635 for sprite 641
    // without it.
    bool altSet;
    // How many there are depends on the blow: two for a blunt one, three for the knife, four for
    // the cleaver, none when the corpse is left undressed. A dog takes one under a blunt blow.
    std::vector<int32_t> dressing;
    const gml::GMLVarHandle* corpseSprite; // null: the corpse keeps its own
    double frame;
    const char* sounds;
    const char* calls;
    const gml::GMLVarHandle* blowAfter; // the player's sprite after the kill
};

class LethalCorpse : public MeleeKill, public testing::WithParamInterface<CorpseCase> {};

TEST_P(LethalCorpse, SpriteFrameAndSoundsByTheBlow)
{
    const CorpseCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready({".....", std::string(".P.") + c.enemy + ".", "....."}, c.object);
    m_altSet = c.altSet;
    // Needed for the sprite 133 rows: without it that sprite would start with a knock-down sweep
    // and leave no corpse.
    Global(gml::kGlobal_mask_number) = 2;
    Slot(player, gml::kSlot_sprite_index) = *c.blow;
    const bool dog = c.enemy == 'D';
    // Compares handle addresses, not values. That works because the table stores the address of
    // gml::spr_10 itself; a row pointing at a copy would script too few draws.
    const bool corpse10 = c.corpseSprite == &gml::spr_10;
    ScriptRandom(KillDraws(c.dressing, c.object, corpse10, !dog));
    Step(player);
    EXPECT_EQ(Count(obj_enemy_parent), 0);
    ASSERT_EQ(Count(obj_corpse), 1);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    if (c.corpseSprite) {
        EXPECT_TRUE(Slot(corpse, gml::kSlot_sprite_index) == *c.corpseSprite);
    }
    EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_image_index), c.frame);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 0) << "away from where the player stood";
    EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_speed), 2);
    EXPECT_EQ(SoundsPlayed(), c.sounds);
    EXPECT_EQ(TellingCalls(), c.calls);
    EXPECT_EQ(Count(obj_thrown_weapon), dog ? 0 : 1) << "a dog has no weapon to drop";
    EXPECT_TRUE(Slot(player, gml::kSlot_sprite_index) == *c.blowAfter);
    EXPECT_EQ(Real(player, gml::kSlot_x), 24);
}

const std::vector<int32_t> kTwoHalves = {kHalf, kHalf};

// Read the rows against each other. The same blunt blow plays 6 17 and calls a gore script for
// obj_player, but plays 6 and calls nothing for 694. Draws 0 and 5958 move the corpse from frame 9
// to 6 and the burst's last two arguments from 0 to 1. Two blows also change the striker: 304 goes
// back to the walking body 1 and 303 becomes 302, while the rest keep their sprite.
INSTANTIATE_TEST_SUITE_P(
    Blows, LethalCorpse,
    testing::Values(
        CorpseCase{"PlayerBlunt", obj_player, &gml::spr_87, 'E', false, kTwoHalves, &gml::spr_10, 9, "6 17",
                   "scr_spawn_gore_burst_melee_offset 56 24 -180 0 0", &gml::spr_87},
        CorpseCase{"PlayerBluntBurstOnFrame6", obj_player, &gml::spr_87, 'E', false, {0, 5958}, &gml::spr_10, 6,
                   "6 17", "scr_spawn_gore_burst_melee_offset 56 24 -180 1 1", &gml::spr_87},
        CorpseCase{"VariantBluntOneSoundNoBurst", kVariant694, &gml::spr_87, 'E', false, kTwoHalves, &gml::spr_10, 9,
                   "6", "", &gml::spr_87},
        CorpseCase{"PlayerBluntOnDog", obj_player, &gml::spr_87, 'D', false, {kHalf}, &gml::spr_130, 4, "6 17",
                   "stat Dogs", &gml::spr_87},
        CorpseCase{"PlayerBatOnDog", obj_player, &gml::spr_4, 'D', false, kTwoHalves, &gml::spr_132, 5, "8",
                   "stat Dogs", &gml::spr_4},
        CorpseCase{"VariantDogNoStatistic", kVariant694, &gml::spr_1129, 'D', false, {kHalf}, &gml::spr_130, 4,
                   "6", "", &gml::spr_1129},
        CorpseCase{"PlayerBat", obj_player, &gml::spr_4, 'E', false, kTwoHalves, &gml::spr_63, 3, "8",
                   "scr_spawn_gore_burst_melee 56 24 -180 1", &gml::spr_4},
        CorpseCase{"VariantBatNoBurst", kVariant694, &gml::spr_4, 'E', false, kTwoHalves, &gml::spr_63, 3, "8", "",
                   &gml::spr_4},
        CorpseCase{"PlayerKnifeStopsTheBody", obj_player, &gml::spr_304, 'E', false, {kHalf, kHalf, kHalf},
                   &gml::spr_316, 1, "8", "", &gml::spr_1},
        CorpseCase{"PlayerBlunt303Becomes302", obj_player, &gml::spr_303, 'E', false, kTwoHalves, &gml::spr_10, 9,
                   "6 17", "scr_spawn_gore_burst_melee_offset 56 24 -180 0 0", &gml::spr_302},
        CorpseCase{"PlayerCleaver", obj_player, &gml::spr_167, 'E', false, {kHalf, kHalf, kHalf, kHalf},
                   &gml::spr_169, 2, "8 6", "scr_spawn_gore_burst_melee 56 24 -180 0", &gml::spr_167},
        CorpseCase{"PlayerCleaver1282", obj_player, &gml::spr_1282, 'E', false, {kHalf, kHalf, kHalf, kHalf},
                   &gml::spr_169, 2, "8 6", "scr_spawn_gore_burst_melee 56 24 -180 0", &gml::spr_1282},
        CorpseCase{"PlayerGoreCorpseWithTheSecondSet", obj_player, &gml::spr_133, 'E', true,
                   {kHalf, kHalf, kHalf, kHalf, kHalf, kHalf}, &gml::spr_635, 6, "6 17 6",
                   "scr_spawn_gore_burst_melee_offset 56 24 -180 1 1", &gml::spr_133},
        CorpseCase{"PlayerNoGoreCorpseWithoutIt", obj_player, &gml::spr_133, 'E', false, kTwoHalves, &gml::spr_10, 9,
                   "6 17", "scr_spawn_gore_burst_melee_offset 56 24 -180 0 0", &gml::spr_133},
        CorpseCase{"Player641WithoutTheSecondSet", obj_player, &gml::spr_641, 'E', false, {}, nullptr, 0, "", "",
                   &gml::spr_641},
        CorpseCase{"Variant641GoreCorpseForAll", kVariant694, &gml::spr_641, 'E', false, {kHalf, kHalf, kHalf, kHalf},
                   &gml::spr_635, 6, "6", "", &gml::spr_641},
        CorpseCase{"Variant392IsKilled", kVariant694, &gml::spr_87, 'Y', false, kTwoHalves, &gml::spr_10, 9, "6", "",
                   &gml::spr_87}),
    CaseName<CorpseCase>);

struct BlockedCase {
    const char* name;
    int32_t object;
    const gml::GMLVarHandle* blow;
    char enemy;
    // Puts the enemy behind a wall as far as the fake line test goes. The 162 and 392 rows leave
    // it false, since there the enemy's type alone spares it.
    bool lineBlocked;
    int32_t active;
    const gml::GMLVarHandle* mask;
    const char* calls;
};

class LethalBlocked : public MeleeKill, public testing::WithParamInterface<BlockedCase> {};

// Mask 2: sprite 133 also starts the knock-down sweep, which object 694's blocked hit skips.
TEST_P(LethalBlocked, TheEnemyLivesAndThePlayerIsBack)
{
    const BlockedCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready({".....", std::string(".P.") + c.enemy + ".", "....."}, c.object);
    gml::GMLObjectInstance* enemy = InstancesOf(obj_enemy_parent).at(0)->instance;
    if (c.lineBlocked)
        m_blocked.insert(enemy);
    Global(gml::kGlobal_mask_number) = 2;
    Slot(player, gml::kSlot_sprite_index) = *c.blow;
    Step(player);
    EXPECT_EQ(Count(obj_enemy_parent), 1);
    EXPECT_EQ(Count(obj_corpse), 0);
    EXPECT_EQ(Int(enemy, gml::kSlot_active), c.active);
    EXPECT_TRUE(Slot(enemy, gml::kSlot_mask_index) == *c.mask);
    EXPECT_EQ(Joined(m_calls), c.calls);
    EXPECT_EQ(Real(player, gml::kSlot_x), 24);
    EXPECT_EQ(Real(player, gml::kSlot_y), 24);
}

// obj_player marks the spared enemy active and gives it mask 101. With 694 the enemy ends with
// active 0 and mask 71, and the whole step is given up: sprite 133 with mask 2 would go on to a
// knock-down sweep, yet one line test is logged. Enemy 392 has no 694 row here, as that object
// kills it in the table above.
INSTANTIATE_TEST_SUITE_P(
    Cases, LethalBlocked,
    testing::Values(
        BlockedCase{"PlayerBehindAWall", obj_player, &gml::spr_4, 'E', true, 1, &gml::spr_101, "line 28 (56, 24)"},
        BlockedCase{"Player162Always", obj_player, &gml::spr_4, 'X', false, 1, &gml::spr_101, "line 162 (56, 24)"},
        BlockedCase{"Player392Always", obj_player, &gml::spr_4, 'Y', false, 1, &gml::spr_101, "line 392 (56, 24)"},
        BlockedCase{"VariantBehindAWallEndsTheStep", kVariant694, &gml::spr_133, 'E', true, 0, &gml::spr_71,
                    "line 28 (56, 24)"},
        BlockedCase{"Variant162EndsTheStep", kVariant694, &gml::spr_133, 'X', false, 0, &gml::spr_71,
                    "line 162 (56, 24)"}),
    CaseName<BlockedCase>);

TEST_F(MeleeKill, VariantEnemiesBeforeTheBlockedOneAreAlreadyDead)
{
    gml::GMLObjectInstance* player = Ready({".....", ".P.E.", "....."}, kVariant694);
    // Made after the art's enemy, so the sweep comes to it second: enemy 28 is dead by the time
    // 162 stops the step. The script holds one kill's draws, and the stop still has to put the
    // player back at x 24.
    Create(obj_enemy_162, Centre(3), Centre(1));
    Slot(player, gml::kSlot_sprite_index) = gml::spr_87;
    ScriptRandom(KillDraws(kTwoHalves, kVariant694, true, true));
    Step(player);
    EXPECT_EQ(Count(obj_enemy_28), 0);
    EXPECT_EQ(Count(obj_enemy_162), 1);
    EXPECT_EQ(Count(obj_corpse), 1);
    EXPECT_EQ(Real(player, gml::kSlot_x), 24);
}

struct PointsCase {
    const char* name;
    bool unarmed;
    int32_t combo;
    int32_t wantedBefore; // global.enemy_amount_583
    int32_t score;
    int32_t killPoints; // from 50
    int32_t bonus;
    const char16_t* popup;
    int32_t wanted;
    std::vector<std::u16string> statistics;
};

class LethalPoints : public MeleeKill, public testing::WithParamInterface<PointsCase> {};

TEST_P(LethalPoints, IntoTheCombo)
{
    const PointsCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready(kKillArt);
    gml::GMLObjectInstance* enemy = First(obj_enemy_28);
    // Sprite 34 makes the enemy count as unarmed: half the points, no weapon dropped and so two
    // draws fewer.
    if (c.unarmed)
        Slot(enemy, gml::kSlot_sprite_index) = gml::spr_34;
    for (int32_t global : {gml::kGlobal_score, gml::kGlobal_bonus_points, gml::kGlobal_combo_count,
                           gml::kGlobal_kill_count})
        Global(global) = 0;
    Global(gml::kGlobal_kill_points) = 50;
    Global(gml::kGlobal_enemy_amount_583) = c.wantedBefore;
    Global(gml::kGlobal_combo_multiplier) = c.combo;
    Global(gml::kGlobal_stats_list).SetList(gml::ds_list_create());
    Slot(player, gml::kSlot_sprite_index) = gml::spr_87;
    ScriptRandom(KillDraws(kTwoHalves, obj_player, true, !c.unarmed));
    Step(player);
    EXPECT_EQ(Global(gml::kGlobal_score).ToInt(), c.score);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToInt(), c.killPoints);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToInt(), c.bonus);
    EXPECT_EQ(Global(gml::kGlobal_combo_count).ToInt(), 1);
    EXPECT_EQ(Global(gml::kGlobal_combo_timer).ToInt(), 240);
    EXPECT_EQ(Global(gml::kGlobal_kill_count).ToInt(), 1);
    // The kill's place is found at index 0, the count before this kill, while the count itself now
    // reads 1.
    EXPECT_EQ(Global(gml::kGlobal_kill_x).ReadIndex(0).ToReal(), 56);
    EXPECT_EQ(Global(gml::kGlobal_kill_y).ReadIndex(0).ToReal(), 24);
    EXPECT_EQ(Global(gml::kGlobal_enemy_amount_583).ToInt(), c.wanted);
    ASSERT_EQ(Count(obj_score_popup), 1);
    // ToString gives a pointer, tested here for null, so the fallback turns a missing text into a
    // failed comparison rather than a crash.
    const std::u16string* text = Slot(First(obj_score_popup), gml::kSlot_title_text).ToString();
    EXPECT_EQ(text ? *text : u"", c.popup);
    EXPECT_EQ(Real(First(obj_score_popup), gml::kSlot_y), 24 - 12);
    std::vector<std::u16string> statistics;
    for (const gml::GMLVarHandle& line : *Global(gml::kGlobal_stats_list).ToList())
        statistics.push_back(*line.ToString());
    EXPECT_EQ(statistics, c.statistics);
    EXPECT_EQ(Count(obj_thrown_weapon), c.unarmed ? 0 : 1);
}

// An armed kill is worth 200 and an unarmed one 100. The base goes to the bonus, base times combo
// to the kill points, and the score takes both: 200 + 200 * 3 = 800 armed at combo 3, 100 + 100 *
// 3 = 400 unarmed. Wanted is raised but not lowered: combos 1, 3 and 5 give 16, 24 and 32, while
// combo 2 leaves the higher 30 as it was. Combo 1 and the unarmed kill add no statistic, and combo
// 5 is written as 5+.
INSTANTIATE_TEST_SUITE_P(
    Combos, LethalPoints,
    testing::Values(PointsCase{"ArmedCombo3", false, 3, 0, 800, 50 + 600, 200, u"+800 PTS", 24, {u"Combo 3"}},
                    PointsCase{"UnarmedCombo3AddsKillPoints", true, 3, 0, 400, 50 + 300, 100, u"+400 PTS", 0, {}},
                    PointsCase{"ArmedCombo1", false, 1, 0, 400, 50 + 200, 200, u"+400 PTS", 16, {}},
                    PointsCase{"ArmedCombo2KeepsAHigherWanted", false, 2, 30, 600, 50 + 400, 200, u"+600 PTS", 30,
                               {u"Combo 2"}},
                    PointsCase{"ArmedCombo5", false, 5, 0, 1200, 50 + 1000, 200, u"+1200 PTS", 32, {u"Combo 5+"}}),
    CaseName<PointsCase>);

// A level's kills as the results screen settles them: an armed enemy shot (a bullet's kill: 100 bonus, 80 kill
// points at combo 1), then an unarmed one killed bare-handed (100 bonus, 100 kill points); the screen's kill
// line holds both kills' points and the level score all of the bonus and kill points.
class KillPointsScenario : public MeleeKill {
protected:
    static constexpr int32_t kResultsScreen = 138; // no code names it
    // The base world comes first; this adds the further objects the scenario needs. LastObject is
    // the one just added, so collides has to be set right after the bullet.
    void AddToFixture(kit::FixtureWorld& world) override
    {
        MeleeKill::AddToFixture(world);
        for (int32_t plain : {kResultsScreen, int32_t(obj_screen_part_139)})
            world.Object(plain, -1, 0, -1);
        world.Object(obj_player_bullet, -1, 0, spr_19);
        world.LastObject().collides = 1;
    }
};

TEST_F(KillPointsScenario, ABareHandedKillAfterAGunKillKeepsBothInTheResults)
{
    gml::GMLObjectInstance* player = Ready({".....", ".P.E.", ".....", "....E"});
    for (int32_t global : {gml::kGlobal_score, gml::kGlobal_bonus_points, gml::kGlobal_kill_points,
                           gml::kGlobal_game_flag_643, gml::kGlobal_game_flag_653, gml::kGlobal_game_flag_654,
                           gml::kGlobal_game_flag_659, gml::kGlobal_combo_count, gml::kGlobal_kill_count,
                           gml::kGlobal_screen_flag_620})
        Global(global) = 0;
    Global(gml::kGlobal_screen_counter_304) = 18000; // no time bonus
    Global(gml::kGlobal_combo_multiplier) = 1;
    Global(gml::kGlobal_stats_list).SetList(gml::ds_list_create());

    // The gun kill, by the bullet's collision event.
    gml::GMLObjectInstance* shot = InstancesOf(obj_enemy_28).at(1)->instance;
    // The shot enemy is the second E of the art, at (72, 56), two rows below the player's swing.
    // Shooting that one leaves the first in place at (56, 24) for the bare-handed kill.
    Slot(shot, gml::kSlot_sprite_index) = gml::spr_43;
    Slot(shot, gml::kSlot_hit_timer) = -1;
    gml::GMLObjectInstance* bullet =
        Create(obj_player_bullet, Real(shot, gml::kSlot_x), Real(shot, gml::kSlot_y))->instance;
    Slot(bullet, gml::kSlot_direction) = 0;
    Slot(bullet, gml::kSlot_world_flag_311) = 0;
    Slot(bullet, gml::kSlot_enemy_flag_184) = 0;
    Slot(bullet, gml::kSlot_copy_x) = Real(shot, gml::kSlot_x);
    Slot(bullet, gml::kSlot_copy_y) = Real(shot, gml::kSlot_y);
    ScriptRandom(Halves(400));
    gml::obj_enemy_parent_collision_obj_player_bullet(shot, bullet);
    DrainRandom();
    gml::instance_destroy_flush();
    ASSERT_EQ(Count(obj_enemy_28), 1) << "shot dead";
    ASSERT_EQ(Global(gml::kGlobal_kill_points).ToInt(), 80);

    // The bare-handed kill of the unarmed one.
    Slot(First(obj_enemy_28), gml::kSlot_sprite_index) = gml::spr_34;
    Slot(player, gml::kSlot_sprite_index) = gml::spr_87;
    ScriptRandom(Halves(400));
    Step(player);
    DrainRandom();
    gml::instance_destroy_flush();
    ASSERT_EQ(Count(obj_enemy_28), 0) << "struck dead";
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToInt(), 80 + 100);

    // Stubs with empty results, so the totals checked below come from the two kills and not from
    // bonuses or level data.
    for (const char* name :
         {"scr_save_achievement_progress", "scr_check_achievement_new_friends", "scr_weapon_variety_bonus",
          "scr_kill_spread_bonus", "scr_check_achievement_animals_fighting", "scr_check_achievement_zoo_keeper",
          "scr_level_par_score", "scr_level_number"})
        FakeStub(name, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) { return gml::GMLVarHandle(); });
    // The create event is taken away from Create so that it runs once, through the direct call
    // below, after its random numbers are scripted.
    Without(kResultsScreen, gml::eGMLEvent_Create);
    gml::GMLObjectInstance* results = Create(kResultsScreen, 0, 0)->instance;
    ScriptRandom(Halves(400));
    gml::obj_screen_138_create(results, results);
    DrainRandom();
    EXPECT_EQ(Slot(results, gml::kSlot_score_values).ReadIndex(1).ToInt(), 80 + 100) << "the kill line";
    EXPECT_EQ(Global(gml::kGlobal_score).ToInt(), 100 + 100 + 80 + 100) << "bonus and kill points of both kills";
    // Surfaces are not released on their own, so the one in global.view_surface is freed here.
    gml::surface_free(Global(gml::kGlobal_view_surface).ToSurface());
}

TEST_F(MeleeKill, TwoEnemiesEachDieAndOnlyTheFirstCorpseIsTheAlternative)
{
    gml::GMLObjectInstance* player = Ready(kKillArt);
    Create(obj_enemy_28, Centre(3), Centre(1) + 4);
    Global(gml::kGlobal_combo_count) = 0;
    Global(gml::kGlobal_kill_count) = 0;
    // Spent by the first corpse, which takes sprite 1131 and sets this back to 0; the second falls
    // through to sprite 10. Hence the two scripts differ in length: 1 + 2 draws after the first
    // dressing and 1 + 2 + 2 after the second.
    Global(gml::kGlobal_alt_corpse_next) = 1;
    Slot(player, gml::kSlot_sprite_index) = gml::spr_87;
    // The first corpse, sprite 1131, takes no replacement or rare-sprite test.
    ScriptRandom(Then(KillDraws(kTwoHalves, obj_player, false, true), KillDraws(kTwoHalves, obj_player, true, true)));
    Step(player);
    EXPECT_EQ(Count(obj_enemy_parent), 0);
    EXPECT_EQ(Count(obj_score_popup), 2);
    EXPECT_EQ(Global(gml::kGlobal_combo_count).ToInt(), 2);
    EXPECT_EQ(Global(gml::kGlobal_kill_count).ToInt(), 2);
    const std::vector<gml::InstanceRecord*> corpses = InstancesOf(obj_corpse);
    ASSERT_EQ(corpses.size(), 2u);
    EXPECT_TRUE(Slot(corpses[0]->instance, gml::kSlot_sprite_index) == gml::spr_1131);
    EXPECT_TRUE(Slot(corpses[1]->instance, gml::kSlot_sprite_index) == gml::spr_10);
    EXPECT_EQ(Global(gml::kGlobal_alt_corpse_next).ToInt(), 0);
}

struct ReplacementCase {
    const char* name;
    int32_t object;
    bool wall;       // a wall where the corpse lies
    int32_t crawlDraw; // round(random(11)) == 2 for 5958
    // Both tests want a 2 after rounding. 5958 * 11 = 65538 and 2731 * 24 = 65544 each lie just
    // past 2 * 32768, which fits a draw read as a fraction of 32768; a half draw gives 5.5 and 12
    // and so misses.
    int32_t rareDraw;  // round(random(24)) == 2 for 2731; -1 when not drawn
    int32_t corpses, crawlers, mode;
    const gml::GMLVarHandle* corpseSprite;
};

class CorpseReplacement : public MeleeKill, public testing::WithParamInterface<ReplacementCase> {};

TEST_P(CorpseReplacement, ACrawlerTakesTheCorpsesPlaceWhereItFits)
{
    const ReplacementCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready(kKillArt, c.object);
    if (c.wall)
        Create(obj_wall, Centre(3), Centre(1));
    Slot(player, gml::kSlot_sprite_index) = gml::spr_87;
    // After the blood come the two dressing draws, the corpse's speed and then the crawler test.
    // obj_player goes on to the rare-sprite test, which 694 does not have, and the last two are
    // the dropped weapon's.
    std::vector<int32_t> draws = Then(Halves(kMeleeBloodDraws), {kHalf, kHalf, kHalf, c.crawlDraw});
    if (c.rareDraw >= 0)
        draws.push_back(c.rareDraw);
    ScriptRandom(Then(draws, kTwoHalves));
    Step(player);
    EXPECT_EQ(Count(obj_corpse), c.corpses);
    EXPECT_EQ(Count(obj_enemy_crawling), c.crawlers);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), c.mode);
    if (c.crawlers == 1) {
        EXPECT_EQ(Real(First(obj_enemy_crawling), gml::kSlot_direction), 0);
    }
    if (c.corpses == 1) {
        EXPECT_TRUE(Slot(First(obj_corpse), gml::kSlot_sprite_index) == *c.corpseSprite);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorpseReplacement,
    testing::Values(
        // instance_exists still finds the corpse destroyed in this step, so the rare sprite's test is drawn.
        ReplacementCase{"PlayerCrawlerInTheOpen", obj_player, false, 5958, kHalf, 0, 1, 0, nullptr},
        ReplacementCase{"PlayerCrawlerInAWallGoes", obj_player, true, 5958, kHalf, 1, 0, 1, &gml::spr_10},
        ReplacementCase{"PlayerRareSprite494", obj_player, false, kHalf, 2731, 1, 0, 0, &gml::spr_494},
        ReplacementCase{"VariantCrawlerInTheOpen", kVariant694, false, 5958, -1, 0, 1, 0, nullptr},
        ReplacementCase{"VariantNeverSprite494", kVariant694, false, kHalf, -1, 1, 0, 0, &gml::spr_10}),
    CaseName<ReplacementCase>);

struct GunmanCase {
    const char* name;
    int32_t room;
    std::vector<int32_t> gunDraw;
    int32_t weaponSprite;
};

class GunmanKill : public MeleeKill, public testing::WithParamInterface<GunmanCase> {};

// A gunman of the obj_enemy_166 family always counts as armed: it is given a gun before the points.
TEST_P(GunmanKill, TheGunIsChosenBeforeThePoints)
{
    const GunmanCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready({".....", ".P.G.", "....."}, obj_player, 0, c.room);
    // Sprite 34 counted as unarmed in the points cases. Here the kill still scores 200 + 200 = 400
    // rather than 100 + 100, which proves the gun came first.
    Slot(First(obj_enemy_826), gml::kSlot_sprite_index) = gml::spr_34;
    Global(gml::kGlobal_score) = 0;
    Global(gml::kGlobal_combo_multiplier) = 1;
    int32_t weaponOf = -1;
    // Records the sprite the dropped weapon is taken from, as an index, with -1 for an argument
    // that is no sprite. The lambda refers to a local, so it is good for this test body alone.
    FakeStub("scr_weapon_from_sprite", [&weaponOf](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
        weaponOf = arguments.begin()->ToSprite() ? arguments.begin()->ToSprite()->GetIndex() : -1;
        return gml::GMLVarHandle(7);
    });
    Slot(player, gml::kSlot_sprite_index) = gml::spr_87;
    ScriptRandom(Then(c.gunDraw, KillDraws(kTwoHalves, obj_player, true, true)));
    Step(player);
    EXPECT_EQ(Global(gml::kGlobal_score).ToInt(), 400);
    EXPECT_EQ(weaponOf, c.weaponSprite);
}

INSTANTIATE_TEST_SUITE_P(Rooms, GunmanKill,
                         testing::Values(GunmanCase{"Room14Sprite60", rm_14, {}, spr_60},
                                         GunmanCase{"ElsewhereAChoiceOf114And43", rm_1, {kHalf}, spr_43}),
                         CaseName<GunmanCase>);

// ---- Knock-down hits ----

struct ResistCase {
    const char* name;
    int32_t object;
    char enemy;
    bool knocked;
    double playerDirection; // after the step, from 0
};

class KnockdownResistance : public MeleeKill, public testing::WithParamInterface<ResistCase> {};

TEST_P(KnockdownResistance, WhoFalls)
{
    const ResistCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready({".....", std::string(".P.") + c.enemy + ".", "....."}, c.object);
    gml::GMLObjectInstance* enemy = InstancesOf(obj_enemy_parent).at(0)->instance;
    const int32_t type = Int(enemy, gml::kSlot_object_index);
    Global(gml::kGlobal_screen_shake) = 0;
    Slot(player, gml::kSlot_sprite_index) = gml::spr_281;
    if (c.knocked)
        ScriptRandom(Halves(3));
    Step(player);
    EXPECT_EQ(Int(enemy, gml::kSlot_player_flag_82), c.knocked ? 1 : 0);
    EXPECT_EQ(Count(obj_enemy_parent), c.knocked ? 0 : 1);
    EXPECT_EQ(Real(player, gml::kSlot_direction), c.playerDirection);
    EXPECT_EQ(Real(player, gml::kSlot_x), 24);
    if (!c.knocked) {
        EXPECT_EQ(Count(obj_enemy_knocked_down), 0);
        EXPECT_EQ(SoundsPlayed(), "");
        return;
    }
    ASSERT_EQ(Count(obj_enemy_knocked_down), 1);
    gml::GMLObjectInstance* body = First(obj_enemy_knocked_down);
    EXPECT_EQ(Position(body), "(56, 24)");
    EXPECT_EQ(Int(body, gml::kSlot_enemy_type), type);
    // With the half draw, -10 + random(20) is -10 + 10 = 0, straight on from a player who stands
    // to the left.
    EXPECT_EQ(Real(body, gml::kSlot_direction), 0) << "away from the blow, -10 + random(20)";
    EXPECT_EQ(Real(body, gml::kSlot_wander_direction), 0);
    EXPECT_EQ(Real(body, gml::kSlot_speed), 3);
    EXPECT_EQ(SoundsPlayed(), "12");
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToInt(), 3);
    EXPECT_EQ(Count(obj_thrown_weapon), 1);
}

// Boss 193 turns obj_player away from itself: the lunged player stands left of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, KnockdownResistance,
    testing::Values(ResistCase{"PlayerOrdinaryFalls", obj_player, 'E', true, 0},
                    ResistCase{"PlayerDogStays", obj_player, 'D', false, 0},
                    ResistCase{"Player162Stays", obj_player, 'X', false, 0},
                    ResistCase{"Player392Stays", obj_player, 'Y', false, 0},
                    ResistCase{"PlayerBoss193StaysAndTurnsThePlayer", obj_player, 'B', false, 180},
                    ResistCase{"VariantDogStays", kVariant694, 'D', false, 0},
                    ResistCase{"Variant162Stays", kVariant694, 'X', false, 0},
                    ResistCase{"Variant392Falls", kVariant694, 'Y', true, 0},
                    ResistCase{"VariantBoss193FallsAndTurnsNobody", kVariant694, 'B', true, 0}),
    CaseName<ResistCase>);

struct BonusCase {
    const char* name;
    int32_t object;
    bool unarmed;
    int32_t flagsBefore; // the enemy's; bit 1 is global.player_flag_684
    int32_t score;
    int32_t bodyFlags;
};

class KnockdownBonus : public MeleeKill, public testing::WithParamInterface<BonusCase> {};

TEST_P(KnockdownBonus, OncePerEnemyForThePlayerEveryTimeFor694)
{
    const BonusCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready(kKillArt, c.object);
    gml::GMLObjectInstance* enemy = First(obj_enemy_28);
    // Bit 4 has no part in the bonus. It is there to show that the body takes over the enemy's
    // flags whole instead of receiving bit 1 alone.
    Slot(enemy, gml::kSlot_flags) = c.flagsBefore | 4;
    if (c.unarmed)
        Slot(enemy, gml::kSlot_sprite_index) = gml::spr_627;
    // Stands at (8, 80), clear of the blow. It is the alerted enemy behind the execution_mode
    // check at the end, which expects 1 after an armed enemy falls and 0 after an unarmed one.
    gml::GMLObjectInstance* alerted = Create(obj_enemy_28, Centre(0), Centre(2) + 40)->instance;
    Slot(alerted, gml::kSlot_ai_state) = 1;
    for (int32_t global : {gml::kGlobal_score, gml::kGlobal_kill_points, gml::kGlobal_combo_timer,
                           gml::kGlobal_kill_count, gml::kGlobal_execution_mode})
        Global(global) = 0;
    Global(gml::kGlobal_combo_multiplier) = 2;
    Global(gml::kGlobal_player_flag_684) = 1;
    Slot(player, gml::kSlot_sprite_index) = gml::spr_1101;
    // An unarmed enemy drops nothing, which leaves the one draw for the body's direction.
    ScriptRandom(Halves(c.unarmed ? 1 : 3));
    Step(player);
    ASSERT_EQ(Count(obj_enemy_knocked_down), 1);
    EXPECT_EQ(Int(First(obj_enemy_knocked_down), gml::kSlot_flags), c.bodyFlags | 4);
    EXPECT_EQ(Global(gml::kGlobal_score).ToInt(), c.score);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToInt(), c.score);
    EXPECT_EQ(Global(gml::kGlobal_combo_timer).ToInt(), c.score ? 100 : 0);
    EXPECT_EQ(Global(gml::kGlobal_kill_count).ToInt(), c.score ? 1 : 0);
    EXPECT_EQ(Count(obj_score_popup), c.score ? 1 : 0);
    if (c.score) {
        const std::u16string* text = Slot(First(obj_score_popup), gml::kSlot_title_text).ToString();
        EXPECT_EQ(text ? *text : u"", u"+1000 PTS");
    }
    EXPECT_EQ(Count(obj_thrown_weapon), c.unarmed ? 0 : 1);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), c.unarmed ? 0 : 1) << "alerted enemies, when armed";
}

// obj_player pays while bit 1 is clear and then sets it, so a body from flags 0 | 4 has 1 | 4 = 5,
// and an enemy that comes in with the bit pays nothing. Object 694 neither heeds nor sets it: it
// pays with the bit set, and from 0 | 4 its body keeps 4. The unarmed enemy pays nothing and its
// bit stays clear.
INSTANTIATE_TEST_SUITE_P(
    Cases, KnockdownBonus,
    testing::Values(BonusCase{"PlayerFirstTimeAtCombo2", obj_player, false, 0, 1000, 1},
                    BonusCase{"PlayerAgainPaysNothing", obj_player, false, 1, 0, 1},
                    BonusCase{"VariantAgainPaysAgain", kVariant694, false, 1, 1000, 1},
                    BonusCase{"VariantLeavesTheBitAlone", kVariant694, false, 0, 1000, 0},
                    BonusCase{"PlayerUnarmedPaysNothing", obj_player, true, 0, 0, 0}),
    CaseName<BonusCase>);

TEST_F(MeleeKill, ABlockedKnockdownEndsTheStepBeforeLaterEnemies)
{
    gml::GMLObjectInstance* player = Ready(kKillArt);
    gml::GMLObjectInstance* blocked = First(obj_enemy_28);
    m_blocked.insert(blocked);
    // Created later and 2 px lower, within reach of the same lunge but after the blocked one in
    // the sweep.
    gml::GMLObjectInstance* open = Create(obj_enemy_28, Centre(3), Centre(1) + 2)->instance;
    Slot(player, gml::kSlot_sprite_index) = gml::spr_133;
    Step(player);
    EXPECT_EQ(Joined(m_calls), "line 28 (56, 24)");
    EXPECT_EQ(Count(obj_enemy_knocked_down), 0);
    EXPECT_TRUE(Slot(blocked, gml::kSlot_mask_index) == gml::spr_71);
    // The variable does not exist at all, which says more than reading 0: the sweep did not get as
    // far as writing a result for this enemy.
    EXPECT_EQ(open->FindVariable(gml::kSlot_player_flag_82), nullptr) << "never tested";
    EXPECT_EQ(Real(player, gml::kSlot_x), 24);
}

struct WallCase {
    const char* name;
    std::vector<double> walls; // x of walls on the enemy's row
    double bodyX;
};

class KnockdownInAWall : public MeleeKill, public testing::WithParamInterface<WallCase> {};

TEST_P(KnockdownInAWall, TheBodyBacksOutAlongItsSlideByAtMost16)
{
    gml::GMLObjectInstance* player = Ready(kKillArt);
    for (double x : GetParam().walls)
        Create(obj_wall, x, Centre(1));
    Slot(player, gml::kSlot_sprite_index) = gml::spr_281;
    ScriptRandom(Halves(3));
    Step(player);
    ASSERT_EQ(Count(obj_enemy_knocked_down), 1);
    EXPECT_EQ(Real(First(obj_enemy_knocked_down), gml::kSlot_x), GetParam().bodyX);
}

// The slide is toward 0, so backing out goes left from x 56. One wall at 66 is cleared after 6 px,
// at 50. With another at 46 no free place turns up and the search stops at its limit, 56 - 16 =
// 40. With no wall the body stays at 56.
INSTANTIATE_TEST_SUITE_P(Cases, KnockdownInAWall,
                         testing::Values(WallCase{"OutOfOneWall", {66}, 50}, WallCase{"StuckBetweenTwo", {66, 46}, 40},
                                         WallCase{"Open", {}, 56}),
                         CaseName<WallCase>);

} // namespace
