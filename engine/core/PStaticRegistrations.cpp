/*
 * Runs the start-up registrations once per process from one fixed list, and lets libraries above
 * the core fill lines of it by name. Such a library first installs a step under a name;
 * runStaticRegistrations then walks the list, where a line either registers core items itself or
 * looks its name up among the installed steps. During the walk an observer logs the class
 * descriptors reported to it, for getStaticClasses to hand out. completeInstalledRegistrations
 * runs the optional second steps afterwards. A step has to be installed before the walk, because
 * the list is not walked again.
 */
#include "engine/core/PStaticRegistrations.h"

#include <cstring>

#include "engine/core/cluster/PAssetReference.h"
#include "engine/core/cluster/PAssetReferenceImport.h"
#include "engine/core/script/PAsyncProcess.h"
#include "engine/core/objects/PCamera.h"
#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/core/objects/PCameraPerspective.h"
#include "engine/core/script/PClassCallableMethodScript.h"
#include "engine/core/cluster/PClassDataMemberDynamic.h"
#include "engine/core/cluster/PClassDescriptorDynamic.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/reflection/PClassPlaceholder.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PClusterDependencyList.h"
#include "engine/core/cluster/PClusterFormat.h"
#include "engine/core/objects/PComponent.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/core/objects/PEntity.h"
#include "engine/core/objects/PInstancesComponent.h"
#include "engine/core/objects/PRandomGenerator.h"
#include "engine/core/script/PScheduler.h"
#include "engine/core/script/PScript.h"
#include "engine/core/base/PTTYCallback.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "engine/core/reflection/PTypedObject.h"
#include "engine/core/script/PUtilityScripting.h"
#include "engine/core/objects/PWorldMatrix.h"

