/*
 * Keeps the GL-side state of a structured buffer, a slot array and a creation mark, and copies
 * both together with the base part.
 */
#include "engine/gl/PStructuredBufferGL.h"

namespace Quelm::PRendering {

PStructuredBufferGL::PStructuredBufferGL()
{
    const uint32_t none = 0;
    m_bufferSlots.setStorage(m_bufferSlots.allocateCopy(1, &none), 1);
}

PStructuredBufferGL::~PStructuredBufferGL() { m_created = 0; } // the array frees its own block

PStructuredBufferGL::PStructuredBufferGL(const PStructuredBufferGL& other) : PStructuredBufferBase(other)
{
    *this = other;
}

PStructuredBufferGL& PStructuredBufferGL::operator=(const PStructuredBufferGL& other)
{
    if (this == &other)
        return *this;
    PStructuredBufferBase::operator=(other);
    const uint32_t count = other.m_bufferSlots.getCount();
    // Null for a nonzero count leaves the old slots in place; for a count of 0 it is accepted and
    // the array becomes empty.
    if (uint32_t* storage = m_bufferSlots.allocateCopy(count, other.m_bufferSlots.storage()); storage || count == 0)
        m_bufferSlots.setStorage(storage, count);
    m_created = other.m_created;
    return *this;
}

PResult PStructuredBufferGL::destroyBuffer()
{
    m_created = 0;
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
