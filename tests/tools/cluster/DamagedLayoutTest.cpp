// Stored layout offsets that would make conversion read or write outside an object: the records alone are
// refused on reading, what depends on the run-time classes is skipped where objects are converted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/cluster/PClusterFileReader.h"
#include "engine/core/cluster/PLoadedNamespace.h"
#include "engine/core/base/PMemberOffset.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/io/PStreamMemory.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PSerialization;
using namespace Quelm::PSerialization::PBinary;
using ClusterTool::ClusterWriter;

namespace {

struct PClusterDamagePlain : PBase {
    using PDescriptor = PClassDescriptorConcrete<PClusterDamagePlain>;
    static void registerMembers(PClassDescriptor& d) { addMember<&PClusterDamagePlain::m_a>(d, "m_a"); }
    int32_t m_a = 1;
};

// A virtual table that its parent lacks puts the parent's part past the table; the embedded sample is converted
// member by member.
struct PClusterDamageVirtual : PClusterDamagePlain {
    using PDescriptor = PClassDescriptorConcrete<PClusterDamageVirtual>;
    using PReflectedParent = PClusterDamagePlain;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PClusterDamageVirtual::m_inner>(d, "m_inner");
        addMember<&PClusterDamageVirtual::m_b>(d, "m_b");
    }
    virtual ~PClusterDamageVirtual() = default;
    PClusterTestSample m_inner;
    int32_t m_b = 2;
};

void registerClasses()
{
    static const PRegistrationStep steps[] = {
        [] { registerClass<PClusterDamagePlain>("PClusterDamagePlain"); },
        [] { registerClass<PClusterDamageVirtual>("PClusterDamageVirtual"); },
    };
    registerClusterTestClasses();
    registerTestClasses(steps);
}

std::vector<uint8_t> writeVirtualAndNode(const ClusterWriter::Options& options)
{
    PClusterDamageVirtual object;
    object.m_inner.m_count = 5;
    PClusterTestNode node;
    ClusterWriter writer;
    writer.addObject(*getTypeDescriptor<PClusterDamageVirtual>(), reflectedFromObject(&object));
    writer.addObject(*getTypeDescriptor<PClusterTestNode>(), reflectedFromObject(&node));
    return writer.write(options);
}

PResult readFile(const std::vector<uint8_t>& file, PClusterFileContents& contents)
{
    PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    return readClusterFile(reader, contents);
}

// The type reference of a stored member in a file of our writer.
uint32_t memberType(const char* className, const char* memberName)
{
    PClusterFileContents contents;
    EXPECT_EQ(readFile(writeVirtualAndNode({}), contents), PRESULT_OK);
    PLoadedNamespace loaded(contents.m_namespace, PNamespace::GetGlobalNamespace(), false);
    PLoadedClass* c = loaded.getClass(uint32_t(contents.m_namespace.findClass(className)));
    for (uint32_t i = 0; i < c->memberCount(); ++i)
        if (std::strcmp(c->m_firstMember[i].m_name, memberName) == 0)
            return c->m_firstMember[i].m_record->m_type;
    ADD_FAILURE() << memberName;
    return 0;
}

struct DamageCase {
    const char* name;
    std::vector<ClusterWriter::Drift> drifts;
};

class DamagedLayout : public ::testing::TestWithParam<DamageCase> {};

constexpr uint32_t kVirtualSize = sizeof(PClusterDamageVirtual);
static_assert(sizeof(PClusterTestNode) < sizeof(PClusterHeaderBase));

} // namespace

TEST(DamagedLayout, OurWritersLayoutsAreAcceptedInBothByteOrders)
{
    registerClasses();
    PClusterFileContents plain;
    ASSERT_EQ(readFile(writeVirtualAndNode({}), plain), PRESULT_OK);
    ASSERT_STREQ(plain.m_namespace.string(plain.m_namespace.classes()[0].m_name), "PClusterHeaderBase");
    ASSERT_EQ((baseOffset<PClusterDamageVirtual, PClusterDamagePlain>()), int32_t(sizeof(void*)))
        << "the parent's part must lie past the table for this fixture";
    for (bool other : {false, true}) {
        PClusterFileContents contents;
        EXPECT_EQ(readFile(writeVirtualAndNode({other}), contents), PRESULT_OK) << other;
    }
}

TEST_P(DamagedLayout, IsRefusedAsCorrupt)
{
    registerClasses();
    for (bool other : {false, true}) {
        ClusterWriter::Options options{other};
        options.m_drifts = GetParam().drifts;
        PClusterFileContents contents;
        EXPECT_EQ(readFile(writeVirtualAndNode(options), contents), PRESULT_CORRUPT_DATA) << other;
    }
}