namespace Quelm {

namespace {

// One entry of the table that libraries fill through installRegistration. The name ties it to a
// line of the list below, the first step runs when that line is reached, and the second waits for
// completeInstalledRegistrations.
struct InstalledRegistration {
    // Only the pointer is kept, so the text must live as long as the table; a string literal or a
    // template argument's text does.
    const char* m_name;
    // Not null in an entry in use: installRegistration turns a null step away, which is why the
    // callers below call it unchecked.
    PRegistrationStep m_registration;
    // May be null, for a class whose own library registers its members; the loop that runs it
    // tests for that.
    PRegistrationStep m_completion;
};

// Static storage: installing allocates nothing. Room for every class of the engine.
InstalledRegistration g_installed[256];
// Entries 0 to g_installedCount - 1 are in use. Nothing lowers the count, as there is no way to
// uninstall. Table and count are zero before any constructor of a global runs, so a library may
// install from its own static initialisers, whatever the link order. No lock guards them:
// installing and running belong on one thread at a time.
uint32_t g_installedCount = 0;

// Compares the text, not the pointers, since the list and the installing library each hold their
// own copy of a name. The match is exact, case included. Names are unique in the table, so the
// first hit is the only one, and entries do not move, so the pointer returned stays good.
InstalledRegistration* findInstalled(const char* name)
{
    for (uint32_t i = 0; i < g_installedCount; ++i)
        if (std::strcmp(g_installed[i].m_name, name) == 0)
            return &g_installed[i];
    return nullptr;
}

// A line of a library above the core: its installed step, if any.
void runInstalled(const char* name)
{
    // With no step installed the line does nothing, and no placeholder takes its place. That suits
    // lines that add a module or values rather than a class.
    if (InstalledRegistration* installed = findInstalled(name))
        installed->m_registration();
}

// The line of a class whose code lives above the core: its installed registration, else its placeholder.
void registerInstalledClass(const char* name)
{
    // Just one of the two runs, so the class gets its place in the order either way. An installed
    // name that differs from the line's by one letter is not found: the line then registers the
    // placeholder, and the installed step does not run.
    if (InstalledRegistration* installed = findInstalled(name))
        installed->m_registration();
    else
        registerPlaceholderClass(name);
}

// One line per registration, in the order that fixes class indices, module order and the order of value lists.
// A class whose code does not exist yet has a placeholder at its place, which its own registration replaces.
const PRegistrationStep kStaticRegistrations[] = {
    // Rendering and GL classes.
    [] { registerClass<PCluster>("PCluster"); },
    [] { registerInstalledClass("PTexture2DBase"); },
    [] { registerInstalledClass("PTexture2D"); },
    [] { registerInstalledClass("PRenderTargetBase"); },
    [] { registerInstalledClass("PRenderTarget"); },
    [] { registerInstalledClass("PShaderPassGL"); },
    [] { registerInstalledClass("PStencilSideStateGL"); },
    [] { registerInstalledClass("PShaderPassStateGL"); },
    // The GL state cache's default pass state is built here with PShaderPassStateGL.
    [] { registerInstalledClass("PShaderParameterDefinitionGL"); },
    [] { registerInstalledClass("PShaderProgramParamsAndStreamsGL"); },
    [] { registerInstalledClass("PShaderVertexProgramGL"); },
    [] { registerInstalledClass("PShaderFragmentProgramGL"); },
    [] { registerInstalledClass("PCgParameterGL"); },
    [] { registerInstalledClass("PCgBindingGL"); },
    [] { registerInstalledClass("PCgBindingVpGL"); },
    [] { registerInstalledClass("PCgBindingFpGL"); },
    [] { registerInstalledClass("PTextureBufferGL"); },
    [] { registerInstalledClass("PTexture2DGL"); },
    [] { registerInstalledClass("PTexture3DGL"); },
    [] { registerInstalledClass("PTextureCubeMapGL"); },
    [] { registerInstalledClass("PRenderTargetGL"); },
    [] { registerInstalledClass("PSamplerStateGL"); },
    [] { registerInstalledClass("PStructuredBufferGL"); },
    // Texture formats.
    [] { PRendering::constructTextureFormats(); },
    [] { registerInstalledClass("PMeshSegmentGL"); },
    [] { registerInstalledClass("PIndexDataBlockBufferGL"); },
    [] { registerInstalledClass("PIndexDataBlockGL"); },
    [] { registerInstalledClass("PDataBlockBufferGL"); },
    [] { registerInstalledClass("PDataBlockGL"); },
    // Modules, each linked in front of the ones before it, and the text render-pass types.
    [] { registerModule<PText::PUtilityText>(); },
    // The host's pass types register ahead of the engine's.
    [] { runInstalled(kHostPassTypeRegistration); },
    [] { PRendering::registerTextRenderPassTypes(); },
    [] { runInstalled(kSpriteModuleRegistration); },
    [] { registerModule<PScene::PUtilityScene>(); },
    [] { registerModule<PSerialization::PUtilitySerialization>(); },
    [] { registerModule<PGeometry::PUtilityGeometry>(); },
    [] { registerModule<PRendering::PUtilityRendering>(); },
    // Render-pass types created by name take their records and names from pools built on first use.
    [] { registerInstalledClass("PSceneRenderPass"); },
    [] { registerInstalledClass("PShaderPassInfo"); },
    [] { registerInstalledClass("PContextVariantFoldingTable"); },
    [] { PRendering::registerSceneRenderPassTypes(); },
    [] { registerInstalledClass("PMaterialSwitch"); },
    [] { registerInstalledClass("PMaterial"); },
    [] { registerInstalledClass("PMeshInstanceSegmentStreamBinding"); },
    [] { registerInstalledClass("PMeshInstanceSegmentContext"); },
    [] { registerInstalledClass("PMeshInstance"); },
    [] { registerInstalledClass("PSpriteAttributes"); },
    [] { registerInstalledClass("PSpriteCollection"); },
    [] { registerInstalledClass("PSubTextureInfo"); },
    [] { registerInstalledClass("PTextureAtlasInfo"); },
    [] { registerInstalledClass("PSpriteAnimationInfo"); },
    [] { registerInstalledClass("PDataBlockBase"); },
    [] { PGeometry::constructRenderDataTypes(); },
    // Core classes. The WriteMask annotation key is built on first use.
    [] { registerInstalledClass("PEffectVariant"); },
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
    [] { registerInstalledClass("PTextureCommonBase"); },
    [] { registerInstalledClass("PSamplerStateBase"); },
    [] { registerInstalledClass("PSamplerState"); },
    [] { registerInstalledClass("PShaderParameterCaptureBufferStream"); },
    [] { registerInstalledClass("PShaderParameterCaptureBufferTextureBase"); },
    [] { registerInstalledClass("PShaderParameterCaptureBufferTexture2D"); },
    [] { registerInstalledClass("PShaderParameterCaptureBufferTexture3D"); },
    [] { registerInstalledClass("PShaderParameterCaptureBufferTextureCubeMap"); },
    [] { registerInstalledClass("PShaderParameterCaptureBufferSampler"); },
    [] { registerInstalledClass("PShaderParameterCaptureBufferStructuredBuffer"); },
    [] { registerInstalledClass("PShaderParameterCaptureBufferRWStructuredBuffer"); },
    [] { registerInstalledClass("PShaderSource"); },
    [] { registerInstalledClass("PShaderProgramBase"); },
    [] { registerInstalledClass("PShaderStreamDefinition"); },
    [] { registerInstalledClass("PShaderVertexProgram"); },
    [] { registerInstalledClass("PShaderFragmentProgram"); },
    [] { registerInstalledClass("PShaderGeometryProgram"); },
    [] { registerInstalledClass("PShaderComputeProgram"); },
    [] { registerInstalledClass("PShaderPassParameterLocationTypesBase"); },
    [] { registerInstalledClass("PShaderPassParameterLocationTypes"); },
    [] { registerInstalledClass("PShaderPassParameterLocationTypesConstantBuffer"); },
    [] { registerInstalledClass("PShaderPassBase"); },
    [] { registerInstalledClass("PShaderPass"); },
    [] { registerInstalledClass("PShaderPassStateBase"); },
    [] { registerInstalledClass("PTexture3DBase"); },
    [] { registerInstalledClass("PTexture3D"); },
    [] { registerInstalledClass("PTextureCubeMapBase"); },
    [] { registerInstalledClass("PTextureCubeMap"); },
    [] { registerInstalledClass("PStructuredBufferBase"); },
    [] { registerInstalledClass("PStructuredBuffer"); },
    [] { registerInstalledClass("PIndexDataBlockBase"); },
    [] { registerInstalledClass("PSkinBoneRemap"); },
    [] { registerInstalledClass("PMeshSegmentBase"); },
    [] { registerInstalledClass("PMeshSegment"); },
    [] { registerInstalledClass("PSceneWideParameterBuffer"); },
    // Its 18 parameter definitions and its lock are built here with the buffer.
    [] { PRendering::registerLightTypes(); },
    [] { registerInstalledClass("PLight"); },
    [] { registerInstalledClass("PEffect"); },
    [] { registerInstalledClass("PDynamicMesh::PDynamicSegmentDesc"); },
    [] { registerInstalledClass("PDynamicMesh"); },
    [] { registerInstalledClass("PBitmapFontCharInfo"); },
    [] { registerInstalledClass("PBitmapFont"); },
    [] { registerInstalledClass("PSkeletonJointBounds"); },
    [] { registerInstalledClass("PMesh"); },
    [] { registerInstalledClass("PNode"); },
    [] { registerClass<PSerialization::PBinary::PInstanceListHeader>("PInstanceListHeader"); },
    [] { registerClass<PSerialization::PBinary::PClusterHeaderBase>("PClusterHeaderBase"); },
    [] { registerClass<PSerialization::PBinary::PClusterHeader>("PClusterHeader"); },
    [] { registerClass<PSerialization::PBinary::PClusterHeaderGL>("PClusterHeaderGL"); },
    // The class-layout converter registry is emptied at exit by the serialisation module's owner.
    [] { registerInstalledClass("PVertexStream"); },
    [] { registerInstalledClass("PShape"); },
    [] { registerInstalledClass("PMaterialSet"); },
    [] { registerInstalledClass("PDynamicDataBlock"); },
    // Context switches created by name take their records and names from pools built on first use; the
    // built-in switches come with the renderer, which installs them.
    [] { registerInstalledClass("PMeshSegmentContext"); },
    [] {
        // Both calls share one line to fix their order: the installed context switches come first,
        // then the shadow caster types, which register even when no switches are installed.
        runInstalled(kContextSwitchRegistration);
        PRendering::registerShadowCasterTypes();
    },
    [] { registerInstalledClass("PShadowCaster::PShadowSplit"); },
    [] { registerInstalledClass("PShadowCaster"); },
    [] { registerInstalledClass("PMeshInstanceBounds"); },
    [] { registerInstalledClass("PModifierNetworkDynamicMeshInstance"); },
    [] { registerInstalledClass("PDynamicMeshInstance"); },
    [] { registerInstalledClass("PShaderParameterCaptureBufferLocation"); },
    [] { registerInstalledClass("PShaderParameterCaptureBufferLocationSize"); },
    [] { registerInstalledClass("PShaderParameterCaptureBufferLocationType"); },
    [] { registerInstalledClass("PShaderParameterCaptureBufferLocationTypeConstantBuffer"); },
    [] { registerInstalledClass("PShaderParameterDefinition"); },
    [] { registerInstalledClass("PShader"); },
    [] { registerInstalledClass("PMeshInstanceAttachPoint"); },
    [] { registerInstalledClass("PNodeContext"); },
    [] { registerInstalledClass("PParameterBufferBase"); },
    [] { registerInstalledClass("PParameterBuffer"); },
    // Level of detail and dynamic geometry.
    [] { runInstalled(kLODModuleRegistration); },
    [] { runInstalled(kDynamicGeometryModuleRegistration); },
    [] { registerInstalledClass("PLODLevel"); },
    [] { registerInstalledClass("PLODGroup"); },
    [] { registerInstalledClass("PModifierNetworkInstanceInput"); },
    [] { registerInstalledClass("PModifierNetworkInstancePacketInput"); },
    [] { registerInstalledClass("PModifierNetworkInstance"); },
    [] { registerInstalledClass("PModifierNetworkDynamicMeshSegment"); },
    [] { registerInstalledClass("PModifierNetworkDynamicMesh"); },
    [] { PLOD::registerLODTypes(); },
    [] { registerInstalledClass("PMorphModifierWeightsUserDataObject"); },
    [] { PDynamicGeometry::constructModifiers(); },
    [] { registerInstalledClass("PRenderStreamInput"); },
    [] { registerInstalledClass("PRenderStream"); },
    [] { registerInstalledClass("PModifierNetworkBuffer"); },
    [] { registerInstalledClass("PModifierAndInputs"); },
    [] { registerInstalledClass("PModifierNetworkInfoPacket_ModifierCode"); },
    [] { registerInstalledClass("PModifierNetworkInfoPacket_ModifierInstance"); },
    [] { registerInstalledClass("PModifierNetworkInfoPacket_Buffer"); },
    [] { registerInstalledClass("PModifierNetworkInfoPacket"); },
    [] { registerInstalledClass("PModifierNetwork"); },
    // Gameplay.
    [] { registerInstalledClass("PTrigger"); },
    [] { registerInstalledClass("PQuarryComponent"); },
    [] { registerInstalledClass("PTriggerReceiverTypeCallbackData"); },
    [] { registerInstalledClass("PTriggerReceiverComponent"); },
    [] { PGameplay::registerTriggerTypes(); },
    [] { PGameplay::registerTriggerReceiverTypes(); },
    // Scripting.
    [] { registerClass<PScripting::PScheduler>("PScheduler"); },
    [] { registerClass<PScript>("PScript"); },
    [] { registerClass<PScripting::PAsyncProcessHeader>("PAsyncProcessHeader"); },
    [] { registerModule<PScripting::PUtilityScripting>(); },
    [] { registerClass<PClassCallableMethodScript>("PClassCallableMethodScript"); },
    // Framework.
    [] { registerInstalledClass("PApplication"); },
    [] { registerInstalledClass("PApplicationViewport"); },
    [] { registerInstalledClass("PInputSource"); },
    [] { registerInstalledClass("PInputSourceKey"); },
    [] { registerInstalledClass("PInputSourceJoypadButton"); },
    [] { registerInstalledClass("PInputSourceJoypadAxis"); },
    [] { registerInstalledClass("PInputSourceMouseButton"); },
    [] { registerInstalledClass("PInputSourceMouseDeltaX"); },
    [] { registerInstalledClass("PInputSourceMouseDeltaY"); },
    [] { registerInstalledClass("PInputSourceTouchRotate"); },
    [] { registerInstalledClass("PInputSourceTouchPinch"); },
    [] { registerInstalledClass("PInputSourceTouchDragX"); },
    [] { registerInstalledClass("PInputSourceTouchDragY"); },
    [] { registerInstalledClass("PInputSourceTouchTwoFingerDragX"); },
    [] { registerInstalledClass("PInputSourceTouchTwoFingerDragY"); },
    [] { registerInstalledClass("PInputSourceMotionQuatX"); },
    [] { registerInstalledClass("PInputSourceMotionQuatY"); },
    [] { registerInstalledClass("PInputSourceMotionQuatZ"); },
    [] { registerInstalledClass("PInputSourceMotionQuatW"); },
    [] { registerInstalledClass("PInputSourceMotionAngularVelocityX"); },
    [] { registerInstalledClass("PInputSourceMotionAngularVelocityY"); },
    [] { registerInstalledClass("PInputSourceMotionAngularVelocityZ"); },
    [] { registerInstalledClass("PInputSourceMotionLinearAccelerationX"); },
    [] { registerInstalledClass("PInputSourceMotionLinearAccelerationY"); },
    [] { registerInstalledClass("PInputSourceMotionLinearAccelerationZ"); },
    [] { registerInstalledClass("PInputAction"); },
    [] { registerInstalledClass("PInputMapper"); },
    [] { runInstalled(kInputSemanticRegistration); },
    [] { registerInstalledClass("POccluderGeometryInstance"); },
    [] { registerInstalledClass("POccluderGeometryObject"); },
    // Container classes that members of the classes above use.
    [] { registerClass<PArray<uint8_t>>("PArray<PUInt8>"); },
    [] { registerClass<PArray<PString>>("PArray<PString>"); },
    [] { registerClass<PSharray<PString>>("PSharray<PString>"); },
};

// Room for every class of the engine; the registrations allocate nothing.
PClassDescriptor* g_staticClasses[256];
// Entries 0 to g_staticClassCount - 1 are filled, in the order the observer was told of them.
// Nothing resets the count, so the log outlives a stop of the engine.
uint32_t g_staticClassCount = 0;

// The observer that runStaticRegistrations sets for the length of the walk. It stores the bare
// pointer and takes no ownership, so a logged descriptor has to outlive the log.
void logStaticClass(PClassDescriptor* descriptor)
{
    // The test comes before the write, so index 255 is the last one used. A 257th descriptor is
    // left out of the log without a message, though its registration goes on as usual.
    if (g_staticClassCount < std::size(g_staticClasses))
        g_staticClasses[g_staticClassCount++] = descriptor;
}

} // namespace

// A view of the constant list, good for the whole run of the program. Reading it runs nothing.
std::span<const PRegistrationStep> getStaticRegistrations() { return kStaticRegistrations; }

// The view has the length the log had at the time of the call: empty before the walk, and not
// growing if more classes are logged later. Take it after runStaticRegistrations has returned.
std::span<PClassDescriptor* const> getStaticClasses() { return {g_staticClasses, g_staticClassCount}; }

// Adds an entry, or overwrites the one that already has this name. All three fields are replaced
// together, so installing again with a null completion drops the earlier completion as well. The
// step is only stored here; it runs when its line in the list is reached, so an install after the
// walk comes too late for it.
void installRegistration(const char* name, PRegistrationStep registration, PRegistrationStep completion)
{
    // Leaves the table untouched. A null completion passes, because that step is optional.
    if (!name || !registration)
        return;
    // The lookup comes before the test for room, so a full table still accepts a new step for a
    // name it already holds.
    InstalledRegistration* slot = findInstalled(name);
    // Only a new name takes a new entry. With 10 entries and \"PMesh\" at index 3, installing
    // \"PMesh\" again rewrites index 3 and the count stays 10; a name not yet listed goes to index
    // 10 and the count becomes 11.
    if (!slot) {
        // At 256 the next index would lie one past the end of the array.
        if (g_installedCount == std::size(g_installed)) {
            ttyPrintf(PTTY_FATAL, "Too many installed registrations (at \"%s\")\n", name);
            // The new step is not stored. If the name belongs to a class line, that line finds
            // nothing and registers the placeholder instead.
            return;
        }
        // The entry counts as used from here on, and the assignment below fills it before anything
        // can look it up.
        slot = &g_installed[g_installedCount++];
    }
    *slot = {name, registration, completion};
}

// Runs the second steps in the order of installation, not in the order of the list; an overwritten
// entry keeps its first position. registerGLClasses calls this at every engine start, while the
// registrations run once per process, so a completion has to bear being run again.
void completeInstalledRegistrations()
{
    // The count is read anew on each pass, so an entry that a completion adds at the end is still
    // reached by this loop.
    for (uint32_t i = 0; i < g_installedCount; ++i)
        if (g_installed[i].m_completion)
            g_installed[i].m_completion();
}

// The first call walks the list, and later ones return at once. An engine that is stopped and
// started again therefore keeps the descriptors and the log of its first start.
void runStaticRegistrations()
{
    static bool done = false;
    if (!done) {
        // Set before the walk, so a step that calls back into this function does not begin the
        // list a second time from within the first.
        done = true;
        // In place before the first line runs, so that the log starts with the first class. The
        // observer set before, if any, is not told of the classes in between.
        auto previous = PClassDescriptor::setConstructionObserver(&logStaticClass);
        runRegistrations(getStaticRegistrations());
        // Puts the earlier observer back, so descriptors built later, outside the list, do not
        // enter the log.
        PClassDescriptor::setConstructionObserver(previous);
    }
}

} // namespace Quelm
