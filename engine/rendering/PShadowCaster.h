#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PShadowSplit.h"

namespace Quelm::PRendering {

class PLight;
class PShadowCasterType;

// The shadow technique of a light, its shadow-map splits and the sampler that reads them (linear, clamped to the
// edge, comparing depth). The unregistered words travel with the caster.
class PShadowCaster : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShadowCaster>;
    static void registerMembers(PClassDescriptor& d);

    // Used inside the caster's scope by what names the split class there.
    using PShadowSplit = PRendering::PShadowSplit;

    // Technique "NoShadow", no splits, a z-bias of 0.00001.
    PShadowCaster();
    // Every field; the splits into an array of the copy's own (empty when it cannot be allocated).
    PShadowCaster(const PShadowCaster& other) : PBase() { *this = other; }
    PShadowCaster& operator=(const PShadowCaster& other);
    // The sampler's GL sampler goes with it; the splits' storage when owned.

    PLight* m_light = nullptr;
    PShadowCasterType* m_shadowCasterType;
    PArray<PShadowSplit> m_splits;
    uint32_t m_reserved[12] = {};
    float m_zbias = 0.00001f;
    PSamplerState m_shadowMapSampler;
};

} // namespace Quelm::PRendering
