#include "gml/runtime/values/GMLText.h"

#include <charconv>
#include <cstring>

#include "gml/runtime/values/IGMLVar.h"

namespace gml {

namespace {

std::u16string widen(const char* text, size_t length)
{
    return std::u16string(text, text + length); // ASCII only
}

} // namespace

std::u16string IntToText(int32_t value)
{
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return widen(buffer, size_t(result.ptr - buffer));
}

std::u16string RealToText(double value)
{
    // to_chars in the general format is printf's %.6g in the C locale, whatever the process locale is.
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
    size_t length = size_t(result.ptr - buffer);
    // The game's C library wrote three exponent digits: "e+06" becomes "e+006".
    const char* e = static_cast<const char*>(std::memchr(buffer, 'e', length));
    if (e) {
        size_t digitsAt = size_t(e - buffer) + 2; // after the sign
        size_t digits = length - digitsAt;
        if (digits < 3) {
            size_t pad = 3 - digits;
            std::memmove(buffer + digitsAt + pad, buffer + digitsAt, digits);
            std::memset(buffer + digitsAt, '0', pad);
            length += pad;
        }
    }
    return widen(buffer, length);
}

std::u16string ValueToText(IGMLVar& value)
{
    switch (value.GetType()) {
    case eGMLVarType_Undefined:
    case eGMLVarType_Int: return IntToText(value.ToInt());
    case eGMLVarType_Real: return RealToText(value.ToReal());
    case eGMLVarType_String: return *value.ToString();
    default: return std::u16string();
    }
}

std::string NarrowText(std::u16string_view text)
{
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = char(text[i]);
    return out;
}

} // namespace gml
