// The collision event and mask tables: what our writers write reads back as the game's data says, and damaged
// files are reported, read nothing past their end, and lose only the damaged record when the damage is local.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "engine/core/base/PTTYCallback.h"
#include "gml/runtime/values/GMLMath.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/world/collisions/CollisionManager.h"
#include "host/world/collisions/CollisionMaskTable.h"
#include "tools/data/CollisionEventsWriter.h"
#include "tools/data/CollisionMasksWriter.h"
#include "tools/data/CollisionTableSeeds.h"
#include "tools/data/DataBytes.h"

namespace {

// Keeps each message in memory instead of printing it and drops the integer argument. Tests can
// then tell that a good table read silently and that a damaged one was reported.
class Quiet : public Quelm::PTTYCallback {
public:
    void print(int32_t, const char* text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

class CollisionTablesTest : public testing::Test {
protected:
    // The callback is global, so the previous one is kept here and put back in TearDown, before
    // the fixture and its tty are destroyed. Otherwise the global pointer would outlive the object
    // it points to.
    void SetUp() override { m_previous = Quelm::setTTYCallback(&tty); }
    void TearDown() override { Quelm::setTTYCallback(m_previous); }

    // Parses the bytes as an event table under the name "events.bin", which the damage tests look
    // for in the message. Calling it twice in one test reads the second table into the same
    // manager.
    bool ReadEvents(const std::vector<uint8_t>& bytes)
    {
        FileReader reader;
        reader.OpenBytes(bytes.data(), int32_t(bytes.size()));
        return manager->ReadCollisionEvents(reader, "events.bin");
    }

    bool ReadMasks(const std::vector<uint8_t>& bytes)
    {
        FileReader reader;
        reader.OpenBytes(bytes.data(), int32_t(bytes.size()));
        return manager->GetMaskTable().Read(reader, "masks.bin");
    }

    Quiet tty;
    GMKDataManager data;
    // Declared after data, which it is built from, so it is also destroyed before data.
    std::unique_ptr<CollisionManager> manager = std::make_unique<CollisionManager>(data);

private:
    Quelm::PTTYCallback* m_previous = nullptr;
};

std::vector<uint8_t> ints(std::initializer_list<int32_t> values)
{
    DataBytes out;
    for (int32_t value : values)
        out.Int(value);
    return out.Take();
}

TEST(SineTable, EntriesEqualTheTableFormulaBitForBit)
{
    const auto& table = gml::SineTable();
    for (int32_t i = 0; i < gml::kSineTableSize; ++i) {
        // The angle is 2 * pi * i / 4096, so i = 1024 gives pi / 2. The order of the
        // multiplications matters because the comparison is of bit patterns: a rounding difference
        // in the last place, or -0.0 for 0.0, fails.
        const double expected = std::sin(double(i + i) * 3.141592653589793 * 0.000244140625);
        ASSERT_EQ(std::bit_cast<uint64_t>(table[size_t(i)]), std::bit_cast<uint64_t>(expected)) << "entry " << i;
    }
    gml::BuildSineTable();
    gml::FreeSineTable();
    EXPECT_EQ(&gml::SineTable(), &table) << "building and freeing leave the one table readable";
}

TEST_F(CollisionTablesTest, EventEntriesFillListsAndEmptyCountsLeaveThem)
{
    ASSERT_TRUE(ReadEvents(WriteCollisionEvents({{0, {25, 9}}, {8, {}}})));
    EXPECT_EQ(manager->GetEventList(0), (std::vector<int32_t>{25, 9}));
    EXPECT_TRUE(manager->GetEventList(8).empty());
    EXPECT_TRUE(manager->GetEventList(-1).empty());
    EXPECT_TRUE(manager->GetEventList(876).empty());

    // k <= 0 reads nothing more and keeps what an earlier entry gave; a later entry replaces.
    ASSERT_TRUE(ReadEvents(ints({4, 3, 2, 1, 2, 3, -4, 5, 1, 875, 5, 1, 7})));
    // The table holds a count of 4, then an object, a number k and k events for each entry. Object
    // 3 gets {1, 2}, and its second entry with k = -4 leaves that alone. Object 5 gets {875}, then
    // {7} in its place.
    EXPECT_EQ(manager->GetEventList(3), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(manager->GetEventList(5), (std::vector<int32_t>{7}));
    EXPECT_TRUE(tty.messages.empty());
}

TEST_F(CollisionTablesTest, MaskPixelsLieWhereTheFormatSays)
{
    // Width 10, 2 bytes per row, height 3, two frames: 12 bytes; pixel (9, 2) of frame 1 is bit 1 of byte 11.
    CollisionMaskSource source{12, 10, 3, 0, {{"..........", "..........", ".........."},
                                               {"..........", "..........", ".........#"}}};
    const std::vector<uint8_t> bits = PackCollisionMaskBits(source);
    // A row of 10 pixels needs 2 bytes, so a frame takes 6. Pixel (9, 2) of frame 1 lies in byte 1
    // * 6 + 2 * 2 + 9 / 8 = 11, and 9 % 8 = 1 gives the value 0x02, counting bits from the lowest.
    ASSERT_EQ(bits.size(), size_t(2 * 3 * 2));
    for (size_t i = 0; i < bits.size(); ++i)
        EXPECT_EQ(bits[i], i == 11 ? 0x02 : 0x00) << "byte " << i;

    ASSERT_TRUE(ReadMasks(WriteCollisionMasks({source})));
    const CollisionMaskEntry* entry = manager->GetMask(12);
    ASSERT_TRUE(entry && entry->valid && entry->mask);
    EXPECT_EQ(entry->mask->bytesPerRow, 2);
    EXPECT_TRUE(entry->mask->IsSolid(1, 9, 2));
    EXPECT_FALSE(entry->mask->IsSolid(0, 9, 2));
    // Without a check on the frame, frame 2 would index byte 2 * 6 + 5 = 17 of 12, and frame -1
    // would index byte -1.
    EXPECT_FALSE(entry->mask->IsSolid(2, 9, 2)) << "a frame the mask does not have holds no pixel";
    EXPECT_FALSE(entry->mask->IsSolid(-1, 9, 2)) << "a negative frame reads nothing before the bits";
}

TEST_F(CollisionTablesTest, GetMaskGivesNullOutsideTheSpritesAndForSpritesWithout)
{
    // Both records are for sprite 5 and differ in width, 1 and 2, so the width tells which one a
    // lookup returns.
    ASSERT_TRUE(ReadMasks(WriteCollisionMasks({{5, 1, 1, 0, {{"#"}}}, {5, 2, 1, 0, {{"##"}}}})));
    EXPECT_EQ(manager->GetMask(-1), nullptr);
    EXPECT_EQ(manager->GetMask(1508), nullptr);
    EXPECT_EQ(manager->GetMask(6), nullptr);
    ASSERT_NE(manager->GetMask(5), nullptr);
    EXPECT_EQ(manager->GetMask(5)->mask->width, 2) << "of two masks for a sprite, the later is found";
}

// --- damaged tables ---------------------------------------------------------------------------------------------

struct DamageCase {
    // Also the suffix of the generated test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    bool masks;                 // which reader
    std::vector<uint8_t> bytes; // the file
    // In ascending order, because the test collects the survivors by counting ids upwards and
    // compares whole vectors.
    std::vector<int32_t> kept;  // objects with a list, or sprites with a mask, afterwards
};

// A sound record without a table around it: the writer's output for one mask, less the 4-byte
// count at its start. masksOf puts such records behind a count of its own.
std::vector<uint8_t> goodMask(int32_t sprite)
{
    std::vector<uint8_t> one = WriteCollisionMasks({{sprite, 3, 1, 0, {{"#.#"}}}});
    return {one.begin() + 4, one.end()};
}

// A mask header and `bits` bytes after it.
std::vector<uint8_t> rawMask(int32_t sprite, int32_t bytesPerRow, int32_t width, int32_t height, int32_t frames,
                             size_t bits)
{
    // The header fields are written as given and need not agree with `bits`, which is how a case
    // claims more data than it carries.
    std::vector<uint8_t> bytes = ints({sprite, bytesPerRow, width, height, frames});
    bytes.insert(bytes.end(), bits, 0x5a);
    return bytes;
}

// The count is not derived from the parts, so a case can announce 100 masks and supply one.
std::vector<uint8_t> masksOf(int32_t count, std::initializer_list<std::vector<uint8_t>> parts)
{
    DataBytes out;
    out.Int(count);
    for (const auto& part : parts)
        out.Raw(part);
    return out.Take();
}

// Damage is local when the record's length can still be worked out: object 876 with k = 2 is
// stepped over, and object 9 after it is read. With k = 100 and one value left, no next record can
// be found, so reading ends and the earlier entries stay. A total count that is negative or too
// large for the file keeps nothing, not even a whole first record.
std::vector<DamageCase> DamageCases()
{
    // Mask sizes are bytesPerRow * height * frames. Nine pixels in a 1-byte row is wrong, yet the
    // size of 1 byte still leads to the next mask. The header 4, 30, 100, 2 claims 800 bytes where
    // 10 follow. Three factors of 0x40000000 make 2^90, which wraps to 0 in 32 bits and would look
    // like an empty mask that fits.
    return {
        {"EventObjectOutsideLosesOnlyItsEntry", false, ints({3, 1, 1, 2, 876, 2, 3, 4, 9, 1, 8}), {1, 9}},
        {"EventObjectNegativeLosesOnlyItsEntry", false, ints({2, -1, 1, 2, 4, 1, 3}), {4}},
        {"EventListPastTheEndKeepsWhatCameBefore", false, ints({2, 1, 1, 2, 3, 100, 4}), {1}},
        {"EventCountPastTheEnd", false, ints({1000, 1, 1, 2}), {}},
        {"EventCountNegative", false, ints({-1, 1, 1, 2}), {}},
        {"EventEntryCutShort", false, ints({2, 1, 1, 2, 3}), {1}},
        {"EventCountCutShort", false, {1, 0}, {}},
        {"MaskSpriteOutsideLosesOnlyItsMask", true,
         masksOf(3, {goodMask(1), rawMask(1508, 1, 8, 2, 1, 2), goodMask(2)}), {1, 2}},
        {"MaskSpriteNegativeLosesOnlyItsMask", true,
         masksOf(3, {goodMask(1), rawMask(-1, 1, 8, 2, 1, 2), goodMask(2)}), {1, 2}},
        {"MaskWithoutFramesLosesOnlyItsMask", true, masksOf(3, {goodMask(1), rawMask(6, 1, 8, 2, 0, 0), goodMask(2)}),
         {1, 2}},
        {"MaskRowsShorterThanTheWidth", true, masksOf(3, {goodMask(1), rawMask(6, 1, 9, 1, 1, 1), goodMask(2)}),
         {1, 2}},
        {"MaskBitsPastTheEndKeepWhatCameBefore", true, masksOf(2, {goodMask(1), rawMask(6, 4, 30, 100, 2, 10)}), {1}},
        {"MaskSizeOverflowingInt32", true, masksOf(1, {ints({6, 0x40000000, 8, 0x40000000, 0x40000000})}), {}},
        {"MaskNegativeHeight", true, masksOf(2, {goodMask(1), rawMask(6, 1, 8, -2, 1, 0)}), {1}},
        {"MaskCountPastTheEnd", true, masksOf(100, {goodMask(1)}), {}},
        {"MaskCountNegative", true, masksOf(-5, {goodMask(1)}), {}},
        {"MaskHeaderCutShort", true, masksOf(2, {rawMask(1, 1, 8, 10, 1, 10), ints({6, 1, 8})}), {1}},
    };
}

// Joins the fixture's readers with the parameter, so each case runs on a fresh manager and an
// empty message list.
class CollisionTableDamageTest : public CollisionTablesTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(CollisionTableDamageTest, IsReportedAndKeepsOnlyUndamagedRecords)
{
    const DamageCase& c = GetParam();
    // Exactly the file's bytes on the heap: under ASan a read past them is caught.
    const bool read = c.masks ? ReadMasks(c.bytes) : ReadEvents(c.bytes);
    EXPECT_FALSE(read);
    // Must stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(tty.messages.empty()) << "a damaged table is reported";
    EXPECT_NE(tty.messages.front().find(c.masks ? "masks.bin" : "events.bin"), std::string::npos)
        << "the message names the file: " << tty.messages.front();
    std::vector<int32_t> kept;
    // The bound is the sprite range. It serves events too, because GetEventList gives an empty
    // list for ids past the objects.
    for (int32_t i = 0; i < 1508; ++i) {
        if (c.masks ? manager->GetMask(i) != nullptr : !manager->GetEventList(i).empty())
            kept.push_back(i);
    }
    EXPECT_EQ(kept, c.kept);
}

INSTANTIATE_TEST_SUITE_P(Collision, CollisionTableDamageTest, testing::ValuesIn(DamageCases()),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(CollisionTablesTest, EverySeedReadsWithoutFaultUnlessNamedDamaged)
{
    const std::vector<CollisionTableSeed> seeds = CollisionTableSeeds();
    ASSERT_FALSE(seeds.empty());
    for (const CollisionTableSeed& seed : seeds) {
        // The first byte of a seed names the table kind and is not part of the file, so it is cut
        // off before reading.
        const std::vector<uint8_t> file(seed.bytes.begin() + 1, seed.bytes.end());
        const bool read = seed.bytes[0] == uint8_t(CollisionTableKind::Masks) ? ReadMasks(file) : ReadEvents(file);
        // rfind with position 0 matches only at the start of the name, so the right side is true
        // for seeds without the "damaged_" prefix, and those must read successfully.
        EXPECT_EQ(read, seed.name.rfind("damaged_", 0) != 0)
            << seed.name << (tty.messages.empty() ? "" : ": " + tty.messages.back());
    }
}

} // namespace
