#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/rendering/PEffect.h"
#include "engine/rendering/PMeshDrawRecord.h"
#include "engine/rendering/PLight.h"
#include "engine/rendering/PShadowCaster.h"
#include "tests/engine/rendering/DrawTestSupport.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using kvo::Vectormath::Scalar::Aos::Matrix4;

namespace {

TEST_F(DrawFixture, AThreePassShaderRecordsThreeDrawsCountedThreeTimesAndExecutionGivesEveryCountBack)
{
    setPasses(3);
    ASSERT_EQ(draw(), PRESULT_OK);
    const auto records = draws();
    ASSERT_EQ(records.size(), 3u);
    for (uint32_t p = 0; p < 3; ++p) {
        const PRenderCommand& r = *records[p];
        EXPECT_EQ(r.m_kind, PRENDER_COMMAND_DRAW);
        EXPECT_EQ(getDrawPass(r), &shader().m_passes[p]) << "one record per pass, in pass order";
        EXPECT_EQ(getDrawSegment(r), &m_mesh.m_meshSegments[0]);
        EXPECT_EQ(getDrawIndexBlock(r), &m_mesh.m_meshSegments[0].m_indexData);
        EXPECT_EQ(getDrawElementCount(r), 6u);
        for (uint32_t f = 0; f < 4; ++f) {
            EXPECT_NE(getDrawCaptureBuffer(r, f), nullptr) << f;
            EXPECT_EQ(getDrawCaptureBuffer(r, f), getDrawCaptureBuffer(*records[0], f)) << "the passes share them";
        }
    }
    // The material copy carries the texture's current slot; the stream record the block's.
    const uint8_t* material = getDrawCaptureBuffer(*records[0], 1);
    PShaderParameterCaptureBufferTexture2D texture;
    std::memcpy(&texture, material + kTextureOffset, sizeof texture);
    EXPECT_EQ(texture.m_textureBufferIndex, 1u);
    PShaderParameterCaptureBufferStream stream;
    std::memcpy(&stream, getDrawCaptureBuffer(*records[0], 3) + kStreamOffset, sizeof stream);
    EXPECT_EQ(stream.m_dataBlock, &m_mesh.m_meshSegments[0].m_vertexData[0]);
    EXPECT_EQ(stream.m_vertexStream, &m_mesh.m_meshSegments[0].m_vertexData[0].m_streams[0]);

    EXPECT_EQ(sceneWideCount(), 3);
    EXPECT_EQ(indexCount(), 3);
    EXPECT_EQ(vertexCount(), 3);
    EXPECT_EQ(textureCount(), 3);
    EXPECT_EQ(m_texture.m_buffers[0].m_useCount, 0) << "only the recorded slot";

    execute();
    EXPECT_EQ(sceneWideCount(), 0);
    EXPECT_EQ(indexCount(), 0);
    EXPECT_EQ(vertexCount(), 0);
    EXPECT_EQ(textureCount(), 0);
    size_t drawCalls = 0;
    for (const std::string& name : m_gl.names())
        drawCalls += name == "glDrawElements";
    EXPECT_EQ(drawCalls, 3u) << testing::PrintToString(m_gl.names());
}

// The material copy is made with short moves chosen by size: every size gives the source's bytes, with the
// texture record's slot refreshed.
TEST_F(DrawFixture, TheMaterialCopyHoldsTheSourceBytesAtEverySize)
{
    for (const uint32_t size : {32u, 56u, 64u, 88u, 120u}) {
        SCOPED_TRACE(size);
        std::unique_ptr<uint8_t[]> bytes(new uint8_t[128]());
        std::memcpy(bytes.get(), m_materialBytes.get(), kMaterialSize);
        auto* buffer = reinterpret_cast<PParameterBuffer*>(bytes.get());
        buffer->m_parameterBufferSize = size;
        for (uint32_t i = kTextureOffset + 24; i < size; ++i)
            bytes[i] = uint8_t(i * 7 + 3);
        m_material.m_parameterBuffer = buffer;
        ASSERT_EQ(draw(), PRESULT_OK);
        const uint8_t* copy = getDrawCaptureBuffer(*draws().back(), 1);
        ASSERT_NE(copy, nullptr);
        const bool hasTexture = size >= kTextureOffset + 24u;
        const uint32_t slotAt = kTextureOffset + 4;
        for (uint32_t i = 0; i < size; ++i)
            if (!hasTexture || i < slotAt || i >= slotAt + 4) {
                ASSERT_EQ(copy[i], bytes[i]) << "byte " << i;
            }
        if (hasTexture) {
            PShaderParameterCaptureBufferTexture2D texture;
            std::memcpy(&texture, copy + kTextureOffset, sizeof texture);
            EXPECT_EQ(texture.m_textureBufferIndex, 1u);
        }
        execute();
        m_material.m_parameterBuffer = reinterpret_cast<PParameterBuffer*>(m_materialBytes.get());
        ASSERT_EQ(m_renderer->beginRendering(0), PRESULT_OK);
    }
}

TEST_F(DrawFixture, ANullMaterialStopsTheCallWith7AfterTheEarlierSegmentsAreRecorded)
{
    setMaterials({&m_material, nullptr});
    setSegments(3);
    m_mesh.m_meshSegments[1].m_materialIndex = 1;
    EXPECT_EQ(draw(), PRESULT_INSUFFICIENT_INFORMATION);
    const auto records = draws();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(getDrawSegmentIndex(*records[0]), 0u);
    EXPECT_EQ(indexCount(0), 1);
    EXPECT_EQ(indexCount(2), 0) << "the segment after the failure is not recorded";
}

// A draw recorded after a queued upload names the slot that upload fills, and every recorded command holds the
// slots it names until it has run. Over rings of two slots, three rounds of upload and draw alternate the slots, and
// each executed draw reads the index buffer its own upload filled (it named the slot the render thread had filled
// last, whatever its own upload was to fill).
TEST_F(DrawFixture, ADrawNamesTheSlotItsQueuedUploadFills)
{
    PGeometry::PMeshSegment& segment = m_mesh.m_meshSegments[0];
    PGeometry::PDataBlockGL& vertices = segment.m_vertexData[0];
    PGeometry::PIndexDataBlockGL& indices = segment.m_indexData;
    vertices.m_bufferFlags = indices.m_bufferFlags = 0; // rings of their own in place of the shared buffers
    ASSERT_EQ(vertices.setBufferCount(2), PRESULT_OK);
    ASSERT_EQ(indices.setBufferCount(2), PRESULT_OK);
    ASSERT_EQ(m_renderer->createVertexBuffers(&vertices), PRESULT_OK);
    ASSERT_EQ(m_renderer->createIndexBuffers(&indices), PRESULT_OK);
    const float positions[8] = {};
    const uint16_t order[6] = {0, 1, 2, 2, 1, 3};
    for (uint32_t round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(m_renderer->uploadVertexData(&vertices, positions, sizeof positions), PRESULT_OK);
        ASSERT_EQ(m_renderer->uploadIndexData(&indices, order, sizeof order), PRESULT_OK);
        ASSERT_EQ(draw(), PRESULT_OK);
        const PRenderCommand& recorded = *draws().back();
        const uint32_t filled = (round + 1) % 2;
        EXPECT_EQ(getDrawIndexSlot(recorded), filled);
        PShaderParameterCaptureBufferStream stream;
        std::memcpy(&stream, getDrawCaptureBuffer(recorded, 3) + kStreamOffset, sizeof stream);
        EXPECT_EQ(stream.m_slotIndex, filled);
    }
    // Each slot: the creation's use, and its upload's and its draw's of every round that filled it.
    for (uint32_t slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(indices.m_buffers[slot].m_useCount, slot == 0 ? 3 : 5) << slot;
        EXPECT_EQ(vertices.m_buffers[slot].m_useCount, slot == 0 ? 3 : 5) << slot;
    }

    m_gl.take();
    execute();
    double bound = 0, filledName = -1;
    int drawCalls = 0;
    for (const GLRecorder::Call& call : m_gl.take()) {
        const bool indexTarget = !call.m_arguments.empty() && call.m_arguments[0] == 0x8893; // GL_ELEMENT_ARRAY_BUFFER
        if (call.m_name == "glBindBuffer" && indexTarget)
            bound = call.m_arguments[1];
        else if (call.m_name == "glBufferData" && indexTarget)
            filledName = bound;
        else if (call.m_name == "glDrawElements") {
            ++drawCalls;
            EXPECT_EQ(bound, filledName) << "draw " << drawCalls;
        }
    }
    EXPECT_EQ(drawCalls, 3);
    for (uint32_t slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(indices.m_buffers[slot].m_useCount, 0) << slot;
        EXPECT_EQ(vertices.m_buffers[slot].m_useCount, 0) << slot;
    }
}

// A queued draw runs with the index range, the index type and the primitive type its recording saw. The main thread
// rewrites them for the next upload of the same segment (a sprite batch's next batch, a tile layer's next bake)
// without waiting for the draws already queued: here three rounds of that before the render thread runs any.
TEST_F(DrawFixture, AQueuedDrawRunsWithTheIndexRangeAndPrimitiveItsRecordingSaw)
{
    PGeometry::PMeshSegment& segment = m_mesh.m_meshSegments[0];
    struct Round {
        uint32_t minimum, maximum;
        uint8_t indexType;
        int32_t primitive;
        GLRecorder::Call expected;
    };
    const Round rounds[] = {
        {0, 3, 52, 2, {"glDrawRangeElements", {GL_TRIANGLES, 0, 3, 6, GL_UNSIGNED_SHORT, 0}}},
        {4, 11, 8, 3, {"glDrawRangeElements", {GL_TRIANGLE_STRIP, 4, 11, 6, GL_UNSIGNED_INT, 0}}},
        {5, 5, 16, 4, {"glDrawElements", {GL_TRIANGLE_FAN, 6, GL_UNSIGNED_BYTE, 0}}},
    };
    for (const Round& round : rounds) {
        segment.m_indexData.m_minimumIndex = round.minimum;
        segment.m_indexData.m_maximumIndex = round.maximum;
        segment.m_indexData.m_type = round.indexType;
        segment.m_primitiveType = round.primitive;
        ASSERT_EQ(draw(), PRESULT_OK);
    }
    m_gl.take();
    execute();
    std::vector<GLRecorder::Call> drawn;
    for (const GLRecorder::Call& call : m_gl.take())
        if (call.m_name == "glDrawRangeElements" || call.m_name == "glDrawElements")
            drawn.push_back(call);
    ASSERT_EQ(drawn.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(drawn[i], rounds[i].expected) << "draw " << i << ": " << testing::PrintToString(drawn[i].m_arguments);
}

// A draw recorded against an index block without buffers runs as recorded, drawing nothing, also when the buffers
// are made at once before it has run: it reads the block's created flag and slot names when it runs, so the creation
// waits for it.
TEST_F(DrawFixture, BuffersMadeAtOnceWaitForADrawRecordedWithoutThem)
{
    PGeometry::PIndexDataBlockGL& indices = m_mesh.m_meshSegments[0].m_indexData;
    indices.m_bufferFlags = 0; // a ring of its own in place of the shared buffer, not made yet
    indices.m_buffers[0].m_glBuffer = 0;
    indices.m_dataSize = 12;
    ASSERT_EQ(draw(), PRESULT_OK);
    ASSERT_EQ(indices.createBuffers(), PRESULT_OK);
    execute();
    const std::vector<std::string> names = m_gl.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "glDrawElements"), 0) << testing::PrintToString(names);
    EXPECT_EQ(indexCount(), 0);
    EXPECT_EQ(indices.releaseBuffers(), PRESULT_OK);
}

