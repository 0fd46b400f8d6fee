#pragma once

#include <cstdint>

namespace Quelm::PLOD {

// What one evaluation context knows of a level: the blend factor of its view (0.0 and 1.0: no cross-fade under
// way) and two words the level's evaluation keeps.
struct PLODLevelContextRecord {
    float blendValue = 1.0f;
    float m_blendStart = 0.0f;
    int32_t m_state = 4;
};

} // namespace Quelm::PLOD
