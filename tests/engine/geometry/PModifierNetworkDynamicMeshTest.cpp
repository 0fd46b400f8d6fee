/*
 * Tests a mesh that runs modifier networks over its segments. In the drawing tests preprocess
 * fills a ring buffer block, generate evaluates the network into the destination blocks and hands
 * that same block back as the job, and waitForJob clears the busy word so that the block is free
 * again. A fenced variant signals a word of the caller's instead. Other tests pass sound and
 * damaged meshes through the load fixup, create instances from a cluster and copy a mesh.
 * TwoBoneMesh supplies the skinned scene, with numbers small enough to check by hand.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "engine/core/cluster/PCluster.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/geometry/PMorphModifierWeightsUserDataObject.h"
#include "tests/engine/geometry/ModifierNetworkMesh.h"
#include "tests/engine/geometry/ModifierNetworkTestSupport.h"
#include "tests/engine/rendering/EffectTestSupport.h"

using namespace Quelm;
using namespace Quelm::PDynamicGeometry;
using kvo::Vectormath::Scalar::Aos::Matrix4;
using kvo::Vectormath::Scalar::Aos::Vector4;
using Quelm::PRendering::PPreprocessRingBufferBlock;

namespace {

// The state block lies behind the ring buffer block's prefix in the same memory, so the result is
// a view that is valid only as long as the block is.
PModifierNetworkStateBlock* stateOf(PPreprocessRingBufferBlock* block)
{
    return PModifierNetworkStateBlock::fromPrefix(block);
}

// A two-bone "SkinVertex" segment of three vertices: vertex 0 on bone 0, vertex 1 on bone 1, vertex 2 half each.
struct TwoBoneMesh {
    // The strides are 12 bytes for three position floats, 16 for four weights and 4 for four bone
    // indices, with 12 bytes written per vertex. The joints only translate: bone 0 by 10 along x,
    // bone 1 by 20 along y.
    TwoBoneMesh() : m_mesh(PModifier::find("SkinVertex"), {12, 16, 4}, 12, 3), m_draw(2)
    {
        m_draw.joint(0).setCol(3, Vector4(10, 0, 0, 1));
        m_draw.joint(1).setCol(3, Vector4(0, 20, 0, 1));
        const float positions[9] = {1, 1, 0, 2, 2, 0, 4, 4, 0};
        const float weights[12] = {1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0};
        const uint8_t indices[12] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0};
        std::memcpy(m_mesh.input(0), positions, sizeof(positions));
        std::memcpy(m_mesh.input(1), weights, sizeof(weights));
        std::memcpy(m_mesh.input(2), indices, sizeof(indices));
    }
    // Vertex 2 starts at (4, 4, 0); bone 0 takes it to (14, 4, 0), bone 1 to (4, 24, 0), and half
    // of each gives (9, 14, 0).
    static constexpr float kExpected[9] = {11, 1, 0, 2, 22, 0, 9, 14, 0};

    OneModifierMesh m_mesh;
    SkinnedDrawRecord m_draw;
};

class ModifierNetworkDynamicMeshes : public ModifierNetworkClasses {};

TEST_F(ModifierNetworkDynamicMeshes, GenerateSkinsIntoTheDestinationAndTheWaiterGivesTheBlockBack)
{
    TwoBoneMesh scene;
    OneModifierMesh& mesh = scene.m_mesh;
    ASSERT_NE(mesh.m_network.m_modifiers[0].m_modifier, nullptr);
    PPreprocessRingBufferBlock* block = mesh.preprocess(scene.m_draw.m_record);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(stateOf(block)->m_busyWord, &block->m_busy);

    // No fence is given, so completion goes to the block's own element count, which must read 0
    // afterwards. The output is compared before the wait, so generate has to have evaluated the
    // network by the time it returns.
    PGeometry::PDynamicMeshJob* job = mesh.m_mesh.generate(0, block, mesh.m_destinations, nullptr);
    ASSERT_EQ(static_cast<void*>(job), static_cast<void*>(block)) << "the job is the block";
    EXPECT_EQ(block->m_busy.load(), 1u) << "busy until waited for";
    EXPECT_EQ(stateOf(block)->m_elementCount.load(), 0u) << "the element count served as completion word";
    EXPECT_EQ(stateOf(block)->m_inputTableBytes, 3 * sizeof(void*));
    for (int k = 0; k < 9; ++k)
        EXPECT_FLOAT_EQ(mesh.m_output[k], TwoBoneMesh::kExpected[k]) << k;
    EXPECT_EQ(mesh.m_output[9], 0.0f) << "nothing past the segment";

    EXPECT_EQ(mesh.m_mesh.waitForJob(job), PRESULT_OK);
    EXPECT_EQ(block->m_busy.load(), 0u);
    // A null job, which generate returns for a segment without a network, has to count as already
    // done.
    EXPECT_EQ(mesh.m_mesh.waitForJob(nullptr), PRESULT_OK);
}

TEST_F(ModifierNetworkDynamicMeshes, BindingsToNoBlockOrPastTheCallersBlocksStayInsideTheNetwork)
{
    for (int32_t binding : {-1, 1, 7}) {
        SCOPED_TRACE(binding);
        TwoBoneMesh scene;
        OneModifierMesh& mesh = scene.m_mesh;
        mesh.m_mesh.m_modifierNetworkOutputs[0] = binding;
        PPreprocessRingBufferBlock* block = mesh.preprocess(scene.m_draw.m_record);
        ASSERT_NE(block, nullptr);
        // The second entry repeats the real destination, so that following a binding of 1 would
        // read a valid pointer and show up as a written output instead of a crash.
        PGeometry::PDataBlockGL* blocks[2] = {mesh.m_destinations[0], mesh.m_destinations[0]};
        PGeometry::PDynamicMeshJob* job = mesh.m_mesh.generate(0, block, blocks, nullptr);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(stateOf(block)->outputTable()[0], nullptr);
        EXPECT_EQ(mesh.m_output[0], 0.0f);
        mesh.m_mesh.waitForJob(job);
    }
}

TEST_F(ModifierNetworkDynamicMeshes, ASegmentWithoutANetworkSizesNothingAndGeneratesNothing)
{
    TwoBoneMesh scene;
    OneModifierMesh& mesh = scene.m_mesh;
    // The first round takes the segment's network pointer away, and the end of the loop puts it
    // back; the second keeps the pointer but breaks the network behind it. Both must look alike to
    // the caller: size 0, PRESULT_OK from preprocess and a null job.
    for (bool rejected : {false, true}) {
        SCOPED_TRACE(rejected ? "a network that fails its check" : "no network");
        if (rejected)
            mesh.m_network.m_modifiers[0].m_modifier = nullptr; // the packet check fails
        else
            mesh.m_mesh.m_segmentInputs[0].m_modifierNetwork = nullptr;
        EXPECT_EQ(mesh.m_drawInstance.getPreprocessSize(&scene.m_draw.m_record), 0u);
        // No block is constructed here. With a size of 0 the caller has reserved nothing, so these
        // bytes play the part of foreign memory, and a single changed one is a failure.
        alignas(16) uint8_t bytes[512];
        std::memset(bytes, 0xAB, sizeof(bytes));
        auto* block = reinterpret_cast<PPreprocessRingBufferBlock*>(bytes);
        EXPECT_EQ(mesh.m_drawInstance.preprocess(block, &scene.m_draw.m_record), PRESULT_OK);
        EXPECT_EQ(mesh.m_mesh.generate(0, block, mesh.m_destinations, nullptr), nullptr);
        for (uint8_t byte : bytes)
            ASSERT_EQ(byte, 0xAB) << "nothing written";
        std::atomic<uint32_t> fence{0};
        EXPECT_EQ(mesh.m_mesh.generateWithFence(0, block, mesh.m_destinations, nullptr, {&fence, 5}), nullptr);
        EXPECT_EQ(fence.load(), 5u) << "a caller waiting on its fence is not left waiting";
        EXPECT_EQ(mesh.m_output[0], 0.0f);
        mesh.m_mesh.m_segmentInputs[0].m_modifierNetwork = &mesh.m_network;
    }
    EXPECT_EQ(mesh.m_mesh.getStateBlockSize(1, nullptr), 0u) << "a segment past the records has none";
}

TEST_F(ModifierNetworkDynamicMeshes, WaitingWithoutACompletionWordReturnsAtOnceAndFreesTheBlock)
{
    // Only the busy word and the null completion word are set by hand. Reading through the null
    // pointer would crash, and returning without the release would leave the busy word at 1.
    alignas(16) uint8_t bytes[16 + sizeof(PModifierNetworkStateBlock)] = {};
    auto* block = ::new (bytes) PPreprocessRingBufferBlock();
    block->m_busy.store(1);
    stateOf(block)->m_completionWord = nullptr;
    TwoBoneMesh scene;
    EXPECT_EQ(scene.m_mesh.m_mesh.waitForJob(reinterpret_cast<PGeometry::PDynamicMeshJob*>(block)), PRESULT_OK);
    EXPECT_EQ(block->m_busy.load(), 0u);
}

TEST_F(ModifierNetworkDynamicMeshes, AFencedGenerationIsAwaitedOnAnotherThread)
{
    TwoBoneMesh scene;
    OneModifierMesh& mesh = scene.m_mesh;
    PPreprocessRingBufferBlock* block = mesh.preprocess(scene.m_draw.m_record);
    ASSERT_NE(block, nullptr);
    std::atomic<uint32_t> fence{0};
    // Carries the job pointer between the threads. The fence can reach 9 before generateWithFence
    // has returned and the pointer is stored, which is why a second loop waits for it.
    std::atomic<PGeometry::PDynamicMeshJob*> handed{nullptr};
    std::thread generator([&] {
        handed.store(mesh.m_mesh.generateWithFence(0, block, mesh.m_destinations, nullptr, {&fence, 9}),
                     std::memory_order_release);
    });
    // This thread sees the results through the fence alone, then through the job.
    while (fence.load(std::memory_order_acquire) != 9)
        std::this_thread::yield();
    // The output is plain memory, so these reads rely on the fence being stored after the last
    // vertex is written.
    for (int k = 0; k < 9; ++k)
        EXPECT_FLOAT_EQ(mesh.m_output[k], TwoBoneMesh::kExpected[k]) << k;
    PGeometry::PDynamicMeshJob* job = nullptr;
    while (!(job = handed.load(std::memory_order_acquire)))
        std::this_thread::yield();
    // The result is the value of the completion word, here the fence's 9, so a caller of a fenced
    // job must not take a nonzero result for a failure.
    EXPECT_EQ(mesh.m_mesh.waitForJob(job), PResult(9)) << "no wait needed: the fence word";
    EXPECT_EQ(block->m_busy.load(), 0u);
    // The lambda refers to locals, so the join must come before they go out of scope. The checks
    // made while the thread is running are EXPECT, because an ASSERT would return with the thread
    // still joinable, which terminates the program.
    generator.join();
}

TEST_F(ModifierNetworkDynamicMeshes, MorphWithoutANetworkInstanceWeighsEveryInputOne)
{
    // Two streams of 8 bytes per element and two elements make four floats per input. At j = 3 the
    // inputs are 3 and 30: the weights 0.5 and 0 give 1.5, while without an instance both weigh 1
    // and the sum is 33.
    OneModifierMesh mesh(PModifier::find("Morph22"), {8, 8}, 8, 2);
    SkinnedDrawRecord draw(0);
    for (uint32_t j = 0; j < 4; ++j) {
        mesh.input(0)[j] = float(j);
        mesh.input(1)[j] = 10.0f * j;
    }
    PMorphModifierWeightsUserDataObject weights;
    (void)weights.m_weights.resize(2);
    weights.m_weights[0] = 0.5f;
    weights.m_weights[1] = 0.0f;
    (void)mesh.m_networkInstance.m_modifierUserData.resize(1);
    mesh.m_networkInstance.m_modifierUserData[0] = reflectedFromObject(&weights);
    for (bool withInstance : {true, false}) {
        SCOPED_TRACE(withInstance);
        mesh.m_instances[0] = withInstance ? &mesh.m_networkInstance : nullptr;
        PPreprocessRingBufferBlock* block = mesh.preprocess(draw.m_record);
        ASSERT_NE(block, nullptr);
        mesh.m_mesh.waitForJob(mesh.m_mesh.generate(0, block, mesh.m_destinations, nullptr));
        for (uint32_t j = 0; j < 4; ++j)
            EXPECT_EQ(mesh.m_output[j], withInstance ? 0.5f * j : 11.0f * j) << j;
    }
}

// Each fault of a loaded mesh costs its segment the network, with one warning naming the segment.
struct FixupCase {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits and
    // underscores.
    const char* m_name;
    // A plain function pointer, so the lambdas in the table must not capture. Null leaves the
    // scene sound.
    void (*m_damage)(OneModifierMesh&);
    // Text the warning must contain; null means that the network has to survive and nothing may be
    // printed.
    const char* m_message;
};

class ModifierNetworkDynamicMeshFixups : public ModifierNetworkClasses,
                                         public ::testing::WithParamInterface<FixupCase> {};

TEST_P(ModifierNetworkDynamicMeshFixups, DropTheNetworkOfAFailingSegment)
{
    const FixupCase& c = GetParam();
    TwoBoneMesh scene;
    // The loader's mesh refers to the segments of the drawn mesh.
    PGeometry::PMesh& drawn = scene.m_draw.m_mesh;
    (void)drawn.m_meshSegments.resize(1);
    (void)drawn.m_meshSegments[0].m_skinBones.resize(2);
    PCluster cluster;
    PClassDescriptor* descriptor = getTypeDescriptor<PModifierNetworkDynamicMesh>();
    PInstanceList* list = cluster.allocateInstanceListFor(1, descriptor, 0);
    ASSERT_NE(list, nullptr);
    // Built in the cluster's memory, because the fixup takes an instance list and not a single
    // mesh. The list yields the reflected address, from which the start of the object is derived.
    auto* loaded = ::new (descriptor->startFromReflected(list->getObject(0))) PModifierNetworkDynamicMesh(
        scene.m_mesh.m_mesh);
    loaded->m_mesh = &drawn;
    TTYRecorder messages;
    // The damage is done to the scene and reaches the loaded mesh in two ways: the mesh's own
    // arrays through the assignment below, the vertex data and the network through pointers that
    // both meshes hold.
    if (c.m_damage)
        c.m_damage(scene.m_mesh);
    *loaded = scene.m_mesh.m_mesh;
    // Set again because the assignment may have replaced it. The drawn mesh has the two skin bones
    // against which the bone indices are held.
    loaded->m_mesh = &drawn;
    ASSERT_EQ(PModifierNetworkDynamicMesh::fixupLoadedInstances(list), PRESULT_OK);
    if (!c.m_message) {
        EXPECT_EQ(loaded->m_segmentInputs[0].m_modifierNetwork, &scene.m_mesh.m_network);
        EXPECT_EQ(messages.m_text, "");
    } else {
        EXPECT_EQ(loaded->m_segmentInputs[0].m_modifierNetwork, nullptr);
        EXPECT_EQ(messages.count("segment 0 loses its modifier network"), 1u) << messages.m_text;
        EXPECT_EQ(messages.count(c.m_message), 1u) << messages.m_text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModifierNetworkDynamicMeshFixups,
    ::testing::Values(
        FixupCase{"SoundMeshKeepsItsNetwork", nullptr, nullptr},
        FixupCase{"InputGroupPastTheAddresses",
                  [](OneModifierMesh& m) { m.m_mesh.m_segmentInputs[0].m_segmentInputGroupStart = 1; }, "input group"},
        FixupCase{"OutputGroupPastTheBindings",
                  [](OneModifierMesh& m) { m.m_mesh.m_segmentInputs[0].m_segmentOutputGroupStart = 1; },
                  "output group"},
        FixupCase{"BoneIndexPastTheSegmentsBones",
                  [](OneModifierMesh& m) { reinterpret_cast<uint8_t*>(m.input(2))[9] = 2; }, "bone index"},
        FixupCase{"InputWithoutData", [](OneModifierMesh& m) { m.m_mesh.m_modifierNetworkInputs[1] = nullptr; },
                  "without data"},
        FixupCase{"PacketFailingItsCheck", [](OneModifierMesh& m) { m.m_network.m_outputs.freeStorage(); },
                  "output count"}),
    [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(ModifierNetworkDynamicMeshes, InstancesComeFromTheClusterOrAreGivenBack)
{
    TwoBoneMesh scene;
    PModifierNetworkDynamicMesh& mesh = scene.m_mesh.m_mesh;
    PCluster cluster;
    EXPECT_EQ(mesh.createInstance(cluster, &scene.m_mesh.m_drawInstance), &scene.m_mesh.m_drawInstance);
    EXPECT_EQ(cluster.getInstanceLists().first(), nullptr) << "the cluster is not touched";
    PRendering::PDynamicMeshInstance* created = mesh.createInstance(cluster, nullptr);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->m_dynamicMesh, &mesh);
    auto* networkInstance = dynamic_cast<PRendering::PModifierNetworkDynamicMeshInstance*>(created);
    ASSERT_NE(networkInstance, nullptr);
    EXPECT_EQ(networkInstance->m_modifierNetworkInstances.getCount(), 0u);

    // Reflection builds an instance on the class's default mesh.
    PClassDescriptor* instanceClass = getTypeDescriptor<PRendering::PModifierNetworkDynamicMeshInstance>();
    // Reflection constructs into raw storage here, hence the alignment and the explicit destructor
    // call at the end.
    alignas(16) uint8_t storage[sizeof(PRendering::PModifierNetworkDynamicMeshInstance)];
    ASSERT_TRUE(instanceClass->constructInPlace(storage));
    auto* reflected = reinterpret_cast<PRendering::PModifierNetworkDynamicMeshInstance*>(storage);
    PBase* defaultMesh = getTypeDescriptor<PModifierNetworkDynamicMesh>()->getDefaultObject();
    ASSERT_NE(defaultMesh, nullptr);
    EXPECT_EQ(reflected->m_dynamicMesh, objectFromReflected<PModifierNetworkDynamicMesh>(defaultMesh));
    reflected->~PModifierNetworkDynamicMeshInstance();
}

TEST_F(ModifierNetworkDynamicMeshes, CopiesOwnEveryArray)
{
    TwoBoneMesh scene;
    // The copy is one level deep: the arrays are new, but their entries are the same pointers, so
    // vertex data and networks must outlive the copies.
    PModifierNetworkDynamicMesh copy(scene.m_mesh.m_mesh);
    EXPECT_EQ(copy.m_segmentInputs.getCount(), 1u);
    EXPECT_NE(copy.m_modifierNetworkInputs.data(), scene.m_mesh.m_mesh.m_modifierNetworkInputs.data());
    EXPECT_EQ(copy.m_modifierNetworkInputs[2], scene.m_mesh.m_mesh.m_modifierNetworkInputs[2]);
    EXPECT_TRUE(copy.m_segments.isOwned() && copy.m_modifierNetworkOutputs.isOwned());
    EXPECT_EQ(copy.m_segmentInputs[0].m_modifierNetwork, &scene.m_mesh.m_network) << "networks are shared";
}

} // namespace
