/*
 * Exercises the text-file built-ins against an in-memory file store, reached through a table of
 * sixteen slots. The fixture creates the slots and binds them to the built-ins before each test,
 * then undoes both in reverse. Small helpers make the calls and turn strings, bytes and slot
 * numbers into short printable text, so a case can be a function returning a list of strings
 * beside the list expected. Most behaviour sits in that table; two separate tests cover a slot
 * reused under an old value and the built-ins without their hooks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gml/builtins/files/GMLFileHooks.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLVarHandle.h"
#include "host/shell/files/TextFileHooks.h"
#include "host/shell/files/TextFileSlots.h"
#include "host/shell/files/VirtualFile.h"
#include "host/shell/files/VirtualFileStore.h"
#include "tests/gml/runtime/GMLTestSupport.h"

namespace {

using gml::GMLResourceRef;
using gml::GMLVarHandle;

// ---- Calls as the generated code makes them, and what they leave, as short text ----

GMLVarHandle OpenRead(const std::u16string& name)
{
    // The built-in fills the handle passed to it, and takes the name by pointer, so a null name is
    // possible too.
    GMLVarHandle file;
    gml::file_text_open_read(file, &name);
    return file;
}

GMLVarHandle OpenWrite(const std::u16string& name)
{
    GMLVarHandle file;
    gml::file_text_open_write(file, &name);
    return file;
}

// The result points into the handle's value, so the handle has to outlive its use.
GMLResourceRef* Ref(const GMLVarHandle& file) { return file.ToTextFile(); }

// The slot a text-file value holds; -1 for a null one.
int32_t Slot(const GMLVarHandle& file) { return Ref(file) ? Ref(file)->GetIndex() : -1; }

void Write(const GMLVarHandle& file, const std::u16string& text) { gml::file_text_write_string(Ref(file), &text); }

void WriteWide(const GMLVarHandle& file, const std::u16string& text)
{
    gml::file_text_write_wide_string(Ref(file), &text);
}

// Printable ASCII as it is, every other unit as \u<hex>.
std::string Shown(const std::u16string& text)
{
    std::string shown;
    for (char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F) {
            shown.push_back(char(unit));
        } else {
            // Six characters and the terminator need seven bytes, so eight are enough for a 16-bit
            // unit.
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", unsigned(unit));
            shown += code;
        }
    }
    return shown;
}

// The store's bytes of a file, printable ASCII as it is and every other byte as \x<hex>; "<missing>" for none.
std::string Bytes(const std::string& name)
{
    // Goes straight to the store, past slots and hooks, so it can look at a file still open for
    // writing or after the hooks are emptied.
    VirtualFile* file = GetVirtualFileStore()->OpenForRead(name);
    if (!file)
        return "<missing>";
    std::string shown;
    for (int32_t i = 0; i < file->GetSize(); ++i) {
        const uint8_t byte = file->GetData()[i];
        if (byte >= 0x20 && byte < 0x7F) {
            shown.push_back(char(byte));
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", unsigned(byte));
            shown += code;
        }
    }
    return shown;
}

// A file of these bytes in the store, as the save image would have brought it.
void Put(const std::string& name, const std::string& bytes)
{
    // Reserve makes room, the copy fills it, and Advance then makes the size cover the copied
    // bytes. A failed reserve ends only this helper, not the calling case.
    VirtualFile* file = GetVirtualFileStore()->Create(name);
    ASSERT_TRUE(file->Reserve(bytes.size()));
    // memcpy must not be given a null pointer even for zero bytes, and an empty file may have no
    // buffer.
    if (!bytes.empty())
        std::memcpy(file->GetData(), bytes.data(), bytes.size());
    file->Advance(int32_t(bytes.size()));
}

std::string Read(const GMLVarHandle& file) { return Shown(gml::file_text_read_string(Ref(file))); }
std::string ReadWide(const GMLVarHandle& file) { return Shown(gml::file_text_read_wide_string(Ref(file))); }
std::string Eof(const GMLVarHandle& file) { return gml::file_text_eof(Ref(file)) ? "eof" : "more"; }

// The slots (and with them the one store) for each test, bound to the built-ins.
class FilesTest : public gmltest::GMLValueTest {
protected:
    void SetUp() override
    {
        // The slots must exist before their address is installed.
        GMLValueTest::SetUp();
        m_slots = std::make_unique<TextFileSlots>();
        InstallTextFileHooks(m_slots.get());
    }
    void TearDown() override
    {
        // Unbound before the slots are destroyed, so the built-ins are never left with a dangling
        // pointer.
        InstallTextFileHooks(nullptr);
        m_slots.reset();
        GMLValueTest::TearDown();
    }

private:
    std::unique_ptr<TextFileSlots> m_slots;
};

// ---- One table over the edge cases: each row runs its calls and tells what it saw ----

struct FileCase {
    // A table row. The cases often read, test for the end and read again inside one braced list;
    // that is sound because C++ evaluates the elements of such a list from left to right. Turning
    // one into ordinary function arguments would lose that order.
    const char* name;
    std::vector<std::string> (*run)();
    std::vector<std::string> expected;
};

// Lets a failing test print the row's name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const FileCase& row) { return out << row.name; }

class FileCaseTest : public FilesTest, public testing::WithParamInterface<FileCase> {};

TEST_P(FileCaseTest, Runs)
{
    EXPECT_EQ(GetParam().run(), GetParam().expected);
}

const FileCase kFileCases[] = {
    {"OneLeadingBackslashNamesTheSameFileTwoKeepOne",
     [] {
         // One leading backslash is dropped, so this creates stats.sav. With two, one remains in
         // the name, and no such file is in the store.
         GMLVarHandle file = OpenWrite(u"\\stats.sav");
         Write(file, u"x");
         gml::file_text_close(Ref(file));
         GMLVarHandle plain = OpenRead(u"stats.sav");
         return std::vector<std::string>{Bytes("stats.sav"), Read(plain),
                                         gml::file_exists(u"\\stats.sav") ? "one" : "-",
                                         gml::file_exists(u"\\\\stats.sav") ? "two" : "not two",
                                         std::to_string(Slot(OpenRead(u"\\\\stats.sav")))};
     },
     {"x", "x", "one", "not two", "-1"}},
    {"ReadStringLeavesTheLineEndForReadln",
     [] {
         // The file holds "12" and a line end. After the text is read the line end is still ahead,
         // hence "more"; only readln brings the position to the end.
         GMLVarHandle out = OpenWrite(u"n.txt");
         Write(out, u"12");
         gml::file_text_writeln(Ref(out));
         gml::file_text_close(Ref(out));
         GMLVarHandle in = OpenRead(u"n.txt");
         std::vector<std::string> seen{Read(in), Eof(in)};
         gml::file_text_readln(Ref(in));
         seen.push_back(Eof(in));
         return seen;
     },
     {"12", "more", "eof"}},
    // The line end stays unread, so a second read_string in a row stops at once at it; readln moves past it.
    {"ReadStringNeverConsumesTheLineEnd",
     [] {
         Put("ab.txt", "a\nb");
         GMLVarHandle in = OpenRead(u"ab.txt");
         std::vector<std::string> seen{Read(in), Read(in)};
         gml::file_text_readln(Ref(in));
         seen.push_back(Read(in));
         seen.push_back(Eof(in));
         return seen;
     },
     {"a", "", "b", "eof"}},
    {"RealsCarrySinglePrecisionAndLettersReadAsZero",
     [] {
         // 0.1 passes through a float, whose nearest value prints as 0.10000000149011612; a double
         // would give 0.10000000000000001. On the third line parsing stops at the x after -25, and
         // readln skips what is left.
         Put("r.txt", "0.1\nabc\n-2.5e1x\n");
         GMLVarHandle in = OpenRead(u"r.txt");
         std::vector<std::string> seen;
         for (int i = 0; i < 3; ++i) {
             char text[32];
             std::snprintf(text, sizeof text, "%.17g", gml::file_text_read_real(Ref(in)));
             seen.push_back(text);
             gml::file_text_readln(Ref(in));
         }
         return seen;
     },
     {"0.10000000149011612", "0", "-25"}},
    {"ALongLineComesInPiecesOf1023Bytes",
     [] {
         // 1500 characters come back as 1023 and then 477. The second piece stops at the line end,
         // so one readln is enough to reach "end".
         std::string text(1500, 'x');
         text += "\nend";
         Put("long.txt", text);
         GMLVarHandle in = OpenRead(u"long.txt");
         std::vector<std::string> seen;
         seen.push_back(std::to_string(gml::file_text_read_string(Ref(in)).size()));
         seen.push_back(std::to_string(gml::file_text_read_string(Ref(in)).size()));
         gml::file_text_readln(Ref(in));
         seen.push_back(Read(in));
         return seen;
     },
     {"1023", "477", "end"}},
    {"NarrowTextKeepsLowBytesAndReadsBackUnsigned",
     [] {
         GMLVarHandle out = OpenWrite(u"e.txt");
         // Only the low byte of each unit is stored: 00e9 becomes e9, and 0142 becomes 42, the
         // letter B, for good. Reading back e9 as a signed byte would give ffe9 instead of 00e9.
         Write(out, u"caf\u00e9 \u0142");
         gml::file_text_close(Ref(out));
         GMLVarHandle in = OpenRead(u"e.txt");
         return std::vector<std::string>{Bytes("e.txt"), Read(in)};
     },
     {"caf\\xe9 B", "caf\\u00e9 B"}},
    {"WideLinesRoundTripAndTheirLineEndIsConsumed",
     [] {
         // No readln stands between the two wide reads: unlike the narrow read, each takes its
         // line end along, and the second therefore reaches the end of the file.
         GMLVarHandle out = OpenWrite(u"w.txt");
         WriteWide(out, u"h\u00e9\u0142\u4e2d");
         gml::file_text_writeln(Ref(out));
         WriteWide(out, u"two");
         gml::file_text_writeln(Ref(out));
         gml::file_text_close(Ref(out));
         GMLVarHandle in = OpenRead(u"w.txt");
         return std::vector<std::string>{ReadWide(in), ReadWide(in), Eof(in)};
     },
     {"h\\u00e9\\u0142\\u4e2d", "two", "eof"}},
    {"AWideReadStopsAtTheUnitLimitBeforeItsLineEnd",
     [] {
         GMLVarHandle out = OpenWrite(u"wl.txt");
         // Exactly as many units as one read returns, so the first read stops short of the line
         // end. The next finds only that, gives an empty string and consumes it.
         WriteWide(out, std::u16string(1023, u'w'));
         gml::file_text_writeln(Ref(out));
         gml::file_text_close(Ref(out));
         GMLVarHandle in = OpenRead(u"wl.txt");
         const size_t first = gml::file_text_read_wide_string(Ref(in)).size();
         return std::vector<std::string>{std::to_string(first), Eof(in), ReadWide(in), Eof(in)};
     },
     {"1023", "more", "", "eof"}},
    {"AWideReadPassesOverALoneLastByte",
     [] {
         // The length is passed because the literal would otherwise be cut at its zero byte. The
         // first two bytes form the unit 'a'; the third has no partner, so it yields no text, yet
         // the file counts as read to its end.
         Put("odd.txt", std::string("a\0b", 3));
         GMLVarHandle in = OpenRead(u"odd.txt");
         return std::vector<std::string>{ReadWide(in), Eof(in), ReadWide(in)};
     },
     {"a", "eof", ""}},
    {"AClosedValueAnswersNothingAndChangesNothing",
     [] {
         Put("c.txt", "7\n");
         GMLVarHandle in = OpenRead(u"c.txt");
         // From here the value's slot is closed: writes are dropped, reads give empty text or 0,
         // the end is reported as not reached, and a second close returns 0. The stored bytes stay
         // as they were.
         gml::file_text_close(Ref(in));
         Write(in, u"more");
         WriteWide(in, u"more");
         gml::file_text_writeln(Ref(in));
         gml::file_text_readln(Ref(in));
         char real[16];
         std::snprintf(real, sizeof real, "%g", gml::file_text_read_real(Ref(in)));
         return std::vector<std::string>{Read(in), ReadWide(in), real, Eof(in),
                                         std::to_string(gml::file_text_close(Ref(in))), Bytes("c.txt")};
     },
     {"", "", "0", "more", "0", "7\\x0a"}},
    {"TheNextOpenTakesTheFirstFreeSlotFromTheCursor",
     [] {
         std::vector<GMLVarHandle> files;
         for (int i = 0; i < 4; ++i)
             files.push_back(OpenWrite(u"f" + std::u16string(1, char16_t(u'0' + i))));
         // Slots 0 to 3 were handed out and slot 1 is free again, but the search goes on from
         // after the last one given, so the next open gets 4.
         gml::file_text_close(Ref(files[1]));
         return std::vector<std::string>{std::to_string(Slot(files[3])), std::to_string(Slot(OpenWrite(u"next")))};
     },
     {"3", "4"}},
    {"WithFifteenOpenTheOneFreeSlotIsFoundAndASeventeenthIsNull",
     [] {
         std::vector<GMLVarHandle> files;
         for (int i = 0; i < 16; ++i)
             files.push_back(OpenWrite(u"f" + std::u16string(1, char16_t(u'a' + i))));
         for (int i = 0; i < 5; ++i) // the cursor moves on past slot 5
             gml::file_text_close(Ref(OpenWrite(u"more")));
         // Now slot 9 alone is free, so the next open has to find it wherever its search begins,
         // and the one after that finds none.
         gml::file_text_close(Ref(files[9]));
         const int32_t free = Slot(OpenWrite(u"free"));
         // With the table full the value is still of the text-file kind but holds no slot, and no
         // empty file is left behind in the store.
         GMLVarHandle seventeenth = OpenWrite(u"seventeenth");
         return std::vector<std::string>{std::to_string(free), std::to_string(Slot(seventeenth)),
                                         seventeenth.GetType() == gml::eGMLVarType_TextFile ? "text file" : "-",
                                         gml::file_exists(u"seventeenth") ? "made" : "not made"};
     },
     {"9", "-1", "text file", "not made"}},
    {"AMissingFileOrAnEmptyNameOpensNothing",
     [] {
         // A null name, an empty one and a lone backslash, which strips to nothing, are all
         // refused. The store's file count is taken last, so 0 shows that none of the attempts
         // created anything.
         const std::u16string* none = nullptr;
         GMLVarHandle nameless;
         gml::file_text_open_write(nameless, none);
         return std::vector<std::string>{
             std::to_string(Slot(OpenRead(u"absent.txt"))), std::to_string(Slot(OpenWrite(u""))),
             std::to_string(Slot(OpenWrite(u"\\"))), std::to_string(Slot(nameless)),
             std::to_string(Slot(OpenRead(u""))), gml::file_exists(u"") ? "exists" : "no file",
             std::to_string(GetVirtualFileStore()->GetFiles().size())};
     },
     {"-1", "-1", "-1", "-1", "-1", "no file", "0"}},
    {"AValueOutsideTheSlotsIsNoFile",
     [] {
         // This file takes slot 0, which is where 16 would land if indices wrapped round. Its
         // staying empty shows that -1 and 16, just outside 0 to 15, are rejected rather than
         // mapped onto a slot.
         GMLVarHandle open = OpenWrite(u"o.txt");
         GMLResourceRef low(-1);
         GMLResourceRef high(16);
         const std::u16string text = u"zz";
         gml::file_text_write_string(&low, &text);
         gml::file_text_write_string(&high, &text);
         gml::file_text_close(&high);
         return std::vector<std::string>{Bytes("o.txt"), gml::file_text_eof(&low) ? "eof" : "more",
                                         Shown(gml::file_text_read_string(&high))};
     },
     {"", "more", ""}},
    {"ExistsAndDeleteGoByTheStrippedName",
     [] {
         // Stored without the backslash but deleted with it. Deleting an empty or absent name must
         // leave the other file alone.
         Put("skip", "");
         Put("keep", "k");
         std::vector<std::string> seen{gml::file_exists(u"\\skip") ? "there" : "gone"};
         gml::file_delete(u"\\skip");
         gml::file_delete(u"");
         gml::file_delete(u"absent");
         seen.push_back(gml::file_exists(u"skip") ? "there" : "gone");
         seen.push_back(Bytes("keep"));
         return seen;
     },
     {"there", "gone", "k"}},
    {"AFileOpenedForWritingExistsAtOnceAndIsEmptiedWhenReopened",
     [] {
         // Neither file is closed before the checks: the new one is already visible, and the old
         // contents go at the open, not at the first write.
         Put("old.txt", "old contents");
         GMLVarHandle fresh = OpenWrite(u"new.txt");
         GMLVarHandle again = OpenWrite(u"old.txt");
         return std::vector<std::string>{gml::file_exists(u"new.txt") ? "new" : "-", Bytes("old.txt"), Eof(again)};
     },
     {"new", "", "eof"}},
};

// Each row becomes a test of its own, named after the row, so names must be unique and usable as
// identifiers.
INSTANTIATE_TEST_SUITE_P(FileBuiltins, FileCaseTest, testing::ValuesIn(kFileCases),
                         [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// A value refers to its slot, not to the file it was opened on: once the slot is reused, it reads the new file.
TEST_F(FilesTest, AValueNamesWhateverItsSlotHoldsNow)
{
    Put("first", "one\n");
    Put("second", "two\n");
    GMLVarHandle first = OpenRead(u"first");
    gml::file_text_close(Ref(first));
    // Each open takes the next slot even though earlier ones are free again: fifteen of them use 1
    // to 15, and the following open comes back to 0.
    for (int i = 0; i < 15; ++i) // round the table back to slot 0
        gml::file_text_close(Ref(OpenWrite(u"pass")));
    GMLVarHandle second = OpenRead(u"second");
    // Asserted, since the read below proves nothing unless both values share a slot.
    ASSERT_EQ(Slot(second), Slot(first));
    EXPECT_EQ(Read(first), "two");
}

// Without the slots (before the application made them, after it let them go) no file exists or opens.
TEST_F(FilesTest, WithoutTheSlotsNothingOpensOrExists)
{
    Put("there", "x");
    // Only the hooks are emptied; the fixture's slots and the store live on, so the bytes can
    // still be checked to show that the delete did nothing.
    gml::FileHooks() = gml::GMLFileHooks();
    EXPECT_EQ(Slot(OpenRead(u"there")), -1);
    EXPECT_FALSE(gml::file_exists(u"there"));
    gml::file_delete(u"there");
    EXPECT_EQ(Bytes("there"), "x");
}

} // namespace
