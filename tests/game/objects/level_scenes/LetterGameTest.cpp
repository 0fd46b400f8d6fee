/*
 * Plays a letter puzzle from opening to exit in a headless world and compares instance variables,
 * drawn sprites, sounds and the saved file with worked-out values. A test first sets whichever m_
 * members it needs, since BuildGame opens the puzzle from them, then runs whole frames, single
 * passes or event functions and reads the instances back. A loose letter becomes held, then
 * released, then is replaced by a placed letter on its slot, and 16 placed letters complete the
 * row. Positions are given in view pixels, and several expectations count exact steps, so an extra
 * frame in a test shifts its numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/objects/level_scenes/scenes/LetterGame.h"
#include "game/scripts/interface/HiddenLetterPuzzle.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/game/objects/level_scenes/LetterGameWorld.h"

namespace lettergametest {
using gml::Global;

// ---- the word --------------------------------------------------------------------------------------------------

// The row is 340 px wide over 12 letter numbers, four of them twice, and slot k takes the letter of found flag k.
TEST(LetterGameWordTable, SixteenSlotsOfTwelveLettersMatchTheLettersFound)
{
    const auto word = gml::LetterGameWord();
    // The size has to hold before going on: front(), back() and the loop below read the table, and
    // the loop reads LetterFrames() with the same index.
    ASSERT_EQ(word.size(), 16u);
    EXPECT_EQ(word.front().offset, 0);
    EXPECT_EQ(word.back().offset, 340) << "the row is 340 px wide";
    std::array<int32_t, 12> uses{};
    for (size_t k = 0; k < word.size(); ++k) {
        // Offsets must rise strictly, because the other tests tell slots apart by their x alone.
        if (k > 0) {
            EXPECT_GT(word[k].offset, word[k - 1].offset) << "slots left to right, slot " << k;
        }
        // Both bounds stop the test on failure, as the letter number is about to index the 12
        // counters.
        ASSERT_GE(word[k].letter, 0);
        ASSERT_LT(word[k].letter, 12);
        ++uses[size_t(word[k].letter)];
        EXPECT_EQ(word[k].letter, gml::LetterFrames()[k]) << "slot " << k << " and the letter of flag " << k;
    }
    for (int32_t letter = 0; letter < 12; ++letter) {
        // Four letters used twice and eight used once make 4 x 2 + 8 = 16, the number of slots.
        const bool twice = letter == 0 || letter == 2 || letter == 3 || letter == 7;
        EXPECT_EQ(uses[size_t(letter)], twice ? 2 : 1) << "letter " << letter;
    }
}

// ---- opening ---------------------------------------------------------------------------------------------------

struct LetterOpenCase {
    const char* name;
    // One flag per letter of the row, 16 in all; a set flag gives one loose letter unless the
    // puzzle is already solved.
    std::vector<int32_t> found;
    int32_t solved;
    std::vector<int32_t> letterFrames;
    // Follows the found flags alone: it is true for both cases with all 16 set, solved or not.
    bool eyeForDetails;
};

// Copies the frame table into a vector, the type in which the test collects the letters' frames,
// so that the two compare element by element.
std::vector<int32_t> AllFrames()
{
    return {gml::LetterFrames().begin(), gml::LetterFrames().end()};
}

class LetterGameOpening : public LetterGameWorld, public testing::WithParamInterface<LetterOpenCase> {};

TEST_P(LetterGameOpening, SlotsLettersAndTheReveal)
{
    const LetterOpenCase& c = GetParam();
    // Both values describe the state the puzzle opens with, so they are set before BuildGame; the
    // slots, the loose letters and the reveal's timer all follow from them.
    m_found = c.found;
    m_solved = c.solved;
    BuildGame();

    const std::vector<gml::GMLObjectInstance*> slots = Slots();
    ASSERT_EQ(slots.size(), 16u);
    for (size_t k = 0; k < slots.size(); ++k) {
        EXPECT_EQ(Real(slots[k], gml::kSlot_x), SlotX(int32_t(k))) << "slot " << k;
        EXPECT_EQ(Real(slots[k], gml::kSlot_y), kRowY) << "slot " << k;
        // The slot's target is a letter number, not a slot index, which is why either slot of a
        // doubled letter can take either copy.
        EXPECT_EQ(Real(slots[k], gml::kSlot_target), gml::LetterGameWord()[k].letter) << "slot " << k;
    }
    std::vector<int32_t> frames;
    for (gml::GMLObjectInstance* letter : Letters())
        frames.push_back(int32_t(Real(letter, gml::kSlot_image_index)));
    EXPECT_EQ(frames, c.letterFrames) << "one loose letter per found flag, in flag order";
    // Slots are made first and letters after them, so the game's last instance is a letter if
    // there is one and otherwise slot 15, as in the cases with nothing found or already solved.
    gml::GMLObjectInstance* last = Letters().empty() ? slots.back() : Letters().back();
    EXPECT_TRUE(At(m_game, gml::kSlot_new_instance) == last) << "the instance made last";
    EXPECT_TRUE(Placed().empty());

    // The row's left edge: half of its 340 px width is taken from the middle of the view, so a 546
    // px view gives 273 - 170 = 103, the x of slot 0.
    EXPECT_EQ(Real(m_game, gml::kSlot_scene_value_208), W() / 2 - 170);
    EXPECT_EQ(Real(m_game, gml::kSlot_scene_value_118), W() / 2) << "the pad cursor in the middle";
    EXPECT_EQ(Real(m_game, gml::kSlot_scene_value_113), kViewHeight / 2);
    EXPECT_EQ(Real(m_game, gml::kSlot_scene_flag_361), 0);
    EXPECT_EQ(Real(m_game, gml::kSlot_speed_factor), 0);
    EXPECT_EQ(Real(m_game, gml::kSlot_reveal_index), 0);
    EXPECT_TRUE(gml::surface_exists(At(m_game, gml::kSlot_scene_surface_75).ToSurface())) << "the glow surface";
    // Alarm 0 is armed at creation only for a solved puzzle; its 30 steps are the wait before the
    // first letter of the reveal.
    EXPECT_EQ(gml::AlarmOf(At(m_game, gml::kSlot_alarm).ToAlarmArray(), 0)->GetCountdown(), c.solved ? 30 : 0)
        << "the reveal's timer (0: not set)";
    EXPECT_EQ(Count("ACH_EYE_FOR_DETAILS"), c.eyeForDetails ? 1 : 0) << "the check at creation";
    EXPECT_EQ(Count("ACH_THE_BOSS"), 0);
}

// Flags 0, 8 and 15 give frames 0, 0 and 2, because flags 0 and 8 are the two copies of letter 0.
// The last case has every flag set and still expects no loose letter, since a solved puzzle spawns
// none.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterGameOpening,
    testing::Values(LetterOpenCase{"NoneFoundSlotsOnly", FoundLetters({}), 0, {}, false},
                    LetterOpenCase{"ThreeFound", FoundLetters({0, 8, 15}), 0, {0, 0, 2}, false},
                    LetterOpenCase{"AllFound", std::vector<int32_t>(16, 1), 0, AllFrames(), true},
                    LetterOpenCase{"SolvedBeforeNoLetters", std::vector<int32_t>(16, 1), 1, {}, true}),
    [](const testing::TestParamInfo<LetterOpenCase>& info) { return std::string(info.param.name); });

// The spawning's draws: y before x, then the letter's side; x within the room, y within 64 to 192.
TEST_F(LetterGameWorld, LettersLieWhereTheirDrawsPutThem)
{
    m_found = FoundLetters({2, 6});
    // Three draws per letter, used up in flag order: the first letter takes the three 32767s, the
    // second takes 9216 for y, 10240 for x and the low draw for its side. Swapping y and x in the
    // spawning would exchange the second letter's 100 and 150 for other values.
    m_letterDraws = {32767, 32767, 32767, 9216, 10240, kDrawLow};
    BuildGame();
    const std::vector<gml::GMLObjectInstance*> letters = Letters();
    ASSERT_EQ(letters.size(), 2u);
    // The highest draw stays just short of the limit: 32767 / 32768 x 480 is about 479.99, so x
    // never equals the room's width.
    EXPECT_EQ(Real(letters[0], gml::kSlot_x), 32767.0 / 32768 * kRoomWidth) << "within the room";
    EXPECT_EQ(Real(letters[0], gml::kSlot_y), 32767.0 / 32768 * 128 + 64) << "just above 192";
    // The slide is an offset added when drawing, so x already holds the final place. It is read
    // here before any draw pass, as each draw shrinks it.
    EXPECT_EQ(Real(letters[0], gml::kSlot_step_x), 400) << "in from the right";
    EXPECT_EQ(Real(letters[1], gml::kSlot_x), 150) << "10240 / 32768 x 480";
    EXPECT_EQ(Real(letters[1], gml::kSlot_y), 100) << "9216 / 32768 x 128 + 64";
    EXPECT_EQ(Real(letters[1], gml::kSlot_step_x), -400) << "in from the left";
}

// A puzzle solved before fills its row 30 steps after opening, a slot every 5 steps with sound 50, then glows;
// the achievement is not granted again and nothing is saved.
TEST_F(LetterGameWorld, ASolvedPuzzleRevealsItselfSlotBySlot)
{
    m_solved = 1;
    BuildGame();
    // Made before the frames run, so that it has recorded the glow by the time it is asked for it.
    LetterGameSprites sprites;
    std::vector<int32_t> placed;
    std::vector<int32_t> expected;
    int32_t sounds = 0;
    // The 16th letter comes at step 30 + 15 x 5 = 105; running on to 110 covers the step at which
    // a 17th would be due.
    for (int32_t frame = 1; frame <= 110; ++frame) {
        Frame();
        placed.push_back(int32_t(Placed().size()));
        // Step 29 expects 0, steps 30 to 34 expect 1, step 35 expects 2, and from step 105 on the
        // minimum holds the count at 16.
        expected.push_back(frame < 30 ? 0 : std::min(16, 1 + (frame - 30) / 5));
        // SoundCount reports what was logged since it was last called, so the frames' counts are
        // added up.
        sounds += SoundCount("sound play 50 ");
    }
    EXPECT_EQ(placed, expected) << "from step 30, one every 5 steps";
    EXPECT_EQ(sounds, 16);
    const std::vector<gml::GMLObjectInstance*> slots = Slots();
    const std::vector<gml::GMLObjectInstance*> letters = Placed();
    ASSERT_EQ(letters.size(), 16u);
    for (size_t k = 0; k < 16; ++k) {
        const int32_t letter = gml::LetterGameWord()[k].letter;
        // The row fills from left to right, so the k-th placed letter belongs to slot k, and the
        // slot keeps a reference to the letter it made.
        EXPECT_TRUE(At(slots[k], gml::kSlot_new_instance) == letters[k]) << "slot " << k;
        EXPECT_EQ(Real(letters[k], gml::kSlot_x), SlotX(int32_t(k)));
        EXPECT_EQ(Real(letters[k], gml::kSlot_y), kRowY);
        // Both sprite tables are indexed by letter number, so the two copies of a doubled letter
        // share their sprites.
        EXPECT_TRUE(At(letters[k], gml::kSlot_sprite_index) == *gml::PuzzlePieceSprites()[size_t(letter)]);
        EXPECT_TRUE(At(letters[k], gml::kSlot_glow_sprite) == *gml::PuzzleSlotSprites()[size_t(letter)]);
    }
    EXPECT_FALSE(sprites.Of(kGlowSprites, 12).empty()) << "the glow once all 16 stand";
    EXPECT_EQ(Count("ACH_THE_BOSS"), 0);
    EXPECT_FALSE(Files().Get("saves.dat").has_value()) << "nothing saved";
    EXPECT_EQ(Global(gml::kGlobal_scene_flag_632).ToInt(), 1);
}

// ---- the mouse -------------------------------------------------------------------------------------------------

// Of two letters under the pointer the one made later is picked; a press over nothing picks nothing.
TEST_F(LetterGameWorld, APressPicksTheLaterOfOverlappingLetters)
{
    m_found = FoundLetters({0, 1, 2});
    BuildGame();
    const std::vector<gml::GMLObjectInstance*> letters = Letters();
    Put(letters[0], 150, 150);
    Put(letters[1], 153, 150);
    Put(letters[2], 300, 150);
    // The pointer is exactly on the first letter and 3 px off the second, yet the second is
    // picked: the order of making decides, not the distance.
    PointAt(150, 150);
    Press();
    EXPECT_EQ(Real(letters[0], gml::kSlot_scene_flag_244), 0);
    EXPECT_EQ(Real(letters[1], gml::kSlot_scene_flag_244), 1) << "made later";
    EXPECT_EQ(Real(letters[2], gml::kSlot_scene_flag_244), 0);
    EXPECT_EQ(Real(m_game, gml::kSlot_x), 150) << "the game's mask went to the mouse";

    // The first letter must be let go before the next press, because a press with a letter held
    // only drops it and would pass this check without testing the pick.
    Release();
    PointAt(399, 150);
    Press();
    for (gml::GMLObjectInstance* letter : Letters())
        EXPECT_EQ(Real(letter, gml::kSlot_scene_flag_244), 0) << "nothing under the pointer";
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), -12323);
}

// A press while a letter is still held lets every letter go without a release: it neither snaps nor is placed.
TEST_F(LetterGameWorld, APressWithALetterHeldOnlyLetsGo)
{
    m_found = FoundLetters({1});
    BuildGame();
    gml::GMLObjectInstance* letter = Letters().front();
    const double x = SlotX(1) + 3;
    Put(letter, x, 120);
    PointAt(x, 120);
    // Marks the letter as held without a press, so that the press below is the one that finds a
    // letter already in hand.
    At(letter, gml::kSlot_scene_flag_244) = 1;
    Press();
    // A released letter is placed in the step after its release, so three frames are enough for a
    // wrong release to show itself as a placed or snapped letter.
    Frames(3);
    ASSERT_EQ(Letters().size(), 1u) << "not placed on its own slot";
    EXPECT_EQ(Real(letter, gml::kSlot_scene_flag_244), 0);
    EXPECT_EQ(Real(letter, gml::kSlot_in_sight), 0);
    EXPECT_EQ(Real(letter, gml::kSlot_x), x) << "not snapped";
    EXPECT_TRUE(Placed().empty());
}

// ---- completion ------------------------------------------------------------------------------------------------

struct LetterCompleteCase {
    const char* name;
    // How many slots are filled, counted from the left.
    int32_t placed;
    bool complete;
};

class LetterGameCompletion : public LetterGameWorld, public testing::WithParamInterface<LetterCompleteCase> {};

TEST_P(LetterGameCompletion, SixteenPlacedGrantSaveAndGlowOnce)
{
    BuildGame();
    LetterGameSprites sprites;
    // Makes the placed letters directly, without dragging, so that the case tests the completion
    // check alone.
    for (int32_t k = 0; k < GetParam().placed; ++k)
        PlaceAt(gml::LetterGameWord()[size_t(k)].letter, SlotX(k), kRowY);
    // Marks the end of the log so far; lines drawn before this point must not count as the glow
    // surface being shown.
    const size_t before = Draws().Lines().size();
    // With all 16 standing the row is complete in each of these five frames, so a grant repeated
    // every step would count more than one.
    Frames(5);
    const bool complete = GetParam().complete;
    EXPECT_EQ(Count("ACH_THE_BOSS"), complete ? 1 : 0) << "once";
    EXPECT_EQ(Global(gml::kGlobal_scene_flag_632).ToInt(), complete ? 1 : 0);
    EXPECT_EQ(Files().Get("saves.dat").has_value(), complete);
    EXPECT_EQ(sprites.Of(kGlowSprites, 12).empty(), !complete) << "the glow";
    const bool surfaceDrawn = std::any_of(Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end(),
                                          [](const std::string& line) { return line.rfind("surface draw", 0) == 0; });
    EXPECT_EQ(surfaceDrawn, complete) << "the glow surface is shown only while complete";
}

INSTANTIATE_TEST_SUITE_P(Cases, LetterGameCompletion,
                         testing::Values(LetterCompleteCase{"Fifteen", 15, false},
                                         LetterCompleteCase{"Sixteen", 16, true}),
                         [](const testing::TestParamInfo<LetterCompleteCase>& info) {
                             return std::string(info.param.name);
                         });

// The glow of each placed letter: ceil(n) additive copies, n = 8 s + lengthdir_y(16 s, frame x 360 / 13) and at
// least 1, the first fuchsia at scale 1, each later one 1 % larger and darker.
struct LetterGlowCase {
    const char* name;
    double speedBefore; // the step adds 0.05 below 1 before the glow
    double x;           // the placed letters' x, which gives their frame x / 40 (clock 0)
    int32_t copies;
    // Red, green and blue by which the last copy's sprite is multiplied, each from 0 to 1.
    std::array<float, 3> lastColour;
};

class LetterGameGlow : public LetterGameWorld, public testing::WithParamInterface<LetterGlowCase> {};

TEST_P(LetterGameGlow, CopiesPerPlacedLetter)
{
    const LetterGlowCase& c = GetParam();
    BuildGame();
    // All 16 letters share one x and therefore one animation frame, which gives them equal numbers
    // of copies. Completion goes by how many letters are placed, not by where they stand, so the
    // glow still starts.
    for (int32_t k = 0; k < 16; ++k)
        PlaceAt(gml::LetterGameWord()[size_t(k)].letter, c.x, kRowY);
    // This frame lets the letters take their animation frame from x. It also changes the game's
    // speed factor, which is why the case's value is written only afterwards.
    Frame();
    At(m_game, gml::kSlot_speed_factor) = c.speedBefore;
    LetterGameSprites sprites;
    // Only the step pass runs: the glow is painted in the step, and a draw pass would add nothing
    // to what is checked here. From 0.5 the step makes s 0.55, so n = 8 x 0.55 = 4.4, which rounds
    // up to 5 copies.
    StepPass();
    const std::vector<LetterGameSprites::Item> copies = sprites.Of(kGlowSprites, 12);
    ASSERT_EQ(copies.size(), size_t(16 * c.copies));
    for (const LetterGameSprites::Item& copy : copies)
        EXPECT_EQ(copy.blend, 1) << "additive";
    const gml::GMLSpriteDraw& first = copies.front().draw;
    EXPECT_EQ(first.xscale, 1.0f);
    EXPECT_EQ(first.red, 1.0f);
    EXPECT_EQ(first.green, 0.0f);
    EXPECT_EQ(first.blue, 1.0f) << "fuchsia";
    // Copies are drawn letter by letter, so index copies - 1 is the last copy of the first letter;
    // with 8 copies that is index 7, at scale 1.07.
    const gml::GMLSpriteDraw& last = copies[size_t(c.copies - 1)].draw;
    EXPECT_FLOAT_EQ(last.xscale, float(1 + 0.01 * (c.copies - 1)));
    // The tolerance is just above 1 / 255, about 0.0039, which leaves room for a colour channel
    // rounded to a byte.
    EXPECT_NEAR(last.red, c.lastColour[0], 0.004);
    EXPECT_NEAR(last.green, c.lastColour[1], 0.004);
    EXPECT_NEAR(last.blue, c.lastColour[2], 0.004);
    // The loop counter stays on the letter after the loop and has gone one past the last index, so
    // it equals the number of copies.
    EXPECT_EQ(Real(Placed().front(), gml::kSlot_loop_index), c.copies);
}

// The last copy k = ceil(n) - 1 has t = k / n; merge(aqua, black, t) = (0, 1 - t, 1 - t) merged into fuchsia by t
// gives (1 - t, t (1 - t), (1 + t)(1 - t)): for n = 8, t = 7/8; for n = 24, t = 23/24; for n = 4.4, t = 4 / 4.4.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterGameGlow,
    testing::Values(LetterGlowCase{"FullStrength", 1, 0, 8, {0.125f, 0.109375f, 0.234375f}},
                    LetterGlowCase{"LongestAtAQuarterTurnBack", 1, -130, 24, {1 / 24.f, 23 / 576.f, 47 / 576.f}},
                    LetterGlowCase{"NeverBelowOne", 1, 130, 1, {1, 0, 1}},
                    LetterGlowCase{"AFractionRoundsUp", 0.5, 0, 5, {0.090909f, 0.082645f, 0.173554f}}),
    [](const testing::TestParamInfo<LetterGlowCase>& info) { return std::string(info.param.name); });

// ---- leaving ---------------------------------------------------------------------------------------------------

struct LetterLeaveCase {
    const char* name;
    int32_t padMode;
    bool padBack;
    // Only the pad's back plays sound 77; both Escape cases expect silence.
    int32_t backSounds;
};

class LetterGameLeaving : public LetterGameWorld, public testing::WithParamInterface<LetterLeaveCase> {
protected:
    void AskToLeave()
    {
        if (GetParam().padBack) {
            // The button stays down for three steps to show that holding it asks once. Leaving
            // starts in the first of them, so the pieces have moved 3 x 16 = 48 px when this
            // returns.
            m_pad.buttons = kit::PadButtonMask(12);
            Frames(3); // held: one back
            m_pad.buttons = 0;
            return;
        }
        // Escape is handled after the step of its frame, so nothing has moved yet when this
        // returns.
        SetKey(Platform::Scancode::Escape, true);
        Frame();
        SetKey(Platform::Scancode::Escape, false);
    }
};

// Letters slide left and slots and placed letters right, 16 px a step, the held letter let go; presses are
// ignored meanwhile; once nothing is on screen the game and its pieces are gone, the surface freed and the pause
// menu back at its opening values.
TEST_P(LetterGameLeaving, EverythingSlidesOffThenTheMenuReturns)
{
    const LetterLeaveCase& c = GetParam();
    m_padMode = c.padMode;
    m_found = FoundLetters({0, 1});
    BuildGame();
    const std::vector<gml::GMLObjectInstance*> letters = Letters();
    Put(letters[0], 150, 150);
    Put(letters[1], 90, 150);
    At(letters[1], gml::kSlot_scene_flag_244) = 1;
    gml::GMLObjectInstance* placed = PlaceAt(0, SlotX(0), kRowY);
    // Keeps its own handle to the surface, because the game's variables cannot be read once the
    // game is gone.
    const gml::GMLVarHandle surface = At(m_game, gml::kSlot_scene_surface_75);
    AskToLeave();
    const int32_t stepsAsked = c.padBack ? 3 : 0; // the pad's back is read in the step, Escape after it
    // This call also uses up the sounds logged so far, so the count at the end of the test covers
    // only later ones.
    EXPECT_EQ(SoundCount("sound play 77 "), c.backSounds);
    if (c.padBack) {
        EXPECT_EQ(Real(letters[0], gml::kSlot_x), 150 - 16 * stepsAsked);
        EXPECT_EQ(Real(Slots().front(), gml::kSlot_x), SlotX(0) + 16 * stepsAsked);
    } else {
        Frame();
        EXPECT_EQ(Real(letters[0], gml::kSlot_x), 150 - 16);
        EXPECT_EQ(Real(Slots().back(), gml::kSlot_x), SlotX(15) + 16);
        EXPECT_EQ(Real(placed, gml::kSlot_x), SlotX(0) + 16);
    }
    EXPECT_EQ(Real(letters[1], gml::kSlot_scene_flag_244), 0) << "the held letter is let go";
    ASSERT_TRUE(GameAlive());

    // The mouse is ignored in pad mode anyway, so the check tells something only in mouse mode. It
    // aims at the letter's current x, since the letter has already slid from 150 to 134.
    if (c.padMode == 0) {
        PointAt(Real(letters[0], gml::kSlot_x), 150);
        Press();
        Release();
        EXPECT_EQ(Real(letters[0], gml::kSlot_scene_flag_244), 0) << "presses are ignored while leaving";
    }
    int32_t frames = 0;
    // The bound keeps a game that never ends from hanging the test; the slowest piece, slot 0,
    // needs 29 steps in all.
    while (GameAlive() && frames < 40) {
        Frame();
        ++frames;
    }
    ASSERT_FALSE(GameAlive());
    EXPECT_TRUE(Slots().empty());
    EXPECT_TRUE(Letters().empty());
    EXPECT_TRUE(Placed().empty());
    EXPECT_FALSE(gml::surface_exists(surface.ToSurface())) << "the glow surface is freed";
    EXPECT_EQ(Real(m_menu, gml::kSlot_mode), 1);
    EXPECT_EQ(Real(m_menu, gml::kSlot_phase), 0);
    EXPECT_EQ(Real(m_menu, gml::kSlot_title_wave_angle), 0);
    EXPECT_EQ(Real(m_menu, gml::kSlot_slide_angle), 0);
    EXPECT_EQ(SoundCount("sound play 77 "), 0) << "one back sound only";
}

INSTANTIATE_TEST_SUITE_P(Cases, LetterGameLeaving,
                         testing::Values(LetterLeaveCase{"Escape", 0, false, 0},
                                         LetterLeaveCase{"EscapeInPadMode", 1, false, 0},
                                         LetterLeaveCase{"PadBack", 1, true, 1}),
                         [](const testing::TestParamInfo<LetterLeaveCase>& info) {
                             return std::string(info.param.name);
                         });

// Slot 0 is the last piece on screen: it is off once its x reaches W + 16, after (546 + 16 - 103) / 16 = 28.7,
// so 29 steps; the letter at 150 is off after 11.
TEST_F(LetterGameWorld, LeavingEndsWhenTheLastPieceIsOff)
{
    m_found = FoundLetters({0});
    BuildGame();
    // The step counts below are worked out for this width, so another width must stop the test
    // here.
    ASSERT_EQ(W(), 546);
    Put(Letters().front(), 150, 150);
    // Calling the event directly asks to leave without running a frame, so the first frame below
    // is step 1 of the slide.
    gml::obj_drag_drop_game_key_press_escape(m_game, m_game);
    Frames(11);
    // After 11 steps the letter is at 150 - 176 = -26, past the -16 limit, while after 10 it was
    // at -10. The check accepts a letter already removed as well as one merely out of view.
    EXPECT_TRUE(Letters().empty() || Real(Letters().front(), gml::kSlot_x) <= -16);
    // Step 28 in all: slot 0 is at 103 + 448 = 551, still short of 562, so the game must be alive.
    // The next step takes it to 567 and ends the game.
    Frames(17);
    EXPECT_TRUE(GameAlive());
    EXPECT_EQ(Real(Slots().front(), gml::kSlot_x), SlotX(0) + 16 * 28);
    EXPECT_EQ(Global(gml::kGlobal_weapon_claimed).ToInt(), 1);
    Frame();
    EXPECT_FALSE(GameAlive());
}

// Leaving before a solved puzzle's reveal stops it for good.
TEST_F(LetterGameWorld, LeavingStopsTheReveal)
{
    m_solved = 1;
    BuildGame();
    // The first letter comes at step 30 and the second would come at step 35, so 32 steps stop
    // between the two.
    Frames(32);
    ASSERT_EQ(Placed().size(), 1u);
    gml::obj_drag_drop_game_key_press_escape(m_game, m_game);
    int32_t sounds = SoundCount("sound play 50 ");
    // The highest count is kept during the slide because the pieces are gone at its end, when a
    // count would be 0 whatever had happened. The slide outlasts several 5-step intervals, so a
    // reveal still running would raise it.
    size_t most = 0;
    while (GameAlive()) {
        Frame();
        most = std::max(most, Placed().size());
        sounds += SoundCount("sound play 50 ");
    }
    EXPECT_EQ(most, 1u);
    EXPECT_EQ(sounds, 1);
}

// ---- the pad ---------------------------------------------------------------------------------------------------

struct LetterCursorCase {
    const char* name;
    double startX, startY;
    kit::PadScriptState pad;
    double endX, endY; // after 100 steps
};

class LetterGameCursor : public LetterGameWorld, public testing::WithParamInterface<LetterCursorCase> {};

// 3 px a step while inside 0 to W and 64 to 192, each test on what the one before left: a limit may be passed by
// up to 2 px.
TEST_P(LetterGameCursor, MovesThreePixelsAStepWithinItsLimits)
{
    const LetterGameCursor::ParamType& c = GetParam();
    m_padMode = 1;
    BuildGame();
    // Creation puts the cursor in the middle, so the case's start is written after BuildGame.
    At(m_game, gml::kSlot_scene_value_118) = c.startX;
    At(m_game, gml::kSlot_scene_value_113) = c.startY;
    m_pad = c.pad;
    Frame();
    // The sum over both axes is 3 only if the cursor moved by one step's length in all, whatever
    // its direction.
    EXPECT_EQ(std::abs(Real(m_game, gml::kSlot_scene_value_118) - c.startX) +
                  std::abs(Real(m_game, gml::kSlot_scene_value_113) - c.startY),
              3)
        << "one step";
    // With the first step this makes 100, up to 300 px of travel. The longest way to a limit is
    // 273 px, so every case ends resting at its limit.
    Frames(99);
    EXPECT_EQ(Real(m_game, gml::kSlot_scene_value_118), c.endX);
    EXPECT_EQ(Real(m_game, gml::kSlot_scene_value_113), c.endY);
}

// Positive y on the stick is up, while y on screen grows downwards, so 15001 lowers the cursor's y
// and -15001 raises it.
kit::PadScriptState LetterStick(double x, double y)
{
    kit::PadScriptState pad;
    pad.leftX = x;
    pad.leftY = y;
    return pad;
}

// The cases use numbers 1 to 4 for up, down, left and right.
kit::PadScriptState LetterButtons(int32_t number)
{
    kit::PadScriptState pad;
    pad.buttons = kit::PadButtonMask(number);
    return pad;
}

// The start decides the overshoot, because a step is taken whenever the cursor is still inside.
// From 273 it lands on 546 exactly; from 274 it reaches 544, is still inside and ends at 547; from
// 275 it goes from 545 to 548. In the same way down from 134 passes 191 and ends at 194, and up
// from 135 passes 66 and ends at 63.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterGameCursor,
    testing::Values(LetterCursorCase{"StickRight", 273, 135, LetterStick(15001, 0), 546, 135},
                    LetterCursorCase{"StickRightOvershoots", 274, 135, LetterStick(32767, 0), 547, 135},
                    LetterCursorCase{"PadRightOvershootsByTwo", 275, 135, LetterButtons(4), 548, 135},
                    LetterCursorCase{"StickLeft", 271, 135, LetterStick(-15001, 0), -2, 135},
                    LetterCursorCase{"PadLeft", 273, 135, LetterButtons(3), 0, 135},
                    LetterCursorCase{"StickDown", 273, 135, LetterStick(0, -15001), 273, 192},
                    LetterCursorCase{"PadDown", 273, 134, LetterButtons(2), 273, 194},
                    LetterCursorCase{"StickUp", 273, 135, LetterStick(0, 15001), 273, 63},
                    LetterCursorCase{"PadUp", 273, 136, LetterButtons(1), 273, 64}),
    [](const testing::TestParamInfo<LetterCursorCase>& info) { return std::string(info.param.name); });

// The stick's dead zone: 15000 moves nothing.
TEST_F(LetterGameWorld, TheStickAtItsDeadZoneLeavesTheCursor)
{
    m_padMode = 1;
    BuildGame();
    // Both axes sit exactly on the limit, one positive and one negative; movement needs more than
    // 15000, and the cursor cases use 15001.
    m_pad = LetterStick(15000, -15000);
    Frames(5);
    EXPECT_EQ(Real(m_game, gml::kSlot_scene_value_118), W() / 2);
    EXPECT_EQ(Real(m_game, gml::kSlot_scene_value_113), 135);
}

struct LetterGrabCase {
    const char* name;
    double leftTrigger, rightTrigger;
    int32_t button;
    bool grabs;
};

class LetterGameGrab : public LetterGameWorld, public testing::WithParamInterface<LetterGrabCase> {};

// A trigger above 100 or a shoulder grabs the letter under the cursor once per press (held on, it stays held);
// the input's end releases it, and the slot of its letter places it in the step after.
TEST_P(LetterGameGrab, GrabsOncePerPressAndReleasesAtTheEnd)
{
    const LetterGrabCase& c = GetParam();
    m_padMode = 1;
    m_found = FoundLetters({3});
    BuildGame();
    gml::GMLObjectInstance* letter = Letters().front();
    // The cursor opens at this very point, so the letter lies under it without any movement.
    Put(letter, W() / 2, 135);
    m_leftTrigger = c.leftTrigger;
    m_rightTrigger = c.rightTrigger;
    m_pad.buttons = kit::PadButtonMask(c.button);
    // A grab must fire on the press alone. If it fired on every step, the held letter could be
    // dropped and picked up again in turn, and four steps give that a chance to show.
    Frames(4);
    EXPECT_EQ(Real(letter, gml::kSlot_scene_flag_244), c.grabs ? 1 : 0) << "held through four steps";
    if (!c.grabs)
        return;
    // Carry it onto slot 3 (letter 3) with the pad: the cursor to (138, 117).
    At(m_game, gml::kSlot_scene_value_118) = SlotX(3);
    At(m_game, gml::kSlot_scene_value_113) = 117;
    Frame();
    EXPECT_EQ(Real(letter, gml::kSlot_x), SlotX(3)) << "follows the cursor";
    // Trigger and button end together, so that no input is left to keep the letter held, whichever
    // one the case used.
    m_leftTrigger = m_rightTrigger = 0;
    m_pad.buttons = 0;
    Frame();
    EXPECT_EQ(Real(letter, gml::kSlot_in_sight), 1) << "released in the step";
    // The release mark lasts one step: the step above sets it, and in this one the slot under the
    // letter sees it and turns the loose letter into a placed one.
    Frame();
    EXPECT_TRUE(Letters().empty());
    ASSERT_EQ(Placed().size(), 1u);
    EXPECT_EQ(Real(Placed().front(), gml::kSlot_x), SlotX(3));
    EXPECT_EQ(Real(Placed().front(), gml::kSlot_y), kRowY);
}

// The limit is strict, so 101 grabs and 100 does not, even on both triggers at once. Buttons 9 and
// 10 are the shoulders, and 11 shows that other buttons do not grab.
INSTANTIATE_TEST_SUITE_P(Cases, LetterGameGrab,
                         testing::Values(LetterGrabCase{"RightTrigger", 0, 101, 0, true},
                                         LetterGrabCase{"LeftTrigger", 101, 0, 0, true},
                                         LetterGrabCase{"LeftShoulder", 0, 0, 9, true},
                                         LetterGrabCase{"RightShoulder", 0, 0, 10, true},
                                         LetterGrabCase{"TriggersAtOneHundred", 100, 100, 0, false},
                                         LetterGrabCase{"AnotherButton", 0, 0, 11, false}),
                         [](const testing::TestParamInfo<LetterGrabCase>& info) {
                             return std::string(info.param.name);
                         });

// In pad mode the mouse neither picks nor releases.
TEST_F(LetterGameWorld, InPadModeTheMouseIsIgnored)
{
    m_padMode = 1;
    m_found = FoundLetters({0, 1});
    BuildGame();
    const std::vector<gml::GMLObjectInstance*> letters = Letters();
    Put(letters[0], 150, 150);
    // The second letter counts as held, so the calls below would let it go if the press or the
    // release were obeyed.
    At(letters[1], gml::kSlot_scene_flag_244) = 1;
    // Calls the mouse events directly, without a frame, so that no step can change the letters
    // between the call and the checks.
    gml::obj_drag_drop_game_global_left_press(m_game, m_game);
    EXPECT_EQ(Real(letters[0], gml::kSlot_scene_flag_244), 0);
    EXPECT_EQ(Real(letters[1], gml::kSlot_scene_flag_244), 1) << "a press does not let go either";
    gml::obj_drag_drop_game_global_left_release(m_game, m_game);
    EXPECT_EQ(Real(letters[1], gml::kSlot_scene_flag_244), 1);
    EXPECT_EQ(Real(letters[1], gml::kSlot_in_sight), 0);
}

// ---- the draw --------------------------------------------------------------------------------------------------

// The cursor at the mouse, or at the pad cursor in pad mode, over the view's projection and the two black bars.
TEST_F(LetterGameWorld, TheDrawShowsTheCursorAndTheBars)
{
    for (int32_t padMode : {0, 1}) {
        SCOPED_TRACE(padMode ? "pad" : "mouse");
        if (padMode == 0) {
            BuildGame();
            PointAt(30, 60);
        } else {
            // The second pass keeps the game built in the first and only switches the mode, so the
            // draw has to follow the global as it stands now.
            Global(gml::kGlobal_gamepad_mode) = 1;
        }
        // A new recorder for each pass, so that the single cursor expected below belongs to this
        // draw alone.
        LetterGameSprites sprites;
        const size_t before = Draws().Lines().size();
        DrawPass();
        const std::vector<LetterGameSprites::Item> cursor = sprites.Of(kCursorSprite);
        ASSERT_EQ(cursor.size(), 1u);
        // Nothing has moved the pad cursor since opening, so it is still at the middle, 273 and
        // 135, and the mouse's 30 and 60 must not show through.
        EXPECT_EQ(cursor[0].draw.x, padMode ? float(W() / 2) : 30.0f);
        EXPECT_EQ(cursor[0].draw.y, padMode ? 135.0f : 60.0f);
        const std::vector<std::string> lines(Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end());
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            // Compares the start of the line only; whatever the log writes after the view's
            // position and size is left open.
            return line.rfind("projection view 0 0 546 270", 0) == 0;
        })) << "the view's projection";
    }
}

} // namespace lettergametest
