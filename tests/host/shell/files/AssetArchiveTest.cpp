/*
 * Writes small archives to a test folder, opens them and checks that names and indices lead to the
 * right bytes. Opening reads the directory; the bytes of an entry are read at the first get that
 * asks for loading, shared by later gets and released by the last free. Damage is therefore tested
 * at two moments: before opening, where a broken directory empties the archive and a lost tail
 * costs just the entries it held, and after opening, where the read itself fails. Another test
 * compares the two ways of writing an archive.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/host/shell/DataTestSupport.h"
#include "tools/data/DataBytes.h"

namespace {

using hosttest::DataFileTest;

// Tells a failed get from an empty entry: null data gives "<empty>", while an entry of size 0 with
// a valid pointer gives an empty string.
std::string bytesOf(const AssetHandle& handle)
{
    return handle.data ? std::string(reinterpret_cast<const char*>(handle.data), size_t(handle.size)) : "<empty>";
}

class AssetArchiveTest : public DataFileTest {};

TEST_F(AssetArchiveTest, EmptyArchiveAndMissingFileMissEveryName)
{
    // An archive without entries opens without complaint and then misses every lookup; the file
    // that does not exist is tried afterwards on the same object.
    OpenArchive({});
    EXPECT_EQ(archive.GetCount(), 0);
    EXPECT_FALSE(archive.Exists("GL/tarvock_rooms.bin"));
    EXPECT_EQ(archive.IndexOf("GL/tarvock_rooms.bin"), -1);
    // Even with loading asked for, a name that is not there gives null data and size 0.
    AssetHandle handle = archive.GetByName("GL/tarvock_rooms.bin", true);
    EXPECT_EQ(handle.data, nullptr);
    EXPECT_EQ(handle.size, 0);
    EXPECT_FALSE(archive.Exists("GL/tarvock_rooms.bin")) << "a miss adds nothing to the name map";

    archive.Open(Path("absent.wad").c_str());
    EXPECT_EQ(archive.GetCount(), 0);
    EXPECT_EQ(messages.All(), "3 Cannot find the asset archive " + Path("absent.wad") + ": every file comes from disk\n");
}

// A FIFO (which has no writer: its open would wait), a device and a folder are refused at once, with a message.
TEST_F(AssetArchiveTest, APathThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    // Opening a FIFO for reading normally blocks until someone writes, so the file type must be
    // checked without such a wait, or this test would hang.
    ASSERT_EQ(::mkfifo(Path("fifo.wad").c_str(), 0644), 0);
    // Path with an empty name is the test's own folder. /dev/zero never ends, so reading it to its
    // end would not finish either.
    for (const std::string& path : {Path("fifo.wad"), std::string("/dev/zero"), Path("")}) {
        messages.lines.clear();
        archive.Open(path.c_str());
        EXPECT_EQ(archive.GetCount(), 0) << path;
        EXPECT_EQ(messages.All(), "3 The asset archive " + path + " is not a regular file: every file comes from disk\n");
    }
}

// A file that lost its tail keeps every entry whose bytes are whole, with one message; the others are unknown.
TEST_F(AssetArchiveTest, AFileCutShortKeepsTheWholeEntries)
{
    OpenArchive({{"a", "alpha"}, {"b", "beta"}, {"c", "gamma"}}, {0, true}); // data last to first: c, b, a
    const std::string path = Path("test.wad");
    // With the data stored last to first, the final byte of the file belongs to "a", the first
    // name in the directory. Losing it shows that entries are judged by where their data lies and
    // not by their place in the directory.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
    // Clears what the first opening of the intact file may have logged, so that the next
    // comparison sees the second opening alone.
    messages.lines.clear();
    archive.Open(path.c_str());
    EXPECT_EQ(messages.All(), "3 Damaged asset archive " + path + ": the file is cut short; 1 of its 3 entries are left out\n");
    ASSERT_EQ(archive.GetCount(), 2);
    EXPECT_EQ(bytesOf(archive.GetByName("c", true)), "gamma");
    EXPECT_EQ(bytesOf(archive.GetByName("b", true)), "beta");
    EXPECT_FALSE(archive.Exists("a")) << "its last byte is gone";
    // Indices close up over the entry left out: "b" moves from 1 to 0 and "c" from 2 to 1.
    EXPECT_EQ(archive.IndexOf("b"), 0) << "the kept entries keep their order";
    EXPECT_EQ(archive.IndexOf("c"), 1);
}

// Every layout the directory allows: packed, a gap before the data base, data in another order than the
// directory, an empty name and an empty entry, names equal or differing only in case.
struct LayoutCase {
    const char* name;
    // The number of bytes between directory and data, then whether the data is stored in reverse
    // order.
    ArchiveLayout layout;
};

class AssetArchiveLayoutTest : public AssetArchiveTest, public testing::WithParamInterface<LayoutCase> {};

// The same six entries are checked under each layout, so the results must not depend on where the
// data lies.
TEST_P(AssetArchiveLayoutTest, NamesFindTheirBytes)
{
    OpenArchive({{"Fonts/a.fnt", "first"},
                 {"fonts/A.fnt", "case"},
                 {"Fonts/a.fnt", "second"},
                 {"", "nameless"},
                 {"empty.wav", ""},
                 {"GL/tarvock_rooms.bin", "rooms"}},
                GetParam().layout);
    ASSERT_EQ(archive.GetCount(), 6);
    EXPECT_EQ(archive.IndexOf("Fonts/a.fnt"), 0) << "the first of two equal names";
    EXPECT_EQ(bytesOf(archive.GetByName("Fonts/a.fnt", true)), "first");
    EXPECT_EQ(bytesOf(archive.GetByName("fonts/A.fnt", true)), "case") << "names are case-sensitive";
    EXPECT_FALSE(archive.Exists("FONTS/A.FNT"));
    // The second of two equal names is hidden from a lookup by name but can still be reached by
    // its index.
    EXPECT_EQ(bytesOf(archive.GetByIndex(2, true)), "second");
    EXPECT_EQ(bytesOf(archive.GetByName("", true)), "nameless");
    AssetHandle empty = archive.GetByName("empty.wav", true);
    EXPECT_NE(empty.data, nullptr) << "an empty entry still loads";
    EXPECT_EQ(empty.size, 0);
    EXPECT_EQ(bytesOf(archive.GetByName("GL/tarvock_rooms.bin", true)), "rooms");
    // Six entries have the indices 0 to 5, so 6 and -1 are just outside and give the empty handle.
    EXPECT_EQ(bytesOf(archive.GetByIndex(6, true)), "<empty>");
    EXPECT_EQ(bytesOf(archive.GetByIndex(-1, true)), "<empty>");
}

INSTANTIATE_TEST_SUITE_P(Layouts, AssetArchiveLayoutTest,
                         testing::Values(LayoutCase{"Packed", {}}, LayoutCase{"GapBeforeData", {13, false}},
                                         LayoutCase{"DataReversed", {0, true}},
                                         LayoutCase{"GapAndReversed", {7, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The archive written straight into a file is the one WriteArchive makes, byte for byte, and reads back the same.
TEST_F(AssetArchiveTest, AnArchiveWrittenStraightToAFileIsTheGatheredOne)
{
    const std::string large(70000, 'x');
    // The cases are no entries at all, empty and repeated names with an empty entry, and one entry
    // much larger than its neighbours.
    const std::vector<std::vector<ArchiveSource>> cases = {
        {},
        {{"Fonts/a.fnt", "first"}, {"", "nameless"}, {"empty.wav", ""}, {"Fonts/a.fnt", "second"}},
        {{"GL/tarvock_rooms.bin", "rooms"}, {"GL/AssetScripts/Atlas.qvx.quelm", large}, {"last", "z"}}};
    for (const std::vector<ArchiveSource>& entries : cases) {
        std::vector<ArchiveView> views;
        // The loop takes references, so the views are made from the entries in cases and not from
        // copies that end with each pass.
        for (const ArchiveSource& entry : entries)
            views.push_back({entry.name, entry.bytes});
        ASSERT_TRUE(WriteArchiveFile(Path("straight.wad"), views));
        std::ifstream in(Path("straight.wad"), std::ios::binary);
        const std::vector<uint8_t> written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Comparing with WriteArchive ties the two writers together: a change of format in one has
        // to be made in the other.
        EXPECT_EQ(written, WriteArchive(entries)) << entries.size() << " entries";
    }
    // The file still holds the last case of the loop, so its large entry and the one behind it can
    // be read back. Reordering the cases would break these two checks.
    archive.Open(Path("straight.wad").c_str());
    EXPECT_EQ(bytesOf(archive.GetByName("GL/AssetScripts/Atlas.qvx.quelm", true)), large);
    EXPECT_EQ(bytesOf(archive.GetByName("last", true)), "z");
    EXPECT_FALSE(WriteArchiveFile(Path("no_such_folder/a.wad"), {})) << "a file that cannot be made";
}

// Follows the count of reads through the life of one entry: 0 while nothing is loaded, 1 after two
// gets, and 2 once both handles are freed and the entry is asked for again.
TEST_F(AssetArchiveTest, EntriesAreReadOnceAndAgainAfterTheirLastFree)
{
    OpenArchive({{"a", "alpha"}, {"b", "beta"}});
    AssetHandle unloaded = archive.GetByName("a", false);
    EXPECT_EQ(unloaded.data, nullptr) << "without load nothing is read";
    EXPECT_EQ(archive.GetFileReads(), 0);

    AssetHandle first = archive.GetByName("a", true);
    AssetHandle second = archive.GetByName("a", true);
    // Equal pointers show that the second handle shares the bytes and holds no copy of its own.
    EXPECT_EQ(first.data, second.data);
    EXPECT_EQ(archive.GetFileReads(), 1) << "two gets, one read";

    archive.Free(first);
    EXPECT_EQ(bytesOf(second), "alpha") << "the other handle still reads the bytes";
    archive.Free(second);
    // A get without loading gives whatever is in memory, so it can test for release without
    // causing a read.
    EXPECT_EQ(archive.GetByName("a", false).data, nullptr) << "the last free releases the bytes";
    AssetHandle again = archive.GetByName("a", true);
    EXPECT_EQ(bytesOf(again), "alpha");
    EXPECT_EQ(archive.GetFileReads(), 2) << "a get after the free reads the file again";

    archive.Free(AssetHandle{}); // the empty handle names index 0 but frees nothing
    archive.Free(again);
    archive.Free(again); // twice: the bytes are gone already
    // The surplus frees must not have upset the count of users, or this get would hand out bytes
    // already released.
    EXPECT_EQ(bytesOf(archive.GetByName("a", true)), "alpha");
}

TEST_F(AssetArchiveTest, ShortReadGivesTheEmptyHandle)
{
    OpenArchive({{"a", "alpha"}, {"b", "beta"}});
    // Unlike the file cut before opening, this one is cut after its directory was read, so "b" is
    // still known by name. The two bytes lost are the end of "beta", and "alpha", stored before
    // it, is whole.
    std::filesystem::resize_file(Path("test.wad"), std::filesystem::file_size(Path("test.wad")) - 2);
    EXPECT_EQ(bytesOf(archive.GetByName("a", true)), "alpha");
    EXPECT_EQ(bytesOf(archive.GetByName("b", true)), "<empty>") << "the file lost the entry's last bytes";
    // The failed read leaves nothing behind that a later get could take for the entry's bytes.
    EXPECT_EQ(archive.GetByName("b", false).data, nullptr);
}

struct DamagedArchiveCase {
    const char* name;
    // The first word is where the data begins, the second the entry count. Each entry is then a
    // name length, the name, a size and an offset from the data start. One entry named "abcd" ends
    // at 8 + 16 = 24, the lowest data start that fits it. Two entries need at least 24 bytes after
    // the header even with empty names, so a count of 2 is refused when 16 follow.
    std::vector<int32_t> words; // the file as int32 words
    const char* message;
};

class DamagedArchiveTest : public AssetArchiveTest, public testing::WithParamInterface<DamagedArchiveCase> {};

// Nothing is kept from a broken directory. In SecondEntryCut the first entry, "abcd", is complete,
// yet it must not be found once the second turns out to be cut.
TEST_P(DamagedArchiveTest, LeavesTheArchiveEmptyWithOneMessage)
{
    DataBytes bytes;
    for (int32_t word : GetParam().words)
        bytes.Int(word);
    archive.Open(Put("damaged.wad", bytes.Take()).c_str());
    EXPECT_EQ(archive.GetCount(), 0);
    EXPECT_FALSE(archive.Exists("abcd"));
    // This stops the test unless there is exactly one message, so the index below is valid.
    ASSERT_EQ(messages.lines.size(), 1u);
    EXPECT_EQ(messages.lines[0], "3 Damaged asset archive " + Path("damaged.wad") + ": " + GetParam().message + "\n");
}

// The name "abcd" is the word 0x64636261.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedArchiveTest,
    testing::Values(
        DamagedArchiveCase{"CutHeader", {8}, "the header is cut short"},
        DamagedArchiveCase{"CountPastEnd", {24, 2, 4, 0x64636261, 0, 0}, "the entry count is past the end of the file"},
        DamagedArchiveCase{"NegativeCount", {8, -1}, "the entry count is past the end of the file"},
        DamagedArchiveCase{"NameLengthPastEnd", {24, 1, 400, 0x64636261, 0, 0},
                           "a name length is past the end of the file"},
        DamagedArchiveCase{"NegativeNameLength", {24, 1, -4, 0x64636261, 0, 0},
                           "a name length is past the end of the file"},
        DamagedArchiveCase{"ZeroedHeader", {0, 0, 4, 0x64636261, 0, 0},
                           "not an archive (its data would begin inside its directory)"},
        DamagedArchiveCase{"DataBaseInsideTheDirectory", {8, 1, 4, 0x64636261, 0, 0},
                           "not an archive (its data would begin inside its directory)"},
        DamagedArchiveCase{"NegativeSize", {24, 1, 4, 0x64636261, -1, 0}, "an entry's data is past the end of the file"},
        DamagedArchiveCase{"NegativeOffset", {24, 1, 4, 0x64636261, 1, -1}, "an entry's data is past the end of the file"},
        DamagedArchiveCase{"NegativeDataBase", {-4, 1, 4, 0x64636261, 1, 0}, "an entry's data is past the end of the file"},
        DamagedArchiveCase{"SecondEntryCut", {8, 2, 4, 0x64636261, 0, 0, 4, 0x64636261, 0},
                           "a name length is past the end of the file"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
