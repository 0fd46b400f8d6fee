/*
 * Copies a location table and registers its entry array; the starts and counts belong to the base
 * class.
 */
#include "engine/rendering/PShaderPassParameterLocationTypes.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/rendering/PShaderArrayCopy.h"

namespace Quelm::PRendering {

PResult PShaderPassParameterLocationTypes::copyFrom(const PShaderPassParameterLocationTypes& other)
{
    if (this == &other)
        return PRESULT_OK;
    // The runs are copied before the entries, so after a failed allocation they still describe
    // entries the array lacks. Check the result before indexing by them.
    PShaderPassParameterLocationTypesBase::operator=(other);
    return copyArrayOwned(m_parameterLocations, other.m_parameterLocations);
}

void PShaderPassParameterLocationTypes::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PShaderParameterCaptureBufferLocationType>>("PArray<PShaderParameterCaptureBufferLocationType>");
    addMember<&PShaderPassParameterLocationTypes::m_parameterLocations>(d, "m_parameterLocations", 0x10);
}

} // namespace Quelm::PRendering
