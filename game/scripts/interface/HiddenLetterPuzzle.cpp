/*
 * Holds the tables of a letter puzzle and the scripts that look values up in them or scatter the
 * pieces. A letter number leads to a frame number, and the frame number leads to a piece sprite
 * and a slot sprite, so letters of equal shape share both. The spawning script copies the frame
 * table into self, then goes through the letters and creates a piece for each one flagged as found
 * in the global progress array.
 */
#include "game/scripts/interface/HiddenLetterPuzzle.h"

#include <string>

#include "game/scripts/game_flow/TableKeys.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// Letters 8, 9, 14 and 15 repeat letters 0, 7, 3 and 2; no other two are equal.
constexpr const char16_t* kHiddenLetters[kHiddenLetterCount] = {
    u"T", u"H", u"E", u"N", u"I", u"G", u"W", u"S", u"T", u"S", u"L", u"O", u"K", u"M", u"N", u"E",
};

// Each shape is numbered in the order it first occurs.
constexpr int32_t kLetterFrames[kHiddenLetterCount] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 7, 8, 9, 10, 11, 3, 2};

// Holds addresses, not values: the sprite handles are read at lookup time, so the table itself can
// be built at compile time. Both sprite tables must stay in frame order, because the frame is the
// index.
constexpr const GMLVarHandle* kPieceSprites[kLetterFrameCount] = {
    &spr_1343, &spr_1344, &spr_1345, &spr_1346, &spr_1347, &spr_1348,
    &spr_1349, &spr_1350, &spr_1351, &spr_1352, &spr_1353, &spr_1354,
};

constexpr const GMLVarHandle* kSlotSprites[kLetterFrameCount] = {
    &spr_1357, &spr_1358, &spr_1359, &spr_1360, &spr_1361, &spr_1362,
    &spr_1363, &spr_1364, &spr_1365, &spr_1366, &spr_1367, &spr_1368,
};

constexpr double kStripTop = 64.0;
constexpr double kStripHeight = 128.0;

// A key below 0 means that the value matched no index of the table; the result is then an
// undefined value and the table is not read. Otherwise the caller gets a copy, so changing it
// leaves the shared sprite handle as it was.
GMLVarHandle SpriteByFrame(std::span<const GMLVarHandle* const> sprites, const GMLVarHandle& frame)
{
    const int32_t key = MatchIndexKey(frame, int32_t(sprites.size()));
    return key >= 0 ? ValueCopy(*sprites[size_t(key)]) : GMLVarHandle();
}

} // namespace

std::span<const char16_t* const> HiddenLetters() { return kHiddenLetters; }
std::span<const int32_t> LetterFrames() { return kLetterFrames; }
std::span<const GMLVarHandle* const> PuzzlePieceSprites() { return kPieceSprites; }
std::span<const GMLVarHandle* const> PuzzleSlotSprites() { return kSlotSprites; }

GMLVarHandle scr_hidden_letter(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& letter)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_hidden_letter"))
        return (*fake)(self, other, {letter});
    // The letter number is matched against 0 to 15 before it is used as an index: 6 gives W, while
    // 16 gives undefined.
    const int32_t key = MatchIndexKey(letter, kHiddenLetterCount);
    return key >= 0 ? GMLVarHandle(std::u16string(kHiddenLetters[key])) : GMLVarHandle();
}

GMLVarHandle scr_puzzle_piece_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& frame)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_puzzle_piece_sprite"))
        return (*fake)(self, other, {frame});
    return SpriteByFrame(kPieceSprites, frame);
}

GMLVarHandle scr_puzzle_slot_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& frame)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_puzzle_slot_sprite"))
        return (*fake)(self, other, {frame});
    return SpriteByFrame(kSlotSprites, frame);
}

void scr_drag_drop_spawn_letters(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_drag_drop_spawn_letters")) {
        (*fake)(self, other, {});
        return;
    }
    GMLVarHandle& frames = Var(self, kSlot_screen_text_123);
    // The table is written for all 16 letters, found or not, so its index stays the letter number.
    // Letters 0 and 8, for example, both hold frame 0.
    for (int32_t letter = 0; letter < kHiddenLetterCount; ++letter)
        frames.Index(letter) = kLetterFrames[letter];
    GMLVarHandle& loopIndex = Var(self, kSlot_loop_index);
    loopIndex = 0;
    // The local counter fixes the number of passes at 16, while the letter is taken from self's
    // loop_index. That variable is visible to other code and stands at 16 afterwards if nothing
    // else changes it.
    for (int32_t pass = 0; pass < kHiddenLetterCount; ++pass) {
        const int32_t found = loopIndex.ToInt();
        if (*Global(kGlobal_ach_eye_for_details_progress).ReadIndex(found) == 1) {
            // The order of the two draws matters: both take from the same random sequence, so
            // swapping them would give other places for the same seed. A draw of 32 puts the piece
            // at y 96.
            const double y = random_real(kStripHeight) + kStripTop; // drawn before x
            const GMLVarHandle x = random_value(room_width);
            GMLVarHandle& piece = Var(self, kSlot_new_instance);
            instance_create(piece, x.ToReal(), y, obj_drag_drop_part_798.ToObject());
            // The frame is read back from self's table, not from the constant one. For letter 14
            // it is 3, the shape of letter 3.
            piece.Member(kSlot_image_index) = *frames.ReadIndex(found);
        }
        loopIndex += 1;
    }
}

} // namespace gml
