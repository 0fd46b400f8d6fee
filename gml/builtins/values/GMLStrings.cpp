/*
 * Implements the string built-ins on UTF-16 units: measuring, searching, cutting, replacing, case
 * mapping and conversion to and from numbers. Width and height share one path through the text
 * measure hooks, so their result depends on the font set at the time of the call. Reading a number
 * scans the text here first and hands the C library only the accepted span.
 */
#include "gml/builtins/values/GMLStrings.h"

#include <cstdlib>
#include <locale.h>

#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/drawing/GMLTextMeasureHooks.h"
#include "gml/runtime/values/GMLCaseMapping.h"
#include "gml/runtime/values/GMLText.h"

namespace gml {

namespace {

// The font manager's measure of the text in the current font. Slot -1 (no font set) would index before the
// font table, so it answers 0 instead.
double measureText(const std::u16string& text, bool height)
{
    const GMLTextMeasureHooks& hooks = TextMeasureHooks();
    if (text.empty() || !hooks.currentFontSlot)
        return 0.0;
    int32_t slot = hooks.currentFontSlot();
    if (slot < 0)
        return 0.0;
    double (*measure)(int32_t, const std::u16string&) = height ? hooks.stringHeight : hooks.stringWidth;
    // Before the font slot hook is installed the answer is a quiet 0, but once a font is set a
    // missing measure hook is fatal.
    if (!measure) {
        Quelm::ttyPrintf(Quelm::PTTY_FATAL, "Text measure hook %s called while unset\n",
                         height ? "stringHeight" : "stringWidth");
        std::abort();
    }
    return measure(slot, text);
}

bool isCSpace(unsigned char c)
{
    // Space and the codes 9 to 13, compared directly so that the process locale has no say, as it
    // would with isspace.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

locale_t cLocale()
{
    // Created on the first call and kept for the rest of the program.
    static locale_t s_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return s_locale;
}

} // namespace

int32_t string_length(const std::u16string& text)
{
    return int32_t(text.size());
}

double string_width(const std::u16string& text)
{
    return measureText(text, false);
}

double string_height(const std::u16string& text)
{
    return measureText(text, true);
}

int32_t ord(std::u16string text)
{
    return text.empty() ? 0 : int32_t(text[0]);
}

std::u16string chr(int32_t code)
{
    // The cast to unsigned makes negative codes well defined: -1 gives unit 0xFFFF, and 65601
    // (0x10041) gives 0x41, "A".
    char16_t unit = char16_t(uint32_t(code) & 0xFFFFu);
    return unit ? std::u16string(1, unit) : std::u16string();
}

int32_t string_count(const std::u16string& needle, const std::u16string& haystack)
{
    int32_t count = 0;
    // Stepping by one unit, not by the needle's length, is what finds overlaps. An empty needle
    // matches at each position up to the length, then find returns npos and the loop ends.
    for (size_t at = haystack.find(needle); at != std::u16string::npos; at = haystack.find(needle, at + 1))
        ++count;
    return count;
}

std::u16string string_copy(const std::u16string& text, int32_t index, int32_t count)
{
    int64_t length = int64_t(text.size());
    // 64 bits, because the smallest index minus 1 and a large start + count would overflow 32.
    int64_t start = int64_t(index) - 1;
    if (start < 0)
        start = 0; // mended: the game would start before the text
    if (start >= length)
        return std::u16string();
    // For "hello", index 4 and count 5, start is 3 and 3 + 5 passes the length 5, so the result is
    // "lo".
    if (count < 0 || start + count > length)
        return text.substr(size_t(start));
    return text.substr(size_t(start), size_t(count));
}

std::u16string string_replace_all(const std::u16string& text, const std::u16string& needle,
                                  const std::u16string& replacement)
{
    // An empty needle would match at from without ever advancing it, and the loop would not end.
    if (needle.empty())
        return text;
    // The search resumes after each inserted replacement, so it meets only the original text, left to right.
    std::u16string result;
    size_t from = 0;
    for (size_t at = text.find(needle); at != std::u16string::npos; at = text.find(needle, from)) {
        // With "aa" replaced by "b" in "aaa", the match at 0 moves from to 2 and the leftover "a"
        // is appended after the loop: "ba".
        result.append(text, from, at - from);
        result += replacement;
        from = at + needle.size();
    }
    result.append(text, from, std::u16string::npos);
    return result;
}

std::u16string string_digits(const std::u16string& text)
{
    std::u16string digits;
    for (char16_t unit : text) {
        // Signs and points are dropped too: "-1.5" gives "15".
        if (unit >= u'0' && unit <= u'9')
            digits += unit;
    }
    return digits;
}

double real(const std::u16string& text)
{
    // The bytes the game's atof saw: each unit's low byte, a 0 byte ending the text.
    auto byteAt = [&text](size_t i) { return i < text.size() ? (unsigned char)(text[i] & 0xFF) : (unsigned char)0; };
    size_t i = 0;
    while (isCSpace(byteAt(i)))
        ++i;
    size_t start = i;
    if (byteAt(i) == '+' || byteAt(i) == '-')
        ++i;
    size_t digits = 0;
    for (; isDigit(byteAt(i)); ++i)
        ++digits;
    // Digits on either side of the point are enough: "5." and ".5" pass, while "." alone leaves
    // the count at 0.
    if (byteAt(i) == '.') {
        for (++i; isDigit(byteAt(i)); ++i)
            ++digits;
    }
    if (digits == 0)
        return 0.0;
    size_t end = i;
    // The exponent joins the span only if it has a digit, so "2e+" reads as 2. Looking ahead needs
    // no bounds check, since byteAt gives 0 past the end.
    if (byteAt(i) == 'e' || byteAt(i) == 'E') {
        size_t j = i + 1;
        if (byteAt(j) == '+' || byteAt(j) == '-')
            ++j;
        if (isDigit(byteAt(j))) {
            while (isDigit(byteAt(j)))
                ++j;
            end = j;
        }
    }
    // Only the span that the grammar accepted reaches the C library, in the C locale.
    std::string span;
    span.reserve(end - start);
    for (size_t k = start; k < end; ++k)
        span += char(byteAt(k));
    // For "0x10" the scan stopped at the x, so the library sees just "0" and cannot read it as
    // hexadecimal.
    return strtod_l(span.c_str(), nullptr, cLocale());
}

std::u16string string(const GMLVarHandle& value)
{
    return value.WithBody([](IGMLVar& body) { return ValueToText(body); });
}

std::u16string string_upper(const std::u16string& text)
{
    std::u16string result(text);
    for (char16_t& unit : result)
        unit = ToUpperChar(unit);
    return result;
}

std::u16string string_lower(const std::u16string& text)
{
    std::u16string result(text);
    for (char16_t& unit : result)
        unit = ToLowerChar(unit);
    return result;
}

} // namespace gml
