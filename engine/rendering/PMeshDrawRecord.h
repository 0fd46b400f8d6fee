#pragma once

#include <cstdint>

#include "engine/core/maths/Matrices.h"

namespace Quelm {
class PCamera;
}
namespace Quelm::PGeometry {
class PMeshSegment;
}

namespace Quelm::PRendering {

class PEffectVariant;
class PMeshInstance;
class PShader;

// What the drawing of one mesh-instance segment knows, built on the stack for each segment and handed to the
// effect's variant search, the parameter builders and the dynamic mesh instance. The camera comes first: the
// orthographic-camera switch reads it from there.
struct PMeshDrawRecord {
    using Matrix4 = kvo::Vectormath::Scalar::Aos::Matrix4;

    PCamera* m_camera = nullptr;
    const Matrix4* m_cameraWorldMatrix = nullptr;
    const Matrix4* m_viewMatrix = nullptr;
    // The blend record a level of detail is read at.
    uint32_t m_lodViewIndex = 0;
    PMeshInstance* m_meshInstance = nullptr;
    // The instance's node world matrices.
    Matrix4* m_nodeMatrices = nullptr;
    // Null when the draw is not instanced.
    PGeometry::PMeshSegment* m_instanceSegment = nullptr;
    PGeometry::PMeshSegment* m_meshSegment = nullptr;
    uint32_t m_segmentIndex = 0;
    const Matrix4* m_segmentWorldMatrix = nullptr;
    Matrix4 m_inverseSegmentWorldMatrix = Matrix4::identity();
    PEffectVariant* m_effectVariant = nullptr;
    PShader* m_shader = nullptr;
};

} // namespace Quelm::PRendering
