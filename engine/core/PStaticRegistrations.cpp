#include "engine/core/PStaticRegistrations.h"

#include "engine/core/PAssetReference.h"
#include "engine/core/PAssetReferenceImport.h"
#include "engine/core/PAsyncProcess.h"
#include "engine/core/PCamera.h"
#include "engine/core/PCameraOrthographic.h"
#include "engine/core/PCameraPerspective.h"
#include "engine/core/PClassCallableMethodScript.h"
#include "engine/core/PClassDataMemberDynamic.h"
#include "engine/core/PClassDescriptorDynamic.h"
#include "engine/core/PClassDescriptorTemplates.h"
#include "engine/core/PClassPlaceholder.h"
#include "engine/core/PCluster.h"
#include "engine/core/PClusterDependencyList.h"
#include "engine/core/PClusterFormat.h"
#include "engine/core/PComponent.h"
#include "engine/core/PContainerReflection.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/PEngineSemantics.h"
#include "engine/core/PEntity.h"
#include "engine/core/PInstancesComponent.h"
#include "engine/core/PRandomGenerator.h"
#include "engine/core/PScheduler.h"
#include "engine/core/PScript.h"
#include "engine/core/PTextureFormat.h"
#include "engine/core/PTypedObject.h"
#include "engine/core/PUtilityScripting.h"
#include "engine/core/PWorldMatrix.h"

