#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace gml {

// Set while one thread has claimed the pools (GMLPoolClaim); the pools then check who touches them.
extern std::atomic<bool> g_poolsClaimed;
// Aborts with the pool's name when the calling thread is not the one that claimed the pools.
void CheckPoolClaim(const char* poolName);

// The pools serve one thread at a time and take no lock. The game start builds the simulation on the loading
// thread while the main thread must run no GML code; this claim makes a breach of that rule stop at once
// instead of corrupting a free list.
class GMLPoolClaim {
public:
    GMLPoolClaim();
    ~GMLPoolClaim();
    GMLPoolClaim(const GMLPoolClaim&) = delete;
    GMLPoolClaim& operator=(const GMLPoolClaim&) = delete;
};

// A fixed block cut into equal cells behind a free list. Never grows; a freed cell is reused first (LIFO), so
// temporaries of the generated code keep hitting the same warm cells. Cells never handed out are not on the list:
// they come from the block's untouched end, in address order, once the list is empty, so that a large pool costs
// neither time nor resident memory before its cells are used.
class GMLPool {
public:
    // `name` names the pool in messages; cells are rounded up to hold the free-list link and keep 8-byte alignment.
    GMLPool(const char* name, uint32_t cellCount, size_t cellSize);
    ~GMLPool();
    GMLPool(const GMLPool&) = delete;
    GMLPool& operator=(const GMLPool&) = delete;

    // Null when every cell is handed out. The content of the cell is whatever the free list left there (or
    // nothing written yet, for a cell never handed out).
    void* Allocate()
    {
        if (g_poolsClaimed.load(std::memory_order_relaxed)) [[unlikely]]
            CheckPoolClaim(m_name);
        if (m_usedCount >= int32_t(m_cellCount)) [[unlikely]]
            return nullptr; // every cell is handed out or claimed
        void* cell = m_freeHead;
        if (cell) {
            m_freeHead = *static_cast<void**>(cell);
        } else {
            if (m_untouched == m_cellCount)
                return nullptr;
            cell = static_cast<char*>(m_block) + size_t(m_untouched++) * m_cellSize;
        }
        if (++m_usedCount > m_highWater)
            m_highWater = m_usedCount;
        return cell;
    }

    // Ignores null.
    void Free(void* cell)
    {
        if (!cell)
            return;
        if (g_poolsClaimed.load(std::memory_order_relaxed)) [[unlikely]]
            CheckPoolClaim(m_name);
        *static_cast<void**>(cell) = m_freeHead;
        m_freeHead = cell;
        --m_usedCount;
    }

    // Allocate, or a fatal error that names the pool: an empty pool is never answered with a null body.
    void* AllocateOrDie()
    {
        void* cell = Allocate();
        if (!cell) [[unlikely]]
            Exhausted();
        return cell;
    }

    // Counts one cell as used without handing one out: a value that its owner keeps in its own storage still
    // takes its share of the pool's capacity, so the limits stay those of a value in cells. Dies with the pool's
    // name when the pool is full, as AllocateOrDie does.
    void ClaimOrDie()
    {
        if (g_poolsClaimed.load(std::memory_order_relaxed)) [[unlikely]]
            CheckPoolClaim(m_name);
        if (m_usedCount >= int32_t(m_cellCount)) [[unlikely]]
            Exhausted();
        if (++m_usedCount > m_highWater)
            m_highWater = m_usedCount;
    }
    // Gives a claimed cell's share back.
    void Unclaim()
    {
        if (g_poolsClaimed.load(std::memory_order_relaxed)) [[unlikely]]
            CheckPoolClaim(m_name);
        --m_usedCount;
    }

    // True when the next Allocate hands out a cell never handed out before (its memory not yet written).
    bool NextIsUntouched() const { return !m_freeHead && m_untouched < m_cellCount; }

