/*
 * Checks how an effect variant creates materials, how parameter buffers accept values, how those
 * values are shown to the cluster code, and how a material finds its scene render pass. Most tests
 * start from a fixture variant whose definitions give the byte layout of the buffers it creates;
 * createMaterial places the material and its buffer in a cluster. The setters then write at the
 * offsets in the definitions, within the limit of the buffer's size word. Pass type indices belong
 * to the types and not to a variant, so numbering them reaches beyond the fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/core/semantics/PNamedSemantic.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/rendering/EffectTestSupport.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// The offset counts from the start of the buffer, header included. An arrayCount of 0 stands for a
// parameter that is not an array.
void defineParameter(PShaderParameterDefinition& d, const char* name, uint8_t type, uint8_t dataType, uint16_t offset,
            uint16_t size, uint16_t arrayCount = 0)
{
    ASSERT_EQ(d.m_name.set(name), PRESULT_OK);
    d.m_parameterType = type;
    d.m_dataType = dataType;
    d.m_arrayElementCount = arrayCount;
    d.m_bufferLoc.m_offset = offset;
    d.m_bufferLoc.m_size = size;
}

// A variant laid out as the host's sprite shaders are: a texture record, a float4 and a float after the header.
struct VariantFixture : ::testing::Test {
    void SetUp() override
    {
        prepareRenderingClasses();
        ASSERT_EQ(variant.m_tweakableShaderParameterDefinitions.resize(3), PRESULT_OK);
        // The record covers bytes 32 to 55, BlendColor 64 to 79 and Depth 80 to 83, so they all
        // end within the 96 bytes set below.
        defineParameter(variant.m_tweakableShaderParameterDefinitions[0], "TextureSampler", 66, 52, 32, 24);
        defineParameter(variant.m_tweakableShaderParameterDefinitions[1], "BlendColor", 64, 3, 64, 16);
        defineParameter(variant.m_tweakableShaderParameterDefinitions[2], "Depth", 65, 0, 80, 4);
        ASSERT_EQ(variant.m_untweakableShaderParameterDefinitions.resize(2), PRESULT_OK);
        // Shares its name with a tweakable definition on purpose, so that the lookup has to choose
        // between the two.
        defineParameter(variant.m_untweakableShaderParameterDefinitions[0], "Depth", 128, 0, 4, 4);
        defineParameter(variant.m_untweakableShaderParameterDefinitions[1], "World", 129, 49, 16, 64);
        variant.m_tweakableParameterBufferSize = 96;
    }
    const PShaderParameterDefinition& tweakable(uint32_t i) { return variant.m_tweakableShaderParameterDefinitions[i]; }

    // Declared before cluster and therefore destroyed after it: the created buffers view this
    // variant's definitions, which must still be there when the cluster goes.
    PEffectVariant variant;
    PCluster cluster;
};

TEST_F(VariantFixture, FindParameterIsExactAndPrefersTheTweakableDefinition)
{
    EXPECT_EQ(variant.findParameter(nullptr), nullptr);
    EXPECT_EQ(variant.findParameter("TextureSampler"), &tweakable(0));
    EXPECT_EQ(variant.findParameter("texturesampler"), nullptr);
    EXPECT_EQ(variant.findParameter("Depth"), &tweakable(2));
    EXPECT_EQ(variant.findParameter("World"), &variant.m_untweakableShaderParameterDefinitions[1]);
}

TEST_F(VariantFixture, CreatedMaterialHasAZeroedBufferThatTheHostWritesByName)
{
    PMaterial* material = variant.createMaterial(&cluster);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->m_effectVariant, &variant);
    EXPECT_EQ(material->m_remapFrom, nullptr);
    PParameterBuffer* buffer = material->m_parameterBuffer;
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->m_parameterBufferSize, 96u);
    EXPECT_EQ(buffer->m_effectVariant, &variant);
    // The buffer only views the variant's array, so the variant has to outlive it.
    EXPECT_FALSE(buffer->m_tweakableShaderParameterDefinitions.isOwned());
    EXPECT_EQ(buffer->m_tweakableShaderParameterDefinitions.data(), variant.m_tweakableShaderParameterDefinitions.data());
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(buffer);
    // Starts behind the header, whose fields are already filled in; the value bytes after it must
    // be zero.
    for (uint32_t i = PParameterBuffer::kHeaderSize; i < 96; ++i)
        ASSERT_EQ(bytes[i], 0) << i;

    PShaderParameterCaptureBufferTexture2D record;
    // An arbitrary address that is copied as bytes and must not be dereferenced.
    record.m_texture = reinterpret_cast<PTexture2D*>(uintptr_t(0x1000));
    EXPECT_EQ(buffer->setTextureParameter(variant.findParameter("TextureSampler"), &record), PRESULT_OK)
        << "without a sampler state the check is skipped";
    EXPECT_EQ(std::memcmp(bytes + 32, &record, sizeof record), 0);
    const float color[4] = {1, 0.5f, 0.25f, 1};
    EXPECT_EQ(buffer->setParameter(variant.findParameter("BlendColor"), color), PRESULT_OK);
    EXPECT_EQ(std::memcmp(bytes + 64, color, sizeof color), 0);
}

TEST_F(VariantFixture, CreateMaterialRefusesSizesInsideTheHeaderAndASizeOfZeroGivesAClosedBuffer)
{
    // 16 is smaller than the 32-byte header, so creation must fail before anything is added to the
    // cluster.
    variant.m_tweakableParameterBufferSize = 16;
    EXPECT_EQ(variant.createMaterial(&cluster), nullptr);
    EXPECT_TRUE(cluster.getInstanceLists().isEmpty());
    variant.m_tweakableParameterBufferSize = 0;
    PMaterial* material = variant.createMaterial(&cluster);
    ASSERT_NE(material, nullptr);
    const float value[4] = {};
    // With size 0 each offset is out of range. The refusal has to come before the copy, because
    // value holds 16 bytes and the texture record's definition asks for 24.
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(material->m_parameterBuffer->setParameter(&tweakable(i), value), PRESULT_OUT_OF_RANGE) << i;
}

TEST_F(VariantFixture, AFailedAllocationLeavesNeitherMaterialNorBuffer)
{
    // Fail each allocation of a creation in turn: every failure leaves the cluster without live objects.
    bool created = false;
    // before is the number of allocations that succeed ahead of the failing one. The loop stops at
    // the first creation that goes through; if none does within 16 attempts, the final check
    // fails.
    for (int32_t before = 0; before < 16 && !created; ++before) {
        // Made before the injection is switched on, and new for each attempt, so live objects
        // found in it can only be leftovers of that attempt.
        PCluster attempt;
        PMemoryBase::injectFailure(before);
        PMaterial* material = variant.createMaterial(&attempt);
        // Switched off at once so that the failure cannot hit the checks or the next attempt.
        PMemoryBase::injectFailure(-1);
        created = material != nullptr;
        if (created)
            break;
        // An instance list may remain after a failure; what counts is that it holds no live
        // object.
        for (PInstanceList* list = attempt.getInstanceLists().first(); list; list = attempt.getInstanceLists().next(list))
            EXPECT_EQ(list->getLiveCount(), 0u) << before << " " << list->getClass()->getName();
    }
    EXPECT_TRUE(created);
}

TEST_F(VariantFixture, SettersCheckTheBoundsKindAndNulls)
{
    // Raw bytes stand in for a buffer: a 32-byte header and 16 bytes of values make the size of
    // 48, and 16 more bytes lie beyond it.
    alignas(16) uint8_t storage[64] = {};
    auto* buffer = reinterpret_cast<PParameterBuffer*>(storage);
    buffer->m_parameterBufferSize = 48;
    PShaderParameterDefinition d;
    const uint8_t value[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Each case goes through two setters: that of PParameterBuffer, which keeps its whole header
    // out of reach, and that of the base, which protects only the size word.
    struct Case {
        uint16_t m_offset;
        uint16_t m_size;
        PResult m_asBuffer;
        PResult m_asBase;
    };
    // A value may end exactly at the size: 32 + 16 = 48 passes and 33 + 16 = 49 does not. In
    // 0x2008 only the low part, 8, counts as bytes, so 40 + 8 = 48 passes as well.
    const Case cases[] = {
        {32, 16, PRESULT_OK, PRESULT_OK},                  // first value offset, ends at the size
        {33, 16, PRESULT_OUT_OF_RANGE, PRESULT_OUT_OF_RANGE}, // one past the size word
        {3, 4, PRESULT_OUT_OF_RANGE, PRESULT_OUT_OF_RANGE},   // inside the size word
        {16, 8, PRESULT_OUT_OF_RANGE, PRESULT_OK},            // inside the buffer header, fine for a capture buffer
        {40, 0x2008, PRESULT_OK, PRESULT_OK},                 // light-slot bits are not bytes
    };
    for (const Case& c : cases) {
        d.m_bufferLoc.m_offset = c.m_offset;
        d.m_bufferLoc.m_size = c.m_size;
        EXPECT_EQ(buffer->setParameter(&d, value), c.m_asBuffer) << c.m_offset;
        // The cast selects the base's setter. Its accepted write at offset 16 changes header bytes
        // but not the size word, so the last case is still checked against 48.
        EXPECT_EQ(static_cast<PParameterBufferBase*>(buffer)->setParameter(&d, value), c.m_asBase) << c.m_offset;
    }
    // d still describes the last case, which is in range, so the null value is the only reason for
    // refusal.
    EXPECT_EQ(buffer->setParameter(&d, nullptr), PRESULT_NULL_POINTER);
    EXPECT_EQ(buffer->setParameter(nullptr, value), PRESULT_NULL_POINTER);

    // A pattern that differs from the record and from the values written before, so any write by a
    // refused call would show.
    std::memset(storage + 32, 0xEE, 16);
    PShaderParameterCaptureBufferTexture2D record;
    d.m_bufferLoc = {};
    d.m_bufferLoc.m_offset = 32;
    // 32 + 24 = 56 passes the size of 48. The results below therefore also fix the order of the
    // checks: a wrong kind and a null record are reported ahead of the range.
    d.m_bufferLoc.m_size = 24;
    for (uint8_t kind : {67, 65}) {
        d.m_parameterType = kind;
        EXPECT_EQ(buffer->setTextureParameter(&d, &record), PRESULT_INVALID_ARGUMENT) << int(kind);
    }
    EXPECT_EQ(storage[32], 0xEE) << "a refused record writes nothing";
    d.m_parameterType = 66;
    EXPECT_EQ(buffer->setTextureParameter(&d, nullptr), PRESULT_NULL_POINTER);
}

// Records what a buffer's values look like to the cluster code.
struct ValueRecorder : PIChildClassVisitor {
    // One call of visitConverted: where the values go, how many elements there are, their type and
    // the source. A null destination marks values that do not fit in the buffer.
    struct Run {
        void* m_destination;
        uint32_t m_count;
        PType* m_type;
        const void* m_source;
    };
    using PIChildClassVisitor::visit;
    // Plain child visits are ignored; only the converted runs matter here.
    void visit(PBase*, PClassDescriptor*, uint32_t, uint32_t) override {}
    void visitConverted(void* destination, uint32_t count, PType* type, uint32_t, const void* source) override
    {
        m_runs.push_back({destination, count, type, source});
    }
    bool isDeleting() const override { return m_deleting; }
    std::vector<Run> m_runs;
    bool m_deleting = false;
};

TEST_F(VariantFixture, ValuesAreVisitedByElementTypeAndUnknownTypesAreNamed)
{
    // Growing keeps the fixture's three definitions and leaves two new ones to fill.
    ASSERT_EQ(variant.m_tweakableShaderParameterDefinitions.resize(5), PRESULT_OK);
    // Four elements share 256 bytes, 64 each, and end at 96 + 256 = 352, past the buffer size of
    // 340 set below.
    defineParameter(variant.m_tweakableShaderParameterDefinitions[3], "Bones", 64, 49, 96, 256, 4);
    defineParameter(variant.m_tweakableShaderParameterDefinitions[4], "Odd", 64, 20, 352, 4);
    variant.m_tweakableParameterBufferSize = 340; // the float sits past it
    ASSERT_EQ(variant.m_tweakableShaderParameterDefinitions.resize(5), PRESULT_OK);
    PMaterial* material = variant.createMaterial(&cluster);
    ASSERT_NE(material, nullptr);
    PParameterBuffer* buffer = material->m_parameterBuffer;
    auto* bytes = reinterpret_cast<uint8_t*>(buffer);
    TTYRecorder tty;
    ValueRecorder recorder;
    getTypeDescriptor<PParameterBuffer>()->visitChildClasses(reflectedFromObject(buffer), recorder);
    // Five definitions give four runs: "Odd" has a data type the visit does not know, so it yields
    // a message instead.
    ASSERT_EQ(recorder.m_runs.size(), 4u);
    EXPECT_EQ(recorder.m_runs[0].m_type, getTypeDescriptor<PShaderParameterCaptureBufferTexture2D>());
    EXPECT_EQ(recorder.m_runs[0].m_destination, bytes + 32);
    EXPECT_EQ(recorder.m_runs[1].m_count, 4u);
    EXPECT_EQ(recorder.m_runs[1].m_type, getTypeDescriptor<float>());
    // Counted in single elements: 256 bytes at 4 bytes each are 64. The run is reported with its
    // full count although it has no destination.
    EXPECT_EQ(recorder.m_runs[3].m_count, 64u);
    EXPECT_EQ(recorder.m_runs[3].m_destination, nullptr) << "96 + 256 passes the size word";
    EXPECT_EQ(tty.count("Unknown parameter type and element count for Odd\n"), 1u);

    // A deleting visitor must be shown none of the values.
    ValueRecorder deleting;
    deleting.m_deleting = true;
    getTypeDescriptor<PParameterBuffer>()->visitChildClasses(reflectedFromObject(buffer), deleting);
    EXPECT_TRUE(deleting.m_runs.empty());
}

// Three pass types at indices 0, 1 and 2: the first three of the registered list.
std::vector<PSceneRenderPassType*> firstPassTypes()
{
    // Places each type at the position of its index. Types with a negative or too large index are
    // left out, and a position that no type claims stays null.
    std::vector<PSceneRenderPassType*> types(PSceneRenderPassType::getPassTypeCount());
    for (PSceneRenderPassType* at = PNamedSemanticValues<PSceneRenderPassType>::first(); at; at = at->m_nextValue)
        if (at->m_index >= 0 && uint32_t(at->m_index) < types.size())
            types[uint32_t(at->m_index)] = at;
    return types;
}

TEST_F(VariantFixture, LookupsFollowThePassTypeIndicesAndFreezeTheNumbering)
{
    // Expects OK, so the numbering must not have been frozen yet by lookups built earlier in the
    // same process.
    ASSERT_EQ(PSceneRenderPassType::assignIndices(), PRESULT_OK);
    std::vector<PSceneRenderPassType*> types = firstPassTypes();
    ASSERT_GE(types.size(), 3u);
    ASSERT_EQ(variant.m_sceneRenderPasses.resize(2), PRESULT_OK);
    // The passes are listed against the order of their types, so a lookup that used the pass
    // position instead of the type index would give the wrong pass.
    variant.m_sceneRenderPasses[0].m_passType = types[2];
    variant.m_sceneRenderPasses[1].m_passType = types[0];
    // One slot per pass type, each starting non-null: the null expected at index 1 proves that the
    // build clears slots without a pass.
    std::vector<PSceneRenderPass*> extra(types.size(), reinterpret_cast<PSceneRenderPass*>(uintptr_t(8)));
    ASSERT_EQ(PEffectVariant::buildSceneRenderPassLookups(&variant, 1, extra.data()), PRESULT_OK);
    ASSERT_EQ(variant.m_sceneRenderPassLookup.getCount(), types.size());
    // The lookup is a view of extra, which therefore has to stay alive as long as the lookup is
    // used.
    EXPECT_FALSE(variant.m_sceneRenderPassLookup.isOwned());
    EXPECT_EQ(extra[0], &variant.m_sceneRenderPasses[1]);
    EXPECT_EQ(extra[1], nullptr);
    EXPECT_EQ(extra[2], &variant.m_sceneRenderPasses[0]);

    PMaterial material(&variant, nullptr);
    // Requests for type 1 are redirected to type 2, which pass 0 serves, although the variant has
    // no pass of type 1. Types 0 and 2 resolve directly.
    material.m_remapFrom = types[1];
    material.m_remapTo = types[2];
    EXPECT_EQ(material.resolveSceneRenderPass(types[1]), &variant.m_sceneRenderPasses[0]);
    EXPECT_EQ(material.resolveSceneRenderPass(types[2]), &variant.m_sceneRenderPasses[0]);
    EXPECT_EQ(material.resolveSceneRenderPass(types[0]), &variant.m_sceneRenderPasses[1]);
    EXPECT_EQ(material.resolveSceneRenderPass(nullptr), nullptr);

    // The build records how much extra room one variant needs: a pointer for each pass type.
    EXPECT_EQ(getTypeDescriptor<PEffectVariant>()->m_extraStorageSize, types.size() * sizeof(void*));
    const int32_t before = types[2]->m_index;
    // Once lookups exist their slots depend on the indices, so numbering again is refused and the
    // indices stay as they were.
    EXPECT_EQ(PSceneRenderPassType::assignIndices(), PRESULT_ALREADY_EXISTS);
    EXPECT_EQ(types[2]->m_index, before);

    // Without an extra block each variant owns its slots.
    ASSERT_EQ(PEffectVariant::buildSceneRenderPassLookups(&variant, 1, nullptr), PRESULT_OK);
    EXPECT_TRUE(variant.m_sceneRenderPassLookup.isOwned());
    // The owned slots must hold the same passes as the shared block did: type 0 leads to pass 1.
    EXPECT_EQ(variant.m_sceneRenderPassLookup[0], &variant.m_sceneRenderPasses[1]);
}

} // namespace
