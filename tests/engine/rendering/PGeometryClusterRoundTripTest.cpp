/*
 * Writes a scene with a level-of-detail group, mesh instances, a trigger with receivers and an
 * occluder into a cluster, loads it from memory and compares the result with what the scene put
 * in. Besides plain values it checks that pointers between objects lead to the loaded
 * counterparts. It also checks that state which is not a registered member comes from the class's
 * default object. The suite setup registers the types and named values before the test runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/geometry/PLODGroup.h"
#include "engine/geometry/POccluderGeometryObject.h"
#include "engine/geometry/PTrigger.h"
#include "engine/rendering/PMeshInstance.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/rendering/GeometryClusterScene.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PLOD;
using namespace Quelm::PGameplay;
using namespace Quelm::POccluderGeometry;
using Quelm::PRendering::PMeshInstance;

namespace {

class GeometryClusterRoundTrip : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        PSerialization::PUtilitySerialization().initialize();
        s_geometry.initialize();
        // What the level-of-detail module's start registers; this program does not start the engine.
        PType::registerType(getTypeDescriptor<PLODMetricType>());
        PType::registerType(getTypeDescriptor<PLODBlendType>());
    }
    static void TearDownTestSuite() { s_geometry.terminate(); }
    // Static, so that setup and teardown of the suite work on the same object.
    static PGeometry::PUtilityGeometry s_geometry;
};

PGeometry::PUtilityGeometry GeometryClusterRoundTrip::s_geometry;

TEST_F(GeometryClusterRoundTrip, GroupLevelsTriggerAndOccluderLoadBack)
{
    // Both names are expected again after loading, the first as the type of the trigger, the
    // second as the type name of its second receiver.
    GeometryClusterScene scene("RoundTripDoor", "RoundTripLever");
    // A constructor returns no result, so the scene reports through this flag whether it could be
    // built.
    ASSERT_TRUE(scene.m_complete);
    ClusterTool::ClusterWriter writer;
    scene.addTo(writer);
    const std::vector<uint8_t> file = writer.write({false});
    ASSERT_FALSE(file.empty()) << writer.getError();

    PCluster cluster;
    PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, cluster), PRESULT_OK);
    const auto groups = objectsOf<PLODGroup>(cluster);
    const auto meshInstances = objectsOf<PMeshInstance>(cluster);
    const auto triggers = objectsOf<PTrigger>(cluster);
    const auto components = objectsOf<PTriggerReceiverComponent>(cluster);
    const auto occluders = objectsOf<POccluderGeometryObject>(cluster);
    const auto placements = objectsOf<POccluderGeometryInstance>(cluster);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(meshInstances.size(), 2u);
    ASSERT_EQ(triggers.size(), 1u);
    ASSERT_EQ(components.size(), 2u);
    ASSERT_EQ(occluders.size(), 1u);
    ASSERT_EQ(placements.size(), 1u);

    PLODGroup& g = *groups[0];
    // 3.5 has an exact binary form, so comparing for equality is sound; the thresholds 100 and 200
    // below are exact too.
    EXPECT_EQ(g.m_blendRange, 3.5f);
    EXPECT_STREQ(g.m_lodBlendType->getName(), "Time");
    ASSERT_EQ(g.m_levels.getCount(), 2u);
    for (uint32_t l = 0; l < 2; ++l) {
        SCOPED_TRACE(l);
        const PLODLevel& level = g.m_levels[l];
        // The way back from a level must lead to the loaded group that holds it, not to the object
        // that was written.
        EXPECT_EQ(level.m_lodGroup, &g);
        EXPECT_EQ(level.m_maximumThreshold, float(100 * (l + 1)));
        ASSERT_EQ(level.m_meshInstances.getCount(), 1u);
        // Level 0 uses the first mesh instance and level 1 the second, so this depends on the
        // order in which the scene adds them.
        EXPECT_EQ(level.m_meshInstances[0], meshInstances[l]);
        // The record is no member: it comes from the default object.
        const PLODLevelContextRecord* record = level.getContextRecord(0);
        // Must stop the test when null, as the next checks read through the pointer.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->blendValue, 1.0f);
        EXPECT_EQ(record->m_blendStart, 0.0f);
        EXPECT_EQ(record->m_state, 4);
        // There is one record per level, and an index past it gives null.
        EXPECT_EQ(level.getContextRecord(1), nullptr);
    }

    PTrigger& t = *triggers[0];
    EXPECT_TRUE(t.isTriggerType("RoundTripDoor"));
    ASSERT_EQ(t.m_triggerReceivers.getCount(), 2u);
    EXPECT_EQ(t.m_triggerReceivers[0], components[0]);
    EXPECT_STREQ(t.m_triggerReceivers[1]->m_receiverType->getName(), "RoundTripLever");
    EXPECT_EQ(t.m_triggerReceivers[1]->receiverAux, 0u) << "no member: from the default object";

    POccluderGeometryObject& o = *occluders[0];
    EXPECT_EQ(placements[0]->m_occluder, &o);
    EXPECT_EQ(o.m_vertexCount, 3u);
    // This and the edge check read elements away from the start of their arrays, the third vertex
    // and the eighth edge entry, so a wrong offset or element size would show.
    EXPECT_EQ(o.vertices()[2].m_elements[1], 2.0f);
    EXPECT_EQ(o.edges()[7], 9u);
}

} // namespace