// A creation holds a use of each slot from before anything can run it. Its claim waits for a draw recorded against
// the block without buffers, and that wait submits what is recorded: a creation recorded ahead of its claim ran
// there and gave back uses not yet taken, so that glGenBuffers had run and the count was 0 where the call returned.
// Without a render thread a submit runs at once, so what ran is seen where the call returns. A creation the rings
// refuse gives its claim back, and a later one is recorded.
TEST_F(DrawFixture, ACreationsClaimIsTakenBeforeAnythingCanRunItAndARefusedOneGivesItBack)
{
    struct Row {
        const char* name;
        bool index; // the index block, else the vertex block
        bool refused;
    };
    const Row rows[] = {
        {"index buffers", true, false},
        {"index buffers refused", true, true},
        {"vertex buffers", false, false},
        {"vertex buffers refused", false, true},
    };
    const auto generated = [this] {
        const std::vector<std::string> names = m_gl.names();
        return std::count(names.begin(), names.end(), "glGenBuffers");
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setSegments(1);
        PGeometry::PMeshSegment& segment = m_mesh.m_meshSegments[0];
        const auto own = [](auto& block) {
            block.m_bufferFlags = 0; // a ring of its own in place of the shared buffer, not made yet
            block.m_buffers[0].m_glBuffer = 0;
            block.m_dataSize = 32;
        };
        own(segment.m_indexData);
        own(segment.m_vertexData[0]);
        const auto create = [&] {
            return row.index ? m_renderer->createIndexBuffers(&segment.m_indexData)
                             : m_renderer->createVertexBuffers(&segment.m_vertexData[0]);
        };
        const auto created = [&] {
            return row.index ? segment.m_indexData.areBuffersCreated() : segment.m_vertexData[0].areBuffersCreated();
        };
        const auto count = [&] { return row.index ? indexCount() : vertexCount(); };
        ASSERT_EQ(draw(), PRESULT_OK);
        ASSERT_EQ(count(), 1) << "the draw's use";
        m_gl.take();
        if (row.refused) {
            m_renderer->m_commandsBeforeRefusal = 0;
            EXPECT_EQ(create(), PRESULT_OUT_OF_MEMORY);
            EXPECT_FALSE(created());
            EXPECT_EQ(count(), 0) << "the draw ran in the claim's wait, and the claim was given back";
        }
        ASSERT_EQ(create(), PRESULT_OK);
        EXPECT_TRUE(created());
        EXPECT_EQ(count(), 1) << "the pending creation's use (the draw ran in the claim's wait)";
        EXPECT_EQ(generated(), 0) << "the creation is recorded, not run";
        EXPECT_TRUE(m_renderer->hasUnsubmittedCommands());
        execute();
        EXPECT_EQ(generated(), 1);
        EXPECT_EQ(count(), 0);
        ASSERT_EQ(m_renderer->beginRendering(0), PRESULT_OK);
        EXPECT_EQ(row.index ? segment.m_indexData.releaseBuffers() : segment.m_vertexData[0].releaseBuffers(),
                  PRESULT_OK);
    }
}

