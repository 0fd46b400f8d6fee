/*
 * Checks the morph modifiers from the weights to the blended floats. Each parameterised case
 * builds a two-entry network, asks computeMorphWeights for the size of the parameter block with a
 * null pointer, lets it fill the block, and then passes that same block to the modifier's code
 * function, leaving an input null where its weight is zero. Further tests cover a NaN weight, a
 * context without a network or an instance, and copying a weights object out of external memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry/PModifierNetworkInstance.h"
#include "engine/geometry/PMorphModifierWeightsUserDataObject.h"
#include "engine/geometry/PMorphModifiers.h"
#include "tests/engine/geometry/ModifierNetworkTestSupport.h"

using namespace Quelm;
using namespace Quelm::PDynamicGeometry;

namespace {

// The output of the parameterised test starts as NaN because NaN compares unequal to everything,
// so a float that the code function skips can't pass EXPECT_EQ.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr uint32_t kVertices = 3;

struct Source {
    int32_t m_source; // 0 or more: fed inside the network
    int32_t m_stream; // the network input buffer otherwise
};

struct MorphCase {
    const char* m_name;
    const char* m_modifier;
    std::vector<Source> m_sources;      // the modifier entry's inputs (may be fewer than the record's)
    // Weights are found in two hops: an input's m_stream picks an entry here, and that entry picks
    // the weight. With infos {0, 5} and one weight, the input on stream 1 asks for weight 5 and
    // gets 0.
    std::vector<uint32_t> m_infos;      // per network input buffer: its weight index
    std::optional<std::vector<float>> m_weights; // the user data; none: no entry
    std::vector<float> m_expected;       // the parameter block
};

// Input k, float j holds (k + 1) * 8 + j: every weighted sum of the cases is exact.
float inputValue(uint32_t k, size_t j) { return float((k + 1) * 8 + j); }

class MorphModifiers : public ModifierNetworkClasses, public ::testing::WithParamInterface<MorphCase> {};

TEST_P(MorphModifiers, WeighTheirInputsAndBlendOnlyThoseThatCount)
{
    const MorphCase& c = GetParam();
    PModifier* modifier = PModifier::find(c.m_modifier);
    ASSERT_NE(modifier, nullptr);
    ASSERT_EQ(modifier->m_stateFunction, &computeMorphWeights);
    ASSERT_NE(modifier->m_codeFunction, nullptr);
    // Both counts are single digits read from the name: Morph32 takes 3 inputs of 2 floats a
    // vertex.
    const uint32_t inputs = uint32_t(c.m_modifier[5] - '0'), floats = uint32_t(c.m_modifier[6] - '0');

    PModifierNetwork network;
    (void)network.m_modifiers.resize(2);
    network.m_modifiers[1].m_modifier = modifier; // modifier index 1: entry 0 of the user data is another's
    (void)network.m_modifiers[1].m_inputs.resize(uint32_t(c.m_sources.size()));
    for (uint32_t i = 0; i < c.m_sources.size(); ++i) {
        network.m_modifiers[1].m_inputs[i].m_source = c.m_sources[i].m_source;
        network.m_modifiers[1].m_inputs[i].m_stream = c.m_sources[i].m_stream;
    }
    (void)network.m_inputs.resize(uint32_t(c.m_infos.size()));
    for (uint32_t b = 0; b < c.m_infos.size(); ++b)
        network.m_inputs[b].m_info = c.m_infos[b];
    // Lives outside the if below because the user data entry is made from its address and is still
    // needed by the calls after it.
    PMorphModifierWeightsUserDataObject weights;
    PModifierNetworkInstance instance;
    instance.m_modifierNetwork = &network;
    if (c.m_weights) {
        (void)weights.m_weights.resize(uint32_t(c.m_weights->size()));
        std::copy(c.m_weights->begin(), c.m_weights->end(), weights.m_weights.begin());
        (void)instance.m_modifierUserData.resize(2);
        instance.m_modifierUserData[1] = reflectedFromObject(&weights);
    }

    PModifierNetworkContext context{nullptr, nullptr, &instance, 1};
    // A null block only asks for the size, 4 bytes for each input; the second call must report the
    // same size while it writes.
    ASSERT_EQ(computeMorphWeights(nullptr, &context), 4 * inputs);
    // No case expects -1, so a weight left unwritten shows up. Four floats fit the largest input
    // count used here.
    float block[4] = {-1, -1, -1, -1};
    ASSERT_EQ(computeMorphWeights(block, &context), 4 * inputs);
    ASSERT_EQ(c.m_expected.size(), inputs);
    // Bits are compared, not values, because 0.0f == -0.0f would hide a lost sign in
    // NegativeZeroIsDropped.
    for (uint32_t i = 0; i < inputs; ++i)
        EXPECT_EQ(std::memcmp(&block[i], &c.m_expected[i], 4), 0) << "weight " << i << ": " << block[i];

    // Inputs of weight 0.0 are handed over as null: reading one would crash.
    const size_t n = size_t(kVertices) * floats;
    std::vector<std::vector<float>> data(inputs, std::vector<float>(n));
    void* in[4] = {};
    for (uint32_t k = 0; k < inputs; ++k) {
        for (size_t j = 0; j < n; ++j)
            data[k][j] = inputValue(k, j);
        // -0.0f also compares equal to 0.0f, so that input stays null too.
        if (block[k] != 0.0f)
            in[k] = data[k].data();
    }
    std::vector<float> out(n + 1, kNaN);
    out[n] = 1234.0f;
    void* outs[1] = {out.data()};
    modifier->m_codeFunction(block, kVertices, in, outs, nullptr);
    for (size_t j = 0; j < n; ++j) {
        // The sum is taken in double and rounded once; in QuartersAverageFourFloatsAVertex float 0
        // is (8 + 16 + 24 + 32) / 4 = 20.
        double expected = 0;
        for (uint32_t k = 0; k < inputs; ++k)
            if (block[k] != 0.0f)
                expected += double(block[k]) * inputValue(k, j);
        EXPECT_EQ(out[j], float(expected)) << j;
    }
    EXPECT_EQ(out[n], 1234.0f) << "nothing past the run";
    modifier->m_codeFunction(block, 0, in, outs, nullptr); // a count of 0 touches nothing
}

// Each case lists sources, infos, weights and the expected block. In
// InputsFedInsideTheNetworkWeighOne, inputs 0 and 2 have sources 0 and 2 and so weigh 1 whatever
// the weights say, while input 1 goes through stream 0 and info 0 to weight 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, MorphModifiers,
    ::testing::Values(
        MorphCase{"NoUserDataSumsBoth", "Morph22", {{-1, 0}, {-1, 1}}, {0, 1}, std::nullopt, {1, 1}},
        MorphCase{"SecondOfThreeIsACopy", "Morph32", {{-1, 0}, {-1, 1}, {-1, 2}}, {0, 1, 2},
                  std::vector<float>{0, 1, 0}, {0, 1, 0}},
        MorphCase{"WeightIndexPastTheWeightsIsZero", "Morph23", {{-1, 0}, {-1, 1}}, {0, 5}, std::vector<float>{0.5f},
                  {0.5f, 0}},
        MorphCase{"AllZeroGivesZeros", "Morph42", {{-1, 0}, {-1, 0}, {-1, 1}, {-1, 1}}, {0, 1},
                  std::vector<float>{0, 0}, {0, 0, 0, 0}},
        MorphCase{"QuartersAverageFourFloatsAVertex", "Morph44", {{-1, 0}, {-1, 1}, {-1, 2}, {-1, 3}}, {0, 1, 2, 3},
                  std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}, {0.25f, 0.25f, 0.25f, 0.25f}},
        MorphCase{"InputsFedInsideTheNetworkWeighOne", "Morph33", {{0, 0}, {-1, 0}, {2, 1}}, {0},
                  std::vector<float>{0.5f}, {1, 0.5f, 1}},
        MorphCase{"NegativeZeroIsDropped", "Morph24", {{-1, 0}, {-1, 1}}, {0, 1}, std::vector<float>{-0.0f, 2},
                  {-0.0f, 2}},
        MorphCase{"StreamPastTheNetworkInputsWeighsZero", "Morph34", {{-1, 0}, {-1, 7}, {-1, -3}}, {0},
                  std::vector<float>{3}, {3, 0, 0}},
        MorphCase{"InputsMissingFromTheEntryWeighZero", "Morph43", {{-1, 0}}, {0}, std::vector<float>{2},
                  {2, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(ModifierNetworkClasses, MorphWithANaNWeightKeepsItAndAnInstanceWithoutANetworkGivesNoWeights)
{
    PModifier* modifier = PModifier::find("Morph22");
    ASSERT_NE(modifier, nullptr);
    const float block[2] = {kNaN, 1};
    float a[2] = {1, 2}, b[2] = {3, 4}, out[2] = {};
    void* in[2] = {a, b};
    void* outs[1] = {out};
    // NaN != 0 holds, so a NaN weight counts as a live one and must spread: NaN * 1 + 3 is NaN.
    // One vertex of Morph22 fills both floats of out.
    modifier->m_codeFunction(block, 1, in, outs, nullptr);
    EXPECT_TRUE(std::isnan(out[0]) && std::isnan(out[1]));

    PModifierNetworkInstance bare;
    PModifierNetworkContext context{nullptr, nullptr, &bare, 0};
    EXPECT_EQ(computeMorphWeights(nullptr, &context), 0u);
    context.m_networkInstance = nullptr;
    EXPECT_EQ(computeMorphWeights(nullptr, &context), 0u) << "no instance and no mesh to ask: no read through null";
}

TEST_F(ModifierNetworkClasses, WeightsObjectsCopyIntoTheirOwnStorage)
{
    PMorphModifierWeightsUserDataObject weights;
    float outside[2] = {0.5f, 2};
    // setExternal lets the array refer to the stack buffer without owning it; the copy must own
    // its storage so that it doesn't depend on that buffer's lifetime.
    weights.m_weights.setExternal(outside, 2);
    PMorphModifierWeightsUserDataObject copy(weights);
    ASSERT_EQ(copy.m_weights.getCount(), 2u);
    EXPECT_TRUE(copy.m_weights.isOwned());
    EXPECT_NE(copy.m_weights.data(), outside);
    EXPECT_EQ(copy.getWeight(1), 2.0f);
    EXPECT_EQ(copy.getWeight(2), 0.0f);
    ASSERT_EQ(arrayMember(getTypeDescriptor<PMorphModifierWeightsUserDataObject>(), "m_weights") != nullptr, true);
}

} // namespace
