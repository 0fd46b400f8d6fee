/*
 * Builds effects, a variant and a scene render pass, writes them with the cluster writer, loads
 * the bytes back through the binary loader and checks what arrives. writeEffectCluster returns the
 * file as bytes, load reads them into a cluster and collects its objects by class, and the tests
 * then compare fields, resolved pointers and variant lookups. Named values travel as names and
 * have to be matched to registered ones on loading. Both tests run for each byte order, which is
 * the test parameter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/core/objects/PCamera.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PMeshDrawRecord.h"
#include "engine/rendering/PSceneRenderPass.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/rendering/EffectTestSupport.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// Stores the words as the node's packed key. The words of an initializer list last only as long as
// the call, so allocateCopy makes a lasting copy, and setStorage takes it with the same count n.
void setKey(PNodeContext& node, std::initializer_list<uint32_t> words)
{
    const uint32_t n = uint32_t(words.size());
    node.m_packedSwitches.setStorage(node.m_packedSwitches.allocateCopy(n, words.begin()), n);
}

// Values named as a cluster may name them: in another letter case, or not registered at all. They stay out of the
// registries, so only their names reach the file.
struct StoredNames {
    // Differs from the registered ORTHO_CAMERA in letter case only, so loading has to find that
    // switch and not create another.
    PContextSwitch m_ortho{"ortho_Camera", 0};
    PContextSwitch m_lights{"Num_Lights", 0};
    PContextSwitch m_fog{"Fog", 0};
    PSceneRenderPassType m_opaque{"opaque", 0};
    // This object lives only while writeEffectCluster runs, whereas the pass type is resolved
    // later, against the registered values.
    StoredNames() { m_opaque.unlink(); }
};

// An effect over ORTHO_CAMERA with its two keys, a second one naming NUM_LIGHTS and an unknown switch, a variant,
// and a scene render pass; written by the cluster writer. Without array elements the effects' pointer arrays stay
// empty and the keys have one word each.
std::vector<uint8_t> writeEffectCluster(bool otherByteOrder, bool arrayElements)
{
    // Declared before the effects and the pass, so it is destroyed after them: they hold pointers
    // into it until the file is written.
    StoredNames names;
    PEffectVariant variant;
    PEffect ortho;
    EXPECT_EQ(ortho.m_effectFile.set("Shaders/Sprite.cgfx"), PRESULT_OK);
    EXPECT_EQ(ortho.m_contextVariantSwitches.resize(2), PRESULT_OK);
    // With array elements a key has one word for each entry of m_contextSwitches, in that order:
    // ortho_Camera first, Fog second. A perspective camera then yields {0, 1} and finds entry 0,
    // an orthographic one yields {1, 1} and finds entry 1. The entries are in ascending order,
    // which the lookup depends on.
    setKey(ortho.m_contextVariantSwitches[0], arrayElements ? std::initializer_list<uint32_t>{0, 1} : std::initializer_list<uint32_t>{0});
    setKey(ortho.m_contextVariantSwitches[1], arrayElements ? std::initializer_list<uint32_t>{1, 1} : std::initializer_list<uint32_t>{1});
    ortho.m_supportedLightMask = 1;
    ortho.m_numSupportedShaderLODLevels = 2;
    PEffect lights;
    if (arrayElements) {
        EXPECT_EQ(ortho.m_contextSwitches.resize(2), PRESULT_OK);
        ortho.m_contextSwitches[0] = &names.m_ortho;
        ortho.m_contextSwitches[1] = &names.m_fog;
        EXPECT_EQ(ortho.m_effectVariants.resize(1), PRESULT_OK);
        ortho.m_effectVariants[0] = &variant;
        EXPECT_EQ(ortho.m_supportedLightTypes.resize(1), PRESULT_OK);
        // Unlike the switches and the pass type this is the registered value itself, so
        // s_rendering must be initialized before a cluster is built.
        ortho.m_supportedLightTypes[0] = PNamedSemanticValues<PLightType>::find("PointLight");
        EXPECT_EQ(lights.m_contextSwitches.resize(2), PRESULT_OK);
        lights.m_contextSwitches[0] = &names.m_lights;
        lights.m_contextSwitches[1] = &names.m_fog;
    }

    PSceneRenderPass pass;
    pass.m_passType = &names.m_opaque;
    pass.m_platformsAreInclude = true;
    EXPECT_EQ(pass.m_platforms.allocateElements(1), PRESULT_OK);
    EXPECT_EQ(pass.m_platforms[0].set("GL"), PRESULT_OK);
    EXPECT_EQ(pass.m_shaders.resize(2), PRESULT_OK);
    // Set on the second shader, so reading it back at index 1 also covers the step from one array
    // element to the next.
    pass.m_shaders[1].m_parameterBufferSize = 48;

    ClusterTool::ClusterWriter writer;
    // The tests rely on this order: after loading, m_effects[0] is ortho and m_effects[1] is
    // lights.
    add(writer, ortho);
    add(writer, lights);
    add(writer, variant);
    add(writer, pass);
    std::vector<uint8_t> file = writer.write({otherByteOrder});
    // ASSERT macros need a function returning void, so failures here are only recorded. The tests
    // therefore check for an empty file themselves before they load it.
    EXPECT_FALSE(file.empty()) << writer.getError();
    return file;
}

class EffectClusterRoundTrip : public ::testing::TestWithParam<bool> {
public:
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        PSerialization::PUtilitySerialization().initialize();
        s_rendering.initialize(); // the named-value types, which clusters name
    }
    static void TearDownTestSuite() { s_rendering.terminate(); }
    // Static because the suite's setup and teardown run without a fixture object and must reach
    // the same utility.
    static PUtilityRendering s_rendering;

protected:
    // A failed ASSERT leaves only this function. Callers wrap the call in ASSERT_NO_FATAL_FAILURE,
    // since they would otherwise go on to index vectors that may be empty.
    void load(const std::vector<uint8_t>& file)
    {
        PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
        ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, m_cluster), PRESULT_OK);
        m_effects = objectsOf<PEffect>(m_cluster);
        m_passes = objectsOf<PSceneRenderPass>(m_cluster);
        m_variants = objectsOf<PEffectVariant>(m_cluster);
        ASSERT_EQ(m_effects.size(), 2u);
        ASSERT_EQ(m_passes.size(), 1u);
        ASSERT_EQ(m_variants.size(), 1u);
    }

    // The variant an orthographic or a perspective camera selects.
    int32_t find(const PEffect& effect, bool orthographic)
    {
        PCamera camera;
        // The last matrix element is 1 in an orthographic projection and 0 in a perspective one,
        // which is enough for the switch to tell them apart. The camera reaches the lookup through
        // the record alone; the other arguments stay null.
        camera.m_projectionMatrix.m_elements[15] = orthographic ? 1.0f : 0.0f;
        PMeshDrawRecord record;
        record.m_camera = &camera;
        return effect.findContextVariant(nullptr, nullptr, nullptr, &record);
    }

    PCluster m_cluster;
    std::vector<PEffect*> m_effects;
    std::vector<PSceneRenderPass*> m_passes;
    std::vector<PEffectVariant*> m_variants;
};

PUtilityRendering EffectClusterRoundTrip::s_rendering;

TEST_P(EffectClusterRoundTrip, EffectsKeysAndAPassLoadWithThePassTypeResolvedInAnyCase)
{
    const std::vector<uint8_t> file = writeEffectCluster(GetParam(), false);
    ASSERT_FALSE(file.empty());
    ASSERT_NO_FATAL_FAILURE(load(file));

    const PEffect& ortho = *m_effects[0];
    EXPECT_STREQ(ortho.m_effectFile.c_str(), "Shaders/Sprite.cgfx");
    EXPECT_EQ(ortho.m_supportedLightMask, 1u);
    EXPECT_EQ(ortho.m_numSupportedShaderLODLevels, 2u);
    ASSERT_EQ(ortho.m_contextVariantSwitches.getCount(), 2u);
    const uint32_t zero = 0, one = 1;
    EXPECT_EQ(ortho.m_contextVariantSwitches[0].compareKey(&zero, 1), 0);
    // Zero reads the same in either byte order, so this key is the telling one: left unconverted,
    // the word 1 would read 0x01000000.
    EXPECT_EQ(ortho.m_contextVariantSwitches[1].compareKey(&one, 1), 0) << "a one-word key lies in its array";

    const PSceneRenderPass& pass = *m_passes[0];
    EXPECT_EQ(pass.m_passType, PSceneRenderPassType::find("Opaque")) << "opaque resolves to the registered type";
    EXPECT_TRUE(pass.m_platformsAreInclude);
    ASSERT_EQ(pass.m_platforms.getCount(), 1u);
    EXPECT_STREQ(pass.m_platforms[0].c_str(), "GL");
    EXPECT_EQ(pass.m_shaders.getCount(), 2u);
}

// The effect's pointer arrays (switches named in any case, variants, light types), keys of two or more words and
// what lies inside a pass's shaders. Expects no switch "Fog" to exist yet: every test starts as a fresh run
// (FreshRendererRun.cpp).
TEST_P(EffectClusterRoundTrip, ArrayElementsResolveAndTheKeysFindTheirVariants)
{
    const std::vector<uint8_t> file = writeEffectCluster(GetParam(), true);
    ASSERT_FALSE(file.empty());
    // Taken before loading, so the difference at the end counts just the key words that loading
    // added.
    const uint32_t words = PContextSwitch::getTotalKeyWords();
    ASSERT_NO_FATAL_FAILURE(load(file));

    const PEffect& ortho = *m_effects[0];
    ASSERT_EQ(ortho.m_contextSwitches.getCount(), 2u);
    EXPECT_EQ(ortho.m_contextSwitches[0], PContextSwitch::find("ORTHO_CAMERA"));
    EXPECT_EQ(find(ortho, false), 0);
    EXPECT_EQ(find(ortho, true), 1);
    EXPECT_EQ(ortho.m_effectVariants[0], m_variants[0]);
    EXPECT_EQ(ortho.m_supportedLightTypes[0], PNamedSemanticValues<PLightType>::find("PointLight"));

    const PEffect& lights = *m_effects[1];
    EXPECT_EQ(lights.m_contextSwitches[0], PContextSwitch::find("NUM_LIGHTS")) << "Num_Lights creates nothing";
    PContextSwitch* fog = lights.m_contextSwitches[1];
    // Both effects name Fog. Whichever is resolved first creates the switch and the other finds
    // it, hence one shared pointer and one more key word, not two.
    EXPECT_EQ(fog, ortho.m_contextSwitches[1]) << "created once";
    ASSERT_NE(fog, nullptr);
    EXPECT_STREQ(fog->m_name, "Fog");
    EXPECT_EQ(PContextSwitch::getTotalKeyWords(), words + 1) << "only the unknown name is created";
    EXPECT_EQ(m_passes[0]->m_shaders[1].m_parameterBufferSize, 48u);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, EffectClusterRoundTrip, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OtherByteOrder" : "Native"; });

} // namespace
