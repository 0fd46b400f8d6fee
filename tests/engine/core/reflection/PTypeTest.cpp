/*
 * Tests the type registry and the basic types kept in it: name hashing, lookup, removal, type
 * references written as names, and byte swapping. Tests that need types of their own build PType
 * objects on the stack, and the destructor takes those out of the registry again. The tests of
 * built-in types call runStaticRegistrations and then registerBasicTypes before asking for
 * descriptors; more than one test does so, so both calls must stand being repeated.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/PStaticRegistrations.h"

using namespace Quelm;

TEST(TypeRegistry, HashStartsAt1973AndKeepsOnlyTheLowFiveBitsOfEachByte)
{
    EXPECT_EQ(PType::hashName(""), 1973u);
    // Each character multiplies the hash by 33 and adds its low five bits. 'a' is 0x61, which
    // leaves 1, so the result is 65109 + 1 = 65110.
    EXPECT_EQ(PType::hashName("a"), 1973u * 33u + 1u);
    EXPECT_EQ(PType::hashName("a"), PType::hashName("A")) << "0x61 and 0x41 share their low five bits";
}

TEST(TypeRegistry, EqualHashesAreToldApartByNameAndDuplicatesAreRefused)
{
    // The first two names differ only in the case of the last letter, so they collide and must be
    // told apart by comparing text. The third repeats a name with another size and alignment,
    // which does not make it a different type.
    PType lower("TestHashA", 4, 4);
    PType upper("TestHasha", 4, 4);
    PType same("TestHashA", 8, 8);
    PType unnamed(nullptr, 4, 4);
    // Without a real collision the lookups below would prove nothing, so this stops the test.
    ASSERT_EQ(PType::hashName(lower.m_name), PType::hashName(upper.m_name));
    EXPECT_TRUE(PType::registerType(&lower));
    EXPECT_TRUE(PType::registerType(&upper));
    EXPECT_FALSE(PType::registerType(&same)) << "a name is registered once";
    EXPECT_FALSE(PType::registerType(&unnamed));
    EXPECT_EQ(PType::findType("TestHashA"), &lower);
    EXPECT_EQ(PType::findType("TestHasha"), &upper);
    EXPECT_EQ(PType::findType("TestHashB"), nullptr);
    EXPECT_EQ(PType::findType(nullptr), nullptr);
}

TEST(TypeRegistry, DestroyingATypeTakesItOutOfTheRegistry)
{
    {
        // The inner block ends the object's life before the last lookup, where an entry left
        // behind would point at a dead stack object.
        PType temporary("TestTemporaryType", 4, 4);
        ASSERT_TRUE(PType::registerType(&temporary));
        EXPECT_EQ(PType::findType("TestTemporaryType"), &temporary);
    }
    EXPECT_EQ(PType::findType("TestTemporaryType"), nullptr);
}

TEST(TypeRegistry, ReferenceConvertersWriteTypesAsNamesAndReadThemBack)
{
    runStaticRegistrations();
    registerBasicTypes();
    PType* typeType = getTypeDescriptor<PType>();
    PType* floatType = getTypeDescriptor<float>();
    const uint8_t* bytes = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(typeType->referenceToBytes(floatType, &bytes, &count, nullptr), PRESULT_OK);
    EXPECT_EQ(count, 6u) << "\"float\" and its terminator";
    void* slot = nullptr;
    EXPECT_EQ(typeType->referenceFromBytes(&slot, bytes, count, nullptr), PRESULT_OK);
    EXPECT_EQ(slot, floatType);
    const char unknown[] = "NoSuchType";
    // sizeof counts the terminator, 11 bytes in all, so the name is complete and the lookup fails
    // only because it is not registered.
    EXPECT_EQ(typeType->referenceFromBytes(&slot, reinterpret_cast<const uint8_t*>(unknown), sizeof unknown, nullptr),
              PRESULT_NOT_FOUND);
    // The slot still held floatType from the read before, so null shows that a failed read clears
    // it.
    EXPECT_EQ(slot, nullptr);
    // These five bytes spell a registered name, so the missing terminator is the only reason for
    // the read to fail.
    const char unterminated[] = {'f', 'l', 'o', 'a', 't'};
    EXPECT_EQ(typeType->referenceFromBytes(&slot, reinterpret_cast<const uint8_t*>(unterminated), sizeof unterminated,
                                           nullptr),
              PRESULT_NOT_FOUND)
        << "a name must end inside the bytes given";
    EXPECT_EQ(floatType->referenceFromBytes(&slot, bytes, count, nullptr), PRESULT_NOT_INITIALIZED)
        << "basic types have no converter";

    PClassDescriptor* classType = getTypeDescriptor<PClassDescriptor>();
    classType->ensureMembersRegistered(); // its converters come with its members
    // The descriptor plays both parts here: its converter runs, and it is also the value being
    // written.
    EXPECT_EQ(classType->referenceToBytes(classType, &bytes, &count, nullptr), PRESULT_OK);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes), "PClassDescriptor");
    EXPECT_EQ(classType->referenceFromBytes(&slot, bytes, count, nullptr), PRESULT_OK);
    EXPECT_EQ(slot, classType);
}

TEST(BasicTypes, RegisteredByNameWithNativeSizesAndSwappedByReversal)
{
    runStaticRegistrations();
    registerBasicTypes();
    struct Case {
        const char* name;
        PType* type;
        uint32_t size;
    };
    const Case cases[] = {
        {"bool", getTypeDescriptor<bool>(), 1},
        {"PChar", getTypeDescriptor<char>(), 1},
        {"PUInt8", getTypeDescriptor<uint8_t>(), 1},
        {"PInt16", getTypeDescriptor<int16_t>(), 2},
        {"PUInt16", getTypeDescriptor<uint16_t>(), 2},
        {"PInt32", getTypeDescriptor<int32_t>(), 4},
        {"PUInt32", getTypeDescriptor<uint32_t>(), 4},
        {"PUInt64", getTypeDescriptor<uint64_t>(), 8},
        {"PInt64", getTypeDescriptor<int64_t>(), 8},
        {"float", getTypeDescriptor<float>(), 4},
        {"double", getTypeDescriptor<double>(), 8},
        {"PUInt128", getTypeDescriptor<PQWord>(), 16},
        {"Quelm::PResult", getResultTypeDescriptor(), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.type->getName(), c.name);
        EXPECT_EQ(c.type->getSize(), c.size);
        EXPECT_EQ(c.type->getAlignment(), c.size);
        // The result type comes from its own accessor, and its row makes no claim about lookup by
        // name.
        if (std::strcmp(c.name, "Quelm::PResult") != 0) {
            EXPECT_EQ(PType::findType(c.name), c.type);
        }
        // Each byte holds its own index, so a four-byte value 0 1 2 3 must become 3 2 1 0 while
        // byte 4 still reads 4. One-byte types have nothing to reverse but must report success
        // too.
        alignas(16) uint8_t value[16];
        for (int i = 0; i < 16; ++i)
            value[i] = uint8_t(i);
        EXPECT_TRUE(c.type->endianSwap(value, true));
        for (uint32_t i = 0; i < c.size; ++i)
            EXPECT_EQ(value[i], c.size - 1 - i) << "byte " << i << " of a reversed value";
        // A 16-byte type fills the buffer, and value[16] would lie outside it.
        if (c.size < 16) {
            EXPECT_EQ(value[c.size], c.size) << "bytes past the value are untouched";
        }
    }
    EXPECT_EQ(PType::findType("PType"), getTypeDescriptor<PType>());
    EXPECT_EQ(PType::findType("PClassDescriptor"), getTypeDescriptor<PClassDescriptor>());
}
