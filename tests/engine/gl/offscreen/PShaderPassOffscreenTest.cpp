/*
 * Draws small quads through a complete shader pass and checks single pixels of the result. The
 * fixture builds by hand what a loaded asset would supply: GLSL sources, parameter and stream
 * definitions, a material buffer, a light buffer with vertex stream records, a texture and a
 * sampler. A draw binds the programs, which builds them if needed, then applies the render state,
 * sets material values before light values, binds the streams, draws and restores the defaults.
 * The tests change the sources, options or records before their first successful bind, because
 * that is when the programs are built. Each test must hold a PRenderContextLock while it draws or
 * reads pixels.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/gl/PCgRuntimeGL.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PDefaultRenderStateGL.h"
#include "engine/gl/PDrawCommandArguments.h"
#include "engine/gl/PDrawContext.h"
#include "engine/gl/PGLDeviceFacts.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PShaderFragmentProgram.h"
#include "engine/rendering/PShaderParameterCaptureBufferStream.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PShaderPass.h"
#include "engine/rendering/PShaderVertexProgram.h"
#include "engine/rendering/PTexture2D.h"
#include "tests/engine/gl/offscreen/OffscreenWindow.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// Position at location 0, as the compatibility profile needs; SIZE comes from a compiler argument; the offset is a
// per-instance input (0 without instancing).
const char* const kVertexSource = R"(#version 410 compatibility
layout(location = 0) in vec2 position;
in vec2 offset;
layout(location = 0) out vec2 uv;
out gl_PerVertex { vec4 gl_Position; };
void vertexMain()
{
    uv = position * 0.5 + 0.5;
    gl_Position = vec4(position * SIZE + offset, 0.0, 1.0);
}
)";

// The sum is clamped when it is written to the 8-bit colour buffer. With the tint (0, 0, 1, 0),
// blue is therefore 255 wherever the quad is drawn, while red, green and alpha still show the
// texel.
const char* const kFragmentSource = R"(#version 410 compatibility
uniform vec4 tint;
uniform sampler2D map;
layout(location = 0) in vec2 uv;
void main()
{
    gl_FragColor = texture(map, uv) + tint;
}
)";

// Collects what the engine prints so that a test can count and search it. The text is copied into
// a string, so the caller's pointer need not outlive the call.
struct Messages : PTTYCallback {
    std::vector<std::string> m_texts;
    void print(int32_t, const char* text) override { m_texts.emplace_back(text); }
};

// A 64x64 window, a quad pass over a 2x2 texture (red, green / black, white, linear in the texture itself) whose
// sampler state asks for nearest sampling; the fragment adds a blue tint from the material buffer.
struct ShaderPassOffscreen : testing::Test {
    // Declared first and so destroyed last: the members below go while the window still exists.
    OffscreenWindow m_window;
    PRenderInterface* m_device = nullptr;
    PString m_vertexCode, m_fragmentCode, m_option, m_positionName, m_offsetName, m_tintName, m_mapName;
    std::unique_ptr<PShaderVertexProgram> m_vertex;
    std::unique_ptr<PShaderFragmentProgram> m_fragment;
    PShaderPass m_pass;
    // The arrays here and below are handed to the pass and the programs with setExternal(), which
    // refers to them in place. They have to live as long as the fixture and must not move.
    PShaderParameterDefinitionGL m_definitions[2];
    PString m_streamNames[2];
    PShaderParameterCaptureBufferLocation m_streamLocations[2];
    PShaderParameterCaptureBufferLocationType m_tintLocation, m_mapLocation;
    PTexture2D m_texture;
    PTextureBufferGL m_textureSlot;
    PSamplerState m_sampler;
    PGeometry::PDataBlockGL m_block;
    PGeometry::PDataBlockBufferGL m_ring{};
    PGeometry::PRenderDataType m_perVertex{"OffscreenPosition", false}, m_perInstance{"OffscreenOffset", true};
    PGeometry::PVertexStream m_positionStream, m_offsetStream;
    alignas(16) uint8_t m_material[64] = {};
    // A light capture buffer: its own size first, as in the material buffer, then one record for
    // each vertex stream. The stream locations hold the byte offsets of these records.
    struct Light {
        uint32_t m_size;
        uint32_t m_pad;
        PShaderParameterCaptureBufferStream m_records[2];
    } m_light{};
    PRenderCommand m_draw{};
    PDrawContext m_context;

    // The order matters: the window and interface come first, then the lock for the GL calls that
    // follow. The lock ends with this function and leaves the context released, so each test has
    // to take its own.
    void SetUp() override
    {
        ASSERT_TRUE(m_window.open("shader pass", 64, 64));
        m_device = &PRenderInterface::getInstance();
        m_context.m_renderInterface = m_device;
        PRenderContextLock hold;
        registerDefaultProfileOptions();
        m_vertexCode.set(kVertexSource);
        m_fragmentCode.set(kFragmentSource);
        m_vertex = std::make_unique<PShaderVertexProgram>(m_vertexCode);
        m_fragment = std::make_unique<PShaderFragmentProgram>(m_fragmentCode);
        // The program refers to this string and reads it only when it is built at the first bind.
        // A test can still change the size by setting the string again before it draws.
        m_option.set("-DSIZE=1.0");
        m_vertex->m_source.m_compileOptions.setExternal(&m_option, 1);
        m_vertex->m_source.m_entry.set("vertexMain");
        m_vertex->m_source.m_profile = m_fragment->m_source.m_profile = PShaderSource::kUnknownProfile;
        m_positionName.set("position");
        m_offsetName.set("offset");
        m_streamNames[0].set("position");
        m_streamNames[1].set("offset");
        // The index links a stream name with its location: entry 0 of m_streamLocations feeds
        // "position" and entry 1 feeds "offset".
        m_vertex->m_paramsAndStreams.m_streamDefinitions.setExternal(m_streamNames, 2);
        m_definitions[0].m_name.set("tint");
        m_definitions[0].m_parameterType = 65;
        m_definitions[1].m_name.set("map");
        // The same type number as in the texture record written to the material buffer below; the
        // two have to match.
        m_definitions[1].m_parameterType = 66;
        m_fragment->m_paramsAndStreams.m_parameterDefinitions.setExternal(m_definitions, 2);
        m_pass.m_vertexProgram = m_vertex.get();
        m_pass.m_fragmentProgram = m_fragment.get();
        m_pass.m_state.m_importantState = 0x4; // no depth test
        m_pass.m_state.m_flags &= ~PShaderPassStateGL::kDepthTest;

        // Material buffer: tint (0, 0, 1, 0) at 16, the texture record at 32.
        const uint32_t size = sizeof(m_material);
        // The buffer starts with its own size in bytes, here 64.
        std::memcpy(m_material, &size, 4);
        const float tint[4] = {0, 0, 1, 0};
        std::memcpy(m_material + 16, tint, sizeof(tint));
        m_tintLocation.m_offset = 16;
        m_tintLocation.m_type = 3;
        m_mapLocation.m_offset = 32;
        // Plain values and textures have separate location lists, each with a count for every
        // update frequency. Here both hold a single entry, at material frequency.
        m_pass.m_fragmentParameterLocation.m_parameterLocations.setExternal(&m_tintLocation, 1);
        m_pass.m_fragmentParameterLocation.m_parameterCount[kFrequencyMaterial] = 1;
        m_pass.m_fragmentTexParameterLocation.m_parameterLocations.setExternal(&m_mapLocation, 1);
        m_pass.m_fragmentTexParameterLocation.m_parameterCount[kFrequencyMaterial] = 1;

        const PGLFunctions& f = gl();
        // GL takes the first row as the bottom one, so red and green are the lower half of the
        // quad and black and white the upper. glReadPixels also counts from the bottom, so the
        // pixel checks need no flip.
        const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255};
        f.m_glGenTextures(1, &m_textureSlot.m_glTexture);
        f.m_glBindTexture(GL_TEXTURE_2D, m_textureSlot.m_glTexture);
        // The default minification filter expects mipmaps. With level 0 alone the texture would be
        // incomplete and would not sample its texels.
        f.m_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        f.m_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        f.m_glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        f.m_glBindTexture(GL_TEXTURE_2D, 0);
        m_texture.m_buffers.setExternal(&m_textureSlot, 1);
        m_texture.m_target = GL_TEXTURE_2D;
        m_sampler.setMinFilter(PSamplerStateBase::PSAMPLERSTATE_FILTER_NEAREST);
        m_sampler.setMagFilter(PSamplerStateBase::PSAMPLERSTATE_FILTER_NEAREST);
        auto* record = reinterpret_cast<PShaderParameterCaptureBufferTexture2D*>(m_material + 32);
        record->m_parameterType = 66;
        record->m_textureBufferIndex = 0;
        // The record keeps bare pointers, so the sampler and the texture have to outlive every
        // draw that uses this material buffer.
        record->m_samplerState = &m_sampler;
        record->m_texture = &m_texture;

        // One vertex buffer: the strip's four float2 positions at 0, then two float2 instance offsets at 32.
        const float vertices[] = {-1, -1, 1, -1, -1, 1, 1, 1, -0.5f, 0, 0.5f, 0};
        // 12 floats, or 48 bytes: 32 for the positions and 16 for the instance offsets.
        m_ring.m_glBuffer = m_device->createVertexBuffer(sizeof(vertices));
        auto* mapped = m_device->mapVertexBuffer(m_ring.m_glBuffer, GL_WRITE_ONLY);
        std::memcpy(mapped, vertices, sizeof(vertices));
        m_device->unmapVertexBuffer(m_ring.m_glBuffer);
        m_block.m_buffers.setExternal(&m_ring, 1);
        // The buffer was created outside the block, so the flag that marks the buffers as created
        // is set by hand.
        m_block.m_bufferFlags |= PGeometry::kDataBlockBuffersCreated;
        m_block.m_stride = 8;
        m_positionStream.m_renderDataType = &m_perVertex;
        m_positionStream.m_type = 1;
        // Both streams read the same block with the same stride of 8. What makes this one advance
        // per instance is its data type, and what makes it start at the offsets is m_offset.
        m_offsetStream.m_renderDataType = &m_perInstance;
        m_offsetStream.m_type = 1;
        m_offsetStream.m_offset = 32;
        m_light.m_size = sizeof(m_light);
        for (PShaderParameterCaptureBufferStream& record : m_light.m_records)
            record.m_slotIndex = 0; // the record's constructor leaves its bytes as they are
        m_light.m_records[0].m_dataBlock = &m_block;
        m_light.m_records[0].m_vertexStream = &m_positionStream;
        m_streamLocations[0].m_offset = uint16_t(offsetof(Light, m_records));
        // Only the position is connected at first; the instancing test adds the second location.
        m_pass.m_streamLocations.setExternal(m_streamLocations, 1);

        m_draw.m_kind = PRENDER_COMMAND_DRAW;
        m_draw.set<PShaderPassGL*>(kDrawArgumentPass, &m_pass);
        // Capture buffers are found by update frequency: the argument slot is the first capture
        // buffer slot plus the frequency.
        m_draw.set<const uint8_t*>(kDrawArgumentFirstCaptureBuffer + kFrequencyMaterial, m_material);
        m_draw.set<const uint8_t*>(kDrawArgumentFirstCaptureBuffer + kFrequencyLight,
                                   reinterpret_cast<const uint8_t*>(&m_light));
    }

    void TearDown() override
    {
        // Still null when the window did not open, in which case nothing below was created.
        if (!m_device)
            return;
        // The programs, the sampler and the texture are released before shutdown(), while the
        // interface and its context still work.
        m_vertex.reset();
        m_fragment.reset();
        m_sampler.release();
        {
            PRenderContextLock hold;
            gl().m_glDeleteTextures(1, &m_textureSlot.m_glTexture);
        }
        m_device->makeContextCurrent(); // the locks above left it released
        m_device->shutdown();
    }

    // Binds, sets the material and light buffers, draws (instanced with a count), and ends the pass.
    void draw(uint32_t instances)
    {
        // Alpha is cleared to 0 too, so a pixel that no quad covers reads as four zeros, while a
        // covered one has alpha 255.
        m_device->setClearColor(0, 0, 0, 0);
        m_device->clear(1);
        m_pass.bindPrograms(m_context);
        m_pass.applyRenderState(m_context);
        m_pass.setParameters(m_context, m_draw, kFrequencyMaterial);
        m_pass.setTextureParameters(m_context, m_draw, kFrequencyMaterial);
        m_pass.setParameters(m_context, m_draw, kFrequencyLight);
        m_pass.bindStreams(m_context, m_draw);
        if (instances)
            EXPECT_TRUE(m_device->drawArraysInstanced(3, 0, 4, instances));
        else
            EXPECT_TRUE(m_device->drawArrays(3, 0, 4));
        // Unbinding and restoring the defaults lets the next draw start from the state the render
        // state code assumes.
        m_pass.unbind(m_context, m_draw);
        restoreDefaultRenderState(m_context);
    }

    // Coordinates count from the lower left corner of the window. The caller must hold the
    // context.
    std::vector<uint8_t> pixel(int32_t x, int32_t y)
    {
        std::vector<uint8_t> rgba(4);
        gl().m_glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
};

using Bytes = std::vector<uint8_t>;

// The same quad is drawn twice, first with a sampler object and then with the device fact switched
// off, so that the sampler state has to reach the texture another way. Both must give nearest
// sampling although the texture itself asks for linear.
TEST_F(ShaderPassOffscreen, AQuadTakesItsTintAndNearestTexelsWithAndWithoutSamplerObjects)
{
    PRenderContextLock hold;
    const bool samplerObjects = glDeviceFacts().m_samplerObjects;
    ASSERT_TRUE(samplerObjects) << "Mesa has sampler objects";
    ASSERT_EQ(m_sampler.create(), PRESULT_OK);
    for (bool useSamplerObjects : {true, false}) {
        glDeviceFacts().m_samplerObjects = useSamplerObjects;
        draw(0);
        // The centre of pixel 8 is at 8.5 / 64 = 0.13 in both directions, inside the red texel.
        // The tint adds blue, which gives 255, 0, 255.
        EXPECT_EQ(pixel(8, 8), (Bytes{255, 0, 255, 255})) << useSamplerObjects;
        EXPECT_EQ(pixel(56, 8), (Bytes{0, 255, 255, 255})) << useSamplerObjects;
        EXPECT_EQ(pixel(8, 56), (Bytes{0, 0, 255, 255})) << useSamplerObjects;
        // The most telling pixel: 31.5 / 64 = 0.49 is still in the red texel for nearest sampling,
        // whereas linear sampling would mix all four texels almost equally.
        EXPECT_EQ(pixel(31, 31), (Bytes{255, 0, 255, 255})) << "nearest, no blend: " << useSamplerObjects;
        EXPECT_EQ(pixel(56, 56), (Bytes{255, 255, 255, 255})) << useSamplerObjects;
    }
    // The device facts are shared by the whole process, so the real value is put back for later
    // tests.
    glDeviceFacts().m_samplerObjects = samplerObjects;
    EXPECT_EQ(gl().m_glGetError(), GLenum(GL_NO_ERROR));
}

// With SIZE at 0.25 and offsets of -0.5 and 0.5, the quads span -0.75 to -0.25 and 0.25 to 0.75.
// In the 64-pixel window that is x from 8 to 24 and from 40 to 56, with y from 24 to 40 for both.
TEST_F(ShaderPassOffscreen, TwoInstancesWithTheirOffsetsDrawTwoQuads)
{
    PRenderContextLock hold;
    m_option.set("-DSIZE=0.25");
    m_light.m_records[1].m_dataBlock = &m_block;
    m_light.m_records[1].m_vertexStream = &m_offsetStream;
    // The second record lies directly after the first, so its offset is the first one's plus the
    // size of a record.
    m_streamLocations[1].m_offset = uint16_t(offsetof(Light, m_records) + sizeof(m_light.m_records[0]));
    m_pass.m_streamLocations.setExternal(m_streamLocations, 2);
    draw(2);
    // Only blue is compared, because the tint makes it 255 for every texel while red and green
    // depend on which texel is hit.
    EXPECT_EQ(pixel(16, 32)[2], 255) << "the left quad";
    EXPECT_EQ(pixel(48, 32)[2], 255) << "the right quad";
    // Pixel 32 lies in the gap between 24 and 40; if the offsets were not applied, both quads
    // would be centred on it.
    EXPECT_EQ(pixel(32, 32), (Bytes{0, 0, 0, 0})) << "nothing between them";
    EXPECT_EQ(pixel(16, 4), (Bytes{0, 0, 0, 0}));
}

// A failed build must leave the program unbuilt but still usable: once the source is corrected, an
// ordinary draw builds it and gives the right picture.
TEST_F(ShaderPassOffscreen, ASyntaxErrorFailsTheBuildAndTheNextBindTriesAgain)
{
    PRenderContextLock hold;
    Messages messages;
    PTTYCallback* previous = setTTYCallback(&messages);
    // The program refers to this string, so setting it changes the source that the next build
    // reads.
    m_fragmentCode.set("#version 410 compatibility\nvoid main() { this is not GLSL }\n");
    PShaderSource& source = m_fragment->m_source;
    EXPECT_EQ(m_fragment->m_binding.compileAndLoad(m_device->m_cgContext, source, kCgProgramFragment),
              PRESULT_UNKNOWN_ERROR);
    m_pass.bindPrograms(m_context);
    EXPECT_FALSE(m_fragment->m_binding.isBuilt());
    // The direct compile and the bind after it must print one message between them, not one each.
    ASSERT_EQ(messages.m_texts.size(), 1u) << "the listing once";
    EXPECT_NE(messages.m_texts[0].find("error"), std::string::npos) << messages.m_texts[0];
    m_pass.unbindPrograms(m_context);
    // Takes the error left by the failed build, so that it is not mistaken for one from the draw
    // below.
    takeCgError();

    m_fragmentCode.set(kFragmentSource);
    ASSERT_EQ(m_sampler.create(), PRESULT_OK);
    draw(0);
    EXPECT_TRUE(m_fragment->m_binding.isBuilt());
    EXPECT_EQ(pixel(56, 56), (Bytes{255, 255, 255, 255}));
    // The collector is a local object, so the earlier callback has to be back in place before this
    // function returns.
    setTTYCallback(previous);
}

} // namespace
