#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/objects/level_scenes/screens/EndCredits.h"
#include "game/objects/level_scenes/screens/EndCreditsText.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/game/objects/level_scenes/EndCreditsWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/KitSoundLog.h"
#include "tests/support/SourcePaths.h"

namespace endcreditstest {
using gml::Global;

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// ---- the text -----------------------------------------------------------------------------------------------

// The pieces hold 57 block lines (55 names and two separators of 11 hyphens) and 221 breaks; the names are capitals
// in printable ASCII without the line break '#'.
TEST(EndCreditsText, PiecesHoldTheStatedLinesAndBreaks)
{
    int32_t lines = 0, names = 0, separators = 0, breaks = 0, captions = 0;
    for (const gml::CreditsPieceRow& piece : gml::EndCreditsPieces()) {
        if (piece.kind != gml::CreditsPieceKind::Block) {
            ++captions;
            continue;
        }
        breaks += piece.breaksBefore + piece.breaksAfter;
        for (size_t k = 0; k < piece.lines.size(); ++k) {
            const std::u16string line = piece.lines[k].text;
            ++lines;
            if (k + 1 < piece.lines.size())
                breaks += piece.lines[k].breaksAfter;
            if (line == u"-----------") {
                ++separators;
                continue;
            }
            ++names;
            for (char16_t c : line) {
                EXPECT_TRUE(c >= u' ' && c <= u'~' && c != u'#' && !(c >= u'a' && c <= u'z'))
                    << std::string(line.begin(), line.end());
            }
        }
    }
    EXPECT_EQ(gml::EndCreditsPieces().size(), 35u);
    EXPECT_EQ(captions, 18);
    EXPECT_EQ(lines, 57);
    EXPECT_EQ(names, 55);
    EXPECT_EQ(separators, 2);
    EXPECT_EQ(breaks, 221);
}

// ---- creation -----------------------------------------------------------------------------------------------

struct FinaleCase {
    const char* name;
    int32_t ending; // global.world_flag_636
    bool maskOwned;
    std::vector<std::string> calls;
    int32_t queued; // the mask queued, 0: none
    int32_t levelRoom;
    int32_t grade367;
};

class EndCreditsCreate : public EndCreditsWorld, public testing::WithParamInterface<FinaleCase> {};

// The game is recorded as finished: level 19 done with grade 15 in the save, the marker file, no unlocks left; the
// ending's achievement, and its mask queued for the mask room only while locked.
TEST_P(EndCreditsCreate, RecordsTheFinishedGame)
{
    const FinaleCase& c = GetParam();
    m_beforeCreate = [&c] {
        Global(gml::kGlobal_world_flag_636) = c.ending;
        if (c.maskOwned) {
            Global(gml::kGlobal_masks_unlocked).Index(18) = 1;
            Global(gml::kGlobal_masks_unlocked).Index(20) = 1;
        }
    };
    BuildScreen();
    EXPECT_EQ(m_calls, c.calls);
    EXPECT_EQ(Global(gml::kGlobal_hud_counter_587).ToInt(), c.queued ? 1 : 0);
    if (c.queued) {
        EXPECT_EQ(Global(gml::kGlobal_hud_array_607).Index(0).ToInt(), c.queued);
    }
    EXPECT_EQ(Global(gml::kGlobal_level_room).ToInt(), c.levelRoom);
    EXPECT_EQ(Global(gml::kGlobal_scene_value_367).ToInt(), c.grade367);
    EXPECT_EQ(Global(gml::kGlobal_screen_timer_227).ToInt(), 0);
    EXPECT_EQ(Global(gml::kGlobal_level_progress).Index(19).ToInt(), 1);
    EXPECT_EQ(Files().Get("exposed.lvl"), std::optional<std::string>("")) << "an empty marker";
    const std::optional<std::string> saves = Files().Get("saves.dat");
    ASSERT_TRUE(saves.has_value());
    const std::vector<std::string> lines = SplitLines(*saves);
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines[1].substr(19, 1), "1") << "level 19 done";
    EXPECT_EQ(lines[4 + 1 + 19], "15") << "the grade is saved with it";
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndCreditsCreate,
    testing::Values(FinaleCase{"FirstQueuesMask18", 0, false, {"scr_unlock_achievement ACH_THATS_IT"}, 18, rm_139, 0},
                    FinaleCase{"FirstMaskOwned", 0, true, {"scr_unlock_achievement ACH_THATS_IT"}, 0, rm_24, 0},
                    FinaleCase{"SecondQueuesMask20", 1, false, {"scr_unlock_achievement ACH_THAT_IS_IT"}, 20, rm_140, 0},
                    FinaleCase{"SecondMaskOwned", 1, true, {"scr_unlock_achievement ACH_THAT_IS_IT"}, 0, rm_24, 0},
                    FinaleCase{"NeitherGrantsNothing", 2, false, {}, 0, rm_24, 5}),
    [](const testing::TestParamInfo<FinaleCase>& info) { return std::string(info.param.name); });

