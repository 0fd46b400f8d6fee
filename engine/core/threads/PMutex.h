#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/threads/PEvent.h"

namespace Quelm {

// The engine lock: an interlocked lock word with an auto-reset event to sleep on. Recursive through lock/unlock;
// plain (a second lock by the holder waits) through lockNonRecursive/unlockNonRecursive. Constructed zeroed,
// initialised before first use and terminated by its owner.
class PMutex {
public:
    PMutex() = default;
    PMutex(const PMutex&) = delete;
    PMutex& operator=(const PMutex&) = delete;

    // Creates the event once; 0 when already initialised, 9 when the event cannot be created.
    PResult initialize();
    void terminate();

    // A wait that fails while taking the lock ends the process with a message: going on without the lock would
    // corrupt what it guards.
    void lock();
    void unlock();
    void lockNonRecursive();
    void unlockNonRecursive();

    // 1 on the outermost hold; read by the holder.
    int32_t getRecursionCount() const { return m_recursionCount.load(std::memory_order_relaxed); }
    // The calling thread holds the lock through lock().
    bool isHeldByCurrentThread() const { return m_lockWord.load(std::memory_order_acquire) == currentThreadId(); }

    // The lock word's value for the calling thread: never 0 (free) or 1 (held in plain mode).
    static int32_t currentThreadId();

private:
    void acquire(bool recursive);

    bool m_initialised = false;
    PEvent m_event;
    std::atomic<int32_t> m_waiters{0};
    std::atomic<int32_t> m_lockWord{0};
    // Changed only by the holder; atomic because a plain lock may be released by another thread.
    std::atomic<int32_t> m_recursionCount{0};
};

// Scoped guard: locks the mutex (recursively) on construction and unlocks it on destruction.
class PMutexLock {
public:
    explicit PMutexLock(PMutex& mutex) : m_mutex(&mutex) { m_mutex->lock(); }
    PMutexLock(const PMutexLock&) = delete;
    PMutexLock& operator=(const PMutexLock&) = delete;
    ~PMutexLock() { m_mutex->unlock(); }

private:
    PMutex* m_mutex;
};

} // namespace Quelm
