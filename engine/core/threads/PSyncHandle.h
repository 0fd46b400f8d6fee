#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/base/PResult.h"

namespace Quelm {

struct PSyncState;

// The common part of PEvent and PSemaphore: a handle that threads wait on.
class PSyncHandle {
public:
    PSyncHandle() = default;
    PSyncHandle(const PSyncHandle&) = delete;
    PSyncHandle& operator=(const PSyncHandle&) = delete;
    ~PSyncHandle();

    // Waits without time-out; 9 when there is nothing to wait on (a wait that cannot happen is not a success).
    PResult wait();
    // Waits at most the given time; true when the handle was signalled (and consumed, where waits consume).
    bool waitFor(std::chrono::milliseconds timeout);
    // Releases the handle and clears created; 0.
    PResult close();

    bool isCreated() const { return m_created; }

protected:
    PResult open(uint32_t count, uint32_t maximum, bool consumedByWait);

    bool m_created = false;
    PSyncState* m_handle = nullptr;
};

} // namespace Quelm
