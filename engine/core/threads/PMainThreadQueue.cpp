/*
 * Collects tasks under a lock and runs or drops them in batches, swapping the whole vector out so
 * the lock is held only briefly.
 */
#include "engine/core/threads/PMainThreadQueue.h"

#include <utility>

namespace Quelm {

void PMainThreadQueue::post(Task task)
{
    // Calling an empty function would throw in the middle of a drain.
    if (!task)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    m_tasks.push_back(std::move(task));
}

size_t PMainThreadQueue::drain()
{
    std::vector<Task> tasks;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        tasks.swap(m_tasks);
    }
    // Run outside the lock: a task may post again.
    for (Task& task : tasks)
        task();
    return tasks.size();
}

size_t PMainThreadQueue::getPendingCount() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_tasks.size();
}

void PMainThreadQueue::clear()
{
    // Declared outside the locked block, so captured objects are destroyed after the lock is
    // released.
    std::vector<Task> tasks;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        tasks.swap(m_tasks);
    }
}

PMainThreadQueue& getMainThreadQueue()
{
    static PMainThreadQueue s_queue;
    return s_queue;
}

} // namespace Quelm
