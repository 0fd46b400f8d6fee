#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PResult.h"
#include "engine/core/base/PString.h"

namespace Quelm {

// Bit 31 of an array's count word: the element block is not owned (it lies in a cluster's memory or in caller
// storage) and is never freed.
constexpr uint32_t kArrayNotOwned = 0x80000000u;
constexpr uint32_t kArrayCountMask = 0x7FFFFFFFu;

// Elements whose copy can fail (they own storage of their own) offer `PResult copyFrom(const T&)`: array copies
// and resizes then fail as a whole instead of keeping a half-copied element.
template <typename T>
concept PFallibleCopy = requires(T& target, const T& source) {
    { target.copyFrom(source) } -> std::same_as<PResult>;
};

// {count word, element pointer}. Elements are plain data copied byte-wise (cluster memory is used in place);
// only PString elements own something of their own, their text.
template <typename T, size_t Alignment = alignof(T)>
class PArray {
public:
    PArray() = default;
    PArray(const PArray&) = delete;
    PArray& operator=(const PArray&) = delete;
    ~PArray() { freeStorage(); }

    uint32_t getCount() const { return m_count & kArrayCountMask; }
    bool isOwned() const { return (m_count & kArrayNotOwned) == 0; }
    T* data() { return m_els; }
    const T* data() const { return m_els; }
    T& operator[](uint32_t i) { return m_els[i]; }
    const T& operator[](uint32_t i) const { return m_els[i]; }
    T* begin() { return m_els; }
    T* end() { return m_els + getCount(); }
    const T* begin() const { return m_els; }
    const T* end() const { return m_els + getCount(); }

    // Frees the block when owned, destroying its elements first (strings free their texts, segments their
    // blocks); leaves {0, null}.
    void freeStorage()
    {
        if (isOwned())
            deleteStorage(m_els, getCount());
        m_count = 0;
        m_els = nullptr;
    }

    // Default-constructs count elements in place, one after the other.
    static void constructElements(T* elements, uint32_t count)
    {
        // Padding starts zeroed too, so that elements written out byte for byte (clusters) come out the same
        // every time.
        if (count)
            std::memset(static_cast<void*>(elements), 0, size_t(count) * sizeof(T));
        for (uint32_t i = 0; i < count; ++i)
            ::new (static_cast<void*>(&elements[i])) T();
    }

    // Copy-constructs count elements into raw storage.
    static void copyElements(T* destination, const T* source, uint32_t count)
        requires std::is_copy_constructible_v<T>
    {
        for (uint32_t i = 0; i < count; ++i)
            ::new (static_cast<void*>(&destination[i])) T(source[i]);
    }

    // Copies count elements into raw storage; false (nothing left constructed) when an element's copy fails.
    static bool copyElementsChecked(T* destination, const T* source, uint32_t count)
    {
        if constexpr (PFallibleCopy<T>) {
            for (uint32_t i = 0; i < count; ++i) {
                ::new (static_cast<void*>(&destination[i])) T();
                if (destination[i].copyFrom(source[i]) != PRESULT_OK) {
                    for (uint32_t j = 0; j <= i; ++j)
                        destination[j].~T();
                    return false;
                }
            }
        } else {
            copyElements(destination, source, count);
        }
        return true;
    }

    // Destroys count elements in order and frees their block; nothing for null storage.
    static void deleteStorage(T* elements, uint32_t count)
    {
        if (!elements)
            return;
        if constexpr (!std::is_trivially_destructible_v<T>) {
            for (uint32_t i = 0; i < count; ++i)
                elements[i].~T();
        }
        PMemoryBase::free(elements);
    }

    // Installs elements with the count word as given (bit 31 set for storage kept elsewhere). The current
    // elements are destroyed only when they differ from the new ones and the array owns them.
    void setStorage(T* elements, uint32_t countWord)
    {
        if (elements != m_els && isOwned())
            deleteStorage(m_els, getCount());
        m_els = elements;
        m_count = countWord;
    }

