#pragma once

#include <atomic>
#include <cstdint>

// Use counts of GL resources that queued draws still reference: int32 fields of reflected records (texture slots,
// data-block slots, scene-wide parameter blocks), raised by the recording thread and lowered by the render thread.
// Both sides change them only through `addUse`, one atomic add; writers wait through `waitUntilUnused`.

namespace Quelm::PRendering {

inline void addUse(int32_t& count, int32_t delta)
{
    std::atomic_ref<int32_t>(count).fetch_add(delta, std::memory_order_acq_rel);
}

inline int32_t readUseCount(int32_t& count) { return std::atomic_ref<int32_t>(count).load(std::memory_order_acquire); }

// The one wait of every writer: sleeps 1 ms at a time, without a time limit, while the count is above 0. When the
// calling thread's renderer holds commands not yet submitted, they are submitted first: the draws the writer
// waits for may be among them.
void waitUntilUnused(int32_t& count);

// The calling thread's renderer: submit(owner) hands its unsubmitted commands to the render thread. Null
// forgets it (only when owner is the one set).
using PPendingCommandsSubmit = void (*)(void* owner);
void setPendingCommandsSubmitter(PPendingCommandsSubmit submit, void* owner);

} // namespace Quelm::PRendering
