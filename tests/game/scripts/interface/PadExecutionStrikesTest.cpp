#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/scripts/interface/pad_world/PadExecutionStrikes.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "tests/game/scripts/interface/PadWorldKit.h"

namespace {
namespace pad_execution_strikes_test {

using namespace padworldtest;
using gml::Global;

using Script = void (*)(GMLObjectInstance*, GMLObjectInstance*);

constexpr double kX = 100;
constexpr double kY = 100;

std::string Utf8(const GMLVarHandle& text)
{
    const std::u16string* chars = text.ToString();
    return chars ? std::string(chars->begin(), chars->end()) : "(not a string)";
}

// The draws of one stage strike: one spray pass (its bound drawn before and after it, the pass's y angle before
// its x angle), four chunks (direction, speed) and, for the last stage, four burst chunks (y, x, angle, speed).
std::vector<int32_t> StageDraws(bool burst, int32_t sprayY = 0, int32_t sprayX = 0)
{
    std::vector<int32_t> draws = {0, sprayY, sprayX, 0};
    draws.insert(draws.end(), 8, 0);
    if (burst)
        draws.insert(draws.end(), 16, 0);
    return draws;
}

class PadStrikes : public PadWorldKit {
protected:
    void SetUp() override
    {
        PadWorldKit::SetUp();
        BuildRoom();
        Global(gml::kGlobal_mask_number) = 0;
        Global(gml::kGlobal_debug_player) = 0;
        Global(gml::kGlobal_screen_shake) = 0;
    }
    GMLObjectInstance* Stage(int32_t object, double stage, double count, double frame = 0)
    {
        GMLObjectInstance* self = Make(object, kX, kY);
        Slot(self, gml::kSlot_execution_step) = stage;
        Slot(self, gml::kSlot_execution_count) = count;
        Slot(self, gml::kSlot_image_index) = frame;
        Slot(self, gml::kSlot_image_angle) = 0;
        Slot(self, gml::kSlot_input_latch_b) = 0;
        return self;
    }
    GMLObjectInstance* Hit(int32_t object, int32_t sprite, double hitsLeft)
    {
        GMLObjectInstance* self = Make(object, kX, kY);
        Slot(self, gml::kSlot_sprite_index) = sprite;
        Slot(self, gml::kSlot_image_index) = 3;
        Slot(self, gml::kSlot_image_angle) = 90;
        Slot(self, gml::kSlot_hit_timer) = hitsLeft;
        Slot(self, gml::kSlot_screen_angle_150) = 123;
        Slot(self, gml::kSlot_input_latch_b) = 0;
        return self;
    }
    // A fresh press: released for one call, then held for the next.
    void PressAgain(Script script, GMLObjectInstance* self)
    {
        m_attack = false;
        script(self, self);
        m_attack = true;
        script(self, self);
    }
};

// A press while the frame refuses it is used up: holding on does nothing at the accepting frame, and only a
// release and a new press strike. The spray's y angle is drawn before its x angle.
TEST_F(PadStrikes, APressRefusedByTheFrameIsUsedUp)
{
    GMLObjectInstance* self = Stage(obj_execution_204, 0, 0, 1);
    m_attack = true;
    gml::scr_pad_execution_stage_204(self, self);
    EXPECT_EQ(Slot(self, gml::kSlot_input_latch_b).ToInt(), 1);
    Slot(self, gml::kSlot_image_index) = 0;
    gml::scr_pad_execution_stage_204(self, self);
    EXPECT_EQ(Real(self, gml::kSlot_execution_step), 0);
    EXPECT_TRUE(Played().empty());

    ScriptRandom(StageDraws(false, 32767, 0));
    PressAgain(gml::scr_pad_execution_stage_204, self);
    EXPECT_EQ(Real(self, gml::kSlot_execution_step), 4);
    EXPECT_EQ(Real(self, gml::kSlot_execution_count), 1);
    EXPECT_EQ(Real(self, gml::kSlot_image_index), 7);
    EXPECT_EQ(Played(), (std::vector<int32_t>{snd_6, snd_17}));
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 4);
    ASSERT_EQ(Count(obj_gore_32), 1u);
    GMLObjectInstance* drop = First(obj_gore_32);
    EXPECT_DOUBLE_EQ(Real(drop, gml::kSlot_x), kX + gml::lengthdir_x(18, -1));
    EXPECT_DOUBLE_EQ(Real(drop, gml::kSlot_y), kY + gml::lengthdir_y(18, -1 + 32767.0 / 32768 * 2));
    EXPECT_EQ(Count(obj_gore_13), 4u);
}

struct StageCase {
    const char* name;
    int32_t object;
    Script script;
    int32_t mask;
    double from;
    double to;
    double count;
    bool burst;
    double shake;
};

class PadStageStrikes : public PadStrikes, public testing::WithParamInterface<StageCase> {};

// One strike per stage: the object's advance, the count one past it (mask 2 on 204 jumping to the last stage at
// once), and the final burst only where the object has one, at its last stage.
TEST_P(PadStageStrikes, AdvanceOneStage)
{
    const StageCase& c = GetParam();
    Global(gml::kGlobal_mask_number) = c.mask;
    GMLObjectInstance* self = Stage(c.object, c.from, c.from);
    ScriptRandom(StageDraws(c.burst));
    m_attack = true;
    c.script(self, self);
    EXPECT_EQ(Real(self, gml::kSlot_execution_step), c.to);
    EXPECT_EQ(Real(self, gml::kSlot_execution_count), c.count);
    EXPECT_EQ(Count(obj_gore_13), c.burst ? 8u : 4u);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), c.shake);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, PadStageStrikes,
    testing::Values(
        StageCase{"TwoOFourMask2", obj_execution_204, gml::scr_pad_execution_stage_204, 2, 0, 11, 9, true, 6},
        StageCase{"TwoOFourLast", obj_execution_204, gml::scr_pad_execution_stage_204, 0, 8, 11, 9, true, 6},
        StageCase{"TwoOFourFirst", obj_execution_204, gml::scr_pad_execution_stage_204, 0, 0, 4, 1, false, 4},
        StageCase{"SixTenMask2", obj_execution_610, gml::scr_pad_execution_stage_610, 2, 0, 4, 1, false, 4},
        StageCase{"SixTenMiddle", obj_execution_610, gml::scr_pad_execution_stage_610, 0, 4, 8, 5, false, 4},
        StageCase{"TwoOTwoLast", obj_execution_202, gml::scr_pad_execution_stage_202, 0, 12, 15, 13, false, 5},
        StageCase{"TwoOTwoSecond", obj_execution_202, gml::scr_pad_execution_stage_202, 0, 4, 8, 5, false, 5},
        StageCase{"ThreeOOne", obj_execution_301, gml::scr_pad_execution_stage_301, 0, 0, 4, 1, true, 6}),
    [](const testing::TestParamInfo<StageCase>& info) { return info.param.name; });