    // count elements: the first min(count, old) copied, the rest default-constructed, in a new owned block. The
    // same length of an owned array changes nothing; storage not owned is always replaced. 13 without memory,
    // the array unchanged.
    PResult resize(uint32_t count)
        requires std::is_copy_constructible_v<T>
    {
        if (count == m_count)
            return PRESULT_OK;
        T* block = nullptr;
        if (count > 0) {
            block = allocateBlock(count);
            if (!block)
                return PRESULT_OUT_OF_MEMORY;
            const uint32_t kept = std::min(count, getCount());
            if (!copyElementsChecked(block, m_els, kept)) {
                PMemoryBase::free(block);
                return PRESULT_OUT_OF_MEMORY;
            }
            constructElements(block + kept, count - kept);
        }
        setStorage(block, count);
        return PRESULT_OK;
    }

    // An owned copy of the other's elements, each copy-constructed. Without memory the array ends up empty, so a
    // count never stands without storage.
    PResult assign(const PArray& other)
        requires(!std::is_trivially_copyable_v<T> && std::is_copy_constructible_v<T>)
    {
        if (&other == this)
            return PRESULT_OK;
        const uint32_t n = other.getCount();
        T* block = n ? allocateBlock(n) : nullptr;
        if ((n && !block) || !copyElementsChecked(block, other.m_els, n)) {
            PMemoryBase::free(block);
            freeStorage();
            return PRESULT_OUT_OF_MEMORY;
        }
        setStorage(block, n);
        return PRESULT_OK;
    }

    // An owned copy of the other's elements. A failed allocation gives 13 and leaves this array as it was.
    PResult assign(const PArray& other)
        requires std::is_trivially_copyable_v<T>
    {
        uint32_t n = other.getCount();
        T* block = nullptr;
        if (n > 0) {
            block = static_cast<T*>(PMemoryBase::allocate(size_t(n) * sizeof(T), kBlockAlignment));
            if (!block)
                return PRESULT_OUT_OF_MEMORY;
            std::memcpy(static_cast<void*>(block), other.m_els, size_t(n) * sizeof(T));
        }
        if (block != m_els && isOwned())
            PMemoryBase::free(m_els);
        m_els = block;
        m_count = n;
        return PRESULT_OK;
    }

    // Points at caller storage, not owned: the array never frees it. Given its own current block, only the count
    // word changes (freeing the block first would leave the array pointing at freed memory).
    void setExternal(T* elements, uint32_t count)
    {
        if (!elements || elements != m_els)
            freeStorage();
        m_els = elements;
        m_count = (count & kArrayCountMask) | kArrayNotOwned;
    }

    // Takes an owned block of count elements allocated through allocateBlock.
    void adoptOwned(T* elements, uint32_t count)
    {
        freeStorage();
        m_els = elements;
        m_count = count & kArrayCountMask;
    }

    // Replaces the elements with `count` value-initialised ones (zeroed plain data); 13 without memory, leaving
    // the array empty.
    PResult allocateElements(uint32_t count)
    {
        freeStorage();
        if (count == 0)
            return PRESULT_OK;
        T* block = allocateBlock(count);
        if (!block)
            return PRESULT_OUT_OF_MEMORY;
        for (uint32_t i = 0; i < count; ++i)
            ::new (static_cast<void*>(&block[i])) T();
        adoptOwned(block, count);
        return PRESULT_OK;
    }

    // An uninitialised block in this array's alignment, for adoptOwned; null on failure.
    static T* allocateBlock(uint32_t count)
    {
        return static_cast<T*>(PMemoryBase::allocate(size_t(count) * sizeof(T), kBlockAlignment));
    }

    static constexpr size_t kBlockAlignment = std::max(Alignment, alignof(T));

    uint32_t m_count = 0;
    T* m_els = nullptr;
};

// Copies n elements of plain data into raw storage.
template <typename T>
inline void copyConstructElements(T* destination, const T* source, uint32_t n)
{
    static_assert(std::is_trivially_copyable_v<T>);
    if (n)
        std::memcpy(static_cast<void*>(destination), source, size_t(n) * sizeof(T));
}

} // namespace Quelm
