/*
 * Steps the credits screen through its life in a headless world: the create, the entries, the
 * rolling thanks, and the fade-out that leads to another room. Tests build the screen first, then
 * advance frames and compare instance slots, globals, recorded script calls, sound lines and saved
 * files. Late states are reached by writing slots such as the entry index, alarm 0 or the scroll
 * position before the next frame. Input arrives through the fake devices, the pad state or a
 * direct handler call, and a close request shows up in screen_flag_380.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/front_end/credits/CreditsContent.h"
#include "game/objects/front_end/credits/CreditsScreen.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "tests/game/objects/front_end/CreditScreensWorld.h"
#include "tests/support/KitFiles.h"

namespace {

using namespace creditscreenstest;
using gml::Global;

// The credits screen with its surfaces made as the start-up controller makes them.
class Credits : public CreditScreensWorld {
protected:
    // BuildScreen already runs one frame, so counts start at 1 afterwards: Frames(318) here ends
    // at step 319.
    void BuildCredits()
    {
        // The surfaces are made in this hook because it runs before the first frame, in which the
        // creates run. The fixture's TearDown frees them.
        m_beforeCreate = [] {
            for (int32_t surface : {gml::kGlobal_view_surface, gml::kGlobal_decal_surface, gml::kGlobal_floor_surface})
                gml::surface_create(Global(surface), kCreditScreenWidth, kCreditScreenHeight);
        };
        BuildScreen(obj_credits_screen);
    }
    // Looks the instance up afresh on each call and gives nullptr when none exists, so it must not
    // be dereferenced once the room has been left.
    gml::GMLObjectInstance* Screen() const { return ScreenOf(obj_credits_screen); }
    // The thanks text's height in font 21 plus 128: where the scroll stops.
    double ScrollEnd() const
    {
        // string_height measures in the current font, so font 21 has to be set first. It stays set
        // afterwards.
        gml::draw_set_font(gml::fnt_21.ToFont());
        return gml::string_height(gml::string(gml::Var(Screen(), gml::kSlot_credit_thanks_text))) + 128;
    }
    void Click()
    {
        // The pass with the button still up makes the following press a new one. The release at
        // the end does the same for the next Click. The press itself costs one frame, so the
        // scroll also moves on.
        Devices().mouse.inside = true;
        InputPass();
        Devices().mouse.left = true;
        Frame();
        Devices().mouse.left = false;
        InputPass();
    }
};

// The write count is read again after ten more frames to show that the steps do not save a second
// time. Comparing the whole call list also proves the achievement was asked for just once.
TEST_F(Credits, CreateRecordsTheEndSavesOnceAndAsksForTheAchievement)
{
    BuildCredits();
    EXPECT_EQ(Global(gml::kGlobal_level_progress).Index(15).ToInt(), 1);
    EXPECT_EQ(Global(gml::kGlobal_level_best_grades).Index(15).ToInt(), 15);
    EXPECT_EQ(Files().GetWriteCount(), 1) << "saved and committed once";
    EXPECT_TRUE(Files().Get("saves.dat").has_value());
    EXPECT_EQ(Calls("scr_unlock_achievement"), std::vector<std::string>{"scr_unlock_achievement ACH_THE_END"});
    EXPECT_EQ(InstancesOf(obj_credits_part_573).size(), 24u);
    EXPECT_EQ(Text(Screen(), gml::kSlot_credit_thanks_text), [] {
        const std::u16string text = gml::CreditThanksText();
        return std::string(text.begin(), text.end());
    }());
    // rfind from position 0 is a prefix test. The "ROLE 1633" part comes from the texts that
    // AddTexts registers.
    EXPECT_EQ(Text(Screen(), gml::kSlot_credit_thanks_text).rfind("ROLE 1633#Quillmere Softworks##", 0), 0u);
    Frames(10);
    EXPECT_EQ(Files().GetWriteCount(), 1);
}

// Alarm 0 every 320 steps starts the next entry: the names fade out over 100 steps, then the next entry fades in.
// Entries 6 to 14 share their caption, which then stays at full alpha.
TEST_F(Credits, EntriesFollowEvery320StepsKeepingEqualCaptions)
{
    BuildCredits();
    Frames(318);
    EXPECT_EQ(Real(Screen(), gml::kSlot_menu_locked), 0);
    EXPECT_NEAR(Real(Screen(), gml::kSlot_credit_names_alpha), 1, 0.011);
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_menu_locked), 1) << "alarm 0 at step 320";
    EXPECT_EQ(Real(Screen(), gml::kSlot_credit_caption_changes), 1) << "entry 1 has another caption";
    // 110 frames cover the 100-step fade-out, after which the index has moved on and the lock is
    // released.
    Frames(110);
    EXPECT_EQ(Real(Screen(), gml::kSlot_line_index), 1);
    EXPECT_EQ(Real(Screen(), gml::kSlot_menu_locked), 0);

    // Jumps to entry 7 with both alphas full; an alarm of 1 then fires in the next frame.
    gml::Var(Screen(), gml::kSlot_line_index) = 7;
    gml::Var(Screen(), gml::kSlot_credit_caption_alpha) = 1;
    gml::Var(Screen(), gml::kSlot_credit_names_alpha) = 1;
    gml::Var(Screen(), gml::kSlot_alarm).Index(0) = 1;
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_credit_caption_changes), 0) << "entries 7 and 8 share their caption";
    // Half of the 100-step fade: the names are near 0.5, hence the bound of 0.6.
    Frames(50);
    EXPECT_EQ(Real(Screen(), gml::kSlot_credit_caption_alpha), 1) << "the shared caption stays";
    EXPECT_LT(Real(Screen(), gml::kSlot_credit_names_alpha), 0.6);
}

TEST_F(Credits, AfterTheLastEntryTheThanksRollAndTheClickCountsOnlyAtTheEnd)
{
    BuildCredits();
    // Entry 14 is the last, so the alarm starts the thanks instead of another entry.
    gml::Var(Screen(), gml::kSlot_line_index) = 14;
    gml::Var(Screen(), gml::kSlot_alarm).Index(0) = 1;
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_credit_thanks_rolling), 1);
    EXPECT_EQ(Real(Screen(), gml::kSlot_credit_caption_changes), 1);
    Frames(5);
    EXPECT_NEAR(Real(Screen(), gml::kSlot_screen_room_302), 58 + 5 * 0.2, 1e-9)
        << "0.2 a frame, from the draw after the alarm's frame";
    EXPECT_EQ(Real(Screen(), gml::kSlot_line_index), 14) << "never past the last entry";
    Click();
    EXPECT_EQ(Real(Screen(), gml::kSlot_screen_flag_380), 0) << "still scrolling";
    const double end = ScrollEnd();
    // One step of 0.2 carries the scroll from end - 0.1 to about end + 0.1. It may therefore rest
    // slightly past the end, and the next check compares with the value reached, not with end.
    gml::Var(Screen(), gml::kSlot_screen_room_302) = end - 0.1;
    Frame();
    const double stopped = Real(Screen(), gml::kSlot_screen_room_302);
    EXPECT_GE(stopped, end);
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_screen_room_302), stopped) << "the scroll stops at the end";
    // The host leaves gamepad mode at any click, so the handler is called as the mouse event would call it.
    Global(gml::kGlobal_gamepad_mode) = 1;
    gml::obj_credits_screen_mouse_global_left_pressed(Screen(), Screen());
    EXPECT_EQ(Real(Screen(), gml::kSlot_screen_flag_380), 0) << "no click in gamepad mode";
    Global(gml::kGlobal_gamepad_mode) = 0;
    Click();
    EXPECT_EQ(Real(Screen(), gml::kSlot_screen_flag_380), 1);
}

// The host leaves gamepad mode at any key, so in gamepad mode the handler is called as the key event would.
TEST_F(Credits, EscapeClosesOnlyInKeyboardMode)
{
    BuildCredits();
    Global(gml::kGlobal_gamepad_mode) = 1;
    gml::obj_credits_screen_keypress_escape(Screen(), Screen());
    EXPECT_EQ(Real(Screen(), gml::kSlot_screen_flag_380), 0);
    m_pad.buttons = 8192; // button 12, global 621
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_screen_flag_380), 1) << "the pad skip acts at any time";
    // Cleared by hand so that the key press has to set it again.
    gml::Var(Screen(), gml::kSlot_screen_flag_380) = 0;
    Global(gml::kGlobal_gamepad_mode) = 0;
    SetKey(Platform::Scancode::Escape, true);
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_screen_flag_380), 1);
}

// The latch belongs to the skip buttons as a group: moving from one to another without letting go
// is still the same press. One frame with none down releases it.
TEST_F(Credits, APadSkipHeldClosesOnce)
{
    BuildCredits();
    Global(gml::kGlobal_gamepad_mode) = 1;
    m_pad.buttons = 16;
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_screen_flag_380), 1);
    gml::Var(Screen(), gml::kSlot_screen_flag_380) = 0;
    Frames(3);
    EXPECT_EQ(Real(Screen(), gml::kSlot_screen_flag_380), 0) << "held: latched";
    m_pad.buttons = 4096;
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_screen_flag_380), 0) << "another of the three keeps the latch";
    m_pad.buttons = 0;
    Frame();
    // The same button that was ignored above now closes, so the latch was what held it back.
    m_pad.buttons = 4096;
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_screen_flag_380), 1);
}

// Closing fades the music from 175/180 down over 36 frames, then leaves for room 44 with the chapter titles and
// room 151 after it.
TEST_F(Credits, ClosingFadesTheMusicAndLeavesThroughTheChapterTitles)
{
    BuildCredits();
    // The fade-in adds 10 degrees a frame and is complete at 180, so 21 frames are enough. The
    // fade-out takes 5 a frame, and 180 / 5 gives the 36 frames below.
    Frames(20);
    gml::Var(Screen(), gml::kSlot_screen_flag_380) = 1;
    // Remembers the log's length so that only lines from the fade-out are compared.
    const size_t before = SoundLines().size();
    Frames(36);
    const std::vector<std::string> fading(SoundLines().begin() + std::ptrdiff_t(before), SoundLines().end());
    ASSERT_EQ(fading.size(), 36u);
    EXPECT_EQ(fading.front(), "music gain 0.972222209") << "175 / 180";
    EXPECT_EQ(fading.back(), "music gain 0");
    Frame();
    EXPECT_EQ(SoundLines().back(), "music stop");
    EXPECT_EQ(Narrow(gml::string(Global(gml::kGlobal_chapter_titles).Index(0))), "THE END");
    EXPECT_EQ(Narrow(gml::string(Global(gml::kGlobal_chapter_titles).Index(1))), "THANK YOU");
    EXPECT_TRUE(Global(gml::kGlobal_next_room) == gml::rm_151);
    Frame();
    EXPECT_TRUE(gml::room == gml::rm_44);
}

// A close requested during the fade-in fades out from the angle reached.
TEST_F(Credits, AFadeOutStartsFromTheAngleReached)
{
    BuildCredits();
    // With the frame from BuildScreen this makes five, 5 * 10 = 50. The closing frame then takes 5
    // off, giving 45 rather than a restart from 180.
    Frames(4);
    EXPECT_EQ(Real(Screen(), gml::kSlot_pulse_angle), 50);
    gml::Var(Screen(), gml::kSlot_screen_flag_380) = 1;
    Frame();
    EXPECT_EQ(Real(Screen(), gml::kSlot_pulse_angle), 45);
}

TEST_F(Credits, TheViewRocksOnlyWhileTheThanksRoll)
{
    BuildCredits();
    Frames(30);
    EXPECT_EQ(gml::view_angle.Index(0).ToReal(), 0);
    // Sets the rolling flag directly; the 30 frames before it left the view level.
    gml::Var(Screen(), gml::kSlot_credit_thanks_rolling) = 1;
    gml::Var(Screen(), gml::kSlot_facing) = 100;
    Frame();
    EXPECT_NE(gml::view_angle.Index(0).ToReal(), 0);
    EXPECT_LE(std::abs(gml::view_angle.Index(0).ToReal()), 2);
}

// The parts move at once to random room positions; one that has reached frame 28 starts over at frame 0.
TEST_F(Credits, PartsDriftAndStartOver)
{
    BuildCredits();
    const std::vector<gml::InstanceRecord*> parts = InstancesOf(obj_credits_part_573);
    ASSERT_EQ(parts.size(), 24u);
    for (gml::InstanceRecord* part : parts) {
        EXPECT_EQ(Real(part->instance, gml::kSlot_speed), 0.2);
        // The engine does not animate the parts; they advance their own frame by part_frame_speed.
        EXPECT_EQ(Real(part->instance, gml::kSlot_image_speed), 0);
        EXPECT_LT(Real(part->instance, gml::kSlot_image_index), 28.5);
    }
    // The position lies far outside the room, so coordinates inside it can only come from the
    // part's create.
    gml::InstanceRecord* placed = Create(obj_credits_part_573, -500, -500);
    ASSERT_NE(placed, nullptr);
    EXPECT_GE(Real(placed->instance, gml::kSlot_x), 0) << "the creator's position is replaced";
    EXPECT_LT(Real(placed->instance, gml::kSlot_x), kCreditScreenWidth);
    EXPECT_GE(Real(placed->instance, gml::kSlot_y), 0);
    EXPECT_LT(Real(placed->instance, gml::kSlot_y), kCreditScreenHeight);
    gml::GMLObjectInstance* part = parts[0]->instance;
    gml::Var(part, gml::kSlot_image_index) = 28;
    // A scale of 3 is outside the range 0.7 to 1.1, so the checks below fail unless a new scale is
    // drawn.
    gml::Var(part, gml::kSlot_image_xscale) = 3;
    Frame();
    EXPECT_EQ(Real(part, gml::kSlot_image_index), 0);
    EXPECT_GE(Real(part, gml::kSlot_image_xscale), 0.7);
    EXPECT_LT(Real(part, gml::kSlot_image_xscale), 1.1);
    EXPECT_EQ(Real(part, gml::kSlot_image_yscale), Real(part, gml::kSlot_image_xscale));
    const double speed = Real(part, gml::kSlot_part_frame_speed);
    EXPECT_GE(speed, 0.2);
    EXPECT_LT(speed, 0.3);
    // The restart frame stays at exactly 0; the new speed is first added one frame later.
    Frame();
    EXPECT_DOUBLE_EQ(Real(part, gml::kSlot_image_index), speed);
}

} // namespace
