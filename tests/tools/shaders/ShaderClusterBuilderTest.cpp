/*
 * Checks a shader cluster by building it and then reading it back through the engine's own loader.
 * Description text goes through ShaderDescriptionParser and ShaderClusterBuilder into a byte
 * vector; the fixture loads those bytes into its cluster and keeps pointers to the effect and
 * variant found there, which the tests then inspect. The build has to come first, then load(),
 * then any read of m_effect or m_variant. A parameterized group damages one piece of the valid
 * text and expects an exact message and no change on disk. The last test fills in a description by
 * hand and so reaches the builder without the parser.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/core/objects/PCamera.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/rendering/PContextSwitchLights.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PLight.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PMeshDrawRecord.h"
#include "engine/rendering/PMeshSegmentContext.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PRenderContext.h"
#include "engine/rendering/PSceneWideParameters.h"
#include "engine/rendering/PShadowCaster.h"
#include "engine/rendering/PShaderFragmentProgram.h"
#include "engine/rendering/PShaderVertexProgram.h"
#include "engine/rendering/PStreamNameHash.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tests/tools/shaders/ShaderTestSupport.h"
#include "tools/shaders/ShaderClusterBuilder.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using ShaderTool::ShaderClusterBuilder;
using ShaderTool::ShaderDescription;
using ShaderTool::ShaderDescriptionParser;

namespace fs = std::filesystem;

namespace {

// GoogleTest makes a new fixture object for each test, so m_cluster starts empty and both pointers
// start null. They stay null until load() has succeeded.
class ShaderClusterBuilderTest : public ::testing::Test {
protected:
    // Runs once per test suite, not once per test. BadDescriptions inherits it and is a suite of
    // its own, so the call is made again there.
    static void SetUpTestSuite() { prepareShaderTools(); }

    // Parses and builds; the message of whichever step failed.
    bool build(const std::string& text, std::vector<uint8_t>& file, std::string& error)
    {
        ShaderDescription description;
        // The && keeps the builder from running on a description that failed to parse, so error
        // still holds the parser's message in that case.
        return ShaderDescriptionParser::parse(text, "sprite.shader", spriteFiles(), description, error) &&
               ShaderClusterBuilder::build(description, file, error);
    }

    // An ASSERT in here leaves this function but not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE; without that they would go on and dereference a
    // null m_effect or m_variant.
    void load(const std::vector<uint8_t>& file)
    {
        PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
        ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, m_cluster), PRESULT_OK);
        const std::vector<PEffect*> effects = objectsOf<PEffect>(m_cluster);
        ASSERT_EQ(effects.size(), 1u);
        m_effect = effects[0];
        ASSERT_EQ(m_effect->m_effectVariants.getCount(), 1u);
        m_variant = m_effect->m_effectVariants[0];
        ASSERT_NE(m_variant, nullptr);
    }

    // Holds the loaded objects that the two pointers below refer to, so it has to outlive their
    // use.
    PCluster m_cluster;
    PEffect* m_effect = nullptr;
    PEffectVariant* m_variant = nullptr;
};

// Copies the packed switch words out, so that a key can be passed on as a pointer and a length.
std::vector<uint32_t> keyOf(const PNodeContext& node)
{
    const PSharray<uint32_t>& words = node.m_packedSwitches;
    return std::vector<uint32_t>(words.storage(), words.storage() + words.getCount());
}

// The draw that writes the key: an orthographic or perspective camera and the key's lights.
int32_t findKey(const PEffect& effect, const std::vector<uint32_t>& key)
{
    PCamera camera;
    // Word 0 of the key is the ORTHO_CAMERA value, because that switch comes first in the effect.
    // The last element of a projection matrix is 1 for an orthographic camera and 0 for a
    // perspective one, so this one element is enough to select either value.
    camera.m_projectionMatrix.m_elements[15] = key[0] ? 1.0f : 0.0f;
    PMeshDrawRecord record;
    record.m_camera = &camera;
    uint32_t types[8], shadows[8];
    // The light key starts after the camera word. An effect that listed its switches in another
    // order would need this offset and the use of key[0] changed together.
    const uint32_t* cursor = key.data() + 1;
    const uint32_t n = PContextSwitchLights::readLightKey(types, shadows, &cursor);
    // These two vectors own the lights and casters, while the context and the lights receive plain
    // pointers. Holding them by unique_ptr keeps each object at its address when a vector grows,
    // and declaring them before the context means they are destroyed after it.
    std::vector<std::unique_ptr<PLight>> lights;
    std::vector<std::unique_ptr<PShadowCaster>> casters;
    PRenderContext context;
    // Makes room before the loop assigns by index. It is an EXPECT because GoogleTest's ASSERT
    // macros return without a value and cannot be used in a function that returns int32_t.
    EXPECT_EQ(context.m_lights.resize(n), PRESULT_OK);
    for (uint32_t i = 0; i < n; ++i) {
        lights.push_back(std::make_unique<PLight>());
        lights.back()->m_lightType = PLightType::findByIndex(types[i]);
        // Shadow index 0 stands for a light without a caster, so m_shadowCaster is left as
        // constructed.
        if (shadows[i]) {
            casters.push_back(std::make_unique<PShadowCaster>());
            casters.back()->m_shadowCasterType = PShadowCasterType::findByIndex(shadows[i]);
            lights.back()->m_shadowCaster = casters.back().get();
        }
        context.m_lights[i] = lights.back().get();
    }
    PMeshSegmentContext selection;
    // The result is compared with a position in m_contextVariantSwitches, so a draw set up from
    // key i has to come back as i.
    return effect.findContextVariant(nullptr, &context, &selection, &record);
}

// Goes round in a circle: the builder writes the keys, the loader restores them, findKey() turns
// each into a camera and lights, and the engine's own lookup has to arrive at the same entry.
TEST_F(ShaderClusterBuilderTest, TwoPassEffectLoadsWithSortedKeysThatDrawsFind)
{
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(build(kTwoPassDescription, file, error)) << error;
    ASSERT_NO_FATAL_FAILURE(load(file));

    EXPECT_STREQ(m_effect->m_effectFile.c_str(), "Shaders/LitSprite.cgfx");
    ASSERT_EQ(m_effect->m_contextSwitches.getCount(), 2u);
    EXPECT_EQ(m_effect->m_contextSwitches[0], PContextSwitch::find("ORTHO_CAMERA"));
    EXPECT_EQ(m_effect->m_contextSwitches[1], PContextSwitch::find("NUM_LIGHTS"));
    EXPECT_EQ(m_effect->m_supportedLightMask, 1u | 8u);
    EXPECT_EQ(m_effect->m_supportedShadowCasterMask, 2u);
    EXPECT_EQ(m_effect->m_maxLightCount, 2u);

    // Two camera values times ten light values: none, three single lights, six pairs.
    const uint32_t count = m_effect->m_contextVariantSwitches.getCount();
    // The six pairs ignore order but allow repeats: three kinds of light give three equal pairs
    // and three mixed ones. So 1 + 3 + 6 = 10 light values, times 2 cameras is 20. Counting
    // ordered pairs would give nine pairs and 26 keys.
    ASSERT_EQ(count, 20u);
    for (uint32_t i = 0; i < count; ++i) {
        const std::vector<uint32_t> key = keyOf(m_effect->m_contextVariantSwitches[i]);
        SCOPED_TRACE("key " + std::to_string(i));
        // The last key has no successor to compare with. Expecting 1 and not 0 also rules out
        // equal neighbours, since compareKey() gives 0 for a match.
        if (i + 1 < count) {
            EXPECT_EQ(m_effect->m_contextVariantSwitches[i + 1].compareKey(key.data(), uint32_t(key.size())), 1);
        }
        EXPECT_EQ(findKey(*m_effect, key), int32_t(i));
    }

    // Both passes of the description end up in a single scene render pass. It holds one shader per
    // key, and each shader holds the two passes, hence a largest pass count of 2.
    ASSERT_EQ(m_variant->m_sceneRenderPasses.getCount(), 1u);
    const PSceneRenderPass& renderPass = m_variant->m_sceneRenderPasses[0];
    EXPECT_EQ(renderPass.m_passType, PSceneRenderPassType::find("Opaque"));
    EXPECT_EQ(renderPass.m_shaders.getCount(), count);
    EXPECT_EQ(m_variant->m_largestShaderPassCount, 2u);
    EXPECT_EQ(m_variant->resolveSceneRenderPass(PSceneRenderPassType::find("Opaque")), &renderPass);
}

// Follows one key down to its programs and checks that the offsets in the pass tables equal those
// in the definitions they refer to.
TEST_F(ShaderClusterBuilderTest, ProgramsCarryTheirKeysDefinesAndTablesPointAtTheValues)
{
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(build(kTwoPassDescription, file, error)) << error;
    ASSERT_NO_FATAL_FAILURE(load(file));

    // The key of an orthographic camera and one spot light with a PCF shadow.
    const uint32_t key[2] = {1, 561};
    // Stays -1 when no key matches, which the ASSERT below catches before the value is used as an
    // index. The position found also selects the shader, since m_shaders has one entry per key in
    // the same order.
    int32_t index = -1;
    for (uint32_t i = 0; i < m_effect->m_contextVariantSwitches.getCount(); ++i)
        if (m_effect->m_contextVariantSwitches[i].compareKey(key, 2) == 0)
            index = int32_t(i);
    ASSERT_GE(index, 0);
    const PShader& shader = m_variant->m_sceneRenderPasses[0].m_shaders[uint32_t(index)];
    EXPECT_EQ(shader.m_parameterBufferFrequenciesRequired, 15u);
    ASSERT_EQ(shader.m_passes.getCount(), 2u);
    const PShaderPass& pass = shader.m_passes[0];
    ASSERT_NE(pass.m_vertexProgram, nullptr);
    ASSERT_NE(pass.m_fragmentProgram, nullptr);
    // Compares addresses, not contents: both passes must refer to the same program object.
    EXPECT_EQ(shader.m_passes[1].m_vertexProgram, pass.m_vertexProgram) << "one program per text and key";
    EXPECT_EQ(shader.m_passes[1].m_fragmentProgram, pass.m_fragmentProgram);
    // With 20 keys and two passes, separate programs would make 40 vertex programs; sharing them
    // within a key leaves 20.
    EXPECT_EQ(objectsOf<PShaderVertexProgram>(m_cluster).size(), m_effect->m_contextVariantSwitches.getCount());

    // Copied into standard strings so that one comparison covers content, count and order: context
    // switches first, then the type and shadow of light 0, then the material switch.
    std::vector<std::string> options;
    for (const PString& option : pass.m_fragmentProgram->m_source.m_compileOptions)
        options.emplace_back(option.c_str());
    EXPECT_EQ(options, (std::vector<std::string>{"-DORTHO_CAMERA=1", "-DNUM_LIGHTS=1", "-DLIGHTTYPE_0=SpotLight",
                                                 "-DSHADOWTYPE_0=PCFShadowMap", "-DBLEND_MODE=1"}));
    EXPECT_EQ(pass.m_vertexProgram->m_source.m_profile, PShaderSource::kUnknownProfile);
    EXPECT_STREQ(pass.m_vertexProgram->m_source.getText(), kVertexGLSL);
    EXPECT_STREQ(pass.m_vertexProgram->m_source.m_entry.c_str(), "main");

    // Vertex: two streams and one instance parameter.
    const auto& vertexEntries = pass.m_vertexProgram->m_binding.m_streamsAndParameters;
    // The streams take entries 0 and 1, so the parameter is entry 2. Its type code 132 is the one
    // the in-memory description further down gives to modelviewproj, with 49 as the data type.
    ASSERT_EQ(vertexEntries.getCount(), 3u);
    EXPECT_EQ(vertexEntries[0].m_shaderParameterType, 70);
    EXPECT_EQ(vertexEntries[2].m_shaderParameterType, 132);
    const PShaderPassParameterLocationTypes& vertexTable = pass.m_vertexParameterLocation;
    ASSERT_EQ(vertexTable.m_parameterLocations.getCount(), 1u);
    // Start and count describe one run of locations per kind of parameter, and index 2 is the run
    // for instance values. Start 0 with count 1 covers the table's single location.
    EXPECT_EQ(vertexTable.m_parameterStart[2], 0);
    EXPECT_EQ(vertexTable.m_parameterCount[2], 1);
    const PShaderParameterDefinition* modelviewproj = m_variant->findParameter("modelviewproj");
    ASSERT_NE(modelviewproj, nullptr);
    EXPECT_EQ(vertexTable.m_parameterLocations[0].m_offset, modelviewproj->m_bufferLoc.m_offset);
    EXPECT_EQ(vertexTable.m_parameterLocations[0].m_type, 49);
    // A 4x4 matrix of floats takes 16 * 4 = 64 bytes, so this requires the whole matrix to lie
    // inside the buffer and not just its first byte.
    EXPECT_GE(m_variant->m_untweakableParameterBufferSize, modelviewproj->m_bufferLoc.m_offset + 64);

    // Streams: each vertex input's record in the light buffer, hashed names.
    ASSERT_EQ(pass.m_streamLocations.getCount(), 2u);
    ASSERT_EQ(shader.m_streamDefinitionsForPasses.getCount(), 2u);
    // Location i of the pass and definition i of the shader have to describe the same stream. The
    // last check adds the record's size to its offset, so that its end stays within the shader's
    // parameter buffer too.
    for (uint32_t i = 0; i < 2; ++i) {
        const PShaderStreamDefinition& stream = shader.m_streamDefinitionsForPasses[i];
        EXPECT_EQ(pass.m_streamLocations[i].m_offset, stream.m_bufferLoc.m_offset);
        EXPECT_EQ(stream.m_nameHash, hashStreamName(stream.m_name.c_str()));
        EXPECT_LE(stream.m_bufferLoc.m_offset + stream.m_bufferLoc.m_size, shader.m_parameterBufferSize);
    }
    EXPECT_EQ(shader.m_streamDefinitionsForPasses[1].m_renderType, PGeometry::getBuiltInRenderDataType("ST"));

    // Fragment: scene-wide, material and light values in one run each, the texture after them.
    const PShaderPassParameterLocationTypes& fragmentTable = pass.m_fragmentParameterLocation;
    ASSERT_EQ(fragmentTable.m_parameterLocations.getCount(), 3u);
    // The starts {0, 1, 3, 2} go with the counts {1, 1, 0, 1}. Run 0 is scene-wide and takes
    // location 0, run 1 is material and takes location 1, run 3 is light and takes location 2. Run
    // 2, for instance values, is empty and starts at 3, the end of the table.
    EXPECT_EQ(std::vector<uint16_t>(fragmentTable.m_parameterStart, fragmentTable.m_parameterStart + 4),
              (std::vector<uint16_t>{0, 1, 3, 2}));
    EXPECT_EQ(std::vector<uint16_t>(fragmentTable.m_parameterCount, fragmentTable.m_parameterCount + 4),
              (std::vector<uint16_t>{1, 1, 0, 1}));
    // The scene-wide values are defined by the engine and not by this effect, so the expected
    // offset is looked up in the engine's list by parameter type.
    const PShaderParameterDefinition* viewport = nullptr;
    for (const PShaderParameterDefinition& definition : PSceneWideParameters::getInstance().getDefinitions())
        if (definition.m_parameterType == toCode(PShaderParameterType::viewportWidthHeight))
            viewport = &definition;
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(fragmentTable.m_parameterLocations[0].m_offset, viewport->m_bufferLoc.m_offset);
    EXPECT_EQ(fragmentTable.m_parameterLocations[1].m_offset, m_variant->findParameter("tint")->m_bufferLoc.m_offset);
    // The light value is defined in the shader itself, whereas tint above is found through the
    // variant.
    ASSERT_EQ(shader.m_parameterDefinitionsForPasses.getCount(), 1u);
    EXPECT_EQ(fragmentTable.m_parameterLocations[2].m_offset,
              shader.m_parameterDefinitionsForPasses[0].m_bufferLoc.m_offset);
    const PShaderPassParameterLocationTypes& textureTable = pass.m_fragmentTexParameterLocation;
    // Textures have a table of their own, with runs numbered in the same way: diffuse is a
    // material parameter and counts in run 1.
    ASSERT_EQ(textureTable.m_parameterLocations.getCount(), 1u);
    EXPECT_EQ(textureTable.m_parameterCount[1], 1);
    const PShaderParameterDefinition* diffuse = m_variant->findParameter("diffuse");
    EXPECT_EQ(textureTable.m_parameterLocations[0].m_offset, diffuse->m_bufferLoc.m_offset);
    // A smaller offset would place the value inside the buffer's header.
    EXPECT_GE(diffuse->m_bufferLoc.m_offset, PParameterBuffer::kHeaderSize);
    EXPECT_EQ(pass.m_fragmentProgram->m_binding.m_streamsAndParameters[3].m_shaderParameterType, 66)
        << "texture entries after the others";

    ASSERT_EQ(m_variant->m_switches.getCount(), 1u);
    EXPECT_STREQ(m_variant->m_switches[0].m_name.c_str(), "BLEND_MODE");
    // m_importantState marks which states a pass sets and m_flags carries their on or off values,
    // so blending has to show up in both.
    const PShaderPassStateGL& blended = shader.m_passes[1].m_state;
    EXPECT_NE(blended.m_importantState & PShaderPassStateGL::kStateBlend, 0u);
    EXPECT_NE(blended.m_flags & PShaderPassStateGL::kBlend, 0u);
    EXPECT_EQ(blended.m_flags & PShaderPassStateGL::kDepthWrite, 0u);
    EXPECT_EQ(blended.m_blendSourceColor, 0x302);
    // An exact match, unlike the bit tests above: the first pass must mark the depth test and
    // nothing else.
    EXPECT_EQ(pass.m_state.m_importantState, PShaderPassStateGL::kStateDepthTest);
}

// One edit to the valid description and the complete message it must cause. The first occurrence
// of from is replaced, so from has to be long enough to hit the intended line first.
struct BadCase {
    const char* name;
    std::string from, to; // replaced in the valid description
    const char* message;
};

// Uses WithParamInterface because the fixture already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class BadDescriptions : public ShaderClusterBuilderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadDescriptions, FailWithFileAndLineAndWriteNothing)
{
    const BadCase& c = GetParam();
    std::string text = kTwoPassDescription;
    const size_t at = text.find(c.from);
    // Stops a case whose from text no longer occurs in the description, since replace() would
    // throw at npos.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    // Starts with content so that an empty vector afterwards proves that the builder cleared it.
    // When parsing fails the builder is not called and the bytes remain, which is why that check
    // depends on parsed.
    std::vector<uint8_t> file{1, 2, 3};
    std::string error;
    ShaderDescription description;
    const bool parsed = ShaderDescriptionParser::parse(text, "sprite.shader", spriteFiles(), description, error);
    EXPECT_FALSE(parsed && ShaderClusterBuilder::build(description, file, error));
    EXPECT_EQ(error, c.message);
    if (parsed) {
        EXPECT_TRUE(file.empty());
    }

    // The process id keeps test processes that run side by side apart. Cases within one process
    // share the name, so the folder has to be removed at the end for the next case's entry count
    // to be right.
    const fs::path folder = fs::temp_directory_path() / ("shaders_bad_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path out = folder / "out.quelm";
    if (parsed) {
        // The first attempt finds no output file and must not create one. The second finds a file
        // with the text "old", whose stream was closed by the inner braces, and must leave that
        // text in place.
        EXPECT_FALSE(ShaderClusterBuilder::write(description, out.string(), error));
        EXPECT_FALSE(fs::exists(out));
        { std::ofstream(out) << "old"; }
        EXPECT_FALSE(ShaderClusterBuilder::write(description, out.string(), error));
        std::ifstream in(out);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old") << "an old file stays as it was";
    }
    // One entry is the "old" file written above, and that happens only for a description that
    // parsed. Any further entry would be left over from a failed write.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), parsed ? 1 : 0)
        << "no temporary file is left behind";
    fs::remove_all(folder);
}

// No replacement adds or removes a line break, so the numbers in the messages are those of the
// unchanged description. A line added to the shared text shifts them: the first pass is at 15 and
// its fragment line at 17. The case of letters matters for light types, as 'pointlight' is
// unknown, but not for finding a switch listed twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDescriptions,
    ::testing::Values(
        BadCase{"UnknownSwitch", "switches ORTHO_CAMERA", "switches FOG ORTHO_CAMERA",
                "sprite.shader:3: unknown context switch 'FOG'"},
        BadCase{"SwitchTwice", "ORTHO_CAMERA NUM_LIGHTS", "ORTHO_CAMERA NUM_LIGHTS ortho_camera",
                "sprite.shader:3: 'ortho_camera' is listed twice"},
        BadCase{"UnknownLightType", "lights PointLight", "lights pointlight",
                "sprite.shader:4: unknown light type 'pointlight'"},
        BadCase{"UnknownShadowType", "shadows PCFShadowMap", "shadows SoftShadowMap",
                "sprite.shader:5: unknown shadow-caster type 'SoftShadowMap'"},
        BadCase{"UnknownPassType", "pass Opaque\n  vertex", "pass Glowing\n  vertex",
                "sprite.shader:15: unknown scene render pass type 'Glowing'"},
        BadCase{"UnknownRenderDataType", "uv ST float2", "uv Texcoord float2",
                "sprite.shader:14: unknown render data type 'Texcoord'"},
        BadCase{"UnknownParameterType", "tint color float4", "tint colour float4",
                "sprite.shader:9: unknown parameter type 'colour'"},
        BadCase{"UnknownDataType", "tint color float4", "tint color vec4", "sprite.shader:9: unknown data type 'vec4'"},
        BadCase{"MissingGLSL", "fragment sprite.frag\n  depth_test", "fragment missing.frag\n  depth_test",
                "sprite.shader:17: cannot read the GLSL file 'missing.frag'"},
        BadCase{"TooManyLights", "max_lights 2", "max_lights 6",
                "sprite.shader:6: '6' is not a number from 0 to 4"}),
    [](const auto& info) { return std::string(info.param.name); });

// Users that take an effect cluster's first material find one of the variant, with a zeroed buffer of its size.
TEST_F(ShaderClusterBuilderTest, MaterialLineAddsAMaterialOfTheVariant)
{
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(build(kTwoPassDescription, file, error)) << error;
    // A separate cluster, because load() expects to find exactly one effect in m_cluster.
    PCluster plain;
    PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, plain), PRESULT_OK);
    EXPECT_TRUE(objectsOf<PMaterial>(plain).empty()) << "no material unless asked for";

    std::string text = kTwoPassDescription;
    // Replacing zero characters inserts the line in front of the material_switch line.
    text.replace(text.find("material_switch"), 0, "material\n");
    ASSERT_TRUE(build(text, file, error)) << error;
    ASSERT_NO_FATAL_FAILURE(load(file));
    const std::vector<PMaterial*> materials = objectsOf<PMaterial>(m_cluster);
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_EQ(materials[0]->m_effectVariant, m_variant);
    const PParameterBuffer* buffer = materials[0]->m_parameterBuffer;
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->m_parameterBufferSize, m_variant->m_tweakableParameterBufferSize);
    // The values lie behind the header in the same block of memory, so the buffer is read as raw
    // bytes from kHeaderSize up to its full size.
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer);
    for (uint32_t at = PParameterBuffer::kHeaderSize; at < buffer->m_parameterBufferSize; ++at)
        ASSERT_EQ(bytes[at], 0) << "value byte " << at;
}

// The parser turns names into numeric codes; here the parameter and stream are given those codes
// directly.
TEST_F(ShaderClusterBuilderTest, AnInMemoryDescriptionBuildsAndWritesAFile)
{
    ShaderDescription description;
    description.m_effectFile = "Shaders/Flat.cgfx";
    description.m_switches = {{"ORTHO_CAMERA"}};
    description.m_parameters = {{"modelviewproj", 132, 49}};
    description.m_streams = {{"position", "Vertex", 2}};
    ShaderDescription::Pass pass;
    pass.m_passType = "Opaque";
    pass.m_vertexText = kVertexGLSL;
    pass.m_fragmentText = "void main() { gl_FragColor = vec4(1.0); }\n";
    description.m_passes = {pass};

    const fs::path out = fs::temp_directory_path() / ("shaders_flat_" + std::to_string(getpid()) + ".quelm");
    std::string error;
    ASSERT_TRUE(ShaderClusterBuilder::write(description, out.string(), error)) << error;
    std::ifstream in(out, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before the load is checked, so a failed load leaves no file behind, and the last
    // line of this test can tell whether a refused write made a new one.
    fs::remove(out);
    ASSERT_NO_FATAL_FAILURE(load(file));
    // A single two-valued switch and no lights: one key for each camera kind.
    EXPECT_EQ(m_effect->m_contextVariantSwitches.getCount(), 2u);

    description.m_switches.push_back({"ORTHO_CAMERA", 0});
    EXPECT_FALSE(ShaderClusterBuilder::build(description, const_cast<std::vector<uint8_t>&>(file), error));
    EXPECT_EQ(error, "description: context switch 'ORTHO_CAMERA' is listed twice");
    // Takes the duplicate away again, so that the light count is the remaining fault. The parser
    // refuses more than 4 in text; setting the field directly shows that the builder checks the
    // limit too.
    description.m_switches.pop_back();
    description.m_maxLightCount = 5;
    EXPECT_FALSE(ShaderClusterBuilder::write(description, out.string(), error));
    EXPECT_EQ(error, "description: an effect takes at most 4 lights");
    EXPECT_FALSE(fs::exists(out));
}

} // namespace