TEST_F(DrawFixture, DrawingNeedsAnOpenPassAndAPassType)
{
    m_renderer->m_sceneRenderPassType = nullptr;
    EXPECT_EQ(draw(), PRESULT_NOT_INITIALIZED);
    m_renderer->m_sceneRenderPassType = &m_passType;
    ASSERT_EQ(m_renderer->endRendering(), PRESULT_OK);
    EXPECT_EQ(draw(), PRESULT_ALREADY_SET);
    EXPECT_TRUE(draws().empty());
}

// Cluster data used as indices: each damage skips the segment with a message, and the good segment after it
// draws.
struct BadSegmentCase {
    const char* m_name;
    std::function<void(DrawFixture&)> m_damage;
    const char* m_message;
};

TEST_F(DrawFixture, SegmentsWhoseIndicesBreakTheirTablesAreSkippedWithAMessage)
{
    const BadSegmentCase cases[] = {
        {"material index past the set", [](DrawFixture& f) { f.m_mesh.m_meshSegments[0].m_materialIndex = 1; },
         "material 1 is past the material set"},
        {"matrix index past the pose", [](DrawFixture& f) { f.m_mesh.m_meshSegments[0].m_matrixIndex = 2; },
         "matrix index is past the pose"},
        {"parent after its node",
         [](DrawFixture& f) {
             f.m_mesh.m_matrixParents[0] = 1;
             f.m_mesh.m_meshSegments[0].m_matrixIndex = 1;
         },
         "parents break node order"},
        {"primitive type 6", [](DrawFixture& f) { f.m_mesh.m_meshSegments[0].m_primitiveType = 6; },
         "primitive type is not one of 0 to 5"},
        {"shader index past the shaders",
         [](DrawFixture& f) { f.m_instance->m_segmentContext[0].m_cachedContextVariantIndex = 1; },
         "shader 1 is past the pass's shaders"},
        {"fewer segment contexts than segments",
         [](DrawFixture& f) {
             f.m_instance->m_segmentContext.adoptOwned(nullptr, 0);
             f.m_mesh.m_meshSegments[1].m_primitiveType = 6; // nothing draws then
         },
         "no segment context"},
    };
    for (const BadSegmentCase& c : cases) {
        SCOPED_TRACE(c.m_name);
        setSegments(2, 2);
        c.m_damage(*this);
        m_tty.m_text.clear();
        const size_t before = draws().size();
        EXPECT_EQ(draw(), PRESULT_OK);
        EXPECT_NE(m_tty.m_text.find(c.m_message), std::string::npos) << m_tty.m_text;
        const auto records = draws();
        if (std::string(c.m_name) != "fewer segment contexts than segments") {
            ASSERT_EQ(records.size(), before + 1);
            EXPECT_EQ(getDrawSegmentIndex(*records.back()), 1u);
        } else {
            EXPECT_EQ(records.size(), before);
        }
    }

    // A shader with more than 32 vertex inputs.
    setSegments(1);
    ASSERT_EQ(shader().m_streamDefinitionsForPasses.resize(33), PRESULT_OK);
    m_tty.m_text.clear();
    const size_t before = draws().size();
    EXPECT_EQ(draw(), PRESULT_OK);
    EXPECT_EQ(draws().size(), before);
    EXPECT_NE(m_tty.m_text.find("more than 32 vertex inputs"), std::string::npos) << m_tty.m_text;
}

