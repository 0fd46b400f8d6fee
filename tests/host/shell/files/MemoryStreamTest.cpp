/*
 * Checks a byte buffer with a position, and the writer and reader that work on it, first on plain
 * memory and then with files of the store. Reading moves the stream's own position, and a failed
 * read or write marks the stream, after which further calls fail too. Ownership decides what
 * happens to the bytes: a stream that made its buffer may shrink it, while one laid over a
 * caller's bytes leaves them in place. SaveFile and LoadFile carry the bytes to and from the store
 * through the file slots.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/host/shell/StoreTestSupport.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLVarHandle.h"
#include "host/shell/files/MemoryStream.h"
#include "host/shell/files/MemoryStreamReader.h"
#include "host/shell/files/MemoryStreamWriter.h"

namespace {

using hosttest::StoreTest;

// Counts from the start of the buffer regardless of the position, so a test can also look at bytes
// that were not written. The count must stay within the buffer.
std::string Written(const MemoryStream& stream, int32_t count)
{
    return std::string(reinterpret_cast<const char*>(stream.GetData()), size_t(count));
}

TEST(MemoryStreamTest, FinishShrinksAnOwnedBuffer)
{
    MemoryStream stream(0x38000);
    MemoryStreamWriter out(&stream);
    ASSERT_TRUE(out.WriteInt32(1));
    // Finish makes the position the new size: of 0x38000 bytes of room, the 4 written remain.
    out.Finish();
    EXPECT_EQ(stream.GetSize(), 4);
    EXPECT_EQ(Written(stream, 4), std::string("\x01\x00\x00\x00", 4));

    // The false leaves ownership with the first stream; with two owners the bytes would be freed
    // twice.
    MemoryStream same(stream.GetData(), stream.GetSize(), false);
    MemoryStreamReader in(&same);
    EXPECT_EQ(in.ReadInt32(), 1);
    EXPECT_FALSE(in.Failed());
}

TEST(MemoryStreamTest, FinishKeepsACallersBuffer)
{
    uint8_t buffer[16] = {};
    MemoryStream stream(buffer, sizeof buffer, false);
    MemoryStreamWriter out(&stream);
    out.WriteInt32(7);
    // Here only the size drops, from 16 to 4; the bytes stay where the caller put them.
    out.Finish();
    EXPECT_EQ(stream.GetData(), buffer);
    EXPECT_EQ(stream.GetSize(), 4);
    stream.Release();
    EXPECT_EQ(stream.GetData(), buffer) << "a caller's buffer is never freed";
    EXPECT_EQ(stream.GetSize(), 4);
    EXPECT_FALSE(stream.IsOpen());
}

TEST(MemoryStreamTest, WriteAtPatchesWithoutMoving)
{
    MemoryStream stream(12);
    MemoryStreamWriter out(&stream);
    out.WriteInt32(0); // placeholder for a length
    out.Write("abcd", 4);
    // Position 8 less the 4 bytes of the placeholder gives 4, the length of the text alone.
    int32_t length = out.GetPosition() - 4;
    uint8_t word[4] = {uint8_t(length), 0, 0, 0};
    ASSERT_TRUE(out.WriteAt(0, word, 4));
    EXPECT_EQ(out.GetPosition(), 8);
    EXPECT_EQ(Written(stream, 8), std::string("\x04\x00\x00\x00" "abcd", 8));
    // 10 + 4 is 14, past the 12 bytes of room, though the offset itself lies inside.
    EXPECT_FALSE(out.WriteAt(10, word, 4)) << "past the buffer";
    EXPECT_TRUE(stream.Failed());
}

TEST(MemoryStreamTest, WriteThatDoesNotFitWritesNothingAndMarksTheStream)
{
    MemoryStream stream(6);
    MemoryStreamWriter out(&stream);
    ASSERT_TRUE(out.Write("abcd", 4));
    // Two bytes are left for three, and not even the two that would fit are written.
    EXPECT_FALSE(out.Write("efg", 3));
    EXPECT_TRUE(out.Failed());
    EXPECT_EQ(out.GetPosition(), 4);
    EXPECT_EQ(Written(stream, 6), std::string("abcd\0\0", 6));
    // This byte would fit in the room left; the mark from the failed write refuses it.
    EXPECT_FALSE(out.Write("e", 1)) << "a failed stream takes nothing more";
    EXPECT_EQ(out.GetPosition(), 4);
}

TEST(MemoryStreamTest, ReadPastTheValidBytesGivesZerosAndMarksTheStream)
{
    uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    MemoryStream stream(bytes, sizeof bytes, false);
    MemoryStreamReader in(&stream);
    EXPECT_EQ(in.ReadUInt32(), 0x04030201u);
    uint8_t target[4] = {9, 9, 9, 9};
    // Four bytes are asked for and two are left. The two are not handed over: the whole target is
    // zeroed and the position stays at 4.
    EXPECT_FALSE(in.Read(target, 4));
    EXPECT_EQ(std::vector<uint8_t>(target, target + 4), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(stream.GetPosition(), 4);
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(in.ReadUInt32(), 0u) << "after a failure every read gives zeros";

    MemoryStreamReader none;
    EXPECT_EQ(none.ReadInt32(), 0) << "a reader without a stream reads zeros";
    EXPECT_TRUE(none.Failed());
}

TEST(MemoryStreamTest, ReaderLeavesACallersStreamUntouched)
{
    uint8_t bytes[8] = {1, 0, 0, 0, 2, 0, 0, 0};
    MemoryStream stream(bytes, sizeof bytes, false);
    {
        // The inner block runs the reader's destructor before the checks; it must neither close
        // the stream nor move it.
        MemoryStreamReader in(&stream);
        in.ReadInt32();
    }
    EXPECT_EQ(stream.GetData(), bytes);
    EXPECT_EQ(stream.GetSize(), 8);
    EXPECT_EQ(stream.GetPosition(), 4);
    EXPECT_TRUE(stream.IsOpen());
}

TEST(MemoryStreamTest, ValuesTravelInTheRuntimesSavedForm)
{
    gml::CreatePools();
    gml::GMLVarHandle text(u"caf\u00e9");
    gml::GMLVarHandle number(2.5);
    MemoryStream stream(64);
    MemoryStreamWriter out(&stream);
    ASSERT_TRUE(out.WriteValue(text));
    // A plain integer between two values shows whether ReadValue consumes exactly the bytes that
    // WriteValue produced.
    ASSERT_TRUE(out.WriteInt32(-3));
    ASSERT_TRUE(out.WriteValue(number));
    // Serves as the size of the stream read back, so the unused rest of the 64 bytes does not
    // count and GetRemaining can reach 0.
    int32_t written = out.GetPosition();

    gml::GMLVarHandle first;
    gml::GMLVarHandle second;
    std::vector<gml::GMLObjectInstance*> created;
    MemoryStream back(stream.GetData(), written, false);
    MemoryStreamReader in(&back);
    ASSERT_TRUE(in.ReadValue(first, created));
    EXPECT_EQ(in.ReadInt32(), -3) << "a value read stops just behind its form";
    ASSERT_TRUE(in.ReadValue(second, created));
    EXPECT_EQ(*first->ToString(), u"caf\u00e9");
    EXPECT_EQ(second->ToReal(), 2.5);
    EXPECT_EQ(in.GetRemaining(), 0);
    EXPECT_TRUE(created.empty());

    // One byte short: the text and the integer still read whole, and the number at the end is the
    // one that fails.
    MemoryStream cut(stream.GetData(), written - 1, false);
    MemoryStreamReader damaged(&cut);
    gml::GMLVarHandle scratch;
    gml::GMLVarHandle kept(u"kept");
    damaged.ReadValue(scratch, created);
    damaged.ReadInt32();
    EXPECT_FALSE(damaged.ReadValue(kept, created));
    EXPECT_TRUE(damaged.Failed());
    EXPECT_EQ(*kept->ToString(), u"kept") << "a damaged form leaves the value as it was";

    MemoryStream small(4);
    MemoryStreamWriter tight(&small);
    EXPECT_FALSE(tight.WriteValue(text));
    EXPECT_EQ(tight.GetPosition(), 0) << "a value is written whole or not at all";
}

class MemoryStreamFileTest : public StoreTest {};

TEST_F(MemoryStreamFileTest, SaveFileWritesThePositionNotTheBuffer)
{
    MemoryStream stream(100);
    MemoryStreamWriter out(&stream);
    out.Write("abc", 3);
    // Longer than the new content, so a save that did not truncate would leave a tail behind
    // "abc".
    Put("state.dat", "older and longer");
    ASSERT_TRUE(out.SaveFile(slots, "state.dat"));
    EXPECT_EQ(Contents("state.dat"), "abc");
    EXPECT_EQ(stream.GetSize(), 100) << "without Finish";
    // SaveFile took slot 0 and the search goes on behind the last slot used, so this open gets
    // slot 1.
    EXPECT_EQ(slots.OpenFile("x", TextFile::kModeWrite)->GetSlotIndex(), 1) << "the slot was closed again";
}

TEST_F(MemoryStreamFileTest, LoadFileCopiesTheFile)
{
    Put("state.dat", "abcd");
    MemoryStreamReader in;
    ASSERT_TRUE(in.LoadFile(slots, "state.dat"));
    slots.DeleteFile("state.dat");
    EXPECT_EQ(in.ReadUInt32(), 0x64636261u) << "the reader keeps its own copy";

    // An empty file loads with success and gives a stream of size 0, unlike a missing one, which
    // gives none.
    Put("empty", "");
    MemoryStreamReader empty;
    ASSERT_TRUE(empty.LoadFile(slots, "empty"));
    ASSERT_NE(empty.GetStream(), nullptr);
    EXPECT_EQ(empty.GetStream()->GetSize(), 0);
    EXPECT_NE(empty.GetStream()->GetData(), nullptr) << "a zero-length array";
    EXPECT_TRUE(empty.GetStream()->OwnsData());
}

TEST_F(MemoryStreamFileTest, LoadFileOfAMissingFileChangesNothing)
{
    uint8_t bytes[4] = {5, 0, 0, 0};
    MemoryStream stream(bytes, sizeof bytes, false);
    MemoryStreamReader in(&stream);
    // The failed load must keep the stream already attached: the reader still finds the 5 in it.
    EXPECT_FALSE(in.LoadFile(slots, "missing"));
    EXPECT_EQ(in.GetStream(), &stream);
    EXPECT_EQ(in.ReadInt32(), 5);

    MemoryStreamReader none;
    EXPECT_FALSE(none.LoadFile(slots, "missing"));
    EXPECT_EQ(none.GetStream(), nullptr);
    EXPECT_FALSE(Store().Exists("missing"));
}

} // namespace
