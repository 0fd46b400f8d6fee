/*
 * Fills the engine's registration list with the rendering side's entries: classes, modules, and
 * the built-in context switches. Most entries are classes, each given with the name it is
 * registered under, and they complete at engine start unless the call passes false, which leaves
 * completion to a module's start or to first use. Along the way it hands a few callbacks to the
 * pass-type, rendering, text and scene code, for work that has to wait until those parts run. The
 * order of the calls is part of the result, so a new entry has to be placed, not just appended.
 */
#include "engine/rendering/PRenderingClasses.h"

#include "engine/core/PEngineModules.h"
#include "engine/core/PInstalledClass.h"
#include "engine/gl/PCgBindingFpGL.h"
#include "engine/gl/PCgBindingGL.h"
#include "engine/gl/PCgBindingVpGL.h"
#include "engine/gl/PCgParameterGL.h"
#include "engine/gl/PCgRuntimeGL.h"
#include "engine/gl/PDataBlockBufferGL.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PIndexDataBlockBufferGL.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/gl/PMeshSegmentGL.h"
#include "engine/gl/PRenderTargetGL.h"
#include "engine/gl/PSamplerStateGL.h"
#include "engine/gl/PShaderFragmentProgramGL.h"
#include "engine/gl/PShaderParameterDefinitionGL.h"
#include "engine/gl/PShaderPassGL.h"
#include "engine/gl/PShaderPassStateGL.h"
#include "engine/gl/PShaderProgramParamsAndStreamsGL.h"
#include "engine/gl/PShaderVertexProgramGL.h"
#include "engine/gl/PStencilSideStateGL.h"
#include "engine/gl/PStructuredBufferGL.h"
#include "engine/gl/PTexture2DGL.h"
#include "engine/gl/PTexture3DGL.h"
#include "engine/gl/PTextureBufferGL.h"
#include "engine/gl/PTextureCubeMapGL.h"
#include "engine/geometry/PLODGroup.h"
#include "engine/geometry/PLODLevel.h"
#include "engine/geometry/PModifierNetwork.h"
#include "engine/geometry/PModifierNetworkDynamicMesh.h"
#include "engine/geometry/PMorphModifierWeightsUserDataObject.h"
#include "engine/geometry/PModifierNetworkInstance.h"
#include "engine/geometry/PModifierNetworkInstanceInput.h"
#include "engine/geometry/PModifierNetworkInstancePacketInput.h"
#include "engine/geometry/POccluderGeometryInstance.h"
#include "engine/geometry/POccluderGeometryObject.h"
#include "engine/geometry/PQuarryComponent.h"
#include "engine/geometry/PTrigger.h"
#include "engine/geometry/PTriggerReceiverComponent.h"
#include "engine/geometry/PTriggerReceiverTypeCallbackData.h"
#include "engine/geometry/PUtilityDynamicGeometry.h"
#include "engine/geometry/PUtilityLOD.h"
#include "engine/rendering/PBitmapFont.h"
#include "engine/rendering/PBitmapFontCharInfo.h"
#include "engine/rendering/PContextSwitchInstancing.h"
#include "engine/rendering/PLight.h"
#include "engine/rendering/PShadowCaster.h"
#include "engine/rendering/PContextSwitchLODBlend.h"
#include "engine/rendering/PContextSwitchLights.h"
#include "engine/rendering/PContextSwitchShaderLODLevel.h"
#include "engine/rendering/PContextSwitchShaderOrthoCamera.h"
#include "engine/rendering/PContextVariantFoldingTable.h"
#include "engine/rendering/PDynamicDataBlock.h"
#include "engine/rendering/PDynamicMesh.h"
#include "engine/rendering/PDynamicMeshInstance.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PMaterialSet.h"
#include "engine/rendering/PMaterialSwitch.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PMeshInstanceAttachPoint.h"
#include "engine/rendering/PMeshInstanceBounds.h"
#include "engine/rendering/PMeshInstanceSegmentContext.h"
#include "engine/rendering/PMeshInstanceSegmentStreamBinding.h"
#include "engine/rendering/PMeshSegment.h"
#include "engine/rendering/PMeshSegmentContext.h"
#include "engine/rendering/PModifierNetworkDynamicMeshInstance.h"
#include "engine/rendering/PNode.h"
#include "engine/rendering/PNodeContext.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PParameterBufferBase.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderingClasses.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PSceneRenderPass.h"
#include "engine/rendering/PSceneWideParameterBuffer.h"
#include "engine/rendering/PSceneWideParameters.h"
#include "engine/rendering/PShader.h"
#include "engine/rendering/PShaderComputeProgram.h"
#include "engine/rendering/PShaderFragmentProgram.h"
#include "engine/rendering/PShaderGeometryProgram.h"
#include "engine/rendering/PShaderParameterCaptureBufferLocation.h"
#include "engine/rendering/PShaderParameterCaptureBufferLocationSize.h"
#include "engine/rendering/PShaderParameterCaptureBufferLocationType.h"
#include "engine/rendering/PShaderParameterCaptureBufferLocationTypeConstantBuffer.h"
#include "engine/rendering/PShaderParameterCaptureBufferRWStructuredBuffer.h"
#include "engine/rendering/PShaderParameterCaptureBufferSampler.h"
#include "engine/rendering/PShaderParameterCaptureBufferStream.h"
#include "engine/rendering/PShaderParameterCaptureBufferStructuredBuffer.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture3D.h"
#include "engine/rendering/PShaderParameterCaptureBufferTextureBase.h"
#include "engine/rendering/PShaderParameterCaptureBufferTextureCubeMap.h"
#include "engine/rendering/PShaderParameterDefinition.h"
#include "engine/rendering/PShaderPassInfo.h"
#include "engine/rendering/PShaderPass.h"
#include "engine/rendering/PShaderPassBase.h"
#include "engine/rendering/PShaderPassParameterLocationTypes.h"
#include "engine/rendering/PShaderPassParameterLocationTypesBase.h"
#include "engine/rendering/PShaderPassParameterLocationTypesConstantBuffer.h"
#include "engine/rendering/PShaderProgramBase.h"
#include "engine/rendering/PShaderSource.h"
#include "engine/rendering/PShaderStreamDefinition.h"
#include "engine/rendering/PShaderVertexProgram.h"
#include "engine/rendering/PShape.h"
#include "engine/rendering/PSkeletonJointBounds.h"
#include "engine/rendering/PSkinBoneRemap.h"
#include "engine/rendering/PSpriteAnimationInfo.h"
#include "engine/rendering/PSpriteAttributes.h"
#include "engine/rendering/PSpriteCollection.h"
#include "engine/rendering/PSubTextureInfo.h"
#include "engine/rendering/PTextureAtlasInfo.h"
#include "engine/rendering/PUtilitySprite.h"
#include "engine/rendering/PStructuredBuffer.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTexture3D.h"
#include "engine/rendering/PTextureCubeMap.h"

