/*
 * Pins down the store of named files and the image it is saved as: records of name length, name,
 * data length and data, closed by an end marker. Serialise writes the files in name order through
 * a writer into a buffer of fixed room, and Load replaces the store's content with that of an
 * image, or changes nothing if the image is damaged. The checkpoint, tempsave.sav, has rules of
 * its own: it lives in one fixed block, cannot grow past it and is left out of the image. Many
 * tests compare Listing, which gives the files as name=bytes; in name order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/host/shell/DataTestSupport.h"
#include "tests/host/shell/StoreTestSupport.h"
#include "host/shell/files/MemoryStream.h"
#include "host/shell/files/MemoryStreamReader.h"
#include "host/shell/files/MemoryStreamWriter.h"

namespace {

using hosttest::Image;
using hosttest::StoreTest;

constexpr int32_t kStoreImageBytes = 0x38000; // what the save image keeps for the store

class VirtualFileStoreTest : public StoreTest {
protected:
    // The store image as the save commit makes it.
    static std::string Serialised(int32_t capacity = kStoreImageBytes)
    {
        MemoryStream stream(capacity);
        MemoryStreamWriter out(&stream);
        EXPECT_TRUE(Store().Serialise(out));
        // Cuts the stream to what was written, so the string holds the image without the unused
        // room.
        out.Finish();
        return std::string(reinterpret_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
    }
    static int32_t Load(const std::string& image, bool* failed = nullptr)
    {
        // The copy is gone when this returns, so the tests that look at the store afterwards also
        // show that Load keeps bytes of its own.
        std::vector<uint8_t> copy(image.begin(), image.end());
        MemoryStream stream(copy.data(), int32_t(copy.size()), false);
        MemoryStreamReader in(&stream);
        int32_t result = Store().Load(in);
        if (failed)
            *failed = in.Failed();
        return result;
    }
};

TEST_F(VirtualFileStoreTest, ImageHoldsRecordsInByteOrderWithoutCheckpointAndSkip)
{
    Put("b", "B");
    Put("a", "");
    Put("Skip", "xy");
    // Only this exact spelling is left out of the image; "Skip" above is an ordinary file.
    Put("skip", "never");
    Store().Create("tempsave.sav");
    EXPECT_EQ(Serialised(), Image().record("Skip", "xy").record("a", "").record("b", "B").end().bytes)
        << "uppercase sorts first; the checkpoint and \"skip\" live only until the program ends";
}

TEST_F(VirtualFileStoreTest, EmptyStoreIsTheEndMarkerAlone)
{
    // The marker is 0xDEADBEEF, stored low byte first; no count or header stands before it.
    EXPECT_EQ(Serialised(), "\xEF\xBE\xAD\xDE");
}

TEST_F(VirtualFileStoreTest, EmptyNameIsNeitherCreatedNorReadBack)
{
    // An empty name sorts before every other, and an image whose first word is 0 loads as an empty
    // store, so such a record would hide the files behind it.
    EXPECT_EQ(Store().Create(""), nullptr) << "its record would lead the image with a 0 length word";
    EXPECT_FALSE(Store().Exists(""));
    EXPECT_EQ(slots.OpenFile("", TextFile::kModeWrite), nullptr) << "nor through the game's file slots";
    EXPECT_FALSE(Store().Exists(""));
    Put("saves.dat", "progress");
    EXPECT_EQ(Serialised(), Image().record("saves.dat", "progress").end().bytes);

    hosttest::MessageLog log;
    Store().Clear();
    // Behind the first record a nameless one does no such harm: it is dropped with a message, and
    // the load goes on to the end marker.
    EXPECT_EQ(Load(Image().record("saves.dat", "progress").record("", "orphan").end().bytes),
              int32_t(VirtualFileStore::kEndMarker));
    EXPECT_EQ(Listing(), "saves.dat=progress;");
    EXPECT_NE(log.All().find("without a name"), std::string::npos) << log.All();
}

TEST_F(VirtualFileStoreTest, NamesOrderAsUnsignedBytes)
{
    // Compared as signed bytes, 0xC3 would be negative and put the accented name first instead of
    // last.
    for (const char* name : {"b", "\xC3\xA9t\xC3\xA9", "a", "ab", "A"})
        Put(name, "");
    std::vector<std::string> order;
    for (const auto& [name, file] : Store().GetFiles())
        order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "a", "ab", "b", "\xC3\xA9t\xC3\xA9"}))
        << "a prefix sorts first, bytes above 0x7F after ASCII";
}

TEST_F(VirtualFileStoreTest, RoundTripRestoresEveryFile)
{
    // Holds a zero, a line end and the end marker's own bytes: data is taken by its length and not
    // searched for a terminator.
    std::string binary("\x00\x0A\xFF\xEF\xBE\xAD\xDE", 7);
    Put("saves.dat", binary);
    Put("empty", "");
    Put(std::string(40, 'n'), "a name longer than 31 bytes");
    Put("xbox", "1");
    std::string before = Listing();
    std::string image = Serialised();
    Store().Clear();
    // A load replaces the files and does not merge with them, so this one must vanish.
    Put("stale", "gone after the load");
    EXPECT_EQ(Load(image), int32_t(VirtualFileStore::kEndMarker));
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(Serialised(), image);
}

// Every form an image may take, not only the writer's: records in any order, a repeated name (the later one
// wins), an empty name after the first record, leftovers behind the end marker, the never-saved names.
struct ImageForm {
    const char* name;
    std::string image;
    int32_t result;
    std::string listing;
};

class VirtualFileStoreFormTest : public VirtualFileStoreTest, public testing::WithParamInterface<ImageForm> {};

TEST_P(VirtualFileStoreFormTest, LoadsAs)
{
    Put("old", "replaced");
    // Starts as true, so the check below passes only if Load really left the reader without a
    // failure.
    bool failed = true;
    EXPECT_EQ(Load(GetParam().image, &failed), GetParam().result);
    EXPECT_FALSE(failed);
    EXPECT_EQ(Listing(), GetParam().listing);
}

const uint32_t kEnd = VirtualFileStore::kEndMarker;

// A first word of 0 ends the load at once with result 0, and nothing behind it is read, junk
// included. Further on, a length of 0 is only a nameless record to pass over. Among repeated names
// the last record wins even when empty, so "first" followed by two empty records gives a=. The
// names that Serialise leaves out are still accepted here: that filter works on writing alone.
INSTANTIATE_TEST_SUITE_P(Forms, VirtualFileStoreFormTest,
    testing::Values(
        ImageForm{"EndMarkerOnly", Image().end().bytes, int32_t(kEnd), ""},
        ImageForm{"StartsWithZero", std::string(64, '\0'), 0, ""},
        ImageForm{"ZeroThenAnything", Image().i32(0).raw("junk").bytes, 0, ""},
        ImageForm{"OneRecord", Image().record("a", "xyz").end().bytes, int32_t(kEnd), "a=xyz;"},
        ImageForm{"OutOfOrder", Image().record("b", "2").record("a", "1").end().bytes, int32_t(kEnd), "a=1;b=2;"},
        ImageForm{"RepeatedNameLaterWins", Image().record("a", "1").record("a", "22").end().bytes, int32_t(kEnd),
            "a=22;"},
        ImageForm{"RepeatedNameLaterEmptyWins",
            Image().record("a", "first").record("b", "2").record("a", "").record("a", "").end().bytes,
            int32_t(kEnd), "a=;b=2;"},
        ImageForm{"EmptyNameAfterFirstIsSkipped", Image().record("a", "1").record("", "e").end().bytes,
            int32_t(kEnd), "a=1;"},
        ImageForm{"LeftoversBehindEnd", Image().record("a", "1").end().raw("old tail").bytes, int32_t(kEnd),
            "a=1;"},
        ImageForm{"NeverSavedNames", Image().record("skip", "s").record("tempsave.sav", "t").end().bytes,
            int32_t(kEnd), "skip=s;tempsave.sav=t;"},
        ImageForm{"LongName", Image().record(std::string(300, 'x'), "v").end().bytes, int32_t(kEnd),
            std::string(300, 'x') + "=v;"}),
    [](const testing::TestParamInfo<ImageForm>& info) { return info.param.name; });

// A damaged image is refused whole: the store keeps what it held.
struct DamagedImage {
    const char* name;
    std::string image;
};

class VirtualFileStoreDamageTest : public VirtualFileStoreTest, public testing::WithParamInterface<DamagedImage> {};

TEST_P(VirtualFileStoreDamageTest, LeavesStoreUntouched)
{
    Put("keep", "kept bytes");
    // The checkpoint's fixed block is part of what a refused load must leave alone.
    Store().Create("tempsave.sav");
    std::string before = Listing();
    bool failed = false;
    EXPECT_EQ(Load(GetParam().image, &failed), VirtualFileStore::kDamagedImage);
    EXPECT_TRUE(failed) << "the caller learns that the image is damaged";
    EXPECT_EQ(Listing(), before);
}

// The length 0xFFFFFFF0 is -16 as a signed number and must be refused before it serves as a size.
// CutName keeps the 4 bytes of the length and "na". DataLengthPastEnd claims 1000 bytes where 7
// follow. In SecondRecordCut the first record is whole, yet it must not appear in the store:
// nothing is taken over until the image has been read to its end marker.
INSTANTIATE_TEST_SUITE_P(Damage, VirtualFileStoreDamageTest,
    testing::Values(DamagedImage{"Empty", ""},
        DamagedImage{"CutFirstLength", Image().end().cut(1).bytes},
        DamagedImage{"NameLengthPastEnd", Image().i32(100).raw("abc").bytes},
        DamagedImage{"NegativeNameLength", Image().i32(0xFFFFFFF0).raw("abcdefgh").end().bytes},
        DamagedImage{"CutName", Image().record("name", "").end().bytes.substr(0, 6)},
        DamagedImage{"CutDataLength", Image().i32(1).raw("a").i32(3).cut(2).bytes},
        DamagedImage{"DataLengthPastEnd", Image().i32(1).raw("a").i32(1000).raw("xyz").end().bytes},
        DamagedImage{"CutData", Image().record("a", "xyz").cut(1).bytes},
        DamagedImage{"MissingEndMarker", Image().record("a", "xyz").bytes},
        DamagedImage{"CutEndMarker", Image().record("a", "xyz").end().cut(2).bytes},
        DamagedImage{"SecondRecordCut", Image().record("a", "x").record("b", "yy").cut(1).bytes}),
    [](const testing::TestParamInfo<DamagedImage>& info) { return info.param.name; });

TEST_F(VirtualFileStoreTest, ImageLargerThanItsRoomIsRefused)
{
    Put("big", std::string(kStoreImageBytes, 'x')); // with its record header it cannot fit
    // The data alone fills this room; two length words, three name bytes and the end marker would
    // need 15 bytes more.
    MemoryStream stream(kStoreImageBytes);
    MemoryStreamWriter out(&stream);
    EXPECT_FALSE(Store().Serialise(out));
    EXPECT_TRUE(stream.Failed()) << "the save commit sees the mark instead of a heap overrun";
}

TEST_F(VirtualFileStoreTest, CreateTruncatesAndKeepsTheOldBytes)
{
    Put("f", "abc");
    // Taken before the second Create, to show that truncating keeps the same buffer.
    const uint8_t* buffer = Store().OpenForRead("f")->GetData();
    VirtualFile* file = Store().Create("f");
    EXPECT_EQ(file->GetSize(), 0);
    EXPECT_EQ(file->GetPosition(), 0);
    EXPECT_EQ(file->GetData(), buffer);
    EXPECT_EQ(file->GetCapacity(), 3);
    // Only the size says that the file is empty: the old bytes stay in the buffer until something
    // overwrites them.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), 3), "abc");
}

TEST_F(VirtualFileStoreTest, LookupsAreExactAndAddNothing)
{
    Put("Stats.sav", "1");
    EXPECT_TRUE(Store().Exists("Stats.sav"));
    EXPECT_FALSE(Store().Exists("stats.sav")) << "names are case-sensitive";
    EXPECT_EQ(Store().OpenForRead("stats.sav"), nullptr);
    EXPECT_FALSE(Store().Exists("stats.sav")) << "a failed open adds no file";
    Store().Delete("stats.sav");
    EXPECT_EQ(Listing(), "Stats.sav=1;");
}

TEST_F(VirtualFileStoreTest, CheckpointLivesInOneFixedBlock)
{
    VirtualFile* file = Store().Create("tempsave.sav");
    // A new checkpoint starts at its full size, filled with zeros, where another file starts
    // empty.
    ASSERT_EQ(file->GetSize(), 2 * 1024 * 1024);
    EXPECT_FALSE(file->OwnsData());
    EXPECT_TRUE(std::all_of(file->GetData(), file->GetData() + file->GetSize(), [](uint8_t b) { return b == 0; }));
    uint8_t* block = file->GetData();
    // Marks the block, so that the zeroing after delete and create can be seen.
    block[7] = 0x55;

    EXPECT_EQ(Store().Create("tempsave.sav")->GetSize(), 0) << "created again: truncated";
    Store().Delete("tempsave.sav");
    file = Store().Create("tempsave.sav");
    EXPECT_EQ(file->GetData(), block) << "deleted and created: the same block, zeroed again";
    EXPECT_EQ(block[7], 0);
    EXPECT_EQ(file->GetSize(), VirtualFileStore::kCheckpointCapacity);
}

TEST_F(VirtualFileStoreTest, CheckpointRecordOfAnImageGoesIntoTheFixedBlock)
{
    // Only the address is kept: Clear drops the file, but the block stays in place for the next
    // checkpoint.
    uint8_t* block = Store().Create("tempsave.sav")->GetData();
    Store().Clear();
    ASSERT_EQ(Load(Image().record("a", "1").record("tempsave.sav", "state").end().bytes), int32_t(kEnd));
    VirtualFile* file = Store().OpenForRead("tempsave.sav");
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->OwnsData()) << "the checkpoint never lives on the heap";
    EXPECT_EQ(file->GetData(), block);
    // The size comes from the record, 5 bytes, and not from the block's capacity as with a new
    // checkpoint.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->GetData()), size_t(file->GetSize())), "state");
    EXPECT_EQ(Listing(), "a=1;tempsave.sav=state;");
}

TEST_F(VirtualFileStoreTest, CheckpointRefusesWritesPastItsBlock)
{
    // The file must exist before it is opened for writing: a first creation gives the full 2 MiB,
    // and only the second one truncates to 0.
    Store().Create("tempsave.sav");
    TextFile* file = slots.OpenFile("tempsave.sav", TextFile::kModeWrite); // truncates to size 0
    ASSERT_NE(file, nullptr);
    std::string almost(VirtualFileStore::kCheckpointCapacity - 2, 'c');
    ASSERT_TRUE(file->WriteString(almost));
    EXPECT_FALSE(file->WriteString("xyz")) << "three bytes where two are left";
    EXPECT_EQ(file->GetFile()->GetSize(), VirtualFileStore::kCheckpointCapacity - 2) << "the file as it was";
    // Fills the block to its last byte, which is allowed; the line end after it needs one byte and
    // finds none.
    EXPECT_TRUE(file->WriteString("xy"));
    EXPECT_FALSE(file->WriteNewline());
    EXPECT_EQ(file->GetFile()->GetSize(), VirtualFileStore::kCheckpointCapacity);
}

} // namespace
