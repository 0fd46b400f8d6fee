/*
 * Builds text in one buffer that is replaced when it has no room for more. append and appendInt
 * reduce their input to bytes and a count for appendChars, which overwrites the old terminator and
 * writes a new one. A new buffer is obtained before the old one is given up.
 */
#include "engine/core/base/PStringBuilder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/base/PMemoryBase.h"

namespace Quelm {

PStringBuilder::PStringBuilder(const char* text) { set(text); }

PStringBuilder::~PStringBuilder()
{
    if (ownsBuffer())
        PMemoryBase::free(m_data);
}

char* PStringBuilder::allocateCopy(uint32_t capacity, const char* data, uint32_t bytes)
{
    if (capacity == 0)
        return nullptr;
    char* buffer = static_cast<char*>(PMemoryBase::allocate(capacity, 1));
    if (buffer && bytes)
        std::memcpy(buffer, data, std::min(bytes, capacity));
    return buffer;
}

void PStringBuilder::replaceBuffer(char* buffer, uint32_t capacity)
{
    if (ownsBuffer())
        PMemoryBase::free(m_data);
    m_data = buffer;
    m_capacity = capacity;
}

PResult PStringBuilder::set(const char* text)
{
    if (!text) {
        m_length = 0;
        return PRESULT_OK;
    }
    uint32_t length = uint32_t(std::strlen(text));
    // "abc" gives length 3, capacity 132 and m_length 4.
    uint32_t capacity = length + 129;
    if (capacity != m_capacity) {
        char* buffer = allocateCopy(capacity, nullptr, 0);
        if (!buffer)
            return PRESULT_OUT_OF_MEMORY;
        replaceBuffer(buffer, capacity);
    }
    std::memcpy(m_data, text, length + 1);
    m_length = int32_t(length + 1);
    return PRESULT_OK;
}

// data must not point into this builder's own buffer, because growing releases that buffer before
// the bytes are copied.
PResult PStringBuilder::appendChars(const char* data, uint32_t n)
{
    bool empty = m_length == 0;
    // With n 0 an empty builder still goes on: it gets a terminator and length 1.
    if (n == 0 && !empty)
        return PRESULT_OK;
    uint32_t length = uint32_t(m_length);
    uint32_t needed = length + n + (empty ? 1 : 0);
    if (needed > capacity()) {
        uint32_t grown = length + n + 128;
        if (grown != m_capacity) {
            char* buffer = allocateCopy(grown, m_data, std::min(length, capacity()));
            if (!buffer)
                return PRESULT_OUT_OF_MEMORY;
            replaceBuffer(buffer, grown);
        }
    }
    // Appending "de" to "abc" starts at index 3, over the old zero, and m_length goes from 4 to 6.
    uint32_t at = empty ? 0 : length - 1;
    if (n)
        std::memcpy(m_data + at, data, n);
    m_data[at + n] = 0;
    m_length = int32_t(at + n + 1);
    // Appending the bytes x, 0, y to "abc" finds the zero at index 4, so m_length becomes 5.
    if (const void* zero = std::memchr(m_data + at, 0, n))
        m_length = int32_t(static_cast<const char*>(zero) - m_data + 1);
    return PRESULT_OK;
}

PResult PStringBuilder::append(const char* text)
{
    if (!text)
        text = "NULL Pointer";
    return appendChars(text, uint32_t(std::strlen(text)));
}

PResult PStringBuilder::appendInt(int32_t value)
{
    char digits[50];
    int written = std::snprintf(digits, sizeof digits, "%d", value);
    return appendChars(digits, uint32_t(written));
}

} // namespace Quelm
