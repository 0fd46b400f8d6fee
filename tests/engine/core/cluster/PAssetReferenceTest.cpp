/*
 * Tests asset references, which register under a text id in one shared registry, and imports,
 * whose pointers are stored as indexes into an instance list. The fixture prepares reflection and
 * the registry before a suite runs. The registry outlives the single tests, so a reference has to
 * leave it when destroyed, or later registrations would meet stale ids. Loaded objects take
 * another path: their bytes are filled first and a fix-up then registers them.
 */
#include <gtest/gtest.h>

#include <new>

#include "engine/core/cluster/PAssetReference.h"
#include "engine/core/cluster/PAssetReferenceImport.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/cluster/PInstanceListTable.h"
#include "engine/core/PStaticRegistrations.h"

using namespace Quelm;

namespace {

class AssetReferences : public ::testing::Test {
protected:
    // Runs once for each suite built on this fixture, so the steps have to bear repetition. A
    // second initializeRegistry returns PRESULT_ALREADY_SET, which is ignored here. The class
    // registrations come first because the later calls look descriptors up.
    static void SetUpTestSuite()
    {
        runStaticRegistrations();
        PAssetReference::initializeRegistry();
        PClassDescriptorBase::getInstance()->installImages();
        getTypeDescriptor<PAssetReference>()->ensureMembersRegistered();
        getTypeDescriptor<PAssetReferenceImport>()->ensureMembersRegistered();
    }
};

struct CollisionCase {
    const char* name;
    const char* first;
    const char* second;
    // Result of registering the second id while the first is still registered.
    PResult secondResult;
};

class AssetReferenceCollisions : public AssetReferences, public ::testing::WithParamInterface<CollisionCase> {};

} // namespace

TEST_P(AssetReferenceCollisions, OnlyIdsThatDifferInLetterCaseCollide)
{
    const CollisionCase& c = GetParam();
    PAssetReference a, b;
    a.m_id.set(c.first);
    b.m_id.set(c.second);
    uint32_t hashA = 0, hashB = 0;
    // hashId fails on malformed text. Requiring success for both ids first means that a refusal
    // further down comes from the registry's comparison and not from the text.
    ASSERT_TRUE(PAssetReference::hashId(c.first, &hashA));
    ASSERT_TRUE(PAssetReference::hashId(c.second, &hashB));
    ASSERT_EQ(a.registerReference(), PRESULT_OK);
    EXPECT_EQ(b.registerReference(), c.secondResult);
    EXPECT_EQ(b.isRegistered(), c.secondResult == PRESULT_OK);
}