struct CaptionCase {
    const char* name;
    int32_t flag617, flag581, flag687;
    const char* caption;
};

class EndCreditsCaption : public EndCreditsWorld, public testing::WithParamInterface<CaptionCase> {};

// The text: the captions in order (lowered but for three and the flag-chosen one) between the blocks' 57 lines,
// with 221 breaks.
TEST_P(EndCreditsCaption, JoinsThePiecesWithTheChosenCaption)
{
    const CaptionCase& c = GetParam();
    m_beforeCreate = [&c] {
        Global(gml::kGlobal_game_flag_617) = c.flag617;
        Global(gml::kGlobal_pad_shoulder_layout) = c.flag581;
        Global(gml::kGlobal_screen_flag_687) = c.flag687;
    };
    BuildScreen();
    const std::string text = Text(gml::kSlot_credits_text);
    EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 221);
    std::vector<std::string> captions;
    int32_t lines = 0;
    std::istringstream in(text);
    for (std::string token; std::getline(in, token, '#');) {
        if (token.empty())
            continue;
        if (token.rfind("cap", 0) == 0 || token.rfind("CAP", 0) == 0)
            captions.push_back(token);
        else
            ++lines;
    }
    EXPECT_EQ(lines, 57);
    EXPECT_EQ(captions, (std::vector<std::string>{"cap1640", "cap1641", "cap1642", "cap1628", "cap1629", "cap1630",
                                                  "cap1631", c.caption, "cap1874", "cap1875", "cap1876", "CAP1880",
                                                  "cap1877", "cap1633", "cap1625", "cap1634", "CAP1636", "CAP1643"}));
    EXPECT_EQ(text.rfind("cap1640##", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 33), std::string(26, '#') + "CAP1643");
}

