#pragma once

#include <cstdint>

namespace Quelm {

constexpr int32_t kUtf8Malformed = -1;

// Decodes one code point at cursor and moves the cursor past it. The lead byte gives the number of continuation
// bytes (below 0xC0 none, so a stray continuation byte is its own code point; up to five for 0xFC-0xFF). Reads
// never pass `end` (null: the text's terminating zero); a missing or non-continuation byte inside a sequence is
// malformed: kUtf8Malformed, cursor unchanged.
int32_t utf8DecodeCodePoint(const char*& cursor, const char* end = nullptr);

// Converts zero-terminated UTF-8 into UTF-16 units in [outBegin, outEnd). Returns the units written (the
// terminator included), negated after an error (a malformed sequence, a surrogate code point, one above
// 0x10FFFF, or no room for a pair), after which a 0 unit is written when room remains. 0 for null pointers or
// outEnd < outBegin. With no room left for the terminator the result is not terminated.
int32_t utf8ToUtf16(const char* text, char16_t* outBegin, char16_t* outEnd);

// The later of the last '/' and the last '\\' in path; null when there is neither or path is null.
const char* findLastPathSeparator(const char* path);

} // namespace Quelm
