#include "engine/core/threads/PEvent.h"

#include "engine/core/threads/PSyncState.h"

namespace Quelm {

PResult PEvent::create(uint32_t flags)
{
    return open((flags & PEVENT_INITIALLY_SET) ? 1 : 0, 1, (flags & PEVENT_AUTO_RESET) != 0);
}

PResult PEvent::set()
{
    if (!m_handle)
        return PRESULT_UNKNOWN_ERROR;
    // Notified under the lock so that a woken waiter cannot close the handle while it is still being used.
    std::lock_guard<std::mutex> hold(m_handle->m_mutex);
    m_handle->m_count = 1;
    if (m_handle->m_consumedByWait)
        m_handle->m_signalled.notify_one();
    else
        m_handle->m_signalled.notify_all();
    return PRESULT_OK;
}

PResult PEvent::reset()
{
    if (!m_handle)
        return PRESULT_UNKNOWN_ERROR;
    std::lock_guard<std::mutex> hold(m_handle->m_mutex);
    m_handle->m_count = 0;
    return PRESULT_OK;
}

} // namespace Quelm
