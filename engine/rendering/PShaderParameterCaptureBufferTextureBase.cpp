/*
 * Registers the members of the texture-like capture-buffer records with reflection: three fields
 * for the shared base and one resource pointer for each kind built on it. A kind registers its own
 * pointer alone, since its PReflectedParent alias names the base that registers the rest. The
 * record headers only forward-declare the resource classes, while this file includes their full
 * headers.
 */
#include "engine/rendering/PShaderParameterCaptureBufferTextureBase.h"

#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PShaderParameterCaptureBufferRWStructuredBuffer.h"
#include "engine/rendering/PShaderParameterCaptureBufferSampler.h"
#include "engine/rendering/PShaderParameterCaptureBufferStructuredBuffer.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture3D.h"
#include "engine/rendering/PShaderParameterCaptureBufferTextureCubeMap.h"
#include "engine/rendering/PStructuredBuffer.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTexture3D.h"
#include "engine/rendering/PTextureCubeMap.h"

namespace Quelm::PRendering {

void PShaderParameterCaptureBufferTextureBase::registerMembers(PClassDescriptor& d)
{
    using C = PShaderParameterCaptureBufferTextureBase;
    // The order differs from the declaration, where the sampler comes last. Each call names its
    // field by member pointer, so the memory layout cannot be read off this list.
    addMember<&C::m_parameterType>(d, "m_parameterType", 0x10);
    addMember<&C::m_samplerState>(d, "m_samplerState", 0x10); // the pointer flag makes it 0x12
    addMember<&C::m_textureBufferIndex>(d, "m_textureBufferIndex", 0x10);
}

// The kinds' one added member each, kept beside the base they extend.

void PShaderParameterCaptureBufferTexture2D::registerMembers(PClassDescriptor& d)
{
    addMember<&PShaderParameterCaptureBufferTexture2D::m_texture>(d, "m_texture", 0x10);
}

void PShaderParameterCaptureBufferTexture3D::registerMembers(PClassDescriptor& d)
{
    // Same member name as in the 2D and cube-map records, but a different pointer type, so each
    // kind needs its own registration.
    addMember<&PShaderParameterCaptureBufferTexture3D::m_texture>(d, "m_texture", 0x10);
}

void PShaderParameterCaptureBufferTextureCubeMap::registerMembers(PClassDescriptor& d)
{
    addMember<&PShaderParameterCaptureBufferTextureCubeMap::m_texture>(d, "m_texture", 0x10);
}

void PShaderParameterCaptureBufferSampler::registerMembers(PClassDescriptor& d)
{
    // Registered like the other kinds' pointers although its value is never read.
    addMember<&PShaderParameterCaptureBufferSampler::m_unusedPointer>(d, "m_unusedPointer", 0x10);
}

void PShaderParameterCaptureBufferStructuredBuffer::registerMembers(PClassDescriptor& d)
{
    addMember<&PShaderParameterCaptureBufferStructuredBuffer::m_structuredBuffer>(d, "m_structuredBuffer", 0x10);
}

void PShaderParameterCaptureBufferRWStructuredBuffer::registerMembers(PClassDescriptor& d)
{
    addMember<&PShaderParameterCaptureBufferRWStructuredBuffer::m_rwStructuredBuffer>(d, "m_rwStructuredBuffer", 0x10);
}

} // namespace Quelm::PRendering
