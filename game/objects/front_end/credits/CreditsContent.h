#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace gml {

// The names the two credits screens show: the music credits' nine names, the
// credits' fifteen entries (a role caption from the localisation table over a
// literal block of names) and the parts of the closing thanks text. All names
// are placeholders of our own.

// Nine names in capitals; the last begins with "& " and continues the eighth.
std::span<const char16_t *const> MusicCreditNames();

struct CreditEntryRow {
  int32_t caption; // localised text id
  const char16_t *names; // lines separated by "#"
};
std::span<const CreditEntryRow> CreditEntries();

// One part of the thanks text: the localised text (0: none), then the lead,
// the names joined by "#", and the tail.
struct ThanksPartRow {
  int32_t text;
  const char16_t *lead;
  std::span<const char16_t *const> names;
  const char16_t *tail;
};
std::span<const ThanksPartRow> ThanksParts();
// The parts joined in order.
std::u16string CreditThanksText();

} // namespace gml
