/*
 * Builds a small, fully linked set of geometry objects in memory and hands them to a cluster
 * writer. The constructor wires everything and records in m_complete whether each fallible step
 * worked; addTo() then adds the objects one by one. The arrays refer to storage inside the struct,
 * and the levels point back at its group, so a scene must stay where it was built and must not be
 * copied.
 */
#pragma once

#include <new>

#include "engine/core/cluster/PCluster.h"
#include "engine/geometry/PLODGroup.h"
#include "engine/geometry/PLODLevel.h"
#include "engine/geometry/POccluderGeometryInstance.h"
#include "engine/geometry/POccluderGeometryObject.h"
#include "engine/geometry/PTrigger.h"
#include "engine/geometry/PTriggerReceiverComponent.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshInstance.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tools/cluster/ClusterWriter.h"

// A level-of-detail group of two levels over two mesh instances of one mesh, a trigger with two receivers (the
// second of a receiver type made at run time), an occluder of two planes, three vertices and two edges with its
// placement: ready for the cluster writer. Also the seed of the cluster fuzz target. The level-of-detail types and
// the render data types must be registered.
struct GeometryClusterScene {
    explicit GeometryClusterScene(const char* triggerType, const char* receiverType)
    {
        using namespace Quelm;
        m_near = PRendering::PMeshInstance::createInCluster(m_source, &m_mesh);
        m_far = PRendering::PMeshInstance::createInCluster(m_source, &m_mesh);
        m_instances[0] = m_near;
        m_instances[1] = m_far;
        m_group.m_blendRange = 3.5f;
        m_group.m_lodBlendType = PNamedSemanticValues<PLOD::PLODBlendType>::find("Time");
        m_complete = m_near && m_far && m_group.m_levels.resize(2) == PRESULT_OK;
        // Without the resize there are no levels to index, so a failure skips the loop. The
        // thresholds become 100 and 200, and each level borrows one entry of m_instances.
        for (uint32_t l = 0; m_complete && l < 2; ++l) {
            m_group.m_levels[l].m_lodGroup = &m_group;
            m_group.m_levels[l].m_maximumThreshold = float(100 * (l + 1));
            m_complete = m_group.m_levels[l].m_meshInstances.setExternal(&m_instances[l], 1) == PRESULT_OK;
        }

        using namespace PGameplay;
        m_trigger.m_type = PNamedSemanticDynamic<PTriggerType>::FindOrCreateDynamic(triggerType);
        m_receiverList[0] = &m_receivers[0];
        m_receiverList[1] = &m_receivers[1];
        // Only the second receiver is given a type here; the first keeps what its constructor set.
        m_receivers[1].m_receiverType = PNamedSemanticDynamic<PTriggerReceiverType>::FindOrCreateDynamic(receiverType);
        m_receivers[1].receiverAux = 7;
        // The short circuit leaves the receivers unattached if an earlier step failed.
        m_complete = m_complete && m_trigger.m_type &&
                     m_trigger.m_triggerReceivers.setExternal(m_receiverList, 2) == PRESULT_OK;

        using POccluderGeometry::POccluderGeometryObject;
        // Built in place because its arrays follow it in the same storage. No destructor is called
        // for it.
        m_occluder = ::new (m_occluderStorage) POccluderGeometryObject();
        m_occluder->m_planeCount = 2;
        m_occluder->m_vertexCount = 3;
        m_occluder->m_edgeCount = 2;
        // Indexes 2 and 7 are the last entries for three vertices and two edges of four entries,
        // so the far ends of both arrays carry data.
        m_occluder->vertices()[2] = POccluderGeometryObject::Point3(1.0f, 2.0f, 3.0f);
        m_occluder->edges()[7] = 9;
        m_placed.m_occluder = m_occluder;
    }

    // Dereferences both mesh instances, so m_complete must be true before the call.
    void addTo(ClusterTool::ClusterWriter& writer)
    {
        add(writer, m_mesh);
        add(writer, *m_near);
        add(writer, *m_far);
        add(writer, m_group);
        add(writer, m_trigger);
        add(writer, m_receivers[0]);
        add(writer, m_receivers[1]);
        add(writer, *m_occluder);
        add(writer, m_placed);
    }

    bool m_complete = false;
    Quelm::PGeometry::PMesh m_mesh;
    // Declared after m_mesh and therefore destroyed before it, while the mesh its instances were
    // made for still exists.
    Quelm::PCluster m_source;
    Quelm::PRendering::PMeshInstance* m_near = nullptr;
    Quelm::PRendering::PMeshInstance* m_far = nullptr;
    Quelm::PRendering::PMeshInstance* m_instances[2] = {};
    Quelm::PLOD::PLODGroup m_group;
    Quelm::PGameplay::PTrigger m_trigger;
    Quelm::PGameplay::PTriggerReceiverComponent m_receivers[2];
    Quelm::PGameplay::PTriggerReceiverComponent* m_receiverList[2] = {};
    // The terms 3 * 16 and 2 * 4 follow the vertex and edge counts set in the constructor; raising
    // a count there needs more room here.
    alignas(16) uint8_t m_occluderStorage[48 + 64 + 3 * 16 + 2 * 4 + 8] = {};
    Quelm::POccluderGeometry::POccluderGeometryObject* m_occluder = nullptr;
    Quelm::POccluderGeometry::POccluderGeometryInstance m_placed{nullptr};
};