    const char* GetName() const { return m_name; }
    uint32_t GetCapacity() const { return m_cellCount; }
    size_t GetCellSize() const { return m_cellSize; }
    int32_t GetUsedCount() const { return m_usedCount; }
    // Most cells ever handed out at once; the debug log and the tests read it.
    int32_t GetHighWater() const { return m_highWater; }
    bool Owns(const void* cell) const { return CellIndex(cell) >= 0; }
    // The position of an owned cell in the block; -1 for any other address. Asked of every instance value that is
    // read, so without a division: the offset is divided by the cell size's power of two with a shift and by its
    // odd factor with a product by that factor's inverse, which is exact for a multiple of the size and gives a
    // position past the last cell for anything else.
    int32_t CellIndex(const void* cell) const
    {
        const uintptr_t offset = reinterpret_cast<uintptr_t>(cell) - reinterpret_cast<uintptr_t>(m_block);
        if (!m_block || offset >= m_blockBytes || (offset & m_cellLowMask) != 0)
            return -1;
        const uint64_t index = (uint64_t(offset) >> m_cellShift) * m_cellOddInverse;
        return index < m_cellCount ? int32_t(index) : -1;
    }

private:
    [[noreturn]] void Exhausted() const;

    void* m_block = nullptr; // on a cache line; null when the block could not be had (then no cell is ever free)
    size_t m_blockBytes = 0;
    size_t m_cellSize = 0;
    // The cell size as 2^m_cellShift times an odd factor, and that factor's inverse modulo 2^64.
    uint32_t m_cellShift = 0;
    uintptr_t m_cellLowMask = 0;
    uint64_t m_cellOddInverse = 1;
    void* m_freeHead = nullptr;  // cells handed out and given back
    uint32_t m_untouched = 0;    // cells from here on were never handed out
    int32_t m_usedCount = 0;
    int32_t m_highWater = 0;
    uint32_t m_cellCount = 0;
    const char* m_name;
};

// The five pools. Capacities are the game's; cell sizes come from what lives in each pool.
constexpr uint32_t kRefCountPoolCells = 850000;
constexpr uint32_t kVarBodyPoolCells = 800000;
constexpr uint32_t kVarHandlePoolCells = 200000;
constexpr uint32_t kInstancePoolCells = 2048;
constexpr uint32_t kInstanceRecordPoolCells = 2048;

// Sized from the instance body and the object manager's record (GMLObjectInstance.cpp and GMLObjectRecord.h).
extern const size_t kInstanceBodyCellBytes;
extern const size_t kInstanceRecordCellBytes;

extern GMLPool* g_refCountPool;
extern GMLPool* g_varBodyPool;
extern GMLPool* g_varHandlePool;
extern GMLPool* g_instancePool;
extern GMLPool* g_instanceRecordPool;

// Creates each pool whose global is still null, in the order above; calling it again creates nothing.
bool CreatePools();
// Deletes the count-cell, value-body and variable-handle pools. Instance bodies and records outlive the value
// runtime (the object manager returns them after teardown), so their pools live until the process ends.
void DestroyPools();

inline GMLPool& RefCountPool()
{
    if (!g_refCountPool) [[unlikely]]
        CreatePools();
    return *g_refCountPool;
}
inline GMLPool& VarBodyPool()
{
    if (!g_varBodyPool) [[unlikely]]
        CreatePools();
    return *g_varBodyPool;
}

inline GMLPool& VarHandlePool()
{
    if (!g_varHandlePool) [[unlikely]]
        CreatePools();
    return *g_varHandlePool;
}

inline int32_t* NewRefCountCell() { return static_cast<int32_t*>(RefCountPool().AllocateOrDie()); }
inline void* NewVarBodyCell() { return VarBodyPool().AllocateOrDie(); }
void* NewVarHandleCell();
void* NewInstanceBody();
// Null when every instance body is taken (creation then fails in order instead of stopping the game).
void* TryNewInstanceBody();
void* NewInstanceRecordCell();
// Null when every record cell is taken (the object manager then refuses the instance).
void* TryNewInstanceRecordCell();

} // namespace gml
