/*
 * Reflects the header of an occluder and hands the arrays behind it to a visitor in block order.
 * Their addresses are computed from the counts, so the counts must be set before a visit.
 */
#include "engine/geometry/POccluderGeometryObject.h"

#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/reflection/PMathTypeDescriptors.h"

namespace Quelm::POccluderGeometry {

void POccluderGeometryObject::registerMembers(PClassDescriptor& d)
{
    addMember<&POccluderGeometryObject::m_planeCount>(d, "m_planeCount");
    addMember<&POccluderGeometryObject::m_vertexCount>(d, "m_vertexCount");
    addMember<&POccluderGeometryObject::m_edgeCount>(d, "m_edgeCount");
    addMember<&POccluderGeometryObject::m_minBounds>(d, "m_minBounds");
    addMember<&POccluderGeometryObject::m_maxBounds>(d, "m_maxBounds");
}

void POccluderGeometryObject::visitChildClasses(POccluderGeometryObject& object, PIChildClassVisitor& visitor)
{
    // Planes go out as whole Matrix4 elements, rounded up: 5 planes give (5 + 3) / 4 = 2.
    visitor.visitConverted(object.planes(), object.planeElementCount(), getTypeDescriptor<Matrix4>(), 0, nullptr);
    visitor.visitConverted(object.vertices(), object.m_vertexCount, getTypeDescriptor<Point3>(), 0, nullptr);
    visitor.visitConverted(object.edges(), 4 * object.m_edgeCount, getTypeDescriptor<uint8_t>(), 0, nullptr);
}

} // namespace Quelm::POccluderGeometry
