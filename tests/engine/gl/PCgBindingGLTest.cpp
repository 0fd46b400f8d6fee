/*
 * These tests drive shader passes against recorded Cg and GL calls and compare the logs as text.
 * The fixture joins a vertex and a fragment program into a pass, with a draw record that carries
 * the pass and its capture buffers. A test typically fills in definitions, binds the programs,
 * which builds them on first use, empties the logs and then checks what setting parameters,
 * binding streams or unbinding adds. The render device, the Cg error queue, the message callback
 * and the profile options outlive a test, so each test must leave them as it found them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/gl/PCgRuntimeGL.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PDrawCommandArguments.h"
#include "engine/gl/PDrawContext.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/rendering/PShaderFragmentProgram.h"
#include "engine/rendering/PShaderParameterCaptureBufferStream.h"
#include "engine/rendering/PShaderPass.h"
#include "engine/rendering/PShaderVertexProgram.h"
#include "tests/engine/gl/CgRecorder.h"
#include "tests/engine/gl/GLRecorder.h"

using namespace Quelm;
using namespace Quelm::PRendering;
namespace Cg = Platform::Cg;

namespace {

// The order matters, since argument lists are compared element by element.
const char* const kDefines[] = {"-DtexDepth2Dproj_precise=tex2Dproj", "-DtexDepth2D_precise=tex2D",
                                "-DtexDepth2Dproj=tex2Dproj", "-DtexDepth2D=tex2D"};

// Builds an expected argument list: the profile's own options, then the shared defines, then the
// shader's compile options.
std::vector<std::string> withDefines(std::vector<std::string> front, std::vector<std::string> back = {})
{
    front.insert(front.end(), std::begin(kDefines), std::end(kDefines));
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

// Collects printed messages so tests can count them; the text is copied, so the caller's buffer
// need not last.
struct Messages : PTTYCallback {
    std::vector<std::string> m_texts;
    void print(int32_t, const char* text) override { m_texts.emplace_back(text); }
};

// A pass with a vertex and a fragment program over the recorder, a draw record for it and the device's context.
struct CgFixture : testing::Test {
    // The recorders are declared first and so destroyed last: the members below them are torn down
    // while the recorded entry points are still in place.
    GLRecorder m_gl;
    CgRecorder m_cg;
    Messages m_messages;
    // This initialiser also installs the callback, so it has to follow m_messages, and it keeps
    // the old callback for the destructor.
    PTTYCallback* m_previousCallback = setTTYCallback(&m_messages);
    PRenderInterface& m_device = PRenderInterface::getInstance();
    PString m_code;
    PShaderVertexProgram m_vertex{m_code};
    PShaderFragmentProgram m_fragment{m_code};
    PShaderPass m_pass;
    PDrawContext m_context;
    PRenderCommand m_draw{};

    CgFixture()
    {
        registerDefaultProfileOptions();
        // An error left over from an earlier test would make this test's first build fail, so the
        // queue is drained first.
        while (Cg::cgGetError() != Cg::CG_NO_ERROR) {
        }
        m_code.set("void main() {}");
        m_device.m_cgContext = Cg::cgCreateContext();
        m_context.m_renderInterface = &m_device;
        // With an unknown profile the build picks the latest one the runtime supports, which the
        // tests see as 6150 for vertex and 7000 for fragment programs.
        m_vertex.m_source.m_profile = PShaderSource::kUnknownProfile;
        m_fragment.m_source.m_profile = PShaderSource::kUnknownProfile;
        m_pass.m_vertexProgram = &m_vertex;
        m_pass.m_fragmentProgram = &m_fragment;
        m_draw.m_kind = PRENDER_COMMAND_DRAW;
        // The explicit type stores the pointer as a PShaderPassGL*, not as the PShaderPass* that
        // &m_pass would deduce.
        m_draw.set<PShaderPassGL*>(kDrawArgumentPass, &m_pass);
    }
    ~CgFixture() override
    {
        Cg::cgDestroyContext(m_device.m_cgContext);
        // The device is a singleton that outlives the fixture, so it must not keep the destroyed
        // context; the callback goes back for the same reason.
        m_device.m_cgContext = nullptr;
        setTTYCallback(m_previousCallback);
    }

    void setCaptureBuffer(uint32_t frequency, const uint8_t* buffer)
    {
        // The draw record holds only the address, so the buffer must live until the last pass call
        // that reads it. Each frequency has its own slot, counted from the first capture-buffer
        // argument.
        m_draw.set<const uint8_t*>(kDrawArgumentFirstCaptureBuffer + frequency, buffer);
    }
    // Texts lent to string arrays (their storage stays the fixture's).
    PString m_texts[8];
    // Runs on across calls so that arrays get separate ranges: after a call with two texts, the
    // next array starts at m_texts[2]. A test can lend eight texts in total.
    uint32_t m_textsUsed = 0;
    void setStrings(PArray<PString>& array, std::vector<const char*> texts)
    {
        PString* first = m_texts + m_textsUsed;
        for (const char* text : texts)
            m_texts[m_textsUsed++].set(text);
        array.setExternal(first, uint32_t(texts.size()));
    }
};

TEST(CgProfileArguments, FillExactlyFromBothEndsAndRefuseShortArrays)
{
    registerDefaultProfileOptions();
    registerDefaultProfileOptions(); // a second registration adds nothing
    const char* arguments[8] = {};
    // The count includes the closing null: two words of the profile option, four defines and the
    // terminator make 7.
    ASSERT_EQ(countProfileArguments(6150), 7u);
    ASSERT_EQ(buildProfileArguments(6150, arguments, 7), PRESULT_OK);
    EXPECT_EQ(std::vector<std::string>(arguments, arguments + 6),
              withDefines({"-profileopts", "MaxLocalParams=256"}));
    EXPECT_EQ(arguments[6], nullptr);

    // These profiles have no option of their own, which leaves four defines and the terminator.
    for (uint32_t profile : {6146u, 6147u, 6148u, 6149u, 7000u}) {
        EXPECT_EQ(countProfileArguments(profile), 5u) << profile;
        ASSERT_EQ(buildProfileArguments(profile, arguments, 5), PRESULT_OK);
        EXPECT_EQ(std::vector<std::string>(arguments, arguments + 4), withDefines({})) << profile;
    }
    EXPECT_EQ(countProfileArguments(1234), 5u);
    EXPECT_EQ(addProfileOption(1234, nullptr), PRESULT_NOT_FOUND);
    // Four slots can't hold four defines and the null. Six can, but not the two option words as
    // well, so the next call fails too.
    EXPECT_EQ(buildProfileArguments(6150, arguments, 4), PRESULT_INSUFFICIENT_DATA);
    EXPECT_EQ(buildProfileArguments(6150, arguments, 6), PRESULT_INSUFFICIENT_DATA) << "the option does not fit";

    // A plain option goes to the back, before the defines.
    PCgProfileOption plain{nullptr, "-O1", 0, 1};
    ASSERT_EQ(addProfileOption(6149, &plain), PRESULT_OK);
    ASSERT_EQ(countProfileArguments(6149), 6u);
    ASSERT_EQ(buildProfileArguments(6149, arguments, 6), PRESULT_OK);
    EXPECT_EQ(std::vector<std::string>(arguments, arguments + 5), withDefines({"-O1"}));
    // The options are process-wide, so -O1 is cleared while plain is still alive, and the defaults
    // are put back for later tests.
    clearProfileOptions();
    registerDefaultProfileOptions();
}

TEST_F(CgFixture, ProgramsBuildWithTheirProfileArgumentsThenTheShadersOwn)
{
    setStrings(m_vertex.m_source.m_compileOptions, {"-DLIGHTS=2", "-DFOG"});
    m_pass.bindPrograms(m_context);
    ASSERT_EQ(m_cg.m_programs.size(), 2u);
    // The vertex program is built first, so it is program 1 and the fragment program is program 2
    // in the logs below.
    EXPECT_EQ(m_cg.m_programs[0].m_profile, 6150);
    EXPECT_EQ(m_cg.m_programs[0].m_arguments,
              withDefines({"-profileopts", "MaxLocalParams=256"}, {"-DLIGHTS=2", "-DFOG"}));
    EXPECT_EQ(m_cg.m_programs[1].m_profile, 7000);
    EXPECT_EQ(m_cg.m_programs[1].m_arguments, withDefines({}));
    EXPECT_EQ(m_cg.take(), (std::vector<std::string>{"createProgram 6150", "loadProgram 1", "enableProfile 6150",
                                                      "bindProgram 1", "createProgram 7000", "loadProgram 2",
                                                      "enableProfile 7000", "bindProgram 2"}));
    EXPECT_EQ(m_context.m_pass, &m_pass);
    EXPECT_EQ(m_context.m_vertexBinding, &m_vertex.m_binding);
    EXPECT_EQ(m_context.m_fragmentBinding, &m_fragment.m_binding);

    // A second bind enables and binds again but neither creates nor loads, because both bindings
    // are already built.
    m_pass.bindPrograms(m_context);
    EXPECT_EQ(m_cg.take(), (std::vector<std::string>{"enableProfile 6150", "bindProgram 1", "enableProfile 7000",
                                                      "bindProgram 2"}))
        << "built once";

    m_pass.unbind(m_context, m_draw);
    // The sequence update 1, update 2, update 2 comes three times, and all nine updates precede
    // the first unbindProgram.
    EXPECT_EQ(m_cg.take(), (std::vector<std::string>{"update 1", "update 2", "update 2", "update 1", "update 2",
                                                      "update 2", "update 1", "update 2", "update 2",
                                                      "unbindProgram 6150",
                                                      "disableProfile 6150", "unbindProgram 7000",
                                                      "disableProfile 7000"}));
    EXPECT_EQ(m_context.m_pass, nullptr);
    EXPECT_EQ(m_context.m_vertexBinding, nullptr);
    EXPECT_EQ(m_context.m_fragmentBinding, nullptr);
}

TEST_F(CgFixture, ProfilesTheRuntimeLacksFallBackToTheLatestOfTheKind)
{
    m_vertex.m_source.m_profile = 6148;
    m_fragment.m_source.m_profile = 6149;
    m_cg.m_unsupported = {Cg::CG_PROFILE_VERTEX_2};
    m_pass.bindPrograms(m_context);
    // The fallback also overwrites the requested profile in the source, so 6148 is gone from it
    // after the bind.
    EXPECT_EQ(m_vertex.m_source.m_profile, PShaderSource::kUnknownProfile);
    EXPECT_EQ(m_cg.m_programs[0].m_profile, 6150);
    EXPECT_EQ(m_vertex.m_binding.m_cgProfile, 6150u);
    EXPECT_EQ(m_cg.m_programs[1].m_profile, 6149) << "a supported profile stays";
    EXPECT_EQ(m_fragment.m_binding.m_cgProfile, 6149u);
}

TEST_F(CgFixture, FailedBuildsReportOnceAndBuildAgainAtTheNextBind)
{
    m_pass.m_fragmentProgram = nullptr;
    // The queued error stops the build before a program is created and is used up by it, so the
    // next bind tries again. It prints nothing, as the message count below shows.
    Cg::queueCgError(Cg::CG_INVALID_PARAMETER_ERROR);
    m_pass.bindPrograms(m_context);
    EXPECT_TRUE(m_cg.m_programs.empty()) << "a pending error fails one build";

    m_cg.m_failCompile = true;
    m_pass.bindPrograms(m_context);
    // The second bind compiles and fails again but adds no message: the report is given once,
    // while the attempt is repeated.
    m_pass.bindPrograms(m_context);
    EXPECT_FALSE(m_vertex.m_binding.isBuilt());
    ASSERT_EQ(m_messages.m_texts.size(), 1u);
    EXPECT_NE(m_messages.m_texts[0].find("0(3) : error: syntax"), std::string::npos) << m_messages.m_texts[0];

    m_cg.m_failCompile = false;
    m_cg.m_failLoad = true;
    // Drops the calls of the failed compiles so that the next list holds just the failed load.
    m_cg.take();
    m_pass.bindPrograms(m_context);
    // The loaded-and-failed program is destroyed, and the pass still goes on to enable a profile
    // and bind program 0, so a failed build leaves no earlier program in use.
    EXPECT_EQ(m_cg.take(), (std::vector<std::string>{"createProgram 6150", "loadProgram 1", "destroyProgram 1",
                                                      "enableProfile 6145", "bindProgram 0"}))
        << "a program that did not load is not kept";
    EXPECT_FALSE(m_vertex.m_binding.isBuilt());

    m_cg.m_failLoad = false;
    m_pass.bindPrograms(m_context);
    EXPECT_TRUE(m_vertex.m_binding.isBuilt());
    // Neither the failed load nor the later success adds to the one message.
    EXPECT_EQ(m_messages.m_texts.size(), 1u);
    while (Cg::cgGetError() != Cg::CG_NO_ERROR) {
    }
}

TEST_F(CgFixture, EntriesHoldStreamsThenUniformsThenTexturesInDefinitionOrder)
{
    m_cg.m_declared = {{"position", Cg::CG_GENERIC_ATTRIBUTE, 0, 0},
                       {"tint", Cg::CG_UNDEFINED, 0, 0},
                       {"map", Cg::CG_UNDEFINED, 0, GL_TEXTURE0 + 8},
                       {"world", Cg::CG_UNDEFINED, 0, 0}};
    auto& definitions = m_vertex.m_paramsAndStreams.m_parameterDefinitions;
    ASSERT_EQ(definitions.resize(4), PRESULT_OK);
    // Type 66 is the texture here: map is the second definition but lands in the last entry, and
    // tint, absent and world close up in front of it.
    const std::pair<const char*, uint8_t> declared[] = {{"tint", 65}, {"map", 66}, {"absent", 64}, {"world", 130}};
    for (uint32_t i = 0; i < 4; ++i) {
        definitions[i].m_name.set(declared[i].first);
        definitions[i].m_parameterType = declared[i].second;
    }
    definitions[0].m_arrayElementCount = 3;
    setStrings(m_vertex.m_paramsAndStreams.m_streamDefinitions, {"position", ""});
    m_pass.bindPrograms(m_context);

    const PCgBindingGL& binding = m_vertex.m_binding;
    ASSERT_EQ(binding.m_streamsAndParameters.getCount(), 6u) << "grown to hold every definition";
    // Both pointers lead into the array's own storage: two streams come first, three uniforms
    // follow, and the texture starts at index 5.
    EXPECT_EQ(binding.m_parameters, binding.m_streamsAndParameters.data() + 2);
    EXPECT_EQ(binding.m_textureParameters, binding.m_streamsAndParameters.data() + 5);
    const auto& e = binding.m_streamsAndParameters;
    EXPECT_EQ(e[0].m_register, 0u);
    EXPECT_EQ(e[0].m_shaderParameterType, 70);
    EXPECT_EQ(e[1].m_cgParameter, nullptr);
    EXPECT_EQ(e[1].m_register, 0xFFFFFFFFu);
    EXPECT_EQ(e[2].m_shaderParameterType, 65);
    EXPECT_EQ(e[2].m_elementCount, 3);
    // A definition that the program doesn't declare keeps its entry with a null parameter, so the
    // definitions behind it don't shift.
    EXPECT_EQ(e[3].m_cgParameter, nullptr) << "a name the program lacks";
    EXPECT_EQ(e[4].m_shaderParameterType, 130);
    EXPECT_EQ(e[5].m_register, uint32_t(GL_TEXTURE0 + 8));
    // As many scratch slots as there are parameter definitions, the texture included.
    ASSERT_EQ(binding.m_parameterScratch.getCount(), 4u);
    EXPECT_EQ(binding.m_parameterScratch[3], -1);
}

TEST_F(CgFixture, UniformsAreSetByTheirLocationTypeAndUnhandledTypesAreSkipped)
{
    m_pass.m_vertexProgram = nullptr;
    const char* names[] = {"a", "b", "c", "d", "m43", "m44", "i", "e"};
    auto& definitions = m_fragment.m_paramsAndStreams.m_parameterDefinitions;
    ASSERT_EQ(definitions.resize(8), PRESULT_OK);
    for (uint32_t i = 0; i < 8; ++i) {
        definitions[i].m_name.set(names[i]);
        // All eight definitions carry the same type; the setter is chosen by the type in the
        // location table below.
        definitions[i].m_parameterType = 64;
        m_cg.m_declared.push_back({names[i], Cg::CG_UNDEFINED, 0, 0});
    }
    definitions[7].m_arrayElementCount = 2;
    // Types 0 to 3, 48, 49, 50 and an array of two float2, in a material buffer of 1..n floats.
    const uint8_t types[] = {0, 1, 2, 3, 48, 49, 50, 1};
    const uint16_t offsets[] = {16, 16, 16, 16, 16, 16, 16, 32};
    auto& table = m_pass.m_fragmentParameterLocation;
    ASSERT_EQ(table.m_parameterLocations.resize(8), PRESULT_OK);
    for (uint32_t i = 0; i < 8; ++i) {
        table.m_parameterLocations[i].m_offset = offsets[i];
        table.m_parameterLocations[i].m_type = types[i];
    }
    table.m_parameterCount[kFrequencyMaterial] = 8;
    alignas(16) float buffer[32] = {};
    // The capture buffer begins with its own size in bytes, 128 here, written over the bits of the
    // first float.
    const uint32_t size = sizeof(buffer);
    std::memcpy(buffer, &size, 4);
    // Byte offset 16 is float 4, which holds 1, so the entries at 16 read 1, 2, 3, 4. Offset 32 is
    // float 8, where the two float2 elements of e read 5, 6 and 7, 8.
    for (int i = 4; i < 32; ++i)
        buffer[i] = float(i - 3);
    setCaptureBuffer(kFrequencyMaterial, reinterpret_cast<const uint8_t*>(buffer));
    m_pass.bindPrograms(m_context);
    m_cg.take();

    m_pass.setParameters(m_context, m_draw, kFrequencyMaterial);
    // The parameter named i has type 50: it gives a message instead of a call, and the walk goes
    // on to e.
    EXPECT_EQ(m_cg.take(), (std::vector<std::string>{"setParameter a 1 0 0 1", "setParameter b 2 0 0 1,2",
                                                      "setParameter c 3 0 0 1,2,3", "setParameter d 4 0 0 1,2,3,4",
                                                      "setMatrix m43 0 0 1", "setMatrix m44 0 0 1",
                                                      "setParameter e 2 0 2 5,6,7,8", "update 1", "update 1"}));
    ASSERT_EQ(m_messages.m_texts.size(), 1u);
    EXPECT_EQ(m_messages.m_texts[0], "Unhandled PTypeID (50) for setting Cg program parameter\n");

    m_pass.setParameters(m_context, m_draw, kFrequencySceneWide);
    EXPECT_EQ(m_cg.take(), (std::vector<std::string>{"update 1"})) << "no scene-wide buffer: nothing is set";

    // A run past the location table is not walked, and said once.
    table.m_parameterCount[kFrequencyMaterial] = 9;
    m_pass.setParameters(m_context, m_draw, kFrequencyMaterial);
    m_pass.setParameters(m_context, m_draw, kFrequencyMaterial);
    EXPECT_EQ(m_cg.take(), (std::vector<std::string>{"update 1", "update 1"}));
    EXPECT_EQ(m_messages.m_texts.size(), 2u);
}

// Streams of one vertex block in buffer 7: a per-vertex normal (float4 read as 3 components) and two per-instance
// streams in the same buffer, a float2 and a float behind its first component.
TEST_F(CgFixture, StreamsBindAsArraysOrInstanceNodesAndInstancesStepOneElementEach)
{
    m_pass.m_fragmentProgram = nullptr;
    PGeometry::PRenderDataType perVertex("CgTestNormal", false), perInstance("CgTestOffset", true);
    m_cg.m_declared = {{"normal", Cg::CG_NORMAL0, 2, 0},
                       {"offsetA", Cg::CG_GENERIC_ATTRIBUTE, 3, 0},
                       {"offsetB", Cg::CG_GENERIC_ATTRIBUTE, 4, 0}};
    setStrings(m_vertex.m_paramsAndStreams.m_streamDefinitions, {"normal", "offsetA", "offsetB"});

    PGeometry::PDataBlockGL block;
    PGeometry::PDataBlockBufferGL ring{};
    // The name must match the key used in m_gl.m_buffers below, because mapping hands out the
    // bytes stored under the bound name.
    ring.m_glBuffer = 7;
    block.m_buffers.setExternal(&ring, 1);
    block.m_bufferFlags |= PGeometry::kDataBlockBuffersCreated;
    block.m_stride = 8;
    block.m_offsetInVertexBuffer = 16;
    PGeometry::PVertexStream normal, offsetA, offsetB;
    normal.m_renderDataType = &perVertex;
    normal.m_type = 3;
    offsetA.m_renderDataType = offsetB.m_renderDataType = &perInstance;
    offsetA.m_type = 1; // float2
    offsetB.m_type = 0; // float
    offsetB.m_offset = 4;
    std::vector<float> data(8, 0.0f);
    const float elements[] = {1, 2, 3, 4};
    // Float 4 is byte 16, the block's offset in the vertex buffer, so the vertex data starts with
    // 1, 2, 3, 4.
    std::memcpy(data.data() + 4, elements, sizeof(elements));
    m_gl.m_buffers[7].assign(reinterpret_cast<uint8_t*>(data.data()),
                             reinterpret_cast<uint8_t*>(data.data()) + data.size() * 4);

    // Laid out like a capture buffer: the size comes first and the stream records follow at the
    // offsets that m_streamLocations is given.
    struct Light {
        uint32_t m_size;
        uint32_t m_pad;
        PShaderParameterCaptureBufferStream m_records[3];
    } light{};
    light.m_size = sizeof(light);
    PGeometry::PVertexStream* streamsOf[] = {&normal, &offsetA, &offsetB};
    ASSERT_EQ(m_pass.m_streamLocations.resize(3), PRESULT_OK);
    for (uint32_t i = 0; i < 3; ++i) {
        light.m_records[i].m_dataBlock = &block;
        light.m_records[i].m_vertexStream = streamsOf[i];
        light.m_records[i].m_slotIndex = 0;
        m_pass.m_streamLocations[i].m_offset = uint16_t(offsetof(Light, m_records) + i * sizeof(light.m_records[0]));
    }
    setCaptureBuffer(kFrequencyLight, reinterpret_cast<const uint8_t*>(&light));
    m_pass.bindPrograms(m_context);
    m_cg.take();
    m_gl.take();

    m_pass.bindStreams(m_context, m_draw);
    // Only the per-vertex stream becomes an array: three components of type 5126 (GL_FLOAT),
    // stride 8 and offset 16. The instance streams make no Cg call until the draw.
    EXPECT_EQ(m_cg.take(), (std::vector<std::string>{"setPointer normal 3 5126 8 16", "enableClientState normal"}));
    int maps = 0;
    for (const auto& call : m_gl.take())
        maps += call.m_name == "glMapBuffer";
    EXPECT_EQ(maps, 1) << "two streams of one buffer map it once";

    EXPECT_TRUE(m_device.drawArraysInstanced(4, 0, 4, 2));
    // Instances advance by the block's stride of 8 bytes: offsetA reads bytes 16 and 24, giving 1,
    // 2 and 3, 4, while offsetB reads bytes 20 and 28, giving 2 and 4. Within an instance the
    // stream bound last is set first.
    EXPECT_EQ(m_cg.take(), (std::vector<std::string>{"setParameter offsetB 4 0 0 2,0,0,1",
                                                      "setParameter offsetA 4 0 0 1,2,0,1",
                                                      "setParameter offsetB 4 0 0 4,0,0,1",
                                                      "setParameter offsetA 4 0 0 3,4,0,1"}))
        << "one element of the stream's type per instance, missing components 0 and w 1";
    // A draw of zero instances succeeds and sets no parameter.
    EXPECT_TRUE(m_device.drawArraysInstanced(4, 0, 4, 0));
    EXPECT_TRUE(m_cg.take().empty());

    m_pass.unbindStreams(m_context, m_draw);
    // Instance streams have no client state to disable; unbinding takes them off the device's
    // active list, checked below.
    EXPECT_EQ(m_cg.take(), (std::vector<std::string>{"disableClientState normal"}));
    int unmaps = 0;
    for (const auto& call : m_gl.take())
        unmaps += call.m_name == "glUnmapBuffer";
    EXPECT_EQ(unmaps, 1);
    EXPECT_EQ(m_device.m_activeNodes, nullptr);
}

TEST_F(CgFixture, ASeventeenthInstanceStreamStaysUnbound)
{
    PGeometry::PRenderDataType perInstance("CgTestInstance", true);
    m_pass.m_fragmentProgram = nullptr;
    Cg::CGparameter parameters[17];
    PGeometry::PDataBlockGL block;
    PGeometry::PDataBlockBufferGL ring{};
    ring.m_glBuffer = 9;
    block.m_buffers.setExternal(&ring, 1);
    block.m_bufferFlags |= PGeometry::kDataBlockBuffersCreated;
    // Gives the map some storage; the contents don't matter because nothing is drawn.
    m_gl.m_buffers[9].assign(64, 0);
    PGeometry::PVertexStream stream;
    stream.m_renderDataType = &perInstance;
    PShaderParameterCaptureBufferStream record{};
    record.m_dataBlock = &block;
    record.m_vertexStream = &stream;
    for (uint32_t i = 0; i < 17; ++i) {
        // Stand-alone handles, 0x100 to 0x110, serve as distinct non-null parameters, since this
        // test declares none in a program.
        parameters[i] = reinterpret_cast<Cg::CGparameter>(uintptr_t(0x100 + i));
        bindStreamParameter(m_device, parameters[i], record);
    }
    ASSERT_EQ(m_messages.m_texts.size(), 1u);
    uint32_t active = 0;
    for (const PInstancedParameterNode* node = m_device.m_activeNodes; node; node = node->m_next)
        ++active;
    // The seventeenth bind prints a message and adds no node; the sixteen earlier ones stay
    // active.
    EXPECT_EQ(active, 16u);
    // The nodes hang on the singleton device, so they are released here or later tests would find
    // them active. Sixteen disables empty the list, which confirms that the last stream never
    // entered it.
    for (uint32_t i = 0; i < 16; ++i)
        disableStreamParameter(m_device, parameters[i]);
    EXPECT_EQ(m_device.m_activeNodes, nullptr);
}

TEST_F(CgFixture, AFragmentOnlyPassBindsAndSetsOnlyItsFragmentProgram)
{
    m_pass.m_vertexProgram = nullptr;
    m_pass.bindPrograms(m_context);
    EXPECT_EQ(m_context.m_vertexBinding, nullptr);
    EXPECT_EQ(m_cg.take(), (std::vector<std::string>{"createProgram 7000", "loadProgram 1", "enableProfile 7000",
                                                      "bindProgram 1"}));
    // Streams feed the vertex program, so without one neither binding nor unbinding them makes a
    // Cg call.
    m_pass.bindStreams(m_context, m_draw);
    m_pass.unbindStreams(m_context, m_draw);
    EXPECT_TRUE(m_cg.take().empty());
    // unbindPrograms makes no update calls, unlike unbind in the earlier test, which updates the
    // programs before releasing them.
    m_pass.unbindPrograms(m_context);
    EXPECT_EQ(m_cg.take(), (std::vector<std::string>{"unbindProgram 7000", "disableProfile 7000"}));
}

} // namespace
