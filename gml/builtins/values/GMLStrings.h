#pragma once

#include <cstdint>
#include <string>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// The string built-ins. Texts are UTF-16; positions and lengths count units, and GML positions start at 1.

int32_t string_length(const std::u16string& text);
// Whole pixels in the current font; 0 for the empty text and while no font is set.
double string_width(const std::u16string& text);
double string_height(const std::u16string& text);
// The first unit, 0 to 65535; 0 for the empty text.
int32_t ord(std::u16string text);
// The unit of the low 16 bits of code; the empty text when they are 0.
std::u16string chr(int32_t code);
// Overlapping matches count ("aa" is twice in "aaa"); an empty needle matches length + 1 times.
int32_t string_count(const std::u16string& needle, const std::u16string& haystack);
// count units from index (1-based); the rest of the text when count is negative or runs past the end; the empty
// text from an index past the last unit. An index below 1 starts at the first unit.
std::u16string string_copy(const std::u16string& text, int32_t index, int32_t count);
// Left to right; text that a replacement put in is never matched again. An empty needle changes nothing.
std::u16string string_replace_all(const std::u16string& text, const std::u16string& needle,
                                  const std::u16string& replacement);
std::u16string string_digits(const std::u16string& text);
// Each unit narrowed to its low byte, then the decimal number at the start in the C library's grammar (white
// space, sign, digits with a point, exponent), in the C locale; 0 when none. Hexadecimal, "inf" and "nan" are
// not numbers here.
double real(const std::u16string& text);
// The value's text form (GMLText's ValueToText).
std::u16string string(const GMLVarHandle& value);
// Unit by unit through the runtime's case tables; the length never changes.
std::u16string string_upper(const std::u16string& text);
std::u16string string_lower(const std::u16string& text);

} // namespace gml
