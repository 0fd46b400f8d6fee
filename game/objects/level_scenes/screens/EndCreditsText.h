#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace gml {

// The closing credits' text: 35 pieces joined in order, each a caption from
// the localisation table (lowered where marked), the caption chosen by the
// game's flags, or a block of lines with breaks ('#') before, between and
// after them. The names are placeholders of our own.

struct CreditsLineRow {
  const char16_t *text;
  int32_t breaksAfter = 2; // before the block's next line (one empty line)
};

enum class CreditsPieceKind : uint8_t { Caption, ChosenCaption, Block };
struct CreditsPieceRow {
  CreditsPieceKind kind;
  int32_t caption;   // Caption: the localised text id
  bool lower;        // Caption: turned to lower case
  int32_t breaksBefore;
  std::span<const CreditsLineRow> lines;
  int32_t breaksAfter;
};
std::span<const CreditsPieceRow> EndCreditsPieces();

// The pieces joined, with `chosenCaption` the text id of the flag-chosen
// caption.
std::u16string JoinEndCredits(int32_t chosenCaption);

} // namespace gml