// Words of a class record: 0 super, 1 size, 4 offset from parent, 5 offset to base, 6 offset to base in the
// allocated block; of a member record: 2 offset, 3 element size.
INSTANTIATE_TEST_SUITE_P(
    Offsets, DamagedLayout,
    ::testing::Values(
        DamageCase{"PartBeforeTheObject", {{"PClusterDamageVirtual", "", 5, 4}, {"PClusterDamageVirtual", "", 6, 0}}},
        DamageCase{"PartPastTheObject", {{"PClusterDamageVirtual", "", 5, uint32_t(-int32_t(kVirtualSize) - 4)}}},
        // The part fits, but counting from it the last member ends past the object.
        DamageCase{"MemberPastTheObjectFromThePart", {{"PClusterTestNode", "", 5, uint32_t(-4)}}},
        DamageCase{"SuperPartBeforeTheObject", {{"PClusterDamageVirtual", "", 4, uint32_t(-8)}}},
        DamageCase{"SuperObjectPastTheObject", {{"PClusterDamageVirtual", "", 4, kVirtualSize - 2}}},
        // The first record is the header's base class, larger than the node.
        DamageCase{"SuperLargerThanItsSubclass", {{"PClusterTestNode", "", 0, 1}}},
        DamageCase{"FarOffsetFromParent", {{"PClusterDamageVirtual", "", 4, 0x80000000u}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Members the records accept but whose conversion, given the run-time classes, would leave the stored object:
// each keeps its default, and the stored objects lie in buffers of exactly their size so that a stray read is
// caught by the address sanitizer.
TEST(DamagedLayout, ConversionSkipsMembersWhoseStoredElementCannotHoldWhatIsRead)
{
    registerClasses();
    const uint32_t int32Type = memberType("PClusterDamagePlain", "m_a");
    const uint32_t sampleSize = sizeof(PClusterTestSample);
    static constexpr int32_t kFill = int32_t(0xEEEEEEEE);
    struct UseCase {
        const char* name;
        std::vector<ClusterWriter::Drift> drifts;
        const char* convertedClass;
        void (*check)(const uint8_t* converted);
    } cases[] = {
        // Stored as a 4-byte integer in a 2-byte element at the end of the object.
        {"ValueWiderThanItsElement",
         {{"PClusterTestSample", "m_small", 1, int32Type}, {"PClusterTestSample", "m_small", 2, sampleSize - 2}},
         "PClusterTestSample",
         [](const uint8_t* converted) {
             auto* sample = reinterpret_cast<const PClusterTestSample*>(converted);
             EXPECT_EQ(sample->m_small, 0) << "kept its default";
             EXPECT_EQ(sample->m_count, kFill) << "the other members still convert";
         }},
        // A stored sample in a 4-byte element at the end of the object.
        {"EmbeddedObjectInASmallerElement",
         {{"PClusterDamageVirtual", "m_inner", 2, kVirtualSize - 4}, {"PClusterDamageVirtual", "m_inner", 3, 4}},
         "PClusterDamageVirtual",
         [](const uint8_t* converted) {
             auto* object = reinterpret_cast<const PClusterDamageVirtual*>(converted);
             EXPECT_EQ(object->m_inner.m_count, 0) << "kept its default";
             EXPECT_EQ(object->m_b, kFill) << "the other members still convert";
         }},
    };
    for (const UseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClusterWriter::Options options;
        options.m_drifts = c.drifts;
        PClusterFileContents contents;
        ASSERT_EQ(readFile(writeVirtualAndNode(options), contents), PRESULT_OK);
        PLoadedNamespace loaded(contents.m_namespace, PNamespace::GetGlobalNamespace(), false);
        PLoadedClass* lc = loaded.getClass(uint32_t(contents.m_namespace.findClass(c.convertedClass)));
        std::vector<uint8_t> stored(lc->m_record->size(), 0xEE);
        std::vector<uint8_t> converted(lc->m_runtime->getSize());
        convertObjects(*lc, 1, stored.data(), converted.data());
        c.check(converted.data());
    }
}

// A stored member that the run-time class finds in its parent is written at the parent's part, not over the
// virtual table that precedes it.
TEST(DamagedLayout, MemberMovedToAParentIsWrittenAtTheParentsPart)
{
    registerClasses();
    ClusterWriter::Options options;
    options.m_drifts = {{"PClusterDamageVirtual", "m_b", 0, 0, "m_a"}, {"PClusterDamageVirtual", "m_b", 2, 0}};
    PClusterFileContents contents;
    ASSERT_EQ(readFile(writeVirtualAndNode(options), contents), PRESULT_OK);
    PLoadedNamespace loaded(contents.m_namespace, PNamespace::GetGlobalNamespace(), false);
    PLoadedClass* lc = loaded.findRuntimeClass(getTypeDescriptor<PClusterDamageVirtual>());
    ASSERT_NE(lc, nullptr);
    // The stored parent part holds the same value, which its own record converts afterwards.
    std::vector<uint8_t> stored(kVirtualSize, 0);
    const int32_t value = 1234;
    std::memcpy(stored.data(), &value, sizeof value);
    std::memcpy(stored.data() + sizeof(void*), &value, sizeof value);
    std::vector<uint8_t> converted(kVirtualSize);
    convertObjects(*lc, 1, stored.data(), converted.data());
    const uint8_t* image = getTypeDescriptor<PClusterDamageVirtual>()->getDefaultBuffer();
    EXPECT_EQ(std::memcmp(converted.data(), image, sizeof(void*)), 0) << "the virtual table is untouched";
    EXPECT_EQ(reinterpret_cast<PClusterDamageVirtual*>(converted.data())->m_a, value);
}
