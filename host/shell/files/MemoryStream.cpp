/*
 * Sets up, frees and restarts the buffer that a stream reader or writer works on; the ownership
 * flag alone decides whether Release deletes the bytes.
 */
#include "host/shell/files/MemoryStream.h"

#include <cassert>
#include <cstddef>

MemoryStream::MemoryStream(int32_t size)
    : m_size(size), m_data(new uint8_t[size > 0 ? size_t(size) : 0]()), m_open(true), m_ownsData(true)
{
    assert(size >= 0);
}

MemoryStream::MemoryStream(uint8_t* data, int32_t size, bool ownsData)
    : m_size(size), m_data(data), m_open(true), m_ownsData(ownsData)
{
    assert(size >= 0 && (data || size == 0));
}

void MemoryStream::Release()
{
    if (m_ownsData) {
        delete[] m_data;
        m_data = nullptr;
        m_size = 0;
    }
    m_position = 0;
    m_open = false;
}


void MemoryStream::Rewind(int32_t size)
{
    // Only a caller's buffer may start over, since the new size is taken as given and nothing here
    // reallocates.
    assert(size >= 0 && !m_ownsData && (m_data || size == 0));
    m_size = size;
    m_position = 0;
    m_open = true;
    m_failed = false;
}
