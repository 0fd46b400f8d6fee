#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/shell/data/LocalizationTable.h"
#include "host/shell/files/AssetArchive.h"
#include "tests/host/shell/DataTestSupport.h"

// The demo pack's words as the game reads them: every text a screen of the demo draws has words in both languages.
namespace {

const char* const kTextLanguages[] = {"English", "French"};

// The statistics lines that kills and hits add to the level's list (the combo's after its count): finisher, long
// shot, kills at multipliers 2, 3, 4 and above, a thrown weapon's hit, its gore, the pick-up bonus, the combo, the
// door, the execution, the shot through glass.
constexpr int32_t kStatisticsLines[] = {1517, 1518, 1519, 1520, 1521, 1522, 1523, 1524, 1525, 1526, 1543, 1544, 1545};

class DemoTexts : public testing::Test {
protected:
    void SetUp() override
    {
        AssetArchive::SetShared(&archive);
        archive.Open(TARVOCK_DEMO_ARCHIVE);
        ASSERT_GT(archive.GetCount(), 0) << "the build writes " << TARVOCK_DEMO_ARCHIVE;
    }
    void TearDown() override
    {
        EXPECT_EQ(messages.All(), "") << "the demo pack is read without a message";
        AssetArchive::SetShared(nullptr);
    }

    hosttest::MessageLog messages;
    AssetArchive archive;
};

std::string shownText(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else {
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "<U+%04X>", unsigned(c));
            out += escaped;
        }
    }
    return out;
}

// The texts of the demo's screens, by the screen that draws them: the title menu's pages and the options' controls,
// the chapter select and its panel, the caption screen, the mask chooser, the heads-up display (weapon line, score
// box, death box, restart prompt, level-clear lines, hints, score pop-ups), the pause menu, the results screen
// (blocks, statistics lines, titles).
const std::vector<int32_t>& screenTexts()
{
    static const std::vector<int32_t> ids = [] {
        std::vector<int32_t> all = {1497, 1498, 1499, 1500, 1505, 1506, 1509, 1664, 1753, 1815, 1869, 1871, 1611,
                                    1619, 1620, 1621, 1622, 1835, 1836, 1838, 1861, 1862, 1469,
                                    1314, 1605, 1606, 1607, 1568, 1569,
                                    1269, 1217, 1243,
                                    1470, 1471, 1474, 1475, 1476, 1477, 1479, 1480, 1481, 1482, 1483, 1484, 1485,
                                    1486, 1487, 1488, 1489, 1513, 1526,
                                    1514, 1515, 1516, 1882, 1604, 1577,
                                    1573, 1647, 1649, 1650};
        for (int32_t id = 1411; id <= 1425; ++id) // the controls' actions
            all.push_back(id);
        for (int32_t id = 1441; id <= 1466; ++id) // their keys and hints
            all.push_back(id);
        all.push_back(1468);
        for (int32_t id = 1270; id <= 1313; ++id) // the chapters' titles and subtitles
            all.push_back(id);
        for (int32_t id = 1333; id <= 1346; ++id) // the caption screen's lower lines
            all.push_back(id);
        for (int32_t id : kStatisticsLines)
            all.push_back(id);
        for (int32_t id = 1548; id <= 1563; ++id) // the results screen's titles
            all.push_back(id);
        return all;
    }();
    return ids;
}

TEST_F(DemoTexts, EveryTextAScreenDrawsHasWordsInBothLanguages)
{
    for (const char* language : kTextLanguages) {
        SCOPED_TRACE(language);
        LocalizationTable table;
        table.Load("tarvock_localization.bin", language);
        for (int32_t id : screenTexts()) {
            SCOPED_TRACE(id);
            const std::u16string& text = table.GetString(id);
            EXPECT_FALSE(text.empty());
            EXPECT_NE(text.rfind(u"text ", 0), 0u) << shownText(text) << " is the placeholder";
        }
    }
}

// The results screen titles the player by how often texts appear in the level's statistics, a count of every place
// a text stands in them: none of those texts may be empty (an empty text is found at every place), and no
// statistics line may hold another of them, or a count would take in both.
TEST_F(DemoTexts, TextsTheTitlesCountStandOnlyForThemselves)
{
    std::vector<int32_t> counted = {1517, 1518, 1519, 1523, 1543, 1544, 1545, 1546, 1547};
    for (int32_t id = 1528; id <= 1539; ++id)
        counted.push_back(id);
    for (const char* language : kTextLanguages) {
        SCOPED_TRACE(language);
        LocalizationTable table;
        table.Load("tarvock_localization.bin", language);
        const auto lower = [](std::u16string text) {
            for (char16_t& c : text)
                if (c >= u'A' && c <= u'Z')
                    c = char16_t(c - u'A' + u'a');
            return text;
        };
        for (int32_t id : counted) {
            SCOPED_TRACE(id);
            const std::u16string pattern = lower(table.GetString(id));
            EXPECT_FALSE(pattern.empty());
            for (int32_t line : kStatisticsLines) {
                if (line != id && !pattern.empty()) {
                    EXPECT_EQ(lower(table.GetString(line)).find(pattern), std::u16string::npos)
                        << shownText(table.GetString(line)) << " holds " << shownText(table.GetString(id));
                }
            }
        }
    }
}

} // namespace
