/*
 * Exercises FileReader against an archive and files on disk: which source wins, what size a reader
 * reports, what a failed read or seek leaves behind, and when archive entries and background loads
 * are given up. The fixture's Put stores a disk file and gives back its path, OpenArchive supplies
 * entries by name, and messages collects the log that the tests compare as text. Open takes the
 * name, a flag that stays false here, asynchronous, the caller's buffer with its size, and use
 * archive. Several tests open one reader again and again, so Open has to start afresh whatever the
 * last use left.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/host/shell/DataTestSupport.h"

namespace {

using hosttest::DataFileTest;

class FileReaderTest : public DataFileTest {};

TEST_F(FileReaderTest, ArchiveComesBeforeDiskAndDiskReadsCarryAZero)
{
    // The disk path also serves as the entry's name, so both sources answer to it; their different
    // lengths, 4 and 5, tell them apart.
    const std::string name = Put("data.bin", std::string("disk!"));
    OpenArchive({{name, "arch"}});

    FileReader reader;
    reader.Open(name.c_str(), false, false, nullptr, 0, true);
    EXPECT_TRUE(reader.IsFromArchive());
    EXPECT_EQ(Contents(reader), "arch") << "an archive entry has exactly its size";
    // The archive read logs nothing, so the message checked at the end can only come from the disk
    // read.
    EXPECT_TRUE(messages.lines.empty());
    reader.Close();

    reader.Open(name.c_str(), false, false, nullptr, 0, false);
    EXPECT_FALSE(reader.IsFromArchive()) << "use archive clear reads the disk";
    EXPECT_EQ(reader.GetSize(), 6) << "n bytes on disk give size n + 1";
    // The sixth byte is the literal's own terminator, matching the zero that the reader adds.
    EXPECT_EQ(Contents(reader), std::string("disk!", 6)) << "the last byte is zero";
    EXPECT_EQ(reader.GetFileSize(), 5);
    EXPECT_EQ(messages.All(), "2 Loading asset " + name + " from disk\n");
}

TEST_F(FileReaderTest, ReadsPastTheEndFailAtOnce)
{
    FileReader reader;
    reader.Open(Path("absent.bin").c_str(), false, false, nullptr, 0, true);
    EXPECT_EQ(reader.GetSize(), 0);
    EXPECT_EQ(reader.GetData(), nullptr);
    // Non-zero on purpose, so that the zeros a failed read leaves in the target can be seen.
    char bytes[4] = {1, 2, 3, 4};
    EXPECT_FALSE(reader.Read(bytes, 4)) << "a file found nowhere cannot hang its reader";
    EXPECT_EQ(std::string(bytes, 4), std::string(4, '\0'));
    EXPECT_TRUE(reader.Failed());

    // Five bytes on disk make six in the reader. Reading 4 leaves 2, so 3 more fail for Read and
    // Skip alike, and Skip(2) lands exactly on the end.
    reader.Open(Put("five.bin", std::string("12345")).c_str(), false, false, nullptr, 0, true);
    EXPECT_FALSE(reader.Failed()) << "a new open clears the mark";
    EXPECT_TRUE(reader.Read(bytes, 4));
    EXPECT_FALSE(reader.Read(bytes, 3)) << "two bytes are left: the zero one included";
    EXPECT_EQ(reader.GetPosition(), 4) << "a failed read leaves the position";
    EXPECT_FALSE(reader.Skip(3));
    EXPECT_TRUE(reader.Skip(2));
    EXPECT_FALSE(reader.Read(bytes, -1));
}

// A file found nowhere, or a path that is no regular file (a FIFO without a writer, whose open would wait; a
// device; a folder), leaves an empty reader and one message naming it; both reads, synchronous and not.
TEST_F(FileReaderTest, AFileFoundNowhereOrNoRegularFileIsNamedOnce)
{
    ASSERT_EQ(::mkfifo(Path("fifo.bin").c_str(), 0644), 0);
    struct Row {
        std::string path;
        // The whole log is compared, so a second message for the same open would fail the row.
        std::string message;
    } rows[] = {{Path("absent.bin"), "3 Cannot find data file " + Path("absent.bin") + " (neither in the archive nor on disk)\n"},
                {Path("fifo.bin"), "3 Data file " + Path("fifo.bin") + " is not a regular file: not read\n"},
                {"/dev/zero", "3 Data file /dev/zero is not a regular file: not read\n"},
                {Path(""), "3 Data file " + Path("") + " is not a regular file: not read\n"}};
    for (const Row& row : rows) {
        for (bool asynchronous : {false, true}) {
            messages.lines.clear();
            FileReader reader;
            reader.Open(row.path.c_str(), false, asynchronous, nullptr, 0, !asynchronous);
            EXPECT_EQ(reader.GetSize(), 0) << row.path;
            EXPECT_TRUE(reader.IsMissing());
            EXPECT_EQ(messages.All(), row.message);
        }
    }
    FileReader reader;
    reader.Open(Put("here.bin", std::string("x")).c_str(), false, false, nullptr, 0, true);
    EXPECT_FALSE(reader.IsMissing());
    EXPECT_FALSE(FileReader::Exists(Path("absent.bin").c_str()));
    // Exists asks for a regular file: the FIFO is there and still does not count.
    EXPECT_FALSE(FileReader::Exists(Path("fifo.bin").c_str()));
    EXPECT_TRUE(FileReader::Exists(Path("here.bin").c_str()));
}

TEST_F(FileReaderTest, CallerBufferTakesAtMostItsSize)
{
    const std::string name = Put("long.bin", std::string("0123456789"));
    uint8_t buffer[6] = {};
    // The reader is told of 4 bytes; the two behind them are guards that would show an overrun.
    buffer[4] = 'G';
    buffer[5] = 'G';
    FileReader reader;
    reader.Open(name.c_str(), false, false, buffer, 4, false);
    // The ten bytes are cut to the 4 on offer, and no zero is added on top.
    EXPECT_EQ(reader.GetSize(), 4);
    EXPECT_EQ(std::string(buffer, buffer + 6), "0123GG") << "nothing written past the caller's buffer";
    reader.Close();
    EXPECT_EQ(buffer[0], '0') << "the caller's buffer is the caller's";
}

// One Seek from position 4 in ten bytes. Whence 0 counts from the start, 1 from the current
// position and 2 from the end; position is where the reader stands afterwards, also when the
// result is -1.
struct SeekCase {
    const char* name;
    int64_t offset;
    int32_t whence;
    int32_t result;
    int32_t position;
};

class FileReaderSeekTest : public FileReaderTest, public testing::WithParamInterface<SeekCase> {};

TEST_P(FileReaderSeekTest, MovesWithinTheBytes)
{
    OpenArchive({{"ten", "0123456789"}});
    FileReader reader;
    reader.Open("ten", false, false, nullptr, 0, true);
    // Starting away from 0 keeps a move from the current position distinct from one counted from
    // the start.
    ASSERT_TRUE(reader.Skip(4));
    EXPECT_EQ(reader.Seek(GetParam().offset, GetParam().whence), GetParam().result);
    EXPECT_EQ(reader.GetPosition(), GetParam().position);
}

// Current gives 4 + 3 = 7 and EndBack 10 - 3 = 7; 10 itself, just behind the last byte, is a valid
// target. A target out of range returns -1 but still moves to the nearer end: 11 goes to 10, and 4
// - 5 goes to 0. An unknown whence also returns -1, yet leaves the position at 4.
INSTANTIATE_TEST_SUITE_P(Targets, FileReaderSeekTest,
                         testing::Values(SeekCase{"Start", 7, 0, 0, 7}, SeekCase{"Current", 3, 1, 0, 7},
                                         SeekCase{"CurrentBack", -4, 1, 0, 0}, SeekCase{"EndBack", -3, 2, 0, 7},
                                         SeekCase{"End", 0, 2, 0, 10}, SeekCase{"PastEndClamps", 1, 2, -1, 10},
                                         SeekCase{"BeforeStartFromEnd", -11, 2, -1, 0},
                                         SeekCase{"ToSize", 10, 0, 0, 10}, SeekCase{"PastSizeClamps", 11, 0, -1, 10},
                                         SeekCase{"NegativeGoesToZero", -5, 1, -1, 0},
                                         SeekCase{"UnknownWhence", 1, 3, -1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileReaderTest, ReadersOfOneEntryShareAndRereadIt)
{
    OpenArchive({{"GL/t.bin", "table"}});
    {
        // third is never closed by hand: its destructor at the end of this block has to give the
        // entry back, or the last check fails.
        FileReader first;
        first.Open("GL/t.bin", false, false, nullptr, 0, true);
        first.ReleaseData();
        first.Close(); // after ReleaseData: nothing more
        FileReader second;
        second.Open("GL/t.bin", false, false, nullptr, 0, true);
        EXPECT_EQ(archive.GetFileReads(), 2) << "the first reader's close released the entry";

        // Opened while second still holds the entry, so the bytes have to outlast second's close.
        FileReader third;
        third.Open("GL/t.bin", false, false, nullptr, 0, true);
        second.Close();
        EXPECT_EQ(Contents(third), "table") << "one reader's close leaves another's bytes";
    }
    EXPECT_EQ(archive.GetByName("GL/t.bin", false).data, nullptr) << "every reader gave the entry back";
}

TEST_F(FileReaderTest, AsynchronousLoadDeliversWhatTheReaderWaitsFor)
{
    // Three full chunks and a part of one, so the load also has to deliver a short last chunk.
    std::string bytes(3 * FileReader::kLoadChunk + 123, '\0');
    // The i / 251 term breaks the period of 256 that i * 7 alone would have; without it, a chunk
    // stored at an offset wrong by a multiple of 256 would go unnoticed.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 251);
    const std::string name = Put("music.ogg", bytes);

    FileReader reader;
    reader.Open(name.c_str(), false, true, nullptr, 0, true); // a name the archive lacks: loaded on a thread
    ASSERT_EQ(reader.GetSize(), int32_t(bytes.size())) << "no zero byte is added to an asynchronous load";
    std::string got(bytes.size(), '\0');
    ASSERT_TRUE(reader.Read(got.data(), 10));
    // Asks for the whole rest in one call, so the read may have to wait across several chunks.
    ASSERT_TRUE(reader.Read(got.data() + 10, int32_t(bytes.size()) - 10));
    EXPECT_EQ(got, bytes);
    EXPECT_EQ(reader.GetLoaded(), int32_t(bytes.size()));
    EXPECT_FALSE(reader.Read(got.data(), 1)) << "a finished load does not wait for more";

    reader.Open(name.c_str(), false, true, nullptr, 0, true);
    // The load may still be running here, so its thread must be done with the buffer before the
    // buffer goes.
    reader.Close(); // stops the load after its chunk in progress
    EXPECT_EQ(reader.GetData(), nullptr);

    // Asynchronous counts only together with use archive. Without the latter the bytes are loaded
    // at once and get the extra zero, hence one more than above.
    reader.Open(name.c_str(), false, true, nullptr, 0, false);
    EXPECT_EQ(reader.GetSize(), int32_t(bytes.size() + 1)) << "a read past the archive is synchronous";
}

} // namespace
