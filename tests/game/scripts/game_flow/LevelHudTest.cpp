/*
 * Checks the texts, counters and payouts of the level displays by calling their draw scripts
 * directly on a headless world, one call standing for one drawn frame. The fixture makes a
 * controller, a player and an enemy and puts the globals the scripts read at known values; a test
 * then changes a few of them, calls Hints() or Hud98() and reads the outcome back from globals and
 * controller slots. State carries over from call to call within a test, so frame counts and the
 * order of steps matter. Display texts 1470 to 1496 appear as "T" and their id, which lets an
 * expected string name the text it wants.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/game_flow/LevelHud.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/runtime/values/GMLOperators.h"
#include "tests/game/scripts/game_flow/LevelWorld.h"

namespace {

using namespace leveltest;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

std::string Utf8(const GMLVarHandle& text)
{
    const std::u16string* s = text.ToString();
    return s ? std::string(s->begin(), s->end()) : std::string("<none>");
}

// The displays are called directly, as the controllers' draw events call them.
class LevelHud : public LevelWorld {
protected:
    // The order counts: the world must be built before Make can create instances, and the
    // controller must exist before its slots are set. The player's y of 120 is the base of the
    // popup's expected y, and the one enemy is what lets the weapon line slide out again.
    void SetUp() override
    {
        LevelWorld::SetUp();
        BuildLevelWorld();
        m_controller = Make(obj_level_controller, 40, 50);
        m_player = Make(obj_player_parent, 100, 120);
        Make(obj_enemy_parent);
        // A payout adds its line to this list, so a real list has to be there; ComboEnd expects it
        // to hold one entry afterwards.
        G(gml::kGlobal_stats_list).SetList(gml::ds_list_create());
        // With these at 0 no combo runs, no mask is chosen, the level is not cleared and the
        // keyboard texts apply, so a test needs to set only what it is about.
        for (int32_t global : std::initializer_list<int32_t>{gml::kGlobal_score, gml::kGlobal_game_counter_591, gml::kGlobal_game_flag_643,
                               gml::kGlobal_combo_count, gml::kGlobal_combo_timer, gml::kGlobal_mask_number,
                               gml::kGlobal_mask_chosen, gml::kGlobal_level_active, gml::kGlobal_gamepad_mode,
                               gml::kGlobal_enemy_amount_583, gml::kGlobal_setpiece_counter_608})
            G(global) = 0;
        V(m_controller, gml::kSlot_facing) = 0;
        // From -32, thirteen steps of 4 bring the weapon line to its resting place at 20.
        V(m_controller, gml::kSlot_game_counter_142) = -32;
        V(m_controller, gml::kSlot_game_timer_284) = 0;
        V(m_controller, gml::kSlot_menu_flag_130) = 0;
        // Notes the name passed as the first argument, so a test can compare both which
        // achievements were unlocked and in what order. A call must pass at least one argument,
        // since the first is read directly.
        FakeStub("scr_unlock_achievement", [this](GMLObjectInstance*, GMLObjectInstance*,
                                                  std::initializer_list<GMLVarHandle> arguments) {
            m_achievements.push_back(Utf8(arguments.begin()[0]));
            return GMLVarHandle();
        });
    }
    void Hints() { gml::scr_draw_level_hud_with_hints(m_controller, m_controller); }
    void Hud98() { gml::scr_draw_level_hud(m_controller, m_controller); }
    std::string Text(int32_t slot) { return Utf8(V(m_controller, slot)); }
    // Starts the timer at 240, twice the 120 at which the hints display holds it, so the two
    // displays can be told apart: Hints() cuts 240 to 120 before draining, Hud98() drains from
    // 240.
    void Combo(int32_t kills)
    {
        G(gml::kGlobal_combo_count) = kills;
        G(gml::kGlobal_combo_timer) = 240;
    }

    GMLObjectInstance* m_controller = nullptr;
    GMLObjectInstance* m_player = nullptr;
    std::vector<std::string> m_achievements;
};

// A combo's end: the bonus c (300 + 125 c), the popup showing c (100 + 125 c), the achievements by threshold,
// the statistics line and the flash.
struct ComboRow {
    const char* name;
    int32_t kills;
    int32_t bonus;
    const char* popup; // null: none
    std::vector<std::string> achievements;
};

// GoogleTest prints a failing row through this operator; without it the row would appear as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const ComboRow& row) { return out << row.name; }

// Each row gets a fresh fixture, so score, list and achievements of one combo do not reach the
// next.
class ComboEnd : public LevelHud, public testing::WithParamInterface<ComboRow> {};

// The first call cuts the timer from 240 to 120 and drains 1, leaving 119, and call 120 leaves 0.
// The combo is paid only by a call that finds the timer already at 0, hence the one further call
// after the loop.
TEST_P(ComboEnd, PaysOutInThe121stFrame)
{
    const ComboRow& row = GetParam();
    // Starting at 7 shows that the bonus is added and not assigned: two kills end at 7 + 1100 =
    // 1107. The shown score starts equal, so it has nothing to roll before the payout.
    G(gml::kGlobal_score) = 7;
    G(gml::kGlobal_game_counter_591) = 7;
    Combo(row.kills);
    for (int32_t frame = 1; frame <= 120; ++frame)
        Hints();
    EXPECT_EQ(G(gml::kGlobal_combo_count).ToInt(), row.kills) << "held at 120, the timer reaches 0 in frame 120";
    Hints();
    EXPECT_EQ(G(gml::kGlobal_combo_count).ToInt(), 0);
    EXPECT_EQ(G(gml::kGlobal_combo_timer).ToInt(), 0);
    EXPECT_EQ(G(gml::kGlobal_score).ToInt(), 7 + row.bonus);
    EXPECT_EQ(G(gml::kGlobal_game_flag_643).ToInt(), row.bonus);
    const size_t popups = InstancesOf(obj_score_popup).size();
    // ASSERT ends the test here on a wrong count, so the popup list is not indexed when it is
    // empty.
    ASSERT_EQ(popups, row.popup ? 1u : 0u);
    if (row.popup) {
        GMLObjectInstance* popup = InstancesOf(obj_score_popup)[0]->instance;
        EXPECT_EQ(Utf8(V(popup, gml::kSlot_title_text)), row.popup);
        EXPECT_EQ(V(popup, gml::kSlot_y).ToReal(), 120 - 32);
        EXPECT_EQ(G(gml::kGlobal_screen_flag_663).ToInt(), 1);
        // The amount grows with the combo: 20 for two kills, 35 for five, 70 for twelve.
        EXPECT_EQ(G(gml::kGlobal_enemy_amount_583).ToInt(), 10 + 5 * row.kills);
        EXPECT_EQ(gml::ds_list_size(G(gml::kGlobal_stats_list).ToList()), 1);
    }
    EXPECT_EQ(m_achievements, row.achievements);
}

// The popup shows less than is paid: two kills add 2 x 550 = 1100 but show 2 x 350 = 700. Twelve
// kills unlock all five achievements in one payout, in rising order, while two kills unlock none.
INSTANTIATE_TEST_SUITE_P(
    Combos, ComboEnd,
    testing::Values(ComboRow{"OneKillPaysNothing", 1, 0, nullptr, {}},
                    ComboRow{"TwoKills", 2, 2 * (300 + 250), "2 KILL COMBO#+700", {}},
                    ComboRow{"FiveKills", 5, 5 * (300 + 625), "5 KILL COMBO#+3625", {"ACH_COMBO_BEGINNER"}},
                    ComboRow{"TwelveKills", 12, 12 * (300 + 1500), "12 KILL COMBO#+19200",
                             {"ACH_COMBO_BEGINNER", "ACH_COMBO_INTERMEDIATE", "ACH_COMBO_PRO", "ACH_COMBO_MASTER",
                              "ACH_COMBO_KING"}}),
    [](const testing::TestParamInfo<ComboRow>& info) { return info.param.name; });

TEST_F(LevelHud, WithoutThePlayerTheComboPaysOnlyTheBonus)
{
    gml::instance_destroy(GMLVarHandle(m_player));
    Combo(2);
    // Replaces the 240 set by Combo, so the very next call finds the timer run out and pays
    // without 120 frames of waiting.
    G(gml::kGlobal_combo_timer) = 0;
    Hints();
    EXPECT_EQ(G(gml::kGlobal_score).ToInt(), 1100);
    EXPECT_EQ(G(gml::kGlobal_game_flag_643).ToInt(), 1100);
    EXPECT_EQ(InstancesOf(obj_score_popup).size(), 0u);
    EXPECT_TRUE(m_achievements.empty());
    EXPECT_EQ(G(gml::kGlobal_enemy_amount_583).ToInt(), 0);
}

// The mask changes the drain per frame, not the hold: the hints display goes from 240 to 120 and
// then to 119.25, the other one from 240 to 239.4.
TEST_F(LevelHud, Mask13SlowsTheComboTimer)
{
    G(gml::kGlobal_mask_number) = 13;
    Combo(1);
    Hints();
    EXPECT_EQ(G(gml::kGlobal_combo_timer).ToReal(), 120 - 0.75);
    // Puts the timer back to 240, since the call above left it at 119.25.
    Combo(1);
    Hud98();
    EXPECT_EQ(G(gml::kGlobal_combo_timer).ToReal(), 240 - 0.6) << "98 holds no timer and drains 0.6";
    EXPECT_EQ(V(m_controller, gml::kSlot_combo_drain).ToReal(), 0.6);
}

// Kept: controller 98 pays a combo only while its menu_flag_130 is above 1, which nothing sets.
TEST_F(LevelHud, Controller98PaysOnlyWithMenuFlag130)
{
    Combo(2);
    G(gml::kGlobal_combo_timer) = 0;
    // With the flag still 0 the combo is cleared but nothing is added to the score.
    Hud98();
    EXPECT_EQ(G(gml::kGlobal_score).ToInt(), 0);
    EXPECT_EQ(G(gml::kGlobal_combo_count).ToInt(), 0);
    V(m_controller, gml::kSlot_menu_flag_130) = 2;
    Combo(2);
    // Combo has just set the timer to 240, so it is this counter and not the timer that ends the
    // combo.
    G(gml::kGlobal_setpiece_counter_608) = 2; // a set piece ends it too
    Hud98();
    // This display pays 100 + 125 c per kill, 700 for two, which is the figure the hints display
    // shows in its popup, and it makes no popup of its own.
    EXPECT_EQ(G(gml::kGlobal_score).ToInt(), 2 * (100 + 250));
    EXPECT_EQ(InstancesOf(obj_score_popup).size(), 0u);
}

// The shown score rolls toward the score and never overshoots.
struct RollRow {
    const char* name;
    bool hints;
    int32_t gap;
    int32_t frames;
};

std::ostream& operator<<(std::ostream& out, const RollRow& row) { return out << row.name; }

class ScoreRoll : public LevelHud, public testing::WithParamInterface<RollRow> {};

TEST_P(ScoreRoll, ReachesTheScoreInFrames)
{
    const RollRow& row = GetParam();
    G(gml::kGlobal_score) = 5000 + row.gap;
    G(gml::kGlobal_game_counter_591) = 5000;
    int32_t frames = 0;
    // The limit of 1000 frames ends the loop if the roll stalls, so the test fails on the count
    // instead of hanging.
    while (G(gml::kGlobal_game_counter_591).ToInt() < 5000 + row.gap && frames < 1000) {
        row.hints ? Hints() : Hud98();
        ++frames;
    }
    EXPECT_EQ(frames, row.frames);
    EXPECT_EQ(G(gml::kGlobal_game_counter_591).ToInt(), 5000 + row.gap);
    EXPECT_EQ(Text(gml::kSlot_hud_score_text), std::to_string(5000 + row.gap) + "T1474") << "the text follows the roll";
}

// Large gaps take large steps and the last few points single ones, so the step must shrink as the
// gap closes. A gap of 30 takes one step of 5 and then 25 of 1, which makes 26 frames.
INSTANTIATE_TEST_SUITE_P(
    Rolls, ScoreRoll,
    testing::Values(RollRow{"Hints1001", true, 1001, 11}, // +500, 4 x 100, 5 x 20, +1
                    RollRow{"Hud98_1234", false, 1234, 71}, // 2 x 200, 13 x 50, 32 x 5, 24 x 1
                    RollRow{"Hud98_30", false, 30, 26}),
    [](const testing::TestParamInfo<RollRow>& info) { return info.param.name; });

// Capacities by the player's sprite; mask 10 chosen raises them a third, rounded up.
TEST_F(LevelHud, TheWeaponLineShowsTheCapacity)
{
    struct Case {
        const GMLVarHandle* sprite;
        int32_t mask, chosen;
        bool hints;
        const char* line;
    };
    // A third more gives 24 + 8 = 32 for the first sprite, and 32 + 10.67, rounded up to 43, for
    // spr_338. The two displays differ in which sprites they know: spr_1422 has a capacity of 30
    // in one and only the text T1471 in the other. The order matters, because the last two cases
    // must follow the one that leaves 43.
    const Case cases[] = {
        {&gml::spr_57, 0, 0, true, "7/24T1470"},        {&gml::spr_57, 10, 1, true, "7/32T1470"},
        {&gml::spr_57, 10, 0, true, "7/24T1470"},       {&gml::spr_1422, 0, 0, true, "7/30T1470"},
        {&gml::spr_100, 10, 1, false, "7/3T1470"},      {&gml::spr_338, 10, 1, true, "7/43T1470"},
        {&gml::spr_1422, 0, 0, false, "T1471"},         {&gml::spr_1, 10, 1, true, "T1471"},
    };
    V(m_player, gml::kSlot_ammo) = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        V(m_player, gml::kSlot_sprite_index) = *c.sprite;
        G(gml::kGlobal_mask_number) = c.mask;
        G(gml::kGlobal_mask_chosen) = c.chosen;
        c.hints ? Hints() : Hud98();
        EXPECT_EQ(Text(gml::kSlot_game_text_160), c.line);
    }
    // Mended: with no row matching, the kept capacity is not raised again.
    EXPECT_EQ(V(m_controller, gml::kSlot_hud_weapon_capacity).ToInt(), 43);
}

TEST_F(LevelHud, TheLineSlidesInWithAGunAndOutOnlyWhileEnemiesRemain)
{
    V(m_player, gml::kSlot_sprite_index) = gml::spr_57;
    // The last value is repeated to show that the slide stops at 20 instead of going on to 24.
    const int32_t in[] = {-28, -24, -20, -16, -12, -8, -4, 0, 4, 8, 12, 16, 20, 20};
    for (int32_t expected : in) {
        Hints();
        EXPECT_EQ(V(m_controller, gml::kSlot_game_counter_142).ToInt(), expected);
    }
    // Without a gun the line goes back by 1 a frame, a quarter of the speed at which it came in.
    V(m_player, gml::kSlot_sprite_index) = gml::spr_1;
    Hints();
    EXPECT_EQ(V(m_controller, gml::kSlot_game_counter_142).ToInt(), 19);
    for (gml::InstanceRecord* enemy : InstancesOf(obj_enemy_parent))
        gml::instance_destroy(GMLVarHandle(enemy->instance));
    Hints();
    EXPECT_EQ(V(m_controller, gml::kSlot_game_counter_142).ToInt(), 19) << "a cleared floor keeps the line";
}

// The cleared level: 120 frames of the second text, then 121 of the score with its prefix.
TEST_F(LevelHud, TheClearedLevelCycle)
{
    G(gml::kGlobal_level_active) = 1;
    // Equal to the score, so the roll is idle and the text "900" is already final when its turn
    // comes.
    G(gml::kGlobal_game_counter_591) = 900;
    G(gml::kGlobal_score) = 900;
    Hints();
    EXPECT_EQ(Text(gml::kSlot_hud_score_text), "T1476");
    EXPECT_EQ(Text(gml::kSlot_game_text_160), "T1477");
    // The call above was frame 1, so this loop ends with frame 120, the last one of the second
    // text.
    for (int32_t frame = 2; frame <= 120; ++frame)
        Hints();
    EXPECT_EQ(Text(gml::kSlot_hud_score_text), "T1476");
    Hints();
    EXPECT_EQ(Text(gml::kSlot_hud_score_text), "T1475 900T1474");
    for (int32_t frame = 122; frame <= 241; ++frame)
        Hints();
    EXPECT_EQ(Text(gml::kSlot_hud_score_text), "T1475 900T1474");
    Hints();
    EXPECT_EQ(Text(gml::kSlot_hud_score_text), "T1476");
}

TEST_F(LevelHud, TheVariantCharactersLine)
{
    // The variant only has to exist for its texts to be chosen; the ammunition shown is the one
    // set on m_player.
    GMLObjectInstance* variant = Make(obj_player_variant_589);
    (void)variant;
    V(m_player, gml::kSlot_ammo) = 3;
    Hints();
    EXPECT_EQ(Text(gml::kSlot_game_text_160), "3 T1472");
    V(m_player, gml::kSlot_ammo) = 0;
    Hints();
    EXPECT_EQ(Text(gml::kSlot_game_text_160), "T1473");
    G(gml::kGlobal_level_active) = 1;
    Hints();
    EXPECT_EQ(Text(gml::kSlot_game_text_160), "T1478");
}

// The restart texts after the player's death: the key's letter and a blank in keyboard mode, the pad text alone.
TEST_F(LevelHud, RestartTextsPerInputMode)
{
    gml::instance_destroy(GMLVarHandle(m_player));
    Make(obj_player_dead);
    G(gml::kGlobal_key_restart) = u"R";
    // Both displays must give the same texts, so one set of expectations serves both. The mode is
    // put back to 0 at the start of each round because the round before ends in pad mode.
    for (bool hints : {true, false}) {
        G(gml::kGlobal_gamepad_mode) = 0;
        hints ? Hints() : Hud98();
        EXPECT_EQ(Text(gml::kSlot_hud_score_text), "T1479");
        EXPECT_EQ(Text(gml::kSlot_game_text_160), "R T1480");
        G(gml::kGlobal_gamepad_mode) = 1;
        hints ? Hints() : Hud98();
        EXPECT_EQ(Text(gml::kSlot_game_text_160), "T1481");
    }
    gml::scr_draw_weapon_hud(m_controller, m_controller);
    EXPECT_EQ(Text(gml::kSlot_game_text_160), "T1481");
    // Five calls at 4 a call would have brought the line from -32 only to -12, so after a death it
    // is put at 20 rather than slid there.
    EXPECT_EQ(V(m_controller, gml::kSlot_game_counter_142).ToInt(), 20);
}

// The tutorial hints of rooms 14, 15 and 23, later ones replacing earlier ones.
TEST_F(LevelHud, TutorialHints)
{
    Enter(rm_15);
    // The room change leaves the instances made in SetUp behind, so both pointers must be renewed
    // before the next call.
    m_controller = Make(obj_level_controller);
    m_player = Make(obj_player_parent);
    GMLVarHandle& done = G(gml::kGlobal_game_array_625);
    for (int32_t i = 0; i < 4; ++i)
        done.Index(i) = 0;
    Hints();
    EXPECT_EQ(V(m_controller, gml::kSlot_hud_hint_shown).ToInt(), 1);
    EXPECT_EQ(Text(gml::kSlot_hud_hint_text), "T1487") << "room 15's throw hint replaces the first";
    // Setting entry 3 ends the throw hint, which would otherwise go on replacing the others.
    done.Index(3) = 1;
    Make(obj_debris_7);
    Hints();
    EXPECT_EQ(Text(gml::kSlot_hud_hint_text), "T1483") << "the first hint again after the pick-up hint";
    G(gml::kGlobal_gamepad_mode) = 1;
    Make(obj_enemy_knocked_down);
    Hints();
    EXPECT_EQ(Text(gml::kSlot_hud_hint_text), "T1488");
    G(gml::kGlobal_level_active) = 1;
    Hints();
    EXPECT_EQ(V(m_controller, gml::kSlot_hud_hint_shown).ToInt(), 0);
    Enter(rm_17);
    m_controller = Make(obj_level_controller);
    m_player = Make(obj_player_parent);
    // Cleared again so that the room alone can be the reason for the missing hint, since a cleared
    // level hides hints too.
    G(gml::kGlobal_level_active) = 0;
    Hints();
    EXPECT_EQ(V(m_controller, gml::kSlot_hud_hint_shown).ToInt(), 0) << "no hints outside the three rooms";
}

} // namespace
