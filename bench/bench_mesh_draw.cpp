// Drawing 10,000 one-segment textured quads with an effect from the shader-cluster builder. Goals: recording
// costs at most 5x copying the draws' record and buffer bytes; executing costs at most 1.5x issuing the same
// draws with their per-draw uniform and attribute updates by hand.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchGLDevice.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/core/objects/PCamera.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/core/semantics/PNamedSemantic.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/gl/PDrawContext.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PPreprocessRingBuffer.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PMaterialSet.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PMeshSegment.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PShaderVertexProgram.h"
#include "tests/tools/shaders/ShaderTestSupport.h"
#include "tools/shaders/ShaderClusterBuilder.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using kvo::Vectormath::Scalar::Aos::Matrix4;
using kvo::Vectormath::Scalar::Aos::Vector4;

namespace {

// Times how long a batch of textured quads takes to record and to execute through the renderer,
// beside plain copies and direct GL calls doing comparable work. One shared Setup builds the
// effect from text, loads it, makes a material, a mesh and an instance per quad, and then runs
// warm-up frames. record() fills the rings and execute() submits them, and the benchmarks put the
// clock around one or the other. The copying baselines take their size from m_bytesPerDraw, which
// record() measures, and the hand-written one uses the matrices and vertex buffer of the same
// Setup.
constexpr uint32_t kQuads = 10000;
// Rings large enough that a whole batch of quads lies in one segment: no submit inside the timing.
constexpr uint32_t kDataRing = 64u << 20;
constexpr uint32_t kCommandRing = 32u << 20;

// The names here tie several places together: the parameter and stream names are the GLSL
// identifiers in the two sources below, and the pass name is the one m_passType carries. Renaming
// one side alone breaks the match.
const char* const kDescription = R"(effect Shaders/Quad.cgfx
switches ORTHO_CAMERA
param modelviewproj modelviewproj float4x4
param diffuse texture none
stream position Vertex float3
stream uv ST float2
pass QV_BlendNormal
  vertex quad.vert
  fragment quad.frag
  depth_test off
)";
const char* const kVertex = "#version 120\n"
                            "attribute vec3 position;\n"
                            "attribute vec2 uv;\n"
                            "uniform mat4 modelviewproj;\n"
                            "varying vec2 texcoord;\n"
                            "void main() { texcoord = uv; gl_Position = modelviewproj * vec4(position, 1.0); }\n";
const char* const kFragment = "#version 120\n"
                              "uniform sampler2D diffuse;\n"
                              "varying vec2 texcoord;\n"
                              "void main() { gl_FragColor = texture2D(diffuse, texcoord); }\n";

struct Setup {
    // Declared first, so the GL device is constructed before the other members and destroyed after
    // them.
    BenchGLDevice m_device{"mesh draw"};
    PSceneRenderPassType m_passType{"QV_BlendNormal", 0};
    PCluster m_cluster;
    PEffectVariant* m_variant = nullptr;
    PMaterial* m_material = nullptr;
    PGeometry::PMaterialSet m_materials;
    PGeometry::PMesh m_mesh;
    std::vector<std::unique_ptr<PMeshInstance>> m_instances;
    std::vector<PWorldMatrix> m_places;
    std::vector<Matrix4> m_modelViewProjections;
    PCamera m_camera;
    PRenderContext m_context;
    std::unique_ptr<PRenderer> m_renderer;
    uint8_t* m_storage = nullptr;
    // Half a megabyte inside the object itself, so a Setup belongs in static storage and not on a
    // thread's stack.
    alignas(16) uint8_t m_preprocess[524288];
    uint32_t m_bytesPerDraw = 0;

