/*
 * Checks values that are stored as their name and found again by it when read. Each value type has
 * its own linked list; a static type knows only the names added to it, while a dynamic type
 * creates a value for a name it has not seen. The tests write a value to bytes through its
 * descriptor, read the bytes back to a pointer and compare identities. They add to lists shared by
 * the whole program, so the dynamic test empties its list at the end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/PEngineModules.h"
#include "engine/core/semantics/PNamedSemantic.h"
#include "engine/core/semantics/PTextureFormat.h"

using namespace Quelm;

namespace {

// A static type: values must be added to its list before a read can find them. The nested
// descriptor alias selects that behaviour.
struct PTestSemantic : PNamedSemanticValue<PTestSemantic> {
    using PSemanticDescriptor = PNamedSemanticDescriptorForType<PTestSemantic>;
    static const char* getSemanticTypeName() { return "PTestSemantic"; }
    using PNamedSemanticValue::PNamedSemanticValue;
};

// Values with a virtual table ahead of the name.
struct PTestDynamicSemantic : PNamedSemanticValue<PTestDynamicSemantic> {
    using PSemanticDescriptor = PNamedSemanticDescriptorForDynamicType<PTestDynamicSemantic>;
    static const char* getSemanticTypeName() { return "PTestDynamicSemantic"; }
    PTestDynamicSemantic(const char* name, int32_t) : PNamedSemanticValue(name) {}
    virtual ~PTestDynamicSemantic() = default;
};

// A separate type whose list nothing here adds to, needed because the lists are kept per type.
struct PTestEmptySemantic : PNamedSemanticValue<PTestEmptySemantic> {
    using PSemanticDescriptor = PNamedSemanticDescriptorForType<PTestEmptySemantic>;
    static const char* getSemanticTypeName() { return "PTestEmptySemantic"; }
    using PNamedSemanticValue::PNamedSemanticValue;
};

PTestSemantic g_diffuse("Diffuse");
PTestSemantic g_normal("Normal");
// A distinct object with a name already in use, to show that add() compares the text and not the
// address.
PTestSemantic g_diffuseAgain("Diffuse");

// Writes a value as the cluster writer does and reads it back by name.
void* roundTrip(PNamedSemanticDescriptor* descriptor, const void* value, PResult* readResult)
{
    // The bytes come from the descriptor and are not freed here; they are passed straight on to
    // the reader.
    const uint8_t* bytes = nullptr;
    uint32_t byteCount = 0;
    EXPECT_EQ(descriptor->referenceToBytes(value, &bytes, &byteCount, nullptr), PRESULT_OK);
    void* back = &g_normal; // overwritten by the reader
    *readResult = descriptor->referenceFromBytes(&back, bytes, byteCount, nullptr);
    return back;
}

// Covers the static type from registration to listing. Reading an unknown name is an error that
// also sets the slot to null, so a stale pointer never passes for a result.
TEST(PNamedSemantic, ValuesRoundTripByNameAndUnknownNamesFailOnlyForStaticTypes)
{
    ASSERT_TRUE(PNamedSemanticValues<PTestSemantic>::add(&g_diffuse));
    ASSERT_TRUE(PNamedSemanticValues<PTestSemantic>::add(&g_normal));
    EXPECT_FALSE(PNamedSemanticValues<PTestSemantic>::add(&g_diffuseAgain)) << "a name is listed once";

    auto* descriptor = getTypeDescriptor<PTestSemantic>();
    EXPECT_EQ(descriptor->asNamedSemanticDescriptor(), descriptor);
    EXPECT_STREQ(descriptor->getName(), "PTestSemantic");
    EXPECT_EQ(descriptor->getSize(), sizeof(PTestSemantic));

    PResult result = -1;
    EXPECT_EQ(roundTrip(descriptor, &g_normal, &result), &g_normal);
    EXPECT_EQ(result, PRESULT_OK);
    EXPECT_STREQ(descriptor->getValueName(&g_diffuse), "Diffuse");
    EXPECT_EQ(descriptor->getValueName(nullptr), nullptr);
    EXPECT_EQ(descriptor->findValue("normal"), nullptr) << "names compare with case";

    void* slot = &g_normal;
    // sizeof includes the terminating zero, so 9 bytes are passed for the 8 letters.
    const char unknown[] = "Specular";
    EXPECT_EQ(descriptor->referenceFromBytes(&slot, reinterpret_cast<const uint8_t*>(unknown), sizeof unknown, nullptr),
              PRESULT_NOT_FOUND);
    EXPECT_EQ(slot, nullptr);
    // Three letters without a zero: the reader has to stop at the byte count and report no match
    // instead of running on past the array.
    const char unterminated[] = {'N', 'o', 'r'};
    EXPECT_EQ(descriptor->referenceFromBytes(&slot, reinterpret_cast<const uint8_t*>(unterminated), 3, nullptr),
              PRESULT_NOT_FOUND) << "a name must end inside the stored bytes";

    PArray<void*> all;
    ASSERT_EQ(descriptor->getAllValues(all), PRESULT_OK);
    // Two, not three, because g_diffuseAgain was refused.
    ASSERT_EQ(all.getCount(), 2u);
    // Each addition goes to the head, so Normal, added second, comes before Diffuse.
    EXPECT_EQ(all[0], &g_normal) << "the newest value heads the list";
    EXPECT_EQ(all[1], &g_diffuse);

    PArray<void*> untouched;
    // Makes the array's allocation fail for this one call. It is switched off before the checks so
    // that they are not affected, and the failed call must leave the array empty.
    PMemoryBase::injectFailure(0);
    PResult failed = descriptor->getAllValues(untouched);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(failed, PRESULT_OUT_OF_MEMORY);
    EXPECT_EQ(untouched.getCount(), 0u);
}

// The first read of a name creates the value and later reads return that same object, so pointers
// can be compared for equality.
TEST(PNamedSemantic, DynamicTypesCreateUnknownNamesOnce)
{
    auto* descriptor = getTypeDescriptor<PTestDynamicSemantic>();
    const char name[] = "OpaquePass";
    void* first = nullptr;
    ASSERT_EQ(descriptor->referenceFromBytes(&first, reinterpret_cast<const uint8_t*>(name), sizeof name, nullptr),
              PRESULT_OK);
    ASSERT_NE(first, nullptr);
    // Compares addresses, not text: the stored bytes may go away after the read, so the value
    // cannot keep pointing into them.
    EXPECT_NE(static_cast<PTestDynamicSemantic*>(first)->getName(), name) << "the value keeps its own copy";
    EXPECT_EQ(descriptor->findValue("OpaquePass"), first);
    PResult result = -1;
    EXPECT_EQ(roundTrip(descriptor, first, &result), first);

    PNamedSemanticDynamic<PTestDynamicSemantic>::removeDynamicValues();
    EXPECT_EQ(PNamedSemanticValues<PTestDynamicSemantic>::count(), 0u);
}

TEST(PNamedSemantic, AnEnumerationWithoutValuesGivesAnEmptyArray)
{
    PArray<void*> all;
    // Starts with one element so that the call has something to clear; an array left untouched
    // would still report a count of 1.
    all.adoptOwned(PArray<void*>::allocateBlock(1), 1);
    EXPECT_EQ(getTypeDescriptor<PTestEmptySemantic>()->getAllValues(all), PRESULT_OK);
    EXPECT_EQ(all.getCount(), 0u);
    EXPECT_EQ(all.data(), nullptr);
}

} // namespace

// Compares the descriptor found by name with the one obtained by type. Identity matters, as equal
// contents in two descriptors would not be enough for types that are matched by pointer.
TEST(PNamedSemantic, OneDescriptorPerTypeAcrossTranslationUnits)
{
    // The rendering module registers the texture format type from its own source file; every file that asks
    // for the descriptor must get that object, or stored and run-time member types never match.
    PRendering::PUtilityRendering module;
    // findType can succeed only after this, as the module does the registration; terminate()
    // undoes it for the tests that follow.
    module.initialize();
    EXPECT_EQ(PType::findType("PTextureFormatBase"), getTypeDescriptor<PRendering::PTextureFormatBase>());
    module.terminate();
}
