#pragma once

#include <chrono>

namespace Platform {

// Seconds on the monotonic clock (CLOCK_MONOTONIC): never jumps with the wall clock.
std::chrono::duration<double> monotonicTime();

void sleepFor(std::chrono::microseconds duration);

} // namespace Platform
