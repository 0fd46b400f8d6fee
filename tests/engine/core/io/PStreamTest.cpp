/*
 * Exercises the stream readers and writers over memory, real files and a fake stream that doesn't
 * know its size. The base class's bulk reads (readAll, readExactInto, readAllInto) are run against
 * these sources, since they take different paths for a known and an unknown size. Other tests pin
 * down the open results, the position after short reads, the reopening done by a rewind and the
 * closing of handles. File tests work inside a temporary folder of their own, while the fake
 * stream logs the size of each read so that chunking can be checked.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/io/PStreamFile.h"
#include "engine/core/io/PStreamMemory.h"

using namespace Quelm;
using namespace Quelm::PSerialization;
namespace fs = std::filesystem;

namespace {

// Owns one fresh folder and deletes it with its contents on destruction. Declare it before the
// streams that use its files: locals are destroyed in reverse order, so the streams then close
// before the folder goes.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp overwrites the six X characters in place, hence a named, writable string rather
        // than a temporary or a literal.
        std::string pattern = (fs::temp_directory_path() / "tarvock-stream-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(m_path); }
    std::string file(const char* name) const { return (fs::path(m_path) / name).string(); }
    std::string write(const char* name, const std::string& content) const
    {
        std::string path = file(name);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

private:
    std::string m_path;
};

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts the entries of this process's descriptor folder. The iteration holds a descriptor of its
// own, which is counted too, so compare two results with each other and don't take one as an
// absolute number.
int openDescriptors()
{
    int count = 0;
    for (auto& entry : fs::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

// A reader of unknown size that hands out its bytes in pieces, as a pipe would.
class UnsizedReader : public PStreamReader {
public:
    explicit UnsizedReader(std::string bytes) : m_bytes(std::move(bytes)) {}
    bool close() override { return true; }
    bool isOpen() override { return true; }
    bool open(const char*) override { return false; }
    bool rewind() override { return false; }
    uint32_t read(void* buffer, uint32_t bytes) override
    {
        // Logs what is delivered, not what was asked for, including the final 0 once the bytes run
        // out.
        reads.push_back(uint32_t(std::min<size_t>(bytes, m_bytes.size() - m_at)));
        std::memcpy(buffer, m_bytes.data() + m_at, reads.back());
        m_at += reads.back();
        return reads.back();
    }
    uint32_t skip(uint32_t) override { return 0; }
    std::vector<uint32_t> reads;

private:
    std::string m_bytes;
    size_t m_at = 0;
};

} // namespace

TEST(PStreamReaderMemory, ShortReadsAndSkipsNearTheEnd)
{
    uint8_t block[16];
    for (int i = 0; i < 16; ++i)
        block[i] = uint8_t(i);
    PStreamReaderMemory reader(block, 16);
    EXPECT_EQ(reader.getSize(), 16);
    reader.setPosition(10);
    uint8_t out[100];
    EXPECT_EQ(reader.read(out, 100), 6u);
    EXPECT_EQ(out[0], 10);
    EXPECT_EQ(reader.getPosition(), 10u) << "the virtual read leaves the position to the caller";
    // 10 + 6 is 16, the size itself, and is refused; 10 + 5 is 15 and passes.
    EXPECT_EQ(reader.skip(6), 0u) << "a skip ending exactly at the size fails";
    EXPECT_EQ(reader.skip(5), 5u);
    // The successful skip(5) didn't move the position either: reading starts at 10, six bytes
    // arrive, and the position ends at 16. Had the skip moved it to 15, one byte would have been
    // left.
    EXPECT_EQ(reader.readExact(out, 100), PRESULT_UNKNOWN_ERROR);
    EXPECT_EQ(reader.getPosition(), 16u) << "advanced by what did arrive";
    EXPECT_TRUE(reader.rewind());
    EXPECT_EQ(reader.getPosition(), 0u);
    EXPECT_FALSE(reader.open("anything"));
    EXPECT_TRUE(reader.close());
    EXPECT_FALSE(reader.isOpen());
}

TEST(PStreamReaderMemory, LendsBytesUpToTheEndWithoutMoving)
{
    uint8_t block[16] = {};
    PStreamReaderMemory reader(block, 16);
    reader.setPosition(10);
    EXPECT_EQ(reader.view(6), block + 10) << "a view may end exactly at the size, unlike a skip";
    EXPECT_EQ(reader.view(7), nullptr);
    EXPECT_EQ(reader.getPosition(), 10u);
    // The position may be set beyond the 16 bytes without an error; it is the view that refuses,
    // even for zero bytes.
    reader.setPosition(20);
    EXPECT_EQ(reader.view(0), nullptr) << "past the end";
    reader.close();
    // Position 0 would be valid in an open reader, so the null that follows comes from the close.
    reader.setPosition(0);
    EXPECT_EQ(reader.view(0), nullptr);
    PStreamReaderFile file;
    EXPECT_EQ(file.view(1), nullptr) << "other streams lend nothing";
}

TEST(PStreamReader, ReadAllOfAKnownSizeAppendsTheTerminator)
{
    TempDir dir;
    PStreamReaderFile reader(dir.write("eleven.txt", "hello world").c_str());
    ASSERT_TRUE(reader.isOpen());
    EXPECT_EQ(reader.getSize(), 11);
    uint32_t length = 0;
    uint8_t* all = reader.readAll(&length, true);
    ASSERT_NE(all, nullptr);
    // 11 bytes of content plus the terminator: the reported length includes it.
    EXPECT_EQ(length, 12u);
    EXPECT_EQ(all[11], 0);
    EXPECT_STREQ(reinterpret_cast<char*>(all), "hello world");
    // The block belongs to the caller and has to go back through PMemoryBase.
    PMemoryBase::free(all);
    EXPECT_TRUE(reader.close());
}

TEST(PStreamReader, ReadAllOfAnUnknownSizeReadsInChunks)
{
    std::string content(5000, 0);
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = char('a' + i % 26);
    UnsizedReader reader(content);
    uint32_t length = 0;
    uint8_t* all = reader.readAll(&length, false);
    ASSERT_NE(all, nullptr);
    // 2048 + 2048 + 904 makes 5000. The short third read doesn't end the loop; the read that
    // returns 0 does.
    EXPECT_EQ(reader.reads, (std::vector<uint32_t>{2048, 2048, 904, 0}));
    EXPECT_EQ(length, 5000u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(all), length), content);
    PMemoryBase::free(all);
}

// A sized read from a stream of unknown size: a damaged size of 2 GiB fails where the stream ends, having
// allocated about what the stream held; a true size arrives whole, placed once.
TEST(PStreamReader, ReadExactIntoOfAnUnknownSizeAllocatesWhatTheStreamHolds)
{
    std::string content(300 * 1024, 0);
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = char(i * 7);
    int placed = 0;
    std::vector<uint8_t> place(content.size());
    // Stands in for the caller's allocation and counts how often it is asked for.
    auto placeIt = [&]() -> uint8_t* {
        ++placed;
        return place.data();
    };

    UnsizedReader damaged(content);
    PMemoryBase::countUsage(true);
    // The stream ends after 307200 bytes, far below the size asked for, so the read fails while
    // its bytes are still staged. Usage counting is switched on just before, to take the peak of
    // this one call.
    EXPECT_EQ(damaged.readExactInto(0x7FFFFFFF, placeIt), PRESULT_UNKNOWN_ERROR);
    const int64_t peak = PMemoryBase::peakUsage();
    PMemoryBase::countUsage(false);
    EXPECT_EQ(placed, 0) << "nothing placed for a read that failed";
    EXPECT_LT(peak, 1024 * 1024) << "a 300 KiB stream claiming 2 GiB";
    EXPECT_GE(peak, int64_t(content.size())) << "the counting saw the staged chunks";
    EXPECT_EQ(damaged.getPosition(), content.size()) << "advanced by what did arrive";

    UnsizedReader whole(content);
    ASSERT_EQ(whole.readExactInto(uint32_t(content.size()), placeIt), PRESULT_OK);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(std::string(place.begin(), place.end()), content);
    // 64 + 128 leaves 108 of the 300 KiB for the third read. The requested size is known here, so
    // no further read is made to find the end, unlike in readAll.
    EXPECT_EQ(whole.reads, (std::vector<uint32_t>{64 * 1024, 128 * 1024, 108 * 1024})) << "growing chunks";

    UnsizedReader small("abc");
    ASSERT_EQ(small.readExactInto(3, placeIt), PRESULT_OK);
    EXPECT_EQ(small.reads, (std::vector<uint32_t>{3})) << "within one chunk: straight into the place";
    EXPECT_EQ(std::string(place.begin(), place.begin() + 3), "abc");

    UnsizedReader noMemory(content);
    EXPECT_EQ(noMemory.readExactInto(uint32_t(content.size()), [] { return static_cast<uint8_t*>(nullptr); }),
              PRESULT_OUT_OF_MEMORY);
}

// A sized read of a file through a staging block: the bytes arrive whole and in order across block boundaries,
// placed once; a file cut short fails with 9, advanced by what did arrive; a read no larger than the block goes
// straight into the place.
TEST(PStreamReader, ReadExactIntoThroughAStagingBlock)
{
    TempDir dir;
    // 10257 bytes are two blocks of 4096 and a rest of 2065, so the last block is a partial one.
    std::string content(10 * 1024 + 17, 0);
    // i * 13 alone repeats every 256 bytes and would look the same in each 4096-byte block. The i
    // / 251 term shifts bytes 4096 apart by 16 or 17, so swapped or repeated blocks show up in the
    // comparison.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = char(i * 13 + i / 251);
    const std::string path = dir.write("staged.bin", content);
    // The 64 spare bytes filled with 0xEE serve as a guard area behind the read.
    std::vector<uint8_t> place(content.size() + 64, 0xEE);
    int placed = 0;
    auto placeIt = [&]() -> uint8_t* {
        ++placed;
        return place.data();
    };

    PStreamReaderFile whole(path.c_str());
    ASSERT_EQ(whole.readExactInto(uint32_t(content.size()), placeIt, 4096), PRESULT_OK);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(std::string(place.begin(), place.begin() + long(content.size())), content);
    EXPECT_EQ(place[content.size()], 0xEE) << "nothing written past the read";
    EXPECT_EQ(whole.getPosition(), content.size());

    // 9000 bytes end 808 bytes into the third block, so the position has to count a partly filled
    // block.
    const std::string cut = dir.write("cut.bin", content.substr(0, 9000));
    PStreamReaderFile shortFile(cut.c_str());
    EXPECT_EQ(shortFile.readExactInto(uint32_t(content.size()), placeIt, 4096), PRESULT_UNKNOWN_ERROR);
    EXPECT_EQ(shortFile.getPosition(), 9000u) << "advanced by what did arrive";
    EXPECT_EQ(std::string(place.begin(), place.begin() + 9000), content.substr(0, 9000));

    PStreamReaderFile small(path.c_str());
    ASSERT_EQ(small.readExactInto(100, placeIt, 4096), PRESULT_OK);
    EXPECT_EQ(std::string(place.begin(), place.begin() + 100), content.substr(0, 100));
    // The reader stands at 100, so the file holds fewer bytes than are asked for. The missing
    // place is still what gets reported, not the shortfall.
    EXPECT_EQ(small.readExactInto(uint32_t(content.size()), [] { return static_cast<uint8_t*>(nullptr); }, 4096),
              PRESULT_OUT_OF_MEMORY);
}

TEST(PStreamReader, ReadAllIntoGrowsOnlyWhenTooSmall)
{
    UnsizedReader unsized(std::string(3000, 'q'));
    PArray<uint8_t> bytes;
    ASSERT_EQ(unsized.readAllInto(bytes, true), PRESULT_OK);
    // 3000 bytes and the terminator, which is part of the count.
    EXPECT_EQ(bytes.getCount(), 3001u);
    EXPECT_EQ(bytes[3000], 0);

    uint8_t source[4] = {1, 2, 3, 4};
    PStreamReaderMemory reader(source, 4);
    // Remembers the block sized for 3001 elements; reading 4 bytes must reuse it and just lower
    // the count.
    uint8_t* kept = bytes.data();
    ASSERT_EQ(reader.readAllInto(bytes, false), PRESULT_OK);
    EXPECT_EQ(bytes.data(), kept) << "big enough: no new block";
    EXPECT_EQ(bytes.getCount(), 4u);
    EXPECT_EQ(bytes[3], 4);

    PStreamReaderMemory empty(source, 0);
    ASSERT_EQ(empty.readAllInto(bytes, false), PRESULT_OK);
    EXPECT_EQ(bytes.getCount(), 0u);
    EXPECT_EQ(bytes.data(), nullptr) << "an owned array left empty frees its storage";
}

TEST(PStreamReader, FailedChunkAllocationFreesEverything)
{
    UnsizedReader reader(std::string(5000, 'z'));
    PMemoryBase::injectFailure(2);
    // Preset to a value no read here would give: a failed readAll leaves the caller's length
    // untouched.
    uint32_t length = 99;
    EXPECT_EQ(reader.readAll(&length, false), nullptr);
    EXPECT_EQ(length, 99u);
}

TEST(PStreamFile, OpenResults)
{
    TempDir dir;
    // One reader goes through the whole sequence, so each open has to replace the result and the
    // read error left by the one before.
    PStreamReaderFile reader;
    EXPECT_EQ(reader.getOpenResult(), PRESULT_ACCESS_DENIED) << "until an open runs";
    EXPECT_FALSE(reader.open(dir.file("missing.bin").c_str()));
    EXPECT_EQ(reader.getOpenResult(), PRESULT_FILE_NOT_FOUND);
    EXPECT_FALSE(reader.open(nullptr));
    EXPECT_EQ(reader.getOpenResult(), PRESULT_NULL_POINTER);
    ASSERT_TRUE(reader.open(dir.file("").c_str())) << "a folder opens for reading";
    char byte = 0;
    // Both the folder and the empty file deliver 0 bytes; the return value can't tell them apart,
    // so getReadError has to be asked.
    EXPECT_EQ(reader.read(&byte, 1), 0u);
    EXPECT_EQ(reader.getReadError(), EISDIR) << "but its read fails, which tells it from an empty file";
    ASSERT_TRUE(reader.open(dir.write("empty.bin", "").c_str()));
    EXPECT_EQ(reader.read(&byte, 1), 0u);
    EXPECT_EQ(reader.getReadError(), 0) << "the open clears the last error";

    // A folder exists and can be opened for reading but never written: the write-protected case.
    PStreamWriterFile writer;
    EXPECT_FALSE(writer.open(dir.file("").c_str()));
    EXPECT_EQ(writer.getOpenResult(), PRESULT_WRITE_PROTECTED);
    EXPECT_FALSE(writer.isOpen());
    // Here the parent folders are missing, which is reported as not found and not as
    // write-protected.
    EXPECT_FALSE(writer.open(dir.file("no/such/folder.bin").c_str()));
    EXPECT_EQ(writer.getOpenResult(), PRESULT_FILE_NOT_FOUND);
}

// The regular-file open refuses a FIFO without a writer (whose plain open would wait for one), a device and a
// folder at once; a rewind opens the same way again.
TEST(PStreamFile, RegularOpenRefusesWhatIsNoRegularFileWithoutWaiting)
{
    TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Row {
        std::string path;
        PResult result;
    } rows[] = {{fifo, PRESULT_WRONG_TYPE},
                {"/dev/zero", PRESULT_WRONG_TYPE},
                {dir.file(""), PRESULT_WRONG_TYPE},
                {dir.file("missing.bin"), PRESULT_FILE_NOT_FOUND}};
    PStreamReaderFile reader;
    for (const Row& row : rows) {
        EXPECT_FALSE(reader.openRegular(row.path.c_str())) << row.path;
        EXPECT_EQ(reader.getOpenResult(), row.result) << row.path;
        EXPECT_FALSE(reader.isOpen());
        // Starts as PRESULT_OK so that a refusal which forgot to set the result would be noticed.
        // The free function is held to the same rows as the reader and returns -1 in place of a
        // descriptor.
        PResult result = PRESULT_OK;
        EXPECT_EQ(openRegularForReading(row.path.c_str(), result), -1);
        EXPECT_EQ(result, row.result) << row.path;
    }
    const std::string file = dir.write("data.bin", "abc");
    ASSERT_TRUE(reader.openRegular(file.c_str()));
    char bytes[3] = {};
    EXPECT_EQ(reader.read(bytes, 3), 3u) << "reads block again once open";
    EXPECT_EQ(std::string(bytes, 3), "abc");
    // The rename puts the FIFO under the name the reader has kept, while its open handle still
    // refers to the old file. A rewind that just moved back in the open handle would succeed here.
    ASSERT_EQ(std::rename(fifo.c_str(), file.c_str()), 0);
    EXPECT_FALSE(reader.rewind()) << "the reopen of a rewind keeps the rule";
    EXPECT_EQ(reader.getOpenResult(), PRESULT_WRONG_TYPE);
}

TEST(PStreamFile, ReadOnlyFileIsWriteProtected)
{
    // Permission bits don't stop root, so the open would succeed and the test would fail for no
    // fault of the writer.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    TempDir dir;
    std::string path = dir.write("locked.bin", "x");
    // Replaces the whole mode, leaving read access for the owner alone. TempDir can still delete
    // the file, since that depends on the folder's permissions.
    fs::permissions(path, fs::perms::owner_read);
    PStreamWriterFile writer;
    EXPECT_FALSE(writer.open(path.c_str()));
    EXPECT_EQ(writer.getOpenResult(), PRESULT_WRITE_PROTECTED);
}

TEST(PStreamFile, WriterEndsTheFileAtItsPositionWhenClosed)
{
    TempDir dir;
    // 25 bytes of old content against 3 new ones: unless the file is cut at the writer's position,
    // the old tail would follow "new".
    std::string path = dir.write("out.bin", "a much longer old content");
    PStreamWriterFile writer(path.c_str());
    ASSERT_TRUE(writer.isOpen());
    ASSERT_EQ(writer.writeExact("new", 3), PRESULT_OK);
    EXPECT_EQ(writer.getPosition(), 3u);
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(slurp(path), "new");
    EXPECT_EQ(writer.writeExact("x", 1), PRESULT_UNKNOWN_ERROR) << "closed";
}

TEST(PStreamFile, RewindReopensByTheKeptName)
{
    TempDir dir;
    std::string path = dir.write("data.bin", "0123456789");
    PStreamReaderFile reader;
    ASSERT_TRUE(reader.open(path.c_str()));
    char out[4] = {};
    ASSERT_EQ(reader.readExact(out, 4), PRESULT_OK);
    reader.skipBytes(2);
    // 4 bytes read and 2 skipped: both readExact and skipBytes advance the position, unlike the
    // virtual read and skip.
    EXPECT_EQ(reader.getPosition(), 6u);
    EXPECT_TRUE(reader.close());
    EXPECT_TRUE(reader.rewind()) << "a closed reader reopens while the file exists";
    EXPECT_EQ(reader.getPosition(), 0u);
    ASSERT_EQ(reader.readExact(out, 3), PRESULT_OK);
    EXPECT_EQ(std::string(out, 3), "012");
    // The reader is still open at this point, but the name no longer leads to a file, so the
    // reopen fails.
    fs::remove(path);
    EXPECT_FALSE(reader.rewind());
}

TEST(PStreamFile, HandlesAreClosedOnDestructionAndReopen)
{
    TempDir dir;
    std::string path = dir.write("fd.bin", "abc");
    // Taken after the file has been written and closed, so the difference below is due to the
    // reader alone.
    int before = openDescriptors();
    {
        PStreamReaderFile reader(path.c_str());
        ASSERT_TRUE(reader.isOpen());
        EXPECT_TRUE(reader.open(path.c_str())) << "an open over an open handle closes the old one";
        // A handle left over from the first open would make this before + 2.
        EXPECT_EQ(openDescriptors(), before + 1);
    }
    // No close was called in the block above; the destructor has to release the handle.
    EXPECT_EQ(openDescriptors(), before);
}
