/*
 * Stores a text as one tagged word, either a private copy or a borrowed pointer marked in bit 0.
 * Each setter checks or copies its input before it calls release, so a refused call leaves the old
 * text in place.
 */
#include "engine/core/base/PString.h"

#include <cstring>

#include "engine/core/base/PMemoryBase.h"

namespace Quelm {

namespace {

char* ownedCopy(const char* text)
{
    size_t length = std::strlen(text);
    char* copy = static_cast<char*>(PMemoryBase::allocate(length + 1, 2));
    if (copy)
        std::memcpy(copy, text, length + 1);
    return copy;
}

} // namespace

PString::PString(const char* text)
{
    if (text)
        m_buffer = reinterpret_cast<uintptr_t>(ownedCopy(text));
}

PString::~PString() { release(); }

void PString::release()
{
    // A null word has bit 0 clear as well, so free is also called with null.
    if (isOwned())
        PMemoryBase::free(reinterpret_cast<void*>(m_buffer));
    m_buffer = 0;
}

PResult PString::set(const char* text)
{
    char* copy = nullptr;
    if (text) {
        copy = ownedCopy(text);
        if (!copy)
            return PRESULT_OUT_OF_MEMORY;
    }
    // The copy is complete before the old buffer goes, so text may point into this string's own
    // buffer.
    release();
    m_buffer = reinterpret_cast<uintptr_t>(copy);
    return PRESULT_OK;
}

PResult PString::setNotOwned(const char* text)
{
    if (reinterpret_cast<uintptr_t>(text) & 1)
        return PRESULT_INVALID_ARGUMENT;
    release();
    m_buffer = text ? (reinterpret_cast<uintptr_t>(text) | 1) : 0;
    return PRESULT_OK;
}

bool PString::operator==(const char* text) const
{
    const char* own = c_str();
    if (own == text)
        return true;
    if (!own || !text)
        return false;
    return std::strcmp(own, text) == 0;
}

} // namespace Quelm
