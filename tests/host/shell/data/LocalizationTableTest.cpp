/*
 * Builds localization tables in memory, packs them into an archive and checks which strings the
 * table gives for a language number. The number is first turned into a language name, the name is
 * looked up in the table's directory, and the block found there fills the strings by id. The first
 * tests cover intact tables, including entries with odd content, a missing file and a language not
 * listed. The parameterized ones damage a single spot each and expect an empty table and one
 * message that names the fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shell/data/LanguageName.h"
#include "host/shell/data/LocalizationTable.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tools/data/DataBytes.h"
#include "tools/data/LocalizationWriter.h"

namespace {

using hosttest::DataFileTest;

class LocalizationTableTest : public DataFileTest {
protected:
    // Reads the table as the loading sequence does, through the archive.
    bool Load(const std::vector<uint8_t>& bytes, int32_t language)
    {
        // The archive entry has the folder GL in its name while Load below is given the bare name,
        // so the table must add the folder itself.
        OpenArchive({{"GL/tarvock_localization.bin", Text(bytes)}});
        table.Load("tarvock_localization.bin", GetLanguageName(language));
        // A failed load leaves the count at 0, so the count serves as the result. A table that
        // really has no strings would look like a failure, so the samples declare at least one.
        return table.GetCount() > 0;
    }
    // The Spanish block holds the special entries: none for id 1, one stray byte after the text of
    // id 2, an empty text for id 3 and two texts for id 4. A test that loads language 3 meets them
    // all.
    static LocalizationSource Sample()
    {
        LocalizationSource source;
        source.stringCount = 5;
        source.languages = {{u"English", {{0, Utf16Bytes(u"Start")}, {1, Utf16Bytes(u"Quit")}}, 0},
                            {u"Spanish",
                             {{0, Utf16Bytes(u"Empezar")},
                              {2, Utf16Bytes(u"Sí") + "\x7f"},
                              {3, ""},
                              {4, Utf16Bytes(u"uno")},
                              {4, Utf16Bytes(u"dos")}},
                             99}};
        return source;
    }

    LocalizationTable table;
};

// The loop also covers 0 and 7, the numbers on either side of the valid range.
TEST(LanguageNameTest, NumbersOutsideOneToSixAreEnglish)
{
    const char* names[] = {"English", "French", "Brazilian", "Spanish", "Russian", "German", "Polish", "English"};
    for (int32_t language = 0; language <= 7; ++language)
        EXPECT_STREQ(GetLanguageName(language), names[language]) << language;
    EXPECT_STREQ(GetLanguageName(-1), "English");
}

TEST_F(LocalizationTableTest, ReadsTheConfiguredLanguagesBlock)
{
    ASSERT_TRUE(Load(WriteLocalizationTable(Sample()), 3));
    EXPECT_EQ(table.GetCount(), 5);
    EXPECT_EQ(table.GetString(0), u"Empezar");
    EXPECT_EQ(table.GetString(1), u"") << "an id without an entry in the block";
    EXPECT_EQ(table.GetString(2), u"Sí") << "an odd last byte is dropped";
    EXPECT_EQ(table.GetString(3), u"") << "an entry of length 0 keeps no string";
    EXPECT_EQ(table.GetString(4), u"dos") << "a later entry of an id replaces it";
    // The count is 5, so ids run from 0 to 4; 5 and -1 give an empty string and no message.
    EXPECT_EQ(table.GetString(5), u"");
    EXPECT_EQ(table.GetString(-1), u"");
    EXPECT_EQ(messages.Errors(), "");

    table.Release();
    EXPECT_EQ(table.GetCount(), 0);
    table.Release(); // nothing loaded: nothing happens
    EXPECT_EQ(table.GetString(0), u"");
}

// A table that is missing is named once by the reader: it is not reported as a damaged ("cut short") one.
TEST_F(LocalizationTableTest, AMissingTableIsNamedOnceAndNotCalledDamaged)
{
    // No archive is opened in this test, so the file is found neither there nor on disk.
    table.Load("tarvock_localization.bin", "English");
    EXPECT_EQ(table.GetCount(), 0);
    ASSERT_EQ(messages.lines.size(), 1u) << messages.All();
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the line open.
    EXPECT_EQ(messages.lines[0].rfind("3 Cannot find data file GL/tarvock_localization.bin", 0), 0u) << messages.All();
}

TEST_F(LocalizationTableTest, ALanguageTheDirectoryLacksReadsTheBlockAfterIt)
{
    LocalizationSource source = Sample();
    source.unlisted = {{u"", {{1, Utf16Bytes(u"first block")}}, 0}};
    // Language 5 is German, which the sample does not list, so the block written behind the
    // directory is used. It has just id 1, and id 0 comes back empty.
    ASSERT_TRUE(Load(WriteLocalizationTable(source), 5));
    EXPECT_EQ(table.GetString(1), u"first block");
    EXPECT_EQ(table.GetString(0), u"");

    // Names compare by the low byte of each unit: "Fr\u0165nch" narrows to "French".
    source.languages[0].name = u"Fr\u0165nch";
    ASSERT_TRUE(Load(WriteLocalizationTable(source), 1));
    EXPECT_EQ(table.GetString(0), u"Start");
}

struct DamagedLocalizationCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* fault;
};

class DamagedLocalizationTest : public LocalizationTableTest,
                                public testing::WithParamInterface<DamagedLocalizationCase> {};

// Loads language 0, English, the name the damaged tables use. The exact comparison also makes sure
// that one fault is reported once.
TEST_P(DamagedLocalizationTest, IsReportedAndLeftEmpty)
{
    EXPECT_FALSE(Load(GetParam().bytes, 0));
    EXPECT_EQ(table.GetString(0), u"");
    EXPECT_EQ(messages.Errors(),
              "3 Damaged localization table GL/tarvock_localization.bin in " + Path("test.wad") + ": " +
                  GetParam().fault + "\n");
}

// Writes the numbers as consecutive 4-byte words, for tables too broken for the regular writer to
// make.
std::vector<uint8_t> tableWords(std::initializer_list<int32_t> values)
{
    DataBytes out;
    for (int32_t value : values)
        out.Int(value);
    return out.Take();
}

const std::vector<DamagedLocalizationCase> kDamaged = [] {
    LocalizationSource badId;
    badId.stringCount = 2;
    badId.languages = {{u"English", {{2, Utf16Bytes(u"x")}}, 0}};
    LocalizationSource negativeId = badId;
    negativeId.languages[0].strings[0].id = -3;
    std::vector<uint8_t> noEnd = WriteLocalizationTable(badId);
    // Takes off the 4-byte end mark, the 2 bytes of the text "x" and the 8 bytes of its id and
    // length. With the bad id gone too, the fault reported is the early end.
    noEnd.resize(noEnd.size() - 14);
    LocalizationSource good;
    good.stringCount = 1;
    good.languages = {{u"English", {{0, Utf16Bytes(u"text")}}, 0}};
    std::vector<uint8_t> longText = WriteLocalizationTable(good);
    // Counted from the back: 4 bytes of end mark, 8 of the text "text" in UTF-16 and 4 of the
    // length word itself. The length becomes 127, far more than the bytes left.
    longText[longText.size() - 4 - 8 - 4] = 0x7f; // the text's length word
    std::vector<uint8_t> offsetPastEnd = WriteLocalizationTable(good);
    // The offset follows the two counts (8), the name's length word (4) and "English" in UTF-16
    // (14). Setting its second byte to 0x10 moves it by 4096, well past this small file.
    offsetPastEnd[8 + 4 + 14 + 1] = 0x10; // the block offset
    return std::vector<DamagedLocalizationCase>{
        {"Empty", {}, "it is cut short"},
        {"NegativeStringCount", tableWords({-1, 0, 0}), "the string count is past the end of the file"},
        {"StringCountPastEnd", tableWords({1000, 0, 0}), "the string count is past the end of the file"},
        {"LanguageCountPastEnd", tableWords({1, 1000}), "the language count is past the end of the file"},
        {"NamePastEnd", tableWords({4, 1, 400, 0}), "a language name is past the end of the file"},
        {"NegativeNameLength", tableWords({4, 1, -2, 0}), "a language name is past the end of the file"},
        {"IdPastCount", WriteLocalizationTable(badId), "a string id is outside the string count"},
        {"NegativeId", WriteLocalizationTable(negativeId), "a string id is outside the string count"},
        {"TextPastEnd", longText, "a string length is past the end of the file"},
        {"NoEndMark", noEnd, "it is cut short"},
        {"BlockOffsetPastEnd", offsetPastEnd, "a language block offset is outside the file"},
    };
}();

INSTANTIATE_TEST_SUITE_P(Files, DamagedLocalizationTest, testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
