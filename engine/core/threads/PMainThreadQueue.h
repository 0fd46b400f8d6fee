#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace Quelm {

// Work that another thread hands to the main thread: any thread may post, and the game frame drains the queue
// once per frame on the main thread, running the tasks in the order they were posted. Completions of platform
// services come back this way, since only the main thread touches game state.
class PMainThreadQueue {
public:
    using Task = std::function<void()>;

    void post(Task task);
    // Runs the tasks posted before the call and returns how many; a task posted while they run (by one of them
    // or by another thread) waits for the next drain, so a drain always ends.
    size_t drain();
    size_t getPendingCount() const;
    // Drops the waiting tasks unrun (a world that is torn down).
    void clear();

private:
    mutable std::mutex m_lock;
    std::vector<Task> m_tasks;
};

// The program's one queue.
PMainThreadQueue& getMainThreadQueue();

} // namespace Quelm
