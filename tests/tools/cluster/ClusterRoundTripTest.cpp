/*
 * Writes objects with ClusterWriter, decodes the bytes with readClusterFile and examines the
 * decoded parts themselves: lists, raw object data, namespace and fix-up tables. The cluster
 * loader is not involved; to check a value, a test copies stored bytes into a local and, for a
 * file of the other byte order, swaps them itself. Byte order, group form and option bits change
 * how the tables are encoded but must not change the records that come out. The test classes have
 * to be registered before the writer is given their type descriptors.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/cluster/PClusterFileReader.h"
#include "engine/core/cluster/PLoadedNamespace.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/io/PStreamMemory.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PSerialization;
using namespace Quelm::PSerialization::PBinary;
using ClusterTool::ClusterWriter;
using ClusterTool::GroupForm;
using ClusterTool::kAllFixupOptions;

namespace {

class ClusterRoundTrip : public ::testing::TestWithParam<std::tuple<bool, GroupForm>> {
protected:
    // Registration is enough here. These tests stop at the decoded tables and do not call
    // loadCluster, so PUtilitySerialization need not be initialised.
    void SetUp() override { registerClusterTestClasses(); }
};

PResult read(const std::vector<uint8_t>& file, PClusterFileContents& contents)
{
    PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    return readClusterFile(reader, contents);
}

} // namespace

TEST_P(ClusterRoundTrip, WrittenObjectsDecodeToTheSameNamespaceListsAndFixups)
{
    auto [otherOrder, form] = GetParam();
    PClusterTestNode nodes[5];
    PAssetReferenceImport imports[2];
    for (int i = 0; i < 5; ++i)
        nodes[i].m_value = 100 + i;
    // Three pointers are set and the others stay null, so the number of records further down also
    // shows that a null pointer produces none.
    nodes[0].m_next = &nodes[1];
    nodes[2].m_next = &nodes[4];
    nodes[3].m_import = &imports[1];
    ClusterWriter writer;
    for (auto& n : nodes)
        writer.addObject(*getTypeDescriptor<PClusterTestNode>(), reflectedFromObject(&n));
    for (auto& im : imports)
        writer.addObject(*getTypeDescriptor<PAssetReferenceImport>(), reflectedFromObject(&im));
    std::vector<uint8_t> file = writer.write({otherOrder, form});
    ASSERT_FALSE(file.empty()) << writer.getError();

    PClusterFileContents contents;
    ASSERT_EQ(read(file, contents), PRESULT_OK);
    EXPECT_EQ(contents.m_byteSwapped, otherOrder);
    ASSERT_EQ(contents.m_lists.getCount(), 2u);
    EXPECT_EQ(contents.m_lists[0].m_count, 5u);
    EXPECT_GE(contents.m_namespace.findClass("PClusterHeader"), 0) << "every namespace describes the header";

    // Objects come back in native order with their values; pointers are zero in the data.
    PClassDescriptor* nodeClass = getTypeDescriptor<PClusterTestNode>();
    for (int i = 0; i < 5; ++i) {
        PClusterTestNode copy;
        // The nodes were listed first, so node i lies i node sizes into the object data. Copying
        // the bytes out makes the check independent of the buffer's alignment.
        std::memcpy(static_cast<void*>(&copy), contents.m_objectData.data() + i * sizeof(PClusterTestNode), sizeof copy);
        // The decoder leaves object bytes in the order of the file, so the copy has to be swapped
        // before its values can be compared.
        if (otherOrder)
            nodeClass->endianSwap(&copy, true);
        EXPECT_EQ(copy.m_value, 100 + i);
        // The test sets no weights, so this 4.0 comes from the node's constructor: values left at
        // their default are stored too.
        EXPECT_EQ(copy.m_weights[3], 4.0f);
        EXPECT_EQ(copy.m_next, nullptr);
    }
    // Fix-ups: node 0 -> 1, node 2 -> 4, node 3 -> import 1 through a user fix-up holding its index; then each
    // import's target class travels as its name.
    ASSERT_EQ(contents.m_pointerFixups.getCount(), 5u);
    const PPointerFixup* f = contents.m_pointerFixups.data();
    EXPECT_EQ(f[0].m_object, 0u);
    EXPECT_EQ(f[0].m_targetObject, 1u);
    EXPECT_EQ(f[1].m_object, 2u);
    EXPECT_EQ(f[1].m_targetObject, 4u);
    EXPECT_EQ(f[2].m_object, 3u);
    ASSERT_EQ(f[2].m_userFixup, 0u);
    ASSERT_EQ(contents.m_userFixups.getCount(), 3u);
    const uint8_t* index = contents.m_userFixupData.data() + contents.m_userFixups[0].m_offset;
    // The index takes two bytes with the high one first, whichever byte order the file has, so it
    // is put together by hand: bytes 0 and 1 give 0 << 8 | 1 = 1.
    EXPECT_EQ(index[0] << 8 | index[1], 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(contents.m_userFixupData.data() + contents.m_userFixups[1].m_offset),
                 "PBase") << "class pointers travel as names";
    EXPECT_EQ(f[3].m_userFixup, 1u);

    // The loaded namespace pairs every stored class with its run-time class and finds nothing to convert.
    PLoadedNamespace loaded(contents.m_namespace, PNamespace::GetGlobalNamespace(), true);
    ASSERT_EQ(loaded.getStatus(), PRESULT_OK);
    // The flags must be zero for the swapped file too: another byte order alone does not count as
    // a changed layout.
    EXPECT_EQ(loaded.getAnyConversionFlags(), 0u);
}

// Two byte orders times seven group forms give 14 runs of each test. The expectations are the same
// in all of them apart from the swapping, so a form that decodes to other records, or to another
// order of records, fails.
INSTANTIATE_TEST_SUITE_P(ByteOrderAndGroupForm, ClusterRoundTrip,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(GroupForm::Auto, GroupForm::Subgroups, GroupForm::List,
                                                              GroupForm::AllBut, GroupForm::Bitmask,
                                                              GroupForm::Explicit, GroupForm::Run)));

TEST(ClusterHeader, ValidationRejectsWhatTheFormatForbids)
{
    registerClusterTestClasses();
    PClusterTestNode node;
    ClusterWriter writer;
    writer.addObject(*getTypeDescriptor<PClusterTestNode>(), reflectedFromObject(&node));
    const std::vector<uint8_t> good = writer.write();
    // Each value contradicts the rest of the file. The file has one list with one node, for
    // example, so a list count of 2 announces a list header that was never written.
    struct Case {
        const char* name;
        uint32_t offset;
        uint32_t value;
        PResult expected;
    } cases[] = {
        {"wrong marker", 0, 0x12345678, PRESULT_CORRUPT_DATA},
        {"wrong platform", 12, 0x5043474D, PRESULT_CORRUPT_DATA},
        {"empty namespace", 8, 0, PRESULT_CORRUPT_DATA},
        {"namespace marker", 84, 0x04030201, PRESULT_CORRUPT_DATA},
        {"namespace size", 88, 0x10, PRESULT_CORRUPT_DATA},
        {"list count", 16, 2, PRESULT_CORRUPT_DATA},
        {"total data", 56, 4, PRESULT_CORRUPT_DATA},
        {"pointer count", 32, 1, PRESULT_CORRUPT_DATA},
    };
    // Each case patches one word in a fresh copy of the good file, so a refusal has a single
    // cause. Offsets below 84 are fields of the header; 84 and 88 are the first two words of the
    // namespace behind it.
    for (const Case& c : cases) {
        std::vector<uint8_t> file = good;
        std::memcpy(&file[c.offset], &c.value, 4);
        PClusterFileContents contents;
        EXPECT_EQ(read(file, contents), c.expected) << c.name;
    }
    PClusterFileContents contents;
    // The unpatched file has to decode, or the refusals above might come from something that all
    // the cases share.
    EXPECT_EQ(read(good, contents), PRESULT_OK);

    // The file of the other byte order starts with the characters of the marker in written order.
    std::vector<uint8_t> swapped = writer.write({true, GroupForm::Auto});
    EXPECT_EQ(std::memcmp(swapped.data(), "QUEL", 4), 0);
}

// Strings and arrays travel in the list's array data with array fix-ups; a pointer array takes slots of the
// pointer area (pointer-array fix-ups) and each element is a pointer fix-up with its element index.
TEST_P(ClusterRoundTrip, StringArrayAndPointerArrayMembersBecomeArrayFixups)
{
    auto [otherOrder, form] = GetParam();
    PClusterTestNode nodes[3];
    PClusterTestHolder holders[2];
    ASSERT_EQ(holders[0].m_name.set("first"), PRESULT_OK);
    float* samples = PArray<float>::allocateBlock(3);
    samples[0] = 1.5f, samples[1] = -2.0f, samples[2] = 8.0f;
    holders[0].m_samples.adoptOwned(samples, 3);
    // The null between two links must take up a slot without causing a pointer record, which is
    // why the slot counts below say 3 and the pointer records only 2.
    PClusterTestNode* pointers[3] = {&nodes[2], nullptr, &nodes[0]};
    holders[1].m_nodes = pointers;
    holders[1].m_nodeCount = 3;
    ASSERT_EQ(holders[1].m_name.set("second holder"), PRESULT_OK);
    ClusterWriter writer;
    for (auto& n : nodes)
        writer.addObject(*getTypeDescriptor<PClusterTestNode>(), reflectedFromObject(&n));
    for (auto& h : holders)
        writer.addObject(*getTypeDescriptor<PClusterTestHolder>(), reflectedFromObject(&h));
    std::vector<uint8_t> file = writer.write({otherOrder, form});
    ASSERT_FALSE(file.empty()) << writer.getError();

    PClusterFileContents contents;
    ASSERT_EQ(read(file, contents), PRESULT_OK);
    ASSERT_EQ(contents.m_lists.getCount(), 2u);
    const PInstanceListHeader& list = contents.m_lists[1];
    EXPECT_EQ(list.m_pointersInArraysCount, 3u);
    auto memberName = [&](uint32_t member) {
        return std::string(contents.m_namespace.string(contents.m_namespace.members()[member].m_name));
    };
    // Array data of the holders' list follows its objects.
    const uint8_t* arrayData = contents.m_objectData.data() + contents.m_lists[0].m_size + list.m_objectsSize;

    // Records come member by member and then by object: both names, then the samples. Counts
    // include the closing zero of a text, so "first" gives 6 and "second holder" 14. The samples
    // of the second holder are empty and give no record.
    struct Expected {
        const char* member;
        uint32_t object;
        uint32_t count;
    } expected[] = {{"m_name", 0, 6}, {"m_name", 1, 14}, {"m_samples", 0, 3}};
    ASSERT_EQ(contents.m_arrayFixups.getCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        const PArrayFixup& f = contents.m_arrayFixups[i];
        EXPECT_EQ(memberName(f.m_member), expected[i].member) << i;
        EXPECT_EQ(f.m_object, expected[i].object) << i;
        EXPECT_EQ(f.m_count, expected[i].count) << i;
        ASSERT_LE(f.m_offset + f.m_count, list.m_arraysSize);
    }
    // Array fix-up offsets count from the start of the list's own array data, so arrayData first
    // skips the whole node list and then the holder objects.
    EXPECT_STREQ(reinterpret_cast<const char*>(arrayData + contents.m_arrayFixups[1].m_offset), "second holder");
    EXPECT_EQ(contents.m_arrayFixups[0].m_offset % 2, 0u) << "texts lie at even addresses";
    const uint32_t samplesAt = contents.m_arrayFixups[2].m_offset;
    // The alignment is counted from the start of all object data and not from the array data. When
    // the data is loaded as one block the floats are used where they lie, so their place in the
    // whole is what matters.
    EXPECT_EQ((contents.m_lists[0].m_size + list.m_objectsSize + samplesAt) % alignof(float), 0u);
    float stored[3];
    std::memcpy(stored, arrayData + samplesAt, sizeof stored);
    // The bytes are swapped as an integer, since a float with its bytes reversed is no meaningful
    // number until they are turned back.
    if (otherOrder)
        for (float& v : stored) {
            uint32_t w;
            std::memcpy(&w, &v, 4);
            w = __builtin_bswap32(w);
            std::memcpy(&v, &w, 4);
        }
    EXPECT_EQ(stored[0], 1.5f);
    EXPECT_EQ(stored[2], 8.0f);

    ASSERT_EQ(contents.m_pointerArrayFixups.getCount(), 1u);
    const PArrayFixup& slots = contents.m_pointerArrayFixups[0];
    EXPECT_EQ(memberName(slots.m_member), "m_nodes");
    EXPECT_EQ(slots.m_object, 1u);
    EXPECT_EQ(slots.m_count, 3u);
    // Elements 0 and 2 point at nodes 2 and 0; the null element needs no fix-up.
    ASSERT_EQ(contents.m_pointerFixups.getCount(), 2u);
    // i = 0 gives element 0 and target 2, i = 1 gives element 2 and target 0. Member and object
    // are the same in both records, so the element index alone tells which slot a record fills.
    for (uint32_t i = 0; i < 2; ++i) {
        const PPointerFixup& f = contents.m_pointerFixups[i];
        EXPECT_EQ(memberName(f.m_member), "m_nodes");
        EXPECT_EQ(f.m_object, 1u);
        EXPECT_EQ(f.m_targetList, 0u);
        EXPECT_EQ(f.m_element, 2 * i);
        EXPECT_EQ(f.m_targetObject, 2 - 2 * i);
        EXPECT_EQ(f.m_userFixup, kNoUserFixup);
    }
    // Nothing of the live objects' pointers is left in the stored data.
    for (uint32_t h = 0; h < 2; ++h) {
        PClusterTestHolder stored;
        std::memcpy(static_cast<void*>(&stored), contents.m_objectData.data() + contents.m_lists[0].m_size +
                                                     h * sizeof(PClusterTestHolder), sizeof stored);
        EXPECT_EQ(stored.m_name.m_buffer, 0u);
        EXPECT_EQ(stored.m_samples.m_els, nullptr);
        EXPECT_EQ(stored.m_nodes, nullptr);
        // This has to happen before the end of the scope, because the destructor then runs on
        // whatever the members hold.
        std::memset(static_cast<void*>(&stored), 0, sizeof stored); // borrowed bytes: nothing to release
    }
}

// The group option bits of the fix-up tables leave values out of the records where a group's records allow it;
// a file written with them decodes to the same records, in the same order, as one written without.
namespace {

struct FixupOptionsCase {
    // Becomes part of the test's name through the generator at the end, so it has to be unique and
    // made of characters that GoogleTest accepts in names.
    const char* name;
    uint8_t options;
    GroupForm form;
    bool otherOrder;
};

class FixupOptionsRoundTrip : public ::testing::TestWithParam<FixupOptionsCase> {
protected:
    void SetUp() override { registerClusterTestClasses(); }
};

// Compares whole records as bytes, so a field that decodes differently is noticed without being
// named here. The ASSERT on the counts keeps the loop within both arrays.
template <typename Record>
void expectSameRecords(const PArray<Record>& actual, const PArray<Record>& expected, const char* table)
{
    ASSERT_EQ(actual.getCount(), expected.getCount()) << table;
    for (uint32_t i = 0; i < expected.getCount(); ++i)
        EXPECT_EQ(std::memcmp(&actual[i], &expected[i], sizeof(Record)), 0) << table << " record " << i;
}

} // namespace

TEST_P(FixupOptionsRoundTrip, RecordsDecodeAsWrittenWithoutOptions)
{
    const FixupOptionsCase& c = GetParam();
    // A ring of nodes (every record allows every option), a node with an import (a user fix-up), a pointer array
    // (element indices), a pointer into an embedded node (a target offset), and embedded nodes of both outer
    // objects that point at the same node (equal values for one subgroup).
    PClusterTestNode nodes[6];
    PAssetReferenceImport imports[1];
    PClusterTestHolder holder;
    PClusterTestOuter outers[2];
    // The modulo closes the ring: node 5 points at node 0. With no null among them, the six nodes
    // give six like records in a row.
    for (int i = 0; i < 6; ++i)
        nodes[i].m_next = &nodes[(i + 1) % 6];
    nodes[2].m_import = &imports[0];
    PClusterTestNode* pointers[3] = {&nodes[1], &nodes[2], &nodes[3]};
    holder.m_nodes = pointers;
    holder.m_nodeCount = 3;
    outers[0].m_other = &outers[1].m_inner;
    outers[0].m_inner.m_next = outers[1].m_inner.m_next = &nodes[0];
    ClusterWriter writer;
    for (auto& n : nodes)
        writer.addObject(*getTypeDescriptor<PClusterTestNode>(), reflectedFromObject(&n));
    writer.addObject(*getTypeDescriptor<PAssetReferenceImport>(), reflectedFromObject(&imports[0]));
    writer.addObject(*getTypeDescriptor<PClusterTestHolder>(), reflectedFromObject(&holder));
    for (auto& o : outers)
        writer.addObject(*getTypeDescriptor<PClusterTestOuter>(), reflectedFromObject(&o));
    ClusterWriter::Options options{c.otherOrder, c.form};
    // Both files come from the same writer with the same byte order and group form. The option
    // bits are the only thing that changes, so a difference in the records is due to them.
    const std::vector<uint8_t> plain = writer.write(options);
    options.m_fixupOptions = c.options;
    const std::vector<uint8_t> file = writer.write(options);
    ASSERT_FALSE(file.empty()) << writer.getError();

    PClusterFileContents expected, actual;
    ASSERT_EQ(read(plain, expected), PRESULT_OK);
    ASSERT_EQ(read(file, actual), PRESULT_OK) << "with options " << int(c.options);
    expectSameRecords(actual.m_pointerFixups, expected.m_pointerFixups, "pointer");
    expectSameRecords(actual.m_arrayFixups, expected.m_arrayFixups, "array");
    expectSameRecords(actual.m_pointerArrayFixups, expected.m_pointerArrayFixups, "pointer array");
    // The nodes were listed first, so the ring fills the first six pointer records. Where an
    // option leaves a value out of the records, the decoder has to supply it: m_userFixup must
    // still read kNoUserFixup.
    for (uint32_t i = 0; i < 6; ++i) {
        const PPointerFixup& ring = actual.m_pointerFixups[i];
        EXPECT_EQ(ring.m_object, i);
        EXPECT_EQ(ring.m_targetObject, (i + 1) % 6);
        EXPECT_EQ(ring.m_userFixup, kNoUserFixup);
    }
    // The table starts with the ring's group, which carries every option asked for.
    const uint32_t pointerTableAt = uint32_t(file.size()) - ClusterTool::readWord(file, 20, c.otherOrder) -
                                    ClusterTool::readWord(file, 28, c.otherOrder);
    // The table's start is found by going back from the end of the file by the two sizes stored at
    // header offsets 20 and 28. The mask 0x78 keeps four bits of the group's first byte. This
    // check is needed because a writer that ignored an option would still produce equal records
    // above.
    EXPECT_EQ(file[pointerTableAt] & 0x78, c.options);
}

// The first four cases try one option each, so a failure names the option at fault; the next three
// combine all of them with different group forms. The last sets no option and is there for the
// subgroups that the two equal links of the outer objects allow.
INSTANTIATE_TEST_SUITE_P(
    EachOption, FixupOptionsRoundTrip,
    ::testing::Values(
        FixupOptionsCase{"SharedTargetList", PFIXUP_OPTION_SHARED_LIST, GroupForm::Auto, false},
        FixupOptionsCase{"NoTargetOffset", PFIXUP_OPTION_NO_TARGET_OFFSET, GroupForm::Auto, false},
        FixupOptionsCase{"NoUserFixup", PFIXUP_OPTION_NO_USER_FIXUP, GroupForm::Auto, false},
        FixupOptionsCase{"NoCount", PFIXUP_OPTION_NO_COUNT, GroupForm::Auto, false},
        FixupOptionsCase{"AllOptions", kAllFixupOptions, GroupForm::Auto, false},
        FixupOptionsCase{"AllOptionsInSubgroups", kAllFixupOptions, GroupForm::Subgroups, false},
        FixupOptionsCase{"AllOptionsListedOtherByteOrder", kAllFixupOptions, GroupForm::List, true},
        FixupOptionsCase{"SubgroupsOfEqualValues", 0, GroupForm::Subgroups, false}),
    [](const ::testing::TestParamInfo<FixupOptionsCase>& info) { return std::string(info.param.name); });
