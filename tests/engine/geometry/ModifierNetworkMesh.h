/*
 * Builds in memory what evaluating a one-modifier network needs, and a draw record to evaluate a
 * skinned one with. Input bytes sit in m_data, the mesh's input addresses point at them, and the
 * network's single output goes to m_output through m_destination. The constructor wires this up
 * once; preprocess() then takes a draw record, such as the one SkinnedDrawRecord holds, and fills
 * a block for it. Both structs hold pointers into their own members, so they must stay where they
 * were built: a plain copy would still point into the original.
 */
#pragma once

#include <cstring>
#include <new>
#include <vector>

#include "engine/core/maths/Matrices.h"
#include "engine/geometry/PModifierNetwork.h"
#include "engine/geometry/PModifierNetworkDynamicMesh.h"
#include "engine/geometry/PModifierNetworkInstance.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PPreprocessRingBufferBlock.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshDrawRecord.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PModifierNetworkDynamicMeshInstance.h"

// A modifier-network dynamic mesh of one segment of `elements` vertices whose network runs one modifier: its
// code reads network inputs 0.. in order and writes one output, which binding 0 sends to the caller's data block 0.
// For the tests and the benchmarks; no GL involved (the destination is a data block's write address).
struct OneModifierMesh {
    using Packet = Quelm::PDynamicGeometry::PModifierNetworkInfoPacket;

    OneModifierMesh(Quelm::PDynamicGeometry::PModifier* modifier, std::vector<uint16_t> inputSizes,
                    uint16_t outputSize, uint32_t elements)
        : m_elements(elements), m_outputSize(outputSize)
    {
        using namespace Quelm;
        using namespace Quelm::PDynamicGeometry;
        const auto inputs = uint16_t(inputSizes.size());
        // The packet header lies at the start of m_packetBytes and its records follow it, so
        // header, code, instance and buffers together must fit in 256 bytes. The counts are set
        // before blockSize() and the record accessors are used, because the records' places depend
        // on them.
        auto* packet = ::new (m_packetBytes) Packet();
        packet->m_modifierCodeCount = 1;
        packet->m_modifierInstanceCount = 1;
        packet->m_inputCount = inputs;
        packet->m_outputCount = 1;
        packet->m_size = uint32_t(packet->blockSize());
        auto* code = ::new (&packet->codes()[0]) Packet::Code();
        code->m_modifier = modifier;
        code->m_inputCount = inputs;
        code->m_outputCount = 1;
        auto* instance = ::new (&packet->instances()[0]) Packet::Instance();
        // The loop includes `inputs` itself: the modifier's inputs take buffers 0 to inputs - 1
        // and its output takes the buffer after them. With three inputs the indices are 0, 1, 2,
        // 3, and buffer 3 gets outputSize as its element size below.
        for (uint8_t i = 0; i <= inputs; ++i)
            instance->m_inputOutputIndices[i] = i;
        for (uint16_t b = 0; b <= inputs; ++b)
            (::new (&packet->buffers()[b]) Packet::Buffer())->m_elementSize = b < inputs ? inputSizes[b] : outputSize;

        m_network.m_infoPacket = packet;
        (void)m_network.m_modifiers.resize(1);
        m_network.m_modifiers[0].m_modifier = modifier;
        (void)m_network.m_modifiers[0].m_inputs.resize(inputs);
        (void)m_network.m_inputs.resize(inputs);
        for (uint16_t i = 0; i < inputs; ++i) {
            m_network.m_modifiers[0].m_inputs[i].m_stream = i; // fed by network input i (m_source stays -1)
            m_network.m_inputs[i].m_elementSize = inputSizes[i];
            m_network.m_inputs[i].m_info = i;
        }
        (void)m_network.m_outputs.resize(1);
        m_networkInstance.m_modifierNetwork = &m_network;

        (void)m_mesh.m_dynamicStreams.resize(1);
        (void)m_mesh.m_segments.resize(1);
        m_mesh.m_segments[0].m_streamCount = 1;
        m_mesh.m_segments[0].m_elementCount = elements;
        (void)m_mesh.m_segmentInputs.resize(1);
        m_mesh.m_segmentInputs[0].m_modifierNetwork = &m_network;
        m_data.resize(inputs);
        (void)m_mesh.m_modifierNetworkInputs.resize(inputs);
        for (uint16_t i = 0; i < inputs; ++i) {
            // The extra float covers sizes that are no multiple of four and keeps the vector from
            // being empty. Three elements of 12 bytes give 36 / 4 + 1 = 10 floats; three of 2
            // bytes give 6 / 4 + 1 = 2 floats, 8 bytes for the 6 needed.
            m_data[i].assign(size_t(elements) * inputSizes[i] / sizeof(float) + 1, 0.0f);
            m_mesh.m_modifierNetworkInputs[i] = reinterpret_cast<uint8_t*>(m_data[i].data());
        }
        (void)m_mesh.m_modifierNetworkOutputs.resize(1);
        m_mesh.m_modifierNetworkOutputs[0] = 0;

        // Leaves 16 bytes or more of room behind the last element: three elements of 12 bytes take
        // 9 floats of 13.
        m_output.assign(size_t(elements) * outputSize / sizeof(float) + 4, 0.0f);
        m_destination.m_streamingData = m_output.data();
        m_destinations[0] = &m_destination;
        m_drawInstance.m_modifierNetworkInstances.setExternal(m_instances, 1);
        m_instances[0] = &m_networkInstance;
    }

