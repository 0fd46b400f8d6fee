#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/level_scenes/scenes/LetterGame.h"
#include "game/scripts/interface/HiddenLetterPuzzle.h"
#include "tests/game/objects/level_scenes/LetterGameWorld.h"

namespace lettergametest {

// A drop point 2 to 4 px right of and 2 px below a slot's place: over the slot, not standing on it, and a point
// the pointer can reach exactly.
double DropX(double slotX) { return 3 * std::round((slotX + 3) / 3); }
constexpr double kDropY = 120;

// ---- dropping --------------------------------------------------------------------------------------------------

enum class LetterOnSlot { Free, LooseLetter, PlacedLetter };
enum class LetterDropEnd { Placed, Snapped, Stays };

struct LetterDropCase {
    const char* name;
    std::vector<int32_t> found; // the first found letter is dragged
    int32_t slot;               // dropped over this slot; -1: far from every slot
    LetterOnSlot before;
    LetterDropEnd end;
};

class LetterGameDrop : public LetterGameWorld, public testing::WithParamInterface<LetterDropCase> {};

TEST_P(LetterGameDrop, WhatADropBecomes)
{
    const LetterDropCase& c = GetParam();
    m_found = c.found;
    BuildGame();
    std::vector<gml::GMLObjectInstance*> letters = Letters();
    gml::GMLObjectInstance* dragged = letters.front();
    const int32_t letter = int32_t(Real(dragged, gml::kSlot_image_index));
    Put(dragged, 30, 180);
    const double slotX = c.slot >= 0 ? SlotX(c.slot) : 0;
    if (c.before == LetterOnSlot::LooseLetter)
        Put(letters[1], slotX, kRowY);
    if (c.before == LetterOnSlot::PlacedLetter)
        PlaceAt(gml::LetterGameWord()[size_t(c.slot)].letter, slotX, kRowY);
    const size_t placedBefore = Placed().size();
    const double toX = c.slot >= 0 ? DropX(slotX) : 300;
    const double toY = c.slot >= 0 ? kDropY : 180;
    Drag(30, 180, toX, toY);

    if (c.end == LetterDropEnd::Placed) {
        EXPECT_EQ(Letters().size(), letters.size() - 1) << "the loose letter is gone";
        ASSERT_EQ(Placed().size(), placedBefore + 1);
        gml::GMLObjectInstance* placed = Placed().back();
        EXPECT_EQ(Real(placed, gml::kSlot_x), slotX);
        EXPECT_EQ(Real(placed, gml::kSlot_y), kRowY);
        EXPECT_TRUE(At(placed, gml::kSlot_sprite_index) == *gml::PuzzlePieceSprites()[size_t(letter)]);
        EXPECT_TRUE(At(placed, gml::kSlot_glow_sprite) == *gml::PuzzleSlotSprites()[size_t(letter)]);
        return;
    }
    ASSERT_EQ(Letters().size(), letters.size()) << "still loose";
    EXPECT_EQ(Placed().size(), placedBefore) << "nothing placed";
    EXPECT_EQ(Real(dragged, gml::kSlot_scene_flag_244), 0);
    EXPECT_EQ(Real(dragged, gml::kSlot_in_sight), 0) << "the release lasts one step";
    const bool snapped = c.end == LetterDropEnd::Snapped;
    EXPECT_EQ(Real(dragged, gml::kSlot_x), snapped ? slotX : toX);
    EXPECT_EQ(Real(dragged, gml::kSlot_y), snapped ? kRowY : toY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LetterGameDrop,
    testing::Values(
        LetterDropCase{"OnItsSlotItIsPlaced", FoundLetters({3}), 3, LetterOnSlot::Free, LetterDropEnd::Placed},
        LetterDropCase{"OnEitherSlotOfADoubledLetter", FoundLetters({3}), 14, LetterOnSlot::Free,
                       LetterDropEnd::Placed},
        LetterDropCase{"OnAnotherNumberItSnaps", FoundLetters({3}), 4, LetterOnSlot::Free, LetterDropEnd::Snapped},
        LetterDropCase{"ALooseLetterTakesTheSlot", FoundLetters({3, 4}), 5, LetterOnSlot::LooseLetter,
                       LetterDropEnd::Stays},
        LetterDropCase{"APlacedLetterTakesAnotherNumbersSlot", FoundLetters({3}), 4, LetterOnSlot::PlacedLetter,
                       LetterDropEnd::Stays},
        // The mended fault: without it the second copy would be placed on the filled slot as well.
        LetterDropCase{"ASecondCopyOnItsFilledSlotStaysLoose", FoundLetters({8}), 0, LetterOnSlot::PlacedLetter,
                       LetterDropEnd::Stays},
        LetterDropCase{"FarFromEverySlot", FoundLetters({3}), -1, LetterOnSlot::Free, LetterDropEnd::Stays}),
    [](const testing::TestParamInfo<LetterDropCase>& info) { return std::string(info.param.name); });

// A letter snapped onto another number's slot is still loose: it can be carried on to its own.
TEST_F(LetterGameWorld, ASnappedLetterCanBeCarriedOn)
{
    m_found = FoundLetters({3});
    BuildGame();
    Put(Letters().front(), 30, 180);
    Drag(30, 180, DropX(SlotX(4)), kDropY);
    ASSERT_EQ(Real(Letters().front(), gml::kSlot_x), SlotX(4));
    Drag(SlotX(4), 117, DropX(SlotX(3)), kDropY);
    EXPECT_TRUE(Letters().empty());
    ASSERT_EQ(Placed().size(), 1u);
    EXPECT_EQ(Real(Placed().front(), gml::kSlot_x), SlotX(3));
}

// Both copies of a doubled letter fill both its slots, one each; all 16 found and dropped complete the puzzle
// with every slot filled.
TEST_F(LetterGameWorld, EveryLetterOnItsSlotCompletesTheRow)
{
    m_found = std::vector<int32_t>(16, 1);
    BuildGame();
    std::vector<gml::GMLObjectInstance*> letters = Letters();
    for (size_t k = 0; k < letters.size(); ++k)
        Put(letters[k], 30, 180);
    // Carried in flag order: the later copy of a doubled letter finds the first slot filled and goes on to its
    // own only when dropped there.
    for (int32_t k = 0; k < 16; ++k) {
        Put(letters[size_t(k)], 30, 192);
        Drag(30, 192, DropX(SlotX(k)), kDropY);
    }
    ASSERT_EQ(Placed().size(), 16u);
    for (int32_t k = 0; k < 16; ++k)
        EXPECT_EQ(Real(Placed()[size_t(k)], gml::kSlot_x), SlotX(k)) << "slot " << k;
    Frame();
    EXPECT_EQ(Count("ACH_THE_BOSS"), 1);
}

// With letters wider than a slot's spacing a released letter is pulled from slot to slot: every free slot it
// overlaps from where it stands then pulls it on, and it ends on the last (30 px letters reach 22 px away).
TEST_F(LetterGameWorld, AWideLetterIsPulledOnFromSlotToSlot)
{
    m_letterWidth = 30;
    m_found = FoundLetters({5});
    BuildGame();
    Put(Letters().front(), 30, 180);
    Drag(30, 180, SlotX(1) + 2, kDropY);
    EXPECT_EQ(Real(Letters().front(), gml::kSlot_x), SlotX(3)) << "slots 1, 2 and 3, 22 px apart each";
    EXPECT_EQ(Real(Letters().front(), gml::kSlot_y), kRowY);
}

// ---- lighting --------------------------------------------------------------------------------------------------

struct LetterLightCase {
    const char* name;
    std::vector<int32_t> found;
    bool held;
    std::vector<int32_t> lit; // slots 0, 1, 2
};

class LetterGameLight : public LetterGameWorld, public testing::WithParamInterface<LetterLightCase> {};

// A letter held between slots 0 and 1 (over both): the first slot of the step claims it and lights; another
// slot lights only for its own letter number.
TEST_P(LetterGameLight, WhichSlotsLightUnderALetter)
{
    const LetterLightCase& c = GetParam();
    m_found = c.found;
    BuildGame();
    gml::GMLObjectInstance* letter = Letters().front();
    const double between = SlotX(0) + 12; // 12 px from slot 0 and from slot 1, 34 from slot 2
    Put(letter, between, 117);
    PointAt(between, 117);
    At(letter, gml::kSlot_scene_flag_244) = c.held ? 1 : 0;
    Frames(2);
    std::vector<int32_t> lit;
    for (size_t k = 0; k < 3; ++k)
        lit.push_back(int32_t(Real(Slots()[k], gml::kSlot_image_index)));
    EXPECT_EQ(lit, c.lit);
    EXPECT_EQ(Real(letter, gml::kSlot_hover_claimed), 0) << "a held letter is free to claim again each step";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LetterGameLight,
    testing::Values(LetterLightCase{"AnotherNumberLightsOnlyTheFirst", FoundLetters({5}), true, {1, 0, 0}},
                    LetterLightCase{"ItsOwnNumberLightsAsWell", FoundLetters({1}), true, {1, 1, 0}},
                    LetterLightCase{"ALetterNotHeldLightsNothing", FoundLetters({1}), false, {0, 0, 0}}),
    [](const testing::TestParamInfo<LetterLightCase>& info) { return std::string(info.param.name); });

// ---- drawing ---------------------------------------------------------------------------------------------------

// The row drops in from 160 px above, 8 px a draw: in place at the 21st draw.
TEST_F(LetterGameWorld, SlotsDropInOverTwentyDraws)
{
    BuildGame();
    LetterGameSprites sprites;
    for (int32_t draw = 0; draw < 22; ++draw)
        DrawPass();
    std::vector<float> ys;
    for (const LetterGameSprites::Item& item : sprites.Of(kSlotSprite))
        if (item.draw.x == float(SlotX(0)))
            ys.push_back(item.draw.y);
    std::vector<float> expected;
    for (int32_t draw = 0; draw < 22; ++draw)
        expected.push_back(float(kRowY - 160 + 8 * std::min(draw, 20)));
    EXPECT_EQ(ys, expected);
    EXPECT_EQ(Real(Slots().front(), gml::kSlot_step_y), 0);
}

struct LetterClampCase {
    const char* name;
    double y;
    double drawnY;
};

class LetterGameClamp : public LetterGameWorld, public testing::WithParamInterface<LetterClampCase> {};

// The draw holds the letter's own y within 64 to 192 and slides it in by step_x, which shrinks by 0.8 a draw.
TEST_P(LetterGameClamp, TheDrawHoldsTheLetterInTheStrip)
{
    m_found = FoundLetters({0});
    m_letterDraws = {kDrawLow, kDrawLow, kDrawHalf}; // from the right: step_x 400
    BuildGame();
    gml::GMLObjectInstance* letter = Letters().front();
    Put(letter, 100, GetParam().y);
    LetterGameSprites sprites;
    for (int32_t draw = 0; draw < 3; ++draw)
        DrawPass();
    EXPECT_EQ(Real(letter, gml::kSlot_y), GetParam().drawnY) << "the letter's own y";
    const std::vector<LetterGameSprites::Item> drawn = sprites.Of(kLetterSprite);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].draw.x, 500.0f) << "100 + 400";
    EXPECT_EQ(drawn[1].draw.x, 420.0f) << "100 + 320";
    EXPECT_EQ(drawn[0].draw.y, float(GetParam().drawnY));
    EXPECT_EQ(Real(letter, gml::kSlot_step_x), 400 * 0.8 * 0.8 * 0.8);
}

