/*
 * Tests classes that are put together at run time on top of a compiled or another dynamic parent.
 * A descriptor is created in a cluster's namespace, completes its registration and then takes
 * members, and each accepted or removed member changes the layout. Default data is merged into the
 * finished layout, and new objects start from it. The last tests follow the loader's path, where
 * objects and even descriptors arrive as filled storage and become usable through a fix-up.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/cluster/PClassDataMemberDynamic.h"
#include "engine/core/cluster/PClassDescriptorDynamic.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/objects/PComponent.h"
#include "engine/core/reflection/PRegistrationList.h"
#include "engine/core/PStaticRegistrations.h"
#include "tests/engine/core/reflection/TestRegistrations.h"

using namespace Quelm;

namespace {

// A 12-byte parent with alignment 4.
struct PDynamicTestParent : PBase {
    using PDescriptor = PClassDescriptorConcrete<PDynamicTestParent>;
    // The names given here matter to the tests: a dynamic class over this parent refuses a member
    // with one of them.
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PDynamicTestParent::m_a>(d, "m_a");
        addMember<&PDynamicTestParent::m_b>(d, "m_b");
        addMember<&PDynamicTestParent::m_c>(d, "m_c");
    }
    int32_t m_a = 1, m_b = 2, m_c = 3;
};
// The offsets and sizes expected below are worked out from these 12 bytes, so a change of the
// parent has to stop the build.
static_assert(sizeof(PDynamicTestParent) == 12 && alignof(PDynamicTestParent) == 4);

const PRegistrationStep kDynamicTestRegistrations[] = {
    [] { registerClass<PDynamicTestParent>("PDynamicTestParent"); },
};

class DynamicClasses : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        registerTestClasses(kDynamicTestRegistrations);
    }
    // Runs before each test, so ensureMembersRegistered is called again on a parent that may
    // already have its members.
    void SetUp() override
    {
        m_parent = getTypeDescriptor<PDynamicTestParent>();
        m_parent->ensureMembersRegistered();
    }

    static PType* type(const char* name) { return PType::findType(name); }

    PClassDescriptor* m_parent = nullptr;
    // New for each test, as the fixture object is. It owns the dynamic classes made in its
    // namespace, so the tests create them with new and do not delete them.
    PCluster m_cluster;
};

} // namespace

TEST_F(DynamicClasses, MembersAreLaidOutPastTheParentPartAndRelaidOutOnRemoval)
{
    auto* dynamic = new PClassDescriptorDynamic(&m_cluster.getNamespace(), "DynamicOverParent", m_parent);
    ASSERT_EQ(dynamic->completeRegistration(), PRESULT_OK);
    PClassDataMemberDynamic* byte = dynamic->addDynamicMember("m_byte", getTypeDescriptor<uint8_t>(), 0);
    PClassDataMemberDynamic* real = dynamic->addDynamicMember("m_real", getTypeDescriptor<float>(), 0);
    ASSERT_NE(byte, nullptr);
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(byte->m_offset, 0u) << "counted from the end of the parent part";
    EXPECT_EQ(real->m_offset, 4u);
    // The parent's 12 bytes, then the byte with three bytes of padding, then the float: 20 in all.
    EXPECT_EQ(dynamic->getActualSize(), 12u + 4u + 4u);
    EXPECT_EQ(dynamic->getSize(), 20u);
    // The own part starts at byte 12, so the way from it back to the parent part is -12.
    EXPECT_EQ(dynamic->m_offsetFromParent, -12);
    EXPECT_STREQ(byte->getName(), "m_byte");
    EXPECT_EQ(m_cluster.getNamespace().getClassDescriptor("DynamicOverParent"), dynamic);

    // Names must be unique along the whole parent chain; the type given makes no difference.
    EXPECT_EQ(dynamic->addDynamicMember("m_b", getTypeDescriptor<int32_t>(), 0), nullptr) << "parent's name";
    EXPECT_EQ(dynamic->addDynamicMember("m_real", getTypeDescriptor<int32_t>(), 0), nullptr) << "own name";
    EXPECT_EQ(dynamic->getSize(), 20u) << "refusals change nothing";

    // Deleting a member takes it out of its class and lays out the rest again: the float moves
    // from 4 to 0 and the size drops to 12 + 4 = 16.
    delete byte;
    EXPECT_EQ(real->m_offset, 0u);
    EXPECT_EQ(dynamic->getSize(), 16u);
    EXPECT_EQ(dynamic->getCurrentMemberCount(), 1u);
    // The cluster deletes its dynamic classes, and they their members.
}

// Over a dynamic parent the own part still starts right past the whole parent object: each member's address
// (through the offsets to base summed along the chain) lies where the layout put it, inside the object.
TEST_F(DynamicClasses, ADynamicClassOverADynamicClassAddressesItsMembersInsideTheObject)
{
    auto* middle = new PClassDescriptorDynamic(&m_cluster.getNamespace(), "DynamicMiddle", m_parent);
    middle->completeRegistration();
    // The double needs alignment 8, so it goes to byte 16 instead of 12 and the middle class ends
    // at 24.
    ASSERT_NE(middle->addDynamicMember("m_middle", getTypeDescriptor<double>(), 0), nullptr);
    auto* leaf = new PClassDescriptorDynamic(&m_cluster.getNamespace(), "DynamicLeaf", middle);
    leaf->completeRegistration();
    PClassDataMemberDynamic* own = leaf->addDynamicMember("m_leaf", getTypeDescriptor<int32_t>(), 0);
    ASSERT_NE(own, nullptr) << "the base check finds the member inside the class";
    EXPECT_EQ(own->m_offset, 0u);
    // The int32_t ends at byte 28, and the alignment of 8 taken over from the double rounds the
    // size up to 32.
    EXPECT_EQ(leaf->getSize(), 24u + 8u);

    // Plain bytes are enough because only addresses are computed; no member is read and no object
    // is constructed.
    alignas(16) uint8_t object[32] = {};
    PBase* reflected = leaf->reflectedFromStart(object);
    struct Expected {
        const char* name;
        ptrdiff_t at;
    } expected[] = {{"m_a", 0}, {"m_c", 8}, {"m_middle", 16}, {"m_leaf", 24}};
    // Looks members up from the leaf, so the first three are found through the parent chain and
    // their offsets have to add up across two or three classes.
    for (const Expected& e : expected)
        EXPECT_EQ(static_cast<uint8_t*>(leaf->findDataMember(e.name)->getAddress(reflected)) - object, e.at) << e.name;
}

TEST_F(DynamicClasses, AClassCannotHoldItselfByValueButMayPointToItself)
{
    auto* dynamic = new PClassDescriptorDynamic(&m_cluster.getNamespace(), "SelfReferring", m_parent);
    dynamic->completeRegistration();
    // Held by value, the class would have to contain its own full size. The refusal registers
    // nothing, so the name is still free for the pointer below.
    EXPECT_EQ(dynamic->addDynamicMember("m_self", dynamic, 0), nullptr);
    EXPECT_EQ(dynamic->addDynamicMember("m_cluster", getTypeDescriptor<PCluster>(), 0), nullptr) << "abstract";
    PClassDataMemberDynamic* pointer = dynamic->addDynamicMember("m_self", dynamic, PMEMBER_POINTER);
    ASSERT_NE(pointer, nullptr);
    // A pointer of this build: 8 bytes aligned to 8, so 12 rounds up to 16.
    EXPECT_EQ(pointer->m_offset, 16u - 12u);
    EXPECT_EQ(dynamic->getSize(), 16u + sizeof(void*));
    // The pointer raises the alignment from the parent's 4 to its own, which pads the 12 parent
    // bytes up to 16.
    EXPECT_EQ(dynamic->getAlignment(), alignof(void*));
}

TEST_F(DynamicClasses, MergingTakesOnlyTheBytesOfDataMembersAndObjectsStartFromTheResult)
{
    // The layout is the parent at 0 to 11, m_byte at 12, padding at 13 to 15 and m_word at 16 to
    // 19.
    auto* dynamic = new PClassDescriptorDynamic(&m_cluster.getNamespace(), "Merged", m_parent);
    dynamic->completeRegistration();
    ASSERT_NE(dynamic->addDynamicMember("m_byte", getTypeDescriptor<uint8_t>(), 0), nullptr);
    ASSERT_NE(dynamic->addDynamicMember("m_word", getTypeDescriptor<int32_t>(), 0), nullptr);
    ASSERT_EQ(dynamic->getSize(), 20u);
    uint8_t* defaults = dynamic->getDefaultBuffer();
    ASSERT_NE(defaults, nullptr);
    int32_t parentA = 0;
    std::memcpy(&parentA, defaults, 4);
    EXPECT_EQ(parentA, 1) << "the parent part comes from the parent's default object";

    uint8_t image[20];
    // Fills the padding too, so a merge that copied the whole block would show at bytes 13 to 15.
    std::memset(image, 0xEE, sizeof(image));
    int32_t word = 0x11223344;
    std::memcpy(image + 16, &word, 4);
    dynamic->mergeDefaultObject(image);
    for (uint32_t i : {13u, 14u, 15u})
        EXPECT_EQ(defaults[i], 0) << "padding byte " << i << " keeps its default";
    EXPECT_EQ(defaults[12], 0xEE);
    EXPECT_EQ(defaults[0], 0xEE) << "the parent's members are data members too";

    // Created after the merge, since an object takes its first bytes from the default object as it
    // is at that moment.
    PBase* object = m_cluster.createObjects(1, dynamic, 0);
    ASSERT_NE(object, nullptr);
    int32_t created = 0;
    // The pointer to an object need not be the start of its storage, so it is converted before a
    // byte offset is added.
    std::memcpy(&created, dynamic->startFromReflected(object) + 16, 4);
    EXPECT_EQ(created, word);
}

TEST_F(DynamicClasses, AComponentClassMarksItsDefaultObjectWithItself)
{
    PClassDescriptor* component = getTypeDescriptor<PComponent>();
    component->ensureMembersRegistered();
    auto* dynamic = new PClassDescriptorDynamic(&m_cluster.getNamespace(), "DynamicComponent", component);
    dynamic->completeRegistration();
    ASSERT_NE(dynamic->addDynamicMember("m_extra", getTypeDescriptor<int32_t>(), 0), nullptr);
    auto* defaults = static_cast<PComponent*>(dynamic->getDefaultObject());
    EXPECT_EQ(defaults->m_componentType, dynamic);
    uint8_t image[64] = {};
    // The merge gets no length and reads up to the size of the class, so the image has to be at
    // least that large.
    ASSERT_LE(dynamic->getSize(), sizeof(image));
    // The image is all zero and would clear m_componentType if the merge did not set it
    // afterwards.
    dynamic->mergeDefaultObject(image);
    EXPECT_EQ(defaults->m_componentType, dynamic) << "set again after a merge";

    // Loaded objects hold no class pointer of use; the fix-up, forwarded to the component's, gives theirs.
    PInstanceList* list = m_cluster.allocateInstanceListFor(2, dynamic, 0);
    ASSERT_NE(list, nullptr);
    // Zeroed storage stands for freshly loaded objects; any class pointer found after the fix-up
    // must come from the fix-up.
    std::memset(list->getStorage(), 0, 2 * dynamic->getSize());
    EXPECT_EQ(dynamic->fixupLoadedInstances(list), PRESULT_OK);
    for (uint32_t i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<PComponent*>(list->getObject(i))->m_componentType, dynamic);
    std::memset(list->getStorage(), 0, 2 * dynamic->getSize()); // nothing for the destructors to unlink
}

TEST_F(DynamicClasses, LoadedDescriptorsReplaceTheClassOfTheirNameAndTakeTheirMembers)
{
    // The class that the layout conversion built from the file's namespace.
    auto* fromNamespace = new PClassDescriptorDynamic(&m_cluster.getNamespace(), "Loaded", m_parent);
    fromNamespace->completeRegistration();
    ASSERT_NE(fromNamespace->addDynamicMember("m_value", getTypeDescriptor<int32_t>(), 0), nullptr);
    uint8_t image[16] = {};
    int32_t value = 42;
    // The parent takes 12 bytes, so m_value lies at bytes 12 to 15 of the image.
    std::memcpy(image + 12, &value, 4);
    fromNamespace->mergeDefaultObject(image);

    // The same class carried as objects: one descriptor and one member, filled as the loader fills them.
    PClassDescriptor* descriptorClass = getTypeDescriptor<PClassDescriptorDynamic>();
    PClassDescriptor* memberClass = getTypeDescriptor<PClassDataMemberDynamic>();
    descriptorClass->ensureMembersRegistered();
    memberClass->ensureMembersRegistered();
    PInstanceList* descriptors = m_cluster.allocateInstanceListFor(1, descriptorClass, 0);
    PInstanceList* members = m_cluster.allocateInstanceListFor(1, memberClass, 0);
    ASSERT_NE(descriptors, nullptr);
    ASSERT_NE(members, nullptr);
    // Instance lists allocated this way hold raw storage, so the descriptor and the member must be
    // constructed before their fields are filled.
    ASSERT_TRUE(descriptorClass->constructInPlace(descriptors->getStorage()));
    auto* loaded = static_cast<PClassDescriptorDynamic*>(descriptors->getObject(0));
    loaded->m_parent = m_parent;
    loaded->m_nameAsString.set("Loaded");
    ASSERT_TRUE(memberClass->constructInPlace(members->getStorage()));
    auto* member = static_cast<PClassDataMemberDynamic*>(members->getObject(0));
    // Links the member to its class by pointer only; it joins the layout in its fix-up.
    member->m_classDescriptor = loaded;
    member->m_type = getTypeDescriptor<int32_t>();
    member->m_nameAsString.set("m_value");

    // Descriptors go before members: the class must be registered under its name before a member
    // can join it. From here the name leads to the loaded descriptor, so the test no longer uses
    // fromNamespace.
    EXPECT_EQ(descriptorClass->fixupLoadedInstances(descriptors), PRESULT_OK);
    EXPECT_EQ(memberClass->fixupLoadedInstances(members), PRESULT_OK);
    EXPECT_EQ(m_cluster.getNamespace().getClassDescriptor("Loaded"), loaded) << "one class of the name";
    EXPECT_EQ(loaded->getSize(), 16u);
    EXPECT_EQ(loaded->findDataMember("m_value"), member);
    EXPECT_EQ(member->m_offset, 0u);
    // The loader then merges the file's default data into the class that its lists now use.
    loaded->mergeDefaultObject(image);
    // The value arrives only because m_value had already joined the class: a merge copies the
    // bytes of known data members and would have skipped bytes 12 to 15 otherwise.
    int32_t merged = 0;
    std::memcpy(&merged, loaded->getDefaultBuffer() + 12, 4);
    EXPECT_EQ(merged, 42);
}
