#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gml/builtins/values/GMLColours.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/level_scenes/ConversationScreensWorld.h"
#include "tests/support/GoldenLines.h"

namespace conversationscreentest {

// The fixed conversation's speakers, entry by entry.
const int32_t kTalkSpeakers[40] = {374,  374,  823,  741,  374,  374,  374,  741,  823,  374,  1398, 374,  374, 374,
                                   374,  1398, 1397, 1397, 1398, 374,  1398, 1397, 1397, 1398, 374,  1397, 1398, 1398,
                                   1398, 1397, 374,  374,  1397, 1398, 1398, 1397, 1398, 374,  374,  374};

class TalkScreen : public ConversationScreenWorld {
protected:
    void Open(int32_t padMode = 0)
    {
        BuildScreens(padMode);
        MakeScreen(obj_talk_screen);
    }
    // Opened fully (bars 45, panel 180) and past the first frames.
    void OpenFully(int32_t padMode = 0)
    {
        Open(padMode);
        Frames(20);
    }
    int32_t Portrait() { return gml::Var(m_screen, gml::kSlot_line_count).ToSprite() ? SpriteIndex(gml::kSlot_line_count) : -1; }
    int32_t SpriteIndex(int32_t slot)
    {
        for (int32_t sprite : {374, 823, 741, 1397, 1398})
            if (Slot(slot) == SpriteValue(sprite))
                return sprite;
        return -1;
    }
    static const GMLVarHandle& SpriteValue(int32_t index)
    {
        switch (index) {
        case 374: return gml::spr_374;
        case 823: return gml::spr_823;
        case 741: return gml::spr_741;
        case 1397: return gml::spr_1397;
        default: return gml::spr_1398;
        }
    }
};

// The arrays of the 40 entries from texts 1127 on, their speakers, and the starting state.
TEST_F(TalkScreen, CreateFillsTheFortyEntries)
{
    Open();
    for (int32_t k = 0; k < 40; ++k) {
        EXPECT_EQ(Text(gml::kSlot_dialogue_lines, k), "t" + std::to_string(1127 + 2 * k)) << "entry " << k;
        EXPECT_EQ(Text(gml::kSlot_dialogue_lines_second, k), "t" + std::to_string(1128 + 2 * k)) << "entry " << k;
        EXPECT_TRUE(gml::Var(m_screen, gml::kSlot_portrait_sprites).Index(k) == SpriteValue(kTalkSpeakers[k]))
            << "entry " << k;
    }
    EXPECT_EQ(Int(gml::kSlot_dialogue_amount_73), 39);
    EXPECT_EQ(Portrait(), 374);
    EXPECT_EQ(Real(gml::kSlot_screen_counter_104), 15);
    EXPECT_EQ(Real(gml::kSlot_scene_value_110), 0);
    EXPECT_EQ(Real(gml::kSlot_image_xscale), 1.5);
}

// The bars close in 2.5 a frame to 45 in 12 frames; the panel starts in the first frame (the bars are then
// already past 15) and reaches 180 in 18.
TEST_F(TalkScreen, OpeningBarsAndPanel)
{
    Open();
    std::vector<double> bars, panel;
    for (int32_t frame = 1; frame <= 19; ++frame) {
        Frame();
        bars.push_back(Real(gml::kSlot_screen_counter_104));
        panel.push_back(Real(gml::kSlot_scene_value_110));
    }
    EXPECT_EQ(bars[0], 17.5);
    EXPECT_EQ(bars[10], 42.5);
    EXPECT_EQ(bars[11], 45);
    EXPECT_EQ(bars[18], 45);
    EXPECT_EQ(panel[0], 10);
    EXPECT_EQ(panel[16], 170);
    EXPECT_EQ(panel[17], 180);
    EXPECT_EQ(panel[18], 180);
    EXPECT_EQ(Real(gml::kSlot_facing), 19) << "the clock counts drawn frames";
}

// A confirm arms a 2-frame cool-down that the draws count down: a press in the very next frame is refused, the
// one after is taken. The first frame drawn after a taken confirm mixes the text 10% toward black.
TEST_F(TalkScreen, ConfirmCoolDownAndDimmedText)
{
    OpenFully();
    Press();
    EXPECT_EQ(Int(gml::kSlot_line_index), 1);
    EXPECT_EQ(Real(gml::kSlot_scene_flag_223), 0) << "entries 0 and 1 share their speaker";
    Press();
    EXPECT_EQ(Int(gml::kSlot_line_index), 1) << "refused in the next frame";
    Frame();
    EXPECT_EQ(Int(gml::kSlot_line_index), 1);
    Press();
    EXPECT_EQ(Int(gml::kSlot_line_index), 2) << "taken two frames later";

    // The frame after that press draws with the cool-down at 1.
    const double now = Real(gml::kSlot_facing);
    Frame();
    const gml::GMLColour base = gml::merge_color(*gml::c_maroon.ToColour(), *gml::c_teal.ToColour(),
                                                 0.5 + gml::lengthdir_x(0.5, now));
    const gml::GMLColour dimmed = gml::merge_color(base, *gml::c_black.ToColour(), 0.1);
    EXPECT_TRUE(*Slot(gml::kSlot_scene_colour_296).ToColour() == dimmed);
    Frame();
    const gml::GMLColour full = gml::merge_color(*gml::c_maroon.ToColour(), *gml::c_teal.ToColour(),
                                                 0.5 + gml::lengthdir_x(0.5, now + 1));
    EXPECT_TRUE(*Slot(gml::kSlot_scene_colour_296).ToColour() == full);
}

// Among entries 15 to 18 (1398, 1397, 1397, 1398) only 15->16 and 17->18 change the speaker: the panel slides to
// 0, the portrait changes, the flag clears and the panel comes back; no text is drawn meanwhile, and a confirm
// during the exchange still advances.
TEST_F(TalkScreen, ExchangesOnlyWhenTheSpeakerChanges)
{
    OpenFully();
    Slot(gml::kSlot_line_index) = 15;
    Slot(gml::kSlot_line_count) = gml::spr_1398;
    std::vector<int32_t> exchanged;
    for (int32_t entry = 15; entry < 18; ++entry) {
        Frames(2);
        Press();
        ASSERT_EQ(Int(gml::kSlot_line_index), entry + 1);
        exchanged.push_back(Int(gml::kSlot_scene_flag_223));
        Frames(40);
        EXPECT_EQ(Real(gml::kSlot_scene_flag_223), 0);
        EXPECT_EQ(Portrait(), kTalkSpeakers[entry + 1]) << "entry " << entry + 1;
        EXPECT_EQ(Real(gml::kSlot_scene_value_110), 180);
    }
    EXPECT_EQ(exchanged, (std::vector<int32_t>{1, 0, 1}));

    // Entry 18 -> 19 exchanges; a confirm in the middle of it moves on to 20.
    Frames(2);
    Press();
    Frames(5);
    ASSERT_EQ(Real(gml::kSlot_scene_flag_223), 1);
    Press();
    EXPECT_EQ(Int(gml::kSlot_line_index), 20);
}

// Closing from a fully open screen: each frame the draw and the step take 2.5 off the bars (45 -> 15 in six
// frames) and the draw 10 off the panel; the seventh frame's draw shows the panel 110 wide and its step finishes.
// Confirms after the last entry change nothing.
TEST_F(TalkScreen, ClosingTakesSixFramesAndFinishesInTheSeventhStep)
{
    OpenFully();
    Slot(gml::kSlot_line_index) = 39;
    Press();
    ASSERT_EQ(Real(gml::kSlot_scene_flag_271), 1);
    std::vector<double> bars, panel;
    for (int32_t frame = 1; frame <= 6; ++frame) {
        if (frame == 3)
            Press();
        else
            Frame();
        bars.push_back(Real(gml::kSlot_screen_counter_104));
        panel.push_back(Real(gml::kSlot_scene_value_110));
    }
    EXPECT_EQ(bars, (std::vector<double>{40, 35, 30, 25, 20, 15}));
    EXPECT_EQ(panel, (std::vector<double>{170, 160, 150, 140, 130, 120}));
    EXPECT_EQ(Int(gml::kSlot_line_index), 39) << "a confirm while closing";
    DrawPass();
    EXPECT_EQ(Real(gml::kSlot_scene_value_110), 110) << "the last panel drawn";
    StepPass();
    EXPECT_FALSE(ScreenLives());
    Frame();
}

// The finish hands the bars to every level controller, makes every second character anew (656 included) as a
// 589 with sprite 367 at its place, lets the level run and pops the caption up at the screen.
TEST_F(TalkScreen, FinishHandsTheLevelBack)
{
    Open();
    GMLObjectInstance* controller = Create(obj_level_controller)->instance;
    GMLObjectInstance* child = Create(obj_level_controller_69)->instance;
    GMLObjectInstance* second = Create(obj_player_variant_589, 30, 40)->instance;
    GMLObjectInstance* variant = Create(obj_player_variant_656, 50, 60)->instance;
    Slot(gml::kSlot_scene_flag_271) = 1;
    Slot(gml::kSlot_screen_counter_104) = 15;
    Slot(gml::kSlot_scene_value_110) = 0;
    const int32_t oldIds[] = {gml::Var(second, gml::kSlot_id).ToInt(), gml::Var(variant, gml::kSlot_id).ToInt()};
    Frame();
    EXPECT_FALSE(ScreenLives());
    for (GMLObjectInstance* c : {controller, child})
        EXPECT_EQ(gml::Var(c, gml::kSlot_screen_counter_104).ToReal(), 15);
    std::vector<std::string> made;
    for (gml::InstanceRecord* record : InstancesOf(obj_player_variant_589)) {
        GMLObjectInstance* fresh = record->instance;
        EXPECT_EQ(gml::Var(fresh, gml::kSlot_object_index).ToInt(), obj_player_variant_589);
        EXPECT_TRUE(gml::Var(fresh, gml::kSlot_sprite_index) == gml::spr_367);
        EXPECT_NE(gml::Var(fresh, gml::kSlot_id).ToInt(), oldIds[0]);
        EXPECT_NE(gml::Var(fresh, gml::kSlot_id).ToInt(), oldIds[1]);
        made.push_back(std::to_string(int32_t(gml::Var(fresh, gml::kSlot_x).ToReal())) + "," +
                       std::to_string(int32_t(gml::Var(fresh, gml::kSlot_y).ToReal())));
    }
    EXPECT_EQ(made, (std::vector<std::string>{"30,40", "50,60"}));
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), 1);
    const std::vector<gml::InstanceRecord*> popups = InstancesOf(obj_text_popup_182);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(gml::Var(popups[0]->instance, gml::kSlot_x).ToReal(), 120);
    EXPECT_EQ(gml::Var(popups[0]->instance, gml::kSlot_y).ToReal(), 90);
}

