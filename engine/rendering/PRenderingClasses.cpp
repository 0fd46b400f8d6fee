#include "engine/rendering/PRenderingClasses.h"

#include "engine/core/PInstalledClass.h"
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

void installRenderingClasses()
{
    // Parents before their subclasses, so that each completes after the class it extends.
    installClass<PTextureCommonBase, "PTextureCommonBase">();
    installClass<PTexture2DBase, "PTexture2DBase">();
    installClass<PTexture3DBase, "PTexture3DBase">();
    installClass<PTextureCubeMapBase, "PTextureCubeMapBase">();
    installClass<PTextureBufferGL, "PTextureBufferGL">();
    installClass<PTexture2DGL, "PTexture2DGL">();
    installClass<PTexture3DGL, "PTexture3DGL">();
    installClass<PTextureCubeMapGL, "PTextureCubeMapGL">();
    installClass<PTexture2D, "PTexture2D">();
    installClass<PTexture3D, "PTexture3D">();
    installClass<PTextureCubeMap, "PTextureCubeMap">();
    installClass<PRenderTargetBase, "PRenderTargetBase">();
    installClass<PRenderTargetGL, "PRenderTargetGL">();
    installClass<PRenderTarget, "PRenderTarget">();
    installClass<PStructuredBufferBase, "PStructuredBufferBase">();
    installClass<PStructuredBufferGL, "PStructuredBufferGL">();
    installClass<PStructuredBuffer, "PStructuredBuffer">();
    installClass<PSamplerStateBase, "PSamplerStateBase">();
    installClass<PSamplerStateGL, "PSamplerStateGL">();
    installClass<PSamplerState, "PSamplerState">();
    installClass<PGeometry::PVertexStream, "PVertexStream">();
    installClass<PGeometry::PDataBlockBase, "PDataBlockBase">();
    installClass<PGeometry::PDataBlockBufferGL, "PDataBlockBufferGL">();
    installClass<PGeometry::PDataBlockGL, "PDataBlockGL">();
    installClass<PGeometry::PIndexDataBlockBase, "PIndexDataBlockBase">();
    installClass<PGeometry::PIndexDataBlockBufferGL, "PIndexDataBlockBufferGL">();
    installClass<PGeometry::PIndexDataBlockGL, "PIndexDataBlockGL">();
    installClass<PGeometry::PSkinBoneRemap, "PSkinBoneRemap">();
    installClass<PGeometry::PMeshSegmentBase, "PMeshSegmentBase">();
    installClass<PGeometry::PMeshSegmentGL, "PMeshSegmentGL">();
    installClass<PGeometry::PMeshSegment, "PMeshSegment">();
    installClass<PMaterial, "PMaterial">();
    installClass<PGeometry::PMaterialSet, "PMaterialSet">();
    installClass<PGeometry::PSkeletonJointBounds, "PSkeletonJointBounds">();
    installClass<PGeometry::PMesh, "PMesh">();
    installClass<PGeometry::PShape, "PShape">();
    installClass<PShaderPassStateBase, "PShaderPassStateBase">();
    installClass<PStencilSideStateGL, "PStencilSideStateGL">();
    installClass<PShaderPassStateGL, "PShaderPassStateGL">();
}

} // namespace Quelm::PRendering
