/*
 * Counts units under the state's mutex: release adds them and the inherited waits take them.
 */
#include "engine/core/threads/PSemaphore.h"

#include <algorithm>

#include "engine/core/threads/PSyncState.h"

namespace Quelm {

PResult PSemaphore::create(uint32_t initialCount, uint32_t maximumCount)
{
    uint32_t maximum = std::min(maximumCount, kLargestMaximum);
    // The initial count is compared with the clamped maximum, and before open runs, so a refused
    // create leaves an existing semaphore as it was.
    if (maximum == 0 || initialCount > maximum)
        return PRESULT_UNKNOWN_ERROR;
    return open(initialCount, maximum, true);
}

PResult PSemaphore::release(uint32_t count, uint32_t* previousCount)
{
    if (!m_handle)
        return PRESULT_UNKNOWN_ERROR;
    std::lock_guard<std::mutex> hold(m_handle->m_mutex);
    if (previousCount)
        *previousCount = m_handle->m_count;
    // The sum of both counts could wrap, the difference cannot: with a maximum of 4 and a count of
    // 3, releasing 2 exceeds the remaining 1 and is refused.
    if (count == 0 || count > m_handle->m_maximum - m_handle->m_count)
        return PRESULT_UNKNOWN_ERROR;
    m_handle->m_count += count;
    if (count == 1)
        m_handle->m_signalled.notify_one();
    else
        m_handle->m_signalled.notify_all();
    return PRESULT_OK;
}

uint32_t PSemaphore::getMaximum() const { return m_handle ? m_handle->m_maximum : 0; }

} // namespace Quelm
