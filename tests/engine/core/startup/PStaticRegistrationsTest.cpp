/*
 * Checks how the engine's reflected classes are registered at start-up, in two stages. After
 * prepareEngine the static class list must begin with the names of kClassOrder, repeat no name and
 * number its entries without gaps. After initializeEngine the engine classes that are not
 * placeholders must be found by name in the global namespace, while placeholders must stay out of
 * it. Both tests read one process-wide list through getStaticClasses and call prepareEngine first,
 * so either can run first or alone. Entries behind the table are held to the name and index rules,
 * but their order is not fixed here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/reflection/PClassPlaceholder.h"
#include "engine/core/PEngine.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/PStaticRegistrations.h"
#include "tests/engine/core/startup/StartupTestSupport.h"

using namespace Quelm;

namespace {

// The 184 engine classes in registration order (their class indices rise in this order).
const char* const kClassOrder[] = {
    "PCluster", "PTexture2DBase", "PTexture2D", "PRenderTargetBase", "PRenderTarget", "PShaderPassGL",
    "PStencilSideStateGL", "PShaderPassStateGL", "PShaderParameterDefinitionGL", "PShaderProgramParamsAndStreamsGL",
    "PShaderVertexProgramGL", "PShaderFragmentProgramGL", "PCgParameterGL", "PCgBindingGL", "PCgBindingVpGL",
    "PCgBindingFpGL", "PTextureBufferGL", "PTexture2DGL", "PTexture3DGL", "PTextureCubeMapGL", "PRenderTargetGL",
    "PSamplerStateGL", "PStructuredBufferGL",
    "PMeshSegmentGL", "PIndexDataBlockBufferGL", "PIndexDataBlockGL", "PDataBlockBufferGL", "PDataBlockGL",
    "PSceneRenderPass", "PShaderPassInfo", "PContextVariantFoldingTable",
    "PMaterialSwitch", "PMaterial", "PMeshInstanceSegmentStreamBinding", "PMeshInstanceSegmentContext",
    "PMeshInstance", "PSpriteAttributes", "PSpriteCollection", "PSubTextureInfo", "PTextureAtlasInfo",
    "PSpriteAnimationInfo", "PDataBlockBase",
    "PEffectVariant", "PClassDescriptor", "PClassMember", "PAssetReference", "PAssetReferenceImport", "PNamespace",
    "PBase", "PRandomGenerator", "PInstancesComponent", "PClusterDependencyList", "PTypedObject", "PString",
    "PCameraOrthographic", "PCameraPerspective", "PCamera", "PWorldMatrix", "PComponent", "PEntity",
    "PClassDescriptorDynamic", "PClassDataMemberDynamic",
    "PTextureCommonBase", "PSamplerStateBase", "PSamplerState", "PShaderParameterCaptureBufferStream",
    "PShaderParameterCaptureBufferTextureBase", "PShaderParameterCaptureBufferTexture2D",
    "PShaderParameterCaptureBufferTexture3D", "PShaderParameterCaptureBufferTextureCubeMap",
    "PShaderParameterCaptureBufferSampler", "PShaderParameterCaptureBufferStructuredBuffer",
    "PShaderParameterCaptureBufferRWStructuredBuffer", "PShaderSource", "PShaderProgramBase",
    "PShaderStreamDefinition", "PShaderVertexProgram", "PShaderFragmentProgram", "PShaderGeometryProgram",
    "PShaderComputeProgram", "PShaderPassParameterLocationTypesBase", "PShaderPassParameterLocationTypes",
    "PShaderPassParameterLocationTypesConstantBuffer", "PShaderPassBase", "PShaderPass", "PShaderPassStateBase",
    "PTexture3DBase", "PTexture3D", "PTextureCubeMapBase", "PTextureCubeMap", "PStructuredBufferBase",
    "PStructuredBuffer", "PIndexDataBlockBase", "PSkinBoneRemap", "PMeshSegmentBase", "PMeshSegment",
    "PSceneWideParameterBuffer",
    "PLight", "PEffect", "PDynamicMesh::PDynamicSegmentDesc", "PDynamicMesh", "PBitmapFontCharInfo", "PBitmapFont",
    "PSkeletonJointBounds", "PMesh", "PNode", "PInstanceListHeader", "PClusterHeaderBase", "PClusterHeader",
    "PClusterHeaderGL", "PVertexStream", "PShape", "PMaterialSet", "PDynamicDataBlock",
    "PMeshSegmentContext", "PShadowCaster::PShadowSplit", "PShadowCaster", "PMeshInstanceBounds",
    "PModifierNetworkDynamicMeshInstance", "PDynamicMeshInstance", "PShaderParameterCaptureBufferLocation",
    "PShaderParameterCaptureBufferLocationSize", "PShaderParameterCaptureBufferLocationType",
    "PShaderParameterCaptureBufferLocationTypeConstantBuffer", "PShaderParameterDefinition", "PShader",
    "PMeshInstanceAttachPoint", "PNodeContext", "PParameterBufferBase", "PParameterBuffer",
    "PLODLevel", "PLODGroup", "PModifierNetworkInstanceInput", "PModifierNetworkInstancePacketInput",
    "PModifierNetworkInstance", "PModifierNetworkDynamicMeshSegment", "PModifierNetworkDynamicMesh",
    "PMorphModifierWeightsUserDataObject", "PRenderStreamInput", "PRenderStream", "PModifierNetworkBuffer",
    "PModifierAndInputs", "PModifierNetworkInfoPacket_ModifierCode", "PModifierNetworkInfoPacket_ModifierInstance",
    "PModifierNetworkInfoPacket_Buffer", "PModifierNetworkInfoPacket", "PModifierNetwork",
    "PTrigger", "PQuarryComponent", "PTriggerReceiverTypeCallbackData", "PTriggerReceiverComponent",
    "PScheduler", "PScript", "PAsyncProcessHeader", "PClassCallableMethodScript",
    "PApplication", "PApplicationViewport", "PInputSource", "PInputSourceKey", "PInputSourceJoypadButton",
    "PInputSourceJoypadAxis", "PInputSourceMouseButton", "PInputSourceMouseDeltaX", "PInputSourceMouseDeltaY",
    "PInputSourceTouchRotate", "PInputSourceTouchPinch", "PInputSourceTouchDragX", "PInputSourceTouchDragY",
    "PInputSourceTouchTwoFingerDragX", "PInputSourceTouchTwoFingerDragY", "PInputSourceMotionQuatX",
    "PInputSourceMotionQuatY", "PInputSourceMotionQuatZ", "PInputSourceMotionQuatW",
    "PInputSourceMotionAngularVelocityX", "PInputSourceMotionAngularVelocityY", "PInputSourceMotionAngularVelocityZ",
    "PInputSourceMotionLinearAccelerationX", "PInputSourceMotionLinearAccelerationY",
    "PInputSourceMotionLinearAccelerationZ", "PInputAction", "PInputMapper",
    "POccluderGeometryInstance", "POccluderGeometryObject",
};
// The tests use the table's size to tell the engine classes from the container classes behind
// them, so a name dropped or added by accident stops the build here instead of shifting the later
// comparisons. A new engine class needs its name at its place of registration and this count
// raised with it.
static_assert(std::size(kClassOrder) == 184);

// Needs the registrations but not a running engine, so it neither initialises nor terminates one.
TEST(PStaticRegistrations, BuildEveryClassOnceInOrderWithRisingIndices)
{
    prepareEngine();
    auto classes = getStaticClasses();
    // An assertion rather than an expectation, because the order loop below indexes the list up to
    // the table's size and would read past the end of a shorter one. A longer list is allowed.
    ASSERT_GE(classes.size(), std::size(kClassOrder));
    std::set<std::string> names;
    for (size_t i = 0; i < classes.size(); ++i) {
        // insert reports false in second when the name is already in the set. The loop covers the
        // whole list, so a container class may not reuse an engine class's name either.
        EXPECT_TRUE(names.insert(classes[i]->m_name).second) << "duplicate class name " << classes[i]->m_name;
        // The first entry has no predecessor, and its own index is not checked. Only the steps
        // count: if the list began at index 5, entry 3 would have to carry 8.
        if (i > 0) {
            EXPECT_EQ(classes[i]->m_classIndex, classes[i - 1]->m_classIndex + 1) << classes[i]->m_name;
        }
    }
    // Compares text, not pointers, and stops at the table's end. One class registered too early
    // makes the places after it fail as well, so the first reported place is the one to look at.
    for (size_t i = 0; i < std::size(kClassOrder); ++i)
        EXPECT_STREQ(classes[i]->m_name, kClassOrder[i]) << "place " << i;

    // The root of the class hierarchy: it has no parent, adds no bytes, and has alignment 1, which
    // any address meets.
    PClassDescriptor* base = PClassDescriptorBase::getInstance();
    EXPECT_EQ(base->getSize(), 0u);
    EXPECT_EQ(base->getAlignment(), 1u);
    EXPECT_EQ(base->getParent(), nullptr);
}

// Splits the engine classes into placeholders and real ones and demands opposite namespace results
// for the two groups.
TEST(PStaticRegistrations, RealClassesAreFoundByNameAfterStartAndPlaceholdersNever)
{
    prepareEngine();
    // Stops here on failure, because the lookups below mean something only once start-up has
    // entered the classes into the namespace.
    ASSERT_EQ(initializeEngine(), PRESULT_OK);
    PNamespace* global = PNamespace::GetGlobalNamespace();
    size_t real = 0;
    // The engine classes; the container classes after them are completed when a member first uses them.
    for (PClassDescriptor* descriptor : getStaticClasses().first(std::size(kClassOrder))) {
        // Compares descriptors, not just names: a class counts as a placeholder only if the
        // placeholder lookup gives back this very descriptor. Null or a different descriptor under
        // the same name makes it a real class, which must then pass the check below.
        if (findPlaceholderClass(descriptor->m_name) == descriptor) {
            EXPECT_EQ(global->getClassDescriptor(descriptor->m_name), nullptr)
                << "a placeholder stays out of the namespace: " << descriptor->m_name;
            continue;
        }
        ++real;
        // The lookup must return the registered descriptor itself, so a second descriptor under
        // the same name would fail here.
        EXPECT_EQ(global->getClassDescriptor(descriptor->m_name), descriptor) << descriptor->m_name;
    }
    // A lower bound, so the test still holds when placeholders turn into real classes. Without it
    // the loop would also pass if every class were a placeholder.
    EXPECT_GE(real, 14u) << "the classes that exist so far";
    // This class stands at place 50 of kClassOrder, counted from 0, and its parent PComponent at
    // place 58. The child is therefore registered eight places before the parent whose descriptor
    // it must end up pointing to.
    PClassDescriptor* instances = global->getClassDescriptor("PInstancesComponent");
    ASSERT_NE(instances, nullptr);
    EXPECT_EQ(instances->getParent(), global->getClassDescriptor("PComponent"))
        << "a parent registered later is named by address";
    // Shows that the placeholder lookup does find something, so the placeholder branch above is
    // not passed over unnoticed. Once this class becomes a real one, the line needs another
    // placeholder's name.
    EXPECT_NE(findPlaceholderClass("PTexture2DBase"), nullptr);
    // The started engine is shared by the whole process, so it is shut down again before another
    // test starts it.
    terminateEngine();
}

} // namespace
