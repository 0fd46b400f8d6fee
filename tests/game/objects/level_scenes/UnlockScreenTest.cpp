#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/objects/level_scenes/screens/UnlockScreen.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/level_scenes/UnlockScreenWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/KitSoundLog.h"
#include "tests/support/SourcePaths.h"

namespace unlockscreentest {
using gml::Global;

// The music's lines of a sound log.
std::vector<std::string> Music(const std::vector<std::string>& lines)
{
    std::vector<std::string> music;
    for (const std::string& line : lines)
        if (line.rfind("music", 0) == 0)
            music.push_back(line);
    return music;
}

std::vector<int32_t> FlagsSet(std::initializer_list<int32_t> set)
{
    std::vector<int32_t> flags(16, 0);
    for (int32_t k : set)
        flags[size_t(k)] = 1;
    return flags;
}

std::vector<int32_t> FirstFlags(int32_t count)
{
    std::vector<int32_t> flags(16, 0);
    std::fill(flags.begin(), flags.begin() + count, 1);
    return flags;
}

// ---- creation ----------------------------------------------------------------------------------------------

struct CreateCase {
    const char* name;
    std::vector<int32_t> flags;
    int32_t line;
};

class UnlockCreate : public UnlockWorld, public testing::WithParamInterface<CreateCase> {};

TEST_P(UnlockCreate, StartsOnTheFirstWeaponNotYetMet)
{
    m_flags = GetParam().flags;
    BuildScreen();
    EXPECT_EQ(Real(gml::kSlot_line_index), GetParam().line);
    EXPECT_EQ(Real(gml::kSlot_target_x), gml::view_wview.Index(0).ToReal() + 40) << "the strip waits off the right edge";
    for (int32_t n = 0; n < 23; ++n)
        EXPECT_EQ(Narrow(gml::string(gml::Var(m_screen, gml::kSlot_unlock_names).Index(n))),
                  "T" + std::to_string(1369 + n));
    EXPECT_TRUE(gml::surface_exists(Global(gml::kGlobal_view_surface).ToSurface())) << "the text surface";
}

INSTANTIATE_TEST_SUITE_P(
    Flags, UnlockCreate,
    testing::Values(CreateCase{"NoneSet", FirstFlags(0), 7}, CreateCase{"FirstTwo", FirstFlags(2), 9},
                    CreateCase{"GapAfterTheFirst", FlagsSet({0, 2, 3}), 8},
                    CreateCase{"ThroughFourteen", FirstFlags(15), 22}, CreateCase{"AllSixteen", FirstFlags(16), 22}),
    [](const testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

// ---- confirming ---------------------------------------------------------------------------------------------

struct ConfirmCase {
    const char* name;
    bool pad;
    int32_t unlocks;
};

class UnlockConfirm : public UnlockWorld, public testing::WithParamInterface<ConfirmCase> {
protected:
    void Confirm()
    {
        if (!GetParam().pad) {
            Click();
            Frame();
            return;
        }
        m_pad.buttons = kit::PadButtonMask(5);
        Frame();
        m_pad.buttons = 0;
        Frame();
    }
    int32_t Sounds45()
    {
        int32_t count = 0;
        for (const std::string& line : SoundLog().Take())
            count += line.rfind("sound play 45 ", 0) == 0;
        return count;
    }
    static bool NameDrawn(const std::vector<std::string>& lines, int32_t weapon)
    {
        const std::string name = "\"T" + std::to_string(1369 + weapon) + "\"";
        return std::any_of(lines.begin(), lines.end(),
                           [&name](const std::string& line) { return line.find(name) != std::string::npos; });
    }
};

// The whole visit: the fade-in, every unlock granted and the leaving press, by the mouse or the pad alike.
TEST_P(UnlockConfirm, UnlocksWhatWasGrantedThenLeaves)
{
    const ConfirmCase& c = GetParam();
    m_padMode = c.pad ? 1 : 0;
    m_unlocks = c.unlocks;
    BuildScreen();
    Frames(40);
    SoundLog().Take();
    ASSERT_EQ(Real(gml::kSlot_pulse_angle), 180);
    for (int32_t k = 0; k < c.unlocks; ++k) {
        Confirm();
        EXPECT_EQ(Global(gml::kGlobal_screen_timer_227).ToInt(), c.unlocks - k - 1);
        EXPECT_EQ(Real(gml::kSlot_line_index), 7 + k);
        EXPECT_EQ(Flags(), FirstFlags(k + 1)) << "the flag is set at the press";
        if (k == 0) {
            // The press came after its frame's draw; the confirm's second frame drew once.
            const int32_t drawn = 1;
            EXPECT_EQ(Sounds45(), 0) << "the first unlock is silent until its reveal is over";
            Frames(19 - drawn);
            EXPECT_LT(Real(gml::kSlot_speed_factor), 1);
            Frame();
            EXPECT_EQ(Real(gml::kSlot_speed_factor), 1.0000000000000002) << "twenty steps of 0.05";
            EXPECT_EQ(Sounds45(), 0);
            Frame();
            EXPECT_EQ(Real(gml::kSlot_scene_flag_258), 1);
            EXPECT_EQ(Sounds45(), 1) << "the flash sounds once";
        } else {
            EXPECT_EQ(Sounds45(), 2) << "at the press and when the flash catches up";
            EXPECT_EQ(Real(gml::kSlot_revealed_index), 7 + k);
        }
        // A press during the flash is lost while unlocks are left (with none left it leaves).
        if (k + 1 < c.unlocks) {
            Confirm();
            EXPECT_EQ(Global(gml::kGlobal_screen_timer_227).ToInt(), c.unlocks - k - 1) << "pressed during the flash";
        }
        Frames(20);
        EXPECT_LE(Real(gml::kSlot_scene_flag_258), 0);
        EXPECT_EQ(Real(gml::kSlot_active), 1);
    }
    const double settled = 200 - 100 * Real(gml::kSlot_line_index);
    Frames(200);
    EXPECT_NEAR(Real(gml::kSlot_target_x), settled, 0.1) << "the current weapon rests at x = 200";
    const std::vector<std::string> lines = FrameLines();
    EXPECT_EQ(NameDrawn(lines, int32_t(Real(gml::kSlot_line_index))), c.unlocks > 0)
        << "the silhouette is never named";
    Confirm();
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 1);
    std::vector<std::string> expected;
    if (c.pad)
        for (int32_t k = 0; k < c.unlocks; ++k)
            expected.push_back("UNLOCKED T" + std::to_string(1376 + k));
    EXPECT_EQ(Shown(), expected) << "only the pad's confirm announces";
    EXPECT_EQ(Count("scr_check_achievement_new_friends") > 0, true);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockConfirm,
    testing::Values(ConfirmCase{"MouseNone", false, 0}, ConfirmCase{"MouseOne", false, 1},
                    ConfirmCase{"MouseTwo", false, 2}, ConfirmCase{"MouseThree", false, 3},
                    ConfirmCase{"PadNone", true, 0}, ConfirmCase{"PadOne", true, 1}, ConfirmCase{"PadTwo", true, 2},
                    ConfirmCase{"PadThree", true, 3}),
    [](const testing::TestParamInfo<ConfirmCase>& info) { return std::string(info.param.name); });

// A press while the first reveal runs is lost.
TEST_F(UnlockWorld, APressDuringTheRevealIsLost)
{
    m_unlocks = 2;
    BuildScreen();
    Frames(40);
    Click();
    Frames(5);
    Click();
    EXPECT_EQ(Global(gml::kGlobal_screen_timer_227).ToInt(), 1);
    EXPECT_EQ(Real(gml::kSlot_line_index), 7);
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 0);
}

// In pad mode the mouse does nothing; a held button confirms once, and both confirm buttons held confirm once;
// after a release the next press confirms again.
TEST_F(UnlockWorld, ThePadConfirmsOncePerPress)
{
    m_padMode = 1;
    m_unlocks = 3;
    BuildScreen();
    Frames(40);
    gml::obj_unlock_screen_global_left_press(m_screen, m_screen);
    EXPECT_EQ(Global(gml::kGlobal_screen_timer_227).ToInt(), 3) << "the mouse in pad mode";
    m_pad.buttons = kit::PadButtonMask(5) | kit::PadButtonMask(11);
    Frames(60);
    EXPECT_EQ(Global(gml::kGlobal_screen_timer_227).ToInt(), 2) << "both buttons held for 60 frames";
    m_pad.buttons = 0;
    Frame();
    m_pad.buttons = kit::PadButtonMask(11);
    Frame();
    EXPECT_EQ(Global(gml::kGlobal_screen_timer_227).ToInt(), 1) << "button 600 alone after a release";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"UNLOCKED T1376", "UNLOCKED T1377"}));
}

