/*
 * Checks lights and shadow casters: their named types, which types go together, cone angles,
 * defaults, copying, registration and a round trip through a cluster. The Lights fixture also
 * initializes the serialization and rendering utilities, because a cluster stores the types by
 * name and loading must find them again. The two parameterized fixtures need only the prepared
 * classes. Named types are compared by pointer throughout, since a lookup returns the one
 * registered object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/rendering/PLight.h"
#include "engine/rendering/PShadowCaster.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

class Lights : public ::testing::Test {
protected:
    // The order matters: the classes are prepared first, then serialization, then the named
    // values. s_rendering is static because it has to last until TearDownTestSuite terminates it,
    // whereas the serialization utility is a temporary that ends with its statement.
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        PSerialization::PUtilitySerialization().initialize();
        s_rendering.initialize(); // the named-value types, which clusters name
    }
    static void TearDownTestSuite() { s_rendering.terminate(); }
    static PUtilityRendering s_rendering;
};

PUtilityRendering Lights::s_rendering;

// Resolves a name as a cluster field does.
PResult lightFromText(PType* type, const std::string& name, void** slot)
{
    // The length counts the terminating zero that c_str() supplies, so "SpotLight" is passed as 10
    // bytes. The object found arrives in *slot and the return value says whether there was one.
    return type->referenceFromBytes(slot, reinterpret_cast<const uint8_t*>(name.c_str()), uint32_t(name.size() + 1),
                                    nullptr);
}

TEST_F(Lights, TypesAreFoundByExactNameOrIndex)
{
    const PLightType* point = PLightType::find("PointLight");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->m_mask, 1u);
    EXPECT_EQ(point->m_index, 0u);
    EXPECT_EQ(PLightType::find("pointlight"), nullptr) << "names compare with case";
    EXPECT_EQ(PLightType::find(nullptr), nullptr);
    EXPECT_STREQ(PLightType::findByIndex(1)->m_name, "DirectionalLight");
    EXPECT_STREQ(PShadowCasterType::findByIndex(3)->m_name, "CombinedCascadedShadowMap");
    EXPECT_EQ(PShadowCasterType::findByIndex(32), nullptr);
    EXPECT_EQ(PLightType::findByIndex(4), nullptr) << "an index without a value";

    void* slot = nullptr;
    EXPECT_EQ(lightFromText(getTypeDescriptor<PLightType>(), "SpotLight", &slot), PRESULT_OK);
    EXPECT_EQ(slot, PLightType::find("SpotLight"));
    EXPECT_EQ(lightFromText(getTypeDescriptor<PLightType>(), "AreaLight", &slot), PRESULT_NOT_FOUND);
    // Only the first letter's case differs from the registered "PCFShadowMap", which is enough for
    // the lookup to fail.
    EXPECT_EQ(lightFromText(getTypeDescriptor<PShadowCasterType>(), "pcfShadowMap", &slot), PRESULT_NOT_FOUND);
}

// Holds names instead of pointers, because the values are listed before the classes are prepared;
// the test body does the lookup.
struct PairCase {
    const char* light;
    const char* shadow;
    bool compatible;
};

class CompatiblePairs : public ::testing::TestWithParam<PairCase> {
protected:
    static void SetUpTestSuite() { prepareRenderingClasses(); }
};

TEST_P(CompatiblePairs, OnlySpotWithPCFAndDirectionalWithCascades)
{
    const PairCase& c = GetParam();
    // An unknown name such as "NotAType" makes find return null, so this also requires
    // isCompatibleWith to answer false for a null type.
    EXPECT_EQ(PLightType::isCompatibleWith(PLightType::find(c.light), PShadowCasterType::find(c.shadow)), c.compatible);
}

// The test name is built from both type names, and gtest wants such names unique, so a pair may be
// listed only once. The false cases include a spot light with cascades and a point light with PCF,
// which shows that both sides count.
INSTANTIATE_TEST_SUITE_P(
    Pairs, CompatiblePairs,
    ::testing::Values(PairCase{"SpotLight", "CascadedShadowMap", false}, PairCase{"PointLight", "PCFShadowMap", false},
                      PairCase{"DirectionalLight", "CombinedCascadedShadowMap", true},
                      PairCase{"DirectionalLight", "CascadedShadowMap", true},
                      PairCase{"SpotLight", "PCFShadowMap", true}, PairCase{"SpotLight", "NoShadow", false},
                      PairCase{"AmbientLight", "PCFShadowMap", false}, PairCase{"SpotLight", "NotAType", false}),
    [](const auto& info) { return std::string(info.param.light) + "_" + info.param.shadow; });

// falloff and penumbra go in; inner and outer are the half angles expected back, in the same unit.
struct ConeCase {
    const char* name;
    float falloff, penumbra, inner, outer;
};

class ConeAngles : public ::testing::TestWithParam<ConeCase> {
protected:
    static void SetUpTestSuite() { prepareRenderingClasses(); }
};

// Half the falloff is the base angle. Half the penumbra is then added to it, giving the outer
// angle when the penumbra is positive and the inner angle when it is not; the other angle stays at
// the base.
TEST_P(ConeAngles, FalloffIsTheFullConeAndPenumbraTheFullEdge)
{
    const ConeCase& c = GetParam();
    PLight light;
    light.setConeAnglesFromFalloffAndPenumbra(c.falloff, c.penumbra);
    EXPECT_FLOAT_EQ(light.m_innerConeAngle, c.inner);
    EXPECT_FLOAT_EQ(light.m_outerConeAngle, c.outer);

    PLight animated;
    // The animation form takes falloff from x and penumbra from y. The 9s in z and w would disturb
    // the angles if they were read.
    const kvo::Vectormath::Scalar::Aos::Vector4 values(c.falloff, c.penumbra, 9.0f, 9.0f);
    animated.setConeAnglesFromFalloffAndPenumbraFromAnimation(&values);
    // Compared exactly, not within a tolerance, because both forms must do the same arithmetic.
    EXPECT_EQ(animated.m_innerConeAngle, light.m_innerConeAngle);
    EXPECT_EQ(animated.m_outerConeAngle, light.m_outerConeAngle);
}

// With falloff 1.0 the base is 0.5. Penumbra 0.5 puts the outer angle at 0.5 + 0.25 = 0.75,
// penumbra -0.5 puts the inner one at 0.5 - 0.25 = 0.25, and 0 leaves both at 0.5.
INSTANTIATE_TEST_SUITE_P(Cones, ConeAngles,
                         ::testing::Values(ConeCase{"Positive", 1.0f, 0.5f, 0.5f, 0.75f},
                                           ConeCase{"Negative", 1.0f, -0.5f, 0.25f, 0.5f},
                                           ConeCase{"Zero", 1.0f, 0.0f, 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lights, NewLightsAndShadowCastersHaveTheirDefaults)
{
    PLight light;
    EXPECT_EQ(light.m_lightType, PLightType::find("PointLight"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(light.m_color.m_elements[i], 0.5f);
    EXPECT_EQ(light.m_color.m_elements[3], 1.0f);
    EXPECT_EQ(light.m_intensity, 1.0f);
    EXPECT_EQ(light.m_innerRange, 0.0f);
    // The largest finite float, so a new light has in effect no outer limit.
    EXPECT_EQ(light.m_outerRange, 3.4028235e38f);
    // 22.5 degrees in radians, about 0.3927; the angles are kept in radians.
    EXPECT_FLOAT_EQ(light.m_outerConeAngle, 22.5f * 3.14159265f / 180.0f);

    EXPECT_EQ(light.m_shadowCaster, nullptr);
    // Comparisons with NaN are false, so the outcome is that of a penumbra that is not positive:
    // the outer angle is 1.0 / 2 and the NaN ends up in the inner one.
    light.setConeAnglesFromFalloffAndPenumbra(1.0f, NAN);
    EXPECT_EQ(light.m_outerConeAngle, 0.5f) << "a penumbra that is not a number narrows the inner angle";
    EXPECT_TRUE(std::isnan(light.m_innerConeAngle));
    // Replaces the NaN left by the call above. NaN never equals itself, so without this the next
    // check could not show that the angle was left alone.
    light.m_innerConeAngle = 0.0f;
    light.setConeAnglesFromFalloffAndPenumbraFromAnimation(nullptr);
    EXPECT_EQ(light.m_innerConeAngle, 0.0f) << "a null vector changes nothing";

    PShadowCaster caster;
    EXPECT_EQ(caster.m_shadowCasterType, PShadowCasterType::find("NoShadow"));
    EXPECT_EQ(caster.m_splits.getCount(), 0u);
    EXPECT_EQ(caster.m_zbias, 0.00001f);
    const PSamplerState& sampler = caster.m_shadowMapSampler;
    EXPECT_EQ(sampler.m_minFilter, PSamplerStateBase::PSAMPLERSTATE_FILTER_LINEAR);
    EXPECT_EQ(sampler.m_magFilter, PSamplerStateBase::PSAMPLERSTATE_FILTER_LINEAR);
    EXPECT_EQ(sampler.m_wrapS, PSamplerStateBase::PSAMPLERSTATE_WRAP_CLAMP_TO_EDGE);
    EXPECT_EQ(sampler.m_wrapT, PSamplerStateBase::PSAMPLERSTATE_WRAP_CLAMP_TO_EDGE);
    // Tests this one bit and leaves the other flags open.
    EXPECT_NE(sampler.m_flags & PSamplerStateBase::kCompareEnabled, 0u);
}

TEST_F(Lights, CopiedCasterOwnsItsSplitsAndKeepsItsWords)
{
    PShadowCaster caster;
    ASSERT_EQ(caster.m_splits.resize(2), PRESULT_OK);
    EXPECT_EQ(caster.m_splits[1].m_farPlane, 10.0f) << "new splits take their defaults";
    // Moves the far plane off its default of 10, so the copy's 40 can only have come from the
    // source.
    caster.m_splits[1].m_farPlane = 40.0f;
    caster.m_reserved[11] = 7;
    caster.m_shadowCasterType = PShadowCasterType::find("PCFShadowMap");
    PShadowCaster copy(caster);
    ASSERT_EQ(copy.m_splits.getCount(), 2u);
    // Separate storage means that changing or destroying one caster leaves the other's splits
    // intact.
    EXPECT_NE(copy.m_splits.data(), caster.m_splits.data());
    EXPECT_EQ(copy.m_splits[1].m_farPlane, 40.0f);
    EXPECT_EQ(copy.m_reserved[11], 7u);
    EXPECT_EQ(copy.m_shadowCasterType, caster.m_shadowCasterType);
}

TEST_F(Lights, ClassesAreRegisteredUnderTheirNames)
{
    PNamespace* global = PNamespace::GetGlobalNamespace();
    // Lookup by name must give the very descriptor that the typed getter returns, not an equal
    // one.
    EXPECT_EQ(global->getClassDescriptor("PLight"), getTypeDescriptor<PLight>());
    EXPECT_EQ(global->getClassDescriptor("PShadowCaster"), getTypeDescriptor<PShadowCaster>());
    PClassDescriptor* light = getTypeDescriptor<PLight>();
    // Members are registered on demand, so this has to precede the searches by member name.
    light->ensureMembersRegistered();
    ASSERT_NE(light->findDataMember("m_lightType"), nullptr);
    EXPECT_TRUE(light->findDataMember("m_shadowCaster")->isPointer());
    EXPECT_NE(light->findMethod("setConeAnglesFromFalloffAndPenumbraFromAnimation"), nullptr);
    PClassDescriptor* caster = getTypeDescriptor<PShadowCaster>();
    caster->ensureMembersRegistered();
    ASSERT_NE(caster->findDataMember("m_splits"), nullptr);
    EXPECT_STREQ(caster->findDataMember("m_splits")->m_type->getName(), "PArray<PShadowSplit>");
    EXPECT_EQ(caster->findDataMember("m_shadowMapSampler"), nullptr) << "the sampler is not a cluster field";
}

// A spot light with a PCF caster of two splits, written by the cluster writer and loaded back: the types travel
// by name, the pointers between the objects are fixed up, the splits keep their far planes.
TEST_F(Lights, LightAndCasterLoadBackFromACluster)
{
    // Declared outside the block so that only the bytes outlive it. The original light and caster
    // are destroyed before the load, so the loaded pointers are checked against the loaded objects
    // alone.
    std::vector<uint8_t> file;
    {
        PLight light;
        PShadowCaster caster;
        light.m_lightType = PLightType::find("SpotLight");
        light.m_shadowCaster = &caster;
        light.setRange(2.0f, 30.0f);
        caster.m_light = &light;
        caster.m_shadowCasterType = PShadowCasterType::find("PCFShadowMap");
        caster.m_zbias = 0.5f;
        ASSERT_EQ(caster.m_splits.resize(2), PRESULT_OK);
        caster.m_splits[1].m_farPlane = 80.0f;
        // The light and the caster point at each other, so both are added; a pointer can only be
        // fixed up to an object that is in the file.
        ClusterTool::ClusterWriter writer;
        add(writer, light);
        add(writer, caster);
        file = writer.write();
        ASSERT_FALSE(file.empty()) << writer.getError();
    }
    PCluster cluster;
    // Reads from the vector's bytes, so file has to stay alive and unchanged while the cluster
    // loads.
    PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, cluster), PRESULT_OK);
    const std::vector<PLight*> lights = objectsOf<PLight>(cluster);
    const std::vector<PShadowCaster*> casters = objectsOf<PShadowCaster>(cluster);
    ASSERT_EQ(lights.size(), 1u);
    ASSERT_EQ(casters.size(), 1u);
    // Pointer equality holds because the name in the file was resolved to the registered type.
    EXPECT_EQ(lights[0]->m_lightType, PLightType::find("SpotLight"));
    EXPECT_EQ(lights[0]->m_shadowCaster, casters[0]);
    EXPECT_EQ(lights[0]->m_outerRange, 30.0f);
    EXPECT_EQ(casters[0]->m_light, lights[0]);
    EXPECT_EQ(casters[0]->m_shadowCasterType, PShadowCasterType::find("PCFShadowMap"));
    EXPECT_EQ(casters[0]->m_zbias, 0.5f);
    ASSERT_EQ(casters[0]->m_splits.getCount(), 2u);
    // 80 differs from the default of 10, so the split's content was loaded and not just the count.
    EXPECT_EQ(casters[0]->m_splits[1].m_farPlane, 80.0f);
}

} // namespace
