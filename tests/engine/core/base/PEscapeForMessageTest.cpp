/*
 * Checks, case by case, that escapeForMessage turns control, delete and non-ASCII bytes into
 * visible escapes while printable ASCII stays as it is, except that a backslash is doubled.
 */
#include "engine/core/base/PEscapeForMessage.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quelm;

namespace {

// The name becomes the test's suffix, so it must be unique and alphanumeric. The text is a
// std::string because one case holds a zero byte and needs its length, 3, given explicitly.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string shown;
};

class EscapeForMessage : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeForMessage, ShowsEveryByteOnOneLine)
{
    EXPECT_EQ(escapeForMessage(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Bytes, EscapeForMessage,
    testing::Values(
        EscapeCase{"Empty", "", ""},
        EscapeCase{"PrintableAsciiAsItStands", " Jump(high) ~", " Jump(high) ~"},
        EscapeCase{"BackslashDoubled", "a\\b", "a\\\\b"},
        EscapeCase{"NamedControls", "\t\n\r", "\\t\\n\\r"},
        EscapeCase{"EscapeByte", "\x1b[2J", "\\x1b[2J"},
        EscapeCase{"NulInside", std::string("a\0b", 3), "a\\x00b"},
        EscapeCase{"DeleteAndHighBytes", "\x7f\x80\xff", "\\x7f\\x80\\xff"},
        EscapeCase{"Utf8BytesEach", "\xc3\xa9", "\\xc3\\xa9"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

} // namespace