namespace Quelm {

namespace {

PRegistrationStep g_inputSemanticRegistration = nullptr;

void runInputSemanticRegistration()
{
    if (g_inputSemanticRegistration)
        g_inputSemanticRegistration();
}

// One line per registration, in the order that fixes class indices, module order and the order of value lists.
// A class whose code does not exist yet has a placeholder at its place, which its own registration replaces.
const PRegistrationStep kStaticRegistrations[] = {
    // Rendering and GL classes.
    [] { registerClass<PCluster>("PCluster"); },
    [] { registerPlaceholderClass("PTexture2DBase"); },
    [] { registerPlaceholderClass("PTexture2D"); },
    [] { registerPlaceholderClass("PRenderTargetBase"); },
    [] { registerPlaceholderClass("PRenderTarget"); },
    [] { registerPlaceholderClass("PShaderPassGL"); },
    [] { registerPlaceholderClass("PStencilSideStateGL"); },
    [] { registerPlaceholderClass("PShaderPassStateGL"); },
    // The GL state cache's default pass state is built here with PShaderPassStateGL.
    [] { registerPlaceholderClass("PShaderParameterDefinitionGL"); },
    [] { registerPlaceholderClass("PShaderProgramParamsAndStreamsGL"); },
    [] { registerPlaceholderClass("PShaderVertexProgramGL"); },
    [] { registerPlaceholderClass("PShaderFragmentProgramGL"); },
    [] { registerPlaceholderClass("PCgParameterGL"); },
    [] { registerPlaceholderClass("PCgBindingGL"); },
    [] { registerPlaceholderClass("PCgBindingVpGL"); },
    [] { registerPlaceholderClass("PCgBindingFpGL"); },
    [] { registerPlaceholderClass("PTextureBufferGL"); },
    [] { registerPlaceholderClass("PTexture2DGL"); },
    [] { registerPlaceholderClass("PTexture3DGL"); },
    [] { registerPlaceholderClass("PTextureCubeMapGL"); },
    [] { registerPlaceholderClass("PRenderTargetGL"); },
    [] { registerPlaceholderClass("PSamplerStateGL"); },
    [] { registerPlaceholderClass("PStructuredBufferGL"); },
    // Texture formats.
    [] { PRendering::constructTextureFormats(); },
    [] { registerPlaceholderClass("PMeshSegmentGL"); },
    [] { registerPlaceholderClass("PIndexDataBlockBufferGL"); },
    [] { registerPlaceholderClass("PIndexDataBlockGL"); },
    [] { registerPlaceholderClass("PDataBlockBufferGL"); },
    [] { registerPlaceholderClass("PDataBlockGL"); },
    // Modules, each linked in front of the ones before it, and the text render-pass types.
    [] { registerModule<PText::PUtilityText>(); },
    [] { PRendering::registerTextRenderPassTypes(); },
    [] { registerModule<PSprite::PUtilitySprite>(); },
    [] { registerModule<PScene::PUtilityScene>(); },
    [] { registerModule<PSerialization::PUtilitySerialization>(); },
    [] { registerModule<PGeometry::PUtilityGeometry>(); },
    [] { registerModule<PRendering::PUtilityRendering>(); },
    // Run-time render-pass types take their records from the engine heap until the record pools exist.
    [] { registerPlaceholderClass("PSceneRenderPass"); },
    [] { registerPlaceholderClass("PShaderPassInfo"); },
    [] { registerPlaceholderClass("PContextVariantFoldingTable"); },
    [] { PRendering::registerSceneRenderPassTypes(); },
    [] { registerPlaceholderClass("PMaterialSwitch"); },
    [] { registerPlaceholderClass("PMaterial"); },
    [] { registerPlaceholderClass("PMeshInstanceSegmentStreamBinding"); },
    [] { registerPlaceholderClass("PMeshInstanceSegmentContext"); },
    [] { registerPlaceholderClass("PMeshInstance"); },
    [] { registerPlaceholderClass("PSpriteAttributes"); },
    [] { registerPlaceholderClass("PSpriteCollection"); },
    [] { registerPlaceholderClass("PSubTextureInfo"); },
    [] { registerPlaceholderClass("PTextureAtlasInfo"); },
    [] { registerPlaceholderClass("PSpriteAnimationInfo"); },
    [] { registerPlaceholderClass("PDataBlockBase"); },
    [] { PGeometry::constructRenderDataTypes(); },
    // Core classes. The WriteMask annotation key is built on first use.
    [] { registerPlaceholderClass("PEffectVariant"); },
    [] { registerClass<PClassDescriptor>("PClassDescriptor"); },
    [] { registerClass<PClassMember>("PClassMember"); },
    [] { registerClass<PAssetReference>("PAssetReference"); },
    [] { registerClass<PAssetReferenceImport>("PAssetReferenceImport"); },
    // The asset-reference registry's lock is built here with the registry.
    [] { registerClass<PNamespace>("PNamespace"); },
    [] { PClassDescriptorBase::getInstance(); },
    [] { registerClass<PRandom::PRandomGenerator>("PRandomGenerator"); },
    [] { registerClass<PInstancesComponent>("PInstancesComponent"); },
    [] { registerClass<PClusterDependencyList>("PClusterDependencyList"); },
    [] { registerClass<PTypedObject>("PTypedObject"); },
    [] { registerClass<PString>("PString"); },
    [] { registerClass<PCameraOrthographic>("PCameraOrthographic"); },
    [] { registerClass<PCameraPerspective>("PCameraPerspective"); },
    [] { registerClass<PCamera>("PCamera"); },
    [] { registerClass<PWorldMatrix>("PWorldMatrix"); },
    [] { registerClass<PComponent>("PComponent"); },
    [] { registerClass<PEntity>("PEntity"); },
    [] { registerClass<PClassDescriptorDynamic>("PClassDescriptorDynamic"); },
    [] { registerClass<PClassDataMemberDynamic>("PClassDataMemberDynamic"); },
    [] { registerPlaceholderClass("PTextureCommonBase"); },
    [] { registerPlaceholderClass("PSamplerStateBase"); },
    [] { registerPlaceholderClass("PSamplerState"); },
    [] { registerPlaceholderClass("PShaderParameterCaptureBufferStream"); },
    [] { registerPlaceholderClass("PShaderParameterCaptureBufferTextureBase"); },
    [] { registerPlaceholderClass("PShaderParameterCaptureBufferTexture2D"); },
    [] { registerPlaceholderClass("PShaderParameterCaptureBufferTexture3D"); },
    [] { registerPlaceholderClass("PShaderParameterCaptureBufferTextureCubeMap"); },
    [] { registerPlaceholderClass("PShaderParameterCaptureBufferSampler"); },
    [] { registerPlaceholderClass("PShaderParameterCaptureBufferStructuredBuffer"); },
    [] { registerPlaceholderClass("PShaderParameterCaptureBufferRWStructuredBuffer"); },
    [] { registerPlaceholderClass("PShaderSource"); },
    [] { registerPlaceholderClass("PShaderProgramBase"); },
    [] { registerPlaceholderClass("PShaderStreamDefinition"); },
    [] { registerPlaceholderClass("PShaderVertexProgram"); },
    [] { registerPlaceholderClass("PShaderFragmentProgram"); },
    [] { registerPlaceholderClass("PShaderGeometryProgram"); },
    [] { registerPlaceholderClass("PShaderComputeProgram"); },
    [] { registerPlaceholderClass("PShaderPassParameterLocationTypesBase"); },
    [] { registerPlaceholderClass("PShaderPassParameterLocationTypes"); },
    [] { registerPlaceholderClass("PShaderPassParameterLocationTypesConstantBuffer"); },
    [] { registerPlaceholderClass("PShaderPassBase"); },
    [] { registerPlaceholderClass("PShaderPass"); },
    [] { registerPlaceholderClass("PShaderPassStateBase"); },
    [] { registerPlaceholderClass("PTexture3DBase"); },
    [] { registerPlaceholderClass("PTexture3D"); },
    [] { registerPlaceholderClass("PTextureCubeMapBase"); },
    [] { registerPlaceholderClass("PTextureCubeMap"); },
    [] { registerPlaceholderClass("PStructuredBufferBase"); },
    [] { registerPlaceholderClass("PStructuredBuffer"); },
    [] { registerPlaceholderClass("PIndexDataBlockBase"); },
    [] { registerPlaceholderClass("PSkinBoneRemap"); },
    [] { registerPlaceholderClass("PMeshSegmentBase"); },
    [] { registerPlaceholderClass("PMeshSegment"); },
    [] { registerPlaceholderClass("PSceneWideParameterBuffer"); },
    // Its 18 parameter definitions and its lock are built here with the buffer.
    [] { PRendering::registerLightTypes(); },
    [] { registerPlaceholderClass("PLight"); },
    [] { registerPlaceholderClass("PEffect"); },
    [] { registerPlaceholderClass("PDynamicMesh::PDynamicSegmentDesc"); },
    [] { registerPlaceholderClass("PDynamicMesh"); },
    [] { registerPlaceholderClass("PBitmapFontCharInfo"); },
    [] { registerPlaceholderClass("PBitmapFont"); },
    [] { registerPlaceholderClass("PSkeletonJointBounds"); },
    [] { registerPlaceholderClass("PMesh"); },
    [] { registerPlaceholderClass("PNode"); },
    [] { registerClass<PSerialization::PBinary::PInstanceListHeader>("PInstanceListHeader"); },
    [] { registerClass<PSerialization::PBinary::PClusterHeaderBase>("PClusterHeaderBase"); },
    [] { registerClass<PSerialization::PBinary::PClusterHeader>("PClusterHeader"); },
    [] { registerClass<PSerialization::PBinary::PClusterHeaderGL>("PClusterHeaderGL"); },
    // The class-layout converter registry is emptied at exit by the serialisation module's owner.
    [] { registerPlaceholderClass("PVertexStream"); },
    [] { registerPlaceholderClass("PShape"); },
    [] { registerPlaceholderClass("PMaterialSet"); },
    [] { registerPlaceholderClass("PDynamicDataBlock"); },
    // Run-time context switches take their records from the engine heap until the record pools exist.
    [] { registerPlaceholderClass("PMeshSegmentContext"); },
    [] { PRendering::registerContextSwitchesAndShadowCasterTypes(); },
    [] { registerPlaceholderClass("PShadowCaster::PShadowSplit"); },
    [] { registerPlaceholderClass("PShadowCaster"); },
    [] { registerPlaceholderClass("PMeshInstanceBounds"); },
    [] { registerPlaceholderClass("PModifierNetworkDynamicMeshInstance"); },
    [] { registerPlaceholderClass("PDynamicMeshInstance"); },
    [] { registerPlaceholderClass("PShaderParameterCaptureBufferLocation"); },
    [] { registerPlaceholderClass("PShaderParameterCaptureBufferLocationSize"); },
    [] { registerPlaceholderClass("PShaderParameterCaptureBufferLocationType"); },
    [] { registerPlaceholderClass("PShaderParameterCaptureBufferLocationTypeConstantBuffer"); },
    [] { registerPlaceholderClass("PShaderParameterDefinition"); },
    [] { registerPlaceholderClass("PShader"); },
    [] { registerPlaceholderClass("PMeshInstanceAttachPoint"); },
    [] { registerPlaceholderClass("PNodeContext"); },
    [] { registerPlaceholderClass("PParameterBufferBase"); },
    [] { registerPlaceholderClass("PParameterBuffer"); },
    // Level of detail and dynamic geometry.
    [] { registerModule<PLOD::PUtilityLOD>(); },
    [] { registerModule<PDynamicGeometry::PUtilityDynamicGeometry>(); },
    [] { registerPlaceholderClass("PLODLevel"); },
    [] { registerPlaceholderClass("PLODGroup"); },
    [] { registerPlaceholderClass("PModifierNetworkInstanceInput"); },
    [] { registerPlaceholderClass("PModifierNetworkInstancePacketInput"); },
    [] { registerPlaceholderClass("PModifierNetworkInstance"); },
    [] { registerPlaceholderClass("PModifierNetworkDynamicMeshSegment"); },
    [] { registerPlaceholderClass("PModifierNetworkDynamicMesh"); },
    [] { PLOD::registerLODTypes(); },
    [] { registerPlaceholderClass("PMorphModifierWeightsUserDataObject"); },
    [] { PDynamicGeometry::constructModifiers(); },
    [] { registerPlaceholderClass("PRenderStreamInput"); },
    [] { registerPlaceholderClass("PRenderStream"); },
    [] { registerPlaceholderClass("PModifierNetworkBuffer"); },
    [] { registerPlaceholderClass("PModifierAndInputs"); },
    [] { registerPlaceholderClass("PModifierNetworkInfoPacket_ModifierCode"); },
    [] { registerPlaceholderClass("PModifierNetworkInfoPacket_ModifierInstance"); },
    [] { registerPlaceholderClass("PModifierNetworkInfoPacket_Buffer"); },
    [] { registerPlaceholderClass("PModifierNetworkInfoPacket"); },
    [] { registerPlaceholderClass("PModifierNetwork"); },
    // Gameplay.
    [] { registerPlaceholderClass("PTrigger"); },
    [] { registerPlaceholderClass("PQuarryComponent"); },
    [] { registerPlaceholderClass("PTriggerReceiverTypeCallbackData"); },
    [] { registerPlaceholderClass("PTriggerReceiverComponent"); },
    [] { PGameplay::registerTriggerTypes(); },
    [] { PGameplay::registerTriggerReceiverTypes(); },
    // Scripting.
    [] { registerClass<PScripting::PScheduler>("PScheduler"); },
    [] { registerClass<PScript>("PScript"); },
    [] { registerClass<PScripting::PAsyncProcessHeader>("PAsyncProcessHeader"); },
    [] { registerModule<PScripting::PUtilityScripting>(); },
    [] { registerClass<PClassCallableMethodScript>("PClassCallableMethodScript"); },
    // Framework.
    [] { registerPlaceholderClass("PApplication"); },
    [] { registerPlaceholderClass("PApplicationViewport"); },
    [] { registerPlaceholderClass("PInputSource"); },
    [] { registerPlaceholderClass("PInputSourceKey"); },
    [] { registerPlaceholderClass("PInputSourceJoypadButton"); },
    [] { registerPlaceholderClass("PInputSourceJoypadAxis"); },
    [] { registerPlaceholderClass("PInputSourceMouseButton"); },
    [] { registerPlaceholderClass("PInputSourceMouseDeltaX"); },
    [] { registerPlaceholderClass("PInputSourceMouseDeltaY"); },
    [] { registerPlaceholderClass("PInputSourceTouchRotate"); },
    [] { registerPlaceholderClass("PInputSourceTouchPinch"); },
    [] { registerPlaceholderClass("PInputSourceTouchDragX"); },
    [] { registerPlaceholderClass("PInputSourceTouchDragY"); },
    [] { registerPlaceholderClass("PInputSourceTouchTwoFingerDragX"); },
    [] { registerPlaceholderClass("PInputSourceTouchTwoFingerDragY"); },
    [] { registerPlaceholderClass("PInputSourceMotionQuatX"); },
    [] { registerPlaceholderClass("PInputSourceMotionQuatY"); },
    [] { registerPlaceholderClass("PInputSourceMotionQuatZ"); },
    [] { registerPlaceholderClass("PInputSourceMotionQuatW"); },
    [] { registerPlaceholderClass("PInputSourceMotionAngularVelocityX"); },
    [] { registerPlaceholderClass("PInputSourceMotionAngularVelocityY"); },
    [] { registerPlaceholderClass("PInputSourceMotionAngularVelocityZ"); },
    [] { registerPlaceholderClass("PInputSourceMotionLinearAccelerationX"); },
    [] { registerPlaceholderClass("PInputSourceMotionLinearAccelerationY"); },
    [] { registerPlaceholderClass("PInputSourceMotionLinearAccelerationZ"); },
    [] { registerPlaceholderClass("PInputAction"); },
    [] { registerPlaceholderClass("PInputMapper"); },
    [] { runInputSemanticRegistration(); },
    [] { registerPlaceholderClass("POccluderGeometryInstance"); },
    [] { registerPlaceholderClass("POccluderGeometryObject"); },
    // Container classes that members of the classes above use.
    [] { registerClass<PArray<uint8_t>>("PArray<PUInt8>"); },
    [] { registerClass<PArray<PString>>("PArray<PString>"); },
    [] { registerClass<PSharray<PString>>("PSharray<PString>"); },
};

// Room for every class of the engine; the registrations allocate nothing.
PClassDescriptor* g_staticClasses[256];
uint32_t g_staticClassCount = 0;

void logStaticClass(PClassDescriptor* descriptor)
{
    if (g_staticClassCount < std::size(g_staticClasses))
        g_staticClasses[g_staticClassCount++] = descriptor;
}

} // namespace

std::span<const PRegistrationStep> getStaticRegistrations() { return kStaticRegistrations; }

std::span<PClassDescriptor* const> getStaticClasses() { return {g_staticClasses, g_staticClassCount}; }

void setInputSemanticRegistration(PRegistrationStep step) { g_inputSemanticRegistration = step; }

void runStaticRegistrations()
{
    static bool done = false;
    if (!done) {
        done = true;
        auto previous = PClassDescriptor::setConstructionObserver(&logStaticClass);
        runRegistrations(getStaticRegistrations());
        PClassDescriptor::setConstructionObserver(previous);
    }
}

} // namespace Quelm
