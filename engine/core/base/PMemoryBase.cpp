#include "engine/core/base/PMemoryBase.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace Quelm {

namespace {

constexpr size_t kWord = sizeof(void*);

// Where the raw address is kept for a given aligned result: the word-aligned slot just below it.
inline uintptr_t rawSlot(uintptr_t result) { return (result - kWord) & ~uintptr_t(kWord - 1); }

std::atomic<int32_t> g_allocationsBeforeFailure{-1};

bool injectedFailure()
{
    int32_t left = g_allocationsBeforeFailure.load(std::memory_order_relaxed);
    if (left < 0)
        return false;
    g_allocationsBeforeFailure.store(left - 1, std::memory_order_relaxed);
    return left == 0;
}

} // namespace

void PMemoryBase::injectFailure(int32_t allocationsBeforeFailure)
{
    g_allocationsBeforeFailure.store(allocationsBeforeFailure, std::memory_order_relaxed);
}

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
    uintptr_t result = (base + alignment - 1) & ~uintptr_t(alignment - 1);
    std::memcpy(reinterpret_cast<void*>(rawSlot(result)), &raw, kWord);
    return reinterpret_cast<void*>(result);
}

void PMemoryBase::free(void* block)
{
    if (!block)
        return;
    void* raw;
    std::memcpy(&raw, reinterpret_cast<void*>(rawSlot(reinterpret_cast<uintptr_t>(block))), kWord);
    std::free(raw);
}

} // namespace Quelm
