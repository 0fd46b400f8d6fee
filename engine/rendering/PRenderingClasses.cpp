#include "engine/rendering/PRenderingClasses.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/PStaticRegistrations.h"
#include "engine/gl/PDataBlockBufferGL.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PIndexDataBlockBufferGL.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/gl/PMeshSegmentGL.h"
#include "engine/gl/PRenderTargetGL.h"
#include "engine/gl/PSamplerStateGL.h"
#include "engine/gl/PShaderPassStateGL.h"
#include "engine/gl/PStencilSideStateGL.h"
#include "engine/gl/PStructuredBufferGL.h"
#include "engine/gl/PTexture2DGL.h"
#include "engine/gl/PTexture3DGL.h"
#include "engine/gl/PTextureBufferGL.h"
#include "engine/gl/PTextureCubeMapGL.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PMaterialSet.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshSegment.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PShape.h"
#include "engine/rendering/PSkeletonJointBounds.h"
#include "engine/rendering/PSkinBoneRemap.h"
#include "engine/rendering/PStructuredBuffer.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTexture3D.h"
#include "engine/rendering/PTextureCubeMap.h"

namespace Quelm::PRendering {

namespace {

// A class name usable as a template argument, so that each class gets plain step functions.
template <size_t N>
struct ClassName {
    constexpr ClassName(const char (&text)[N]) { std::copy_n(text, N, m_text); }
    char m_text[N];
};

template <typename T, ClassName Name>
void install()
{
    installRegistration(
        Name.m_text, [] { registerClass<T>(Name.m_text); },
        [] { getTypeDescriptor<T>()->ensureMembersRegistered(); });
}

} // namespace

void installRenderingClasses()
{
    // Parents before their subclasses, so that each completes after the class it extends.
    install<PTextureCommonBase, "PTextureCommonBase">();
    install<PTexture2DBase, "PTexture2DBase">();
    install<PTexture3DBase, "PTexture3DBase">();
    install<PTextureCubeMapBase, "PTextureCubeMapBase">();
    install<PTextureBufferGL, "PTextureBufferGL">();
    install<PTexture2DGL, "PTexture2DGL">();
    install<PTexture3DGL, "PTexture3DGL">();
    install<PTextureCubeMapGL, "PTextureCubeMapGL">();
    install<PTexture2D, "PTexture2D">();
    install<PTexture3D, "PTexture3D">();
    install<PTextureCubeMap, "PTextureCubeMap">();
    install<PRenderTargetBase, "PRenderTargetBase">();
    install<PRenderTargetGL, "PRenderTargetGL">();
    install<PRenderTarget, "PRenderTarget">();
    install<PStructuredBufferBase, "PStructuredBufferBase">();
    install<PStructuredBufferGL, "PStructuredBufferGL">();
    install<PStructuredBuffer, "PStructuredBuffer">();
    install<PSamplerStateBase, "PSamplerStateBase">();
    install<PSamplerStateGL, "PSamplerStateGL">();
    install<PSamplerState, "PSamplerState">();
    install<PGeometry::PVertexStream, "PVertexStream">();
    install<PGeometry::PDataBlockBase, "PDataBlockBase">();
    install<PGeometry::PDataBlockBufferGL, "PDataBlockBufferGL">();
    install<PGeometry::PDataBlockGL, "PDataBlockGL">();
    install<PGeometry::PIndexDataBlockBase, "PIndexDataBlockBase">();
    install<PGeometry::PIndexDataBlockBufferGL, "PIndexDataBlockBufferGL">();
    install<PGeometry::PIndexDataBlockGL, "PIndexDataBlockGL">();
    install<PGeometry::PSkinBoneRemap, "PSkinBoneRemap">();
    install<PGeometry::PMeshSegmentBase, "PMeshSegmentBase">();
    install<PGeometry::PMeshSegmentGL, "PMeshSegmentGL">();
    install<PGeometry::PMeshSegment, "PMeshSegment">();
    install<PMaterial, "PMaterial">();
    install<PGeometry::PMaterialSet, "PMaterialSet">();
    install<PGeometry::PSkeletonJointBounds, "PSkeletonJointBounds">();
    install<PGeometry::PMesh, "PMesh">();
    install<PGeometry::PShape, "PShape">();
    install<PShaderPassStateBase, "PShaderPassStateBase">();
    install<PStencilSideStateGL, "PStencilSideStateGL">();
    install<PShaderPassStateGL, "PShaderPassStateGL">();
}

} // namespace Quelm::PRendering
