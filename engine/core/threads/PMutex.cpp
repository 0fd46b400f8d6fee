/*
 * Implements a lock from an atomic word and an auto-reset event, with a recursive and a plain mode
 * sharing both. The word holds 0 when free, 1 when held in plain mode, or the owner's thread
 * number. Contended threads sleep on the event and compete again after waking, so initialize must
 * come before any contention.
 */
#include "engine/core/threads/PMutex.h"

#include <cstdlib>

#include "engine/core/base/PTTYCallback.h"

namespace Quelm {

namespace {

constexpr int32_t kFree = 0;
constexpr int32_t kPlainHeld = 1;

// Starts at 2 because 0 and 1 already have meanings in the lock word.
std::atomic<int32_t> g_nextThreadId{2};

} // namespace

// Our own numbering instead of the kernel's thread id: in a container the main thread's id can be 1, which would
// read as "held in plain mode".
int32_t PMutex::currentThreadId()
{
    thread_local int32_t id = g_nextThreadId.fetch_add(1, std::memory_order_relaxed);
    return id;
}

PResult PMutex::initialize()
{
    if (m_initialised)
        return PRESULT_OK;
    PResult result = m_event.create(PEVENT_AUTO_RESET);
    if (result == PRESULT_OK)
        m_initialised = true;
    return result;
}

void PMutex::terminate()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    m_event.close();
}

void PMutex::acquire(bool recursive)
{
    // Counted before the first claim, so that an unlock during the attempt can see a waiter; its
    // signal stays set until a wait consumes it.
    m_waiters.fetch_add(1, std::memory_order_acq_rel);
    const int32_t self = currentThreadId();
    const int32_t claim = recursive ? self : kPlainHeld;
    for (;;) {
        // Only recursive mode can re-enter. A plain hold records no owner, so its holder must not
        // acquire again.
        if (recursive && m_lockWord.load(std::memory_order_acquire) == self)
            break;
        int32_t expected = kFree;
        if (m_lockWord.compare_exchange_strong(expected, claim, std::memory_order_acq_rel))
            break;
        if (m_event.wait() != PRESULT_OK) {
            ttyPrintf(PTTY_ERROR, "PMutex: waiting for the lock failed (was the mutex initialised?)\n");
            std::abort();
        }
    }
    m_recursionCount.fetch_add(1, std::memory_order_relaxed);
    m_waiters.fetch_sub(1, std::memory_order_acq_rel);
}

void PMutex::lock() { acquire(true); }

void PMutex::lockNonRecursive() { acquire(false); }

void PMutex::unlock()
{
    const int32_t self = currentThreadId();
    if (m_lockWord.load(std::memory_order_acquire) == self) {
        // Only the outermost unlock frees the word: after two locks the count goes 2, 1, 0.
        if (m_recursionCount.fetch_sub(1, std::memory_order_relaxed) == 1) {
            int32_t expected = self;
            m_lockWord.compare_exchange_strong(expected, kFree, std::memory_order_acq_rel);
        }
    }
    if (m_waiters.load(std::memory_order_acquire) > 0)
        m_event.set();
}

void PMutex::unlockNonRecursive()
{
    m_recursionCount.fetch_sub(1, std::memory_order_relaxed);
    int32_t expected = kPlainHeld;
    m_lockWord.compare_exchange_strong(expected, kFree, std::memory_order_acq_rel);
    if (m_waiters.load(std::memory_order_acquire) > 0)
        m_event.set();
}

} // namespace Quelm
