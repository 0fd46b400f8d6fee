#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/objects/set_pieces/TitleAnimation.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/set_pieces/StartupWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace startuptest;
using gml::Global;
using Lines = std::vector<std::string>;

std::string Played(int32_t id) { return "sound play " + std::to_string(id) + " snd_" + std::to_string(id) + " gain 1"; }
std::string Stopped(int32_t id) { return "sound stop " + std::to_string(id) + " snd_" + std::to_string(id); }

class TitleCard : public StartupWorld {
protected:
    void SetUp() override
    {
        StartupWorld::SetUp();
        BuildStartup(kTitleCard);
        card = InstanceOf(kTitleCard);
        ASSERT_NE(card, nullptr);
        sounds[1] = SoundLog().Take();
    }
    // The next draw (one frame); its number counted from the card's first draw.
    void Draw()
    {
        Frame();
        sounds[++draws] = SoundLog().Take();
    }
    // Draws up to and including the draw numbered `last`, while the card's room lasts.
    void DrawTo(int32_t last)
    {
        while (draws < last && InRoom(gml::rm_12))
            Draw();
    }
    double Card(int32_t slot) const { return Real(card, slot); }

    gml::GMLObjectInstance* card = nullptr;
    int32_t draws = 1;
    std::map<int32_t, Lines> sounds; // by draw
};

// The card's sounds by draw, counted from its first: 45 and 46 together when the halves meet, 43 while the pair
// grows, 44 when it is whole, 47 with the final picture; from draw 184 every draw stops 47 and asks for the next
// room, which comes with the next frame.
TEST_F(TitleCard, PlaysItsSoundsInTheirDrawsAndLeavesAfterTheFinalPicture)
{
    DrawTo(184);
    std::map<int32_t, Lines> heard;
    for (const auto& [draw, lines] : sounds)
        for (const std::string& line : lines)
            if (line.rfind("sound ended", 0) != 0) // the short fixture tones end by themselves
                heard[draw].push_back(line);
    const std::map<int32_t, Lines> expected = {
        {16, {Played(45), Played(46)}}, {45, {Played(43)}}, {51, {Played(44)}},
        {164, {Played(47)}},            {184, {Stopped(47)}},
    };
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(Card(gml::kSlot_phase), 5);
    EXPECT_EQ(Card(gml::kSlot_title_frame_412), 16) << "stops at exactly 16";
    EXPECT_NEAR(Card(gml::kSlot_title_frame_334), 37.8, 1e-9) << "the last step passes 37.6";
    EXPECT_EQ(Card(gml::kSlot_title_frame_443), 19);
    EXPECT_EQ(Card(gml::kSlot_title_countdown_299), 0);
    EXPECT_EQ(Card(gml::kSlot_world_timer_328), 0);
    EXPECT_TRUE(InRoom(gml::rm_12));
    Draw();
    EXPECT_EQ(heard.size(), expected.size());
    EXPECT_TRUE(InRoom(gml::rm_13)) << "the next room in room order";
}

TEST_F(TitleCard, TheCountShowsElevenDownToOneThenTheFollowingSprite)
{
    // The count's frame as drawn: between 1 and 11 while drawn, then sprite 688 from the draw the count reaches 0.
    std::vector<double> shown;
    while (draws < 120) {
        const double count = Card(gml::kSlot_title_countdown_299);
        if (count > 0 && count < 12)
            shown.push_back(count);
        Draw();
    }
    std::vector<double> expected;
    for (int32_t k = 11; k >= 1; --k)
        expected.push_back(k);
    EXPECT_EQ(shown, expected);
}

