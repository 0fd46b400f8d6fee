#include "tests/fuzz/GeometryClusterSeeds.h"

#include <new>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/geometry/PLODGroup.h"
#include "engine/geometry/PLODLevel.h"
#include "engine/geometry/POccluderGeometryInstance.h"
#include "engine/geometry/POccluderGeometryObject.h"
#include "engine/geometry/PTrigger.h"
#include "engine/geometry/PTriggerReceiverComponent.h"
#include "engine/geometry/PUtilityDynamicGeometry.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshInstance.h"
#include "tests/engine/geometry/ModifierNetworkScene.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;

void prepareGeometrySeedClasses()
{
    static bool done = [] {
        prepareRenderingClasses();
        // What the geometry, dynamic-geometry and level-of-detail modules' starts register; the fuzz programs do
        // not start the engine. The modules stay up for the process.
        registerModule<PGeometry::PUtilityGeometry>().initialize();
        registerModule<PDynamicGeometry::PUtilityDynamicGeometry>().initialize();
        PType::registerType(getTypeDescriptor<PLOD::PLODMetricType>());
        PType::registerType(getTypeDescriptor<PLOD::PLODBlendType>());
        return true;
    }();
    (void)done;
}

void appendGeometrySeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    using PRendering::PMeshInstance;
    PGeometry::PMesh mesh;
    PCluster source;
    PMeshInstance* near = PMeshInstance::createInCluster(source, &mesh);
    PMeshInstance* far = PMeshInstance::createInCluster(source, &mesh);
    if (!near || !far)
        return;

    PLOD::PLODGroup group;
    group.m_blendRange = 3.5f;
    group.m_lodBlendType = PNamedSemanticValues<PLOD::PLODBlendType>::find("Time");
    if (group.m_levels.resize(2) != PRESULT_OK)
        return;
    PMeshInstance* const instances[2] = {near, far};
    for (uint32_t l = 0; l < 2; ++l) {
        group.m_levels[l].m_lodGroup = &group;
        group.m_levels[l].m_maximumThreshold = float(100 * (l + 1));
        if (group.m_levels[l].m_meshInstances.setExternal(&instances[l], 1) != PRESULT_OK)
            return;
    }

    using namespace PGameplay;
    PTrigger trigger;
    trigger.m_type = PNamedSemanticDynamic<PTriggerType>::FindOrCreateDynamic("SeedDoor");
    PTriggerReceiverComponent receivers[2];
    PTriggerReceiverComponent* const receiverList[2] = {&receivers[0], &receivers[1]};
    receivers[1].m_receiverType = PNamedSemanticDynamic<PTriggerReceiverType>::FindOrCreateDynamic("SeedLever");
    if (trigger.m_triggerReceivers.setExternal(receiverList, 2) != PRESULT_OK)
        return;

    using POccluderGeometry::POccluderGeometryObject;
    struct alignas(16) OccluderStorage {
        uint8_t m_bytes[48 + 64 + 3 * 16 + 2 * 4 + 8];
    } storage{};
    auto* occluder = ::new (storage.m_bytes) POccluderGeometryObject();
    occluder->m_planeCount = 2;
    occluder->m_vertexCount = 3;
    occluder->m_edgeCount = 2;
    occluder->vertices()[2] = POccluderGeometryObject::Point3(1.0f, 2.0f, 3.0f);
    occluder->edges()[7] = 9;
    POccluderGeometry::POccluderGeometryInstance placed(occluder);

    ClusterTool::ClusterWriter writer;
    add(writer, mesh);
    add(writer, *near);
    add(writer, *far);
    add(writer, group);
    add(writer, trigger);
    add(writer, receivers[0]);
    add(writer, receivers[1]);
    add(writer, *occluder);
    add(writer, placed);
    for (bool other : {false, true})
        seeds.push_back(writer.write({other}));
    for (std::vector<uint8_t>& seed : writeModifierNetworkSeeds())
        seeds.push_back(std::move(seed));
}
