#pragma once

#include <cstdint>

namespace Quelm::PRendering {

// What the frame renderer and the job renderers share; zeroed by its owner, the application.
struct PRendererContext {
    uint32_t m_frameIndex = 0; // frames submitted so far
};

} // namespace Quelm::PRendering
