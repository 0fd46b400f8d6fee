/*
 * Checks the effect clusters written by the build by loading them and comparing what they hold
 * with two tables: what each effect needs from the host, and how each pass type must blend, test
 * depth and cull. The test runs once per effect row and walks the whole pass table inside each
 * run, so every effect is held to the same passes. Loading comes first, since all later checks
 * follow pointers from the cluster's single material to its variant, render passes and shader
 * state. Pass types have to be registered before a cluster is loaded or a type is looked up by
 * name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/gl/PShaderPassStateGL.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PSceneRenderPass.h"
#include "engine/rendering/PShader.h"
#include "engine/rendering/PShaderPass.h"
#include "engine/rendering/PShaderStreamDefinition.h"
#include "host/shell/graphics/HostPassTypes.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tests/tools/shaders/ShaderTestSupport.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

using State = PShaderPassStateGL;

// Compared directly with the m_parameterType stored in the loaded cluster, so these have to follow
// the engine's numbering if it changes.
constexpr uint8_t kConstant = 64, kColor = 65, kTexture = 66, kModelViewProj = 132;

// One row per effect. The name is used both to build the file path and as the suffix of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct EffectCase {
    const char* name;
    std::vector<std::pair<const char*, uint8_t>> parameters; // name, parameter type
    std::vector<const char*> streams;                        // render data types, in stream order
};

// The parameters the host looks up in each effect, and the vertex streams its meshes bring.
const EffectCase kEffects[] = {
    {"Sprite", {{"TextureSampler", kTexture}, {"InvertCowColors", kConstant}}, {"Vertex", "ST", "Color"}},
    {"Icon", {{"TextureSampler", kTexture}, {"Size", kConstant}, {"TextureCoordinates", kConstant}}, {"Vertex"}},
    {"IconFont", {{"TextureSampler", kTexture}, {"BlendColor", kColor}}, {"Vertex", "ST"}},
    {"Font", {{"TextureSampler", kTexture}, {"BlendColor", kColor}}, {"Vertex", "ST"}},
    {"Surface",
     {{"TextureSampler", kTexture}, {"BlendColor", kColor}, {"PosSize", kConstant}, {"TextureCoordinates", kConstant},
      {"Depth", kConstant}},
     {"Vertex", "ST"}},
    {"Background", {{"TextureSampler", kTexture}, {"UVOffset", kConstant}}, {"Vertex", "ST"}},
    {"Circle", {{"PosSize", kConstant}, {"Color1", kColor}, {"Color2", kColor}}, {"Vertex", "QV_ColorMask"}},
    {"Quad", {}, {"Vertex", "Color"}},
};

// GL's own enum values, as the pass state keeps blend factors unchanged in 16 bits.
constexpr uint16_t kOne = 1, kSrcAlpha = 0x302, kOneMinusSrcAlpha = 0x303;
// Equations are kept as the distance from GL's add equation 0x8006, which fits a byte: add is 0
// and reverse subtract is 0x800B - 0x8006 = 5.
constexpr uint8_t kAdd = 0, kReverseSubtract = 0x800B - 0x8006;

// For a row with blend false, destination and equation are placeholders that the test does not
// read.
struct PassCase {
    const char* type;
    bool blend;
    uint16_t destination; // source alpha is the source of every blended pass
    uint8_t equation;
    bool depthTest;
    bool depthWrite;
};

// Blending as the names say; the CowMask passes, QV_TextureAtlas and QV_BackgroundTiles like their plain
// siblings.
const PassCase kPasses[] = {
    {"Opaque", false, 0, kAdd, false, false},
    {"QV_OpaquePassNormal", false, 0, kAdd, true, true},
    {"QV_OpaquePassCowMask", false, 0, kAdd, true, true},
    {"QV_BlendNormal", true, kOneMinusSrcAlpha, kAdd, false, false},
    {"QV_BlendAdditive", true, kOne, kAdd, false, false},
    {"QV_BlendSubtractive", true, kOne, kReverseSubtract, false, false},
    {"QV_BlendNormalDepth", true, kOneMinusSrcAlpha, kAdd, true, false},
    {"QV_BlendAdditiveDepth", true, kOne, kAdd, true, false},
    {"QV_BlendSubtractiveDepth", true, kOne, kReverseSubtract, true, false},
    {"QV_CowMaskBlendNormal", true, kOneMinusSrcAlpha, kAdd, false, false},
    {"QV_CowMaskBlendAdditive", true, kOne, kAdd, false, false},
    {"QV_CowMaskBlendSubtractive", true, kOne, kReverseSubtract, false, false},
    {"QV_CowMaskBlendNormalDepth", true, kOneMinusSrcAlpha, kAdd, true, false},
    {"QV_CowMaskBlendAdditiveDepth", true, kOne, kAdd, true, false},
    {"QV_CowMaskBlendSubtractiveDepth", true, kOne, kReverseSubtract, true, false},
    {"QV_TextureAtlas", true, kOneMinusSrcAlpha, kAdd, false, false},
    {"QV_BackgroundTiles", true, kOneMinusSrcAlpha, kAdd, false, false},
};

// Binary mode keeps the bytes as written on every platform. A file that can't be opened gives an
// empty vector rather than an error, which the caller has to check for.
std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class HostEffects : public testing::TestWithParam<EffectCase> {
protected:
    // Runs once before the first effect's test, so the registrations are shared by all the cases.
    static void SetUpTestSuite()
    {
        // Ahead of the engine's registrations, as in the program and the builder.
        InstallHostPassTypes();
        prepareShaderTools();
    }

    // googletest builds a new fixture for each case, so every effect loads into a cluster of its
    // own and the object counts below see nothing from another effect.
    PCluster m_cluster;
};

// Each cluster the build wrote loads with one effect under its name and a first material of its variant, which
// has every parameter the host looks up, every stream its meshes bring, and a pass for every pass type it draws in.
TEST_P(HostEffects, LoadWithEveryPassTypeParameterAndStream)
{
    const EffectCase& effectCase = GetParam();
    // For Sprite this is Shaders/Sprite.cgfx, read from GL/Shaders/Sprite.cgfx.quelm under
    // HOST_EFFECTS_DIR. The effect inside must carry the short form, without the GL folder or the
    // .quelm ending.
    const std::string effectFile = std::string("Shaders/") + effectCase.name + ".cgfx";
    const std::vector<uint8_t> file = readFile(std::string(HOST_EFFECTS_DIR) + "/GL/" + effectFile + ".quelm");
    ASSERT_FALSE(file.empty()) << "the build writes " << effectFile;
    PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, m_cluster), PRESULT_OK);

    const std::vector<PEffect*> effects = objectsOf<PEffect>(m_cluster);
    // An ASSERT, not an EXPECT, because the next line indexes the vector; the same goes for the
    // materials below.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_STREQ(effects[0]->m_effectFile.c_str(), effectFile.c_str());
    const std::vector<PMaterial*> materials = objectsOf<PMaterial>(m_cluster);
    ASSERT_EQ(materials.size(), 1u) << "the host takes the cluster's first material";
    const PMaterial& material = *materials[0];
    ASSERT_NE(material.m_effectVariant, nullptr);
    const PEffectVariant& variant = *material.m_effectVariant;
    // Compares addresses: the variant must point at the effect object loaded from this cluster,
    // not at an equal one elsewhere.
    EXPECT_EQ(variant.m_effect, effects[0]);

    for (const auto& [name, type] : effectCase.parameters) {
        SCOPED_TRACE(name);
        const PShaderParameterDefinition* parameter = variant.findParameter(name);
        ASSERT_NE(parameter, nullptr);
        EXPECT_EQ(parameter->m_parameterType, type);
        EXPECT_GE(parameter->m_bufferLoc.m_offset, PParameterBuffer::kHeaderSize) << "a material value";
    }
    // Asked of every effect, including Quad, whose own parameter list is empty.
    ASSERT_NE(variant.findParameter("modelviewproj"), nullptr);

    // The exact count complements the lookups below: they show that each listed type is there, and
    // the count of 17 catches an extra one.
    EXPECT_EQ(variant.m_sceneRenderPasses.getCount(), std::size(kPasses)) << "no pass type twice, none else";
    for (const PassCase& passCase : kPasses) {
        SCOPED_TRACE(passCase.type);
        const PSceneRenderPassType* type = PSceneRenderPassType::find(passCase.type);
        ASSERT_NE(type, nullptr);
        const PSceneRenderPass* renderPass = material.resolveSceneRenderPass(type);
        ASSERT_NE(renderPass, nullptr);
        ASSERT_EQ(renderPass->m_shaders.getCount(), 1u) << "no context switches: one shader";
        const PShader& shader = renderPass->m_shaders[0];
        ASSERT_EQ(shader.m_passes.getCount(), 1u);
        // The count has to match before the loop, which indexes the definitions by the table's
        // positions; a stream in the wrong order fails just as a missing one does.
        ASSERT_EQ(shader.m_streamDefinitionsForPasses.getCount(), effectCase.streams.size());
        for (uint32_t i = 0; i < effectCase.streams.size(); ++i)
            EXPECT_EQ(shader.m_streamDefinitionsForPasses[i].m_renderType,
                      PNamedSemanticValues<PGeometry::PRenderDataType>::find(effectCase.streams[i]))
                << "stream " << i;

        const State& state = shader.m_passes[0].m_state;
        // m_importantState tells which settings a pass makes at all, m_flags what it sets them to.
        // Both are needed: a pass that never mentions culling would also have its cull flag clear
        // and would slip through the flag check alone.
        const uint32_t groups = State::kStateBlend | State::kStateDepthTest | State::kStateDepthWrite | State::kStateCullFace;
        EXPECT_EQ(state.m_importantState & groups, groups) << "every pass sets its blend, depth and culling";
        EXPECT_EQ((state.m_flags & State::kBlend) != 0, passCase.blend);
        EXPECT_EQ((state.m_flags & State::kDepthTest) != 0, passCase.depthTest);
        EXPECT_EQ((state.m_flags & State::kDepthWrite) != 0, passCase.depthWrite);
        EXPECT_EQ(state.m_flags & State::kCullFace, 0u) << "mirrored quads are drawn too";
        // Opaque passes stop here, as factors and equation have no effect while blending is off.
        if (!passCase.blend)
            continue;
        EXPECT_EQ(state.m_blendSourceColor, kSrcAlpha);
        EXPECT_EQ(state.m_blendDestinationColor, passCase.destination);
        // Checked apart from the groups above because only blended passes must set an equation.
        EXPECT_NE(state.m_importantState & State::kStateBlendEquation, 0u);
        EXPECT_EQ(state.m_blendEquationColor, passCase.equation);
        EXPECT_EQ(state.m_blendEquationAlpha, passCase.equation);
    }
}

// The generator makes the effect's name the end of the test's name, so a failure or a filter names
// Sprite rather than an index.
INSTANTIATE_TEST_SUITE_P(Effects, HostEffects, testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
