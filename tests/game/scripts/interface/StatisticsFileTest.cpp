/*
 * Checks how global.stats_list is saved to stats.sav, read back from it and filled at random. The
 * save and load tests work on the fixture's controller, compare the exact bytes and expect the
 * number of entries in its loop_index. The random tests script each number the fill draws, in the
 * order it draws them, so the expected entries can be worked out by hand. Messages that name the
 * file show whether a save or load had something to report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/scripts/interface/StatisticsFile.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"

namespace stats_file_tests {

using gml::Global;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

// The text of a group's string id, in lower case: the list holds it upper-cased.
std::u16string GroupText(int32_t id) { return u"stat " + gml::string(GMLVarHandle(id)); }

// The level controller with global.stats_list, and the texts of the random groups.
class StatisticsFile : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        kit::FixtureWorld world;
        world.Object(gml::res::obj_level_controller);
        // Registers a text for each id in the group table, so the random tests can compute the
        // expected entries from the same ids.
        for (const gml::StatsFillGroup& group : gml::StatsFillGroups())
            world.Text(group.text, GroupText(group.text), GroupText(group.text));
        world.Room(gml::res::rm_3, 320, 180);
        Build(world);
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            On(gml::res::obj_level_controller, kind, 0);
        Frame();
        Global(gml::kGlobal_stats_list).SetList(gml::ds_list_create());
        self = Create(gml::res::obj_level_controller)->instance;
    }
    void SetList(const std::vector<GMLVarHandle>& entries)
    {
        gml::ds_list_clear(List());
        for (const GMLVarHandle& entry : entries)
            gml::ds_list_add(List(), entry);
    }
    // An entry that is no text fails the test and leaves a placeholder, so the remaining entries
    // are still collected without reading through null.
    std::vector<std::u16string> Entries()
    {
        std::vector<std::u16string> texts;
        for (int32_t i = 0; i < gml::ds_list_size(List()); ++i) {
            const GMLVarHandle entry = gml::ds_list_find_value(List(), GMLVarHandle(i));
            EXPECT_NE(entry.ToString(), nullptr) << "entry " << i << " is a text";
            texts.push_back(entry.ToString() ? *entry.ToString() : u"(no text)");
        }
        return texts;
    }
    // Looked up on each call and not kept, because the random fill puts a new list into the
    // global.
    gml::GMLList* List() { return Global(gml::kGlobal_stats_list).ToList(); }
    int32_t LoopIndex() { return gml::Var(self, gml::kSlot_loop_index).ToInt(); }
    size_t MessagesNaming(const std::string& name)
    {
        return size_t(std::count_if(Messages().begin(), Messages().end(),
                                    [&](const std::string& m) { return m.find(name) != std::string::npos; }));
    }

    GMLObjectInstance* self = nullptr;
};

// The expected bytes contain zeros, so the cases pass an explicit length; without it the string
// would end at the first zero.
struct FileCase {
    const char* name;
    std::vector<std::u16string> texts;
    std::string bytes;
};

class StatisticsFileRoundTrip : public StatisticsFile, public testing::WithParamInterface<FileCase> {};

// Each text's units little-endian, then one byte 0x0A; loading replaces whatever the list gained since.
TEST_P(StatisticsFileRoundTrip, WritesTheBytesAndReadsTheTextsBack)
{
    const FileCase& c = GetParam();
    std::vector<GMLVarHandle> entries;
    for (const std::u16string& text : c.texts)
        entries.emplace_back(text);
    SetList(entries);
    // Older content that must be gone afterwards: the save replaces the file and does not append
    // to it.
    Files().Put("stats.sav", "an older list");
    gml::scr_stats_save(self, nullptr);
    EXPECT_EQ(Files().Get("stats.sav"), c.bytes);
    EXPECT_EQ(LoopIndex(), int32_t(c.texts.size()));
    EXPECT_EQ(Files().GetWriteCount(), 0) << "the file reaches the disk with the next commit";

    gml::ds_list_add(List(), GMLVarHandle(u"added after the save"));
    // A value no case expects, so the count checked after the load must have been written by the
    // load.
    gml::Var(self, gml::kSlot_loop_index) = 99;
    gml::scr_stats_load(self, nullptr);
    EXPECT_EQ(Entries(), c.texts);
    EXPECT_EQ(LoopIndex(), int32_t(c.texts.size()));
    EXPECT_EQ(gml::Var(self, gml::kSlot_text_file).GetType(), gml::eGMLVarType_TextFile) << "kept, closed";
    EXPECT_EQ(MessagesNaming("stats.sav"), 0u);
}

// Every unit takes two bytes, low byte first: "BC" becomes 42 00 43 00 and then 0A. U+0142 becomes
// 42 01. An empty text is the line byte alone, and an empty list is an empty file.
INSTANTIATE_TEST_SUITE_P(
    Lists, StatisticsFileRoundTrip,
    testing::Values(FileCase{"Empty", {}, ""},
                    FileCase{"TwoTexts", {u"A", u"BC"}, std::string("A\0\nB\0C\0\n", 8)},
                    FileCase{"EmptyText", {u""}, "\n"},
                    FileCase{"BeyondLatin", {u"\u00e9\u0142"}, std::string("\xe9\0\x42\x01\n", 5)},
                    FileCase{"EmptyBetween", {u"A", u"", u"B"}, std::string("A\0\n\nB\0\n", 7)}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

TEST_F(StatisticsFile, ValuesThatAreNoTextAreWrittenEmpty)
{
    // The undefined value and the 12 each leave just their line byte; the number is not turned
    // into the text "12".
    SetList({GMLVarHandle(), GMLVarHandle(12), GMLVarHandle(u"C")});
    gml::scr_stats_save(self, nullptr);
    EXPECT_EQ(Files().Get("stats.sav"), std::string("\n\nC\0\n", 5));
}

// The reader ends an entry at any unit whose low byte is 0x0A: such a unit is written as a space.
TEST_F(StatisticsFile, UnitEndingInTheLineByteIsWrittenAsASpace)
{
    // U+010A is stored as 0A 01 and the line feed as 0A 00, so both would end the entry early.
    // Each becomes 20 00, and the entry comes back as "a b c".
    SetList({GMLVarHandle(u"a\u010Ab\nc"), GMLVarHandle(u"d")});
    gml::scr_stats_save(self, nullptr);
    EXPECT_EQ(Files().Get("stats.sav"), std::string("a\0 \0b\0 \0c\0\nd\0\n", 14));
    // One message covers the save although two units were replaced.
    EXPECT_EQ(MessagesNaming("stats.sav"), 1u);
    gml::scr_stats_load(self, nullptr);
    EXPECT_EQ(Entries(), (std::vector<std::u16string>{u"a b c", u"d"}));
}

TEST_F(StatisticsFile, LastEntryWithoutItsLineEndIsRead)
{
    // Seven bytes that stop after the C: the end of the file closes the last entry just as a line
    // byte would.
    Files().Put("stats.sav", std::string("A\0\nB\0C\0", 7));
    gml::scr_stats_load(self, nullptr);
    EXPECT_EQ(Entries(), (std::vector<std::u16string>{u"A", u"BC"}));
    EXPECT_EQ(LoopIndex(), 2);
}

TEST_F(StatisticsFile, LoadWithoutTheFileLeavesTheListEmpty)
{
    // Filled beforehand to show that the load empties the list even when there is no file to read.
    SetList({GMLVarHandle(u"A")});
    gml::scr_stats_load(self, nullptr);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(LoopIndex(), 0);
    EXPECT_EQ(MessagesNaming("stats.sav"), 1u);
}

// ---- the random list ----------------------------------------------------------------------------------------

// random_real(b) of a scripted number n is n / 32768 * b.
constexpr int32_t kTop = 32767;

std::u16string Upper(int32_t id) { return gml::string_upper(GroupText(id)); }

// A group draws its bound again before each entry and stops once the entry's index reaches it.
// Here 3 * 8192 / 32768 * 4 gives 3, which admits entries 0 and 1, and the following 0 ends the
// group. In the numbered group each admitted entry takes one more draw for its number.
TEST_F(StatisticsFile, RandomListTakesEachGroupWhileItsRedrawnBoundAllows)
{
    // Group 1: bounds 3 (entry "6..."), 3 (entry "0..."), 0; group 5 (bound 2): 1 then 1; the others 0.
    std::vector<int32_t> draws = {3 * 8192, 16384, 3 * 8192, 0, 0};
    for (const gml::StatsFillGroup& group : gml::StatsFillGroups()) {
        if (group.numbered)
            continue;
        // The largest draw gives just under 2, cut to 1: index 0 passes, index 1 does not, so this
        // group needs two draws and adds one entry.
        if (group.bound == 2)
            draws.insert(draws.end(), {kTop, kTop});
        else
            draws.push_back(0);
    }
    draws.insert(draws.end(), {0, 0}); // the shuffle of three
    ScriptRandom(draws);
    GMLVarHandle& global = Global(gml::kGlobal_stats_list);
    const gml::GMLList* before = global.ToList();
    gml::scr_stats_fill_random(self, nullptr);
    EXPECT_NE(global.ToList(), before) << "a new list";
    std::vector<std::u16string> entries = Entries();
    // Both sides are sorted, so the test does not depend on the order the shuffle leaves.
    std::sort(entries.begin(), entries.end());
    std::vector<std::u16string> expected = {u"6" + Upper(1526), u"0" + Upper(1526), Upper(1540)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries, expected);
}

// With every draw at its largest a group of bound 4 adds 3 entries and the group of bound 2 one.
TEST_F(StatisticsFile, RandomGroupsStayInTheirBounds)
{
    std::vector<int32_t> draws;
    for (const gml::StatsFillGroup& group : gml::StatsFillGroups()) {
        const int32_t entries = group.bound - 1;
        for (int32_t k = 0; k < entries; ++k) {
            draws.push_back(kTop);
            if (group.numbered)
                draws.push_back(kTop);
        }
        // The draw that ends the group: for bound 4 it gives 3 again, which index 3 no longer
        // stays below.
        draws.push_back(kTop);
    }
    // Ten groups add 3 entries and one adds 1, which makes 31; the shuffle takes one draw fewer
    // than there are entries.
    draws.insert(draws.end(), 30, 0); // the shuffle of 31
    ScriptRandom(draws);
    gml::scr_stats_fill_random(self, nullptr);
    std::map<std::u16string, int32_t> counts;
    for (const std::u16string& entry : Entries())
        ++counts[entry];
    // Repeated draws give repeated texts, so 31 entries come down to one distinct text per group;
    // the numbered group shows 12 each time.
    EXPECT_EQ(counts.size(), 11u);
    EXPECT_EQ(counts[u"12" + Upper(1526)], 3);
    EXPECT_EQ(counts[Upper(1540)], 1);
    EXPECT_EQ(counts[Upper(1542)], 3);

    // One zero per group is enough, since each group stops at its first bound and an empty list
    // needs no draws for the shuffle.
    ScriptRandom(std::vector<int32_t>(gml::StatsFillGroups().size(), 0));
    gml::scr_stats_fill_random(self, nullptr);
    EXPECT_TRUE(Entries().empty()) << "the list can be empty";
}

// Pins the table the random tests rely on: which group is numbered and which has the smaller bound
// decide how many draws they must script.
TEST(StatsFillGroups, ElevenGroupsTheFifthOfBoundTwo)
{
    const std::span<const gml::StatsFillGroup> groups = gml::StatsFillGroups();
    ASSERT_EQ(groups.size(), 11u);
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].bound, i == 4 ? 2 : 4) << i;
        EXPECT_EQ(groups[i].numbered, i == 0) << i;
    }
}

} // namespace stats_file_tests
