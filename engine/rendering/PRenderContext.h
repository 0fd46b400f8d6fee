#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"

namespace Quelm::PRendering {

class PLight;
class PTexture2D;
class PSamplerState;

// What the application gives its renderers: the scene's ambient colour and lights, the dither noise and the
// level-of-detail view in use.
struct PRenderContext {
    float m_globalAmbientColor[3] = {};
    PArray<PLight*> m_lights;
    PTexture2D* m_ditherNoiseTexture = nullptr;
    PSamplerState* m_ditherNoiseSamplerState = nullptr;
    uint32_t m_lodViewIndex = 0;
};

} // namespace Quelm::PRendering