// Mended: with met weapons apart, an unlock moves on to the next weapon not yet met (the game's +1 set flag 14
// again and lost the unlock).
TEST_F(UnlockWorld, LaterUnlocksPassWeaponsAlreadyMet)
{
    m_flags = FirstFlags(13);
    m_flags[14] = 1;
    m_unlocks = 2;
    BuildScreen();
    EXPECT_EQ(Real(gml::kSlot_line_index), 20);
    Frames(40);
    Click();
    Frames(45);
    Click();
    EXPECT_EQ(Real(gml::kSlot_line_index), 22);
    EXPECT_EQ(Flags(), FirstFlags(16));
    EXPECT_EQ(Global(gml::kGlobal_screen_timer_227).ToInt(), 0);
}

// ---- leaving ------------------------------------------------------------------------------------------------

// 36 fade draws lower the music with the picture; then, in this order: the track named before the next-room
// script (which may replace it), the save with the flags, the music stopped, silenced and the track started, the
// statistics reset and the next room. It runs once.
TEST_F(UnlockWorld, LeavesAfterTheFadeOnce)
{
    m_unlocks = 1;
    m_nextTrack = u"\\Chapter.mp3";
    BuildScreen();
    Frames(40);
    Click();
    Frames(45);
    EXPECT_FALSE(Files().Get("saves.dat").has_value());
    Click(); // none left: leave
    ASSERT_EQ(Real(gml::kSlot_menu_locked), 1);
    SoundLog().Take();
    for (int32_t k = 1; k <= 36; ++k) {
        Frame();
        const std::vector<std::string> sounds = Music(SoundLog().Take());
        ASSERT_EQ(Real(gml::kSlot_pulse_angle), 180 - 5 * k);
        ASSERT_EQ(sounds.size(), 1u) << "draw " << k;
        ASSERT_EQ(sounds[0].rfind("music gain ", 0), 0u) << sounds[0];
        EXPECT_NEAR(std::stod(sounds[0].substr(11)), (180 - 5 * k) / 180.0, 1e-6) << "draw " << k;
    }
    EXPECT_EQ(m_calls.end(), std::find(m_calls.begin(), m_calls.end(), "scr_reset_level_stats"));
    Frame();
    EXPECT_EQ(Music(SoundLog().Take()),
              (std::vector<std::string>{"music stop", "music gain 0", "music gain 1", "music Music/Chapter.ogg"}));
    EXPECT_EQ(Count("scr_next_room_after_level \\Olvane.mp3"), 1) << "the track is named first";
    EXPECT_EQ(Count("scr_reset_level_stats"), 1);
    ASSERT_TRUE(Files().Get("saves.dat").has_value());
    EXPECT_NE(Files().Get("saves.dat")->find("\n1000000000000000\n"), std::string::npos) << "the unlock saved";
    Frame();
    EXPECT_TRUE(gml::room == gml::rm_30);
}

