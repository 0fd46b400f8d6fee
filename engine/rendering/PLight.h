#pragma once

#include <cstdint>

#include "engine/core/maths/Vectors.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm {
class PWorldMatrix;
}

namespace Quelm::PRendering {

class PLightType;
class PShadowCaster;

// A light of the scene: its colour, kind, spot cone, intensity, distance range, placement and optional shadow
// caster. The renderer derives distance and cone attenuation from these fields; the light owns nothing it points at.
class PLight : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PLight>;
    static void registerMembers(PClassDescriptor& d);

    // A grey point light of intensity 1, full range, a 22.5-degree outer half-angle, no shadow caster.
    PLight();

    PWorldMatrix* getLocalToWorldMatrix() const { return m_localToWorldMatrix; }
    void setColorRGBA(float r, float g, float b, float a) { m_color = {r, g, b, a}; }
    void setInnerConeAngle(float angle) { m_innerConeAngle = angle; }
    void setOuterConeAngle(float angle) { m_outerConeAngle = angle; }
    // The falloff is the full cone angle and the penumbra the full width of the soft edge; a penumbra that is not
    // positive (NaN included) narrows the inner angle instead of widening the outer one.
    void setConeAnglesFromFalloffAndPenumbra(float falloff, float penumbra);
    void setIntensity(float intensity) { m_intensity = intensity; }
    void setRange(float inner, float outer)
    {
        m_innerRange = inner;
        m_outerRange = outer;
    }
    // Falloff from x, penumbra from y; nothing for a null vector.
    void setConeAnglesFromFalloffAndPenumbraFromAnimation(const kvo::Vectormath::Scalar::Aos::Vector4* values);

    kvo::Vectormath::Scalar::Aos::Vector4 m_color{0.5f, 0.5f, 0.5f, 1.0f};
    PWorldMatrix* m_localToWorldMatrix = nullptr;
    PShadowCaster* m_shadowCaster = nullptr;
    PLightType* m_lightType;
    float m_innerConeAngle = 0.0f;
    float m_outerConeAngle = 0.3926991f;
    float m_intensity = 1.0f;
    float m_innerRange = 0.0f;
    float m_outerRange = 3.4028235e38f;
};

} // namespace Quelm::PRendering
