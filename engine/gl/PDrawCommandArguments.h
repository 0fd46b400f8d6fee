#pragma once

#include <cstdint>

#include "engine/gl/PRenderCommand.h"

namespace Quelm::PRendering {

class PShaderPassGL;

// What the pass operations read of a draw record (kinds 1 and 2): word 6 the pass (its GL half), words 9 to 12
// the capture buffers of frequencies 0 to 3 (null: none).
constexpr uint32_t kDrawArgumentPass = 6 - 2;
constexpr uint32_t kDrawArgumentFirstCaptureBuffer = 9 - 2;

inline PShaderPassGL* getDrawPass(const PRenderCommand& draw) { return draw.get<PShaderPassGL*>(kDrawArgumentPass); }

inline const uint8_t* getDrawCaptureBuffer(const PRenderCommand& draw, uint32_t frequency)
{
    return frequency < 4 ? draw.get<const uint8_t*>(kDrawArgumentFirstCaptureBuffer + frequency) : nullptr;
}

} // namespace Quelm::PRendering
