/*
 * Gives a light its starting type, converts a full cone angle and soft edge width into the two
 * stored half-angles, and registers the fields and setters for reflection. The animation entry
 * point unpacks a vector and goes through the same conversion, so both routes give the same
 * angles.
 */
#include "engine/rendering/PLight.h"

#include "engine/core/objects/PWorldMatrix.h"
#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PMathTypeDescriptors.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/rendering/PShadowCaster.h"

namespace Quelm::PRendering {

// m_lightType has no default in the class, so it is set here; the other fields keep their defaults
// from the header.
PLight::PLight() : m_lightType(PLightType::find("PointLight")) {}

void PLight::setConeAnglesFromFalloffAndPenumbra(float falloff, float penumbra)
{
    const float half = falloff * 0.5f;
    const float edge = penumbra * 0.5f;
    // Falloff 1.0 with penumbra 0.2 gives inner 0.5 and outer 0.6; with penumbra -0.2 it gives
    // inner 0.4 and outer 0.5. A zero penumbra makes both angles 0.5, a hard edge.
    if (edge > 0.0f) {
        m_innerConeAngle = half;
        m_outerConeAngle = half + edge;
    } else {
        m_innerConeAngle = half + edge;
        m_outerConeAngle = half;
    }
}

// The values come as a four-component vector, of which z and w are ignored.
void PLight::setConeAnglesFromFalloffAndPenumbraFromAnimation(const kvo::Vectormath::Scalar::Aos::Vector4* values)
{
    if (values)
        setConeAnglesFromFalloffAndPenumbra(values->getX(), values->getY());
}

void PLight::registerMembers(PClassDescriptor& d)
{
    using C = PLight;
    addMember<&C::m_color>(d, "m_color", PMEMBER_TOOL_10);
    addMember<&C::m_localToWorldMatrix>(d, "m_localToWorldMatrix", PMEMBER_TOOL_10);
    addMember<&C::m_shadowCaster>(d, "m_shadowCaster", PMEMBER_TOOL_10);
    addMember<&C::m_lightType>(d, "m_lightType", PMEMBER_TOOL_10);
    addMember<&C::m_innerConeAngle>(d, "m_innerConeAngle", PMEMBER_TOOL_10);
    addMember<&C::m_outerConeAngle>(d, "m_outerConeAngle", PMEMBER_TOOL_10);
    addMember<&C::m_intensity>(d, "m_intensity", PMEMBER_TOOL_10);
    addMember<&C::m_innerRange>(d, "m_innerRange", PMEMBER_TOOL_10);
    addMember<&C::m_outerRange>(d, "m_outerRange", PMEMBER_TOOL_10);
    addMethod<&C::getLocalToWorldMatrix>(d, "getLocalToWorldMatrix");
    addMethod<&C::setColorRGBA>(d, "setColorRGBA");
    addMethod<&C::setInnerConeAngle>(d, "setInnerConeAngle");
    addMethod<&C::setOuterConeAngle>(d, "setOuterConeAngle");
    addMethod<&C::setConeAnglesFromFalloffAndPenumbra>(d, "setConeAnglesFromFalloffAndPenumbra");
    addMethod<&C::setIntensity>(d, "setIntensity");
    addMethod<&C::setRange>(d, "setRange");
    addMethod<&C::setConeAnglesFromFalloffAndPenumbraFromAnimation>(
        d, "setConeAnglesFromFalloffAndPenumbraFromAnimation");
}

} // namespace Quelm::PRendering