INSTANTIATE_TEST_SUITE_P(Cases, LetterGameClamp,
                         testing::Values(LetterClampCase{"AboveTheStrip", 20, 64}, LetterClampCase{"Inside", 100, 100},
                                         LetterClampCase{"BelowTheStrip", 250, 192}),
                         [](const testing::TestParamInfo<LetterClampCase>& info) {
                             return std::string(info.param.name);
                         });

// A placed letter's frame: x x 0.025 - round(current_time x 0.015), the clock read once a frame; the step pass
// then wraps a frame outside the sprite's 13 into it.
struct LetterRippleCase {
    const char* name;
    double x;
    uint32_t clock;
    double frame;
};

class LetterGameRipple : public LetterGameWorld, public testing::WithParamInterface<LetterRippleCase> {};

TEST_P(LetterGameRipple, APlacedLettersFrameFollowsTheClock)
{
    BuildGame();
    gml::GMLObjectInstance* placed = PlaceAt(2, GetParam().x, kRowY);
    EXPECT_EQ(Real(placed, gml::kSlot_image_speed), 0);
    FrameHost().SetTickCount(GetParam().clock);
    Frame();
    EXPECT_EQ(Real(placed, gml::kSlot_image_index), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Cases, LetterGameRipple,
                         testing::Values(LetterRippleCase{"ClockZero", 440, 0, 11},
                                         LetterRippleCase{"HalfAFramePerFortyPixels", 420, 0, 10.5},
                                         LetterRippleCase{"AHalfRoundsUp", 440, 100, 11 - 2},
                                         LetterRippleCase{"JustBelowAHalfWraps", 440, 1033, 11 - 15 + 13},
                                         LetterRippleCase{"JustAboveAHalfWraps", 400, 1034, 10 - 16 + 13}),
                         [](const testing::TestParamInfo<LetterRippleCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace lettergametest
