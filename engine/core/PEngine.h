#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"

namespace Quelm {

// Brings the engine up: core classes, wrapper types, modules in list order, the class-layout converters, GL
// classes, clock, worker pool, basic types and the images of every class. 0 on success or when already started.
// A failure part-way undoes the steps done so far (modules terminated in reverse, clock stopped, worker threads
// stopped), so nothing is left running and terminateEngine has nothing to do.
PResult initializeEngine();
// Takes the engine down; nothing when it is not started.
void terminateEngine();
bool isEngineStarted();

// The number of engine worker threads; 0 (no threads, jobs run at once) unless the program entry sets it.
void setWorkerThreadCount(uint32_t count);
uint32_t getWorkerThreadCount();

// Fills the registry of class-layout converters at start-up, once the serialisation module is ready, so the
// loading thread never fills it on first use without a lock. The cluster-format code installs its filler;
// tests install their own. Returns the previous one.
using PLayoutConverterRegistryFiller = PResult (*)();
PLayoutConverterRegistryFiller setLayoutConverterRegistryFiller(PLayoutConverterRegistryFiller filler);

// The GL back end's classes; 0.
PResult registerGLClasses();

} // namespace Quelm
