/*
 * Looks up pass types by name and copies a filled PSceneRenderPass. Both tests use the shared
 * registry of PSceneRenderPassType values, to which unknown names are added as dynamic types; the
 * first test removes what it added, so the registry ends with the types it began with.
 * prepareRenderingClasses() runs in each test before any lookup by name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/rendering/PSceneRenderPass.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/rendering/EffectTestSupport.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

TEST(PSceneRenderPassType, ClusterNamesResolveInAnyCaseAndUnknownOnesAreCreatedOnce)
{
    prepareRenderingClasses();
    // find() matches the exact spelling, unlike FindOrCreateDynamic(), which ignores case.
    PSceneRenderPassType* opaque = PSceneRenderPassType::find("Opaque");
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(PSceneRenderPassType::find("opaque"), nullptr);
    TTYRecorder tty;
    EXPECT_EQ(PSceneRenderPassType::FindOrCreateDynamic("opaque"), opaque);
    EXPECT_EQ(tty.count(kCreationWarning), 0u);

    // Only the difference is checked, since the starting count depends on what is already
    // registered.
    const uint32_t before = PNamedSemanticValues<PSceneRenderPassType>::count();
    PSceneRenderPassType* bloom = PSceneRenderPassType::FindOrCreateDynamic("Bloom");
    ASSERT_NE(bloom, nullptr);
    EXPECT_EQ(PSceneRenderPassType::FindOrCreateDynamic("BLOOM"), bloom);
    // Bloom and Glow make the count rise by 2, while BLOOM adds nothing and the second new type
    // brings no second warning.
    EXPECT_NE(PSceneRenderPassType::FindOrCreateDynamic("Glow"), nullptr);
    EXPECT_EQ(tty.count(kCreationWarning), 1u) << "once per run";
    EXPECT_EQ(bloom->m_isDynamic, 1);
    EXPECT_EQ(bloom->m_index, -1);
    EXPECT_EQ(PNamedSemanticValues<PSceneRenderPassType>::count(), before + 2);
    EXPECT_EQ(PSceneRenderPassType::FindOrCreateDynamic(std::string(64, 'P').c_str()), nullptr)
        << "a name longer than a slot is not cut to fit";

    // Takes Bloom and Glow out of the registry, so the pointer in bloom is not used after this.
    PSceneRenderPassType::removeDynamicTypes();
    EXPECT_EQ(PSceneRenderPassType::find("Bloom"), nullptr);
    EXPECT_EQ(PNamedSemanticValues<PSceneRenderPassType>::count(), before) << "every static type stays";
    EXPECT_EQ(PSceneRenderPassType::find("Opaque"), opaque);
    EXPECT_NE(PSceneRenderPassType::FindOrCreateDynamic("Bloom"), nullptr) << "the pools are built again";
    PSceneRenderPassType::removeDynamicTypes();
}

TEST(PSceneRenderPass, DefaultsToTheNullPassAndCopiesDeeply)
{
    prepareRenderingClasses();
    auto pass = std::make_unique<PSceneRenderPass>();
    EXPECT_EQ(pass->m_passType, PSceneRenderPassType::find("NULL"));
    EXPECT_EQ(pass->m_shaders.getCount(), 0u);
    EXPECT_FALSE(pass->m_platformsAreInclude);

    pass->m_passType = PSceneRenderPassType::find("Transparent");
    pass->m_platformsAreInclude = true;
    ASSERT_EQ(pass->m_shaders.resize(2), PRESULT_OK);
    // Only the second of two shaders gets data, which also shows that the copy keeps their order.
    pass->m_shaders[1].m_parameterBufferSize = 48;
    ASSERT_EQ(pass->m_shaders[1].m_passes.resize(1), PRESULT_OK);
    ASSERT_EQ(pass->m_entryPoints.resize(1), PRESULT_OK);
    ASSERT_EQ(pass->m_entryPoints[0].m_vertexEntryPoint.set("mainVS"), PRESULT_OK);
    ASSERT_EQ(pass->m_entryPoints[0].m_computeEntryPoint.set("mainCS"), PRESULT_OK);
    pass->m_entryPoints[0].m_fragmentProfile = 6150;
    ASSERT_EQ(pass->m_variantsFoldingTable.resize(1), PRESULT_OK);
    pass->m_variantsFoldingTable[0].m_contextVariantFpIndex = 3;
    ASSERT_EQ(pass->m_platforms.allocateElements(1), PRESULT_OK);
    ASSERT_EQ(pass->m_platforms[0].set("GL"), PRESULT_OK);

    PSceneRenderPass copy(*pass);
    // The addresses have to be compared while both passes exist; equal ones would mean shared
    // storage.
    EXPECT_NE(copy.m_entryPoints[0].m_vertexEntryPoint.c_str(), pass->m_entryPoints[0].m_vertexEntryPoint.c_str());
    EXPECT_NE(copy.m_platforms[0].c_str(), pass->m_platforms[0].c_str());
    EXPECT_NE(copy.m_shaders[1].m_passes.data(), pass->m_shaders[1].m_passes.data());
    // The source is destroyed before the values are read, so the copy has to stand on its own from
    // here.
    pass.reset();
    EXPECT_EQ(copy.m_passType, PSceneRenderPassType::find("Transparent"));
    EXPECT_TRUE(copy.m_platformsAreInclude);
    ASSERT_EQ(copy.m_shaders.getCount(), 2u);
    EXPECT_EQ(copy.getShader(1)->m_parameterBufferSize, 48u);
    EXPECT_EQ(copy.getShader(2), nullptr);
    EXPECT_STREQ(copy.m_entryPoints[0].m_vertexEntryPoint.c_str(), "mainVS");
    EXPECT_STREQ(copy.m_entryPoints[0].m_computeEntryPoint.c_str(), "mainCS");
    // An entry point that was never set stays a null string in the copy, not an empty one.
    EXPECT_EQ(copy.m_entryPoints[0].m_fragmentEntryPoint.c_str(), nullptr);
    EXPECT_EQ(copy.m_entryPoints[0].m_fragmentProfile, 6150u);
    EXPECT_EQ(copy.m_variantsFoldingTable[0].m_contextVariantFpIndex, 3u);
    EXPECT_STREQ(copy.m_platforms[0].c_str(), "GL");
}

} // namespace
