#pragma once

#include <cstdint>

#include "engine/core/maths/Matrices.h"
#include "engine/core/maths/Vectors.h"
#include "engine/core/reflection/PClassDescriptorHeader.h"

namespace Quelm::POccluderGeometry {

// One occluder: a header with its bounding box, followed in the same block by its planes (four to a Matrix4),
// its vertices and its edges (four bytes each), in that order and each 16-byte aligned. Its class joins the
// registry on first use, not at engine start.
class alignas(16) POccluderGeometryObject : public PBase {
public:
    using PDescriptor = PClassDescriptorHeader<POccluderGeometryObject>;
    using Vector3 = kvo::Vectormath::Scalar::Aos::Vector3;
    using Point3 = kvo::Vectormath::Scalar::Aos::Point3;
    using Matrix4 = kvo::Vectormath::Scalar::Aos::Matrix4;
    static void registerMembers(PClassDescriptor& d);
    static void visitChildClasses(POccluderGeometryObject& object, PIChildClassVisitor& visitor);

    uint32_t planeElementCount() const { return (m_planeCount + 3) / 4; }
    // Byte offsets of the child arrays from the object's start, and the whole block's size.
    uint64_t planesOffset() const { return sizeof(POccluderGeometryObject); }
    uint64_t verticesOffset() const { return planesOffset() + sizeof(Matrix4) * uint64_t(planeElementCount()); }
    uint64_t edgesOffset() const { return verticesOffset() + sizeof(Point3) * uint64_t(m_vertexCount); }
    uint64_t blockSize() const { return edgesOffset() + 4 * uint64_t(m_edgeCount); }

    Matrix4* planes() { return reinterpret_cast<Matrix4*>(bytesAt(planesOffset())); }
    Point3* vertices() { return reinterpret_cast<Point3*>(bytesAt(verticesOffset())); }
    uint8_t* edges() { return bytesAt(edgesOffset()); }

    uint32_t m_planeCount = 0;
    uint32_t m_vertexCount = 0;
    uint32_t m_edgeCount = 0;
    uint32_t m_reserved = 0; // kept zero; not stored
    Vector3 m_minBounds{0.0f, 0.0f, 0.0f};
    Vector3 m_maxBounds{0.0f, 0.0f, 0.0f};

private:
    uint8_t* bytesAt(uint64_t offset) { return reinterpret_cast<uint8_t*>(this) + offset; }
};

static_assert(sizeof(POccluderGeometryObject) == 48 && alignof(POccluderGeometryObject) == 16);

} // namespace Quelm::POccluderGeometry
