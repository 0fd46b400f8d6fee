#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/cluster/PPackedFixups.h"

using namespace Quelm;
using namespace Quelm::PSerialization::PBinary;

namespace {

PInstanceListHeader listOf(uint32_t n, uint32_t pointers, uint32_t arrays = 0)
{
    PInstanceListHeader h;
    h.m_count = n;
    h.m_pointerFixupCount = pointers;
    h.m_arrayFixupCount = arrays;
    return h;
}

std::vector<uint32_t> objectsOf(const std::vector<PArrayFixup>& r)
{
    std::vector<uint32_t> o;
    for (auto& f : r)
        o.push_back(f.m_object);
    return o;
}

} // namespace

TEST(PackedFixups, ExamplesOfTheEncoding)
{
    // One object, kind 5: the index is implied. u = 3 names user fix-up 2 and leaves the target at 0.
    {
        const uint8_t bytes[] = {PFIXUP_GROUP_EXPLICIT, 0x02 /* member 1 rotated */, 1, 3, 9};
        PInstanceListHeader h = listOf(1, 1);
        PPointerFixup out{};
        ASSERT_EQ(decodePointerFixups(bytes, sizeof bytes, &h, 1, &out, 1), PRESULT_OK);
        EXPECT_EQ(out.m_member, 1u);
        EXPECT_EQ(out.m_object, 0u);
        EXPECT_EQ(out.m_userFixup, 2u);
        EXPECT_EQ(out.m_targetObject, 0u);
        EXPECT_EQ(out.m_element, 9u);
    }
    // Kind 4 with n = 9: two mask bytes, bits 0 and 8 select objects 0 and 8, then two value sets.
    {
        const uint8_t bytes[] = {PFIXUP_GROUP_BITMASK, 0, 0x01, 0x01, 5, 50, 6, 60};
        PInstanceListHeader h = listOf(9, 0, 2);
        std::vector<PArrayFixup> out(2);
        ASSERT_EQ(decodeArrayFixups(bytes, sizeof bytes, &h, 1, PArrayTable::Arrays, out.data(), 2), PRESULT_OK);
        EXPECT_EQ(objectsOf(out), (std::vector<uint32_t>{0, 8}));
        EXPECT_EQ(out[1].m_count, 6u);
        EXPECT_EQ(out[1].m_offset, 60u);
    }
    // Kind 3 with n = 5 excluding 1 and 3.
    {
        const uint8_t bytes[] = {PFIXUP_GROUP_ALL_BUT, 0, 2, 1, 3, 1, 0, 2, 0, 3, 0};
        PInstanceListHeader h = listOf(5, 0, 3);
        std::vector<PArrayFixup> out(3);
        ASSERT_EQ(decodeArrayFixups(bytes, sizeof bytes, &h, 1, PArrayTable::Arrays, out.data(), 3), PRESULT_OK);
        EXPECT_EQ(objectsOf(out), (std::vector<uint32_t>{0, 2, 4}));
        EXPECT_EQ(out[2].m_count, 3u);
    }
    // 300 objects: list indices are varints, 200 is 0xC8 0x01.
    {
        const uint8_t bytes[] = {PFIXUP_GROUP_LIST, 0, 1, 0xC8, 0x01, 4, 8};
        PInstanceListHeader h = listOf(300, 0, 1);
        PArrayFixup out{};
        ASSERT_EQ(decodeArrayFixups(bytes, sizeof bytes, &h, 1, PArrayTable::Arrays, &out, 1), PRESULT_OK);
        EXPECT_EQ(out.m_object, 200u);
    }
    // Kind 1 over 4 objects: a list subgroup (0, 1), then a run subgroup (2, step 1, count 2).
    {
        const uint8_t bytes[] = {PFIXUP_GROUP_SUBGROUPS, 0, PFIXUP_GROUP_LIST, 7, 70, 2, 0, 1,
                                 PFIXUP_GROUP_RUN, 8, 80, 2, 1, 2};
        PInstanceListHeader h = listOf(4, 0, 4);
        std::vector<PArrayFixup> out(4);
        ASSERT_EQ(decodeArrayFixups(bytes, sizeof bytes, &h, 1, PArrayTable::Arrays, out.data(), 4), PRESULT_OK);
        EXPECT_EQ(objectsOf(out), (std::vector<uint32_t>{0, 1, 2, 3}));
        EXPECT_EQ(out[1].m_count, 7u);
        EXPECT_EQ(out[2].m_count, 8u);
    }
    // Option bit 3 in an array table: no element count (it stays 0), the data offset still follows.
    {
        const uint8_t bytes[] = {PFIXUP_GROUP_ALL | PFIXUP_OPTION_NO_COUNT, 0, 12, 16};
        PInstanceListHeader h = listOf(2, 0, 2);
        std::vector<PArrayFixup> out(2);
        ASSERT_EQ(decodeArrayFixups(bytes, sizeof bytes, &h, 1, PArrayTable::Arrays, out.data(), 2), PRESULT_OK);
        EXPECT_EQ(out[1].m_count, 0u);
        EXPECT_EQ(out[1].m_offset, 16u);
    }
    // Rotated member references: a byte offset with bit 31 set encodes small.
    {
        const uint8_t bytes[] = {PFIXUP_GROUP_ALL, 0x11 /* rotl(0x80000008) */, 1, 2};
        PInstanceListHeader h = listOf(1, 0, 1);
        PArrayFixup out{};
        ASSERT_EQ(decodeArrayFixups(bytes, sizeof bytes, &h, 1, PArrayTable::Arrays, &out, 1), PRESULT_OK);
        EXPECT_EQ(out.m_member, 0x80000008u);
    }
}

