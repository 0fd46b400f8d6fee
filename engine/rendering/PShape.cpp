/*
 * Copies and reflects a shape. Both ways of copying run through operator=, which gives the new
 * shape its own index and vertex bytes.
 */
#include "engine/rendering/PShape.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PGeometry {

namespace {

// Never a count without storage: a failed copy leaves the array empty.
void copyBytes(PArray<uint8_t, 4>& target, const PArray<uint8_t, 4>& source)
{
    if (target.assign(source) != PRESULT_OK)
        target.freeStorage();
}

} // namespace

PShape::PShape(const PShape& other) : PBase() { *this = other; }

PShape& PShape::operator=(const PShape& other)
{
    if (this == &other)
        return *this;
    // The count is copied even when the bytes below cannot be, so check m_indices itself before
    // reading by this count; the same holds for the vertices.
    m_indexCount = other.m_indexCount;
    copyBytes(m_indices, other.m_indices);
    m_vertexCount = other.m_vertexCount;
    copyBytes(m_vertexData, other.m_vertexData);
    m_vertexFormat = other.m_vertexFormat;
    m_indexFormat = other.m_indexFormat;
    return *this;
}

void PShape::registerMembers(PClassDescriptor& d)
{
    // m_indices and m_vertexData share this array type, so one registration serves both.
    registerClass<PArray<uint8_t, 4>>("PArray<PUInt8,4>");
    addMember<&PShape::m_indices>(d, "m_indices", 8);
    addMember<&PShape::m_indexFormat>(d, "m_indexFormat", 8);
    addMember<&PShape::m_indexCount>(d, "m_indexCount", 8);
    addMember<&PShape::m_vertexData>(d, "m_vertexData", 8);
    addMember<&PShape::m_vertexFormat>(d, "m_vertexFormat", 8);
    addMember<&PShape::m_vertexCount>(d, "m_vertexCount", 8);
}

} // namespace Quelm::PGeometry
