#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Quelm {

// What a PSyncHandle points at: one counted signal serves both events and semaphores. An event is a count of 0
// or 1 that a wait consumes only when it resets automatically; a semaphore is a count up to its maximum that
// every wait consumes.
struct PSyncState {
    std::mutex m_mutex;
    std::condition_variable m_signalled;
    uint32_t m_count = 0;
    uint32_t m_maximum = 1;
    bool m_consumedByWait = true;
};

} // namespace Quelm
