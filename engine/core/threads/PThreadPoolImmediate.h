#pragma once

#include "engine/core/threads/PThreadPool.h"

namespace Quelm {

// The pool of a one-processor machine: no threads; every job runs at once on the calling thread as worker 0.
class PThreadPoolImmediate : public PThreadPool {
public:
    PThreadPoolImmediate() : PThreadPool(0, 0) {}
    ~PThreadPoolImmediate() override;

    uint32_t runWorkerThread(PThreadRecord*) override { return 0; }
    // Allocates the scratch block of the scratch-bytes parameter (none for 0); 13 when memory runs out.
    PResult start() override;
    void stop() override;
    // Runs the job; 0.
    PResult addJob(PThreadPoolJob* job) override;
    // Runs the job; its result.
    int32_t addJobAndKick(PThreadPoolJob* job) override;
    void kick() override {}
    void waitForJob(PThreadPoolJob*) override {}
};

} // namespace Quelm
