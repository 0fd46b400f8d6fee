#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The 16 hidden letters of the levels and the drag-and-drop puzzle that lays out the letters found. The letters
// use 12 shapes (frames); a piece of a letter and its target slot are sprites by frame.

inline constexpr int32_t kHiddenLetterCount = 16;
inline constexpr int32_t kLetterFrameCount = 12;

// Element n belongs to letter n.
std::span<const char16_t* const> HiddenLetters();
std::span<const int32_t> LetterFrames();
// Element f belongs to frame f.
std::span<const GMLVarHandle* const> PuzzlePieceSprites();
std::span<const GMLVarHandle* const> PuzzleSlotSprites();

// The one-letter text of letter 0 to 15; undefined for any other value.
GMLVarHandle scr_hidden_letter(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& letter);
// The sprite of a letter piece by frame 0 to 11; undefined for any other value.
GMLVarHandle scr_puzzle_piece_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& frame);
// The sprite of a piece's target slot by frame 0 to 11; undefined for any other value.
GMLVarHandle scr_puzzle_slot_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& frame);
// Self (the puzzle): the frame table into screen_text_123, then a piece showing its frame, at a random place of
// the strip y 64 to 192, for every letter whose flag in global.ach_eye_for_details_progress is 1.
void scr_drag_drop_spawn_letters(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
