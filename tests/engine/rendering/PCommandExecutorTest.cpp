/*
 * Tests how recorded draws are executed: which programs are bound, which state is sent again, and
 * whether the uses taken at recording are given back. A test records draws through the renderer,
 * may inspect the records, then executes them and compares the Cg log, the GL calls and the use
 * counts. Some tests build command ranges by hand and balance the counts themselves. The dynamic
 * mesh tests add a generator that runs during execution, with and without a preprocess block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gl/PCgRuntimeGL.h"
#include "engine/gl/PUseCount.h"
#include "engine/rendering/PDrawUseCounts.h"
#include "engine/rendering/PDynamicMesh.h"
#include "engine/rendering/PDynamicMeshInstance.h"
#include "engine/rendering/PShaderFragmentProgram.h"
#include "engine/rendering/PShaderVertexProgram.h"
#include "tests/engine/rendering/DrawTestSupport.h"

using namespace Quelm;
using namespace Quelm::PRendering;
namespace Cg = Platform::Cg;

namespace {

// The fixture's draws through passes with a vertex and a fragment program, so that binding shows in the Cg log.
struct ExecutorFixture : DrawFixture {
    // Declared before the two programs because their initializers use it.
    PString m_code;
    PShaderVertexProgram m_vertex{m_code};
    PShaderFragmentProgram m_fragment{m_code};
    // The one device of the process, so whatever a test sets on it stays for the next test unless
    // it is undone.
    PRenderInterface& m_device = PRenderInterface::getInstance();

    void SetUp() override
    {
        DrawFixture::SetUp();
        registerDefaultProfileOptions();
        m_code.set("void main() {}");
        m_device.m_cgContext = Cg::cgCreateContext();
        m_vertex.m_source.m_profile = PShaderSource::kUnknownProfile;
        m_fragment.m_source.m_profile = PShaderSource::kUnknownProfile;
        setPasses(2);
        // Both passes share the same two program objects, so a bind seen at a pass change comes
        // from the pass and not from a different program.
        for (uint32_t p = 0; p < 2; ++p) {
            shader().m_passes[p].m_vertexProgram = &m_vertex;
            shader().m_passes[p].m_fragmentProgram = &m_fragment;
        }
    }
    void TearDown() override
    {
        // The fixture's teardown comes first, while the Cg context still exists. The pointer is
        // then cleared because the device outlives the test.
        DrawFixture::TearDown();
        Cg::cgDestroyContext(m_device.m_cgContext);
        m_device.m_cgContext = nullptr;
    }

    static size_t count(const std::vector<std::string>& log, const std::string& prefix)
    {
        // Matches at position 0 only, so counting "bindProgram" does not include the
        // "unbindProgram" lines.
        return size_t(std::count_if(log.begin(), log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
    }
    // The GL calls between the first two draw calls.
    std::vector<std::string> betweenDraws(const std::vector<std::string>& names) const
    {
        auto first = std::find(names.begin(), names.end(), "glDrawElements");
        // Too few draws give a text instead of an empty list, so a test that expects nothing
        // between two draws fails when they are missing.
        if (first == names.end())
            return {"no draw"};
        auto second = std::find(first + 1, names.end(), "glDrawElements");
        if (second == names.end())
            return {"one draw"};
        // Starts behind the first draw call and stops before the second: two adjacent draws give
        // an empty list.
        return {first + 1, second};
    }
};

TEST_F(ExecutorFixture, TwoDrawsWithTheSamePassAndBuffersSendNothingButTheDraw)
{
    setPasses(1);
    shader().m_parameterBufferFrequenciesRequired = 1; // only the scene-wide block, shared by both draws
    ASSERT_EQ(draw(), PRESULT_OK);
    ASSERT_EQ(draw(), PRESULT_OK);
    const auto records = draws();
    ASSERT_EQ(records.size(), 2u);
    // Same pointer, not just equal content: neither draw has a scene-wide copy of its own.
    ASSERT_EQ(getDrawCaptureBuffer(*records[0], 0), getDrawCaptureBuffer(*records[1], 0));
    execute();
    const std::vector<std::string> names = m_gl.names();
    EXPECT_TRUE(betweenDraws(names).empty()) << testing::PrintToString(betweenDraws(names));
    const std::vector<std::string> cg = m_cg.take();
    EXPECT_EQ(count(cg, "bindProgram"), 2u) << "the vertex and the fragment program, once";
    EXPECT_EQ(count(cg, "unbindProgram"), 2u) << "the pass ends with the range";
    // Each recorded draw took a use of the scene-wide block; zero means that execution returned
    // them all.
    EXPECT_EQ(sceneWideCount(), 0);
}

// Each draw records its own copies; equal copies hold the same values, so a second equal draw sends nothing that
// one draw alone does not, while a copy that differs (here the material's texture slot) is sent again.
TEST_F(ExecutorFixture, DrawsWhoseRecordedBuffersAreEqualSendNothingAndAChangedBufferIsSetAgain)
{
    setPasses(1);
    shader().m_parameterBufferFrequenciesRequired = 0xF;
    // Records the given number of draws, then executes everything pending and returns the Cg log
    // of that execution alone. With 0 it runs just what the test recorded beforehand.
    const auto run = [&](uint32_t draws, bool changeBetween) {
        for (uint32_t d = 0; d < draws; ++d) {
            // The slot changes after the first draw is recorded, so only the second record
            // differs.
            if (changeBetween && d == 1)
                m_texture.m_currentSlot = 0;
            EXPECT_EQ(draw(), PRESULT_OK);
        }
        // Empties both logs so that nothing from the recording counts as part of the execution.
        m_cg.take();
        m_gl.take();
        runPending();
        // Back to 1, so that a run with a changed slot does not influence the next recording.
        m_texture.m_currentSlot = 1;
        return m_cg.take();
    };
    run(1, false); // builds the programs
    // The reference log: the programs exist by now, so building them no longer adds lines.
    const std::vector<std::string> one = run(1, false);
    ASSERT_EQ(draw(), PRESULT_OK);
    ASSERT_EQ(draw(), PRESULT_OK);
    const auto records = draws();
    ASSERT_EQ(records.size(), 2u);
    // Starts at 1 because frequency 0 is the scene-wide block, which draws share. The others must
    // be separate copies, or the comparison below would succeed by pointer alone.
    for (uint32_t f = 1; f < 4; ++f) {
        ASSERT_NE(getDrawCaptureBuffer(*records[0], f), nullptr) << f;
        EXPECT_NE(getDrawCaptureBuffer(*records[0], f), getDrawCaptureBuffer(*records[1], f)) << f;
    }
    // Executes the two draws recorded above. Two equal draws have to leave exactly the log of one.
    const std::vector<std::string> equal = run(0, false);
    EXPECT_EQ(equal, one);
    EXPECT_TRUE(betweenDraws(m_gl.names()).empty()) << testing::PrintToString(betweenDraws(m_gl.names()));
    const std::vector<std::string> changed = run(2, true);
    EXPECT_GT(changed.size(), one.size()) << "the material's textures disabled and set again";
    EXPECT_EQ(textureCount(), 0);
    // The changed draw was recorded with slot 0, so the use count of that buffer has to return to
    // zero as well.
    EXPECT_EQ(m_texture.m_buffers[0].m_useCount, 0);
    EXPECT_EQ(vertexCount(), 0);
}

TEST_F(ExecutorFixture, APassChangeRebindsAndEveryBufferIsSetAgain)
{
    ASSERT_EQ(draw(), PRESULT_OK); // two passes: the second draw changes the pass
    execute();
    const std::vector<std::string> cg = m_cg.take();
    // Two passes times two programs, although both passes refer to the same program objects.
    EXPECT_EQ(count(cg, "bindProgram"), 4u);
    EXPECT_EQ(count(cg, "unbindProgram"), 4u) << "the first pass's before the second binds, the second's at the end";
    EXPECT_EQ(indexCount(), 0);
    EXPECT_EQ(vertexCount(), 0);
    EXPECT_EQ(textureCount(), 0);
}

// A queued draw binds its vertex stream with the stride its block had when it was recorded: a new layout of the
// same size (which keeps the buffers) waits until the draw has run before it changes the stride and the streams.
TEST_F(ExecutorFixture, ANewLayoutWaitsForTheDrawQueuedWithTheOldOne)
{
    setPasses(1);
    m_cg.m_declared = {{"position"}};
    PString input;
    input.set("position");
    // Borrows the local string, which is why the definitions are detached again at the end of the
    // test.
    m_vertex.m_paramsAndStreams.m_streamDefinitions.setExternal(&input, 1);
    ASSERT_EQ(shader().m_passes[0].m_streamLocations.resize(1), PRESULT_OK);
    shader().m_passes[0].m_streamLocations[0].m_offset = kStreamOffset;
    ASSERT_EQ(draw(), PRESULT_OK);
    PGeometry::PDataBlockGL& block = m_mesh.m_meshSegments[0].m_vertexData[0];
    // Stride 16 times 2 elements is 32 bytes, the same as stride 8 times 4, so the size gives no
    // reason for new buffers.
    ASSERT_EQ(block.setLayout(16, 2, 1), PRESULT_OK); // 32 bytes, as 8 x 4 were
    EXPECT_EQ(block.m_stride, 16u);
    execute();
    std::vector<std::string> pointers;
    for (const std::string& line : m_cg.take())
        if (line.rfind("setPointer", 0) == 0)
            pointers.push_back(line);
    // One stream setup with the old stride 8, though the block already reports 16. 5126 is
    // GL_FLOAT.
    EXPECT_EQ(pointers, std::vector<std::string>{"setPointer position 2 5126 8 0"}) << "components, type, stride, offset";
    m_vertex.m_paramsAndStreams.m_streamDefinitions.setExternal(nullptr, 0);
}

TEST_F(ExecutorFixture, ARangeWithoutDrawsEndsNoPass)
{
    ASSERT_EQ(m_renderer->setViewport(0, 0, 8, 8), PRESULT_OK);
    ASSERT_EQ(m_renderer->setScissor(0, 0, 4, 4), PRESULT_OK);
    execute();
    EXPECT_TRUE(m_cg.take().empty());
    const std::vector<std::string> names = m_gl.names();
    // The scissor call proves that the range was executed, so the empty Cg log is not just the
    // result of nothing having run.
    EXPECT_NE(std::find(names.begin(), names.end(), "glScissor"), names.end());
}

struct CallbackProbe {
    ExecutorFixture* m_fixture;
    std::vector<std::string> m_cgAtCall;
    // Static, as the command stores a plain function pointer; the probe arrives through the
    // argument.
    static void call(PRenderCommandCallbackArguments* arguments)
    {
        auto* probe = static_cast<CallbackProbe*>(arguments->m_argument);
        // Copies the log without emptying it, so the test can still count the lines of the whole
        // range afterwards.
        probe->m_cgAtCall = probe->m_fixture->m_cg.m_log;
    }
};

TEST_F(ExecutorFixture, AFlushCallbackEndsTheDrawsPassFirstAndTheNextDrawBindsAgain)
{
    setPasses(1);
    shader().m_parameterBufferFrequenciesRequired = 1;
    ASSERT_EQ(draw(), PRESULT_OK);
    ASSERT_EQ(draw(), PRESULT_OK);
    const auto records = draws();
    // Draw, callback, draw: the two records are copied around a hand-made command. Argument 0 of
    // the callback command is the function and argument 1 the pointer passed to it.
    PRenderCommand range[3];
    range[0] = *records[0];
    range[2] = *records[1];
    CallbackProbe probe{this, {}};
    range[1] = PRenderCommand{};
    range[1].m_kind = PRENDER_COMMAND_FLUSH_CALLBACK;
    range[1].set(0, &CallbackProbe::call);
    range[1].set(1, static_cast<void*>(&probe));
    // Drops earlier lines, so the counts below belong to this range alone.
    m_cg.take();
    executeRenderCommands(range, range + 3);
    EXPECT_EQ(count(probe.m_cgAtCall, "unbindProgram"), 2u) << "ended before the callback ran";
    const std::vector<std::string> cg = m_cg.take();
    // Two programs for each of the two draws. Without the callback between them the equal pass
    // would have been bound once, giving 2.
    EXPECT_EQ(count(cg, "bindProgram"), 4u);
    EXPECT_EQ(count(cg, "unbindProgram"), 4u);
    // The hand-made range executed the two recorded draws once: the renderer's own copies still hold theirs.
    EXPECT_EQ(sceneWideCount(), 0);
    m_renderer->endRendering();
    // Give the recorded ones a scene-wide count to give back, as their recording took it.
    addUse(*PSceneWideParameters::getUseCount(static_cast<uint8_t*>(m_renderer->m_sceneWideParameterBlock)), 2);
    m_renderer->submit();
    m_renderer->beginRendering(0);
}

TEST_F(ExecutorFixture, APassDrawnWithoutAMeshIsUnsupportedAndGivesItsCountsBack)
{
    setPasses(1);
    ASSERT_EQ(draw(), PRESULT_OK);
    const PRenderCommand& recorded = *draws().at(0);
    // A pass draw carries the shader, the pass and the four capture buffers of the recorded draw,
    // but no mesh. The buffers occupy consecutive arguments.
    PRenderCommand pass{};
    pass.m_kind = PRENDER_COMMAND_DRAW_PASS;
    pass.set(kPassDrawArgumentShader, getDrawShader(recorded));
    pass.set(kPassDrawArgumentPass, getDrawPass(recorded));
    for (uint32_t f = 0; f < 4; ++f)
        pass.set(kPassDrawArgumentFirstCaptureBuffer + f, getDrawCaptureBuffer(recorded, f));
    EXPECT_EQ(m_device.drawPrimitive(), PRESULT_UNSUPPORTED);
    // Taken after recording, so it includes the use of the pending draw. The extra use added next
    // belongs to the hand-made command, whose execution must bring the count back to this value.
    const int32_t before = textureCount();
    addUse(m_texture.m_buffers[1].m_useCount, 1); // what a recording of the pass would have taken
    executeRenderCommands(&pass, &pass + 1);
    EXPECT_EQ(textureCount(), before);
    // The pass is still bound, vertex and fragment program, even though no draw call follows.
    EXPECT_EQ(count(m_cg.take(), "bindProgram"), 2u);
    const std::vector<std::string> names = m_gl.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "glDrawElements"), 0);
    // The hand-made command returned a scene-wide use that nobody took for it. Adding one leaves
    // the recorded draw a use to return when it runs.
    addUse(*PSceneWideParameters::getUseCount(static_cast<uint8_t*>(m_renderer->m_sceneWideParameterBlock)), 1);
}

// A dynamic mesh that writes one triangle's positions, as its jobs would, when asked.
class TriangleMesh : public PGeometry::PDynamicMesh {
public:
    PRendering::PDynamicMeshInstance* createInstance(PCluster&, PRendering::PDynamicMeshInstance* existing) override
    {
        return existing;
    }
    PGeometry::PDynamicMeshJob* generate(uint32_t, PPreprocessRingBufferBlock* preprocess,
                                         PGeometry::PDataBlockGL* const* blocks, PGeometry::PIndexDataBlockGL*) override
    {
        ++m_generated;
        m_preprocess = preprocess;
        // Writes only if the first block is present and mapped. The triangle is 3 vertices of 2
        // floats, 24 bytes in all, so the segment must have at least three such elements.
        if (blocks[0] && blocks[0]->m_streamingData) {
            const float triangle[6] = {0, 0, 1, 0, 0, 1};
            std::memcpy(blocks[0]->m_streamingData, triangle, sizeof triangle);
        }
        // No job is started: the data is complete on return, and nobody has to wait for it.
        return nullptr;
    }
    PGeometry::PDynamicMeshJob* generateWithFence(uint32_t segment, PPreprocessRingBufferBlock* preprocess,
                                                  PGeometry::PDataBlockGL* const* blocks,
                                                  PGeometry::PIndexDataBlockGL* indices,
                                                  const PGeometry::PDynamicMeshFence&) override
    {
        // The fence is ignored, so m_generated counts calls through both entry points.
        return generate(segment, preprocess, blocks, indices);
    }
    PResult waitForJob(PGeometry::PDynamicMeshJob*) override { return PRESULT_OK; }

    uint32_t m_generated = 0;
    PPreprocessRingBufferBlock* m_preprocess = nullptr;
};

// An instance whose draws need a preprocess block, laid out with the given result.
struct PreprocessingInstance : PDynamicMeshInstance {
    using PDynamicMeshInstance::PDynamicMeshInstance;
    // A size other than zero makes the draw request a block and call preprocess().
    uint32_t getPreprocessSize(const PMeshDrawRecord*) override { return 64; }
    PResult preprocess(PPreprocessRingBufferBlock* block, const PMeshDrawRecord*) override
    {
        // Remembered even if the layout is then reported as failed, so a test can check what
        // became of the block.
        m_block = block;
        return m_result;
    }
    PResult m_result = PRESULT_OK;
    PPreprocessRingBufferBlock* m_block = nullptr;
};

struct DynamicFixture : ExecutorFixture {
    TriangleMesh m_dynamic;
    // Declared after m_dynamic, so the instance is destroyed before the mesh it refers to.
    std::unique_ptr<PDynamicMeshInstance> m_dynamicInstance;
    PGeometry::PVertexStream m_streams[1];

    void SetUp() override
    {
        ExecutorFixture::SetUp();
        setPasses(1);
        m_streams[0].m_renderDataType = &m_position;
        m_streams[0].m_type = 1; // two floats
        ASSERT_EQ(m_dynamic.m_dynamicStreams.resize(1), PRESULT_OK);
        m_dynamic.m_dynamicStreams[0] = m_streams[0];
        ASSERT_EQ(m_dynamic.m_segments.resize(1), PRESULT_OK);
        m_dynamic.m_segments[0].m_streamCount = 1;
        m_dynamic.m_segments[0].m_elementCount = 3;
        m_dynamicInstance = std::make_unique<PDynamicMeshInstance>(&m_dynamic);
        m_instance->m_dynamicMeshInstance = m_dynamicInstance.get();
        // No indices, so the draws of these tests appear as glDrawArrays and not as
        // glDrawElements.
        m_mesh.m_meshSegments[0].m_indexData.m_elementCount = 0;
        m_device.m_vertexStreamBuffers[0] = 21;
        m_device.m_vertexStreamBuffers[1] = 22;
    }
    void TearDown() override
    {
        // Detached before the base teardown. A test may have put a local instance here, which no
        // longer exists at this point.
        m_instance->m_dynamicMeshInstance = nullptr;
        ExecutorFixture::TearDown();
    }
};

TEST_F(DynamicFixture, AGeneratedTriangleIsPlacedInTheMappedStreamBuffersAndDrawnWithItsCount)
{
    ASSERT_EQ(draw(), PRESULT_OK);
    const PRenderCommand& r = *draws().at(0);
    ASSERT_EQ(getDrawDynamicMesh(r), &m_dynamic);
    PGeometry::PDataBlockGL* block = getDrawTransientBlocks(r);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->m_mapState, 4) << "placed on the render thread";
    // The record says 4 and the generator's segment 3; the draw call below has to use 3.
    EXPECT_EQ(getDrawElementCount(r), 4u) << "the record keeps the mesh segment's own count";
    execute();
    EXPECT_EQ(m_dynamic.m_generated, 1u);
    bool drawn = false;
    for (const GLRecorder::Call& call : m_gl.take())
        if (call.m_name == "glDrawArrays") {
            // The arguments of glDrawArrays are mode, first and count, so index 2 is the count.
            EXPECT_EQ(call.m_arguments.at(2), 3.0) << "the generated count";
            drawn = true;
        }
    EXPECT_TRUE(drawn);
}

TEST_F(DynamicFixture, GeneratedDataLargerThanTheStreamBuffersIsSkippedInsteadOfStallingTheRange)
{
    // 1048576 elements of two floats, 8 bytes each.
    m_dynamic.m_segments[0].m_elementCount = 1u << 20; // 8 MB of positions
    ASSERT_EQ(draw(), PRESULT_OK);
    // Recorded behind the oversized draw, so its GL call shows that execution got past the draw.
    ASSERT_EQ(m_renderer->setViewport(0, 0, 2, 2), PRESULT_OK);
    execute();
    EXPECT_EQ(m_dynamic.m_generated, 0u);
    EXPECT_EQ(m_tty.count("does not fit the stream buffers"), 1u);
    const std::vector<std::string> names = m_gl.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "glDrawArrays"), 0);
    EXPECT_NE(std::find(names.begin(), names.end(), "glViewport"), names.end()) << "the range went on";
    // A skipped draw returns the uses its recording took, just like one that was drawn.
    EXPECT_EQ(sceneWideCount(), 0);
    EXPECT_EQ(textureCount(), 0);
}

TEST_F(DynamicFixture, AnInstancedDrawWithoutGeneratedInstanceDataIsSkipped)
{
    ASSERT_EQ(draw(), PRESULT_OK);
    PRenderCommand copy = *draws().at(0);
    copy.m_kind = PRENDER_COMMAND_DRAW_INSTANCED;
    // Asks for the instance count from the generated data, which TriangleMesh does not provide.
    copy.set(kDrawArgumentInstanceCount, kInstanceCountFromGeneratedData);
    // The copy gives back uses when it is executed, and so does the original later. The copy
    // therefore takes its own set first.
    PDrawUseCounts::ofDraw(copy).change(1);
    executeRenderCommands(&copy, &copy + 1);
    EXPECT_EQ(m_tty.count("Instanced dynamic mesh draw not drawn"), 1u);
    const std::vector<std::string> names = m_gl.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "glDrawArrays"), 0);
}

// A preprocess block goes back to the ring once nobody will wait for it: when its layout failed (the generator
// then gets none) and when the generator started no job for it.
struct PreprocessLayouts : DynamicFixture, testing::WithParamInterface<PResult> {};

TEST_P(PreprocessLayouts, APreprocessBlockWithoutAJobGoesBackToTheRing)
{
    PreprocessingInstance preprocessing(&m_dynamic);
    preprocessing.m_result = GetParam();
    m_instance->m_dynamicMeshInstance = &preprocessing;
    ASSERT_EQ(draw(), PRESULT_OK);
    // The block is already handed out at recording; the generator runs later, in execute().
    ASSERT_NE(preprocessing.m_block, nullptr);
    execute();
    // A failed layout does not stop the generation; the generator is called once in both cases and
    // just gets no block.
    EXPECT_EQ(m_dynamic.m_generated, 1u);
    EXPECT_EQ(m_dynamic.m_preprocess, GetParam() == PRESULT_OK ? preprocessing.m_block : nullptr);
    // Zero in both cases: nobody holds the block any more, so the ring can use it again.
    EXPECT_EQ(preprocessing.m_block->m_busy.load(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PreprocessLayouts, testing::Values(PRESULT_OK, PRESULT_INVALID_ARGUMENT),
                         [](const testing::TestParamInfo<PResult>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique.
                             return info.param == PRESULT_OK ? std::string("LaidOut") : std::string("LayoutFailed");
                         });

} // namespace
