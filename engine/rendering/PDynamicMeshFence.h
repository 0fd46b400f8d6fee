#pragma once

#include <atomic>
#include <cstdint>

namespace Quelm::PGeometry {

// A generation job's completion as its caller gives it: the job is done once the word holds the expected value.
struct PDynamicMeshFence {
    const std::atomic<uint32_t>* m_word = nullptr;
    uint32_t m_expectedValue = 0;
};

} // namespace Quelm::PGeometry
