#pragma once

#include <cstring>
#include <vector>

#include "engine/geometry/PRenderStream.h"
#include "engine/rendering/PDynamicDataBlock.h"
#include "tests/engine/geometry/ModifierNetworkMesh.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tools/cluster/ClusterWriter.h"

// A one-modifier mesh as a cluster holds it: each network input's bytes in a data block of its own (one stream,
// its stride the input's element size), the mesh's input addresses pointing into the blocks' data and its render
// streams naming block and stream, its mesh a skeleton of `bones` skin bones on segment 0 (what the load check of
// bone indices reads). Written with the source's packet, network and network instance, and any further objects
// given (the instance's user data).
struct ModifierNetworkMeshCluster {
    ModifierNetworkMeshCluster(OneModifierMesh& source, uint32_t bones) : m_source(source), m_mesh(source.m_mesh)
    {
        using namespace Quelm;
        const Quelm::PDynamicGeometry::PModifierNetworkInfoPacket& packet = *source.m_network.m_infoPacket;
        const uint32_t inputs = packet.m_inputCount;
        m_blocks.resize(inputs);
        m_complete = m_mesh.m_modifierNetworkInputRenderStreams.resize(inputs) == PRESULT_OK;
        for (uint32_t i = 0; m_complete && i < inputs; ++i) {
            PGeometry::PDynamicDataBlock& block = m_blocks[i];
            const uint32_t size = packet.buffers()[i].m_elementSize;
            block.m_stride = size;
            block.m_elementCount = source.m_elements;
            m_complete = block.m_streams.resize(1) == PRESULT_OK && block.m_data.resize(size * source.m_elements) == PRESULT_OK;
            if (!m_complete)
                break;
            std::memcpy(block.m_data.data(), source.input(i), block.m_data.getCount());
            m_mesh.m_modifierNetworkInputs[i] = block.m_data.data();
            m_mesh.m_modifierNetworkInputRenderStreams[i].m_dataBlock = &block;
            m_mesh.m_modifierNetworkInputRenderStreams[i].m_vertexStream = &block.m_streams[0];
        }
        m_complete = m_complete && m_skeleton.m_meshSegments.resize(1) == PRESULT_OK &&
                     m_skeleton.m_meshSegments[0].m_skinBones.resize(bones) == PRESULT_OK;
        for (uint16_t b = 0; m_complete && b < bones; ++b) {
            m_skeleton.m_meshSegments[0].m_skinBones[b].m_hierarchyMatrixIndex = b;
            m_skeleton.m_meshSegments[0].m_skinBones[b].m_skeletonMatrixIndex = b;
        }
        m_mesh.m_mesh = &m_skeleton;
    }

    // Empty when the cluster could not be written (the writer's error in m_error).
    std::vector<uint8_t> write(std::vector<std::pair<Quelm::PClassDescriptor*, Quelm::PBase*>> further = {},
                               const ClusterTool::ClusterWriter::Options& options = {})
    {
        using namespace Quelm;
        using namespace Quelm::PDynamicGeometry;
        ClusterTool::ClusterWriter writer;
        writer.addObject(*getTypeDescriptor<PModifierNetworkInfoPacket>(),
                         reflectedFromObject(m_source.m_network.m_infoPacket));
        add(writer, m_source.m_network);
        add(writer, m_source.m_networkInstance);
        for (auto [objectClass, object] : further)
            writer.addObject(*objectClass, object);
        for (PGeometry::PDynamicDataBlock& block : m_blocks)
            add(writer, block);
        add(writer, m_skeleton);
        add(writer, m_mesh);
        std::vector<uint8_t> file = writer.write(options);
        m_error = writer.getError();
        return file;
    }

    OneModifierMesh& m_source;
    bool m_complete = false;
    std::vector<Quelm::PGeometry::PDynamicDataBlock> m_blocks;
    Quelm::PGeometry::PMesh m_skeleton;
    Quelm::PDynamicGeometry::PModifierNetworkDynamicMesh m_mesh;
    std::string m_error;
};