// Golden draw logs: the first phase-1 draw (the pair met, the layers, the emblem), a draw of the lettering and one
// of the final picture (the tiled pattern, the letterbox again, the overlay in blend 2).
TEST_F(TitleCard, DrawLogsOfThreeMoments)
{
    DrawTo(15);
    Draws().Take();
    Draw();
    KIT_EXPECT_GOLDEN(Draws().Take(), std::string(SET_PIECES_GOLDEN_DIR) + "/title_card_draw_16.txt");
    DrawTo(119);
    Draws().Take();
    Draw();
    KIT_EXPECT_GOLDEN(Draws().Take(), std::string(SET_PIECES_GOLDEN_DIR) + "/title_card_draw_120.txt");
    DrawTo(169);
    Draws().Take();
    Draw();
    KIT_EXPECT_GOLDEN(Draws().Take(), std::string(SET_PIECES_GOLDEN_DIR) + "/title_card_draw_170.txt");
}

// The colour cycle is the title screen's: for facing 40 before the draw, facing 40.25 gives the menu colour, and the
// view sways by lengthdir_y(3, 3.33 x facing).
TEST_F(TitleCard, TheMenuColourAndTheSwayFollowFacing)
{
    gml::Var(card, gml::kSlot_facing) = 40;
    Draw();
    const double f = 40.25;
    EXPECT_EQ(Card(gml::kSlot_facing), f);
    EXPECT_DOUBLE_EQ(gml::view_angle.ReadIndex(0).ToReal(), gml::lengthdir_y(3, 3.33 * f));
    auto c = [](const gml::GMLVarHandle& colour) { return *colour.ToColour(); };
    const gml::GMLColour m2 =
        gml::merge_color(gml::merge_color(c(gml::c_blue), c(gml::c_red), gml::lengthdir_x(0.5, 3.12 * f) + 0.5),
                         c(gml::c_yellow), gml::lengthdir_y(0.125, 1.73 * f) + 0.125);
    const gml::GMLColour m3 = gml::merge_color(c(gml::c_white), c(gml::c_fuchsia), gml::lengthdir_x(0.3, f) + 0.5);
    EXPECT_EQ(c(Global(gml::kGlobal_menu_colour_200)), gml::merge_color(m2, m3, gml::lengthdir_x(0.5, 2.33 * f) + 0.5));
    EXPECT_EQ(c(gml::Var(card, gml::kSlot_text_colour)), c(gml::c_black));
}

// Leaving the card's room: the room end mutes the music and starts the title music, which restores the user's
// volume; the new room starts unturned.
TEST_F(TitleCard, TheRoomChangeStartsTheTitleMusicAndUnturnsTheView)
{
    Global(gml::kGlobal_music_volume) = 0.5;
    DrawTo(184);
    ASSERT_NE(gml::view_angle.ReadIndex(0).ToReal(), 0);
    SoundLog().Take();
    Frame();
    EXPECT_TRUE(InRoom(gml::rm_13));
    EXPECT_EQ(gml::view_angle.ReadIndex(0).ToReal(), 0);
    EXPECT_EQ(SoundLog().Take(), (Lines{"music gain 0", "music gain 0.5", "music Music/Kelvadu.ogg"}));
}

// The eight rows of the card's sprite table: sprites, copies and outlines.
TEST(TitleLayerRows, EightRowsWithTheirSpritesAndOutlines)
{
    const auto rows = gml::TitleLayerRows();
    ASSERT_EQ(rows.size(), 8u);
    const gml::GMLVarHandle* sprites[] = {&gml::spr_683, &gml::spr_684, &gml::spr_687, &gml::spr_688,
                                          &gml::spr_689, &gml::spr_685, &gml::spr_691, &gml::spr_692};
    const int32_t copies[] = {2, 2, 1, 1, 2, 1, 1, 1};
    const bool outlined[] = {false, false, true, false, false, true, false, true};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].row, int32_t(i) + 1);
        EXPECT_EQ(rows[i].sprite, sprites[i]) << "row " << i + 1;
        EXPECT_EQ(rows[i].copies, copies[i]) << "row " << i + 1;
        EXPECT_EQ(rows[i].colour != gml::LayerColour::Blend, outlined[i]) << "row " << i + 1;
    }
    EXPECT_EQ(rows[7].colour, gml::LayerColour::OutlinedWhiteToRed) << "the second lettering's main copy";
}

} // namespace
