#pragma once

#include "engine/core/base/PResult.h"

namespace Quelm::PRendering {

// Scoped hold of the process-wide recursive render lock. The outermost hold makes the render interface's
// context current on the calling thread and releases it again at the end, so the main, loading and render
// threads take the one context in turn.
class PRenderContextLock {
public:
    PRenderContextLock();
    ~PRenderContextLock();
    PRenderContextLock(const PRenderContextLock&) = delete;
    PRenderContextLock& operator=(const PRenderContextLock&) = delete;

    // The lock is made ready on first use as well, so holders need not wait for engine start-up; these are for
    // start-up and shut-down to call in order.
    static PResult initialize();
    static void terminate();
    // The calling thread holds the lock. A thread that waits for the render thread must not: the render thread
    // takes the lock to run what it was waited for.
    static bool isHeldByThisThread();
};

} // namespace Quelm::PRendering
