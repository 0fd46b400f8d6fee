#include "engine/gl/PPreprocessRingBuffer.h"

#include "engine/core/threads/PThread.h"

namespace Quelm::PRendering {

PPreprocessRingBuffer& PPreprocessRingBuffer::getInstance()
{
    static PPreprocessRingBuffer instance;
    return instance;
}

PResult PPreprocessRingBuffer::initialize(uint8_t* storage, uint32_t size)
{
    m_start = storage;
    m_size = storage ? size : 0;
    m_end = storage ? storage + size : nullptr;
    m_read = storage;
    m_write = storage;
    m_finished.store(storage, std::memory_order_relaxed);
    m_mutex.initialize();
    return PRESULT_OK;
}

PResult PPreprocessRingBuffer::terminate()
{
    m_mutex.terminate();
    while (m_read != m_write) {
        PThread::sleep(1);
        if (reclaim(m_read, m_write) != PRESULT_OK)
            break;
    }
    m_start = m_end = m_write = nullptr;
    m_read = nullptr;
    m_size = 0;
    m_finished.store(nullptr, std::memory_order_relaxed);
    return PRESULT_OK;
}

uint8_t* PPreprocessRingBuffer::allocate(uint32_t bytes)
{
    if (!m_start || bytes == 0 || bytes > m_size)
        return nullptr;
    const uint32_t rounded = (bytes + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
    PMutexLock hold(m_mutex);
    reclaim(m_read, m_write);
    // One byte stays free so that equal cursors always mean an empty ring.
    uint8_t* at = m_write;
    if (m_write >= m_read) {
        if (size_t(m_end - m_write) < rounded || (size_t(m_end - m_write) == rounded && m_read == m_start)) {
            if (size_t(m_read - m_start) <= rounded)
                return nullptr;
            at = m_start;
        }
    } else if (size_t(m_read - m_write) <= rounded) {
        return nullptr;
    }
    m_write = at + rounded;
    return at;
}

PResult PPreprocessRingBuffer::reclaim(const uint8_t*& read, const uint8_t* write)
{
    (void)write;
    const uint8_t* finished = m_finished.load(std::memory_order_acquire);
    if (!finished || finished == read)
        return PRESULT_UNKNOWN_ERROR;
    read = finished;
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