// Refused: the last stage reached (15 is not below 15), the count behind the stage, a frame other than 0. The
// press is used up all the same.
TEST_F(PadStrikes, StageStrikesRefused)
{
    struct Refusal {
        int32_t object;
        Script script;
        double stage, count, frame;
    };
    const Refusal refusals[] = {
        {obj_execution_202, gml::scr_pad_execution_stage_202, 15, 15, 0},
        {obj_execution_301, gml::scr_pad_execution_stage_301, 4, 4, 0},
        {obj_execution_204, gml::scr_pad_execution_stage_204, 4, 3.5, 0},
        {obj_execution_610, gml::scr_pad_execution_stage_610, 8, 8, 2},
    };
    m_attack = true;
    for (const Refusal& r : refusals) {
        GMLObjectInstance* self = Stage(r.object, r.stage, r.count, r.frame);
        r.script(self, self);
        EXPECT_EQ(Real(self, gml::kSlot_execution_step), r.stage) << r.object;
        EXPECT_EQ(Real(self, gml::kSlot_execution_count), r.count) << r.object;
        EXPECT_EQ(Slot(self, gml::kSlot_input_latch_b).ToInt(), 1) << r.object;
    }
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(Count(obj_gore_13), 0u);
}

// hit_timer 2: two blows replay the animation, the third press is the last blow; a press at another frame than 3
// does not count.
TEST_F(PadStrikes, HitTimerTwoNeedsThreeAcceptedPresses)
{
    GMLObjectInstance* self = Hit(obj_execution_53, spr_145, 2);
    m_attack = true;
    for (double left : {1.0, 0.0}) {
        gml::scr_pad_execution_hit_53(self, self);
        EXPECT_EQ(Real(self, gml::kSlot_hit_timer), left);
        EXPECT_EQ(Real(self, gml::kSlot_image_index), 0);
        EXPECT_EQ(Played(), std::vector<int32_t>{snd_11});
        EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 3);
        PressAgain(gml::scr_pad_execution_hit_53, self); // at frame 0: refused
        EXPECT_EQ(Real(self, gml::kSlot_hit_timer), left);
        Slot(self, gml::kSlot_image_index) = 3;
        m_attack = false;
        gml::scr_pad_execution_hit_53(self, self);
        m_attack = true;
    }
    ScriptRandom({0}); // the corpse's frame
    gml::scr_pad_execution_hit_53(self, self);
    EXPECT_EQ(Played(), (std::vector<int32_t>{snd_11, snd_6, snd_17}));
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 5);
    EXPECT_TRUE(Gone(self));
    EXPECT_EQ(Count(obj_player), 1u);
}

