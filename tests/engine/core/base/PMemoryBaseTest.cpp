/*
 * Checks the engine allocator: alignment of the result, refusal of impossible requests, the
 * alignment given to objects derived from PMemoryBase, and the injected failure that other tests
 * use to reach out-of-memory paths. Each block obtained is given back through the matching free or
 * delete.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/base/PMemoryBase.h"

using namespace Quelm;

struct AllocationCase {
    size_t size;
    size_t alignment;
};

class PMemoryBaseAlignment : public testing::TestWithParam<AllocationCase> {};

TEST_P(PMemoryBaseAlignment, ResultIsAlignedWritableAndFreed)
{
    const AllocationCase& c = GetParam();
    void* block = PMemoryBase::allocate(c.size, c.alignment);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % c.alignment, 0u);
    std::memset(block, 0xAB, c.size); // the sanitizer build checks the bounds
    PMemoryBase::free(block);
}

// The size of 0 must still give a non-null block. In the 1 and 128 case the alignment is far
// larger than the size.
INSTANTIATE_TEST_SUITE_P(Cases, PMemoryBaseAlignment,
    testing::Values(AllocationCase{10, 16}, AllocationCase{3, 1}, AllocationCase{7, 2}, AllocationCase{100, 4},
        AllocationCase{0, 8}, AllocationCase{1, 128}, AllocationCase{5000, 4096}),
    [](const testing::TestParamInfo<AllocationCase>& info) {
        return "size" + std::to_string(info.param.size) + "_align" + std::to_string(info.param.alignment);
    });

TEST(PMemoryBase, RefusesBadAlignmentAndOverflowingSizes)
{
    // An alignment has to be a power of two, which rules out both 3 and 0.
    EXPECT_EQ(PMemoryBase::allocate(16, 3), nullptr);
    EXPECT_EQ(PMemoryBase::allocate(16, 0), nullptr);
    // Adding 16 to SIZE_MAX - 4 wraps round to 11, so an unchecked sum would ask for a tiny block.
    EXPECT_EQ(PMemoryBase::allocate(SIZE_MAX - 4, 16), nullptr);
    PMemoryBase::free(nullptr);
}

TEST(PMemoryBase, EngineObjectsAllocateSixteenByteAligned)
{
    // Three chars need no alignment of their own, so the 16 comes from the base class.
    struct Object : PMemoryBase {
        char bytes[3];
    };
    Object* object = new Object;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(object) % 16, 0u);
    delete object;
}

TEST(PMemoryBase, InjectedFailureHitsExactlyOneAllocation)
{
    // The argument is how many allocations succeed first: with 1 the second fails, and the third
    // works again without a reset.
    PMemoryBase::injectFailure(1);
    void* first = PMemoryBase::allocate(8, 8);
    void* second = PMemoryBase::allocate(8, 8);
    void* third = PMemoryBase::allocate(8, 8);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr);
    PMemoryBase::free(first);
    PMemoryBase::free(third);
}
