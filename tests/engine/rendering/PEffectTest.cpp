/*
 * Checks how an effect picks a variant: findContextVariant lets the listed switches write their
 * words into a key, looks for an equal stored key and returns its index, or -1. The helpers fill
 * the key and switch arrays. The fixture's two switches write the fixed words 5 and 7 and count
 * their calls, so the tests see both the result and how often a switch was asked. Copying a whole
 * effect is covered as well.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/rendering/PEffect.h"
#include "engine/rendering/PEffectVariant.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/rendering/EffectTestSupport.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

void setEffectKey(PNodeContext& node, std::initializer_list<uint32_t> words)
{
    const uint32_t n = uint32_t(words.size());
    node.m_packedSwitches.setStorage(node.m_packedSwitches.allocateCopy(n, words.begin()), n);
}

// Keeps the keys in the order given, because the position of a key is what the lookup returns. A
// failed ASSERT here ends the helper, not the calling test.
void setKeys(PEffect& effect, std::initializer_list<std::initializer_list<uint32_t>> keys)
{
    ASSERT_EQ(effect.m_contextVariantSwitches.resize(uint32_t(keys.size())), PRESULT_OK);
    uint32_t i = 0;
    for (auto key : keys)
        setEffectKey(effect.m_contextVariantSwitches[i++], key);
}

// The effect stores the bare pointers, so the switches must outlive its lookups; the fixture's
// members do. Null entries are allowed.
void setSwitches(PEffect& effect, std::initializer_list<PContextSwitch*> switches)
{
    ASSERT_EQ(effect.m_contextSwitches.resize(uint32_t(switches.size())), PRESULT_OK);
    uint32_t i = 0;
    for (PContextSwitch* contextSwitch : switches)
        effect.m_contextSwitches[i++] = contextSwitch;
}

int32_t find(const PEffect& effect) { return effect.findContextVariant(nullptr, nullptr, nullptr, nullptr); }

class PEffectTest : public ::testing::Test {
protected:
    void SetUp() override { prepareRenderingClasses(); }
    PTestContextSwitch m_five{"TEST_FIVE", 1, {5}};
    PTestContextSwitch m_seven{"TEST_SEVEN", 1, {7}};
};

TEST_F(PEffectTest, AnEffectWithoutKeysFindsNothingAndCallsNoSwitch)
{
    PEffect effect;
    setSwitches(effect, {&m_five});
    EXPECT_EQ(find(effect), -1);
    EXPECT_EQ(m_five.m_calls, 0u);
}

TEST_F(PEffectTest, AnEffectWithoutSwitchesAndOneEmptyKeyFindsIt)
{
    PEffect effect;
    setKeys(effect, {{}});
    // No switches make a key of no words, which equals the single empty entry, so the answer is
    // index 0 and not -1.
    EXPECT_EQ(find(effect), 0);
}

TEST_F(PEffectTest, KeysMatchOnlyAtTheirFullLength)
{
    PEffect effect;
    setSwitches(effect, {&m_five, nullptr, &m_seven}); // the null entry writes nothing
    setKeys(effect, {{5}, {4, 9}, {5, 7, 0}});
    EXPECT_EQ(find(effect), -1) << "a two-word key never matches a three-word entry";
    // The key built is {5, 7}. Entries are ordered by length first and by words second, so {5}
    // precedes {4, 9} and {0, 0, 0} follows {5, 8}; the match is at index 3.
    setKeys(effect, {{5}, {4, 9}, {5, 6}, {5, 7}, {5, 8}, {0, 0, 0}, {5, 7, 0}});
    EXPECT_EQ(find(effect), 3);
    // One call for each of the two lookups, however many keys there are to compare.
    EXPECT_EQ(m_five.m_calls, 2u);
    setKeys(effect, {{5, 8}, {9, 9}, {5, 7}});
    EXPECT_EQ(find(effect), -1) << "unsorted keys only fail to match";
}

TEST_F(PEffectTest, ASwitchListedTooOftenForTheKeyBufferFindsNothingAndSaysSoOnce)
{
    PEffect effect;
    ASSERT_EQ(effect.m_effectFile.set("Shaders/Twice.cgfx"), PRESULT_OK);
    const uint32_t total = PContextSwitch::getTotalKeyWords();
    // Each entry writes one word, so the list needs total + 1 words, one more than the registered
    // switches have together.
    ASSERT_EQ(effect.m_contextSwitches.resize(total + 1), PRESULT_OK);
    for (PContextSwitch*& entry : effect.m_contextSwitches)
        entry = &m_five;
    setKeys(effect, {{5}});
    // Created before the lookups to catch their output. Two failing lookups and a count of 1 show
    // that the message is not repeated.
    TTYRecorder tty;
    EXPECT_EQ(find(effect), -1);
    EXPECT_EQ(find(effect), -1);
    EXPECT_EQ(m_five.m_calls, 0u) << "no word is written";
    EXPECT_EQ(tty.count("Shaders/Twice.cgfx"), 1u) << tty.m_text;
}

TEST_F(PEffectTest, ACopyOwnsItsStorageAndOutlivesItsSource)
{
    PEffectVariant variant;
    auto source = std::make_unique<PEffect>();
    ASSERT_EQ(source->m_effectFile.set("Shaders/Sprite.cgfx"), PRESULT_OK);
    ASSERT_EQ(source->m_effectSource.set("technique t {}"), PRESULT_OK);
    ASSERT_EQ(source->m_effectVariants.resize(1), PRESULT_OK);
    source->m_effectVariants[0] = &variant;
    setSwitches(*source, {&m_five, &m_seven});
    setKeys(*source, {{5}, {5, 7}});
    source->m_maxLightCount = 2;
    source->m_numSupportedShaderLODLevels = 3;

    PEffect copy(*source);
    EXPECT_NE(copy.m_effectFile.c_str(), source->m_effectFile.c_str());
    EXPECT_NE(copy.m_contextSwitches.data(), source->m_contextSwitches.data());
    EXPECT_NE(copy.m_contextVariantSwitches[1].m_packedSwitches.storage(),
              source->m_contextVariantSwitches[1].m_packedSwitches.storage());
    // From here on the checks read the copy's own storage; a buffer shared with the source would
    // be gone.
    source.reset();
    EXPECT_STREQ(copy.m_effectFile.c_str(), "Shaders/Sprite.cgfx");
    EXPECT_STREQ(copy.m_effectSource.c_str(), "technique t {}");
    ASSERT_EQ(copy.m_effectVariants.getCount(), 1u);
    EXPECT_EQ(copy.m_effectVariants[0], &variant) << "pointers are shared, not copied";
    EXPECT_EQ(copy.m_maxLightCount, 2u);
    EXPECT_EQ(copy.m_numSupportedShaderLODLevels, 3u);
    EXPECT_EQ(find(copy), 1);
}

} // namespace
