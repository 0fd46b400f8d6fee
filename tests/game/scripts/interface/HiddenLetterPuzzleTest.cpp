/*
 * Checks the tables behind the hidden letter puzzle and the scripts that read them: the lookups of
 * a letter, a slot sprite and a piece sprite, and the spawning of one piece for each found letter.
 * The spawn tests start from BuildPuzzle, set found flags in a global array, queue the random
 * draws and then compare the pieces that exist afterwards. The draws are picked so that positions
 * come out exact, which lets whole lists of pieces be compared with ==.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/scripts/interface/HiddenLetterPuzzle.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"

namespace {

using gml::GMLVarHandle;
using gml::Global;

// Equal letters and equal frames go together; the frames are numbered by first occurrence.
TEST(HiddenLetterTables, LettersMatchTheirFrames)
{
    ASSERT_EQ(gml::HiddenLetters().size(), 16u);
    ASSERT_EQ(gml::LetterFrames().size(), 16u);
    // The lowest frame not seen yet. Each letter either introduces exactly this frame or repeats a
    // lower one, so the numbering can have no gaps, and the final value is the number of distinct
    // frames: 16 letters less 4 repeats is 12.
    int32_t nextNewFrame = 0;
    for (size_t i = 0; i < 16; ++i) {
        const std::u16string letter = gml::HiddenLetters()[i];
        ASSERT_EQ(letter.size(), 1u);
        EXPECT_TRUE(letter[0] >= u'A' && letter[0] <= u'Z') << "letter " << i << " a capital";
        // Each pair is checked in both directions: equal letters must share a frame, and different
        // letters must not.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_EQ(letter == gml::HiddenLetters()[j], gml::LetterFrames()[i] == gml::LetterFrames()[j])
                << "letters " << j << " and " << i;
        }
        if (gml::LetterFrames()[i] == nextNewFrame)
            ++nextNewFrame;
        else
            EXPECT_LT(gml::LetterFrames()[i], nextNewFrame) << "letter " << i << " repeats an earlier frame";
    }
    EXPECT_EQ(nextNewFrame, 12);
    // Read in pairs by position: letter 8 shares the frame of letter 0, 9 that of 7, 14 that of 3
    // and 15 that of 2.
    const std::vector<int32_t> repeats = {8, 9, 14, 15};
    const std::vector<int32_t> originals = {0, 7, 3, 2};
    for (size_t k = 0; k < repeats.size(); ++k)
        EXPECT_EQ(gml::LetterFrames()[size_t(repeats[k])], gml::LetterFrames()[size_t(originals[k])]);
}

class HiddenLetters : public flowtest::FlowWorld {
protected:
    gml::GMLObjectInstance* BuildPuzzle()
    {
        BuildWorld();
        gml::GMLObjectInstance* puzzle = Make(gml::res::obj_enemy_28);
        // A marker no spawned instance would leave behind, so a test can tell that the spawn
        // script did not touch the variable.
        gml::Var(puzzle, gml::kSlot_new_instance) = -5;
        for (int32_t letter = 0; letter < 16; ++letter)
            Global(gml::kGlobal_ach_eye_for_details_progress).Index(letter) = 0;
        return puzzle;
    }
    struct Piece {
        double x, y;
        int32_t frame;
        // Compares the doubles exactly, so expected positions must be free of rounding.
        bool operator==(const Piece&) const = default;
    };
    // The pieces come in the order of InstancesOf, which the tests expect to be the order of the
    // letters.
    std::vector<Piece> Pieces()
    {
        std::vector<Piece> pieces;
        for (gml::InstanceRecord* record : InstancesOf(gml::res::obj_drag_drop_part_798))
            pieces.push_back({Var(record, gml::kSlot_x).ToReal(), Var(record, gml::kSlot_y).ToReal(),
                              Var(record, gml::kSlot_image_index).ToInt()});
        return pieces;
    }
};

TEST_F(HiddenLetters, LookupsGiveTheLetterAndTheSpritesByFrame)
{
    BuildWorld();
    gml::GMLObjectInstance* self = Make(gml::res::obj_enemy_28);
    EXPECT_TRUE(gml::scr_hidden_letter(self, self, GMLVarHandle(0)) == GMLVarHandle(gml::HiddenLetters()[0]));
    // A whole real is accepted as an index, while 3.5 and the index just past the end give
    // undefined.
    EXPECT_TRUE(gml::scr_hidden_letter(self, self, GMLVarHandle(15.0)) == GMLVarHandle(gml::HiddenLetters()[15]));
    EXPECT_EQ(gml::scr_hidden_letter(self, self, GMLVarHandle(16)).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_EQ(gml::scr_hidden_letter(self, self, GMLVarHandle(3.5)).GetType(), gml::eGMLVarType_Undefined);

    const GMLVarHandle slot = gml::scr_puzzle_slot_sprite(self, self, GMLVarHandle(0));
    ASSERT_EQ(slot.GetType(), gml::eGMLVarType_Sprite);
    EXPECT_EQ(slot.ToSprite()->GetIndex(), gml::res::spr_1357);
    // The slot sprites run on from 1357, so frame 11 is 1357 + 11 = 1368; the piece sprites run
    // from 1343 in the same way, giving 1354.
    EXPECT_EQ(gml::scr_puzzle_slot_sprite(self, self, GMLVarHandle(11.0)).ToSprite()->GetIndex(), gml::res::spr_1368);
    EXPECT_EQ(gml::scr_puzzle_piece_sprite(self, self, GMLVarHandle(11)).ToSprite()->GetIndex(), gml::res::spr_1354);
    EXPECT_EQ(gml::scr_puzzle_piece_sprite(self, self, GMLVarHandle(u"3")).ToSprite()->GetIndex(),
              gml::res::spr_1343) << "a text is frame 0";
    // 12 is the first frame past the last one and -1 the first below zero; both ends give
    // undefined rather than a neighbouring sprite.
    EXPECT_EQ(gml::scr_puzzle_piece_sprite(self, self, GMLVarHandle(12)).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_EQ(gml::scr_puzzle_slot_sprite(self, self, GMLVarHandle(-1)).GetType(), gml::eGMLVarType_Undefined);
}

TEST_F(HiddenLetters, NoneFoundWritesTheFrameTableOnly)
{
    gml::GMLObjectInstance* puzzle = BuildPuzzle();
    gml::scr_drag_drop_spawn_letters(puzzle, puzzle);
    EXPECT_TRUE(Pieces().empty());
    std::vector<int32_t> frames;
    for (int32_t letter = 0; letter < 16; ++letter)
        frames.push_back(gml::Var(puzzle, gml::kSlot_screen_text_123).Index(letter).ToInt());
    EXPECT_EQ(frames, std::vector<int32_t>(gml::LetterFrames().begin(), gml::LetterFrames().end()));
    // The script's own counter stays in the instance at its end value, one past the last letter.
    EXPECT_EQ(gml::Var(puzzle, gml::kSlot_loop_index).ToInt(), 16);
    EXPECT_EQ(gml::Var(puzzle, gml::kSlot_new_instance).ToInt(), -5);
}

TEST_F(HiddenLetters, AllFoundLayOutSixteenPiecesDrawingYBeforeX)
{
    gml::GMLObjectInstance* puzzle = BuildPuzzle();
    // Two draws per letter, y first. Letter 3 draws 3072 for y, 3072 / 32768 * 128 + 64 = 76, then
    // 6144 for x, 6144 / 32768 * 320 = 60. Drawn the other way round, x would be 30 and the
    // comparison would fail.
    std::vector<int32_t> draws;
    std::vector<Piece> expected;
    for (int32_t letter = 0; letter < 16; ++letter) {
        Global(gml::kGlobal_ach_eye_for_details_progress).Index(letter) = 1;
        draws.push_back(1024 * letter); // y: 1024 k / 32768 * 128 + 64
        draws.push_back(2048 * letter); // x: 2048 k / 32768 * 320, the room's width
        expected.push_back({20.0 * letter, 64.0 + 4.0 * letter, gml::LetterFrames()[size_t(letter)]});
    }
    ScriptRandom(draws);
    gml::scr_drag_drop_spawn_letters(puzzle, puzzle);
    const std::vector<Piece> pieces = Pieces();
    EXPECT_EQ(pieces, expected);
    std::multiset<int32_t> frames;
    for (const Piece& piece : pieces)
        frames.insert(piece.frame);
    // These are the frames shared by two letters, so 16 pieces show 12 different frames.
    for (int32_t twice : {0, 2, 3, 7})
        EXPECT_EQ(frames.count(twice), 2u) << "frame " << twice;
    EXPECT_EQ(std::set<int32_t>(frames.begin(), frames.end()).size(), 12u);
    EXPECT_TRUE(gml::Var(puzzle, gml::kSlot_new_instance) == InstancesOf(gml::res::obj_drag_drop_part_798).back()->instance)
        << "the last piece";
}

TEST_F(HiddenLetters, OnlyAFlagEqualTo1CountsAReal1Too)
{
    gml::GMLObjectInstance* puzzle = BuildPuzzle();
    Global(gml::kGlobal_ach_eye_for_details_progress).Index(4) = 2;
    Global(gml::kGlobal_ach_eye_for_details_progress).Index(5) = 1.0;
    // Draws for a single piece: y is 0 + 64 and x is 16384 / 32768 * 320 = 160. If the flag of 2
    // counted, letter 4 would take this pair first and its frame would show up.
    ScriptRandom({0, 16384});
    gml::scr_drag_drop_spawn_letters(puzzle, puzzle);
    EXPECT_EQ(Pieces(), (std::vector<Piece>{{160.0, 64.0, gml::LetterFrames()[5]}}));
}

} // namespace
