#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PResult.h"

namespace Quelm {

// A small array: {count word, storage word}. No storage for 0 elements; one element lives in the storage word
// itself ("inline"), so it needs no heap block; two or more live in a block, owned unless bit 31 of the count
// word is set. Elements are plain data of at most a pointer's size.
template <typename T>
class PSharray {
    static_assert(sizeof(T) <= sizeof(void*), "a single element must fit the storage word");
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PSharray() = default;
    PSharray(const PSharray&) = delete;
    PSharray& operator=(const PSharray&) = delete;
    ~PSharray()
    {
        if (isOwned() && getCount() > 1)
            PMemoryBase::free(m_u.m_els);
        m_count = 0;
        m_u.m_els = nullptr;
    }

    uint32_t getCount() const { return m_count & kArrayCountMask; }
    bool isOwned() const { return (m_count & kArrayNotOwned) == 0; }

    // The current elements: the block for two or more, the storage word for one, null for none.
    T* storage() { return storageFor(getCount()); }
    const T* storage() const { return const_cast<PSharray*>(this)->storage(); }
    T& operator[](uint32_t i) { return storage()[i]; }
    const T& operator[](uint32_t i) const { return storage()[i]; }

    // Storage for n elements holding a copy of source: the storage word for n < 2, else a new block (null when
    // the allocation fails). Copying into the storage word would overwrite the pointer to a current block, so
    // that block is released first and the array left empty until setStorage.
    T* allocateCopy(uint32_t n, const T* source)
    {
        T element{};
        if (n == 1) {
            std::memcpy(static_cast<void*>(&element), source, sizeof(T)); // source may lie in the old block
            source = &element;
        }
        if (n < 2 && getCount() >= 2) {
            if (isOwned())
                PMemoryBase::free(m_u.m_els);
            m_u.m_els = nullptr;
            m_count = 0;
        }
        T* target = n < 2 ? inlineSlot() : static_cast<T*>(PMemoryBase::allocate(size_t(n) * sizeof(T), alignof(T) > 4 ? alignof(T) : 4));
        if (target && n)
            std::memmove(static_cast<void*>(target), source, size_t(n) * sizeof(T));
        return target;
    }

    // Replaces the storage: the current block is freed when it differs, is on the heap and is owned.
    void setStorage(T* newStorage, uint32_t newCountWord)
    {
        T* current = storage();
        if (current != newStorage && current != inlineSlot() && current && isOwned())
            PMemoryBase::free(current);
        if (newStorage != inlineSlot())
            m_u.m_els = newStorage;
        m_count = newCountWord;
    }

    // One element is copied in place (owned); any other count points at the caller's elements, not owned.
    PResult setExternal(const T* elements, int32_t n)
    {
        if (n < 0)
            return PRESULT_INVALID_ARGUMENT;
        T* old = (isOwned() && getCount() > 1) ? m_u.m_els : nullptr;
        if (n == 1) {
            T element;
            std::memcpy(static_cast<void*>(&element), elements, sizeof(T));
            m_u.m_els = nullptr;
            std::memcpy(static_cast<void*>(m_u.m_one), &element, sizeof(T));
            m_count = 1;
        } else {
            m_u.m_els = const_cast<T*>(elements);
            m_count = uint32_t(n) | kArrayNotOwned;
        }
        if (old)
            PMemoryBase::free(old);
        return PRESULT_OK;
    }

    uint32_t m_count = 0;
    union Storage {
        T* m_els;
        alignas(T) unsigned char m_one[sizeof(T)];
    } m_u{nullptr};

private:
    T* inlineSlot() { return reinterpret_cast<T*>(m_u.m_one); }
    T* storageFor(uint32_t n) { return n >= 2 ? m_u.m_els : n == 1 ? inlineSlot() : nullptr; }
};

} // namespace Quelm

#include "engine/core/base/PSharrayString.h" // strings own their texts: their own rules
