#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/ScorePopup.h"
#include "tests/game/objects/effects/GoreWorld.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace goretest;

class ScorePopupDraws : public GoreWorld {
protected:
    gml::GMLObjectInstance* MakePopup(const std::u16string& text, int32_t facingDraw = 0)
    {
        gml::GMLObjectInstance* popup = Make(obj_score_popup, 64, 24, {facingDraw});
        Slot(popup, gml::kSlot_title_text) = gml::GMLVarHandle(text);
        return popup;
    }
    // The text runs of the draw log.
    static size_t TextRuns(const std::vector<std::string>& lines)
    {
        size_t runs = 0;
        for (const std::string& line : lines)
            runs += line.rfind("text", 0) == 0 ? 1 : 0;
        return runs;
    }
};

struct PopupScheduleCase {
    const char* name;
    std::u16string text;
    size_t runsPerDraw;
};

class PopupSchedule : public ScorePopupDraws, public testing::WithParamInterface<PopupScheduleCase> {};

// 49 draws grow the scale by 0.006125 from 0.6; the 50th switches to shrinking without growing; ten draws shrink
// it by 0.1 and add 0.2 to vspeed each; the eleventh shrinking draw still draws, then destroys it. An empty text
// draws nothing on the same schedule.
TEST_P(PopupSchedule, GrowsSwitchesShrinksAndEnds)
{
    const PopupScheduleCase& c = GetParam();
    Ready();
    gml::Global(gml::kGlobal_screen_flag_663) = 1;
    gml::GMLObjectInstance* popup = MakePopup(c.text);
    EXPECT_EQ(Int(popup, gml::kSlot_prop_flag_69), 0);
    EXPECT_EQ(Real(popup, gml::kSlot_prop_position_145), 0.6);
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_flag_663).ToReal(), 0);
    EXPECT_EQ(Real(popup, gml::kSlot_vspeed), -0.5);
    for (int32_t draw = 1; draw <= 49; ++draw) {
        EXPECT_EQ(TextRuns(FrameLines()), c.runsPerDraw) << "draw " << draw;
        ASSERT_EQ(Int(popup, gml::kSlot_prop_flag_69), 0) << "draw " << draw;
    }
    EXPECT_EQ(Real(popup, gml::kSlot_prop_position_145), 0.9001250000000023);
    Frame();
    EXPECT_EQ(Int(popup, gml::kSlot_prop_flag_69), 1) << "the 50th draw switches";
    EXPECT_EQ(Real(popup, gml::kSlot_prop_position_145), 0.9001250000000023) << "and does not grow";
    EXPECT_EQ(Real(popup, gml::kSlot_vspeed), -0.5);
    for (int32_t draw = 1; draw <= 10; ++draw) {
        EXPECT_EQ(TextRuns(FrameLines()), c.runsPerDraw) << "shrinking draw " << draw;
        EXPECT_NEAR(Real(popup, gml::kSlot_prop_position_145), 0.900125 - 0.1 * draw, 1e-9);
        // vspeed passes through the motion's speed and direction: close, not exact.
        EXPECT_NEAR(Real(popup, gml::kSlot_vspeed), -0.5 + 0.2 * draw, 1e-6);
        ASSERT_EQ(Count(obj_score_popup), 1u) << "shrinking draw " << draw;
    }
    EXPECT_EQ(TextRuns(FrameLines()), 0u) << "a negative scale draws nothing";
    EXPECT_EQ(Count(obj_score_popup), 0u);
}

INSTANTIATE_TEST_SUITE_P(Texts, PopupSchedule,
                         testing::Values(PopupScheduleCase{"Score", u"+100", 10}, PopupScheduleCase{"Empty", u"", 0}),
                         CaseName<PopupScheduleCase>);

// One draw: the black outline of eight copies around the wobble point and its opposite, then the body in the back
// colour at the wobble point and in the text colour at the opposite one, centred in font 0.
TEST_F(ScorePopupDraws, OneDrawsTextRuns)
{
    Ready();
    MakePopup(u"+100", 2000); // facing 61.03...
    KIT_EXPECT_GOLDEN(FrameLines(), std::string(EFFECTS_GOLDEN_DIR) + "/score_popup_draw.txt");
}

// Two popups made in one step wobble and colour apart: their phases are drawn.
TEST_F(ScorePopupDraws, TwoPopupsOfOneStepDifferByTheirDrawnPhase)
{
    Ready();
    gml::GMLObjectInstance* first = MakePopup(u"+1", 0);
    gml::GMLObjectInstance* second = MakePopup(u"+1", 16384);
    EXPECT_EQ(Real(first, gml::kSlot_facing), 0);
    EXPECT_EQ(Real(second, gml::kSlot_facing), 500);
    Frame();
    EXPECT_EQ(Real(first, gml::kSlot_facing), 4) << "+4 per draw";
    EXPECT_NE(*Slot(first, gml::kSlot_text_colour).ToColour(), *Slot(second, gml::kSlot_text_colour).ToColour());
    gml::instance_destroy(first);
    gml::instance_destroy(second);
}

// Invisible until a step has shown it, the popup neither draws nor advances.
TEST_F(ScorePopupDraws, AnInvisiblePopupDoesNothingInItsDraw)
{
    Ready();
    gml::GMLObjectInstance* popup = MakePopup(u"+5");
    Slot(popup, gml::kSlot_visible) = 0;
    gml::obj_score_popup_draw(popup, popup);
    EXPECT_EQ(Real(popup, gml::kSlot_facing), 0);
    EXPECT_EQ(Real(popup, gml::kSlot_prop_position_145), 0.6);
    gml::obj_score_popup_step(popup, popup);
    EXPECT_EQ(Int(popup, gml::kSlot_visible), 1);
    gml::instance_destroy(popup);
}

} // namespace
