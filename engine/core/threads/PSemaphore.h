#pragma once

#include <cstdint>

#include "engine/core/threads/PSyncHandle.h"

namespace Quelm {

// A counting semaphore; each wait takes one unit.
class PSemaphore : public PSyncHandle {
public:
    static constexpr uint32_t kLargestMaximum = 0x7fffffff;

    // The maximum is clamped to kLargestMaximum. 9 for a maximum of 0 or an initial count above the maximum.
    PResult create(uint32_t initialCount, uint32_t maximumCount);
    // Adds count units; 9, with the count unchanged, for a count of 0 or one that would pass the maximum.
    // previousCount (may be null) receives the count before the release, also on failure.
    PResult release(uint32_t count, uint32_t* previousCount);

    // The maximum after clamping; 0 when not created.
    uint32_t getMaximum() const;
};

} // namespace Quelm
