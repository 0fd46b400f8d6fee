/*
 * Sets up, copies and reflects a light's shadow settings. A new caster has a technique and a
 * comparing sampler but no light or splits. Copies share the light and the technique and own their
 * splits; the copy constructor runs through operator=, so a new field must be added there to be
 * copied.
 */
#include "engine/rendering/PShadowCaster.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/rendering/PLight.h"
#include "engine/rendering/PShaderArrayCopy.h"

namespace Quelm::PRendering {

PShadowCaster::PShadowCaster() : m_shadowCasterType(PShadowCasterType::find("NoShadow"))
{
    // The sampler is fresh, so the setters take these.
    m_shadowMapSampler.setMinFilter(PSamplerStateBase::PSAMPLERSTATE_FILTER_LINEAR);
    m_shadowMapSampler.setMagFilter(PSamplerStateBase::PSAMPLERSTATE_FILTER_LINEAR);
    // Clamping keeps a lookup just outside the shadow map on its border texels; wrapping would
    // read depths from the opposite edge.
    m_shadowMapSampler.setWrapS(PSamplerStateBase::PSAMPLERSTATE_WRAP_CLAMP_TO_EDGE);
    m_shadowMapSampler.setWrapT(PSamplerStateBase::PSAMPLERSTATE_WRAP_CLAMP_TO_EDGE);
    m_shadowMapSampler.setEnableCompare(true);
}

PShadowCaster& PShadowCaster::operator=(const PShadowCaster& other)
{
    if (this == &other)
        return *this;
    m_light = other.m_light;
    m_shadowCasterType = other.m_shadowCasterType;
    copyArrayOwned(m_splits, other.m_splits);
    for (uint32_t i = 0; i < 12; ++i)
        m_reserved[i] = other.m_reserved[i];
    m_zbias = other.m_zbias;
    m_shadowMapSampler = other.m_shadowMapSampler;
    return *this;
}

void PShadowCaster::registerMembers(PClassDescriptor& d)
{
    // m_reserved and m_shadowMapSampler stay out of the registration.
    registerClass<PArray<PShadowSplit>>("PArray<PShadowSplit>");
    using C = PShadowCaster;
    addMember<&C::m_splits>(d, "m_splits", PMEMBER_TOOL_10);
    addMember<&C::m_shadowCasterType>(d, "m_shadowCasterType", PMEMBER_TOOL_10);
    addMember<&C::m_zbias>(d, "m_zbias", PMEMBER_TOOL_10);
    addMember<&C::m_light>(d, "m_light", PMEMBER_TOOL_10);
}

} // namespace Quelm::PRendering
