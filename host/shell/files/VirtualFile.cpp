/*
 * Keeps a file's buffer, size, capacity and position in step. A writer calls Reserve, copies its
 * bytes in, then calls Advance, which makes them count.
 */
#include "host/shell/files/VirtualFile.h"

#include <cassert>
#include <cstdlib>
#include <limits>

VirtualFile::VirtualFile(uint8_t* data, int32_t size) : m_data(data), m_size(size), m_capacity(size)
{
    assert(size >= 0 && (data || size == 0));
}

VirtualFile* VirtualFile::OverFixedBlock(uint8_t* block, int32_t capacity)
{
    auto* file = new VirtualFile();
    file->m_data = block;
    file->m_size = capacity;
    file->m_capacity = capacity;
    file->m_ownsData = false;
    return file;
}

void VirtualFile::FreeData()
{
    if (m_ownsData)
        std::free(m_data);
    m_data = nullptr;
    m_size = 0;
    m_position = 0;
    m_capacity = 0;
    // A detached fixed block leaves an ordinary empty file, which may allocate a buffer of its own
    // again.
    m_ownsData = true;
}

bool VirtualFile::Reserve(size_t count)
{
    size_t needed = size_t(m_position) + count;
    if (needed <= size_t(m_capacity))
        return true;
    if (!m_ownsData || count > size_t(std::numeric_limits<int32_t>::max()) ||
        needed > size_t(std::numeric_limits<int32_t>::max()))
        return false;
    // The result is kept apart until checked, since a failed realloc leaves the old block valid.
    void* grown = std::realloc(m_data, needed);
    if (!grown)
        return false;
    m_data = static_cast<uint8_t*>(grown);
    m_capacity = int32_t(needed);
    return true;
}

int32_t VirtualFile::Advance(int32_t count)
{
    m_position += count;
    assert(m_position >= 0 && m_position <= m_capacity);
    // From position 3 of 10, a step of 4 keeps size 10; from position 10 it gives 14.
    if (m_position > m_size)
        m_size = m_position;
    return m_position;
}

void VirtualFile::Truncate()
{
    m_size = 0;
    m_position = 0;
}
