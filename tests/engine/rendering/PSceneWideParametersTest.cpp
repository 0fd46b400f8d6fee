/*
 * Checks how PSceneWideParameters lays camera, viewport and context values out in a block and how
 * it hands blocks out. initialize() builds the table of definitions and a ring of blocks. update()
 * returns the same block while the state is unchanged, and otherwise fills the next one once no
 * draw uses it. Single values are found by name through the table, because their offsets depend on
 * the layout of the build. The fixture works on a local object, the module test at the end on the
 * singleton.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/core/objects/PCamera.h"
#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/core/reflection/PType.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PSceneWideParameters.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// The layout a 32-bit build reports: the 2D texture record is four words, 16 bytes aligned to 4.
class ThirtyTwoBitLayout : public PClassLayoutInterface {
public:
    // Only the texture record differs; every other type keeps the size the base class reports.
    uint32_t getSize(const PType& type) const override
    {
        return isTextureRecord(type) ? 16 : PClassLayoutInterface::getSize(type);
    }
    uint32_t getAlignment(const PType& type) const override
    {
        return isTextureRecord(type) ? 4 : PClassLayoutInterface::getAlignment(type);
    }

private:
    // Matched by the exact type name, so renaming the type would silently give it the layout of
    // this build.
    static bool isTextureRecord(const PType& type)
    {
        return std::strcmp(type.getName(), "PShaderParameterCaptureBufferTexture2D") == 0;
    }
};

struct SceneWideTest : testing::Test {
    void SetUp() override
    {
        prepareRenderingClasses();
        PRenderInterface& device = PRenderInterface::getInstance();
        device.m_backBufferColour.m_width = 320;
        device.m_backBufferColour.m_height = 200;
        // Half the back buffer in each direction, so a value taken from the viewport cannot be
        // mistaken for one taken from the screen.
        renderer.m_viewportWidth = 160;
        renderer.m_viewportHeight = 100;
    }

    uint8_t* update() { return parameters.update(camera, context, renderer); }
    // Copies one T out of the block at the offset the table gives for the name. The index counts
    // in units of T: index 1 of a float value reads 4 bytes further on. The name has to be in the
    // table.
    template <typename T>
    T read(const uint8_t* block, const char* name, uint32_t index = 0)
    {
        const PShaderParameterDefinition* d = parameters.findDefinition(name);
        EXPECT_NE(d, nullptr) << name;
        T value;
        std::memcpy(&value, block + d->m_bufferLoc.m_offset + index * sizeof(T), sizeof(T));
        return value;
    }

    PSceneWideParameters parameters;
    PCamera camera;
    PRenderContext context;
    PRenderer renderer{&context};
};

TEST_F(SceneWideTest, ThirtyTwoBitLayoutGivesTheFixedTable)
{
    ASSERT_EQ(parameters.initialize(16, ThirtyTwoBitLayout()), PRESULT_OK);
    // Listed by parameter type, not by offset. Sorted by offset, the values touch without a gap: 8
    // + 8 = 16, 16 + 64 = 80, and so on up to 440 + 4 = 444, which rounds up to the block size of
    // 448.
    const uint16_t offsets[] = {368, 352, 272, 208, 144, 80, 16, 424, 440, 436, 432, 396, 416, 408, 400, 8, 384, 336};
    const uint16_t sizes[] = {16, 16, 64, 64, 64, 64, 64, 8, 4, 4, 4, 4, 8, 8, 8, 8, 12, 16};
    ASSERT_EQ(parameters.getDefinitions().getCount(), 18u);
    for (uint32_t i = 0; i < 18; ++i) {
        const PShaderParameterDefinition& d = parameters.getDefinitions()[i];
        EXPECT_EQ(d.m_parameterType, i);
        EXPECT_EQ(d.m_bufferLoc.m_offset, offsets[i]) << d.m_name.c_str();
        EXPECT_EQ(d.m_bufferLoc.getValueSize(), sizes[i]) << d.m_name.c_str();
        EXPECT_FALSE(d.m_name.isOwned());
    }
    EXPECT_EQ(parameters.getBlockSize(), 448u);
}

TEST_F(SceneWideTest, ThisBuildsLayoutHasNoOverlapAndAlignedBlocks)
{
    ASSERT_EQ(parameters.initialize(16), PRESULT_OK);
    std::vector<const PShaderParameterDefinition*> byOffset;
    for (const PShaderParameterDefinition& d : parameters.getDefinitions())
        byOffset.push_back(&d);
    std::sort(byOffset.begin(), byOffset.end(),
              [](auto* a, auto* b) { return a->m_bufferLoc.m_offset < b->m_bufferLoc.m_offset; });
    // Each value must start at or after the end of the one before; gaps are allowed, since
    // alignment can need them.
    uint32_t end = PSceneWideParameters::kFirstValueOffset;
    for (const PShaderParameterDefinition* d : byOffset) {
        EXPECT_GE(d->m_bufferLoc.m_offset, end) << d->m_name.c_str() << " overlaps the value before it";
        end = d->m_bufferLoc.m_offset + d->m_bufferLoc.getValueSize();
    }
    EXPECT_EQ(parameters.findDefinition("DitherNoiseTexture")->m_bufferLoc.getValueSize(),
              sizeof(PShaderParameterCaptureBufferTexture2D));
    EXPECT_EQ(parameters.findDefinition("DitherNoiseTexture")->m_bufferLoc.m_offset % 8, 0u);
    EXPECT_EQ(parameters.findDefinition("ViewProj")->m_bufferLoc.m_offset % 16, 0u);
    EXPECT_LE(end, parameters.getBlockSize());
    EXPECT_EQ(parameters.getBlockSize() % 16, 0u);
    for (uint32_t i = 0; i < parameters.getBlockCount(); ++i)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(parameters.getBlock(i)) % 16, 0u);
}

TEST_F(SceneWideTest, InitializeRoundsTheCountUpAndRefusesWhatItCannotSetUp)
{
    // 15 is rounded up to 16, and the next call shows that initialize() can be repeated without
    // terminate() in between.
    ASSERT_EQ(parameters.initialize(15), PRESULT_OK);
    EXPECT_EQ(parameters.getBlockCount(), 16u);
    ASSERT_EQ(parameters.initialize(16), PRESULT_OK);
    EXPECT_EQ(parameters.getBlockCount(), 16u);
    parameters.terminate();
    EXPECT_EQ(parameters.getDefinitions().getCount(), 0u);

    EXPECT_EQ(parameters.initialize(0), PRESULT_INVALID_ARGUMENT);
    PMemoryBase::injectFailure(1); // the packer's work items succeed, the blocks fail
    EXPECT_EQ(parameters.initialize(16), PRESULT_OUT_OF_MEMORY);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(parameters.getBlockCount(), 0u);
    EXPECT_EQ(parameters.getDefinitions().getCount(), 0u);
    EXPECT_EQ(update(), nullptr) << "nothing half set up";
}

TEST_F(SceneWideTest, TheSameCameraStateSharesOneBlockAndWritesNothing)
{
    ASSERT_EQ(parameters.initialize(16), PRESULT_OK);
    uint8_t* first = update();
    // The first update fills block 1, not block 0: the index moves on before a block is written.
    ASSERT_EQ(first, parameters.getBlock(1));
    uint32_t sizeWord = 0;
    std::memcpy(&sizeWord, first, 4);
    EXPECT_EQ(sizeWord, parameters.getBlockSize());
    // The first 8 bytes, which begin with the size word, are left alone. The pattern after them
    // would be lost if update() wrote the values again.
    std::memset(first + 8, 0xAB, parameters.getBlockSize() - 8);
    EXPECT_EQ(update(), first);
    EXPECT_EQ(first[8], 0xAB);
    EXPECT_EQ(first[parameters.getBlockSize() - 1], 0xAB) << "nothing rewritten";

    // The dither noise belongs to the state: a new texture or sampler never leaves a stale record behind.
    PSamplerState sampler;
    context.m_ditherNoiseSamplerState = &sampler;
    EXPECT_EQ(update(), parameters.getBlock(2));
}

TEST_F(SceneWideTest, TheSixteenthChangeReturnsToBlockZeroOnceNoDrawReadsIt)
{
    ASSERT_EQ(parameters.initialize(16), PRESULT_OK);
    // Each new near plane is a state change, so blocks 1 to 15 are used in turn and the next
    // change wraps to 0.
    for (uint32_t i = 1; i < 16; ++i) {
        camera.m_nearPlane = float(i);
        ASSERT_EQ(update(), parameters.getBlock(i));
    }
    // A count of 1 stands for a draw that still reads block 0, so update() has to wait until the
    // thread below drops it.
    std::atomic_ref<int32_t> useCount(*PSceneWideParameters::getUseCount(parameters.getBlock(0)));
    useCount.store(1);
    std::atomic<bool> dropped{false};
    std::thread renderThread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Set before the count drops, so once update() sees zero the flag is already true.
        dropped = true;
        useCount.fetch_sub(1);
    });
    camera.m_nearPlane = 16.0f;
    uint8_t* block = update();
    // Read before join(), after which the flag would be true in any case.
    const bool droppedBeforeReturn = dropped;
    renderThread.join();
    EXPECT_EQ(block, parameters.getBlock(0));
    EXPECT_TRUE(droppedBeforeReturn) << "the block was rewritten while a draw still read it";
    EXPECT_FLOAT_EQ(read<float>(block, "NearFarPlane"), 16.0f);
}

TEST_F(SceneWideTest, ValuesFromTheCameraViewportAndContext)
{
    ASSERT_EQ(parameters.initialize(16), PRESULT_OK);
    PCameraOrthographic ortho;
    ortho.m_height = 2.0f;
    ortho.m_aspect = 1.6f;
    ortho.m_nearPlane = 1.0f;
    ortho.m_farPlane = 5.0f;
    ortho.updateProjection();
    PSamplerState sampler;
    context.m_ditherNoiseSamplerState = &sampler;
    context.m_globalAmbientColor[1] = 0.5f;
    uint8_t* block = parameters.update(ortho, context, renderer);

    // No world matrix: the camera sits at the origin looking along its axis.
    const float eyeDir[] = {0, 0, 1, 0};
    const float eyePos[] = {0, 0, 0, 1};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(read<float>(block, "EyeDirWS", i), eyeDir[i]);
        EXPECT_EQ(read<float>(block, "EyePosWS", i), eyePos[i]);
    }
    // The block holds the inverse of m_aspect: 1 / 1.6 = 0.625.
    EXPECT_FLOAT_EQ(read<float>(block, "AspectRatio"), 1.0f / 1.6f);
    EXPECT_FLOAT_EQ(read<float>(block, "NearTimesFarPlane"), 5.0f);
    // The inverse of the depth range, 1 / (5 - 1) = 0.25. The next check reads the second viewport
    // component, 1 / 100 = 0.01.
    EXPECT_FLOAT_EQ(read<float>(block, "FarMinusNearInv"), 0.25f);
    EXPECT_FLOAT_EQ(read<float>(block, "ViewportWidthHeightInv", 1), 0.01f);
    EXPECT_FLOAT_EQ(read<float>(block, "ScreenWidthHeight"), 320.0f);
    EXPECT_FLOAT_EQ(read<float>(block, "GlobalAmbientColor", 1), 0.5f);

    const auto dither = read<PShaderParameterCaptureBufferTexture2D>(block, "DitherNoiseTexture");
    EXPECT_EQ(dither.m_parameterType, 66u);
    EXPECT_EQ(dither.m_textureBufferIndex, 0u);
    EXPECT_EQ(dither.m_samplerState, &sampler);
    EXPECT_EQ(dither.m_texture, nullptr);
}

} // namespace

TEST(SceneWideModule, TheRenderingModuleSetsUpSixteenBlocksAndFreesThem)
{
    prepareRenderingClasses();
    // The module sets up the singleton, so terminate() is needed here to leave it without blocks
    // again.
    PUtilityRendering module;
    module.initialize(); // the pass numbering after it may find lookups other tests built (18)
    EXPECT_EQ(PSceneWideParameters::getInstance().getBlockCount(), 16u);
    EXPECT_EQ(PSceneWideParameters::getInstance().getBlockSize() % 16, 0u);
    module.terminate();
    EXPECT_EQ(PSceneWideParameters::getInstance().getBlockCount(), 0u);
}