TEST_F(DrawFixture, AShaderInputWithoutAStreamFailsWith19AndNamesItsType)
{
    shader().m_streamDefinitionsForPasses[0].m_renderType = &m_offset;
    shader().m_streamDefinitionsForPasses[0].m_index = 3;
    EXPECT_EQ(draw(), PRESULT_NOT_FOUND);
    EXPECT_TRUE(draws().empty());
    EXPECT_EQ(m_tty.count("Failed to find data block/vertex stream to satisfy RDT DrawFixtureOffset for stream 3\n"),
              1u);
}

TEST_F(DrawFixture, NodeMatricesLieOnTheStackUpTo128AndInABorrowedBlockBeyond)
{
    PPreprocessRingBuffer& ring = PPreprocessRingBuffer::getInstance();
    setSegments(1, 127);
    m_mesh.m_meshSegments[0].m_matrixIndex = 126;
    const PPreprocessRingBufferBlock* tail = ring.getTail();
    ASSERT_EQ(draw(), PRESULT_OK);
    EXPECT_EQ(ring.getTail(), tail) << "127 pose matrices and the instance's own fit the stack";

    setSegments(1, 128);
    m_mesh.m_meshSegments[0].m_matrixIndex = 127;
    ASSERT_EQ(draw(), PRESULT_OK);
    ASSERT_NE(ring.getTail(), nullptr) << "128 pose matrices borrow a block";
    EXPECT_EQ(ring.getTail()->m_blockSize, 129u * 64u);
    EXPECT_EQ(ring.getTail()->m_busy.load(), 0u) << "released before the call returns";
    EXPECT_EQ(draws().size(), 1u);

    setSegments(1, 8191);
    m_tty.m_text.clear();
    EXPECT_EQ(draw(), PRESULT_OUT_OF_MEMORY) << "a block the ring cannot give fails instead of writing through null";
    EXPECT_NE(m_tty.m_text.find("does not fit the preprocess buffer"), std::string::npos);
    EXPECT_TRUE(draws().empty());
}

