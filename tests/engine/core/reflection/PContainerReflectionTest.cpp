/*
 * Tests how array-like members behave through reflection: first the descriptors of PArray,
 * PSharray and PString, then the PClassDataMemberArray calls that count, resize and replace their
 * storage. The storage tests complete a descriptor, turn a plain object into a PBase pointer with
 * reflectedFromStart, and work through that pointer while reading the container directly to
 * confirm the result. Much of it turns on ownership: the arrays keep a kArrayNotOwned bit in
 * m_count beside the number of elements, which tells lent storage from their own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/core/reflection/ScriptingTestClasses.h"

using namespace Quelm;
using namespace scripting_test;

namespace {

PClassDataMemberArray* arrayMember(PClassDescriptor* d, const char* name)
{
    PClassDataMember* member = d->findDataMember(name);
    return member ? member->asArrayMember() : nullptr;
}

// The annotation's value is read as a 32-bit mask. A missing member or annotation gives 0, which
// cannot pass for the 0x7FFFFFFF the caller expects.
uint32_t writeMaskOf(PClassDataMember* member)
{
    PAnnotation* annotation = member ? member->findAnnotation(&getWriteMaskKey()) : nullptr;
    return annotation ? *static_cast<uint32_t*>(annotation->getValue()) : 0;
}

TEST(ContainerReflection, DescriptorsListTheirMembersInOrder)
{
    struct Row {
        PClassDescriptor* d;
        const char* name;
        std::vector<std::string> members;
        const char* elements;
        const char* elementType;
        uint32_t elementFlags;
    };
    const Row rows[] = {
        {completed<PArray<uint8_t>>(), "PArray<PUInt8>", {"m_count", "m_els"}, "m_els", "PUInt8", 0},
        {completed<PArray<PString>>(), "PArray<PString>", {"m_count", "m_els"}, "m_els", "PString", 0},
        {completed<PArray<PTestTypedObject>>(), "PArray<PTestTypedObject>", {"m_count", "m_els"}, "m_els",
         "PTestTypedObject", 0},
        {completed<PSharray<PString>>(), "PSharray<PString>", {"m_u", "m_count"}, "m_u", "PString",
         PMEMBER_ELEMENT_IN_PLACE},
        {completed<PString>(), "PString", {"m_buffer"}, "m_buffer", "PChar", PMEMBER_TOOL_10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(row.d->getName(), row.name);
        EXPECT_EQ(row.d->getParent(), PClassDescriptorBase::getInstance());
        std::vector<std::string> members;
        for (PClassMember* member : row.d->getDataMembers())
            members.emplace_back(member->getName());
        EXPECT_EQ(members, row.members);
        PClassDataMember* elements = row.d->findDataMember(row.elements);
        ASSERT_NE(elements, nullptr);
        EXPECT_EQ(elements->getArrayKind(), PARRAY_POINTER_BUFFER);
        EXPECT_STREQ(elements->m_type->getName(), row.elementType);
        // The whole flag word is compared, so an unexpected extra flag fails the row too.
        EXPECT_EQ(elements->m_flags, row.elementFlags);
        // PString has no m_count, so its row skips this check. 0x7FFFFFFF is every bit but the top
        // one.
        if (PClassDataMember* count = row.d->findDataMember("m_count")) {
            EXPECT_EQ(writeMaskOf(count), 0x7FFFFFFFu) << "the not-owned bit is never written";
        }
    }
    EXPECT_NE(completed<PString>()->findMethod("c_str"), nullptr);
}

TEST(ContainerReflection, AnArrayDescriptorKeepsItsFirstName)
{
    PClassDescriptor* first = completed<PArray<PTestTypedObject>>();
    // The descriptor belongs to the C++ type, not to the name: a second registration under another
    // name hands back the existing one.
    EXPECT_EQ(registerClass<PArray<PTestTypedObject>>("PArray<Other>"), first);
    EXPECT_STREQ(first->getName(), "PArray<PTestTypedObject>");
}

TEST(ContainerReflection, StringBufferCountsElementsAndTakesOnlyEvenExternalBuffers)
{
    PClassDescriptor* d = completed<PString>();
    PClassDataMemberArray* buffer = arrayMember(d, "m_buffer");
    ASSERT_NE(buffer, nullptr);
    PString empty;
    PString abc("abc");
    // A default string has no buffer, so its count is 0 and not 1 for a lone terminator.
    EXPECT_EQ(buffer->getCount(d->reflectedFromStart(&empty)), 0u);
    EXPECT_EQ(buffer->getCount(d->reflectedFromStart(&abc)), 4u) << "the text and its terminator";
    EXPECT_EQ(buffer->getElements(d->reflectedFromStart(&abc)), abc.c_str());

    // The two-byte alignment makes storage even and storage + 1 odd, so the two calls below are
    // sure to differ in that respect. Being static, the buffer also outlives the string that
    // borrows it.
    alignas(2) static char storage[] = "xyz!";
    EXPECT_EQ(buffer->setExternalBuffer(d->reflectedFromStart(&abc), storage + 1, 4), PRESULT_INVALID_ARGUMENT);
    EXPECT_STREQ(abc.c_str(), "abc") << "an odd address changes nothing";
    // Five elements are the four characters of "xyz!" and the terminator.
    EXPECT_EQ(buffer->setExternalBuffer(d->reflectedFromStart(&abc), storage, 5), PRESULT_OK);
    EXPECT_EQ(abc.c_str(), storage);
    EXPECT_FALSE(abc.isOwned()) << "destroying the string leaves the buffer alone (the sanitizer build checks)";
}

TEST(ContainerReflection, TypedObjectArrayGrowsWithDefaultElementsAndTakesExternalStorage)
{
    PClassDescriptor* holderClass = completed<PTestHolder>();
    PTestHolder holder;
    PBase* object = holderClass->reflectedFromStart(&holder);
    PClassDataMemberArray* member = arrayMember(holderClass, "m_instances");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->getArrayKind(), PARRAY_QUELM_ARRAY);

    PTestRock rock;
    ASSERT_EQ(member->resize(object, 1), PRESULT_OK);
    holder.m_instances[0].m_object = &rock;
    ASSERT_EQ(member->resize(object, 3), PRESULT_OK);
    ASSERT_EQ(holder.m_instances.getCount(), 3u);
    EXPECT_EQ(holder.m_instances[0].m_object, &rock) << "the first element is kept";
    // A non-null m_classDescriptor shows that the new elements were default-constructed; zeroed
    // memory would pass the first check but fail the second.
    for (uint32_t i = 1; i < 3; ++i) {
        EXPECT_EQ(holder.m_instances[i].m_object, nullptr);
        EXPECT_EQ(holder.m_instances[i].m_classDescriptor, PClassDescriptorBase::getInstance());
    }

    // With 0 the very next allocation fails, and -1 turns the injection off again. The result is
    // kept in a variable so that injection is off before anything else runs.
    PMemoryBase::injectFailure(0);
    PResult failed = member->resize(object, 5);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(failed, PRESULT_OUT_OF_MEMORY);
    EXPECT_EQ(holder.m_instances.getCount(), 3u);

    // The element member of the array class itself.
    PClassDescriptor* arrayClass = completed<PArray<PTestTypedObject>>();
    PClassDataMemberArray* els = arrayMember(arrayClass, "m_els");
    PTestTypedObject external[2];
    // Here the array itself is the reflected object, so m_els is reached through the array's own
    // class and not through PTestHolder.
    PBase* array = arrayClass->reflectedFromStart(&holder.m_instances);
    // A negative count is ignored with PRESULT_OK here, while the PSharray member of the holder
    // answers it with PRESULT_INVALID_ARGUMENT.
    EXPECT_EQ(els->setExternalBuffer(array, external, -1), PRESULT_OK);
    EXPECT_EQ(holder.m_instances.getCount(), 3u) << "a negative count changes nothing";
    EXPECT_EQ(els->setExternalBuffer(array, external, 2), PRESULT_OK);
    // The external elements live on the stack and must not be freed by the array, which the bit in
    // m_count records. The raw field is compared because getCount leaves the bit out and gives
    // plain 2.
    EXPECT_EQ(holder.m_instances.m_count, 2u | kArrayNotOwned);
    EXPECT_EQ(els->getCount(array), 2u);
    EXPECT_EQ(els->getElements(array), external);
    EXPECT_EQ(els->setExternalBuffer(array, external, 1), PRESULT_OK) << "the same block again frees nothing";
    EXPECT_EQ(holder.m_instances.m_count, 1u | kArrayNotOwned);
}

TEST(ContainerReflection, StringArraysKeepOwnedCopiesWhenResized)
{
    PClassDescriptor* holderClass = completed<PTestHolder>();
    PTestHolder holder;
    PBase* object = holderClass->reflectedFromStart(&holder);
    PClassDataMemberArray* strings = arrayMember(holderClass, "m_strings");
    ASSERT_EQ(strings->resize(object, 2), PRESULT_OK);
    holder.m_strings[0].set("first");
    holder.m_strings[1].set("second");
    // Growing must carry both texts over; the added slot has a null c_str(), not an empty text.
    ASSERT_EQ(strings->resize(object, 3), PRESULT_OK);
    EXPECT_STREQ(holder.m_strings[0].c_str(), "first");
    EXPECT_STREQ(holder.m_strings[1].c_str(), "second");
    EXPECT_EQ(holder.m_strings[2].c_str(), nullptr);
    ASSERT_EQ(strings->resize(object, 1), PRESULT_OK);
    EXPECT_STREQ(holder.m_strings[0].c_str(), "first");
}

TEST(ContainerReflection, SharrayOfStringsOwnsWhatItCopiesAndNothingItIsLent)
{
    PClassDescriptor* holderClass = completed<PTestHolder>();
    PClassDescriptor* sharrayClass = completed<PSharray<PString>>();
    PTestHolder holder;
    PBase* object = holderClass->reflectedFromStart(&holder);
    PClassDataMemberArray* member = arrayMember(holderClass, "m_names");
    ASSERT_EQ(member->getArrayKind(), PARRAY_QUELM_SHARRAY);

    ASSERT_EQ(member->resize(object, 3), PRESULT_OK);
    for (uint32_t i = 0; i < 3; ++i)
        holder.m_names[i].set(i == 0 ? "zero" : i == 1 ? "one" : "two");
    // Several strings sit in a separate block, but a single one sits inside m_u. Shrinking from 3
    // to 1 therefore has to bring "zero" back into the object and keep it owned.
    ASSERT_EQ(member->resize(object, 1), PRESULT_OK);
    EXPECT_EQ(holder.m_names.m_count, 1u);
    EXPECT_EQ(member->getElements(object), static_cast<void*>(&holder.m_names.m_u)) << "one string sits in place";
    EXPECT_STREQ(holder.m_names[0].c_str(), "zero");
    EXPECT_TRUE(holder.m_names[0].isOwned());

    // The count decides what happens to the same lent strings: -1 is refused, 1 is copied into the
    // in-place slot, and 2 makes the array point at lent itself.
    PString lent[2];
    lent[0].set("a");
    lent[1].set("b");
    EXPECT_EQ(member->setExternalBuffer(object, lent, -1), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(member->setExternalBuffer(object, lent, 1), PRESULT_OK);
    EXPECT_EQ(holder.m_names.m_count, 1u);
    EXPECT_NE(holder.m_names[0].c_str(), lent[0].c_str()) << "a single string is copied in place, owned";
    EXPECT_STREQ(holder.m_names[0].c_str(), "a");
    EXPECT_EQ(member->setExternalBuffer(object, lent, 2), PRESULT_OK);
    EXPECT_EQ(holder.m_names.m_count, 2u | kArrayNotOwned);
    EXPECT_EQ(holder.m_names.storage(), lent);

    // The element member's callbacks: the in-place slot with count 1 changes nothing.
    PClassDataMemberArray* u = arrayMember(sharrayClass, "m_u");
    PSharray<PString> one;
    ASSERT_EQ(one.resize(1), PRESULT_OK);
    one[0].set("kept");
    PBase* oneObject = sharrayClass->reflectedFromStart(&one);
    EXPECT_EQ(u->getCount(oneObject), 1u);
    // Source and destination are the same string here, so releasing the old value before copying
    // would lose "kept".
    EXPECT_EQ(u->setExternalBuffer(oneObject, u->getElements(oneObject), 1), PRESULT_OK);
    EXPECT_STREQ(one[0].c_str(), "kept");
    EXPECT_EQ(u->setExternalBuffer(oneObject, lent, -1), PRESULT_OK) << "the callback reports 0 all the same";

    PSharray<PString> copy;
    // The source holds 2 with the not-owned bit set, while the copy holds plain 2: assign
    // duplicates the strings even when the source only borrows them.
    ASSERT_EQ(copy.assign(holder.m_names), PRESULT_OK);
    EXPECT_EQ(copy.m_count, 2u) << "a copy owns its strings";
    EXPECT_NE(copy[1].c_str(), lent[1].c_str());
    EXPECT_STREQ(copy[1].c_str(), "b");
}

TEST(ContainerReflection, FailedSharrayGrowthLeavesTheStringsAsTheyWere)
{
    PSharray<PString> names;
    ASSERT_EQ(names.resize(2), PRESULT_OK);
    names[0].set("x");
    PMemoryBase::injectFailure(1); // the block succeeds, the copy of "x" fails
    // The failure comes after the new block exists, so the old strings have to stay in place until
    // every copy has succeeded.
    PResult failed = names.resize(4);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(failed, PRESULT_OUT_OF_MEMORY);
    EXPECT_EQ(names.getCount(), 2u);
    EXPECT_STREQ(names[0].c_str(), "x");
}

} // namespace
