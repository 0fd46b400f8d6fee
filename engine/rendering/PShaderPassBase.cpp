/*
 * Copies the platform-independent half of a pass and registers its members. The copy constructor
 * and the assignment both go through copyFrom but return no result, so a caller that must know
 * about a failed allocation calls copyFrom itself.
 */
#include "engine/rendering/PShaderPassBase.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/rendering/PShaderArrayCopy.h"
#include "engine/rendering/PShaderComputeProgram.h"
#include "engine/rendering/PShaderFragmentProgram.h"
#include "engine/rendering/PShaderGeometryProgram.h"
#include "engine/rendering/PShaderVertexProgram.h"

namespace Quelm::PRendering {

PResult PShaderPassBase::copyFrom(const PShaderPassBase& other)
{
    if (this == &other)
        return PRESULT_OK;
    // The programs are shared, not cloned: both passes now point at the same objects, which must
    // outlive them both.
    m_vertexProgram = other.m_vertexProgram;
    m_fragmentProgram = other.m_fragmentProgram;
    m_geometryProgram = other.m_geometryProgram;
    m_computeProgram = other.m_computeProgram;
    // Comes last as the one step that reports failure; by then the program pointers are already
    // taken over.
    return copyArrayOwned(m_streamLocations, other.m_streamLocations);
}

void PShaderPassBase::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PShaderParameterCaptureBufferLocation>>("PArray<PShaderParameterCaptureBufferLocation>");
    // The pointer flag makes the programs 0x12.
    addMember<&PShaderPassBase::m_vertexProgram>(d, "m_vertexProgram", 0x10);
    addMember<&PShaderPassBase::m_fragmentProgram>(d, "m_fragmentProgram", 0x10);
    addMember<&PShaderPassBase::m_geometryProgram>(d, "m_geometryProgram", 0x10);
    addMember<&PShaderPassBase::m_computeProgram>(d, "m_computeProgram", 0x10);
    addMember<&PShaderPassBase::m_streamLocations>(d, "m_streamLocations", 0x10);
}

} // namespace Quelm::PRendering