TEST_F(DrawFixture, ModelMatricesFollowTheNodeChain)
{
    setSegments(1, 2);
    m_mesh.m_defaultPose[0] = PMatrix4(Matrix4::orthographic(-1, 1, -1, 1, -1, 1)); // identity
    Matrix4 shift = Matrix4::identity();
    shift.m_elements[12] = 5.0f;
    m_instance->m_currentPose[0] = PMatrix4(shift);
    m_instance->m_currentPose[1] = PMatrix4(shift);
    m_mesh.m_meshSegments[0].m_matrixIndex = 1;
    ASSERT_EQ(m_variant.m_untweakableShaderParameterDefinitions.resize(1), PRESULT_OK);
    define(m_variant.m_untweakableShaderParameterDefinitions[0], "model", 130, 49, 16, 64);
    m_variant.m_untweakableParameterBufferSize = 80;
    ASSERT_EQ(draw(), PRESULT_OK);
    const uint8_t* instance = getDrawCaptureBuffer(*draws().at(0), 2);
    ASSERT_NE(instance, nullptr);
    float model[16];
    std::memcpy(model, instance + 16, sizeof model);
    EXPECT_EQ(model[12], 10.0f) << "node 1 sits on node 0";
    EXPECT_EQ(model[0], 1.0f);
}