// The accented case also has equal hashes: 0xE9 and 0xC9 both give 9 in their low five bits, as
// 't' and 'T' both give 20. Only the comparison of the ids tells them apart, and it folds ASCII
// letters alone.
INSTANTIATE_TEST_SUITE_P(
    Ids, AssetReferenceCollisions,
    ::testing::Values(CollisionCase{"CaseOnly", "Textures/Wall", "textures/WALL", PRESULT_ALREADY_EXISTS},
                      CollisionCase{"Identical", "hud", "hud", PRESULT_ALREADY_EXISTS},
                      // '!' and 'a' share their low five bits: equal hashes, different ids.
                      CollisionCase{"SameHashOtherText", "x!", "xa", PRESULT_OK},
                      CollisionCase{"Different", "alpha", "beta", PRESULT_OK},
                      CollisionCase{"NonAsciiCaseIsText", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", PRESULT_OK}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetReferences, TheHashRunsOverCodePointsAndRefusesMalformedIds)
{
    uint32_t hash = 0;
    ASSERT_TRUE(PAssetReference::hashId("\xC3\xA9", &hash));
    // This is 65109 + 9 = 65118. Hashing the two bytes 0xC3 and 0xA9 one by one would give (65109
    // + 3) * 33 + 9 = 2148705.
    EXPECT_EQ(hash, 1973u * 33u + (0xE9u & 0x1Fu)) << "one code point, not two bytes";
    for (const char* malformed : {"ab\xC3", "\xE2\x82", "x\xF0\x9F\x98"}) {
        EXPECT_FALSE(PAssetReference::hashId(malformed, &hash)) << "a sequence cut by the terminator";
        PAssetReference reference;
        reference.m_id.set(malformed);
        // Malformed text has its own result, apart from the PRESULT_NOT_INITIALIZED that an empty
        // id gets.
        EXPECT_EQ(reference.registerReference(), PRESULT_CORRUPT_DATA);
        EXPECT_FALSE(reference.isRegistered());
    }
}

TEST_F(AssetReferences, ConstructionInPlaceGivesAnEmptyUnregisteredReferenceAndDestructionLeavesTheRegistry)
{
    alignas(PAssetReference) unsigned char storage[sizeof(PAssetReference)];
    PClassDescriptor* referenceClass = getTypeDescriptor<PAssetReference>();
    ASSERT_TRUE(referenceClass->constructInPlace(storage));
    // The object was created inside a byte array, so std::launder is needed to get a usable
    // pointer to it from the array's address.
    auto* reference = std::launder(reinterpret_cast<PAssetReference*>(storage));
    EXPECT_FALSE(reference->isRegistered());
    EXPECT_EQ(reference->getAssetType(), PClassDescriptorBase::getInstance());
    EXPECT_EQ(reference->registerReference(), PRESULT_NOT_INITIALIZED) << "empty id";
    reference->m_id.set("level/one");
    ASSERT_EQ(reference->registerReference(), PRESULT_OK);
    // Raw storage runs no destructor by itself. Without this call the registry would still list a
    // reference whose storage ends with the test.
    referenceClass->destructInPlace(reference);

    PAssetReference again;
    // Differs from the first id only in letter case, so it would be refused if "level/one" were
    // still registered.
    again.m_id.set("LEVEL/one");
    EXPECT_EQ(again.registerReference(), PRESULT_OK) << "the destroyed reference left the registry";
    EXPECT_EQ(PAssetReference::initializeRegistry(), PRESULT_ALREADY_SET);
}

TEST_F(AssetReferences, LoadedReferencesLearnTheirClusterAndStopAtTheFirstDuplicate)
{
    PCluster cluster;
    PClassDescriptor* referenceClass = getTypeDescriptor<PAssetReference>();
    // Gives storage for three objects without constructing them, which is why the loop fills the
    // bytes itself.
    PInstanceList* list = cluster.allocateInstanceListFor(3, referenceClass, 0);
    ASSERT_NE(list, nullptr);
    const char* ids[] = {"loaded/a", "loaded/b", "LOADED/A"};
    for (uint32_t i = 0; i < 3; ++i) {
        // As the loader leaves them: filled bytes with stale registry links.
        std::memcpy(list->getStorage() + i * referenceClass->getSize(), referenceClass->getDefaultBuffer(),
                    referenceClass->getSize());
        static_cast<PAssetReference*>(list->getObject(i))->m_id.set(ids[i]);
    }
    // The fix-up goes through the list in order: "loaded/a" registers, and "LOADED/A" at index 2
    // collides with it. The error does not undo the registrations made before it.
    EXPECT_EQ(referenceClass->fixupLoadedInstances(list), PRESULT_ALREADY_EXISTS);
    auto* first = static_cast<PAssetReference*>(list->getObject(0));
    EXPECT_TRUE(first->isRegistered());
    EXPECT_EQ(first->m_cluster, &cluster);
    EXPECT_FALSE(static_cast<PAssetReference*>(list->getObject(2))->isRegistered());
}

TEST_F(AssetReferences, ImportPointersTravelAsABigEndianIndexIntoWaitingChains)
{
    PCluster cluster;
    PClassDescriptor* importClass = getTypeDescriptor<PAssetReferenceImport>();
    // More than 256 objects are needed for an index that takes two bytes.
    PBase* first = cluster.createObjects(300, importClass, 0);
    ASSERT_NE(first, nullptr);
    PInstanceList* list = cluster.getInstanceLists().first();
    // The list sits at index 1 behind a null entry. The table of length 1 therefore ends before
    // it, and both conversion directions report missing information.
    PInstanceList* tableLists[] = {nullptr, list};
    PInstanceListTable table{tableLists, 2};
    PInstanceListTable empty{tableLists, 1};

    const uint8_t* bytes = nullptr;
    uint32_t count = 0;
    auto* target = static_cast<PAssetReferenceImport*>(list->getObject(258));
    EXPECT_EQ(importClass->referenceToBytes(target, &bytes, &count, &empty), PRESULT_INSUFFICIENT_INFORMATION);
    ASSERT_EQ(importClass->referenceToBytes(target, &bytes, &count, &table), PRESULT_OK);
    // The low bits give the length, 2 bytes, and the top bit is set as well. Index 258 is 0x0102,
    // so the bytes are 0x01 and 0x02.
    EXPECT_EQ(count, 0x80000002u);
    EXPECT_EQ(bytes[0], 0x01) << "most significant byte first";
    EXPECT_EQ(bytes[1], 0x02);

    void* slotA = nullptr;
    void* slotB = nullptr;
    // Reading does not store the target's address in the slot. It puts the slot at the head of the
    // target's waiting chain: slotA receives the old head, null, and slotB then receives &slotA.
    ASSERT_EQ(importClass->referenceFromBytes(&slotA, bytes, 2, &table), PRESULT_OK);
    ASSERT_EQ(importClass->referenceFromBytes(&slotB, bytes, 2, &table), PRESULT_OK);
    EXPECT_EQ(target->getPendingChain(), &slotB);
    EXPECT_EQ(slotB, &slotA) << "each slot holds the previous head";
    EXPECT_EQ(slotA, nullptr);
    // The buffer made by referenceToBytes is released by the caller, after its last use.
    PMemoryBase::free(const_cast<uint8_t*>(bytes));

    // Valid indexes run from 0 to 299, so 300 is the first one refused. The same bytes with length
    // 1 fail because this list's indexes take two.
    const uint8_t outside[] = {0x01, 0x2C}; // 300: past the list
    EXPECT_EQ(importClass->referenceFromBytes(&slotA, outside, 2, &table), PRESULT_OUT_OF_RANGE);
    EXPECT_EQ(importClass->referenceFromBytes(&slotA, outside, 1, &table), PRESULT_INSUFFICIENT_DATA);
    EXPECT_EQ(importClass->referenceFromBytes(&slotA, outside, 2, &empty), PRESULT_INSUFFICIENT_INFORMATION);
    EXPECT_EQ(static_cast<PAssetReferenceImport*>(first)->m_targetAssetType, PClassDescriptorBase::getInstance());
}
