#pragma once

#include "engine/core/PEngine.h"
#include "engine/core/PStaticRegistrations.h"

// The worker pool is chosen once per process, so every test of this program starts the engine with the same
// worker count, whichever test runs first.
inline constexpr uint32_t kTestWorkers = 2;

inline void prepareEngine()
{
    Quelm::setWorkerThreadCount(kTestWorkers);
    Quelm::runStaticRegistrations();
}