struct BlowCase {
    const char* name;
    int32_t object;
    Script script;
    int32_t sprite;
    double multiplier;
    bool debug;
    const char* popup; // nullptr: no score
    double points;
    int32_t corpse;    // spr_4: the corpse's own
    bool facing;
    bool finale;
};

class PadLastBlows : public PadStrikes, public testing::WithParamInterface<BlowCase> {};

// The last blow: the score (popup, score, bonus, kill points, combo, kill place) where the object scores, the
// pool 20 px across and 24 px along y of the angle, the corpse's sprite, the player or debug player back with its
// delay, and for 300 the closing music, popup 182, the level's end and the player's alarm 2.
TEST_P(PadLastBlows, LastBlow)
{
    const BlowCase& c = GetParam();
    Global(gml::kGlobal_combo_multiplier) = c.multiplier;
    Global(gml::kGlobal_debug_player) = c.debug ? 1 : 0;
    for (int32_t global : std::initializer_list<int32_t>{gml::kGlobal_score, gml::kGlobal_bonus_points, gml::kGlobal_kill_points,
                           gml::kGlobal_combo_count, gml::kGlobal_kill_count, gml::kGlobal_level_active})
        Global(global) = 0;
    GMLObjectInstance* self = Hit(c.object, c.sprite, 0);
    ScriptRandom({32767}); // the corpse's frame: 3
    m_attack = true;
    c.script(self, self);

    EXPECT_TRUE(Gone(self));
    if (c.popup) {
        ASSERT_EQ(Count(obj_score_popup), 1u);
        GMLObjectInstance* popup = First(obj_score_popup);
        EXPECT_EQ(Utf8(Slot(popup, gml::kSlot_title_text)), c.popup);
        EXPECT_EQ(Real(popup, gml::kSlot_y), kY - 12);
        EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), 200);
        EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), c.points - 200);
        EXPECT_EQ(Global(gml::kGlobal_combo_timer).ToReal(), 240);
        EXPECT_EQ(Global(gml::kGlobal_combo_count).ToReal(), 1);
        EXPECT_EQ(Global(gml::kGlobal_kill_x).ReadIndex(0).ToReal(), kX);
        EXPECT_EQ(Global(gml::kGlobal_kill_count).ToReal(), 1);
    } else {
        EXPECT_EQ(Count(obj_score_popup), 0u);
        EXPECT_EQ(Global(gml::kGlobal_combo_count).ToReal(), 0);
    }
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), c.points);

    ASSERT_EQ(Count(obj_gore_16), 1u);
    EXPECT_NEAR(Real(First(obj_gore_16), gml::kSlot_x), kX, 1e-9);
    EXPECT_NEAR(Real(First(obj_gore_16), gml::kSlot_y), kY - 24, 1e-9);
    ASSERT_EQ(Count(obj_corpse), 1u);
    GMLObjectInstance* corpse = First(obj_corpse);
    EXPECT_EQ(Slot(corpse, gml::kSlot_sprite_index).ToInt(), c.corpse);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), 3);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 90);

    const int32_t playerObject = c.debug ? obj_player_debug : obj_player;
    ASSERT_EQ(Count(playerObject), 1u);
    EXPECT_EQ(Count(c.debug ? obj_player : obj_player_debug), 0u);
    GMLObjectInstance* player = First(playerObject);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 30);
    EXPECT_EQ(Slot(player, gml::kSlot_facing) == 123, c.facing);
    EXPECT_EQ(Global(gml::kGlobal_temp_angle).ToReal(), -90);

    EXPECT_EQ(Count(obj_text_popup_182), c.finale ? 1u : 0u);
    EXPECT_EQ(Global(gml::kGlobal_level_active).ToReal(), c.finale ? 1 : 0);
    if (c.finale) {
        EXPECT_EQ(gml::AlarmOf(Slot(player, gml::kSlot_alarm).ToAlarmArray(), 2)->GetCountdown(), 180);
        EXPECT_EQ(gml::GetCurrentMusicName(), u"\\Crevane.mp3");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Objects, PadLastBlows,
    testing::Values(
        BlowCase{"FiftyThree", obj_execution_53, gml::scr_pad_execution_hit_53, spr_145, 2, false, "+1000 PTS",
                 1000, spr_154, true, false},
        BlowCase{"FiftyThreeDebug", obj_execution_53, gml::scr_pad_execution_hit_53, spr_645, 1, true, "+600 PTS",
                 600, spr_634, true, false},
        BlowCase{"FiftyThreeOwnCorpse", obj_execution_53, gml::scr_pad_execution_hit_53, spr_4, 0, false,
                 "+200 PTS", 200, spr_4, true, false},
        BlowCase{"ThreeHundred", obj_execution_300, gml::scr_pad_execution_hit_300, spr_145, 2, false, "+1000 PTS",
                 1000, spr_547, false, true},
        BlowCase{"FiveSixtyTwo", obj_execution_562, gml::scr_pad_execution_hit_562, spr_645, 2, false, nullptr, 0,
                 spr_1428, false, false}),
    [](const testing::TestParamInfo<BlowCase>& info) { return info.param.name; });

// The player comes back out of a wall it would stand in, stepping away from the body's facing.
TEST_F(PadStrikes, TheNewPlayerStepsOutOfSolidsAwayFromTheBody)
{
    Make(obj_wall, kX + 8, kY);
    GMLObjectInstance* self = Hit(obj_execution_53, spr_145, 0);
    Slot(self, gml::kSlot_image_angle) = 0;
    ScriptRandom({0});
    m_attack = true;
    gml::scr_pad_execution_hit_53(self, self);
    GMLObjectInstance* player = First(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Real(player, gml::kSlot_x), kX - 4);
    EXPECT_EQ(Real(player, gml::kSlot_y), kY);
    EXPECT_EQ(Global(gml::kGlobal_temp_angle).ToReal(), -180);
}

} // namespace pad_execution_strikes_test
} // namespace
