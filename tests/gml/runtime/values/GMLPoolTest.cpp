/*
 * Drives a fixed-capacity cell pool on small local instances, then checks the global pools that
 * CreatePools makes. The local tests allocate, free and claim in a chosen order and read the
 * outcome through the used count, the high-water mark and the cell index. The exhaustion tests
 * fill a global pool inside EXPECT_DEATH, whose statement runs in a child process, so the pools of
 * the test process itself keep their cells. The last group maps addresses back to positions for
 * several cell sizes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/base/PMemoryBase.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLVarHandle.h"

using namespace gml;

TEST(GMLPool, HandsOutEveryCellOnceReusesLastInFirstOutAndKeepsItsHighWater)
{
    GMLPool pool("test", 3, 12);
    EXPECT_EQ(pool.GetCellSize(), 16u) << "12 bytes round up to keep 8-byte alignment";
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u) << "the block is 16-byte aligned";
    EXPECT_TRUE(pool.Owns(a) && pool.Owns(b) && pool.Owns(c));
    EXPECT_EQ(pool.Allocate(), nullptr) << "an empty pool gives no cell";
    EXPECT_EQ(pool.GetUsedCount(), 3);

    // With a and c still in use, b is the only free cell, so the next Allocate can be served from
    // nowhere else. Of the two Free calls only this one counts, taking the used count from 3 to 2.
    pool.Free(b);
    pool.Free(nullptr); // ignored
    EXPECT_EQ(pool.GetUsedCount(), 2);
    EXPECT_EQ(pool.Allocate(), b) << "the cell freed last comes back first";
    pool.Free(a);
    pool.Free(b);
    pool.Free(c);
    EXPECT_EQ(pool.GetUsedCount(), 0);
    EXPECT_EQ(pool.GetHighWater(), 3) << "the high-water mark stays after the cells come back";
}

TEST(GMLPool, AGivenBackCellComesBeforeCellsNeverUsedAndTheCapacityStaysTheLimit)
{
    GMLPool pool("test", 4, 8);
    // Cells that were never used are handed out in address order, so the first two calls give
    // positions 0 and 1.
    void* first = pool.Allocate();
    void* second = pool.Allocate();
    EXPECT_EQ(pool.CellIndex(first), 0);
    EXPECT_EQ(pool.CellIndex(second), 1);
    // Positions 2 and 3 are still untouched here, so getting position 0 back shows that the
    // given-back cells are tried first.
    pool.Free(first);
    EXPECT_EQ(pool.Allocate(), first) << "the given-back cell, not a new one";
    void* third = pool.Allocate();
    void* fourth = pool.Allocate();
    EXPECT_EQ(pool.CellIndex(third), 2);
    EXPECT_EQ(pool.CellIndex(fourth), 3);
    EXPECT_EQ(pool.Allocate(), nullptr) << "four cells in use of four";
    // Freed in the order third, second, the cells must come back as second, third.
    pool.Free(third);
    pool.Free(second);
    EXPECT_EQ(pool.Allocate(), second);
    EXPECT_EQ(pool.Allocate(), third);
    EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.GetUsedCount(), 4);
    EXPECT_EQ(pool.GetHighWater(), 4);
}

// A claim (a value its owner keeps in its own storage) takes a share of the capacity but no cell.
TEST(GMLPool, ClaimsCountAgainstTheCapacityWithoutTakingACell)
{
    // In this style the child process runs the test binary again for this one test instead of
    // continuing from a bare fork, so it does not depend on threads of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GMLPool pool("claimed", 3, 8);
    pool.ClaimOrDie();
    pool.ClaimOrDie();
    void* cell = pool.Allocate();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(pool.CellIndex(cell), 0) << "the claims took no cell";
    EXPECT_EQ(pool.Allocate(), nullptr) << "two claims and a cell fill three";
    EXPECT_EQ(pool.GetUsedCount(), 3);
    // The failing claim happens in the child, so this process still counts 3 of 3. Unclaim then
    // brings it to 2, and the next Allocate fits without raising the high-water mark above 3.
    EXPECT_DEATH(pool.ClaimOrDie(), "GML pool \"claimed\" exhausted");
    pool.Unclaim();
    EXPECT_NE(pool.Allocate(), nullptr) << "a claim given back frees its share";
    EXPECT_EQ(pool.GetHighWater(), 3);
}

TEST(GMLPool, ABlockThatCannotBeAllocatedGivesNoCells)
{
    Quelm::PMemoryBase::injectFailure(0);
    GMLPool pool("starved", 4, 8);
    // The injection is reset before Allocate is called, so the null below comes from a pool that
    // got no block in its constructor.
    Quelm::PMemoryBase::injectFailure(-1);
    EXPECT_EQ(pool.Allocate(), nullptr);
}

TEST(GMLPool, CreatePoolsMakesTheFivePoolsOnceWithCellsSizedByWhatTheyHold)
{
    ASSERT_TRUE(CreatePools());
    GMLPool* before[] = {g_refCountPool, g_varBodyPool, g_varHandlePool, g_instancePool, g_instanceRecordPool};
    // The pools may already exist before the first call. Either way, a second call must succeed
    // and leave the pointers alone, since cells already handed out lie in the blocks of the
    // existing pools.
    ASSERT_TRUE(CreatePools());
    GMLPool* after[] = {g_refCountPool, g_varBodyPool, g_varHandlePool, g_instancePool, g_instanceRecordPool};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(before[i], after[i]) << "pool " << i + 1 << " is created once";

    // The cell size is a lower bound because the pool rounds sizes up to a multiple of 8: a 4-byte
    // count takes a larger cell.
    struct Expected {
        GMLPool* pool;
        uint32_t cells;
        size_t minCellSize;
    } expected[] = {
        {g_refCountPool, 850000, sizeof(int32_t)},
        {g_varBodyPool, 800000, sizeof(GMLVar)},
        {g_varHandlePool, 200000, sizeof(GMLVarHandle)},
        {g_instancePool, 2048, kInstanceBodyCellBytes},
        {g_instanceRecordPool, 2048, kInstanceRecordCellBytes},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(e.pool->GetCapacity(), e.cells) << e.pool->GetName();
        EXPECT_GE(e.pool->GetCellSize(), e.minCellSize) << e.pool->GetName();
    }
}

// One global pool: the name its fatal message must carry, its cell count, and the function that
// takes one cell. The function is a plain pointer, so the lambdas given for it cannot capture
// anything.
struct ExhaustionCase {
    const char* pool;
    uint32_t capacity;
    void* (*allocate)();
};

class GMLPoolExhaustion : public testing::TestWithParam<ExhaustionCase> {};

// An exhausted pool is a fatal error that names the pool, never a handle with a null body.
TEST_P(GMLPoolExhaustion, IsAFatalErrorNamingThePool)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ExhaustionCase& c = GetParam();
    // The loop asks for one cell more than the capacity: with 2048 cells, i runs from 0 to 2048
    // and the 2049th request must die. Cells already in use only make that happen sooner.
    EXPECT_DEATH(
        {
            for (uint32_t i = 0; i <= c.capacity; ++i)
                c.allocate();
        },
        std::string("GML pool \"") + c.pool + "\" exhausted");
}

INSTANTIATE_TEST_SUITE_P(Pools, GMLPoolExhaustion,
    testing::Values(ExhaustionCase{"count cells", 850000, [] { return static_cast<void*>(NewRefCountCell()); }},
        ExhaustionCase{"value bodies", 800000, [] { return NewVarBodyCell(); }},
        ExhaustionCase{"variable handles", 200000, [] { return NewVarHandleCell(); }},
        ExhaustionCase{"instance bodies", 2048, [] { return NewInstanceBody(); }},
        ExhaustionCase{"instance records", 2048, [] { return NewInstanceRecordCell(); }}),
    [](const testing::TestParamInfo<ExhaustionCase>& info) {
        // Test names may hold only letters, digits and underscores, so "count cells" becomes
        // "count_cells".
        std::string name = info.param.pool;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST(GMLPool, HandleConstructionOnAnExhaustedBodyPoolDiesInsteadOfMakingANullBody)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The vector keeps each handle alive; a temporary would return its body on every turn and the
    // pool would never fill. The count pool is larger (850000 against 800000 bodies), so the
    // bodies run out first.
    EXPECT_DEATH(
        {
            std::vector<GMLVarHandle> handles;
            handles.reserve(kVarBodyPoolCells + 1);
            for (uint32_t i = 0; i <= kVarBodyPoolCells; ++i)
                handles.emplace_back(int32_t(i));
        },
        "GML pool \"value bodies\" exhausted");
}

// A cell's position comes from its address alone, with no division: every cell start of the block gives its
// position, and every other address (inside a cell, before the block, at and past its end) gives none.
struct CellIndexCase {
    const char* name;
    // The size asked for, not the final one: 12 becomes 16, which is why the test reads the size
    // back from the pool.
    size_t cellSize;
    uint32_t cellCount;
};

class GMLPoolCellIndexTest : public ::testing::TestWithParam<CellIndexCase> {};

TEST_P(GMLPoolCellIndexTest, FindsEveryCellStartAndNothingElse)
{
    GMLPool pool("index", GetParam().cellCount, GetParam().cellSize);
    const size_t size = pool.GetCellSize();
    std::vector<char*> cells;
    // Draining a new pool gives its cells in address order, so cells[i] must have position i.
    while (void* cell = pool.Allocate())
        cells.push_back(static_cast<char*>(cell));
    ASSERT_EQ(cells.size(), size_t(GetParam().cellCount));
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(pool.CellIndex(cells[i]), int32_t(i));
        for (size_t offset : {size_t(1), size_t(4), size_t(8), size / 2, size - 8, size - 1}) {
            // For an 8-byte cell, size - 8 would be 0, a real cell start, and offset 8 would be
            // the start of the next cell. Neither is an address inside the cell.
            if (offset == 0 || offset >= size)
                continue;
            EXPECT_EQ(pool.CellIndex(cells[i] + offset), -1) << "cell " << i << " + " << offset;
            EXPECT_FALSE(pool.Owns(cells[i] + offset));
        }
    }
    // One past the last cell. The addresses built from it are only compared, never read.
    char* const end = cells.back() + size;
    for (char* outside : {cells.front() - size, cells.front() - 8, end, end + size, end + 64 * size})
        EXPECT_EQ(pool.CellIndex(outside), -1);
    EXPECT_EQ(pool.CellIndex(nullptr), -1);
    for (char* cell : cells)
        pool.Free(cell);
}

// Apart from the powers of two, the sizes have an odd factor (24 = 8 x 3, 1000 = 8 x 125, 23488 =
// 64 x 367), so a shift alone cannot turn an offset into a position.
INSTANTIATE_TEST_SUITE_P(
    Sizes, GMLPoolCellIndexTest,
    ::testing::Values(CellIndexCase{"PowerOfTwo", 16, 40}, CellIndexCase{"EightTimesThree", 24, 50},
                      CellIndexCase{"EightTimesAHundredAndTwentyFive", 1000, 30},
                      CellIndexCase{"AnOddNumberOfLines", 367 * 64, 9},
                      CellIndexCase{"RoundedUpFromTwelve", 12, 64}),
    [](const ::testing::TestParamInfo<CellIndexCase>& info) { return std::string(info.param.name); });
