/*
 * Copies the constant-buffer form of the location table and registers its entry array; the starts
 * and counts belong to the base class.
 */
#include "engine/rendering/PShaderPassParameterLocationTypesConstantBuffer.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/rendering/PShaderArrayCopy.h"

namespace Quelm::PRendering {

PResult PShaderPassParameterLocationTypesConstantBuffer::copyFrom(
    const PShaderPassParameterLocationTypesConstantBuffer& other)
{
    if (this == &other)
        return PRESULT_OK;
    // Takes over the start and count of all four frequencies even if the entry copy below fails,
    // so they are valid indexes only when copyFrom succeeds.
    PShaderPassParameterLocationTypesBase::operator=(other);
    return copyArrayOwned(m_parameterLocations, other.m_parameterLocations);
}

void PShaderPassParameterLocationTypesConstantBuffer::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PShaderParameterCaptureBufferLocationTypeConstantBuffer>>(
        "PArray<PShaderParameterCaptureBufferLocationTypeConstantBuffer>");
    addMember<&PShaderPassParameterLocationTypesConstantBuffer::m_parameterLocations>(d, "m_parameterLocations", 0x10);
}

} // namespace Quelm::PRendering