TEST(PackedFixups, CorruptTablesFailInsteadOfReportingSuccess)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t n, count;
    } cases[] = {
        {"unknown kind", {7, 0, 1, 1}, 1, 1},
        {"overrun", {PFIXUP_GROUP_ALL, 0, 1}, 1, 1},
        {"index past the list", {PFIXUP_GROUP_LIST, 0, 1, 5, 1, 1}, 2, 1},
        {"more records than counted", {PFIXUP_GROUP_ALL, 0, 1, 1, 1, 1}, 2, 1},
        {"bytes left over", {PFIXUP_GROUP_ALL, 0, 1, 1, 0}, 1, 1},
        {"unknown subgroup kind", {PFIXUP_GROUP_SUBGROUPS, 0, 5, 1, 1, 1, 0}, 1, 1},
        {"overlong varint", {PFIXUP_GROUP_ALL, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0}, 1, 1},
        {"count past the table", {PFIXUP_GROUP_ALL, 0, 1, 1}, 1, 100},
    };
    for (const Case& c : cases) {
        PInstanceListHeader h = listOf(c.n, 0, c.count);
        std::vector<PArrayFixup> out(c.count);
        EXPECT_EQ(decodeArrayFixups(c.bytes.data(), uint32_t(c.bytes.size()), &h, 1, PArrayTable::Arrays, out.data(),
                                    c.count),
                  PRESULT_CORRUPT_DATA)
            << c.name;
    }
}

// Every group kind with indices out of order, repeated or past the list, more records than the list's count, and
// cut short, in both record sizes: each fails with 6 and writes nothing past its records (the output is exactly
// the count long, so a stray write shows under the sanitizers).
TEST(PackedFixups, DamagedGroupsOfEveryKindFailWithoutWritingPastTheirRecords)
{
    struct Case {
        const char* name;
        uint32_t n, count;
        std::vector<uint8_t> objects; // the group after its member byte, without values
    } cases[] = {
        {"all but, descending exclusions", 3, 1, {PFIXUP_GROUP_ALL_BUT, 2, 2, 1}},
        {"all but, repeated exclusion", 4, 2, {PFIXUP_GROUP_ALL_BUT, 2, 1, 1}},
        {"all but, exclusion past the list", 3, 2, {PFIXUP_GROUP_ALL_BUT, 1, 9}},
        {"all but, more exclusions than objects", 2, 1, {PFIXUP_GROUP_ALL_BUT, 3, 0, 1, 2}},
        {"all but, more records than counted", 5, 1, {PFIXUP_GROUP_ALL_BUT, 1, 4}},
        {"all, more objects than counted", 4, 2, {PFIXUP_GROUP_ALL}},
        {"list, repeated indices past the count", 3, 2, {PFIXUP_GROUP_LIST, 3, 0, 0, 0}},
        {"list, index past the list", 3, 1, {PFIXUP_GROUP_LIST, 1, 3}},
        {"bitmask, bit past the list", 3, 1, {PFIXUP_GROUP_BITMASK, 0x08}},
        {"bitmask, more bits than counted", 8, 2, {PFIXUP_GROUP_BITMASK, 0x07}},
        {"run, past the list", 4, 3, {PFIXUP_GROUP_RUN, 1, 2, 3}},
        {"run, more records than counted", 9, 2, {PFIXUP_GROUP_RUN, 0, 1, 5}},
        {"explicit, more records than counted", 3, 1, {PFIXUP_GROUP_EXPLICIT, 2, 0}},
        {"explicit, index past the list", 3, 1, {PFIXUP_GROUP_EXPLICIT, 1, 7}},
        {"subgroups, list count above the list", 2, 2, {PFIXUP_GROUP_SUBGROUPS, PFIXUP_GROUP_LIST, 0, 0, 3, 0, 1, 0}},
        {"subgroups, descending exclusions", 3, 3, {PFIXUP_GROUP_SUBGROUPS, PFIXUP_GROUP_ALL_BUT, 0, 0, 2, 2, 1}},
        {"subgroups, more than the list's count", 4, 2, {PFIXUP_GROUP_SUBGROUPS, PFIXUP_GROUP_RUN, 0, 0, 0, 1, 4}},
        {"subgroups, run past the group", 2, 2, {PFIXUP_GROUP_SUBGROUPS, PFIXUP_GROUP_RUN, 0, 0, 0, 1, 5}},
        {"subgroups, never complete", 3, 3, {PFIXUP_GROUP_SUBGROUPS, PFIXUP_GROUP_LIST, 0, 0, 1, 0}},
        {"truncated group", 20, 2, {PFIXUP_GROUP_BITMASK, 0x03}},
        {"truncated varint", 3, 1, {PFIXUP_GROUP_RUN, 0x80}},
    };
    for (const Case& c : cases) {
        // The values of every record the group would name follow, so that only the objects are wrong.
        std::vector<uint8_t> bytes = {c.objects[0], 0};
        bytes.insert(bytes.end(), c.objects.begin() + 1, c.objects.end());
        if (std::string(c.name).rfind("truncated", 0) != 0)
            bytes.insert(bytes.end(), 8 * 8, 0);
        PInstanceListHeader arrays = listOf(c.n, 0, c.count);
        std::vector<PArrayFixup> arrayOut(c.count);
        EXPECT_EQ(decodeArrayFixups(bytes.data(), uint32_t(bytes.size()), &arrays, 1, PArrayTable::Arrays,
                                    arrayOut.data(), c.count),
                  PRESULT_CORRUPT_DATA)
            << c.name;
        PInstanceListHeader pointers = listOf(c.n, c.count);
        std::vector<PPointerFixup> pointerOut(c.count);
        EXPECT_EQ(decodePointerFixups(bytes.data(), uint32_t(bytes.size()), &pointers, 1, pointerOut.data(), c.count),
                  PRESULT_CORRUPT_DATA)
            << c.name;
    }
}