INSTANTIATE_TEST_SUITE_P(
    Flags, EndCreditsCaption,
    testing::Values(CaptionCase{"Flag617", 1, 0, 1, "CAP1873"}, CaptionCase{"ShoulderLayout", 0, 1, 0, "CAP1873"},
                    CaptionCase{"Flag687", 0, 0, 1, "CAP1889"}, CaptionCase{"None", 0, 0, 0, "CAP1890"}),
    [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

// ---- motion -------------------------------------------------------------------------------------------------

// The sprite flies in at a tenth of the distance to x = 232 within 0.5..8, hovers from the first step at 232 on,
// drifts back to 200 and stops there; the text scrolls 0.2 a step from then on.
TEST_F(EndCreditsWorld, FliesInThenHoversAndTheTextScrolls)
{
    BuildScreen();
    EXPECT_EQ(Real(gml::kSlot_x), -96 + 8) << "made at -96, then the first step at full speed";
    EXPECT_EQ(Real(gml::kSlot_screen_room_302), kRoomHeight);
    int32_t steps = 0;
    while (Real(gml::kSlot_phase) == 0 && steps < 400) {
        const double x = Real(gml::kSlot_x);
        Tick();
        ++steps;
        if (Real(gml::kSlot_phase) == 0) {
            const double expected = std::clamp((232 - x) * 0.1, 0.5, 8.0);
            ASSERT_DOUBLE_EQ(Real(gml::kSlot_hspeed), expected) << "step " << steps;
            EXPECT_EQ(Real(gml::kSlot_screen_room_302), kRoomHeight) << "no scroll while approaching";
        }
    }
    ASSERT_EQ(Real(gml::kSlot_phase), 1);
    EXPECT_GE(Real(gml::kSlot_x), 232 - 0.5);
    const double top = Real(gml::kSlot_screen_room_302);
    Tick();
    EXPECT_NEAR(Real(gml::kSlot_screen_room_302), top - 0.2, 1e-9);
    Tick(1200);
    // Back at 1 px a step past 200, then 20 steps to stop: at rest a little beyond it.
    EXPECT_LE(Real(gml::kSlot_x), 200);
    EXPECT_GE(Real(gml::kSlot_x), 188);
    EXPECT_NEAR(Real(gml::kSlot_hspeed), 0, 1e-12);
    EXPECT_GE(Real(gml::kSlot_hover_base_y), 16);
    EXPECT_LE(Real(gml::kSlot_hover_base_y), 90);
    EXPECT_LE(std::abs(Real(gml::kSlot_y) - 60), 6.01) << "the hover stays within 6 px of its base";
}

struct ScrollCase {
    const char* name;
    std::u16string text;
};

class EndCreditsScroll : public EndCreditsWorld, public testing::WithParamInterface<ScrollCase> {};

// The text rises until its bottom stands 80 px above the room's bottom, measured in font 52, and stays.
TEST_P(EndCreditsScroll, StopsWithItsBottom80PxAboveTheRoomsBottom)
{
    BuildScreen();
    gml::Var(m_screen, gml::kSlot_credits_text) = GetParam().text;
    gml::Var(m_screen, gml::kSlot_phase) = 1;
    gml::Var(m_screen, gml::kSlot_x) = 200; // hovering
    Tick(1200);
    gml::draw_set_font(gml::fnt_52.ToFont());
    const double height = gml::string_height(GetParam().text);
    EXPECT_GT(Real(gml::kSlot_screen_room_302), kRoomHeight - 80 - height - 0.2 - 1e-9);
    EXPECT_LE(Real(gml::kSlot_screen_room_302), kRoomHeight - 80 - height);
    const double top = Real(gml::kSlot_screen_room_302);
    Tick(10);
    EXPECT_EQ(Real(gml::kSlot_screen_room_302), top) << "it stays";
}

INSTANTIATE_TEST_SUITE_P(Texts, EndCreditsScroll,
                         testing::Values(ScrollCase{"Empty", u""}, ScrollCase{"ThreeLines", u"A#B#C"}),
                         [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

// The trail: one particle a step drifting left at 8 px, each gone when its four frames at 0.25 have played.
TEST_F(EndCreditsWorld, TheTrailStaysBounded)
{
    BuildScreen();
    Tick(100);
    const std::vector<gml::InstanceRecord*> parts = InstancesOf(obj_end_credits_part_756);
    EXPECT_GE(parts.size(), 14u);
    EXPECT_LE(parts.size(), 17u);
    EXPECT_EQ(gml::Var(parts.back()->instance, gml::kSlot_hspeed).ToReal(), -8);
    EXPECT_EQ(gml::Var(parts.back()->instance, gml::kSlot_image_speed).ToReal(), 0.25);
}

// ---- finishing ----------------------------------------------------------------------------------------------

// Escape starts the finish in keyboard mode only, and only once.
TEST_F(EndCreditsWorld, EscapeFinishesOnceInKeyboardMode)
{
    BuildScreen();
    Tick(5);
    SetKey(Platform::Scancode::Escape, true);
    Tick();
    SetKey(Platform::Scancode::Escape, false);
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 1) << "the key's row";
    EXPECT_TRUE(gml::Var(m_screen, gml::kSlot_sprite_index) == gml::spr_1246);
    gml::Var(m_screen, gml::kSlot_image_index) = 2;
    gml::obj_end_credits_key_press_escape(m_screen, m_screen);
    EXPECT_EQ(Real(gml::kSlot_image_index), 2) << "a second Escape changes nothing";

    gml::Var(m_screen, gml::kSlot_menu_locked) = 0;
    gml::Var(m_screen, gml::kSlot_sprite_index) = gml::spr_1244;
    Global(gml::kGlobal_gamepad_mode) = 1;
    gml::obj_end_credits_key_press_escape(m_screen, m_screen);
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 0) << "Escape in pad mode";
}

// The pad skip fires once per press of any of buttons 5, 600 and 621; held, it does not fire again.
TEST_F(EndCreditsWorld, ThePadSkipsOncePerPress)
{
    int32_t skips = 0;
    m_beforeCreate = [this, &skips] {
        Global(gml::kGlobal_gamepad_mode) = 1;
        FakeStub("scr_pad_end_credits_exit", [&skips](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            ++skips;
            return gml::GMLVarHandle();
        });
    };
    BuildScreen();
    for (int32_t button : {5, 11, 12}) {
        const int32_t before = skips;
        m_pad.buttons = kit::PadButtonMask(button);
        Tick(10);
        EXPECT_EQ(skips, before + 1) << "button " << button << " held";
        m_pad.buttons = 0;
        Tick();
    }
    m_pad.buttons = kit::PadButtonMask(5) | kit::PadButtonMask(12);
    Tick(3);
    EXPECT_EQ(skips, 4) << "two held together";
}

// Three minutes of the clock: at 180000 ms not yet, at 180001 ms the finish.
TEST_F(EndCreditsWorld, TheTimeLimitUsesTheClock)
{
    BuildScreen();
    m_clock = 1000 + 180000;
    FrameHost().SetTickCount(m_clock);
    Frame();
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 0);
    FrameHost().SetTickCount(m_clock + 1);
    Frame();
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 1);
    EXPECT_TRUE(gml::Var(m_screen, gml::kSlot_sprite_index) == gml::spr_1246);
}

