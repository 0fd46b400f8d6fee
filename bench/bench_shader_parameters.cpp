// Setting a pass's material parameters (ten vec4 uniforms, two textures with their samplers) from a capture
// buffer through the shader layer, against the same GL calls made directly. Goal: at most 1.5x.

#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/BenchGLDevice.h"
#include "engine/gl/PCgRuntimeGL.h"
#include "engine/gl/PDrawCommandArguments.h"
#include "engine/gl/PDrawContext.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PShaderFragmentProgram.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PShaderPass.h"
#include "engine/rendering/PTexture2D.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// Measures what the shader layer adds to the cost of setting uniforms and textures. Setup writes
// ten vec4 values and two texture records into one capture buffer, gives the pass the offsets
// where they lie, and binds the program. One benchmark then has the pass read the buffer through
// its location tables. The other reads the same uniform bytes and makes the GL calls itself, using
// the program name and locations that Setup looked up. Both hold the render-context lock and draw
// nothing.
constexpr uint32_t kUniforms = 10;
constexpr uint32_t kTextures = 2;

// The uniform names follow the pattern that Setup prints, u0 to u9 and t0 to t1, and the
// expression uses each one so that none is dropped as inactive when the program is linked.
const char* const kSource = R"(#version 410 compatibility
uniform vec4 u0; uniform vec4 u1; uniform vec4 u2; uniform vec4 u3; uniform vec4 u4;
uniform vec4 u5; uniform vec4 u6; uniform vec4 u7; uniform vec4 u8; uniform vec4 u9;
uniform sampler2D t0; uniform sampler2D t1;
void main()
{
    gl_FragColor = u0 + u1 + u2 + u3 + u4 + u5 + u6 + u7 + u8 + u9 + texture(t0, vec2(0.5)) + texture(t1, vec2(0.5));
}
)";

struct Setup {
    BenchGLDevice m_device{"shader parameters"};
    PString m_code;
    PShaderFragmentProgram m_program{m_code};
    PShaderPass m_pass;
    PShaderParameterDefinitionGL m_definitions[kUniforms + kTextures];
    PShaderParameterCaptureBufferLocationType m_uniformLocations[kUniforms];
    PShaderParameterCaptureBufferLocationType m_textureLocations[kTextures];
    PTexture2D m_textures[kTextures];
    PTextureBufferGL m_slots[kTextures];
    PSamplerState m_samplers[kTextures];
    // Holds 240 bytes: a 16-byte head that starts with the total size, ten 16-byte vectors from
    // offset 16, and two 32-byte texture slots at 176 and 208. The alignment matters because
    // texture records are written in place through a cast pointer.
    alignas(16) uint8_t m_material[16 + kUniforms * 16 + kTextures * 32] = {};
    PRenderCommand m_draw{};
    PDrawContext m_context;
    // The direct baseline: the linked program, its uniform locations, the texture names and sampler objects.
    GLuint m_glProgram = 0;
    GLint m_locations[kUniforms] = {};
    PFNGLPROGRAMUNIFORM4FVPROC m_programUniform4fv = nullptr;

