#pragma once

#include <cstddef>
#include <cstdint>

namespace Quelm {

// The engine's aligned allocator. The system block's address is kept in the pointer-sized word just below the
// aligned result, so any engine block can be released by PMemoryBase::free alone. Engine objects derive from
// PMemoryBase to allocate through it.
class PMemoryBase {
public:
    static constexpr size_t kDefaultAlignment = 16;

    // Null when the system allocator fails or the request overflows; alignment is a power of two.
    static void* allocate(size_t size, size_t alignment);
    static void free(void* block);

    // Test seam: the allocation after `allocationsBeforeFailure` more succeed fails, once; -1 turns it off.
    static void injectFailure(int32_t allocationsBeforeFailure);
    // Test seam: while counting, the bytes held in engine blocks (as the system allocator sized them) and their
    // peak, both from zero when counting starts; a block allocated before that is subtracted when freed, so the
    // figures are relative to the start.
    static void countUsage(bool on);
    static int64_t peakUsage();

    static void* operator new(size_t size) noexcept { return allocate(size, kDefaultAlignment); }
    static void* operator new[](size_t size) noexcept { return allocate(size, kDefaultAlignment); }
    static void* operator new(size_t, void* place) noexcept { return place; }
    static void operator delete(void* block) noexcept { free(block); }
    static void operator delete[](void* block) noexcept { free(block); }
    static void operator delete(void*, void*) noexcept {}
};

} // namespace Quelm
