#pragma once

#include <array>
#include <cstddef>

namespace gml {

// Case mapping of GML text, one UTF-16 code unit at a time, by the runtime's own two parallel tables rather than
// the platform's rules, so upper and lower case behave alike on every machine and in every language.

constexpr size_t kCaseAlphabetLength = 666;

// Lower-case code units in ascending order, then a terminating 0.
extern const std::array<char16_t, kCaseAlphabetLength + 1> g_lowerCaseAlphabet;
// Entry k is the upper-case partner of g_lowerCaseAlphabet[k]; then a terminating 0.
extern const std::array<char16_t, kCaseAlphabetLength + 1> g_upperCaseAlphabet;

// The partner of the first equal entry of the other table, or the code unit itself. First match wins: both i and
// dotless i go up to I, and I comes down to i. 0 and surrogates map to themselves.
char16_t ToUpperChar(char16_t c);
char16_t ToLowerChar(char16_t c);

} // namespace gml
