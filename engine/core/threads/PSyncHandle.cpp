/*
 * Blocks threads on a counted signal held in a heap state that open creates and close deletes.
 * Both waits sleep until the count is above 0, then take one unit if the state is consumed by
 * waits. No thread may be waiting while open or close runs, since both delete the state together
 * with its mutex.
 */
#include "engine/core/threads/PSyncHandle.h"

#include <new>

#include "engine/core/threads/PSyncState.h"

namespace Quelm {

PSyncHandle::~PSyncHandle() { close(); }

PResult PSyncHandle::open(uint32_t count, uint32_t maximum, bool consumedByWait)
{
    close();
    PSyncState* state = new (std::nothrow) PSyncState;
    if (!state)
        return PRESULT_UNKNOWN_ERROR;
    state->m_count = count;
    state->m_maximum = maximum;
    state->m_consumedByWait = consumedByWait;
    m_handle = state;
    m_created = true;
    return PRESULT_OK;
}

PResult PSyncHandle::wait()
{
    if (!m_handle)
        return PRESULT_UNKNOWN_ERROR;
    std::unique_lock<std::mutex> hold(m_handle->m_mutex);
    // The count is tested again under the mutex after each wake-up, so a spurious wake-up, or a
    // unit that another waiter took first, sends the thread back to sleep.
    m_handle->m_signalled.wait(hold, [this] { return m_handle->m_count > 0; });
    if (m_handle->m_consumedByWait)
        --m_handle->m_count;
    return PRESULT_OK;
}

bool PSyncHandle::waitFor(std::chrono::milliseconds timeout)
{
    if (!m_handle)
        return false;
    std::unique_lock<std::mutex> hold(m_handle->m_mutex);
    if (!m_handle->m_signalled.wait_for(hold, timeout, [this] { return m_handle->m_count > 0; }))
        return false;
    if (m_handle->m_consumedByWait)
        --m_handle->m_count;
    return true;
}

PResult PSyncHandle::close()
{
    delete m_handle;
    m_handle = nullptr;
    m_created = false;
    return PRESULT_OK;
}

} // namespace Quelm