// Visiting a pointer table hands over the records decodePointerFixups would write, in list order with their list's
// index, a group whose objects come before its values included; a visit's own result stops the decoding as it is.
TEST(PackedFixups, VisitingPointerRecordsMatchesTheDecodedTableAndStopsWhenAsked)
{
    constexpr uint8_t kPlain = PFIXUP_OPTION_NO_USER_FIXUP | PFIXUP_OPTION_NO_TARGET_OFFSET | PFIXUP_OPTION_NO_COUNT;
    const uint8_t bytes[] = {PFIXUP_GROUP_LIST | kPlain, 0, 2, 2, 0, 5, 1, 6, 1, // list 0: objects 2 and 0
                             PFIXUP_GROUP_EXPLICIT | kPlain, 0x02, 1, 0, 0};     // list 1: its one object
    const PInstanceListHeader lists[] = {listOf(3, 2), listOf(1, 1)};
    std::vector<PPointerFixup> decoded(3);
    ASSERT_EQ(decodePointerFixups(bytes, sizeof bytes, lists, 2, decoded.data(), 3), PRESULT_OK);

    std::vector<std::pair<uint32_t, PPointerFixup>> visited;
    ASSERT_EQ(visitPointerFixups(bytes, sizeof bytes, lists, 2, 3,
                                 [&](uint32_t list, const PPointerFixup& f) {
                                     visited.emplace_back(list, f);
                                     return PRESULT_OK;
                                 }),
              PRESULT_OK);
    ASSERT_EQ(visited.size(), 3u);
    const uint32_t expected[3][4] = {{0, 2, 5, 1}, {0, 0, 6, 1}, {1, 0, 0, 0}}; // list, object, target, its list
    for (size_t i = 0; i < 3; ++i) {
        const PPointerFixup& f = visited[i].second;
        EXPECT_EQ((std::vector<uint32_t>{visited[i].first, f.m_object, f.m_targetObject, f.m_targetList}),
                  std::vector<uint32_t>(expected[i], expected[i] + 4))
            << "record " << i;
        EXPECT_EQ(std::memcmp(&f, &decoded[i], sizeof f), 0) << "record " << i;
    }

    int visits = 0;
    EXPECT_EQ(visitPointerFixups(bytes, sizeof bytes, lists, 2, 3,
                                 [&](uint32_t, const PPointerFixup&) { return ++visits == 2 ? PRESULT_NOT_FOUND : PRESULT_OK; }),
              PRESULT_NOT_FOUND);
    EXPECT_EQ(visits, 2);

    // Cut inside list 1's values: the records before the fault were visited, then the table fails.
    visits = 0;
    EXPECT_EQ(visitPointerFixups(bytes, sizeof bytes - 1, lists, 2, 3,
                                 [&](uint32_t, const PPointerFixup&) { return ++visits, PRESULT_OK; }),
              PRESULT_CORRUPT_DATA);
    EXPECT_EQ(visits, 2);
}
