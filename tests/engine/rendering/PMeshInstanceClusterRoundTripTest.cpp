/*
 * Builds a mesh, an instance of it, its bounds and a stream binding in memory, writes them as a
 * cluster file and loads that file into a second cluster. buildScene, write and load run in this
 * order, each handing its result to the next, and expectSameInstance then compares the loaded
 * objects with the source scene. Both sides therefore have to live until the end of a test.
 * References must come back as pointers between the loaded objects, and null references must come
 * back as null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PMeshInstanceBounds.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using Quelm::PGeometry::PMesh;

namespace {

class MeshInstanceClusterRoundTrip : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        PSerialization::PUtilitySerialization().initialize();
        s_geometry.initialize(); // the render data types, which clusters name
    }
    static void TearDownTestSuite() { s_geometry.terminate(); }
    // Static because the suite-wide set-up and tear-down are static functions; one initialize and
    // one terminate serve both tests.
    static PGeometry::PUtilityGeometry s_geometry;
};

PGeometry::PUtilityGeometry MeshInstanceClusterRoundTrip::s_geometry;

// A mesh of `segments` segments with a pose of two matrices, an instance of it with its bounds, and for each
// segment context but the first one stream binding; written by the cluster writer and loaded back.
struct Scene {
    PMesh m_mesh;
    PMeshInstanceBounds m_bounds;
    PMeshInstanceSegmentStreamBinding m_binding;
    // Declared after the mesh, the bounds and the binding, so it is destroyed before them and what
    // the instance points to outlives the cluster.
    PCluster m_sourceCluster;
    PMeshInstance* m_instance = nullptr;
};

void buildScene(Scene& scene, uint32_t segments)
{
    // Segments and pose have to be in place before createInCluster, because the instance takes its
    // number of contexts and its current pose from the mesh at that moment.
    ASSERT_EQ(scene.m_mesh.m_meshSegments.resize(segments), PRESULT_OK);
    ASSERT_EQ(scene.m_mesh.m_defaultPose.resize(2), PRESULT_OK);
    // Each element gets a value of its own: matrix 0 holds 0 to 15 and matrix 1 holds 100 to 115,
    // so a swapped or shifted element shows.
    for (uint32_t m = 0; m < 2; ++m)
        for (int i = 0; i < 16; ++i)
            scene.m_mesh.m_defaultPose[m].m_elements[i] = float(m * 100 + i);
    scene.m_instance = PMeshInstance::createInCluster(scene.m_sourceCluster, &scene.m_mesh);
    ASSERT_NE(scene.m_instance, nullptr);
    // Makes the instance's pose differ from the mesh's, where this element is 105. A load that
    // refilled the pose from the mesh would be caught.
    scene.m_instance->m_currentPose[1].m_elements[5] = -2.5f;
    scene.m_instance->m_bounds = &scene.m_bounds;
    scene.m_bounds.m_min[2] = -1.0f;
    scene.m_bounds.m_size[0] = 4.0f;
    // Instance and bounds now point at each other, so the file has to carry a cycle.
    scene.m_bounds.m_meshInstance = scene.m_instance;
    scene.m_binding.m_renderDataType = PGeometry::getBuiltInRenderDataType("ST");
    ASSERT_EQ(scene.m_binding.m_name.set("uv0"), PRESULT_OK);
    scene.m_binding.m_nameHash = 0x1234;
    scene.m_binding.m_index = 1;
    scene.m_binding.m_inputSet = 2;
    const PMeshInstanceSegmentStreamBinding* binding = &scene.m_binding;
    // Starts at 1 so that an empty binding array stands next to filled ones. With 3 segments,
    // contexts 1 and 2 share the one binding; with 0 segments the loop does not run.
    for (uint32_t s = 1; s < segments; ++s)
        ASSERT_EQ(scene.m_instance->m_segmentContext[s].m_streamBindings.setExternal(&binding, 1), PRESULT_OK);
}

std::vector<uint8_t> write(Scene& scene)
{
    ClusterTool::ClusterWriter writer;
    add(writer, scene.m_mesh);
    add(writer, *scene.m_instance);
    add(writer, scene.m_bounds);
    add(writer, scene.m_binding);
    std::vector<uint8_t> file = writer.write({false});
    // EXPECT, since ASSERT needs a function returning void. The tests check for an empty result
    // themselves before they load it.
    EXPECT_FALSE(file.empty()) << writer.getError();
    return file;
}

struct Loaded {
    // Owns the loaded objects; the pointers below are valid for as long as it lives.
    PCluster m_cluster;
    PMesh* m_mesh = nullptr;
    PMeshInstance* m_instance = nullptr;
    PMeshInstanceBounds* m_bounds = nullptr;
};

void load(const std::vector<uint8_t>& file, Loaded& loaded)
{
    PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, loaded.m_cluster), PRESULT_OK);
    const auto meshes = objectsOf<PMesh>(loaded.m_cluster);
    const auto instances = objectsOf<PMeshInstance>(loaded.m_cluster);
    const auto bounds = objectsOf<PMeshInstanceBounds>(loaded.m_cluster);
    ASSERT_EQ(meshes.size(), 1u);
    ASSERT_EQ(instances.size(), 1u);
    ASSERT_EQ(bounds.size(), 1u);
    loaded.m_mesh = meshes[0];
    loaded.m_instance = instances[0];
    loaded.m_bounds = bounds[0];
}

void expectSameInstance(const Scene& scene, const Loaded& loaded)
{
    const PMeshInstance& got = *loaded.m_instance;
    EXPECT_EQ(got.m_mesh, loaded.m_mesh);
    EXPECT_EQ(got.m_materialSet, &loaded.m_mesh->m_defaultMaterials) << "a pointer into the loaded mesh";
    EXPECT_EQ(got.m_bounds, loaded.m_bounds);
    EXPECT_EQ(loaded.m_bounds->m_meshInstance, &got);
    EXPECT_EQ(loaded.m_bounds->m_min[2], -1.0f);
    EXPECT_EQ(loaded.m_bounds->m_size[0], 4.0f);
    // Never set by buildScene, so these two test null references.
    EXPECT_EQ(got.m_localToWorldMatrix, nullptr);
    EXPECT_EQ(got.m_lodLevel, nullptr);
    ASSERT_EQ(got.m_currentPose.getCount(), 2u);
    for (uint32_t m = 0; m < 2; ++m)
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(got.m_currentPose[m].m_elements[i], scene.m_instance->m_currentPose[m].m_elements[i]);
    ASSERT_EQ(loaded.m_mesh->m_defaultPose.getCount(), 2u);
    // From buildScene: 1 * 100 + 15.
    EXPECT_EQ(loaded.m_mesh->m_defaultPose[1].m_elements[15], 115.0f);
}

TEST_F(MeshInstanceClusterRoundTrip, InstanceWithPoseAndBoundsLoadsBackEqual)
{
    Scene scene;
    ASSERT_NO_FATAL_FAILURE(buildScene(scene, 0));
    const std::vector<uint8_t> file = write(scene);
    ASSERT_FALSE(file.empty());
    Loaded loaded;
    ASSERT_NO_FATAL_FAILURE(load(file, loaded));
    expectSameInstance(scene, loaded);
    EXPECT_EQ(loaded.m_instance->m_segmentContext.getCount(), 0u);
}

TEST_F(MeshInstanceClusterRoundTrip, SegmentContextsWithStreamBindingsLoadBackEqual)
{
    Scene scene;
    ASSERT_NO_FATAL_FAILURE(buildScene(scene, 3));
    const std::vector<uint8_t> file = write(scene);
    ASSERT_FALSE(file.empty());
    Loaded loaded;
    ASSERT_NO_FATAL_FAILURE(load(file, loaded));
    expectSameInstance(scene, loaded);
    ASSERT_EQ(loaded.m_mesh->m_meshSegments.getCount(), 3u);
    ASSERT_EQ(loaded.m_instance->m_segmentContext.getCount(), 3u);
    // Two contexts name the binding, yet one object must come back: sharing is kept and not turned
    // into copies.
    const auto bindings = objectsOf<PMeshInstanceSegmentStreamBinding>(loaded.m_cluster);
    ASSERT_EQ(bindings.size(), 1u);
    const PMeshInstanceSegmentStreamBinding& binding = *bindings[0];
    EXPECT_EQ(binding.m_renderDataType, PGeometry::getBuiltInRenderDataType("ST"));
    EXPECT_STREQ(binding.m_name.c_str(), "uv0");
    EXPECT_EQ(binding.m_nameHash, 0x1234);
    EXPECT_EQ(binding.m_index, 1);
    EXPECT_EQ(binding.m_inputSet, 2);
    for (uint32_t s = 0; s < 3; ++s) {
        SCOPED_TRACE("context " + std::to_string(s));
        const PMeshInstanceSegmentContext& context = loaded.m_instance->m_segmentContext[s];
        EXPECT_EQ(context.m_cachedContextVariantIndex, -1) << "unregistered fields come from the default object";
        EXPECT_EQ(context.m_cachedEffectVariant, nullptr);
        EXPECT_EQ(context.m_lightCount, 0u);
        ASSERT_EQ(context.m_streamBindings.getCount(), s == 0 ? 0u : 1u);
        if (s > 0) {
            EXPECT_EQ(context.m_streamBindings[0], &binding);
        }
    }
}

} // namespace