// Pad mode: a held confirm advances once, its release re-arms it, and the mouse does nothing; in mouse mode the
// pad is not read.
TEST_F(TalkScreen, PadConfirmLatchesAndModesExcludeEachOther)
{
    OpenFully(1);
    const uint32_t confirm = kit::PadButtonMask(11);
    PadFrame(confirm);
    EXPECT_EQ(Int(gml::kSlot_line_index), 1);
    PadFrame(confirm);
    PadFrame(confirm);
    PadFrame(confirm);
    EXPECT_EQ(Int(gml::kSlot_line_index), 1) << "held, it fires once";
    PadFrame(0);
    PadFrame(kit::PadButtonMask(5));
    EXPECT_EQ(Int(gml::kSlot_line_index), 2) << "start confirms too";
    PadFrame(0);
    Frames(3);
    Press();
    EXPECT_EQ(Int(gml::kSlot_line_index), 2) << "the mouse in pad mode";

    gml::Global(gml::kGlobal_gamepad_mode) = 0;
    Frames(3);
    PadFrame(confirm);
    EXPECT_EQ(Int(gml::kSlot_line_index), 2) << "the pad in mouse mode";
    PadFrame(0);
}

// An open frame: panel, bars, portrait and shadow, both layers of entry 0 upper-cased ("T1127" at (17, H - 57)).
TEST_F(TalkScreen, OpenFrameDraws)
{
    OpenFully();
    KIT_EXPECT_GOLDEN(FrameLines(), ConversationGolden("talk_screen_open.txt"));
}

} // namespace conversationscreentest