    Setup()
    {
        prepareShaderTools();
        ShaderTool::ShaderDescription description;
        std::string error;
        std::vector<uint8_t> file;
        // Serves the shader sources from memory: the vertex source for quad.vert, the fragment
        // source for other names, and success in both cases.
        const auto files = [](const std::string& name, std::string& text) {
            text = name == "quad.vert" ? kVertex : kFragment;
            return true;
        };
        if (!ShaderTool::ShaderDescriptionParser::parse(kDescription, "quad.shader", files, description, error) ||
            !ShaderTool::ShaderClusterBuilder::build(description, file, error))
            fail(error.c_str());
        PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
        if (PSerialization::PBinary::loadCluster(reader, m_cluster) != PRESULT_OK)
            fail("the effect cluster does not load");
        // The first object of the effect list supplies its first variant. With no such list
        // m_variant stays null, and the material check below ends the program.
        for (PInstanceList* list : m_cluster.getInstanceLists())
            if (list->getClass() == getTypeDescriptor<PEffect>())
                m_variant = objectFromReflected<PEffect>(list->getObject(0))->m_effectVariants[0];
        m_material = m_variant ? m_variant->createMaterial(&m_cluster) : nullptr;
        if (!m_material)
            fail("no material");
        PMaterial* one = m_material;
        m_materials.m_materials.setStorage(m_materials.m_materials.allocateCopy(1, &one), 1);

        if (m_mesh.m_meshSegments.resize(1) != PRESULT_OK)
            fail("no segment");
        PGeometry::PMeshSegment& segment = m_mesh.m_meshSegments[0];
        segment.m_primitiveType = 3;
        segment.m_vertexData.resize(1);
        PGeometry::PDataBlockGL& block = segment.m_vertexData[0];
        // A vertex takes 20 bytes: three position floats at offset 0 and two texture floats at
        // offset 12. The baseline by hand repeats these numbers in its attribute pointers, so a
        // change here has to be made there too.
        block.setLayout(20, 4, 2);
        block.m_streams[0].m_renderDataType = PNamedSemanticValues<PGeometry::PRenderDataType>::find("Vertex");
        block.m_streams[0].m_type = 2;
        block.m_streams[1].m_renderDataType = PNamedSemanticValues<PGeometry::PRenderDataType>::find("ST");
        block.m_streams[1].m_type = 1;
        block.m_streams[1].m_offset = 12;
        // Sized in full before the loop takes the address of an element, since growing the vector
        // later would leave the instances with dangling pointers.
        m_places.resize(kQuads);
        m_camera.m_viewProjectionMatrix = Matrix4::orthographic(0, 64, 0, 64, -1, 1);
        for (uint32_t i = 0; i < kQuads; ++i) {
            // Each quad in its own place, so that every draw has its own matrix to send.
            Matrix4 place = Matrix4::identity();
            // Column from the remainder, row from the quotient: quad 65 goes to (1, 1). The grid
            // has 4096 places, so quad 4096 is back at (0, 0), but neighbours in the drawing order
            // still differ.
            place.setCol(3, Vector4{float(i % 64), float(i / 64 % 64), 0, 1});
            m_places[i].m_matrix = PMatrix4x3(place);
            // Kept under the quad's own index for BM_SameDrawsByHand, which sends these products
            // without working them out inside its timed loop.
            m_modelViewProjections.push_back(Matrix4::multiplyAffine(m_camera.m_viewProjectionMatrix, place));
            m_instances.push_back(std::make_unique<PMeshInstance>(&m_mesh));
            m_instances.back()->setMesh(&m_mesh);
            m_instances.back()->m_localToWorldMatrix = &m_places[i];
        }

        PPreprocessRingBuffer::getInstance().initialize(m_preprocess, sizeof m_preprocess);
        m_storage = static_cast<uint8_t*>(std::aligned_alloc(16, kDataRing + kCommandRing));
        m_renderer = std::make_unique<PRenderer>(&m_context);
        if (m_renderer->initialize(m_storage, kDataRing, kCommandRing) != PRESULT_OK)
            fail("the renderer does not start");
        static const float quad[4][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}, {1, 1, 0, 1, 1}};
        m_renderer->createVertexBuffers(&block);
        m_renderer->uploadVertexData(&block, quad, sizeof quad);
        m_renderer->submit();
        m_renderer->setCamera(&m_camera);
        m_renderer->m_sceneRenderPassType = &m_passType;
        // Frames until the rings have gone round twice, not waited for: every benchmark starts with the rings'
        // pages present and the driver's heap grown to hold frames in flight, whichever runs first. Without it
        // the figures depend on what ran before: the driver's heap grows and is trimmed again every frame.
        const uint32_t frames = 2 * (kDataRing + kCommandRing) / (kQuads * 344) + 1;
        // Worked through: 2 * 100,663,296 ring bytes over 10,000 * 344 bytes a frame is 58 after
        // rounding down, and the 1 added makes 59 frames.
        for (uint32_t i = 0; i < frames; ++i) {
            record();
            execute();
        }
        PRenderContextLock hold;
        gl().m_glFinish();
    }

    [[noreturn]] static void fail(const char* what)
    {
        std::fprintf(stderr, "mesh draw benchmark: %s\n", what);
        std::exit(1);
    }

    // Records the quads into the open pass; the data bytes they took.
    void record()
    {
        m_renderer->beginRendering(0);
        // Read after beginRendering and again before endRendering, so what those two calls put
        // into the ring is left out of the per-draw figure.
        const uint8_t* before = m_renderer->getDataRing().m_cursor;
        for (uint32_t i = 0; i < kQuads; ++i)
            m_renderer->renderMeshInstance(m_instances[i].get(), &m_materials);
        // Data bytes are averaged over the quads, rounding down, and the command record is added:
        // 2,400,000 data bytes would give 240 plus sizeof(PRenderCommand). The pointer difference
        // is meaningful as long as the cursor does not wrap during the batch, which is why the
        // rings have to be large.
        m_bytesPerDraw = uint32_t(m_renderer->getDataRing().m_cursor - before) / kQuads + sizeof(PRenderCommand);
        m_renderer->endRendering();
    }
    void execute() { m_renderer->submit(); }
};

