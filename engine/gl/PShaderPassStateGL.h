#pragma once

#include <cstdint>

#include "engine/core/maths/Vectors.h"
#include "engine/core/reflection/PMathTypeDescriptors.h"
#include "engine/gl/PStencilSideStateGL.h"
#include "engine/rendering/PShaderPassStateBase.h"

namespace Quelm::PRendering {

// The complete render state of one pass, and of the default record that holds outside passes. Compare
// functions, faces, polygon modes and blend equations are kept as offsets from their first GL enum.
class PShaderPassStateGL : public PShaderPassStateBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderPassStateGL>;
    using PReflectedParent = PShaderPassStateBase;
    static void registerMembers(PClassDescriptor& d);

    // m_flags bits.
    static constexpr uint32_t kColourWriteRed = 0x1;
    static constexpr uint32_t kColourWriteGreen = 0x2;
    static constexpr uint32_t kColourWriteBlue = 0x4;
    static constexpr uint32_t kColourWriteAlpha = 0x8;
    static constexpr uint32_t kAlphaTest = 0x10;
    static constexpr uint32_t kAlphaToCoverage = 0x20;
    static constexpr uint32_t kBlend = 0x40;
    static constexpr uint32_t kDepthTest = 0x80;
    static constexpr uint32_t kDepthWrite = 0x100;
    static constexpr uint32_t kCullFace = 0x200;
    static constexpr uint32_t kPolygonOffset = 0x400;
    static constexpr uint32_t kNormalize = 0x800;

    // m_importantState bits: the state groups a pass sets.
    static constexpr uint32_t kStateBlend = 0x1;
    static constexpr uint32_t kStateAlphaTest = 0x2;
    static constexpr uint32_t kStateDepthTest = 0x4;
    static constexpr uint32_t kStateDepthWrite = 0x8;
    static constexpr uint32_t kStateCullFace = 0x10;
    static constexpr uint32_t kStatePolygonMode = 0x20;
    static constexpr uint32_t kStatePolygonOffset = 0x40;
    static constexpr uint32_t kStateColourMask = 0x80;
    static constexpr uint32_t kStateStencil = 0x100;
    static constexpr uint32_t kStatePointSize = 0x200;
    static constexpr uint32_t kStatePointSprite = 0x400;
    static constexpr uint32_t kStateNormalize = 0x800;
    static constexpr uint32_t kStateLineWidth = 0x1000;
    static constexpr uint32_t kStateBlendColour = 0x2000;
    static constexpr uint32_t kStateAlphaToCoverage = 0x4000;
    static constexpr uint32_t kStateBlendEquation = 0x8000;

    // Sends the states of the groups in the mask, from this record, in the state cache's order.
    void apply(uint32_t mask) const;

    kvo::Vectormath::Scalar::Aos::Vector4 m_blendColor;
    uint16_t m_blendSourceColor = 1; // GL_ONE
    uint16_t m_blendDestinationColor = 0;
    uint16_t m_blendSourceAlpha = 1;
    uint16_t m_blendDestinationAlpha = 0;
    uint8_t m_blendEquationColor = 0;
    uint8_t m_blendEquationAlpha = 0;
    uint8_t m_cullFaceMode = 1; // back
    uint8_t m_depthTestFunc = 1; // less
    float m_alphaFuncRefValue = 0.0f;
    uint8_t m_alphaFunc = 7; // always
    uint8_t m_faceMode = 1;  // counter-clockwise
    uint8_t m_polygonModeMode = 2; // fill
    uint8_t m_stencilMode = 0;
    PStencilSideStateGL m_stencilStateFront;
    PStencilSideStateGL m_stencilStateBack;
    float m_polygonOffsetFactor = 0.0f;
    float m_polygonOffsetUnits = 0.0f;
    float m_lineWidth = 1.0f;
    float m_pointSize = 1.0f;
    uint32_t m_pointTexCoordMask = 0;
    uint32_t m_flags = 0x18F;
};

} // namespace Quelm::PRendering
