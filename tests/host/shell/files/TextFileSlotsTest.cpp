/*
 * Drives text reads and writes through a fixed set of slots laid over the store's files. OpenFile
 * takes a slot and hands out its TextFile, reads and writes then move the position of the file
 * behind it, and CloseFile frees the slot. Text and number reads stop before the line end, which
 * ReadLine then takes, so reading line by line alternates the two. The store can drop a file while
 * a slot is open on it, by a delete, a clear or a load; the last tests check that such slots are
 * closed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/host/shell/StoreTestSupport.h"
#include "host/shell/files/MemoryStream.h"
#include "host/shell/files/MemoryStreamReader.h"

namespace {

using hosttest::Image;
using hosttest::StoreTest;

class TextFileSlotsTest : public StoreTest {
protected:
    // Replaces f.txt with the bytes and opens it for reading. EXPECT does not end the test, so a
    // failed open is reported and still returned as null.
    TextFile* Open(const std::string& bytes)
    {
        Put("f.txt", bytes);
        TextFile* file = slots.OpenFile("f.txt", TextFile::kModeRead);
        EXPECT_NE(file, nullptr);
        return file;
    }
};

TEST_F(TextFileSlotsTest, WrittenTextReadsBackLineByLine)
{
    TextFile* out = slots.OpenFile("f.txt", TextFile::kModeWrite);
    ASSERT_NE(out, nullptr);
    slots.WriteString(out, "abc");
    slots.WriteNewline(out);
    // Writes the digits with no line end, so the file holds 3 + 1 + 2 = 6 bytes.
    out->WriteInt(12);
    slots.CloseFile(out);
    EXPECT_EQ(Contents("f.txt"), "abc\n12");

    TextFile* in = slots.OpenFile("f.txt", TextFile::kModeRead);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->GetSizeAtOpen(), 6);
    EXPECT_EQ(slots.ReadString(in), "abc");
    EXPECT_EQ(in->GetFile()->GetPosition(), 3) << "the line end stays unread";
    EXPECT_EQ(slots.ReadLine(in), "\n");
    EXPECT_EQ(in->ReadInt(), 12);
    // The end is reached as soon as the last byte is taken; no failing read is needed first.
    EXPECT_TRUE(slots.IsEof(in));
}

// What one line reads as, through each kind of read.
struct NumberLine {
    const char* name;
    const char* line;
    int32_t asInt;
    double asReal;
};

class TextFileNumberTest : public TextFileSlotsTest, public testing::WithParamInterface<NumberLine> {};

TEST_P(TextFileNumberTest, ReadsAs)
{
    TextFile* file = Open(std::string(GetParam().line) + "\n");
    EXPECT_EQ(file->ReadInt(), GetParam().asInt);
    // Both reads must see the same line, so the second starts over.
    file->GetFile()->Rewind();
    EXPECT_EQ(file->ReadReal(), GetParam().asReal);
    // For " 42abc" this also shows that the trailing abc is gone: a number read uses up the line
    // to its end, wherever the digits stop.
    EXPECT_EQ(slots.ReadLine(file), "\n") << "a number read leaves the line end";
}

// ReadInt takes the base from the prefix, so 010 is octal 8, while ReadReal reads it as decimal
// 10. For 0.1 the integer stops at the point and gives 0. 4294967297 is 2^32 + 1, and its low 32
// bits are 1.
INSTANTIATE_TEST_SUITE_P(Lines, TextFileNumberTest,
    testing::Values(NumberLine{"Decimal", "12", 12, 12.0},
        NumberLine{"Hex", "0x1A", 26, 26.0},
        NumberLine{"Octal", "010", 8, 10.0},
        NumberLine{"BlankThenTrailingText", " 42abc", 42, 42.0},
        NumberLine{"NoNumber", "abc", 0, 0.0},
        NumberLine{"Negative", "-7", -7, -7.0},
        NumberLine{"Fraction", "0.1", 0, 0.1},
        NumberLine{"WrapsToLow32Bits", "4294967297", 1, 4294967297.0},
        NumberLine{"Empty", "", 0, 0.0}),
    [](const testing::TestParamInfo<NumberLine>& info) { return info.param.name; });

TEST_F(TextFileSlotsTest, RealFromSlotsCarriesSinglePrecision)
{
    TextFile* file = Open("0.1");
    EXPECT_EQ(slots.ReadReal(file), 0.1f);
    // The float and the double differ, so the check above does tell a narrowed value from the full
    // 0.1 that TextFile::ReadReal gives.
    EXPECT_NE(double(0.1f), 0.1);
}

TEST_F(TextFileSlotsTest, LongLineComesInPieces)
{
    TextFile* file = Open(std::string(1500, 'x') + "\n");
    // One call returns at most 1023 bytes, which leaves 1500 - 1023 = 477. Only the last piece
    // carries the line end, and that is how a caller can tell that the line is complete.
    EXPECT_EQ(slots.ReadLine(file), std::string(1023, 'x'));
    EXPECT_EQ(slots.ReadLine(file), std::string(477, 'x') + "\n");
    EXPECT_TRUE(slots.IsEof(file));
}

TEST_F(TextFileSlotsTest, ZeroByteEndsTheTextButNotTheRead)
{
    TextFile* file = Open(std::string("ab\0cd\nef", 8));
    // The read goes on to the line end but returns only what stands before the zero byte: cd is
    // consumed and lost, and the next call starts at ef.
    EXPECT_EQ(slots.ReadLine(file), "ab");
    EXPECT_EQ(slots.ReadLine(file), "ef");
}

TEST_F(TextFileSlotsTest, ReadsAtTheEndKeepThePosition)
{
    TextFile* file = Open("a");
    slots.ReadLine(file);
    ASSERT_TRUE(slots.IsEof(file));
    EXPECT_EQ(slots.ReadString(file), "");
    EXPECT_EQ(slots.ReadLine(file), "");
    EXPECT_EQ(slots.ReadWideString(file), u"");
    EXPECT_EQ(file->ReadInt(), 0);
    EXPECT_EQ(slots.ReadReal(file), 0.0f);
    // None of the reads moved past the single byte, so the position still equals the size.
    EXPECT_EQ(file->GetFile()->GetPosition(), 1);
}

TEST_F(TextFileSlotsTest, WideLinesReadBackToTheEnd)
{
    const std::vector<std::u16string> lines = {u"Za\u017c\u00f3\u0142\u0107", u"", u"\u0416\u0436"};
    TextFile* out = slots.OpenFile("w.txt", TextFile::kModeWrite);
    for (const std::u16string& line : lines) {
        slots.WriteWideString(out, line);
        // Adds the single byte 0A, not a wide unit. The first line takes 12 bytes and its end one
        // more, so the next line starts at the odd offset 13; wide reads must not assume
        // alignment.
        slots.WriteNewline(out);
    }
    slots.CloseFile(out);
    EXPECT_EQ(Contents("w.txt").substr(0, 4), std::string("Z\0a\0", 4)) << "raw UTF-16LE units";

    TextFile* in = slots.OpenFile("w.txt", TextFile::kModeRead);
    for (const std::u16string& line : lines) {
        EXPECT_EQ(slots.ReadWideString(in), line);
        EXPECT_EQ(slots.ReadLine(in), "\n");
    }
    EXPECT_TRUE(slots.IsEof(in));
}

TEST_F(TextFileSlotsTest, UnitWithLowByte0AEndsAWideLine)
{
    TextFile* out = slots.OpenFile("w.txt", TextFile::kModeWrite);
    slots.WriteWideString(out, u"a\u010Ab"); // U+010A is the bytes 0A 01
    slots.CloseFile(out);
    TextFile* in = slots.OpenFile("w.txt", TextFile::kModeRead);
    EXPECT_EQ(slots.ReadWideString(in), u"a") << "kept: the byte 0A ends the line whatever unit it belongs to";
    EXPECT_EQ(slots.ReadLine(in), "\n");
    // Two bytes for the a and one for the 0A. The 01 comes next, so a further wide read would pair
    // it with the low byte of b.
    EXPECT_EQ(in->GetFile()->GetPosition(), 3);
}

TEST_F(TextFileSlotsTest, WideReadStopsBeforeALoneLastByte)
{
    TextFile* file = Open(std::string("a\0b", 3));
    EXPECT_EQ(slots.ReadWideString(file), u"a");
    // The position stays at 2 of 3 however often this is called, so wide reads alone do not reach
    // the end of such a file.
    EXPECT_EQ(file->GetFile()->GetPosition(), 2);
    EXPECT_EQ(slots.ReadWideString(file), u"") << "the incomplete unit is never read";
}

TEST_F(TextFileSlotsTest, SlotsGoRoundRobinUpToSixteen)
{
    std::vector<TextFile*> open;
    for (int i = 0; i < TextFileSlots::kSlotCount; ++i) {
        open.push_back(slots.OpenFile("f" + std::to_string(i), TextFile::kModeWrite));
        ASSERT_NE(open.back(), nullptr);
        EXPECT_EQ(open.back()->GetSlotIndex(), i);
    }
    EXPECT_EQ(slots.OpenFile("one more", TextFile::kModeWrite), nullptr);
    slots.CloseFile(open[5]);
    EXPECT_EQ(slots.GetOpenFile(5), nullptr);
    // Slot 5 is the only free one, so the search has to pass the busy slots until it meets it.
    TextFile* again = slots.OpenFile("one more", TextFile::kModeWrite);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetSlotIndex(), 5);
    EXPECT_EQ(slots.GetOpenFile(5), again);
    EXPECT_EQ(slots.CloseFile(nullptr), 0);
}

TEST_F(TextFileSlotsTest, CursorMovesPastAClosedSlot)
{
    TextFile* first = slots.OpenFile("a", TextFile::kModeWrite);
    slots.CloseFile(first);
    // Slot 0 is free again and still not taken: the search starts behind the last slot used, not
    // at the lowest free one.
    EXPECT_EQ(slots.OpenFile("a", TextFile::kModeWrite)->GetSlotIndex(), 1);
}

TEST_F(TextFileSlotsTest, MissingFileInAReadModeTakesNoSlot)
{
    EXPECT_EQ(slots.OpenFile("missing", TextFile::kModeRead), nullptr);
    EXPECT_EQ(slots.OpenFile("missing", TextFile::kModeReadStream), nullptr);
    EXPECT_FALSE(slots.FileExists("missing"));
    // A failed open must not keep a slot, or sixteen missing files would use them up.
    for (int i = 0; i < TextFileSlots::kSlotCount; ++i)
        EXPECT_EQ(slots.GetOpenFile(i), nullptr);
}

TEST_F(TextFileSlotsTest, OpeningForWritingTruncates)
{
    Put("f.txt", "old");
    TextFile* file = slots.OpenFile("f.txt", TextFile::kModeWrite);
    // The size is taken after the truncation: 0, not the 3 bytes of "old".
    EXPECT_EQ(file->GetSizeAtOpen(), 0);
    EXPECT_TRUE(slots.IsEof(file));
    EXPECT_EQ(Contents("f.txt"), "");
}

TEST_F(TextFileSlotsTest, DeletingAnOpenFileClosesItsSlots)
{
    TextFile* reading = Open("abc");
    slots.DeleteFile("f.txt");
    EXPECT_FALSE(slots.FileExists("f.txt"));
    EXPECT_EQ(slots.GetOpenFile(reading->GetSlotIndex()), nullptr) << "no slot points at a freed file";
}

// What the store does to its files while two slots are open, one on "f.txt" and one on "g.txt".
struct ReleaseCase {
    const char* name;
    // The cases that go straight to the store ignore the argument: slots must also close when the
    // file is dropped without their help.
    std::function<void(TextFileSlots&)> act;
    bool fStaysOpen;
    bool gStaysOpen;
};

// Loads the image from a local copy through a stream that does not own it. The result is ignored,
// since the cases judge by the slots alone.
void LoadImage(const std::string& image)
{
    std::vector<uint8_t> copy(image.begin(), image.end());
    MemoryStream stream(copy.data(), int32_t(copy.size()), false);
    MemoryStreamReader in(&stream);
    GetVirtualFileStore()->Load(in);
}

class StoreReleaseTest : public StoreTest, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(StoreReleaseTest, ClosesTheSlotsOnTheFilesItLetsGo)
{
    Put("f.txt", "ff");
    Put("g.txt", "gg");
    TextFile* f = slots.OpenFile("f.txt", TextFile::kModeRead);
    TextFile* g = slots.OpenFile("g.txt", TextFile::kModeRead);
    ASSERT_TRUE(f && g);
    GetParam().act(slots);
    const struct {
        TextFile* slot;
        bool staysOpen;
        const char* text;
    } expected[] = {{f, GetParam().fStaysOpen, "ff"}, {g, GetParam().gStaysOpen, "gg"}};
    for (const auto& e : expected) {
        // Asks by index whether the slot is still in use; the pointer from OpenFile does not
        // become null when the slot closes.
        TextFile* open = slots.GetOpenFile(e.slot->GetSlotIndex());
        if (!e.staysOpen) {
            EXPECT_EQ(open, nullptr) << e.text << ": no slot points at a freed file";
            continue;
        }
        ASSERT_NE(open, nullptr) << e.text;
        EXPECT_EQ(slots.ReadString(open), e.text) << "the file it reads is still the store's";
    }
}

// A good image closes both slots even when it brings an f.txt of its own, since that replaces the
// file being read. The image that is just a zero word is valid too and empties the store. Cutting
// 5 bytes takes the 4 of the end marker and the last one of "new", so that load is refused and
// both slots stay open.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreReleaseTest,
    testing::Values(
        ReleaseCase{"DeleteOne", [](TextFileSlots& s) { s.DeleteFile("f.txt"); }, false, true},
        ReleaseCase{"DeleteMissing", [](TextFileSlots& s) { s.DeleteFile("h.txt"); }, true, true},
        ReleaseCase{"Clear", [](TextFileSlots&) { GetVirtualFileStore()->Clear(); }, false, false},
        ReleaseCase{"LoadImage", [](TextFileSlots&) { LoadImage(Image().record("f.txt", "new").end().bytes); },
                    false, false},
        ReleaseCase{"LoadEmptyImage", [](TextFileSlots&) { LoadImage(Image().i32(0).bytes); }, false, false},
        ReleaseCase{"DamagedImageChangesNothing",
                    [](TextFileSlots&) { LoadImage(Image().record("f.txt", "new").end().cut(5).bytes); }, true,
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