Setup& setup()
{
    // Built on the first call and shared by the benchmarks from then on, so the shader build and
    // the warm-up frames are paid for once and outside the timed loops.
    static Setup s;
    return s;
}

void BM_RecordQuads(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        s.record();
        state.PauseTiming();
        // Finished before the next recording: the driver's threads would otherwise draw on the recording's cores.
        s.execute();
        {
            PRenderContextLock hold;
            gl().m_glFinish();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kQuads);
    state.counters["bytes/draw"] = s.m_bytesPerDraw;
}
BENCHMARK(BM_RecordQuads)->Unit(benchmark::kMillisecond);

// The baseline of the recording: the same bytes per draw copied into a ring.
void BM_CopyRecordAndBufferBytes(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.m_bytesPerDraw)
        s.record(), s.execute();
    const uint32_t bytes = s.m_bytesPerDraw;
    std::vector<uint8_t> source(bytes, 1);
    std::vector<uint8_t> ring(size_t(bytes) * kQuads);
    for (auto _ : state) {
        uint8_t* cursor = ring.data();
        for (uint32_t i = 0; i < kQuads; ++i) {
            std::memcpy(cursor, source.data(), bytes);
            cursor += bytes;
        }
        benchmark::DoNotOptimize(ring.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kQuads);
}
BENCHMARK(BM_CopyRecordAndBufferBytes)->Unit(benchmark::kMillisecond);

// The same copying into a buffer as large as the renderer's two rings, the cursor going on from frame to frame
// as theirs do: the first store to each line misses the cache, as the recording's do.
void BM_CopyRecordAndBufferBytesIntoRingSizedBuffer(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.m_bytesPerDraw)
        s.record(), s.execute();
    const uint32_t bytes = s.m_bytesPerDraw;
    std::vector<uint8_t> source(bytes, 1);
    std::vector<uint8_t> ring(size_t(kDataRing) + kCommandRing);
    const size_t frameBytes = size_t(bytes) * kQuads;
    size_t offset = 0;
    for (auto _ : state) {
        // Starts over when a whole frame no longer fits, so a frame's copy is contiguous and
        // inside the buffer. At 344 bytes a draw a frame is 3,440,000 bytes: 29 fit in 96 MiB, and
        // the thirtieth goes back to the start.
        if (offset + frameBytes > ring.size())
            offset = 0;
        uint8_t* cursor = ring.data() + offset;
        for (uint32_t i = 0; i < kQuads; ++i) {
            std::memcpy(cursor, source.data(), bytes);
            cursor += bytes;
        }
        offset += frameBytes;
        benchmark::DoNotOptimize(ring.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kQuads);
}
BENCHMARK(BM_CopyRecordAndBufferBytesIntoRingSizedBuffer)->Unit(benchmark::kMillisecond);

