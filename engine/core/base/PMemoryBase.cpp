/*
 * Hands out aligned blocks over malloc by asking for extra room and storing malloc's own address
 * just below the aligned result, where free reads it back. Two process-wide test controls hook
 * into this path: a countdown that makes one allocation fail, and byte counters updated after
 * malloc and before the system free.
 */
#include "engine/core/base/PMemoryBase.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace Quelm {

namespace {

constexpr size_t kWord = sizeof(void*);

// Where the raw address is kept for a given aligned result: the word-aligned slot just below it.
inline uintptr_t rawSlot(uintptr_t result) { return (result - kWord) & ~uintptr_t(kWord - 1); }

std::atomic<int32_t> g_allocationsBeforeFailure{-1};
std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_usage{0};
std::atomic<int64_t> g_peakUsage{0};

void countBlock(void* raw, bool allocated)
{
    if (!g_counting.load(std::memory_order_relaxed))
        return;
    // The size is read from the live block, so a block being released has to be counted before
    // std::free gets it.
    int64_t bytes = int64_t(malloc_usable_size(raw));
    if (!allocated) {
        g_usage.fetch_sub(bytes, std::memory_order_relaxed);
        return;
    }
    int64_t now = g_usage.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    int64_t peak = g_peakUsage.load(std::memory_order_relaxed);
    while (now > peak && !g_peakUsage.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

bool injectedFailure()
{
    int32_t left = g_allocationsBeforeFailure.load(std::memory_order_relaxed);
    if (left < 0)
        return false;
    // Starting from 2, two calls return false while the counter goes to 1 and then 0; the third
    // returns true and leaves -1, which switches the countdown off.
    g_allocationsBeforeFailure.store(left - 1, std::memory_order_relaxed);
    return left == 0;
}

} // namespace

void PMemoryBase::injectFailure(int32_t allocationsBeforeFailure)
{
    g_allocationsBeforeFailure.store(allocationsBeforeFailure, std::memory_order_relaxed);
}

void PMemoryBase::countUsage(bool on)
{
    // Turning counting off zeroes the peak too, so peakUsage has to be read first.
    g_usage.store(0, std::memory_order_relaxed);
    g_peakUsage.store(0, std::memory_order_relaxed);
    g_counting.store(on, std::memory_order_relaxed);
}

int64_t PMemoryBase::peakUsage() { return g_peakUsage.load(std::memory_order_relaxed); }

void* PMemoryBase::allocate(size_t size, size_t alignment)
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0)
        return nullptr;
    if (size > SIZE_MAX - alignment - kWord || injectedFailure())
        return nullptr;
    void* raw = std::malloc(size + alignment + kWord);
    if (!raw)
        return nullptr;
    uintptr_t base = reinterpret_cast<uintptr_t>(raw) + kWord;
    // With 8-byte words, alignment 16 and raw at 0x1000, base is 0x1008, result 0x1010 and the
    // slot 0x1008. Skipping one word first keeps the slot inside the block.
    uintptr_t result = (base + alignment - 1) & ~uintptr_t(alignment - 1);
    std::memcpy(reinterpret_cast<void*>(rawSlot(result)), &raw, kWord);
    countBlock(raw, true);
    return reinterpret_cast<void*>(result);
}

void PMemoryBase::free(void* block)
{
    if (!block)
        return;
    void* raw;
    std::memcpy(&raw, reinterpret_cast<void*>(rawSlot(reinterpret_cast<uintptr_t>(block))), kWord);
    countBlock(raw, false);
    std::free(raw);
}

} // namespace Quelm
