#include "gml/runtime/values/GMLPool.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PTTYCallback.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

GMLPool* g_refCountPool = nullptr;
GMLPool* g_varBodyPool = nullptr;
GMLPool* g_varHandlePool = nullptr;
GMLPool* g_instancePool = nullptr;
GMLPool* g_instanceRecordPool = nullptr;
std::atomic<bool> g_poolsClaimed{false};

namespace {

thread_local bool t_holdsPoolClaim = false;

} // namespace

GMLPoolClaim::GMLPoolClaim()
{
    t_holdsPoolClaim = true;
    g_poolsClaimed.store(true);
}

GMLPoolClaim::~GMLPoolClaim()
{
    g_poolsClaimed.store(false);
    t_holdsPoolClaim = false;
}

void CheckPoolClaim(const char* poolName)
{
    if (t_holdsPoolClaim || !g_poolsClaimed.load())
        return;
    Quelm::ttyPrintf(Quelm::PTTY_FATAL, "GML pool \"%s\" touched by another thread during the simulation start\n",
                     poolName);
    std::abort();
}

namespace {

constexpr size_t kCellAlignment = alignof(void*);
// A block of at least this many bytes starts on a huge page and asks for huge pages: the passes read the
// instance bodies 23 KB apart, a page or more each, and a frame of a thousand instances otherwise missed the
// translation buffer on nearly every body it read. The pages are still made only where cells are touched.
constexpr size_t kHugePageBytes = size_t(2) << 20;

size_t roundCellSize(size_t cellSize)
{
    size_t size = std::max(cellSize, sizeof(void*));
    return (size + kCellAlignment - 1) / kCellAlignment * kCellAlignment;
}

} // namespace

GMLPool::GMLPool(const char* name, uint32_t cellCount, size_t cellSize)
    : m_cellSize(roundCellSize(cellSize))
    , m_cellCount(cellCount)
    , m_name(name)
{
    m_blockBytes = size_t(cellCount) * m_cellSize;
    m_cellShift = uint32_t(std::countr_zero(uint64_t(m_cellSize)));
    m_cellLowMask = (uintptr_t(1) << m_cellShift) - 1;
    const uint64_t odd = uint64_t(m_cellSize) >> m_cellShift;
    // Newton's steps: each doubles the bits of the inverse that hold (odd * odd is 1 modulo 8 to start with).
    uint64_t inverse = odd;
    for (int step = 0; step < 5; ++step)
        inverse *= 2 - odd * inverse;
    m_cellOddInverse = inverse;
    const bool huge = m_blockBytes >= kHugePageBytes;
    m_block = Quelm::PMemoryBase::allocate(m_blockBytes, huge ? kHugePageBytes : 64);
#ifdef MADV_HUGEPAGE
    if (m_block && huge)
        madvise(m_block, m_blockBytes / kHugePageBytes * kHugePageBytes, MADV_HUGEPAGE); // a hint only
#endif
    if (!m_block)
        m_untouched = m_cellCount; // no cell is ever free
}

GMLPool::~GMLPool()
{
    Quelm::PMemoryBase::free(m_block);
}

void GMLPool::Exhausted() const
{
    Quelm::ttyPrintf(Quelm::PTTY_FATAL, "GML pool \"%s\" exhausted: all %u cells in use\n", m_name, m_cellCount);
    std::abort();
}

bool CreatePools()
{
    if (!g_refCountPool)
        g_refCountPool = new GMLPool("count cells", kRefCountPoolCells, sizeof(int32_t));
    if (!g_varBodyPool)
        g_varBodyPool = new GMLPool("value bodies", kVarBodyPoolCells, kVarBodyCellBytes);
    if (!g_varHandlePool)
        g_varHandlePool = new GMLPool("variable handles", kVarHandlePoolCells, sizeof(GMLVarHandle));
    if (!g_instancePool)
        g_instancePool = new GMLPool("instance bodies", kInstancePoolCells, kInstanceBodyCellBytes);
    if (!g_instanceRecordPool)
        g_instanceRecordPool = new GMLPool("instance records", kInstanceRecordPoolCells, kInstanceRecordCellBytes);
    return true;
}

void DestroyPools()
{
    delete g_refCountPool;
    g_refCountPool = nullptr;
    delete g_varBodyPool;
    g_varBodyPool = nullptr;
    delete g_varHandlePool;
    g_varHandlePool = nullptr;
}

namespace {

GMLPool& ensure(GMLPool*& pool)
{
    if (!pool)
        CreatePools();
    return *pool;
}

} // namespace

void* NewVarHandleCell() { return ensure(g_varHandlePool).AllocateOrDie(); }
void* TryNewInstanceBody()
{
    GMLPool& pool = ensure(g_instancePool);
    const bool untouched = pool.NextIsUntouched();
    void* cell = pool.Allocate();
    // A body's first use writes it through once, so that all its pages come in now: an instance writes only the
    // slots it uses, and each later instance in the body would otherwise fault in pages one slot at a time, in
    // the middle of a frame.
    if (cell && untouched)
        std::memset(cell, 0, pool.GetCellSize());
    return cell;
}
void* NewInstanceBody() { return ensure(g_instancePool).AllocateOrDie(); }
void* NewInstanceRecordCell() { return ensure(g_instanceRecordPool).AllocateOrDie(); }
void* TryNewInstanceRecordCell() { return ensure(g_instanceRecordPool).Allocate(); }

} // namespace gml
