#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/PClusterFileReader.h"
#include "engine/core/PLoadedNamespace.h"
#include "engine/core/PNamespace.h"
#include "engine/core/PStreamMemory.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PSerialization;
using namespace Quelm::PSerialization::PBinary;
using ClusterTool::ClusterWriter;
using ClusterTool::GroupForm;

namespace {

class ClusterRoundTrip : public ::testing::TestWithParam<std::tuple<bool, GroupForm>> {
protected:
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
        std::memcpy(static_cast<void*>(&copy), contents.m_objectData.data() + i * sizeof(PClusterTestNode), sizeof copy);
        if (otherOrder)
            nodeClass->endianSwap(&copy, true);
        EXPECT_EQ(copy.m_value, 100 + i);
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
    EXPECT_EQ(index[0] << 8 | index[1], 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(contents.m_userFixupData.data() + contents.m_userFixups[1].m_offset),
                 "PBase") << "class pointers travel as names";
    EXPECT_EQ(f[3].m_userFixup, 1u);

    // The loaded namespace pairs every stored class with its run-time class and finds nothing to convert.
    PLoadedNamespace loaded(contents.m_namespace, PNamespace::GetGlobalNamespace(), true);
    ASSERT_EQ(loaded.getStatus(), PRESULT_OK);
    EXPECT_EQ(loaded.getAnyConversionFlags(), 0u);
}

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
    for (const Case& c : cases) {
        std::vector<uint8_t> file = good;
        std::memcpy(&file[c.offset], &c.value, 4);
        PClusterFileContents contents;
        EXPECT_EQ(read(file, contents), c.expected) << c.name;
    }
    PClusterFileContents contents;
    EXPECT_EQ(read(good, contents), PRESULT_OK);

    // The file of the other byte order starts with the characters of the marker in written order.
    std::vector<uint8_t> swapped = writer.write({true, GroupForm::Auto});
    EXPECT_EQ(std::memcmp(swapped.data(), "QUEL", 4), 0);
}