// Without a room to go to, the way out runs once and goes to room 1 with a warning.
TEST_F(UnlockWorld, WithoutANextRoomGoesToRoom1Once)
{
    m_nextRoom = nullptr;
    BuildScreen();
    Click();
    Frames(37);
    EXPECT_EQ(Count("scr_reset_level_stats"), 1);
    EXPECT_TRUE(gml::room == gml::rm_1);
    const std::vector<std::string> music = Music(SoundLog().Take());
    EXPECT_NE(std::find(music.begin(), music.end(), "music Music/Olvane.ogg"), music.end()) << "the usual track";
    EXPECT_TRUE(std::any_of(Messages().begin(), Messages().end(), [](const std::string& line) {
        return line.find("no room follows") != std::string::npos;
    }));
    EXPECT_EQ(Count("scr_reset_level_stats"), 1);
}

// ---- drawing ------------------------------------------------------------------------------------------------

// The title has ceil(count) layers for count = lengthdir_x(15, 3t) + 7 within 1..22; the name none while s is 0.
TEST_F(UnlockWorld, TextLayersFollowTheClock)
{
    m_unlocks = 1;
    BuildScreen();
    for (int32_t frame = 0; frame < 60; ++frame) {
        const std::vector<std::string> lines = FrameLines();
        // The step paints with the clock and reveal that the frame's draw left.
        const double t = Real(gml::kSlot_facing);
        const double s = Real(gml::kSlot_speed_factor);
        auto layers = [&lines](const char* text) {
            return std::count_if(lines.begin(), lines.end(), [text](const std::string& line) {
                return line.rfind("text font 0 ", 0) == 0 && line.find(text) != std::string::npos;
            });
        };
        const double title = std::clamp(gml::lengthdir_x(15, 3 * t) + 7, 1.0, 22.0);
        EXPECT_EQ(layers("\"T1644\""), std::ceil(title)) << "frame " << frame;
        double name = (gml::lengthdir_x(15, 3 * t - 180) + 7) * s;
        if (name < std::ceil(s))
            name = s; // a count between 0 and 1 still gives one layer
        EXPECT_EQ(layers("\"T1376\""), std::ceil(std::min(name, 22.0))) << "frame " << frame << " s " << s;
        if (frame == 20)
            Click(); // the reveal begins: the name appears
    }
    EXPECT_GT(Real(gml::kSlot_speed_factor), 0);
}

std::string Golden(const char* name) { return std::string(SCENES_GOLDEN_DIR) + "/" + name; }

// A frame while browsing (the fade done, the silhouette at rest) and a frame of the flash after a later unlock.
TEST_F(UnlockWorld, DrawsTheBrowsingAndTheFlashFrames)
{
    m_flags = FirstFlags(2);
    m_unlocks = 2;
    BuildScreen();
    Frames(80);
    KIT_EXPECT_GOLDEN(FrameLines(), Golden("unlock_browsing.txt"));
    Click();
    Frames(45);
    Click();
    Frames(2);
    KIT_EXPECT_GOLDEN(FrameLines(), Golden("unlock_flash.txt"));
}

} // namespace unlockscreentest