// The inverse of the segment's world matrix is worked out only for the values that read it; each of them gets it.
TEST_F(DrawFixture, ValuesInObjectSpaceUseTheInverseOfTheSegmentMatrix)
{
    setSegments(1, 1);
    m_mesh.m_defaultPose[0] = PMatrix4(Matrix4::identity());
    Matrix4 place = Matrix4::identity();
    place.m_elements[0] = 2.0f; // scaled by 2 in x, moved by (6, -4, 0)
    place.m_elements[12] = 6.0f;
    place.m_elements[13] = -4.0f;
    m_instance->m_currentPose[0] = PMatrix4(place);
    m_mesh.m_meshSegments[0].m_matrixIndex = 0;
    ASSERT_EQ(m_variant.m_untweakableShaderParameterDefinitions.resize(2), PRESULT_OK);
    define(m_variant.m_untweakableShaderParameterDefinitions[0], "modeli", 133, 49, 16, 64);
    define(m_variant.m_untweakableShaderParameterDefinitions[1], "modelit", 136, 49, 80, 64);
    m_variant.m_untweakableParameterBufferSize = 144;
    shader().m_parameterDefinitionsForPasses.resize(0);
    addLightValue(202); // lightPositionOS
    PLight light;
    light.m_localToWorldMatrix = nullptr; // at the origin
    m_instance->m_segmentContext[0].m_lights[0] = &light;
    m_instance->m_segmentContext[0].m_lightCount = 1;
    ASSERT_EQ(draw(), PRESULT_OK);
    const uint8_t* instance = getDrawCaptureBuffer(*draws().at(0), 2);
    ASSERT_NE(instance, nullptr);
    float inverse[16], transposed[16];
    std::memcpy(inverse, instance + 16, sizeof inverse);
    std::memcpy(transposed, instance + 80, sizeof transposed);
    EXPECT_EQ(inverse[0], 0.5f);
    EXPECT_EQ(inverse[12], -3.0f);
    EXPECT_EQ(inverse[13], 4.0f);
    EXPECT_EQ(transposed[3], -3.0f) << "the transposed inverse";
    EXPECT_EQ(transposed[7], 4.0f);
    EXPECT_EQ(lightValue(), (std::vector<float>{-3.0f, 4.0f, 0.0f, 1.0f})) << "the origin in object space";
}

TEST_F(DrawFixture, APerInstanceInputFedFromTheInstanceSegmentRecordsAnInstancedDraw)
{
    PGeometry::PMeshSegment instances;
    ASSERT_EQ(instances.m_vertexData.resize(1), PRESULT_OK);
    ASSERT_EQ(instances.m_vertexData[0].setLayout(16, 7, 1), PRESULT_OK);
    instances.m_vertexData[0].m_streams[0].m_renderDataType = &m_offset;
    ASSERT_EQ(shader().m_streamDefinitionsForPasses.resize(2), PRESULT_OK);
    shader().m_streamDefinitionsForPasses[1].m_renderType = &m_offset;
    shader().m_streamDefinitionsForPasses[1].m_bufferLoc.m_offset = kStreamOffset + 24;
    ASSERT_EQ(draw(&instances), PRESULT_OK);
    const PRenderCommand& r = *draws().at(0);
    EXPECT_EQ(r.m_kind, PRENDER_COMMAND_DRAW_INSTANCED);
    EXPECT_EQ(getDrawInstanceCount(r), 7u);
    EXPECT_EQ(instances.m_vertexData[0].m_buffers[0].m_useCount, 1);
    execute();
    EXPECT_EQ(instances.m_vertexData[0].m_buffers[0].m_useCount, 0);
}

