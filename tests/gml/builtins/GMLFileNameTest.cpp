/*
 * Runs StripFileName over a local table of UTF-16 names and compares the byte strings it gives,
 * with the row's label in the failure message.
 */
#include <gtest/gtest.h>

#include <string>

#include "gml/builtins/files/GMLFileName.h"

namespace {

struct NameRow {
    const char* label;
    std::u16string name;
    std::string expected;
};

TEST(GMLFileName, DropsOneLeadingBackslashAndKeepsTheLowByteOfEachUnit)
{
    // A unit above 0xFF loses its high byte: 0x0142 becomes 0x42, while 0x00E9 fits and becomes
    // 0xE9.
    const NameRow rows[] = {
        {"plain", u"tempsave.sav", "tempsave.sav"},
        {"one backslash dropped", u"\\tempsave.sav", "tempsave.sav"},
        {"only the first of two", u"\\\\tempsave.sav", "\\tempsave.sav"},
        {"inner backslashes kept", u"lvl\\song", "lvl\\song"},
        {"empty", u"", ""},
        {"just a backslash", u"\\", ""},
        {"high units narrowed", u"a\u0142\u00e9", std::string("a\x42\xe9")},
    };
    for (const NameRow& row : rows)
        EXPECT_EQ(gml::StripFileName(row.name), row.expected) << row.label;
}

} // namespace
