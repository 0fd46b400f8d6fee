/*
 * Checks how a mesh instance is created, bound to another mesh, shown or hidden through its
 * bounds, and left behind when memory runs out; further tests compare the registered members,
 * sizes and default objects of the classes around it. Most instance tests shape a mesh with
 * shapeMesh, create the instance in a cluster, change it and compare it through expectFreshContext
 * and expectDefaultPose. Meshes are declared before the cluster, so they outlive the instances
 * that point to them. Failure injection is state shared by all tests and has to be switched off
 * again with -1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/core/reflection/PClassDataMember.h"
#include "engine/geometry/PLODGroup.h"
#include "engine/geometry/PLODLevel.h"
#include "engine/geometry/PModifierNetwork.h"
#include "engine/geometry/PModifierNetworkInstance.h"
#include "engine/geometry/PModifierNetworkInstanceInput.h"
#include "engine/geometry/PModifierNetworkInstancePacketInput.h"
#include "engine/geometry/PRenderStream.h"
#include "engine/rendering/PDynamicDataBlock.h"
#include "engine/rendering/PDynamicMesh.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PMeshInstanceAttachPoint.h"
#include "engine/rendering/PMeshInstanceBounds.h"
#include "engine/rendering/PModifierNetworkDynamicMeshInstance.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using Quelm::PGeometry::PMesh;
using kvo::Vectormath::Scalar::Aos::Vector4;

namespace {

class MeshInstances : public ::testing::Test {
public:
    static void SetUpTestSuite() { prepareRenderingClasses(); }
    // Switches the injection off even when an ASSERT has left the test early; otherwise the
    // pending failure would hit an allocation of a later test.
    void TearDown() override { PMemoryBase::injectFailure(-1); }
};

// Fills the matrix with 16 consecutive values, so matrixOf(100) holds 100 to 115 and matrixOf(200)
// holds 200 to 215. No two matrices of a shaped pose share a value, and a mix-up between them
// cannot go unnoticed.
PMatrix4 matrixOf(float first)
{
    PMatrix4 m;
    for (int i = 0; i < 16; ++i)
        m.m_elements[i] = first + float(i);
    return m;
}

// Exact comparison without a tolerance is right here: the poses are copied, not computed, and the
// small whole numbers used are exact as floats.
bool sameMatrix(const PMatrix4& a, const PMatrix4& b)
{
    return std::equal(std::begin(a.m_elements), std::end(a.m_elements), std::begin(b.m_elements));
}

// A mesh of `segments` segments whose default pose is `matrices` matrices 100, 200, ...
void shapeMesh(PMesh& mesh, uint32_t segments, uint32_t matrices)
{
    // Either count may be 0, which leaves that array empty. The ASSERTs leave just this function,
    // so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(mesh.m_meshSegments.resize(segments), PRESULT_OK);
    ASSERT_EQ(mesh.m_defaultPose.resize(matrices), PRESULT_OK);
    for (uint32_t i = 0; i < matrices; ++i)
        mesh.m_defaultPose[i] = matrixOf(100.0f * float(i + 1));
}

// Checks the state of a context that nothing has used yet. Tests write another value into a
// context first and then use this to see whether it was replaced or kept. The text in `which`
// tells the contexts of a loop apart in the failure message.
void expectFreshContext(const PMeshInstanceSegmentContext& context, const std::string& which)
{
    EXPECT_EQ(context.m_cachedContextVariantIndex, -1) << which;
    EXPECT_EQ(context.m_cachedEffectVariant, nullptr) << which;
    EXPECT_EQ(context.m_lightCount, 0u) << which;
    // Looks at every light slot although the count is 0, so a stale pointer behind the count is
    // found too.
    for (PLight* light : context.m_lights)
        EXPECT_EQ(light, nullptr) << which;
    EXPECT_EQ(context.m_streamBindings.getCount(), 0u) << which;
}

void expectDefaultPose(const PMeshInstance& instance, const PMesh& mesh)
{
    // The counts must agree before the loop, since it runs over the mesh's matrices and would
    // otherwise index past a shorter pose of the instance.
    ASSERT_EQ(instance.m_currentPose.getCount(), mesh.m_defaultPose.getCount());
    for (uint32_t i = 0; i < mesh.m_defaultPose.getCount(); ++i)
        EXPECT_TRUE(sameMatrix(instance.m_currentPose[i], mesh.m_defaultPose[i])) << "matrix " << i;
}

TEST_F(MeshInstances, NewInstanceHasOneFreshContextPerSegmentAndTheDefaultPose)
{
    PMesh mesh;
    ASSERT_NO_FATAL_FAILURE(shapeMesh(mesh, 3, 2));
    PCluster cluster;
    PMeshInstance* instance = PMeshInstance::createInCluster(cluster, &mesh);
    ASSERT_NE(instance, nullptr);

    EXPECT_EQ(instance->m_mesh, &mesh);
    EXPECT_EQ(instance->m_materialSet, &mesh.m_defaultMaterials);
    EXPECT_EQ(instance->m_localToWorldMatrix, nullptr);
    EXPECT_EQ(instance->m_instanceSegment, nullptr);
    EXPECT_EQ(instance->m_dynamicMeshInstance, nullptr);
    EXPECT_EQ(instance->m_bounds, nullptr);
    EXPECT_EQ(instance->m_lodLevel, nullptr);
    ASSERT_EQ(instance->m_segmentContext.getCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        expectFreshContext(instance->m_segmentContext[i], "context " + std::to_string(i));
    expectDefaultPose(*instance, mesh);
    // Three contexts have the indices 0 to 2, so 3 is the first one out of range; the answer is
    // null and not an error.
    EXPECT_EQ(instance->getSegmentContext(3), nullptr) << "a segment past the contexts has none";

    EXPECT_EQ(cluster.destroyObject(instance), PRESULT_OK);
    EXPECT_EQ(mesh.m_meshSegments.getCount(), 3u) << "the mesh is not the instance's";
}

// Binding the same mesh again resets one part of the instance and leaves another alone: the pose
// is copied anew from the mesh, while contexts are replaced only if the number of segments
// changes.
TEST_F(MeshInstances, BindingAgainRestoresThePoseAndKeepsTheContexts)
{
    PMesh mesh;
    ASSERT_NO_FATAL_FAILURE(shapeMesh(mesh, 3, 2));
    PCluster cluster;
    PMeshInstance* instance = PMeshInstance::createInCluster(cluster, &mesh);
    ASSERT_NE(instance, nullptr);
    PMeshInstanceSegmentStreamBinding binding;
    const PMeshInstanceSegmentStreamBinding* one = &binding;
    // Context 1 gets a binding and a cached index, and matrix 1 gets a pose of -5 to 10 in place
    // of 200 to 215. After setMesh the first two must still be there and the last must be gone.
    ASSERT_EQ(instance->m_segmentContext[1].m_streamBindings.setExternal(&one, 1), PRESULT_OK);
    instance->m_segmentContext[1].m_cachedContextVariantIndex = 7;
    instance->m_currentPose[1] = matrixOf(-5.0f);
    // The address of the array is kept as well, because equal contents alone would not tell a kept
    // array from one that was rebuilt and copied.
    const PMeshInstanceSegmentContext* contexts = instance->m_segmentContext.data();

    ASSERT_EQ(instance->setMesh(&mesh), PRESULT_OK);
    expectDefaultPose(*instance, mesh);
    EXPECT_EQ(instance->m_segmentContext.data(), contexts) << "same segment count: the contexts stay";
    EXPECT_EQ(instance->m_segmentContext[1].m_cachedContextVariantIndex, 7);
    ASSERT_EQ(instance->m_segmentContext[1].m_streamBindings.getCount(), 1u);
    EXPECT_EQ(instance->m_segmentContext[1].m_streamBindings[0], &binding);
}

// The shapes of two meshes: the instance is created on the first and then bound to the second. The
// segment counts have to differ, since with equal counts the contexts would be kept and the test
// expects fresh ones.
struct RebindCase {
    const char* m_name;
    uint32_t m_firstSegments, m_firstMatrices;
    uint32_t m_secondSegments, m_secondMatrices;
};

class Rebind : public MeshInstances, public ::testing::WithParamInterface<RebindCase> {};

TEST_P(Rebind, ContextsAndPoseFollowTheNewMesh)
{
    const RebindCase& c = GetParam();
    PMesh first, second;
    ASSERT_NO_FATAL_FAILURE(shapeMesh(first, c.m_firstSegments, c.m_firstMatrices));
    ASSERT_NO_FATAL_FAILURE(shapeMesh(second, c.m_secondSegments, c.m_secondMatrices));
    PCluster cluster;
    PMeshInstance* instance = PMeshInstance::createInCluster(cluster, &first);
    ASSERT_NE(instance, nullptr);
    // Marks each old context. If one survived the rebind, expectFreshContext would find 3 where it
    // wants -1; in the case from 128 segments to 1 that would be context 0, which exists before
    // and after.
    for (PMeshInstanceSegmentContext& context : instance->m_segmentContext)
        context.m_cachedContextVariantIndex = 3;

    ASSERT_EQ(instance->setMesh(&second), PRESULT_OK);
    EXPECT_EQ(instance->m_mesh, &second);
    ASSERT_EQ(instance->m_segmentContext.getCount(), c.m_secondSegments);
    for (uint32_t i = 0; i < c.m_secondSegments; ++i)
        expectFreshContext(instance->m_segmentContext[i], "context " + std::to_string(i));
    expectDefaultPose(*instance, second);
    if (c.m_secondMatrices == 0) {
        EXPECT_EQ(instance->m_currentPose.data(), nullptr) << "a mesh without pose leaves the pose empty";
    }
}

// The cases shrink the contexts from 128 to 1, grow them from 2 to 4 while the pose goes from 3
// matrices to none, and drop them from 3 to none while a pose of 5 appears. The names become part
// of the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(MeshInstances, Rebind,
                         ::testing::Values(RebindCase{"From128SegmentsTo1", 128, 2, 1, 2},
                                           RebindCase{"ToAMeshWithoutPose", 2, 3, 4, 0},
                                           RebindCase{"ToAMeshWithoutSegments", 3, 0, 0, 5}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(MeshInstances, SetMeshPutsTheMeshMaterialsOverTheCallersSet)
{
    PMesh mesh;
    ASSERT_NO_FATAL_FAILURE(shapeMesh(mesh, 1, 0));
    PCluster cluster;
    PMeshInstance* instance = PMeshInstance::createInCluster(cluster, &mesh);
    ASSERT_NE(instance, nullptr);
    PGeometry::PMaterialSet own;
    // Replaces the mesh's set, so the check below can tell whether setMesh writes the pointer even
    // when the mesh stays the same.
    instance->m_materialSet = &own;
    ASSERT_EQ(instance->setMesh(&mesh), PRESULT_OK);
    EXPECT_EQ(instance->m_materialSet, &mesh.m_defaultMaterials) << "callers with a set of their own put it back";
}

// One call of setVisibilityFromAnimation. m_visible counts only when both the vector and the
// bounds are present; in the other cases the test expects the bounds to be untouched and does not
// read it.
struct VisibilityCase {
    const char* m_name;
    bool m_withVector;
    float m_x;
    bool m_withBounds;
    bool m_visible; // the bounds name the instance afterwards
};

class Visibility : public MeshInstances, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(Visibility, BoundsNameTheInstanceOnlyForAPositiveFirstComponent)
{
    const VisibilityCase& c = GetParam();
    // Left without segments and pose, as visibility goes through the bounds alone.
    PMesh mesh;
    PCluster cluster;
    PMeshInstance* instance = PMeshInstance::createInCluster(cluster, &mesh);
    ASSERT_NE(instance, nullptr);
    PMeshInstance other(&mesh);
    PMeshInstanceBounds bounds;
    bounds.m_meshInstance = &other; // shows whether the call touched the bounds at all
    instance->m_bounds = c.m_withBounds ? &bounds : nullptr;
    // Only the first component varies. The others stay at 1, so a result taken from one of them
    // would show the instance in the zero and negative cases, where it has to be hidden.
    const Vector4 vector(c.m_x, 1.0f, 1.0f, 1.0f);

    instance->setVisibilityFromAnimation(c.m_withVector ? &vector : nullptr);
    // Three results are told apart: &other means the call did nothing, the instance means shown,
    // and null means hidden.
    if (!c.m_withVector || !c.m_withBounds)
        EXPECT_EQ(bounds.m_meshInstance, &other) << "nothing changes";
    else
        EXPECT_EQ(bounds.m_meshInstance, c.m_visible ? instance : nullptr);
    EXPECT_EQ(instance->getBounds(), instance->m_bounds);
}

// NaN has to hide the instance: every ordered comparison with it is false, so a test for x > 0
// fails, whereas one that hid on x <= 0 would wrongly show it. The 0.5 in the null vector case is
// never passed on.
INSTANTIATE_TEST_SUITE_P(
    MeshInstances, Visibility,
    ::testing::Values(VisibilityCase{"Half", true, 0.5f, true, true}, VisibilityCase{"Zero", true, 0.0f, true, false},
                      VisibilityCase{"Negative", true, -1.0f, true, false},
                      VisibilityCase{"NaN", true, std::numeric_limits<float>::quiet_NaN(), true, false},
                      VisibilityCase{"NullVector", false, 0.5f, true, false},
                      VisibilityCase{"WithoutBounds", true, 0.5f, false, false}),
    [](const auto& info) { return std::string(info.param.m_name); });

// Moves the failure one allocation further in each round, so that it strikes every step of the
// creation in turn. A round ends with null and no instance left in the cluster, or with a complete
// instance; nothing in between is accepted.
TEST_F(MeshInstances, CreateInClusterGivesNullAndLeavesNoObjectWhenMemoryRunsOut)
{
    PMesh mesh;
    ASSERT_NO_FATAL_FAILURE(shapeMesh(mesh, 3, 2));
    uint32_t failures = 0;
    for (int32_t before = 0; before < 12; ++before) {
        SCOPED_TRACE("allocations before the failure: " + std::to_string(before));
        // A new cluster per round: the allocations start from the same state each time, and
        // nothing from an earlier round can be mistaken for a leftover.
        PCluster cluster;
        PMemoryBase::injectFailure(before);
        PMeshInstance* instance = PMeshInstance::createInCluster(cluster, &mesh);
        // Switched off before the checks, so that just the creation runs under the injected
        // failure and the rest of the round works normally.
        PMemoryBase::injectFailure(-1);
        if (!instance) {
            ++failures;
            // Any instance still listed fails the check; with an empty list the body does not run
            // and the round passes.
            for (PMeshInstance* left : objectsOf<PMeshInstance>(cluster))
                EXPECT_EQ(left, nullptr) << "a failed instance is destroyed";
            continue;
        }
        EXPECT_EQ(instance->m_segmentContext.getCount(), 3u) << "an instance handed out matches its mesh";
        expectDefaultPose(*instance, mesh);
    }
    EXPECT_GE(failures, 3u) << "the list, the contexts and the pose can each fail";
}

// setMesh replaces the contexts first, then the pose, and sets mesh and materials only after both
// have succeeded. A failure therefore leaves the instance on its old mesh, but not with all of its
// old contents.
TEST_F(MeshInstances, SetMeshReportsOutOfMemoryAndKeepsMeshAndMaterials)
{
    PMesh first, second;
    ASSERT_NO_FATAL_FAILURE(shapeMesh(first, 1, 1));
    ASSERT_NO_FATAL_FAILURE(shapeMesh(second, 2, 3));
    PCluster cluster;
    PMeshInstance* instance = PMeshInstance::createInCluster(cluster, &first);
    ASSERT_NE(instance, nullptr);

    // The number is how many allocations still succeed before one fails.
    PMemoryBase::injectFailure(1); // the contexts succeed, the pose fails
    EXPECT_EQ(instance->setMesh(&second), PRESULT_OUT_OF_MEMORY);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(instance->m_mesh, &first);
    EXPECT_EQ(instance->m_materialSet, &first.m_defaultMaterials);
    // The instance still names the first mesh, which has 1 segment, but already has the 2 contexts
    // made for the second. After a failed setMesh a caller must not take the context count to
    // match m_mesh.
    EXPECT_EQ(instance->m_segmentContext.getCount(), 2u) << "the contexts stay replaced";
    EXPECT_EQ(instance->m_currentPose.getCount(), 1u);

    // Going back to the first mesh needs 1 context where 2 are held, so the contexts have to be
    // replaced and the very first allocation fails. With equal counts this step would be skipped
    // and the failure would strike later.
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(instance->setMesh(&first), PRESULT_OUT_OF_MEMORY);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(instance->m_segmentContext.getCount(), 2u) << "unchanged when the contexts fail";
}

TEST_F(MeshInstances, ReflectionBuildsInstancesOnDefaultObjectsAndDynamicOnesFail)
{
    PBase* instance = getTypeDescriptor<PMeshInstance>()->getDefaultObject();
    ASSERT_NE(instance, nullptr);
    // Default objects build on one another: the default instance is bound to the default mesh, and
    // the default attach point takes the default instance as its source.
    EXPECT_EQ(objectFromReflected<PMeshInstance>(instance)->m_mesh,
              objectFromReflected<PMesh>(getTypeDescriptor<PMesh>()->getDefaultObject()));
    PBase* attach = getTypeDescriptor<PMeshInstanceAttachPoint>()->getDefaultObject();
    ASSERT_NE(attach, nullptr);
    EXPECT_EQ(objectFromReflected<PMeshInstanceAttachPoint>(attach)->m_source,
              objectFromReflected<PMeshInstance>(instance));
    EXPECT_EQ(objectFromReflected<PMeshInstanceAttachPoint>(attach)->m_sourceMatrixIndex, 0u);

    // The concrete dynamic mesh class is not built, so it has no default object to bind to.
    alignas(16) uint8_t memory[sizeof(PModifierNetworkDynamicMeshInstance)];
    EXPECT_FALSE(getTypeDescriptor<PDynamicMeshInstance>()->constructInPlace(memory));
    EXPECT_FALSE(getTypeDescriptor<PModifierNetworkDynamicMeshInstance>()->constructInPlace(memory));
    EXPECT_TRUE(getTypeDescriptor<PGeometry::PDynamicMesh>()->isAbstract());

    PCluster cluster;
    EXPECT_EQ(cluster.create(*getTypeDescriptor<PMeshInstance>()).m_object, nullptr)
        << "instances come from createInCluster";
}

// One context is kept inside the object itself: index 0 has a record and index 1 has none, and the
// group holds a single context word. The values checked are those of a newly constructed object.
TEST_F(MeshInstances, LevelOfDetailObjectsHoldTheirContextStateInPlace)
{
    PLOD::PLODGroup group;
    EXPECT_EQ(group.contextWords.getCount(), 1u);
    EXPECT_EQ(group.getShaderLODLevel(), 0u);
    PLOD::PLODLevel level;
    EXPECT_EQ(level.m_lodGroup, nullptr);
    ASSERT_NE(level.getContextRecord(0), nullptr);
    EXPECT_EQ(level.getContextRecord(0)->blendValue, 1.0f);
    EXPECT_EQ(level.getContextRecord(0)->m_blendStart, 0.0f);
    EXPECT_EQ(level.getContextRecord(0)->m_state, 4);
    EXPECT_EQ(level.getContextRecord(1), nullptr);

    // A loaded object takes these bytes from the default object: they must hold no address of it.
    auto* levelDefault = objectFromReflected<PLOD::PLODLevel>(getTypeDescriptor<PLOD::PLODLevel>()->getDefaultObject());
    // Needs the alignment of the real type, since the bytes are read through a PLODLevel pointer
    // afterwards. memcpy runs no constructor, so the copy has nothing but what the bytes carry,
    // and the record with its blend value of 1 must be reachable from them.
    alignas(PLOD::PLODLevel) uint8_t copy[sizeof(PLOD::PLODLevel)];
    std::memcpy(copy, static_cast<void*>(levelDefault), sizeof copy);
    const auto* copied = reinterpret_cast<const PLOD::PLODLevel*>(copy);
    ASSERT_NE(copied->getContextRecord(0), nullptr);
    EXPECT_EQ(copied->getContextRecord(0)->blendValue, 1.0f);
    EXPECT_NE(static_cast<const void*>(copied->getContextRecord(0)), static_cast<const void*>(levelDefault));
    auto* groupDefault = objectFromReflected<PLOD::PLODGroup>(getTypeDescriptor<PLOD::PLODGroup>()->getDefaultObject());
    EXPECT_EQ(groupDefault->contextWords[0], 0u);
}

struct MemberRow {
    const char* m_name;
    // Expected flags after masking with 0x3E. A value with a bit outside that mask could never
    // match.
    uint32_t m_flags;
};

struct LayoutCase {
    const char* m_name;
    // A function and not a descriptor, because the table is built before SetUpTestSuite has
    // prepared the classes; the descriptor is fetched when the test body runs.
    PClassDescriptor* (*m_descriptor)();
    std::vector<MemberRow> m_members;
};

class MemberLayout : public MeshInstances, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MemberLayout, MembersInRegistrationOrderWithTheirFlags)
{
    const LayoutCase& c = GetParam();
    PClassDescriptor* descriptor = c.m_descriptor();
    // Comes before the list is read, so that the members are registered by the time the loop walks
    // it.
    descriptor->ensureMembersRegistered();
    std::vector<std::string> names;
    const auto& members = descriptor->getDataMembers();
    size_t i = 0;
    // Walks the registered members and the expected rows in step, which makes the order part of
    // the check. The ASSERT stops at the first member too many, before the index would run past
    // the rows.
    for (const PClassMember* member = members.first(); member; member = members.next(member), ++i) {
        ASSERT_LT(i, c.m_members.size()) << "extra member " << member->m_name;
        EXPECT_STREQ(member->m_name, c.m_members[i].m_name);
        // 0x3E keeps bits 1 to 5 and ignores bit 0 and those from 6 up. An expected 10 therefore
        // means that bits 1 and 3 are set and bits 2, 4 and 5 are clear.
        EXPECT_EQ(member->m_flags & 0x3E, c.m_members[i].m_flags) << member->m_name;
    }
    // Catches members missing at the end, which the loop cannot see: with 9 rows and 8 registered
    // members i stops at 8. An empty list of rows passes only for a class that registers nothing.
    EXPECT_EQ(i, c.m_members.size());
}

// Gives each class a function of exactly the type LayoutCase stores, so the table can hold its
// address without looking up a descriptor yet.
template <typename T>
PClassDescriptor* meshDescriptorOf()
{
    return getTypeDescriptor<T>();
}

// Rows stand in registration order and are compared by position, so adding, removing or moving a
// registered member needs the same change here; one inserted at the front makes every later row of
// its class fail. Flags appear in decimal and in hex, and 16 and 0x10 are the same value.
INSTANTIATE_TEST_SUITE_P(
    MeshInstances, MemberLayout,
    ::testing::Values(
        LayoutCase{"MeshInstance",
                   &meshDescriptorOf<PMeshInstance>,
                   {{"m_mesh", 10},
                    {"m_localToWorldMatrix", 10},
                    {"m_currentPose", 8},
                    {"m_materialSet", 10},
                    {"m_instanceSegment", 10},
                    {"m_dynamicMeshInstance", 10},
                    {"m_bounds", 10},
                    {"m_lodLevel", 10},
                    {"m_segmentContext", 8}}},
        LayoutCase{"SegmentContext", &meshDescriptorOf<PMeshSegmentContext>, {}},
        LayoutCase{"InstanceSegmentContext", &meshDescriptorOf<PMeshInstanceSegmentContext>, {{"m_streamBindings", 8}}},
        LayoutCase{"StreamBinding",
                   &meshDescriptorOf<PMeshInstanceSegmentStreamBinding>,
                   {{"m_renderDataType", 10}, {"m_name", 8}, {"m_nameHash", 8}, {"m_index", 8}, {"m_inputSet", 8}}},
        LayoutCase{"AttachPoint",
                   &meshDescriptorOf<PMeshInstanceAttachPoint>,
                   {{"m_destination", 2}, {"m_source", 2}, {"m_sourceMatrixIndex", 0}}},
        LayoutCase{"Bounds",
                   &meshDescriptorOf<PMeshInstanceBounds>,
                   {{"m_meshInstance", 2}, {"m_worldMatrix", 2}, {"m_min", 0}, {"m_size", 0}}},
        LayoutCase{"SegmentDesc",
                   &meshDescriptorOf<PGeometry::PDynamicMesh::PDynamicSegmentDesc>,
                   {{"m_startStreamIndex", 8}, {"m_streamCount", 8}, {"m_elementCount", 8}, {"m_indexCount", 8}}},
        LayoutCase{"DynamicMesh",
                   &meshDescriptorOf<PGeometry::PDynamicMesh>,
                   {{"m_dynamicStreams", 8}, {"m_segments", 8}, {"m_mesh", 10}}},
        LayoutCase{"DynamicMeshInstance", &meshDescriptorOf<PDynamicMeshInstance>, {{"m_dynamicMesh", 10}}},
        LayoutCase{"ModifierNetworkDynamicMeshInstance",
                   &meshDescriptorOf<PModifierNetworkDynamicMeshInstance>,
                   {{"m_modifierNetworkInstances", 8}}},
        LayoutCase{"DynamicDataBlock",
                   &meshDescriptorOf<PGeometry::PDynamicDataBlock>,
                   {{"m_stride", 16}, {"m_elementCount", 16}, {"m_streams", 16}, {"m_data", 16}}},
        LayoutCase{"LODGroup",
                   &meshDescriptorOf<PLOD::PLODGroup>,
                   {{"m_levels", 0},
                    {"m_minBounds", 0},
                    {"m_maxBounds", 0},
                    {"m_blendRange", 0},
                    {"m_shaderLODLevelDistance", 0},
                    {"m_lodMetricType", 2},
                    {"m_lodBlendType", 2}}},
        LayoutCase{"LODLevel",
                   &meshDescriptorOf<PLOD::PLODLevel>,
                   {{"m_lodGroup", 2}, {"m_meshInstances", 0}, {"m_minimumThreshold", 0}, {"m_maximumThreshold", 0}}},
        LayoutCase{"ModifierNetworkInstance",
                   &meshDescriptorOf<PDynamicGeometry::PModifierNetworkInstance>,
                   {{"m_modifierNetwork", 0x12}, {"m_modifierUserData", 0x10}, {"m_persistentState", 0x10}}},
        LayoutCase{"ModifierNetworkInstanceInput",
                   &meshDescriptorOf<PDynamicGeometry::PModifierNetworkInstanceInput>,
                   {{"m_elementSize", 0x10}, {"m_renderStream", 0x10}}},
        LayoutCase{"ModifierNetworkInstancePacketInput",
                   &meshDescriptorOf<PDynamicGeometry::PModifierNetworkInstancePacketInput>,
                   {{"m_source", 0x10}, {"m_list", 0x10}}},
        LayoutCase{"RenderStreamInput",
                   &meshDescriptorOf<PDynamicGeometry::PRenderStreamInput>,
                   {{"m_source", 0x10}, {"m_stream", 0x10}}},
        LayoutCase{"RenderStream",
                   &meshDescriptorOf<PDynamicGeometry::PRenderStream>,
                   {{"m_dataBlock", 0x12}, {"m_vertexStream", 0x12}}},
        LayoutCase{"ModifierAndInputs",
                   &meshDescriptorOf<PDynamicGeometry::PModifierAndInputs>,
                   {{"m_modifier", 0x12},
                    {"m_persistentStateOffset", 0x10},
                    {"m_stateBlockOffset", 0x10},
                    {"m_inputs", 0x10}}},
        LayoutCase{"ModifierNetworkBuffer",
                   &meshDescriptorOf<PDynamicGeometry::PModifierNetworkBuffer>,
                   {{"m_type", 0x12}, {"m_modifier", 0x10}, {"m_stream", 0x10}, {"m_elementSize", 0x10}, {"m_info", 0x10}}},
        LayoutCase{"ModifierNetwork",
                   &meshDescriptorOf<PDynamicGeometry::PModifierNetwork>,
                   {{"m_modifiers", 0x10},
                    {"m_totalInputCount", 0x10},
                    {"m_inputs", 0x10},
                    {"m_outputs", 0x10},
                    {"m_totalOutputElementSize", 0x10},
                    {"m_streamingStrategy", 0x10},
                    {"m_infoPacket", 0x12},
                    {"m_totalPersistentStateSize", 0x10},
                    {"m_totalStateBlockSize", 0x10},
                    {"m_isCompiled", 0x10},
                    {"m_packetModifier", 0x10},
                    {"m_packetModifierCount", 0x10},
                    {"m_packetModifierInputCount", 0x10},
                    {"m_packetModifierOutputCount", 0x10},
                    {"m_inputElementCountSources", 0x10}}},
        LayoutCase{"ModifierNetworkInfoPacket",
                   &meshDescriptorOf<PDynamicGeometry::PModifierNetworkInfoPacket>,
                   {{"m_size", 0x10},
                    {"m_modifierCodeCount", 0x10},
                    {"m_modifierInstanceCount", 0x10},
                    {"m_inputCount", 0x10},
                    {"m_outputCount", 0x10},
                    {"m_streamingStrategy", 0x10},
                    {"m_totalPersistentStateSize", 0x10},
                    {"m_totalStateBlockSize", 0x10},
                    {"m_spuModifierCodeSize", 0x10}}},
        LayoutCase{"ModifierNetworkInfoPacketCode",
                   &meshDescriptorOf<PDynamicGeometry::PModifierNetworkInfoPacket_ModifierCode>,
                   {{"m_modifier", 0x12}, {"m_inputCount", 0x10}, {"m_outputCount", 0x10}}},
        LayoutCase{"ModifierNetworkInfoPacketInstance",
                   &meshDescriptorOf<PDynamicGeometry::PModifierNetworkInfoPacket_ModifierInstance>,
                   {{"m_persistentStateOffset", 0x10},
                    {"m_stateBlockOffset", 0x10},
                    {"m_codeIndex", 0x10},
                    {"m_inputOutputIndices", 0x10}}},
        LayoutCase{"ModifierNetworkInfoPacketBuffer",
                   &meshDescriptorOf<PDynamicGeometry::PModifierNetworkInfoPacket_Buffer>,
                   {{"m_elementSize", 0x10}}}),
    [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(MeshInstances, LayoutsFollowThePlatformsSizes)
{
    // With pointers of 8 bytes this is 4 * 8 + 8 = 40, with pointers of 4 bytes 4 * 4 + 8 = 24.
    EXPECT_EQ(sizeof(PMeshSegmentContext), 4 * sizeof(void*) + sizeof(uint64_t)) << "four lights and a count";
    EXPECT_EQ(alignof(PGeometry::PDynamicMesh), 16u);
    // The descriptor has to report the same alignment as the compiler uses for the type.
    EXPECT_EQ(getTypeDescriptor<PGeometry::PDynamicMesh>()->getAlignment(), 16u);
    // The order in memory is min, world matrix, size, instance. It differs from the registration
    // order in the Bounds row above, so neither can be derived from the other.
    EXPECT_LT(offsetof(PMeshInstanceBounds, m_min), offsetof(PMeshInstanceBounds, m_worldMatrix));
    EXPECT_LT(offsetof(PMeshInstanceBounds, m_worldMatrix), offsetof(PMeshInstanceBounds, m_size));
    EXPECT_LT(offsetof(PMeshInstanceBounds, m_size), offsetof(PMeshInstanceBounds, m_meshInstance));
    EXPECT_EQ(offsetof(PLOD::PLODLevel, m_lodGroup), 0u) << "the group comes first";
}

// Unlike the default instance, which points to the default mesh, the default bounds refer to
// nothing, and the three components of minimum and size start at zero.
TEST_F(MeshInstances, DefaultBoundsAreZeroWithoutReferences)
{
    const auto* bounds =
        objectFromReflected<PMeshInstanceBounds>(getTypeDescriptor<PMeshInstanceBounds>()->getDefaultObject());
    ASSERT_NE(bounds, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bounds->m_min[i], 0.0f);
        EXPECT_EQ(bounds->m_size[i], 0.0f);
    }
    EXPECT_EQ(bounds->m_worldMatrix, nullptr);
    EXPECT_EQ(bounds->m_meshInstance, nullptr);
}

} // namespace