TEST_F(DrawFixture, WithoutACameraTheDrawHasNeitherSceneWideNorInstanceBufferAndStillRuns)
{
    ASSERT_EQ(m_renderer->endRendering(), PRESULT_OK);
    m_renderer->setCamera(nullptr);
    ASSERT_EQ(m_renderer->beginRendering(0), PRESULT_OK);
    m_variant.m_untweakableParameterBufferSize = 32;
    ASSERT_EQ(draw(), PRESULT_OK);
    const PRenderCommand& r = *draws().at(0);
    EXPECT_EQ(getDrawCaptureBuffer(r, 0), nullptr);
    EXPECT_EQ(getDrawCaptureBuffer(r, 2), nullptr);
    EXPECT_NE(getDrawCaptureBuffer(r, 1), nullptr);
    execute(); // a null scene-wide buffer takes no count on either side
    EXPECT_EQ(indexCount(), 0);
    EXPECT_EQ(textureCount(), 0);
}

// The draw's buffers are normally cut from one allocation; when together they pass the whole data ring, the
// ones that fit on their own are still made and only the rest is left null.
TEST_F(DrawFixture, BuffersThatFitAreMadeWhenAllTogetherPassTheDataRing)
{
    ASSERT_EQ(m_renderer->endRendering(), PRESULT_OK);
    m_renderer->finish();
    m_renderer = std::make_unique<PRenderer>(&m_context);
    // Material 64 and instance 32 bytes fit; the 160-byte light buffer does not.
    ASSERT_EQ(m_renderer->initialize(s_storage, 128, PRenderer::kCommandRingSize), PRESULT_OK);
    m_renderer->setCamera(&m_camera);
    m_renderer->m_sceneRenderPassType = &m_passType;
    ASSERT_EQ(m_renderer->beginRendering(0), PRESULT_OK);
    ASSERT_EQ(draw(), PRESULT_OK);
    const PRenderCommand& r = *draws().at(0);
    const uint8_t* material = getDrawCaptureBuffer(r, 1);
    const uint8_t* instance = getDrawCaptureBuffer(r, 2);
    ASSERT_NE(material, nullptr);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance, material + kMaterialSize) << "taken one after the other";
    EXPECT_EQ(getDrawCaptureBuffer(r, 3), nullptr);
    EXPECT_EQ(textureCount(), 1);
}

struct LightValueCase {
    const char* m_name;
    uint8_t m_code;
    std::function<void(PLight&)> m_set;
    std::vector<float> m_expected;
};

TEST_F(DrawFixture, LightValuesComeFromTheSelectedLight)
{
    const LightValueCase cases[] = {
        {"infinite range", 195, [](PLight& l) { l.setRange(0, FLT_MAX); }, {99999, 100000, 0, -100000}},
        {"finite range", 195, [](PLight& l) { l.setRange(2, 6); }, {2, 6, 0.25f, -0.5f}},
        {"colour times intensity", 194,
         [](PLight& l) {
             l.setColorRGBA(1, 0.5f, 0.25f, 1);
             l.setIntensity(2);
         },
         {2, 1, 0.5f, 2}},
        {"world position", 204, [](PLight& l) { l.m_localToWorldMatrix = nullptr; }, {0, 0, 0, 1}},
    };
    for (const LightValueCase& c : cases) {
        SCOPED_TRACE(c.m_name);
        setSegments(1);
        shader().m_parameterDefinitionsForPasses.resize(0);
        addLightValue(c.m_code);
        PLight light;
        c.m_set(light);
        m_instance->m_segmentContext[0].m_lights[0] = &light;
        m_instance->m_segmentContext[0].m_lightCount = 1;
        ASSERT_EQ(m_renderer->endRendering(), PRESULT_OK);
        ASSERT_EQ(m_renderer->submit(), PRESULT_OK);
        ASSERT_EQ(m_renderer->beginRendering(0), PRESULT_OK);
        ASSERT_EQ(draw(), PRESULT_OK);
        EXPECT_EQ(lightValue(), c.m_expected);
    }
}

