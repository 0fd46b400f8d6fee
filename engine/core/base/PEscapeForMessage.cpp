/*
 * Builds the escaped copy in one pass, byte by byte, without consulting the locale.
 */
#include "engine/core/base/PEscapeForMessage.h"

namespace Quelm {

std::string escapeForMessage(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, since a negative char would break the shift and the index into kHex: byte 0xE9
        // gives \xe9.
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (byte >= 0x20 && byte < 0x7f) {
                out += c;
            } else {
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 15];
            }
        }
    }
    return out;
}

} // namespace Quelm
