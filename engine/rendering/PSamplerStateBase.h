#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

// How a shader samples a texture: filters, wrap modes, level range, anisotropy and depth comparison. The GL
// sampler object made from these values freezes them.
class PSamplerStateBase : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PSamplerStateBase>;
    static void registerMembers(PClassDescriptor& d);

    // m_flags bits.
    static constexpr uint32_t kCompareEnabled = 0x40;
    static constexpr uint32_t kSamplerCreated = 0x80;

    uint8_t m_minFilter = 5; // linear, mipmaps linear
    uint8_t m_magFilter = 1; // linear
    uint8_t m_wrapS = 1;     // repeat
    uint8_t m_wrapT = 1;
    uint8_t m_wrapR = 1;
    float m_lodBias = 0.0f;
    float m_maxAnisotropy = 1.0f;
    uint32_t m_borderColor = 0;
    uint32_t m_baseLevel = 0;
    uint32_t m_maxLevel = 1024;
    uint32_t m_flags = 0;
};

} // namespace Quelm::PRendering
