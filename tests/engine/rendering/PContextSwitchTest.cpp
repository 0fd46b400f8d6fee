/*
 * Checks how context switches turn the state of a draw into key words, and key words into shader
 * defines, along with packed bit fields and the key order of node contexts. Tests fetch a switch
 * through builtIn and pass hand-made inputs to keyWord, which runs writeKey on a small guarded
 * buffer. The switches sit in one registry shared by the whole process, and created ones stay
 * there. The exact totals in the first test therefore hold only while no earlier test has added a
 * switch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/base/PPackedBits.h"
#include "engine/core/objects/PCamera.h"
#include "engine/geometry/PLODGroup.h"
#include "engine/geometry/PLODLevel.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PMeshDrawRecord.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PNodeContext.h"
#include "engine/rendering/PRenderContext.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/rendering/EffectTestSupport.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

PContextSwitch* builtIn(const char* name)
{
    prepareRenderingClasses();
    PContextSwitch* found = PContextSwitch::find(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Resolves a name as a cluster field does.
PResult fromText(const std::string& name, void** slot)
{
    // The byte count includes the terminator: "FOG" goes in as 4 bytes.
    return getTypeDescriptor<PContextSwitch>()->referenceFromBytes(
        slot, reinterpret_cast<const uint8_t*>(name.c_str()), uint32_t(name.size() + 1), nullptr);
}

// The one word a switch writes for the draw.
uint32_t keyWord(PContextSwitch* contextSwitch, const PEffect* effect, const PMeshInstance* instance,
                 const PRenderContext* renderContext, const PMeshDrawRecord* drawRecord)
{
    // Both words start with a marker value, so a second word that has changed shows a write past
    // the key. The buffer has room for two words, so a switch with a longer key, such as
    // NUM_LIGHTS with 3, must not be passed here.
    uint32_t words[2] = {0xDEADBEEF, 0xDEADBEEF};
    uint32_t* cursor = words;
    EXPECT_EQ(contextSwitch->writeKey(effect, instance, renderContext, &cursor, nullptr, drawRecord), PRESULT_OK);
    EXPECT_EQ(cursor, words + 1) << "a one-word switch advances by one word";
    EXPECT_EQ(words[1], 0xDEADBEEFu);
    return words[0];
}

TEST(PContextSwitch, BuiltInsAreFoundByExactNameAndClustersNameThemInAnyCase)
{
    PContextSwitch* lights = builtIn("NUM_LIGHTS");
    std::vector<std::string> names;
    for (PContextSwitch* at = PNamedSemanticValues<PContextSwitch>::first(); at; at = at->m_nextValue)
        names.emplace_back(at->m_name);
    EXPECT_EQ(names, (std::vector<std::string>{"ORTHO_CAMERA", "SHADER_LOD_LEVEL", "INSTANCING_ENABLED", "LOD_BLEND",
                                               "NUM_LIGHTS"}));
    EXPECT_EQ(PContextSwitch::getTotalKeyWords(), 3u + 4 * 1u);
    EXPECT_EQ(lights->m_keyWordCount, 3u);

    EXPECT_EQ(PContextSwitch::find("num_lights"), nullptr);
    EXPECT_EQ(PContextSwitch::findNoCase("num_lights"), lights);
    TTYRecorder tty;
    void* slot = nullptr;
    EXPECT_EQ(fromText("Num_Lights", &slot), PRESULT_OK);
    EXPECT_EQ(slot, lights);
    EXPECT_EQ(PContextSwitch::getTotalKeyWords(), 7u) << "nothing created";
    EXPECT_EQ(tty.count(kCreationWarning), 0u);

    // This switch lives on the stack, so it must stay out of the registry: a list entry for it
    // would dangle after the test. Its word count of 0, despite the 1 passed in, keeps it out of
    // the key total.
    PContextSwitch sameName("NUM_LIGHTS", 1);
    EXPECT_EQ(sameName.m_keyWordCount, 0u) << "a second switch of a registered name stays out";
    EXPECT_EQ(PContextSwitch::find("NUM_LIGHTS"), lights);
    EXPECT_EQ(PContextSwitch::getTotalKeyWords(), 7u);
}

TEST(PContextSwitch, AnUnknownNameCreatesOnePlainSwitchWarningOncePerRun)
{
    prepareRenderingClasses();
    const uint32_t total = PContextSwitch::getTotalKeyWords();
    TTYRecorder tty;
    void* slot = nullptr;
    ASSERT_EQ(fromText("FOG", &slot), PRESULT_OK);
    auto* fog = static_cast<PContextSwitch*>(slot);
    ASSERT_NE(fog, nullptr);
    // Holds only if FOG is the first unknown name resolved in this process, since later creations
    // give no warning.
    EXPECT_EQ(tty.count(kCreationWarning), 1u);
    EXPECT_NE(tty.m_text.find("'FOG'"), std::string::npos);
    EXPECT_EQ(PContextSwitch::getTotalKeyWords(), total + 1);
    EXPECT_EQ(fog->m_keyWordCount, 1u);
    EXPECT_EQ(fog->m_value, 1u);
    EXPECT_EQ(keyWord(fog, nullptr, nullptr, nullptr, nullptr), 1u);
    fog->m_value = 0;
    EXPECT_EQ(keyWord(fog, nullptr, nullptr, nullptr, nullptr), 0u);

    EXPECT_EQ(PNamedSemanticDynamic<PContextSwitch>::FindOrCreateDynamic("fog"), fog) << "found again, any case";
    EXPECT_NE(PNamedSemanticDynamic<PContextSwitch>::FindOrCreateDynamic("HAZE"), nullptr);
    EXPECT_EQ(tty.count(kCreationWarning), 1u) << "the warning is given once per run";
    EXPECT_EQ(PContextSwitch::getTotalKeyWords(), total + 2);

    // A name that fills a slot with its terminator is the longest one; a longer one would have to be cut.
    const std::string longest(63, 'L');
    EXPECT_NE(PNamedSemanticDynamic<PContextSwitch>::FindOrCreateDynamic(longest.c_str()), nullptr);
    // Starting from a non-null slot shows that a failed lookup clears it instead of leaving the
    // old pointer.
    slot = fog;
    EXPECT_EQ(fromText(longest + "L", &slot), PRESULT_NOT_FOUND);
    EXPECT_EQ(slot, nullptr);
    // Would find a switch if the 63-character name had been stored one character short.
    EXPECT_EQ(PContextSwitch::findNoCase(longest.substr(0, 62).c_str()), nullptr);
}

// The expected word is the smaller of groupLevel and effectLevels - 1, or 0 without effect levels
// or level of detail. For 3 levels and group level 5 that is min(5, 2) = 2; with 0 levels, an
// unguarded 0 - 1 would wrap and let 5 through.
struct LODLevelCase {
    const char* name;
    uint32_t effectLevels;
    uint32_t groupLevel;
    bool hasLOD;
    uint32_t expected;
};

class ShaderLODLevel : public ::testing::TestWithParam<LODLevelCase> {};

TEST_P(ShaderLODLevel, WritesTheGroupLevelCappedByTheEffect)
{
    const LODLevelCase& c = GetParam();
    PEffect effect;
    effect.m_numSupportedShaderLODLevels = c.effectLevels;
    PLOD::PLODGroup group;
    group.contextWords[0] = c.groupLevel;
    PLOD::PLODLevel level;
    level.m_lodGroup = &group;
    PMeshInstance instance(nullptr);
    instance.m_lodLevel = c.hasLOD ? &level : nullptr;
    EXPECT_EQ(keyWord(builtIn("SHADER_LOD_LEVEL"), &effect, &instance, nullptr, nullptr), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShaderLODLevel,
    ::testing::Values(LODLevelCase{"AboveTheEffectsLevels", 3, 5, true, 2},
                      LODLevelCase{"EffectWithoutLevels", 0, 5, true, 0},
                      LODLevelCase{"WithinTheLevels", 3, 1, true, 1},
                      LODLevelCase{"InstanceWithoutLevelOfDetail", 3, 2, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LODBlendCase {
    const char* name;
    float factor;
    bool dither;
    uint32_t viewIndex;
    uint32_t expected;
};

class LODBlend : public ::testing::TestWithParam<LODBlendCase> {};

TEST_P(LODBlend, IsOneOnlyWhileAFadeIsUnderWayAndDitherNoiseExists)
{
    const LODBlendCase& c = GetParam();
    PLOD::PLODLevel level;
    level.contextRecords[0].blendValue = c.factor;
    PMeshInstance instance(nullptr);
    instance.m_lodLevel = &level;
    int noise = 0;
    PRenderContext context;
    // The pointer is the address of a local int, so the switch may only compare it with null; code
    // that looked inside the texture would break here.
    context.m_ditherNoiseTexture = c.dither ? reinterpret_cast<PTexture2D*>(&noise) : nullptr;
    context.m_lodViewIndex = c.viewIndex;
    EXPECT_EQ(keyWord(builtIn("LOD_BLEND"), nullptr, &instance, &context, nullptr), c.expected);
}

// NaN gives 1 because it is unequal to both 0 and 1; a range test such as factor > 0 && factor < 1
// would turn it into 0. View 7 gives 0 although record 0 holds 0.5, so an index past the records
// does not fall back to the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, LODBlend,
    ::testing::Values(LODBlendCase{"FactorZero", 0.0f, true, 0, 0}, LODBlendCase{"FactorOne", 1.0f, true, 0, 0},
                      LODBlendCase{"FactorHalf", 0.5f, true, 0, 1},
                      LODBlendCase{"FactorNaN", std::numeric_limits<float>::quiet_NaN(), true, 0, 1},
                      LODBlendCase{"NoDitherTexture", 0.5f, false, 0, 0},
                      LODBlendCase{"ViewPastTheRecords", 0.5f, true, 7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PContextSwitch, LODBlendWithoutLevelOfDetailAndInstancingFollowTheDrawRecord)
{
    PMeshInstance instance(nullptr);
    int noise = 0;
    PRenderContext context;
    context.m_ditherNoiseTexture = reinterpret_cast<PTexture2D*>(&noise);
    EXPECT_EQ(keyWord(builtIn("LOD_BLEND"), nullptr, &instance, &context, nullptr), 0u);

    PContextSwitch* instancing = builtIn("INSTANCING_ENABLED");
    PMeshDrawRecord record;
    EXPECT_EQ(keyWord(instancing, nullptr, nullptr, nullptr, nullptr), 0u);
    EXPECT_EQ(keyWord(instancing, nullptr, nullptr, nullptr, &record), 0u);
    record.m_instanceSegment = reinterpret_cast<PGeometry::PMeshSegment*>(&noise);
    EXPECT_EQ(keyWord(instancing, nullptr, nullptr, nullptr, &record), 1u);
}

struct OrthoCase {
    const char* name;
    float w;
    bool camera;
    uint32_t expected;
};

class OrthoCamera : public ::testing::TestWithParam<OrthoCase> {};

TEST_P(OrthoCamera, ReadsTheProjectionsFourthColumnW)
{
    const OrthoCase& c = GetParam();
    PCamera camera;
    camera.m_projectionMatrix.m_elements[15] = c.w;
    PMeshDrawRecord record;
    record.m_camera = c.camera ? &camera : nullptr;
    EXPECT_EQ(keyWord(builtIn("ORTHO_CAMERA"), nullptr, nullptr, nullptr, &record), c.expected);
}

// The threshold itself counts as orthographic. NaN gives 1 too, as !(w < 0.01f) does and w >=
// 0.01f would not, so the two forms are not interchangeable. Without a camera the result is 0
// whatever w is.
INSTANTIATE_TEST_SUITE_P(Cases, OrthoCamera,
                         ::testing::Values(OrthoCase{"AtTheThreshold", 0.01f, true, 1},
                                           OrthoCase{"JustBelow", 0.0099f, true, 0},
                                           OrthoCase{"Perspective", 0.0f, true, 0},
                                           OrthoCase{"NaN", std::numeric_limits<float>::quiet_NaN(), true, 1},
                                           OrthoCase{"NoCamera", 1.0f, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PContextSwitch, DefinesNameNonZeroValuesOnly)
{
    PContextSwitch* lodLevel = builtIn("SHADER_LOD_LEVEL");
    PArray<PString> defines;
    ASSERT_EQ(defines.allocateElements(2), PRESULT_OK);
    ASSERT_EQ(defines[0].set("-DKEPT=1"), PRESULT_OK);
    const uint32_t values[] = {0, 3};
    const uint32_t* cursor = values;
    EXPECT_EQ(lodLevel->getDefines(&cursor, defines), PRESULT_OK);
    // A value of 0 still consumes its word; otherwise the next read would start at the wrong one.
    EXPECT_EQ(cursor, values + 1);
    ASSERT_EQ(defines.getCount(), 2u) << "a value of 0 leaves the array alone";
    EXPECT_STREQ(defines[0].c_str(), "-DKEPT=1");

    EXPECT_EQ(lodLevel->getDefines(&cursor, defines), PRESULT_OK);
    EXPECT_EQ(cursor, values + 2);
    // A non-zero value replaces the whole array with its one define, so -DKEPT=1 is gone and the
    // count drops from 2 to 1.
    ASSERT_EQ(defines.getCount(), 1u);
    EXPECT_STREQ(defines[0].c_str(), "-DSHADER_LOD_LEVEL=3");

    const uint32_t one = 1;
    cursor = &one;
    // Makes the next allocation fail. The result is kept in a variable so that injection is
    // switched off before the checks run.
    PMemoryBase::injectFailure(0);
    const PResult failed = builtIn("ORTHO_CAMERA")->getDefines(&cursor, defines);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(failed, PRESULT_OUT_OF_MEMORY);
    EXPECT_STREQ(defines[0].c_str(), "-DSHADER_LOD_LEVEL=3") << "a failure keeps what was there";
}

TEST(PContextSwitch, PossibleValuesAreOneWordEach)
{
    auto words = [](const PArray<PArray<uint32_t>>& values) {
        std::vector<std::vector<uint32_t>> out;
        for (const PArray<uint32_t>& value : values)
            out.emplace_back(value.begin(), value.end());
        return out;
    };
    PArray<PArray<uint32_t>> values;
    ASSERT_EQ(builtIn("ORTHO_CAMERA")->getPossibleValues(nullptr, values), PRESULT_OK);
    EXPECT_EQ(words(values), (std::vector<std::vector<uint32_t>>{{0}, {1}}));
    // Remembered across the next call, which grows the list from 2 entries to 3: entry 1 must come
    // through with the same buffer.
    const uint32_t* kept = values[1].data();

    PEffect effect;
    effect.m_numSupportedShaderLODLevels = 3;
    ASSERT_EQ(builtIn("SHADER_LOD_LEVEL")->getPossibleValues(&effect, values), PRESULT_OK);
    EXPECT_EQ(words(values), (std::vector<std::vector<uint32_t>>{{0}, {1}, {2}}));
    EXPECT_EQ(values[1].data(), kept) << "an entry of one word keeps its storage";

    // No levels means no possible values, although writeKey still writes 0 for such an effect.
    effect.m_numSupportedShaderLODLevels = 0;
    ASSERT_EQ(builtIn("SHADER_LOD_LEVEL")->getPossibleValues(&effect, values), PRESULT_OK);
    EXPECT_EQ(values.getCount(), 0u);
}

TEST(PackedBits, FieldsRunAcrossWordBoundaries)
{
    // Six bits from bit 28 take the top 4 bits of the first word and the low 2 of the second, all
    // set here, which gives 0x3F. From bit 30, three bits take 2 and 1.
    uint32_t words[2] = {0xF0000000u, 0x00000003u};
    EXPECT_EQ(readPackedBits(words, 28, 6), 0x3Fu);
    EXPECT_EQ(readPackedBits(words, 28, 0), 0u);
    EXPECT_EQ(readPackedBits(words, 30, 3), 0x7u);
    words[0] |= 0x0FFFFFFFu;
    words[1] |= 0xFFFFFFF0u;
    writePackedBits(words, 0, 28, 6);
    EXPECT_EQ(words[0], 0x0FFFFFFFu) << "only the field's bits are cleared";
    EXPECT_EQ(words[1], 0xFFFFFFF0u);
    // 0x25 is 100101 in binary: its low 4 bits, 0101, go to the top of words[0] and its high 2
    // bits, 10, to the bottom of words[1].
    writePackedBits(words, 0x25, 28, 6);
    EXPECT_EQ(readPackedBits(words, 28, 6), 0x25u);
    EXPECT_EQ(words[0] & 0x0FFFFFFFu, 0x0FFFFFFFu);
}

TEST(PNodeContext, KeysSortByLengthThenWordByWordUnsigned)
{
    PNodeContext node;
    const uint32_t key[] = {1, 2};
    node.m_packedSwitches.setStorage(node.m_packedSwitches.allocateCopy(2, key), 2);
    const uint32_t higher[] = {1, 3};
    const uint32_t shorter[] = {1};
    const uint32_t unsignedHigher[] = {1, 0x80000000u};
    // The result tells where the node's key stands relative to the argument: {1, 2} comes before
    // {1, 3}, so -1, and after the shorter {1}, so 1.
    EXPECT_EQ(node.compareKey(higher, 2), -1);
    EXPECT_EQ(node.compareKey(shorter, 1), 1);
    EXPECT_EQ(node.compareKey(key, 2), 0);
    // Compared as signed words, 0x80000000 would be negative and the result would be 1.
    EXPECT_EQ(node.compareKey(unsignedHigher, 2), -1);
    // The lengths, 2 and 3, already decide the order, so the null pointer is not read.
    EXPECT_EQ(node.compareKey(nullptr, 3), -1);

    PNodeContext copy(node);
    EXPECT_NE(copy.m_packedSwitches.storage(), node.m_packedSwitches.storage()) << "a copy owns its key";
    EXPECT_EQ(copy.compareKey(key, 2), 0);
}

} // namespace
