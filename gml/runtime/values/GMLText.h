#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gml {

class IGMLVar;

// The text form of values, as string() gives it and as + joins a number to a string.

// Decimal, with a minus sign when negative.
std::u16string IntToText(int32_t value);
// At most 6 significant digits, trailing zeros and a trailing point dropped; the exponent form with a sign and
// at least three exponent digits when the decimal exponent is below -4 or not below 6 (1234567.0 gives
// "1.23457e+006", 0.00001 gives "1e-005"). Independent of the process locale.
std::u16string RealToText(double value);
// By kind: undefined and int as IntToText of ToInt ("0" for undefined), real as RealToText, a string copied,
// every other kind the empty text. Never changes the value.
std::u16string ValueToText(IGMLVar& value);

// Text for the host's narrow interfaces (file names, ids): the low byte of each UTF-16 unit, no other conversion.
std::string NarrowText(std::u16string_view text);

} // namespace gml