void BM_ExecuteQuads(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        s.record();
        state.ResumeTiming();
        s.execute();
        // Taken after execute() and released at the end of the iteration, before the next
        // record(). The wait below is timed, so GL work still queued when submit returns is
        // counted too.
        PRenderContextLock hold;
        gl().m_glFinish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kQuads);
}
BENCHMARK(BM_ExecuteQuads)->Unit(benchmark::kMillisecond);

// The baseline of the execution: the pass bound once, then per quad its matrix, its two attribute pointers and
// the draw, as GL calls made directly.
void BM_SameDrawsByHand(benchmark::State& state)
{
    Setup& s = setup();
    s.record();
    s.execute();
    PRenderContextLock hold;
    const PGLFunctions& f = gl();
    PShaderPass& pass = s.m_variant->m_sceneRenderPasses[0].m_shaders[0].m_passes[0];
    PDrawContext context;
    context.m_renderInterface = &PRenderInterface::getInstance();
    // Bound once outside the loop. The pipeline this leaves bound is then queried for its vertex
    // program, because uniform and attribute locations belong to a program and not to a pipeline.
    pass.bindPrograms(context);
    pass.applyRenderState(context);
    GLint pipeline = 0;
    f.m_glGetIntegerv(GL_PROGRAM_PIPELINE_BINDING, &pipeline);
    auto* glContext = s.m_device.m_context.get();
    auto getPipeline =
        reinterpret_cast<PFNGLGETPROGRAMPIPELINEIVPROC>(glContext->getProcAddress("glGetProgramPipelineiv"));
    auto getUniform = reinterpret_cast<PFNGLGETUNIFORMLOCATIONPROC>(glContext->getProcAddress("glGetUniformLocation"));
    auto getAttribute = reinterpret_cast<PFNGLGETATTRIBLOCATIONPROC>(glContext->getProcAddress("glGetAttribLocation"));
    auto setMatrix =
        reinterpret_cast<PFNGLPROGRAMUNIFORMMATRIX4FVPROC>(glContext->getProcAddress("glProgramUniformMatrix4fv"));
    auto attributePointer =
        reinterpret_cast<PFNGLVERTEXATTRIBPOINTERPROC>(glContext->getProcAddress("glVertexAttribPointer"));
    auto enableAttribute =
        reinterpret_cast<PFNGLENABLEVERTEXATTRIBARRAYPROC>(glContext->getProcAddress("glEnableVertexAttribArray"));
    GLint vertexProgram = 0;
    getPipeline(GLuint(pipeline), GL_VERTEX_SHADER, &vertexProgram);
    const GLint matrix = getUniform(GLuint(vertexProgram), "modelviewproj");
    const GLint position = getAttribute(GLuint(vertexProgram), "position");
    const GLint uv = getAttribute(GLuint(vertexProgram), "uv");
    const GLuint buffer = s.m_mesh.m_meshSegments[0].m_vertexData[0].m_buffers[0].m_glBuffer;
    // A location of -1 means that the linked program has no such active attribute. Cast to GLuint
    // it would be an index out of range, so it is skipped here and in the loop.
    if (position >= 0)
        enableAttribute(GLuint(position));
    if (uv >= 0)
        enableAttribute(GLuint(uv));
    for (auto _ : state) {
        for (uint32_t i = 0; i < kQuads; ++i) {
            // Writes to the named program directly, whichever is current. GL_FALSE fits the
            // column-major elements.
            setMatrix(GLuint(vertexProgram), matrix, 1, GL_FALSE, s.m_modelViewProjections[i].m_elements);
            // glVertexAttribPointer takes the buffer bound to GL_ARRAY_BUFFER at the moment it is
            // called, so the bind has to come first.
            f.m_glBindBuffer(GL_ARRAY_BUFFER, buffer);
            if (position >= 0)
                attributePointer(GLuint(position), 3, GL_FLOAT, GL_FALSE, 20, nullptr);
            if (uv >= 0)
                attributePointer(GLuint(uv), 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(uintptr_t(12)));
            f.m_glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        // Inside the timing, as in BM_ExecuteQuads, so that both figures include the wait.
        f.m_glFinish();
    }
    pass.unbindPrograms(context);
    state.SetItemsProcessed(int64_t(state.iterations()) * kQuads);
}
BENCHMARK(BM_SameDrawsByHand)->Unit(benchmark::kMillisecond);

} // namespace
