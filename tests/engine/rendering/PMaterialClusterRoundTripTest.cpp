/*
 * Sends a material through the cluster writer and loader and checks that its parameter buffer
 * survives. write() builds a variant with three parameters, lets it create the material, fills in
 * two values and returns the bytes of the file. The tests load those bytes, once per byte order:
 * one compares the values and then sets a texture, the other plants different size words and
 * expects the loader to accept or refuse them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/rendering/EffectTestSupport.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// Eight different values, so an element that is swapped, lost or moved changes the byte comparison
// after the load, in the foreign byte order too.
const float kColor[4] = {1.0f, 0.5f, 0.25f, -3.0f};
const float kTint[4] = {0.125f, 2.0f, 1.0e-3f, 7.5f};

// Offsets count from the start of the buffer object, header included. Returns void because the
// ASSERT inside needs it.
void define(PShaderParameterDefinition& d, const char* name, uint8_t type, uint8_t dataType, uint16_t offset,
            uint16_t size)
{
    ASSERT_EQ(d.m_name.set(name), PRESULT_OK);
    d.m_parameterType = type;
    d.m_dataType = dataType;
    d.m_bufferLoc.m_offset = offset;
    d.m_bufferLoc.m_size = size;
}

// A material made by its variant, with a texture record and two float4 values in its parameter buffer, written
// with the variant and loaded back: the buffer keeps every value, so the host can set its texture by name.
class MaterialClusterRoundTrip : public ::testing::TestWithParam<bool> {
public:
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        PSerialization::PUtilitySerialization().initialize();
        s_rendering.initialize();
    }
    static void TearDownTestSuite() { s_rendering.terminate(); }
    static PUtilityRendering s_rendering;

protected:
    // sizeWord: what the buffer's size word says in the file, when not its own 96.
    std::vector<uint8_t> write(int64_t sizeWord = -1)
    {
        PEffectVariant variant;
        EXPECT_EQ(variant.m_tweakableShaderParameterDefinitions.resize(3), PRESULT_OK);
        // The header takes bytes 0 to 31, the texture record 32 to 55, BlendColor 64 to 79 and
        // Tint 80 to 95, which gives the buffer size of 96 below.
        define(variant.m_tweakableShaderParameterDefinitions[0], "TextureSampler", 66, 52, 32, 24);
        define(variant.m_tweakableShaderParameterDefinitions[1], "BlendColor", 64, 3, 64, 16);
        define(variant.m_tweakableShaderParameterDefinitions[2], "Tint", 64, 3, 80, 16);
        variant.m_tweakableParameterBufferSize = 96;
        PCluster source;
        PMaterial* material = variant.createMaterial(&source);
        // ASSERT cannot be used in a function that returns a value, so a failure gives an empty
        // vector, which the callers test for.
        EXPECT_NE(material, nullptr);
        if (!material)
            return {};
        PParameterBuffer* buffer = material->m_parameterBuffer;
        EXPECT_EQ(buffer->setParameter(variant.findParameter("BlendColor"), kColor), PRESULT_OK);
        EXPECT_EQ(buffer->setParameter(variant.findParameter("Tint"), kTint), PRESULT_OK);
        // Changed only after the values are set, because the setters check against this word and
        // would refuse them at size 0. The wider signed argument keeps -1 apart from any real
        // 32-bit size.
        if (sizeWord >= 0)
            buffer->m_parameterBufferSize = uint32_t(sizeWord);
        // The variant, the material and the buffer refer to one another, so all three go into the
        // file.
        ClusterTool::ClusterWriter writer;
        add(writer, variant);
        add(writer, *material);
        add(writer, *buffer);
        std::vector<uint8_t> file = writer.write({GetParam()});
        EXPECT_FALSE(file.empty()) << writer.getError();
        return file;
    }

    PCluster m_cluster;
};

PUtilityRendering MaterialClusterRoundTrip::s_rendering;

TEST_P(MaterialClusterRoundTrip, LoadedBufferKeepsItsValuesAndTakesATextureByName)
{
    const std::vector<uint8_t> file = write();
    ASSERT_FALSE(file.empty());
    PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, m_cluster), PRESULT_OK);
    auto materials = objectsOf<PMaterial>(m_cluster);
    auto variants = objectsOf<PEffectVariant>(m_cluster);
    ASSERT_EQ(materials.size(), 1u);
    ASSERT_EQ(variants.size(), 1u);
    PMaterial& material = *materials[0];
    // The originals ended with write(), so these links must lead to objects of the loaded cluster.
    EXPECT_EQ(material.m_effectVariant, variants[0]);
    PParameterBuffer* buffer = material.m_parameterBuffer;
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->m_parameterBufferSize, 96u);
    EXPECT_EQ(buffer->m_effectVariant, variants[0]);
    EXPECT_EQ(buffer->m_tweakableShaderParameterDefinitions.getCount(), 3u);
    // The values lie in the same block as the buffer object, behind its header, and are reached by
    // byte offset.
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer);
    EXPECT_EQ(std::memcmp(bytes + 64, kColor, sizeof kColor), 0) << "the values behind the texture record travel";
    EXPECT_EQ(std::memcmp(bytes + 80, kTint, sizeof kTint), 0) << "up to the last one";

    PShaderParameterCaptureBufferTexture2D record;
    // A made-up address that is only copied and compared; nothing here may dereference it.
    record.m_texture = reinterpret_cast<PTexture2D*>(uintptr_t(0x2000));
    const PShaderParameterDefinition* sampler = variants[0]->findParameter("TextureSampler");
    ASSERT_NE(sampler, nullptr);
    EXPECT_EQ(buffer->setTextureParameter(sampler, &record), PRESULT_OK);
    // The record lands at offset 32 and must stop short of BlendColor at 64.
    EXPECT_EQ(std::memcmp(bytes + 32, &record, sizeof record), 0);
    EXPECT_EQ(std::memcmp(bytes + 64, kColor, sizeof kColor), 0);
}

// A size word inside the header would give the draw's copy a header (and a definitions view) of stale bytes; one
// past the list claims bytes that are not there. 0, a buffer without values, and the header alone load.
TEST_P(MaterialClusterRoundTrip, ASizeWordInsideTheHeaderOrPastTheListIsDamage)
{
    const struct {
        uint32_t m_size;
        PResult m_result;
    } cases[] = {{0, PRESULT_OK}, {16, PRESULT_CORRUPT_DATA}, {31, PRESULT_CORRUPT_DATA}, {32, PRESULT_OK},
                 {96, PRESULT_OK}, {4096, PRESULT_CORRUPT_DATA}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_size);
        const std::vector<uint8_t> file = write(c.m_size);
        ASSERT_FALSE(file.empty());
        // Has to exist before the load in order to catch the message about the damage.
        TTYRecorder tty;
        // A new cluster for each size, so a refused load leaves nothing behind for the next case.
        PCluster cluster;
        PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
        EXPECT_EQ(PSerialization::PBinary::loadCluster(reader, cluster), c.m_result);
        // A refused file is reported exactly once, and a good one not at all.
        EXPECT_EQ(tty.count("is damaged"), c.m_result == PRESULT_OK ? 0u : 1u) << tty.m_text;
    }
}

// Bool() gives false and true; true asks the writer for the byte order that is not the host's.
INSTANTIATE_TEST_SUITE_P(ByteOrders, MaterialClusterRoundTrip, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OtherByteOrder" : "Native"; });

} // namespace