namespace Quelm::PRendering {

// Runs straight through without a branch and returns nothing, so a failure cannot be reported from
// here. The lambdas passed along capture nothing, which lets them run long after this function has
// returned. Nothing in the body checks for a second call, so treat it as something to do once,
// before the list runs.
void installRenderingClasses()
{
    // Parents before their subclasses, so that each completes after the class it extends.
    installClass<PTextureCommonBase, "PTextureCommonBase">();
    // Textures go in by tiers: the common base, one base per dimension, the GL classes, then the
    // classes with plain names. Another kind of texture needs its entry in each tier it has a
    // class for, not three lines side by side at the end.
    installClass<PTexture2DBase, "PTexture2DBase">();
    installClass<PTexture3DBase, "PTexture3DBase">();
    installClass<PTextureCubeMapBase, "PTextureCubeMapBase">();
    // The buffer texture has an entry in the GL tier only; the list holds neither a base of its
    // own nor a plain-named class for it.
    installClass<PTextureBufferGL, "PTextureBufferGL">();
    installClass<PTexture2DGL, "PTexture2DGL">();
    installClass<PTexture3DGL, "PTexture3DGL">();
    installClass<PTextureCubeMapGL, "PTextureCubeMapGL">();
    installClass<PTexture2D, "PTexture2D">();
    installClass<PTexture3D, "PTexture3D">();
    installClass<PTextureCubeMap, "PTextureCubeMap">();
    // Render targets, structured buffers and samplers each repeat the same pattern in miniature:
    // the Base class, the GL class, then the plain one. Keep the three lines of a family in that
    // order when moving them.
    installClass<PRenderTargetBase, "PRenderTargetBase">();
    installClass<PRenderTargetGL, "PRenderTargetGL">();
    installClass<PRenderTarget, "PRenderTarget">();
    installClass<PStructuredBufferBase, "PStructuredBufferBase">();
    installClass<PStructuredBufferGL, "PStructuredBufferGL">();
    installClass<PStructuredBuffer, "PStructuredBuffer">();
    installClass<PSamplerStateBase, "PSamplerStateBase">();
    installClass<PSamplerStateGL, "PSamplerStateGL">();
    // PSamplerState names PSamplerStateGL as its reflected parent, so it has to follow the line
    // above. Its own registerMembers is empty; the sampler fields and setters are registered by
    // PSamplerStateBase, two lines up, and without that entry this class would have no settings to
    // show.
    installClass<PSamplerState, "PSamplerState">();
    // The string leaves out the namespace: PGeometry::PVertexStream is registered as
    // "PVertexStream". Classes from several namespaces therefore share one style of short name,
    // and two classes with the same short name would end up with the same string, whatever
    // namespaces they come from.
    installClass<PGeometry::PVertexStream, "PVertexStream">();
    installClass<PGeometry::PDataBlockBase, "PDataBlockBase">();
    // For both data blocks and index data blocks the order is base, buffer class, block class.
    // These families stop at the GL class, with no plain-named entry after it as textures and mesh
    // segments have.
    installClass<PGeometry::PDataBlockBufferGL, "PDataBlockBufferGL">();
    installClass<PGeometry::PDataBlockGL, "PDataBlockGL">();
    installClass<PGeometry::PIndexDataBlockBase, "PIndexDataBlockBase">();
    installClass<PGeometry::PIndexDataBlockBufferGL, "PIndexDataBlockBufferGL">();
    installClass<PGeometry::PIndexDataBlockGL, "PIndexDataBlockGL">();
    installClass<PGeometry::PSkinBoneRemap, "PSkinBoneRemap">();
    installClass<PGeometry::PMeshSegmentBase, "PMeshSegmentBase">();
    installClass<PGeometry::PMeshSegmentGL, "PMeshSegmentGL">();
    installClass<PGeometry::PMeshSegment, "PMeshSegment">();
    // Entries from PRendering and PGeometry are mixed from here to PShape. The position in the
    // list is what counts, so sorting the lines by namespace would change the registration order.
    installClass<PMaterialSwitch, "PMaterialSwitch">();
    installClass<PMaterial, "PMaterial">();
    installClass<PGeometry::PMaterialSet, "PMaterialSet">();
    installClass<PGeometry::PSkeletonJointBounds, "PSkeletonJointBounds">();
    installClass<PGeometry::PMesh, "PMesh">();
    installClass<PGeometry::PShape, "PShape">();
    installClass<PShaderPassStateBase, "PShaderPassStateBase">();
    // The stencil side state goes in between the pass state's base and its GL class, so it is
    // already listed when PShaderPassStateGL is reached.
    installClass<PStencilSideStateGL, "PStencilSideStateGL">();
    installClass<PShaderPassStateGL, "PShaderPassStateGL">();
    // The general location record comes before the more specific ones, and
    // PShaderParameterCaptureBufferTextureBase before the 2D, 3D and cube-map records. The 2D
    // record is also needed earlier than engine start completes it, which the scene-wide parameter
    // step further down takes care of.
    installClass<PShaderParameterCaptureBufferLocation, "PShaderParameterCaptureBufferLocation">();
    installClass<PShaderParameterCaptureBufferLocationSize, "PShaderParameterCaptureBufferLocationSize">();
    installClass<PShaderParameterCaptureBufferLocationType, "PShaderParameterCaptureBufferLocationType">();
    installClass<PShaderParameterCaptureBufferLocationTypeConstantBuffer, "PShaderParameterCaptureBufferLocationTypeConstantBuffer">();
    installClass<PShaderParameterCaptureBufferTextureBase, "PShaderParameterCaptureBufferTextureBase">();
    installClass<PShaderParameterCaptureBufferTexture2D, "PShaderParameterCaptureBufferTexture2D">();
    installClass<PShaderParameterCaptureBufferTexture3D, "PShaderParameterCaptureBufferTexture3D">();
    installClass<PShaderParameterCaptureBufferTextureCubeMap, "PShaderParameterCaptureBufferTextureCubeMap">();
    installClass<PShaderParameterCaptureBufferSampler, "PShaderParameterCaptureBufferSampler">();
    installClass<PShaderParameterCaptureBufferStructuredBuffer, "PShaderParameterCaptureBufferStructuredBuffer">();
    installClass<PShaderParameterCaptureBufferRWStructuredBuffer, "PShaderParameterCaptureBufferRWStructuredBuffer">();
    installClass<PShaderParameterCaptureBufferStream, "PShaderParameterCaptureBufferStream">();
    installClass<PShaderParameterDefinition, "PShaderParameterDefinition">();
    installClass<PShaderStreamDefinition, "PShaderStreamDefinition">();
    installClass<PShaderSource, "PShaderSource">();
    // The common program base leads, then the GL parameter and Cg binding classes, then the GL
    // programs, and last the four plain program classes. Only vertex and fragment programs have a
    // GL class in this list; geometry and compute programs have just the plain one.
    installClass<PShaderProgramBase, "PShaderProgramBase">();
    installClass<PShaderParameterDefinitionGL, "PShaderParameterDefinitionGL">();
    installClass<PShaderProgramParamsAndStreamsGL, "PShaderProgramParamsAndStreamsGL">();
    installClass<PCgParameterGL, "PCgParameterGL">();
    installClass<PCgBindingGL, "PCgBindingGL">();
    installClass<PCgBindingVpGL, "PCgBindingVpGL">();
    installClass<PCgBindingFpGL, "PCgBindingFpGL">();
    installClass<PShaderVertexProgramGL, "PShaderVertexProgramGL">();
    installClass<PShaderFragmentProgramGL, "PShaderFragmentProgramGL">();
    installClass<PShaderVertexProgram, "PShaderVertexProgram">();
    installClass<PShaderFragmentProgram, "PShaderFragmentProgram">();
    installClass<PShaderGeometryProgram, "PShaderGeometryProgram">();
    installClass<PShaderComputeProgram, "PShaderComputeProgram">();
    installClass<PShaderPassParameterLocationTypesBase, "PShaderPassParameterLocationTypesBase">();
    installClass<PShaderPassParameterLocationTypes, "PShaderPassParameterLocationTypes">();
    installClass<PShaderPassParameterLocationTypesConstantBuffer, "PShaderPassParameterLocationTypesConstantBuffer">();
    // The pass follows the tiers used for textures, Base, GL, plain, and the shader class comes
    // after all three.
    installClass<PShaderPassBase, "PShaderPassBase">();
    installClass<PShaderPassGL, "PShaderPassGL">();
    installClass<PShaderPass, "PShaderPass">();
    installClass<PShader, "PShader">();
    installClass<PShaderPassInfo, "PShaderPassInfo">();
    installClass<PContextVariantFoldingTable, "PContextVariantFoldingTable">();
    // The scene render pass and the effect variant are listed before the hook below ties them
    // together. Setting the hook only stores the address of PEffectVariant::setLookupSlotCount;
    // the slots get their size later, when the pass types are given their indices, so lookups by
    // pass index depend on that numbering having happened.
    installClass<PSceneRenderPass, "PSceneRenderPass">();
    installClass<PEffectVariant, "PEffectVariant">();
    installClass<PParameterBufferBase, "PParameterBufferBase">();
    installClass<PParameterBuffer, "PParameterBuffer">();
    // Numbering the pass types sizes the variants' lookup slots.
    PSceneRenderPassType::setIndicesAssignedHook(&PEffectVariant::setLookupSlotCount);
    installClass<PSceneWideParameterBuffer, "PSceneWideParameterBuffer">();
    // The rendering module lays the scene-wide parameters out at its start and frees their blocks at its end.
    PUtilityRendering::setSceneWideParameterSteps(
        [](uint32_t blockCount) {
            // The layout measures the dither texture's record by its type, which otherwise joins the type list
            // only when the classes complete, after the modules have started.
            PType::registerType(getTypeDescriptor<PShaderParameterCaptureBufferTexture2D>());
            // The type registration above has to come first, since the layout reads the size of
            // that record through its type. The result of initialize is returned to whoever runs
            // the step, so a failed layout is not swallowed here. Both lambdas fetch the singleton
            // when they run, so nothing in this function touches it.
            return PSceneWideParameters::getInstance().initialize(blockCount);
        },
        [] { PSceneWideParameters::getInstance().terminate(); });
    // Back to ordinary class entries: from here down to PMeshInstanceAttachPoint none passes
    // false, so all of them complete at engine start and need no class step of their own.
    installClass<PNodeContext, "PNodeContext">();
    installClass<PEffect, "PEffect">();
    installClass<PMeshSegmentContext, "PMeshSegmentContext">();
    installClass<PLight, "PLight">();
    // This string keeps the outer class, "PShadowCaster::PShadowSplit", although the C++ name used
    // here is plain PShadowSplit. The split is listed ahead of PShadowCaster.
    installClass<PShadowSplit, "PShadowCaster::PShadowSplit">();
    installClass<PShadowCaster, "PShadowCaster">();
    installClass<PMeshInstanceSegmentStreamBinding, "PMeshInstanceSegmentStreamBinding">();
    installClass<PMeshInstanceSegmentContext, "PMeshInstanceSegmentContext">();
    // A nested class keeps its outer class in the string and drops only the namespace:
    // PGeometry::PDynamicMesh::PDynamicSegmentDesc becomes "PDynamicMesh::PDynamicSegmentDesc".
    // The description goes in before the mesh that encloses it, and the mesh before the instance
    // classes that follow.
    installClass<PGeometry::PDynamicMesh::PDynamicSegmentDesc, "PDynamicMesh::PDynamicSegmentDesc">();
    installClass<PGeometry::PDynamicMesh, "PDynamicMesh">();
    installClass<PDynamicMeshInstance, "PDynamicMeshInstance">();
    installClass<PModifierNetworkDynamicMeshInstance, "PModifierNetworkDynamicMeshInstance">();
    installClass<PGeometry::PDynamicDataBlock, "PDynamicDataBlock">();
    installClass<PMeshInstanceBounds, "PMeshInstanceBounds">();
    installClass<PMeshInstance, "PMeshInstance">();
    installClass<PMeshInstanceAttachPoint, "PMeshInstanceAttachPoint">();
    // The geometry modules, and the level-of-detail and modifier-network classes in the forms the renderer reads;
    // the modules' start completes them.
    installRegistration(kLODModuleRegistration, [] { registerModule<PLOD::PUtilityLOD>(); });
    // Only the entry is installed now. registerModule runs when the list reaches it, so the module
    // joins the module list at the place its key gives it, not at the moment of this call.
    installRegistration(kDynamicGeometryModuleRegistration,
                        [] { registerModule<PDynamicGeometry::PUtilityDynamicGeometry>(); });
    // The false argument keeps a class out of the completion at engine start. The class is still
    // installed under its name, but something else has to register its members: here the start of
    // the modules installed just above. Changing false to the default would move the completion to
    // a different moment.
    installClass<PLOD::PLODGroup, "PLODGroup", false>();
    installClass<PLOD::PLODLevel, "PLODLevel", false>();
    // Trigger classes join the registry the first time one of their descriptors' operations needs them.
    installClass<PGameplay::PTrigger, "PTrigger", false>();
    // These trigger entries rely on first use, so unlike the font and node classes they have no
    // class step further down. Code that needs their members has to go through the descriptor,
    // whose operations bring the class in.
    installClass<PGameplay::PQuarryComponent, "PQuarryComponent", false>();
    installClass<PGameplay::PTriggerReceiverTypeCallbackData, "PTriggerReceiverTypeCallbackData", false>();
    installClass<PGameplay::PTriggerReceiverComponent, "PTriggerReceiverComponent", false>();
    // Occluder classes, likewise.
    installClass<POccluderGeometry::POccluderGeometryInstance, "POccluderGeometryInstance", false>();
    // The occluder pair also completes on first use, so no module start or class step has to be
    // added for it.
    installClass<POccluderGeometry::POccluderGeometryObject, "POccluderGeometryObject", false>();
    // Unlike the PDynamicGeometry classes below, this one does not pass false and so completes at
    // engine start with the ordinary classes. Its inputs, listed next, wait for the
    // dynamic-geometry module instead, so the two must not be assumed ready at the same moment.
    installClass<PDynamicGeometry::PModifierNetworkInstance, "PModifierNetworkInstance">();
    // The modifier-network classes; the dynamic-geometry module's start completes them.
    installClass<PDynamicGeometry::PModifierNetworkInstanceInput, "PModifierNetworkInstanceInput", false>();
    installClass<PDynamicGeometry::PModifierNetworkInstancePacketInput, "PModifierNetworkInstancePacketInput", false>();
    installClass<PDynamicGeometry::PRenderStreamInput, "PRenderStreamInput", false>();
    installClass<PDynamicGeometry::PRenderStream, "PRenderStream", false>();
    installClass<PDynamicGeometry::PModifierNetworkBuffer, "PModifierNetworkBuffer", false>();
    installClass<PDynamicGeometry::PModifierAndInputs, "PModifierAndInputs", false>();
    // The underscore belongs to the class name itself, unlike the :: of a nested class, so the
    // string repeats it unchanged. The three classes named this way come before
    // PModifierNetworkInfoPacket, and that one before PModifierNetwork.
    installClass<PDynamicGeometry::PModifierNetworkInfoPacket_ModifierCode, "PModifierNetworkInfoPacket_ModifierCode",
                 false>();
    installClass<PDynamicGeometry::PModifierNetworkInfoPacket_ModifierInstance,
                 "PModifierNetworkInfoPacket_ModifierInstance", false>();
    installClass<PDynamicGeometry::PModifierNetworkInfoPacket_Buffer, "PModifierNetworkInfoPacket_Buffer", false>();
    installClass<PDynamicGeometry::PModifierNetworkInfoPacket, "PModifierNetworkInfoPacket", false>();
    installClass<PDynamicGeometry::PModifierNetwork, "PModifierNetwork", false>();
    // The segment is listed before the dynamic mesh, as the dynamic segment description is before
    // PDynamicMesh.
    installClass<PDynamicGeometry::PModifierNetworkDynamicMeshSegment, "PModifierNetworkDynamicMeshSegment", false>();
    installClass<PDynamicGeometry::PModifierNetworkDynamicMesh, "PModifierNetworkDynamicMesh", false>();
    installClass<PDynamicGeometry::PMorphModifierWeightsUserDataObject, "PMorphModifierWeightsUserDataObject",
                 false>();
    // The sprite module at its place in the module list, and the classes its start completes.
    installRegistration(kSpriteModuleRegistration, [] { registerModule<PSprite::PUtilitySprite>(); });
    // All five sprite classes pass false and depend on the sprite module's start. Without the
    // module entry above, that start would not happen and their members would stay unregistered
    // until something else asked for them.
    installClass<PSprite::PSpriteAttributes, "PSpriteAttributes", false>();
    installClass<PSprite::PSpriteCollection, "PSpriteCollection", false>();
    installClass<PSprite::PSubTextureInfo, "PSubTextureInfo", false>();
    installClass<PSprite::PTextureAtlasInfo, "PTextureAtlasInfo", false>();
    installClass<PSprite::PSpriteAnimationInfo, "PSpriteAnimationInfo", false>();
    // The font and node classes, which the text and scene modules complete at their start.
    installClass<PText::PBitmapFontCharInfo, "PBitmapFontCharInfo", false>();
    installClass<PText::PBitmapFont, "PBitmapFont", false>();
    installClass<PScene::PNode, "PNode", false>();
    // Stores the step that makes up for the false on the two font classes: when the text module
    // runs it, each descriptor registers its members. A further font class installed with false
    // would need its own line in here.
    PText::PUtilityText::setClassStep([] {
        getTypeDescriptor<PText::PBitmapFont>()->ensureMembersRegistered();
        getTypeDescriptor<PText::PBitmapFontCharInfo>()->ensureMembersRegistered();
    });
    // The same arrangement for PNode, held by the scene module because the node class belongs to
    // it.
    PScene::PUtilityScene::setClassStep([] { getTypeDescriptor<PScene::PNode>()->ensureMembersRegistered(); });
    // The compiler option the engine adds for the latest vertex profile joins where the GL classes complete.
    installRegistration("CgProfileOptions", [] {}, [] { registerDefaultProfileOptions(); });
    // The built-in context switches, NUM_LIGHTS first, each registering itself as it is built.
    installRegistration(kContextSwitchRegistration, [] {
        // Function-local statics are built in the order written, the first time the lambda runs,
        // and live until the program exits. That keeps the switches valid for as long as the
        // engine may refer to them, and a second run of the lambda would not build or register
        // them again. Plain locals would be destroyed as soon as the lambda returned.
        static PContextSwitchLights s_lights;
        static PContextSwitchLODBlend s_lodBlend;
        static PContextSwitchInstancing s_instancing;
        static PContextSwitchShaderLODLevel s_shaderLODLevel;
        // A new switch belongs after this one: put in earlier, it would shift the registration
        // order of those behind it.
        static PContextSwitchShaderOrthoCamera s_orthoCamera;
    });
}

} // namespace Quelm::PRendering
