#pragma once

#include <cstdint>
#include <new>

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

// What the drawing of one mesh-instance segment knows, kept on the stack for the segments of a draw and handed to
// the effect's variant search, the parameter builders and the dynamic mesh instance. The camera comes first: the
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
    PEffectVariant* m_effectVariant = nullptr;
    PShader* m_shader = nullptr;

    // The affine inverse of the segment world matrix, worked out on the first read: most draws' parameters never
    // read it.
    const Matrix4& inverseSegmentWorldMatrix() const
    {
        if (!m_inverseKnown) {
            ::new (static_cast<void*>(m_inverseStorage))
                Matrix4(m_segmentWorldMatrix ? Matrix4::affineInverse(*m_segmentWorldMatrix) : Matrix4::identity());
            m_inverseKnown = true;
        }
        return *std::launder(reinterpret_cast<const Matrix4*>(m_inverseStorage));
    }
    // Pointing the record at another segment matrix forgets the inverse of the last one.
    void setSegmentWorldMatrix(const Matrix4* matrix)
    {
        m_segmentWorldMatrix = matrix;
        m_inverseKnown = false;
    }

private:
    // Raw until first read: a record is used for every segment drawn, and clearing a matrix it mostly never uses
    // is not free.
    alignas(Matrix4) mutable unsigned char m_inverseStorage[sizeof(Matrix4)];
    mutable bool m_inverseKnown = false;
};

} // namespace Quelm::PRendering
