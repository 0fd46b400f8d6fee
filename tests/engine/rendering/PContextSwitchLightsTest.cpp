/*
 * Tests the switch that turns the lights of a context into key words, lists the keys an effect can
 * have and turns keys back into shader defines. The expected numbers share one layout: the low 4
 * bits of the first word hold the light count, then each light takes 10 bits, its type code plus
 * 32 times its shadow code. The codes seen here are 0 for a point light, 1 directional and 3 spot,
 * with shadow 1 for PCFShadowMap and 2 for CascadedShadowMap. The final test looks a complete key
 * up in an effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/rendering/PContextSwitchLights.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PLight.h"
#include "engine/rendering/PMeshSegmentContext.h"
#include "engine/rendering/PNodeContext.h"
#include "engine/rendering/PRenderContext.h"
#include "engine/rendering/PShadowCaster.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

PLightType* lightType(const char* name) { return PLightType::find(name); }
PShadowCasterType* shadowType(const char* name) { return PShadowCasterType::find(name); }

// Lights of one kind each, with a caster of the given technique or none; the fixture owns them.
class NumLights : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prepareRenderingClasses(); }

    void SetUp() override
    {
        // Found by name, which works only after the suite has registered the rendering classes.
        m_switch = PContextSwitch::find("NUM_LIGHTS");
        ASSERT_NE(m_switch, nullptr);
        m_effect.m_supportedLightMask = 15;
        m_effect.m_supportedShadowCasterMask = 2 | 4 | 8;
        m_effect.m_maxLightCount = 4;
    }

    PLight* light(const char* type, const char* shadow = nullptr)
    {
        // Held through unique_ptr, so the returned pointer stays valid when the vector grows with
        // further lights.
        m_lights.push_back(std::make_unique<PLight>());
        PLight* added = m_lights.back().get();
        added->m_lightType = lightType(type);
        if (shadow) {
            m_casters.push_back(std::make_unique<PShadowCaster>());
            m_casters.back()->m_shadowCasterType = shadowType(shadow);
            added->m_shadowCaster = m_casters.back().get();
        }
        return added;
    }

    // The key written for the context's lights; the selection is filled as the draw gets it.
    std::vector<uint32_t> key(std::initializer_list<PLight*> lights)
    {
        EXPECT_EQ(m_context.m_lights.resize(uint32_t(lights.size())), PRESULT_OK);
        uint32_t i = 0;
        for (PLight* l : lights)
            m_context.m_lights[i++] = l;
        // A fresh selection for each key, so lights chosen by an earlier call cannot satisfy a
        // check.
        m_selection = PMeshSegmentContext{};
        // The filler shows which words were written: the fourth has to keep its value, and the
        // result ends where the switch left the cursor.
        uint32_t words[4] = {0xDEAD, 0xDEAD, 0xDEAD, 0xDEAD};
        uint32_t* cursor = words;
        EXPECT_EQ(m_switch->writeKey(&m_effect, nullptr, &m_context, &cursor, &m_selection, nullptr), PRESULT_OK);
        EXPECT_EQ(words[3], 0xDEADu) << "a key has at most three words";
        return std::vector<uint32_t>(words, cursor);
    }

    PContextSwitch* m_switch = nullptr;
    PEffect m_effect;
    PRenderContext m_context;
    PMeshSegmentContext m_selection;
    std::vector<std::unique_ptr<PLight>> m_lights;
    std::vector<std::unique_ptr<PShadowCaster>> m_casters;
};

TEST_F(NumLights, NoQualifyingLightWritesOneZeroWord)
{
    EXPECT_EQ(key({}), std::vector<uint32_t>{0});
    EXPECT_EQ(m_selection.m_lightCount, 0u);
    // Leaves only the lowest type bit, the point light's, so the spot light does not qualify. The
    // null entry in the list is passed over too.
    m_effect.m_supportedLightMask = 1;
    EXPECT_EQ(key({light("SpotLight"), nullptr}), std::vector<uint32_t>{0}) << "an unsupported type is ignored";
    EXPECT_EQ(m_selection.m_lights[0], nullptr);
}

TEST_F(NumLights, SeveralLightsTakeTheLowestCodes)
{
    m_effect.m_maxLightCount = 2;
    PLight* spot = light("SpotLight");
    PLight* directional = light("DirectionalLight", "CascadedShadowMap");
    // The codes 3 (spot) and 65 (directional, 1 + 2 * 32) win. The first is shifted by 4 bits
    // (times 16), the second by 14 (times 16384). The shadowed spot light has 67 and is left out.
    EXPECT_EQ(key({light("DirectionalLight", "CombinedCascadedShadowMap"), directional, spot,
                   light("DirectionalLight", "CombinedCascadedShadowMap"), light("SpotLight", "CascadedShadowMap")}),
              std::vector<uint32_t>{2 + 3 * 16 + 65 * 16384});
    EXPECT_EQ(m_selection.m_lightCount, 2u);
    // The selection follows the order of the codes in the key, not that of the list, so light 0 of
    // the shader is the spot light.
    EXPECT_EQ(m_selection.m_lights[0], spot);
    EXPECT_EQ(m_selection.m_lights[1], directional);
}

TEST_F(NumLights, OneLightIsTheFirstListed)
{
    m_effect.m_maxLightCount = 1;
    PLight* directional = light("DirectionalLight", "CascadedShadowMap");
    // With a maximum of one, the order of the list decides, although the point light has the lower
    // code 0. 1041 is 1 + 65 * 16.
    EXPECT_EQ(key({directional, light("PointLight")}), std::vector<uint32_t>{1041});
    EXPECT_EQ(m_selection.m_lights[0], directional);
    EXPECT_EQ(m_selection.m_lightCount, 1u);
}

TEST_F(NumLights, UnsupportedShadowCountsAsNone)
{
    m_effect.m_supportedShadowCasterMask = 0;
    // The light itself still counts, with shadow code 0: 49 instead of the 561 it has with its
    // shadow.
    EXPECT_EQ(key({light("SpotLight", "PCFShadowMap")}), std::vector<uint32_t>{1 + 3 * 16});
}

TEST_F(NumLights, ThreeLightsMakeTwoWords)
{
    // Sorted by code, the two point lights come first and the directional light is third, at bit
    // 24. Its 10 bits reach up to bit 33, so a second word is needed even though it is 0 here.
    EXPECT_EQ(key({light("DirectionalLight", "CascadedShadowMap"), light("PointLight"), light("PointLight")}),
              (std::vector<uint32_t>{3 + (65u << 24), 0}));
}

// The selection holds four lights and a key three words; a larger maximum would overrun both.
TEST_F(NumLights, AMaximumAboveFourTakesFour)
{
    m_effect.m_maxLightCount = 6;
    std::vector<uint32_t> words = key({light("PointLight"), light("PointLight"), light("PointLight"),
                                       light("PointLight"), light("PointLight"), light("PointLight")});
    // Count 4 with four codes of 0. The bits used are 4 + 4 * 10 = 44, so two words.
    EXPECT_EQ(words, (std::vector<uint32_t>{4, 0}));
    EXPECT_EQ(m_selection.m_lightCount, 4u);

    m_effect.m_supportedLightTypes.resize(1);
    m_effect.m_supportedLightTypes[0] = lightType("PointLight");
    PArray<PArray<uint32_t>> values;
    ASSERT_EQ(m_switch->getPossibleValues(&m_effect, values), PRESULT_OK);
    ASSERT_EQ(values.getCount(), 5u) << "one to four point lights, then none";
    // The values run by light count, so index 3 is the key of four point lights.
    EXPECT_EQ(values[3][0], 4u);
}

TEST_F(NumLights, PossibleValuesListValidCombinationsThenNone)
{
    m_effect.m_maxLightCount = 1;
    ASSERT_EQ(m_effect.m_supportedLightTypes.resize(2), PRESULT_OK);
    // Given in the wrong order on purpose of the check below: the point light must still come
    // first in the result.
    m_effect.m_supportedLightTypes[0] = lightType("SpotLight"); // sorted by mask bit
    m_effect.m_supportedLightTypes[1] = lightType("PointLight");
    ASSERT_EQ(m_effect.m_supportedShadowCasterTypes.resize(1), PRESULT_OK);
    m_effect.m_supportedShadowCasterTypes[0] = shadowType("PCFShadowMap");
    PArray<PArray<uint32_t>> values;
    ASSERT_EQ(m_switch->getPossibleValues(&m_effect, values), PRESULT_OK);
    std::vector<std::vector<uint32_t>> got;
    for (const PArray<uint32_t>& value : values)
        got.emplace_back(value.begin(), value.end());
    // Point light 1, spot light 1 + 3 * 16 = 49, shadowed spot light 1 + (3 + 32) * 16 = 561, no
    // light 0. A shadowed point light, which would be 513, is not among the valid combinations.
    EXPECT_EQ(got, (std::vector<std::vector<uint32_t>>{{1}, {49}, {561}, {0}}));

    // Two lights: orderings of the same pair give one value.
    m_effect.m_maxLightCount = 2;
    ASSERT_EQ(m_switch->getPossibleValues(&m_effect, values), PRESULT_OK);
    std::vector<std::vector<uint32_t>> two;
    for (const PArray<uint32_t>& value : values)
        if ((value[0] & 15) == 2)
            two.emplace_back(value.begin(), value.end());
    // Three choices, where a pair may repeat one: 3 * 4 / 2 = 6.
    EXPECT_EQ(two.size(), 6u) << "pairs of {point, spot, shadowed spot}";
    std::vector<std::vector<uint32_t>> unique = two;
    std::sort(unique.begin(), unique.end());
    // On sorted values std::unique returns the end only if there are no duplicates.
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());

    m_effect.m_maxLightCount = 0;
    ASSERT_EQ(m_switch->getPossibleValues(&m_effect, values), PRESULT_OK);
    // The array still held the earlier values, so a count of one also shows that the call replaces
    // its content.
    ASSERT_EQ(values.getCount(), 1u);
    EXPECT_EQ(values[0][0], 0u);
}

std::vector<std::string> defines(PContextSwitch* contextSwitch, std::vector<uint32_t> words, size_t advance)
{
    PArray<PString> texts;
    const uint32_t* cursor = words.data();
    EXPECT_EQ(contextSwitch->getDefines(&cursor, texts), PRESULT_OK);
    // The cursor must stop right behind this switch's words, because in a combined key the next
    // switch's words start there.
    EXPECT_EQ(size_t(cursor - words.data()), advance);
    std::vector<std::string> out;
    for (const PString& text : texts)
        out.emplace_back(text.c_str());
    return out;
}

TEST_F(NumLights, DefinesNameCountTypesAndShadows)
{
    // 561 is 1 + 35 * 16, and 35 is spot light 3 plus 32 for shadow code 1.
    EXPECT_EQ(defines(m_switch, {561}, 1),
              (std::vector<std::string>{"-DNUM_LIGHTS=1", "-DLIGHTTYPE_0=SpotLight", "-DSHADOWTYPE_0=PCFShadowMap"}));
    EXPECT_EQ(defines(m_switch, {0}, 1), std::vector<std::string>{"-DNUM_LIGHTS=0"});
    // Lights with shadow code 0 get no SHADOWTYPE define, so the only one is numbered 2, after its
    // light.
    EXPECT_EQ(defines(m_switch, {3 + (65u << 24), 0}, 2),
              (std::vector<std::string>{"-DNUM_LIGHTS=3", "-DLIGHTTYPE_0=PointLight", "-DLIGHTTYPE_1=PointLight",
                                        "-DLIGHTTYPE_2=DirectionalLight", "-DSHADOWTYPE_2=CascadedShadowMap"}));
}

TEST_F(NumLights, ReadLightKeyDecodesAtMostEightPairs)
{
    // The count field can hold up to 15, but the output arrays have eight entries. Eight lights
    // take 4 + 8 * 10 = 84 bits, hence three words.
    const uint32_t words[6] = {15, 0, 0, 0, 0, 0};
    uint32_t types[8], shadows[8];
    const uint32_t* cursor = words;
    EXPECT_EQ(PContextSwitchLights::readLightKey(types, shadows, &cursor), 8u);
    EXPECT_EQ(cursor, words + 3);
}

// Keys as a cluster lists them: every combination of the switches' values, in switch order, sorted.
TEST_F(NumLights, EffectWithLightsAndLODBlendFindsTheKeyOfOnePointLight)
{
    m_effect.m_maxLightCount = 2;
    ASSERT_EQ(m_effect.m_supportedLightTypes.resize(2), PRESULT_OK);
    m_effect.m_supportedLightTypes[0] = lightType("PointLight");
    m_effect.m_supportedLightTypes[1] = lightType("SpotLight");
    ASSERT_EQ(m_effect.m_contextSwitches.resize(2), PRESULT_OK);
    m_effect.m_contextSwitches[0] = m_switch;
    m_effect.m_contextSwitches[1] = PContextSwitch::find("LOD_BLEND");
    PArray<PArray<uint32_t>> lights, blends;
    ASSERT_EQ(m_effect.m_contextSwitches[0]->getPossibleValues(&m_effect, lights), PRESULT_OK);
    ASSERT_EQ(m_effect.m_contextSwitches[1]->getPossibleValues(&m_effect, blends), PRESULT_OK);
    std::vector<std::vector<uint32_t>> keys;
    for (const PArray<uint32_t>& a : lights)
        for (const PArray<uint32_t>& b : blends) {
            // The words of the light switch come first, then those of LOD_BLEND, the order in
            // which the effect lists its switches.
            keys.emplace_back(a.begin(), a.end());
            keys.back().insert(keys.back().end(), b.begin(), b.end());
        }
    // Shorter keys first, then word by word. The variants must be in this order for the lookup.
    std::sort(keys.begin(), keys.end(), [](const auto& x, const auto& y) {
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    ASSERT_EQ(m_effect.m_contextVariantSwitches.resize(uint32_t(keys.size())), PRESULT_OK);
    int32_t expected = -1;
    for (uint32_t i = 0; i < keys.size(); ++i) {
        PSharray<uint32_t>& words = m_effect.m_contextVariantSwitches[i].m_packedSwitches;
        // Gives the variant its own copy of the words, since keys is local to the test.
        words.setStorage(words.allocateCopy(uint32_t(keys[i].size()), keys[i].data()), uint32_t(keys[i].size()));
        // One point light (1) followed by a LOD_BLEND word of 0.
        if (keys[i] == std::vector<uint32_t>{1, 0})
            expected = int32_t(i);
    }
    ASSERT_NE(expected, -1);
    ASSERT_EQ(m_context.m_lights.resize(1), PRESULT_OK);
    m_context.m_lights[0] = light("PointLight");
    PMeshSegmentContext selection;
    EXPECT_EQ(m_effect.findContextVariant(nullptr, &m_context, &selection, nullptr), expected);
    // Finding the variant also fills the selection, as the light switch writes its key on the way.
    EXPECT_EQ(selection.m_lights[0], m_context.m_lights[0]);
}

} // namespace