    Setup()
    {
        PRenderContextLock hold;
        PRenderInterface& device = PRenderInterface::getInstance();
        m_context.m_renderInterface = &device;
        m_code.set(kSource);
        m_program.m_source.m_profile = PShaderSource::kUnknownProfile;
        char name[8];
        for (uint32_t i = 0; i < kUniforms + kTextures; ++i) {
            // Uniforms come first and textures after them, numbered from 0 again: i = 9 prints u9
            // and i = 11 prints t1.
            std::snprintf(name, sizeof(name), i < kUniforms ? "u%u" : "t%u", i < kUniforms ? i : i - kUniforms);
            m_definitions[i].m_name.set(name);
            m_definitions[i].m_parameterType = i < kUniforms ? 65 : 66;
        }
        m_program.m_paramsAndStreams.m_parameterDefinitions.setExternal(m_definitions, kUniforms + kTextures);
        // The pass now points at another member of this same object, so a copied or moved Setup
        // would still refer to the old one.
        m_pass.m_fragmentProgram = &m_program;

        const uint32_t size = sizeof(m_material);
        std::memcpy(m_material, &size, 4);
        for (uint32_t i = 0; i < kUniforms; ++i) {
            m_uniformLocations[i].m_offset = uint16_t(16 + i * 16);
            m_uniformLocations[i].m_type = 3;
            const float value[4] = {float(i), 0.5f, 0.25f, 1.0f};
            std::memcpy(m_material + 16 + i * 16, value, sizeof(value));
        }
        const PGLFunctions& f = gl();
        const uint8_t texel[4] = {10, 20, 30, 255};
        for (uint32_t i = 0; i < kTextures; ++i) {
            f.m_glGenTextures(1, &m_slots[i].m_glTexture);
            f.m_glBindTexture(GL_TEXTURE_2D, m_slots[i].m_glTexture);
            f.m_glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
            m_textures[i].m_buffers.setExternal(&m_slots[i], 1);
            m_textures[i].m_target = GL_TEXTURE_2D;
            m_samplers[i].setMinFilter(PSamplerStateBase::PSAMPLERSTATE_FILTER_NEAREST);
            m_samplers[i].create();
            const uint32_t offset = 16 + kUniforms * 16 + i * 32;
            m_textureLocations[i].m_offset = uint16_t(offset);
            // The record is laid over the buffer's bytes and holds pointers to the sampler and the
            // texture, so those must live as long as the buffer is used.
            auto* record = reinterpret_cast<PShaderParameterCaptureBufferTexture2D*>(m_material + offset);
            record->m_parameterType = 66;
            record->m_samplerState = &m_samplers[i];
            record->m_texture = &m_textures[i];
        }
        m_pass.m_fragmentParameterLocation.m_parameterLocations.setExternal(m_uniformLocations, kUniforms);
        m_pass.m_fragmentParameterLocation.m_parameterCount[kFrequencyMaterial] = kUniforms;
        m_pass.m_fragmentTexParameterLocation.m_parameterLocations.setExternal(m_textureLocations, kTextures);
        m_pass.m_fragmentTexParameterLocation.m_parameterCount[kFrequencyMaterial] = kTextures;
        m_draw.m_kind = PRENDER_COMMAND_DRAW;
        m_draw.set<PShaderPassGL*>(kDrawArgumentPass, &m_pass);
        // The draw's capture buffers are indexed by frequency, so the material buffer goes into
        // the slot that many past the first.
        m_draw.set<const uint8_t*>(kDrawArgumentFirstCaptureBuffer + kFrequencyMaterial, m_material);
        m_pass.bindPrograms(m_context);
        // Without a built program the timed calls would have nothing to set, so the run ends here.
        if (!m_program.m_binding.isBuilt()) {
            std::fprintf(stderr, "the benchmark's program did not build\n");
            std::exit(1);
        }

        // The same program as GL knows it, from the bound pipeline.
        GLint pipeline = 0;
        // The direct path needs the plain GL program, which is taken from the pipeline that
        // bindPrograms has just bound, so this has to come after the bind.
        f.m_glGetIntegerv(GL_PROGRAM_PIPELINE_BINDING, &pipeline);
        auto* context = m_device.m_context.get();
        auto getPipeline =
            reinterpret_cast<PFNGLGETPROGRAMPIPELINEIVPROC>(context->getProcAddress("glGetProgramPipelineiv"));
        auto getLocation =
            reinterpret_cast<PFNGLGETUNIFORMLOCATIONPROC>(context->getProcAddress("glGetUniformLocation"));
        m_programUniform4fv =
            reinterpret_cast<PFNGLPROGRAMUNIFORM4FVPROC>(context->getProcAddress("glProgramUniform4fv"));
        GLint program = 0;
        getPipeline(GLuint(pipeline), GL_FRAGMENT_SHADER, &program);
        m_glProgram = GLuint(program);
        for (uint32_t i = 0; i < kUniforms; ++i) {
            std::snprintf(name, sizeof(name), "u%u", i);
            m_locations[i] = getLocation(m_glProgram, name);
        }
    }
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

void BM_PassParametersThroughTheLayer(benchmark::State& state)
{
    Setup& s = setup();
    PRenderContextLock hold;
    for (auto _ : state) {
        s.m_pass.setParameters(s.m_context, s.m_draw, kFrequencyMaterial);
        s.m_pass.setTextureParameters(s.m_context, s.m_draw, kFrequencyMaterial);
    }
    // Outside the timed loop, as in the direct version: the figures are the cost of issuing the
    // calls, without a wait for GL to finish them.
    gl().m_glFinish();
}
BENCHMARK(BM_PassParametersThroughTheLayer);

void BM_SameGLCallsDirectly(benchmark::State& state)
{
    Setup& s = setup();
    PRenderContextLock hold;
    const PGLFunctions& f = gl();
    for (auto _ : state) {
        // Reads the bytes that Setup wrote for the layer, at the same offsets, so both paths work
        // from equal values.
        for (uint32_t i = 0; i < kUniforms; ++i)
            s.m_programUniform4fv(s.m_glProgram, s.m_locations[i], 1,
                                  reinterpret_cast<const float*>(s.m_material + s.m_uniformLocations[i].m_offset));
        for (uint32_t i = 0; i < kTextures; ++i) {
            // glActiveTexture picks the unit that glBindTexture then works on, while glBindSampler
            // is given the unit as an argument.
            f.m_glActiveTexture(GL_TEXTURE0 + i);
            f.m_glBindTexture(GL_TEXTURE_2D, s.m_slots[i].m_glTexture);
            f.m_glBindSampler(i, s.m_samplers[i].m_glSampler);
        }
    }
    f.m_glFinish();
}
BENCHMARK(BM_SameGLCallsDirectly);

} // namespace
