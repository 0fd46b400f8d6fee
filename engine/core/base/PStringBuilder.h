#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"

namespace Quelm {

// A growable text buffer. m_length counts the characters plus the terminating zero, so an empty builder has
// length 0 (and may have no buffer). Bit 31 of m_capacity marks a buffer the builder does not own.
class PStringBuilder {
public:
    PStringBuilder() = default;
    explicit PStringBuilder(const char* text);
    PStringBuilder(const PStringBuilder&) = delete;
    PStringBuilder& operator=(const PStringBuilder&) = delete;
    ~PStringBuilder();

    // Null makes the builder empty and keeps its buffer. 13, with the builder unchanged, when memory runs out.
    PResult set(const char* text);
    // Appends n bytes; a zero byte among them ends the text there. 13, unchanged, when memory runs out.
    PResult appendChars(const char* data, uint32_t n);
    // A null text appends "NULL Pointer".
    PResult append(const char* text);
    PResult appendInt(int32_t value);

    // The text; "" for an empty builder.
    const char* c_str() const { return m_length ? m_data : ""; }
    int32_t length() const { return m_length; }

    // A new buffer of the given capacity holding the first bytes of data; null for capacity 0 or on failure.
    static char* allocateCopy(uint32_t capacity, const char* data, uint32_t bytes);

    uint32_t m_capacity = 0;
    char* m_data = nullptr;
    int32_t m_length = 0;

private:
    static constexpr uint32_t kNotOwned = 0x80000000u;
    uint32_t capacity() const { return m_capacity & ~kNotOwned; }
    bool ownsBuffer() const { return (m_capacity & kNotOwned) == 0; }
    void replaceBuffer(char* buffer, uint32_t capacity);
};

} // namespace Quelm