struct ExitCase {
    const char* name;
    int32_t queued; // global.hud_counter_587 on arrival
    bool toMaskRoom;
};

class EndCreditsExit : public EndCreditsWorld, public testing::WithParamInterface<ExitCase> {};

// A finish during the fade-in fades out from where the fade stood, 5 a draw with the music; then the music stops
// and the game goes to the mask room while masks wait, else restarts; once.
TEST_P(EndCreditsExit, FadesOutFromWhereItStoodThenLeaves)
{
    const ExitCase& c = GetParam();
    m_beforeCreate = [&c] {
        Global(gml::kGlobal_world_flag_636) = 2;
        Global(gml::kGlobal_hud_counter_587) = c.queued;
    };
    BuildScreen();
    Tick(19); // 20 draws of +2
    ASSERT_EQ(Real(gml::kSlot_pulse_angle), 40);
    gml::obj_end_credits_key_press_escape(m_screen, m_screen);
    SoundLog().Take();
    std::vector<std::string> gains;
    for (int32_t k = 0; k < 8; ++k) {
        Tick();
        for (const std::string& line : SoundLog().Take())
            gains.push_back(line);
    }
    EXPECT_EQ(Real(gml::kSlot_pulse_angle), 0);
    ASSERT_EQ(gains.size(), 8u);
    EXPECT_EQ(gains[0], "music gain 0.194444448") << "35 / 180";
    EXPECT_EQ(gains[7], "music gain 0");
    EXPECT_FALSE(gml::restart_requested.ToBool());
    // The next draw of view 0 (the kit's pass leaves view_current to the test): the way out.
    Global(gml::kGlobal_view_current) = 0;
    DrawPass(0);
    EXPECT_EQ(SoundLog().Take(), std::vector<std::string>{"music stop"});
    EXPECT_EQ(gml::restart_requested.ToBool(), !c.toMaskRoom);
    gml::restart_requested = 0; // the test's world does not restart
    DrawPass(0);
    EXPECT_TRUE(SoundLog().Take().empty()) << "the way out runs once";
    EXPECT_FALSE(gml::restart_requested.ToBool());
    if (c.toMaskRoom) {
        Frame(); // the room changes at the next frame's start
        EXPECT_TRUE(gml::room == gml::rm_67);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EndCreditsExit,
                         testing::Values(ExitCase{"MasksWaitingGoToRoom67", 1, true},
                                         ExitCase{"NoneRestart", 0, false}),
                         [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

// A finish during the approach leaves the text where it is.
TEST_F(EndCreditsWorld, AFinishDuringTheApproachLeavesTheTextUnscrolled)
{
    BuildScreen();
    Tick(20);
    gml::obj_end_credits_key_press_escape(m_screen, m_screen);
    const double x = Real(gml::kSlot_x);
    Tick(8);
    EXPECT_GT(Real(gml::kSlot_pulse_angle), 0) << "still fading out";
    EXPECT_GT(Real(gml::kSlot_x), x + 8 * 8) << "speeding off to the right";
    EXPECT_EQ(Real(gml::kSlot_phase), 0);
    EXPECT_EQ(Real(gml::kSlot_screen_room_302), kRoomHeight);
}

std::string Golden(const char* name) { return std::string(SCENES_GOLDEN_DIR) + "/" + name; }

// One frame of both views while hovering: the sprite and bands in view 0, the text in view 1.
TEST_F(EndCreditsWorld, DrawsBothViews)
{
    BuildScreen();
    Tick(120);
    const size_t before = Draws().Lines().size();
    Tick();
    KIT_EXPECT_GOLDEN(std::vector<std::string>(Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()),
                      Golden("end_credits_two_views.txt"));
}

} // namespace endcreditstest
