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
    visitor.visitType(object.planes(), getTypeDescriptor<Matrix4>(), object.planeElementCount(), 0);
    visitor.visitType(object.vertices(), getTypeDescriptor<Point3>(), object.m_vertexCount, 0);
    visitor.visitType(object.edges(), getTypeDescriptor<uint8_t>(), 4 * object.m_edgeCount, 0);
}

} // namespace Quelm::POccluderGeometry
