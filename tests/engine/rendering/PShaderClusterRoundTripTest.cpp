/*
 * Writes a shader with two passes and two programs to a cluster image in memory, loads it back and
 * compares the result. writeShaderCluster builds the objects as locals and returns only bytes, so
 * a loaded object can't pass a check by pointing at an original. loadShaders then fills a
 * LoadedShader, and the checks read from that. One test looks at plain values and program
 * contents, the other at pointers, arrays and names inside array elements; both run with the
 * native and with the swapped byte order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/rendering/PShader.h"
#include "engine/rendering/PShaderFragmentProgram.h"
#include "engine/rendering/PShaderVertexProgram.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

const char* const kVertexText = "attribute vec4 position;\nvoid main() { gl_Position = position; }\n";
const char* const kFragmentText = "uniform vec4 tint;\nvoid main() { gl_FragColor = tint; }\n";

// The bool says whether the file is written in the other byte order. The geometry utility is
// static because it has to stay initialised from the suite's set-up to its tear-down, while the
// tests look up built-in render data types by name.
class ShaderClusterRoundTrip : public ::testing::TestWithParam<bool> {
public:
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        // Called on a temporary, so what it sets up has to outlast the object. The geometry
        // utility below is kept because it is terminated later.
        PSerialization::PUtilitySerialization().initialize();
        s_geometry.initialize(); // the render data types, which clusters name
    }
    static void TearDownTestSuite() { s_geometry.terminate(); }
    static PGeometry::PUtilityGeometry s_geometry;
};

PGeometry::PUtilityGeometry ShaderClusterRoundTrip::s_geometry;

// The array is sized first and then assigned element by element. If the resize fails, the ASSERT
// returns before anything is written to storage that isn't there.
template <typename T>
void fillArray(PArray<T>& array, std::initializer_list<T> values)
{
    ASSERT_EQ(array.resize(uint32_t(values.size())), PRESULT_OK);
    uint32_t i = 0;
    for (const T& value : values)
        array[i++] = value;
}

PShaderParameterCaptureBufferLocationType location(uint16_t offset, uint8_t type)
{
    PShaderParameterCaptureBufferLocationType l;
    l.m_offset = offset;
    l.m_type = type;
    return l;
}

// Fills a vertex or fragment program with values that expectProgram checks again as literals, such
// as the profile 6150 and the element count 4. A value changed here has to be changed there as
// well.
template <typename Program>
void fillProgram(Program& program, const char* stream, const char* parameter, uint8_t type)
{
    ASSERT_EQ(program.m_source.m_entry.set("main"), PRESULT_OK);
    ASSERT_EQ(program.m_source.m_compileOptions.allocateElements(2), PRESULT_OK);
    ASSERT_EQ(program.m_source.m_compileOptions[0].set("-DLIGHTS=2"), PRESULT_OK);
    ASSERT_EQ(program.m_source.m_compileOptions[1].set("-DFOG"), PRESULT_OK);
    program.m_source.m_profile = 6150;
    ASSERT_EQ(program.m_paramsAndStreams.m_streamDefinitions.allocateElements(1), PRESULT_OK);
    ASSERT_EQ(program.m_paramsAndStreams.m_streamDefinitions[0].set(stream), PRESULT_OK);
    ASSERT_EQ(program.m_paramsAndStreams.m_parameterDefinitions.resize(1), PRESULT_OK);
    program.m_paramsAndStreams.m_parameterDefinitions[0].m_parameterType = type;
    program.m_paramsAndStreams.m_parameterDefinitions[0].m_arrayElementCount = 4;
    ASSERT_EQ(program.m_paramsAndStreams.m_parameterDefinitions[0].m_name.set(parameter), PRESULT_OK);
    // One binding entry for the single stream, marked 70, and one for the single parameter, marked
    // with its type.
    ASSERT_EQ(program.m_binding.m_streamsAndParameters.resize(2), PRESULT_OK);
    program.m_binding.m_streamsAndParameters[0].m_shaderParameterType = 70;
    program.m_binding.m_streamsAndParameters[1].m_shaderParameterType = type;
}

// The mark makes the two passes differ, so swapped or repeated elements are noticed: pass 0 gets
// stream offset 32 and texture offset 8, pass 1 gets 33 and 9. It is or'ed into the flags, which
// works for small marks because the low six bits of 0x1C0 are clear.
void fillPass(PShaderPass& pass, uint32_t mark)
{
    pass.m_state.m_importantState = 0x41 + mark;
    pass.m_state.m_flags = 0x1C0 | mark;
    // A negative value shows that the sign survives the trip.
    pass.m_state.m_stencilStateFront.m_stencilFuncRef = -3;
    fillArray(pass.m_streamLocations, {PShaderParameterCaptureBufferLocation{}});
    pass.m_streamLocations[0].m_offset = uint16_t(32 + mark);
    fillArray(pass.m_vertexParameterLocation.m_parameterLocations, {location(4, 49), location(68, 49)});
    // Two groups share one array of two locations: group 0 has count 1 from the default start 0,
    // and group 2 has count 1 from start 1.
    pass.m_vertexParameterLocation.m_parameterStart[2] = 1;
    pass.m_vertexParameterLocation.m_parameterCount[0] = 1;
    pass.m_vertexParameterLocation.m_parameterCount[2] = 1;
    fillArray(pass.m_fragmentTexParameterLocation.m_parameterLocations, {location(uint16_t(8 + mark), 52)});
    pass.m_fragmentTexParameterLocation.m_parameterCount[1] = 1;
}

// The counterpart of fillProgram. The ASSERTs stand before each dereference or index, so a table
// that came back short ends the check and isn't read past its end.
template <typename Program>
void expectProgram(const Program& got, const char* text, const char* stream, uint8_t type)
{
    ASSERT_NE(got.m_source.m_code, nullptr);
    EXPECT_STREQ(got.m_source.m_code->c_str(), text);
    EXPECT_STREQ(got.m_source.getText(), text);
    EXPECT_STREQ(got.m_source.m_entry.c_str(), "main");
    ASSERT_EQ(got.m_source.m_compileOptions.getCount(), 2u);
    EXPECT_STREQ(got.m_source.m_compileOptions[0].c_str(), "-DLIGHTS=2");
    EXPECT_STREQ(got.m_source.m_compileOptions[1].c_str(), "-DFOG");
    EXPECT_EQ(got.m_source.m_profile, 6150u);
    ASSERT_EQ(got.m_paramsAndStreams.m_streamDefinitions.getCount(), 1u);
    EXPECT_STREQ(got.m_paramsAndStreams.m_streamDefinitions[0].c_str(), stream);
    ASSERT_EQ(got.m_paramsAndStreams.m_parameterDefinitions.getCount(), 1u);
    const PShaderParameterDefinitionGL& definition = got.m_paramsAndStreams.m_parameterDefinitions[0];
    EXPECT_EQ(definition.m_parameterType, type);
    EXPECT_EQ(definition.m_arrayElementCount, 4);
    ASSERT_EQ(got.m_binding.m_streamsAndParameters.getCount(), 2u) << "one entry per stream and parameter";
    EXPECT_EQ(got.m_binding.m_streamsAndParameters[0].m_shaderParameterType, 70);
    EXPECT_EQ(got.m_binding.m_streamsAndParameters[1].m_shaderParameterType, type);
    EXPECT_FALSE(got.m_binding.isBuilt()) << "a loaded program is built on first use";
    EXPECT_EQ(got.m_binding.m_cgProfile, 0x1801u);
}

// The shader below, written by the cluster writer; every source object is gone before the file is loaded.
std::vector<uint8_t> writeShaderCluster(bool otherByteOrder)
{
    // The shader points at the programs and these point at the code strings, so the strings are
    // declared first and everything stays alive until the writer has produced its bytes. Checks in
    // this function are EXPECTs, because an ASSERT can't be used where a value is returned.
    PString vertexCode(kVertexText), fragmentCode(kFragmentText);
    PShaderVertexProgram vertex(vertexCode);
    fillProgram(vertex, "position", "modelviewproj", 132);
    PShaderFragmentProgram fragment(fragmentCode);
    fillProgram(fragment, "uv", "tint", 65);

    PShader shader;
    shader.m_parameterBufferFrequenciesRequired = 11;
    shader.m_parameterBufferSize = 96;
    EXPECT_EQ(shader.m_passes.resize(2), PRESULT_OK);
    fillPass(shader.m_passes[0], 0);
    fillPass(shader.m_passes[1], 1);
    shader.m_passes[0].m_vertexProgram = &vertex;
    shader.m_passes[0].m_fragmentProgram = &fragment;
    // The second pass has no vertex program and shares the first one's fragment program, so the
    // file contains both a null pointer and two pointers to one object.
    shader.m_passes[1].m_fragmentProgram = &fragment;
    EXPECT_EQ(shader.m_parameterDefinitionsForPasses.resize(1), PRESULT_OK);
    PShaderParameterDefinition& light = shader.m_parameterDefinitionsForPasses[0];
    EXPECT_EQ(light.m_name.set("lightColor"), PRESULT_OK);
    light.m_parameterType = toCode(PShaderParameterType::lightColor);
    light.m_dataType = 3;
    light.m_bufferLoc.m_offset = 16;
    light.m_bufferLoc.m_size = 0x2010;
    EXPECT_EQ(shader.m_streamDefinitionsForPasses.resize(1), PRESULT_OK);
    PShaderStreamDefinition& stream = shader.m_streamDefinitionsForPasses[0];
    EXPECT_EQ(stream.m_name.set("position"), PRESULT_OK);
    stream.m_renderType = PGeometry::getBuiltInRenderDataType("Vertex");
    stream.m_bufferLoc.m_offset = 32;
    stream.m_nameHash = 0xBEEF;
    stream.m_index = 1;

    ClusterTool::ClusterWriter writer;
    // The programs and code strings are added beside the shader so that the pointers between the
    // objects have their targets in the same file.
    add(writer, shader);
    add(writer, vertex);
    add(writer, fragment);
    add(writer, vertexCode);
    add(writer, fragmentCode);
    std::vector<uint8_t> file = writer.write({otherByteOrder});
    EXPECT_FALSE(file.empty()) << writer.getError();
    return file;
}

// Keeps the cluster together with pointers to objects found in it, so that the pointers don't
// outlive what they refer to.
struct LoadedShader {
    PCluster m_cluster;
    PShader* m_shader = nullptr;
    PShaderVertexProgram* m_vertex = nullptr;
    PShaderFragmentProgram* m_fragment = nullptr;
};

// Expects exactly one object of each class. That makes index 0 unambiguous and also shows that the
// fragment program used by both passes was not loaded twice.
void loadShaders(const std::vector<uint8_t>& file, LoadedShader& loaded)
{
    PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, loaded.m_cluster), PRESULT_OK);
    const std::vector<PShader*> shaders = objectsOf<PShader>(loaded.m_cluster);
    const std::vector<PShaderVertexProgram*> vertexPrograms = objectsOf<PShaderVertexProgram>(loaded.m_cluster);
    const std::vector<PShaderFragmentProgram*> fragmentPrograms = objectsOf<PShaderFragmentProgram>(loaded.m_cluster);
    ASSERT_EQ(shaders.size(), 1u);
    ASSERT_EQ(vertexPrograms.size(), 1u);
    ASSERT_EQ(fragmentPrograms.size(), 1u);
    loaded.m_shader = shaders[0];
    loaded.m_vertex = vertexPrograms[0];
    loaded.m_fragment = fragmentPrograms[0];
}

TEST_P(ShaderClusterRoundTrip, ShaderWithTwoPassesLoadsBackEqual)
{
    const std::vector<uint8_t> file = writeShaderCluster(GetParam());
    ASSERT_FALSE(file.empty());
    LoadedShader loaded;
    // An ASSERT inside loadShaders leaves only that function. Without this wrapper the test would
    // go on and dereference a null m_shader.
    ASSERT_NO_FATAL_FAILURE(loadShaders(file, loaded));
    const PShader& shader = *loaded.m_shader;

    EXPECT_EQ(shader.m_parameterBufferFrequenciesRequired, 11u);
    EXPECT_EQ(shader.m_parameterBufferSize, 96u);
    ASSERT_EQ(shader.m_passes.getCount(), 2u);
    for (uint32_t p = 0; p < 2; ++p) {
        SCOPED_TRACE("pass " + std::to_string(p));
        const PShaderPass& got = shader.m_passes[p];
        EXPECT_EQ(got.m_state.m_importantState, 0x41u + p);
        EXPECT_EQ(got.m_state.m_flags, 0x1C0u | p);
        EXPECT_EQ(got.m_state.m_stencilStateFront.m_stencilFuncRef, -3);
        // The line width is not set when the pass is filled, so 1.0 is the default carried through
        // the file. The same goes for the stream's data type 52 below.
        EXPECT_EQ(got.m_state.m_lineWidth, 1.0f);
        EXPECT_EQ(got.m_vertexParameterLocation.m_parameterStart[2], 1);
        EXPECT_EQ(got.m_vertexParameterLocation.m_parameterCount[0], 1);
        EXPECT_EQ(got.m_fragmentTexParameterLocation.m_parameterCount[1], 1);
    }
    ASSERT_EQ(shader.m_parameterDefinitionsForPasses.getCount(), 1u);
    const PShaderParameterDefinition& light = shader.m_parameterDefinitionsForPasses[0];
    // Written as toCode(lightColor) and checked as the bare number, so a renumbered enum is
    // noticed even though writing and loading would still agree with each other.
    EXPECT_EQ(light.m_parameterType, 192);
    EXPECT_EQ(light.m_dataType, 3);
    EXPECT_EQ(light.m_bufferLoc.m_offset, 16);
    EXPECT_EQ(light.m_bufferLoc.m_size, 0x2010);
    ASSERT_EQ(shader.m_streamDefinitionsForPasses.getCount(), 1u);
    const PShaderStreamDefinition& stream = shader.m_streamDefinitionsForPasses[0];
    EXPECT_EQ(stream.m_bufferLoc.m_offset, 32);
    // The two bytes differ, so a missing swap shows in the test with the other byte order: the
    // value would come back as 0xEFBE.
    EXPECT_EQ(stream.m_nameHash, 0xBEEF);
    EXPECT_EQ(stream.m_index, 1);
    EXPECT_EQ(stream.m_dataType, 52);

    {
        SCOPED_TRACE("vertex program");
        expectProgram(*loaded.m_vertex, kVertexText, "position", 132);
    }
    {
        SCOPED_TRACE("fragment program");
        expectProgram(*loaded.m_fragment, kFragmentText, "uv", 65);
    }
}

// Passes and definitions are elements of engine arrays: their programs, location arrays and names come back too.
TEST_P(ShaderClusterRoundTrip, ReferencesInsideArrayElementsLoadBack)
{
    const std::vector<uint8_t> file = writeShaderCluster(GetParam());
    ASSERT_FALSE(file.empty());
    LoadedShader loaded;
    ASSERT_NO_FATAL_FAILURE(loadShaders(file, loaded));
    const PShader& shader = *loaded.m_shader;
    ASSERT_EQ(shader.m_passes.getCount(), 2u);
    // Pointers are compared with the objects the cluster itself lists, so an equal but separate
    // copy of a program would fail.
    EXPECT_EQ(shader.m_passes[0].m_vertexProgram, loaded.m_vertex);
    EXPECT_EQ(shader.m_passes[0].m_fragmentProgram, loaded.m_fragment);
    EXPECT_EQ(shader.m_passes[1].m_vertexProgram, nullptr);
    EXPECT_EQ(shader.m_passes[1].m_fragmentProgram, loaded.m_fragment) << "both passes share one program";
    ASSERT_EQ(shader.m_passes[1].m_streamLocations.getCount(), 1u);
    EXPECT_EQ(shader.m_passes[1].m_streamLocations[0].m_offset, 33);
    const PArray<PShaderParameterCaptureBufferLocationType>& entries =
        shader.m_passes[0].m_vertexParameterLocation.m_parameterLocations;
    ASSERT_EQ(entries.getCount(), 2u);
    EXPECT_EQ(entries[1].m_offset, 68);
    EXPECT_EQ(entries[1].m_type, 49);
    ASSERT_EQ(shader.m_passes[1].m_fragmentTexParameterLocation.m_parameterLocations.getCount(), 1u);
    EXPECT_EQ(shader.m_passes[1].m_fragmentTexParameterLocation.m_parameterLocations[0].m_offset, 9);
    EXPECT_STREQ(shader.m_parameterDefinitionsForPasses[0].m_name.c_str(), "lightColor");
    EXPECT_STREQ(shader.m_streamDefinitionsForPasses[0].m_name.c_str(), "position");
    // The file holds only the type's name. Loading has to find the type this process already has,
    // so the same address is expected, and findStreamDefinition can go on matching by pointer.
    EXPECT_EQ(shader.m_streamDefinitionsForPasses[0].m_renderType, PGeometry::getBuiltInRenderDataType("Vertex"))
        << "the type travels by name";
    EXPECT_EQ(shader.findStreamDefinition(PGeometry::getBuiltInRenderDataType("Vertex")),
              &shader.m_streamDefinitionsForPasses[0]);
}

// Bool() supplies false and true, so each test above runs twice, and the lambda names the run
// after its byte order.
INSTANTIATE_TEST_SUITE_P(ByteOrders, ShaderClusterRoundTrip, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OtherByteOrder" : "Native"; });

} // namespace