TEST_F(DrawFixture, AShadowSplitTheCasterLacksIsReportedWithBothNumbersAndWritesZeros)
{
    PLight light;
    PShadowCaster caster;
    ASSERT_EQ(caster.m_splits.resize(2), PRESULT_OK);
    light.m_shadowCaster = &caster;
    m_instance->m_segmentContext[0].m_lights[0] = &light;
    m_instance->m_segmentContext[0].m_lightCount = 1;
    addLightValue(213, 49, 64);
    ASSERT_EQ(draw(), PRESULT_OK);
    EXPECT_EQ(m_tty.count("Shadow split transform 2 requested by shader; shadow caster only has 2 splits.\n"), 1u);
    EXPECT_EQ(lightValue(16), std::vector<float>(16, 0.0f));

    // Split 1 exists: its third matrix.
    caster.m_splits[1].m_matrices[2] = Matrix4::orthographic(0, 2, 0, 2, -1, 1);
    shader().m_parameterDefinitionsForPasses.resize(0);
    addLightValue(212, 49, 64);
    ASSERT_EQ(m_renderer->endRendering(), PRESULT_OK);
    ASSERT_EQ(m_renderer->submit(), PRESULT_OK);
    ASSERT_EQ(m_renderer->beginRendering(0), PRESULT_OK);
    ASSERT_EQ(draw(), PRESULT_OK);
    const std::vector<float> expected(caster.m_splits[1].m_matrices[2].m_elements,
                                      caster.m_splits[1].m_matrices[2].m_elements + 16);
    EXPECT_EQ(lightValue(16), expected);
}

// A switch that picks a light for segment 0 only, as NUM_LIGHTS leaves the selection alone when it picks none.
class FirstSegmentLight : public PContextSwitch {
public:
    explicit FirstSegmentLight(PLight* light) : PContextSwitch("TEST_FIRST_SEGMENT_LIGHT", 1), m_light(light) {}
    PResult writeKey(const PEffect*, const PMeshInstance*, const PRenderContext*, uint32_t** cursor,
                     PMeshSegmentContext* lights, const PMeshDrawRecord* record) override
    {
        *(*cursor)++ = 1;
        if (lights && record && record->m_segmentIndex == 0) {
            lights->m_lights[0] = m_light;
            lights->m_lightCount = 1;
        }
        return PRESULT_OK;
    }
    PLight* m_light;
};

TEST_F(DrawFixture, EachSegmentStartsFromNoLightsWhenItsVariantIsSearched)
{
    PLight light;
    light.setColorRGBA(1, 0.5f, 0.25f, 1);
    FirstSegmentLight lightSwitch(&light);
    PEffect effect;
    ASSERT_EQ(effect.m_contextSwitches.resize(1), PRESULT_OK);
    effect.m_contextSwitches[0] = &lightSwitch;
    ASSERT_EQ(effect.m_contextVariantSwitches.resize(1), PRESULT_OK);
    const uint32_t key = 1;
    auto& packed = effect.m_contextVariantSwitches[0].m_packedSwitches;
    packed.setStorage(packed.allocateCopy(1, &key), 1);
    m_variant.m_effect = &effect;
    setSegments(2);
    for (uint32_t i = 0; i < 2; ++i)
        m_instance->m_segmentContext[i].m_cachedEffectVariant = nullptr; // searched, not cached
    addLightValue(192);
    ASSERT_EQ(draw(), PRESULT_OK);
    const auto records = draws();
    ASSERT_EQ(records.size(), 2u);
    float first[4], second[4];
    std::memcpy(first, getDrawCaptureBuffer(*records[0], 3) + kLightValueOffset, sizeof first);
    std::memcpy(second, getDrawCaptureBuffer(*records[1], 3) + kLightValueOffset, sizeof second);
    EXPECT_EQ(std::vector<float>(first, first + 4), (std::vector<float>{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(std::vector<float>(second, second + 4), std::vector<float>(4, 0.0f))
        << "segment 1 must not see the light segment 0 chose";
    runPending();
    m_variant.m_effect = nullptr;
}

} // namespace