    // Lays out a preprocess block for the record as the renderer does: sized, allocated behind its header, busy,
    // filled. Null when the segment needs none.
    Quelm::PRendering::PPreprocessRingBufferBlock* preprocess(const Quelm::PRendering::PMeshDrawRecord& record)
    {
        const uint32_t size = m_drawInstance.getPreprocessSize(&record);
        if (size == 0)
            return nullptr;
        // The 32 spare bytes pay for the shift to a 16-byte boundary, which is 15 bytes at most;
        // an address ending in 8 moves by 8, an aligned one by 0. Reassigning the vector
        // overwrites or frees the block of the previous call, so a returned block lasts only until
        // the next call.
        m_blockBytes.assign(size + 32, 0);
        auto address = reinterpret_cast<uintptr_t>(m_blockBytes.data());
        void* start = m_blockBytes.data() + ((16 - address % 16) % 16);
        auto* block = ::new (start) Quelm::PRendering::PPreprocessRingBufferBlock();
        block->m_next = nullptr;
        block->m_blockSize = size;
        block->m_busy.store(1);
        // A failed fill also gives null, just as a segment without preprocess data does.
        if (m_drawInstance.preprocess(block, &record) != Quelm::PRESULT_OK)
            return nullptr;
        return block;
    }

    const float* input(uint32_t i) const { return m_data[i].data(); }
    float* input(uint32_t i) { return m_data[i].data(); }

    uint32_t m_elements;
    uint16_t m_outputSize;
    alignas(16) uint8_t m_packetBytes[256] = {};
    Quelm::PDynamicGeometry::PModifierNetwork m_network;
    Quelm::PDynamicGeometry::PModifierNetworkInstance m_networkInstance;
    Quelm::PDynamicGeometry::PModifierNetworkInstance* m_instances[1] = {};
    Quelm::PDynamicGeometry::PModifierNetworkDynamicMesh m_mesh;
    // Declared after m_mesh, whose address it takes, so it is destroyed first.
    Quelm::PRendering::PModifierNetworkDynamicMeshInstance m_drawInstance{&m_mesh};
    std::vector<std::vector<float>> m_data;
    std::vector<float> m_output;
    Quelm::PGeometry::PDataBlockGL m_destination;
    Quelm::PGeometry::PDataBlockGL* m_destinations[1] = {};
    std::vector<uint8_t> m_blockBytes;
};

// The draw of a skinned segment: a mesh of `bones` joints and skeleton matrices, node matrices behind the
// instance's world matrix (identity), and the segment's skin bones i -> joint i, skeleton matrix i.
struct SkinnedDrawRecord {
    using Matrix4 = kvo::Vectormath::Scalar::Aos::Matrix4;

    // One matrix more than there are bones: m_nodes[0] is the instance's world matrix and joint i
    // is m_nodes[i + 1]. Two bones make three matrices.
    explicit SkinnedDrawRecord(uint32_t bones) : m_instance(&m_mesh), m_nodes(bones + 1, Matrix4::identity())
    {
        (void)m_mesh.m_defaultPose.resize(bones);
        (void)m_mesh.m_skeletonMatrices.resize(bones);
        (void)m_segment.m_skinBones.resize(bones);
        for (uint32_t i = 0; i < bones; ++i) {
            m_mesh.m_skeletonMatrices[i] = Quelm::PMatrix4(Matrix4::identity());
            m_segment.m_skinBones[i].m_hierarchyMatrixIndex = uint16_t(i);
            m_segment.m_skinBones[i].m_skeletonMatrixIndex = uint16_t(i);
        }
        m_record.m_meshInstance = &m_instance;
        // Points past the world matrix, so index 0 is joint 0 and the world matrix lies just
        // before it. m_nodes must not be resized afterwards, or this pointer dangles.
        m_record.m_nodeMatrices = m_nodes.data() + 1;
        m_record.m_meshSegment = &m_segment;
        m_record.m_segmentIndex = 0;
    }
    // Joint i's world matrix.
    Matrix4& joint(uint32_t i) { return m_nodes[i + 1]; }

    Quelm::PGeometry::PMesh m_mesh;
    Quelm::PRendering::PMeshInstance m_instance;
    Quelm::PGeometry::PMeshSegment m_segment;
    std::vector<Matrix4> m_nodes;
    Quelm::PRendering::PMeshDrawRecord m_record;
};
