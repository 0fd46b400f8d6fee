/*
 * Checks who owns the elements of PArray and PSharray, and what is left after a failed allocation.
 * Both keep the count and the kArrayNotOwned flag in one word, so the tests read m_count raw to
 * see the flag and getCount() to see the number alone. Out-of-memory paths are reached by arming
 * PMemoryBase::injectFailure(0) just before the call that must allocate. Some tests free blocks by
 * hand, which is correct only because ownership has moved to the test by then.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PSharray.h"

using namespace Quelm;

namespace {
struct Pair {
    int32_t a;
    int32_t b;
};
} // namespace

TEST(PArray, AssignMakesAnOwnedCopyWhateverTheSourceOwnership)
{
    Pair external[3] = {{1, 2}, {3, 4}, {5, 6}};
    PArray<Pair> source;
    source.setExternal(external, 3);
    EXPECT_EQ(source.getCount(), 3u);
    EXPECT_FALSE(source.isOwned());
    // The same word carries both facts: getCount() gives 3, while the raw value still has the flag
    // set.
    EXPECT_EQ(source.m_count, 3u | kArrayNotOwned);

    PArray<Pair> copy;
    ASSERT_EQ(copy.assign(source), PRESULT_OK);
    EXPECT_TRUE(copy.isOwned());
    EXPECT_EQ(copy.getCount(), 3u);
    EXPECT_NE(copy.data(), external);
    EXPECT_EQ(copy[2].b, 6);

    // Assigning an empty array also drops the earlier copy, leaving a null pointer rather than a
    // block of no elements.
    PArray<Pair> empty;
    ASSERT_EQ(copy.assign(empty), PRESULT_OK);
    EXPECT_EQ(copy.getCount(), 0u);
    EXPECT_EQ(copy.data(), nullptr);
}

TEST(PArray, FailedAssignLeavesTheArrayAsItWas)
{
    Pair external[2] = {{1, 2}, {3, 4}};
    PArray<Pair> source;
    source.setExternal(external, 2);
    PArray<Pair> target;
    ASSERT_EQ(target.assign(source), PRESULT_OK);
    Pair* before = target.data();

    Pair more[5] = {};
    source.setExternal(more, 5);
    // Zero lets no allocation through first, so the one made by assign() fails. For the old
    // pointer and elements to survive, assign() must get its new block before giving up the old
    // one.
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(target.assign(source), PRESULT_OUT_OF_MEMORY);
    EXPECT_EQ(target.getCount(), 2u);
    EXPECT_EQ(target.data(), before);
    EXPECT_EQ(target[1].a, 3);
}

TEST(PArray, AllocateElementsGivesZeroedOwnedElementsOrAnEmptyArray)
{
    Pair external[1] = {{7, 8}};
    PArray<Pair> array;
    array.setExternal(external, 1);
    ASSERT_EQ(array.allocateElements(3), PRESULT_OK);
    EXPECT_TRUE(array.isOwned());
    ASSERT_EQ(array.getCount(), 3u);
    EXPECT_EQ(array[2].a, 0);
    EXPECT_EQ(external[0].a, 7) << "caller storage is left alone";

    // Here failure empties the array, unlike assign(), which keeps the old contents. Callers can't
    // count on the former elements after a failed allocateElements().
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(array.allocateElements(4), PRESULT_OUT_OF_MEMORY);
    EXPECT_EQ(array.getCount(), 0u);
    EXPECT_EQ(array.data(), nullptr);
}

TEST(PArray, SetExternalWithItsOwnBlockChangesOnlyTheCountWord)
{
    Pair source[3] = {{1, 2}, {3, 4}, {5, 6}};
    PArray<Pair> external;
    external.setExternal(source, 3);
    PArray<Pair> owned;
    ASSERT_EQ(owned.assign(external), PRESULT_OK);
    Pair* block = owned.data();

    // The array is pointed at the block it already owns. Freeing the old storage first would leave
    // it reading freed memory; instead the count goes from 3 to 2 and ownership passes to the
    // test.
    owned.setExternal(block, 2);
    EXPECT_EQ(owned.data(), block) << "the block is not freed and pointed at afterwards";
    EXPECT_EQ(owned.m_count, 2u | kArrayNotOwned);
    EXPECT_EQ(owned[1].b, 4) << "the elements stay readable";

    // Already external: the same block again with another count.
    external.setExternal(source, 1);
    EXPECT_EQ(external.data(), source);
    EXPECT_EQ(external.m_count, 1u | kArrayNotOwned);

    owned.freeStorage(); // not owned any more: frees nothing
    // The array gave up ownership above, so the test has to free the block itself.
    PMemoryBase::free(block);
}

TEST(PArray, StringArraysFreeOwnedTextsOnly)
{
    alignas(2) static const char kLiteral[] = "literal";
    PArray<PString> strings;
    PString* block = PArray<PString>::allocateBlock(2);
    ASSERT_NE(block, nullptr);
    // The strings are constructed in place, in the block that adoptOwned() takes over. One owns
    // its text and the other only points at a literal, so freeing the array must treat them
    // differently.
    new (&block[0]) PString("owned");
    new (&block[1]) PString();
    block[1].setNotOwned(kLiteral);
    strings.adoptOwned(block, 2);
    strings.freeStorage(); // the sanitizer build reports a leak or a bad free
    EXPECT_EQ(strings.getCount(), 0u);
    EXPECT_STREQ(kLiteral, "literal");
}

TEST(PSharray, OneExternalElementIsCopiedInPlace)
{
    PSharray<int32_t> array;
    {
        int32_t element = 77;
        ASSERT_EQ(array.setExternal(&element, 1), PRESULT_OK);
    } // the caller's element is gone
    EXPECT_EQ(array.m_count, 1u) << "owned, nothing to free";
    EXPECT_EQ(array[0], 77);
    // A single element lives inside the array object itself, which is why it outlasts the caller's
    // variable and needs no freeing.
    EXPECT_EQ(static_cast<void*>(array.storage()), static_cast<void*>(&array.m_u));
}

TEST(PSharray, SeveralExternalElementsAreReferencedAndNeverFreed)
{
    static int32_t elements[3] = {1, 2, 3};
    {
        // The inner scope runs the destructor, so the read after it shows that the referenced
        // elements were left alone.
        PSharray<int32_t> array;
        ASSERT_EQ(array.setExternal(elements, 3), PRESULT_OK);
        EXPECT_EQ(array.m_count, 3u | kArrayNotOwned);
        EXPECT_EQ(array.storage(), elements);
        EXPECT_EQ(array.setExternal(elements, -1), PRESULT_INVALID_ARGUMENT);
    }
    EXPECT_EQ(elements[2], 3);
}

TEST(PSharray, StorageFollowsTheCount)
{
    PSharray<int64_t> array;
    // With a count of zero there is no storage to point at, so null is returned rather than the
    // in-place slot.
    EXPECT_EQ(array.storage(), nullptr);

    int64_t values[4] = {10, 20, 30, 40};
    int64_t* block = array.allocateCopy(4, values);
    ASSERT_NE(block, nullptr);
    array.setStorage(block, 4);
    EXPECT_EQ(array.storage(), block);
    EXPECT_EQ(array[3], 40);

    // values[1] is 20, so reading 20 at index 0 afterwards shows that the single element has
    // replaced the block of four.
    int64_t* inPlace = array.allocateCopy(1, &values[1]);
    array.setStorage(inPlace, 1); // frees the owned block
    EXPECT_EQ(array.getCount(), 1u);
    EXPECT_EQ(array[0], 20);
}
