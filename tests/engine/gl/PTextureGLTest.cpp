// Textures, render targets and sampler states against a recording GL table.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <map>
#include <string>
#include <vector>

#include "engine/gl/PGLDeviceFacts.h"
#include "engine/gl/PRenderCommand.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PTextureUtilsGL.h"
#include "engine/gl/PUseCount.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTexture3D.h"
#include "engine/rendering/PTextureCubeMap.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/gl/GLRecorder.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// The GL table holds plain function pointers, so a lambda placed in it cannot capture. The
// replacement reaches the running test's list through this pointer, which is null outside that
// test.
std::vector<std::vector<int>>* s_definitions = nullptr;

// Gives each test a GL recorder and fixed device facts. The facts are global to the process, so
// the destructor puts the saved ones back; otherwise a test that turns off float textures or
// anisotropy would change the tests after it.
struct TextureGL : testing::Test {
    GLRecorder m_gl;
    // Copied while the members are initialised, before the constructor body overwrites the facts.
    PGLDeviceFacts m_savedFacts = glDeviceFacts();

    TextureGL()
    {
        prepareRenderingClasses();
        glDeviceFacts().m_maxAnisotropy = 16.0f;
        glDeviceFacts().m_floatTextures = true;
    }
    ~TextureGL() override { glDeviceFacts() = m_savedFacts; }

    // Every parameter set on a texture target, by name, last value kept.
    std::map<GLenum, double> textureParameters() const
    {
        std::map<GLenum, double> values;
        // Argument 0 is the target and is ignored, so parameters of different targets would mix.
        // Callers empty the log with m_gl.take() just before the creation they look at.
        for (const GLRecorder::Call& call : m_gl.m_log)
            if (call.m_name == "glTexParameteri" || call.m_name == "glTexParameterf")
                values[GLenum(call.m_arguments[1])] = call.m_arguments[2];
        return values;
    }
};

// The mip count excludes the base level, so the most a size allows is the whole part of log2 of
// its longer side. 256x64 allows 8 and refuses 9, 3x2 allows 1, and 1x1 allows only 0.
TEST(TextureBase, SetDimensionsChecksTheMipCountAgainstTheSize)
{
    prepareRenderingClasses();
    PTextureFormatBase* rgba8 = textureFormat("RGBA8");
    struct Case {
        uint32_t width, height, mips;
        PResult result;
    } cases[] = {{256, 64, 8, PRESULT_OK}, {256, 64, 9, PRESULT_OUT_OF_RANGE}, {1, 1, 0, PRESULT_OK},
                 {1, 1, 1, PRESULT_OUT_OF_RANGE}, {3, 2, 1, PRESULT_OK}, {256, 64, 40, PRESULT_OUT_OF_RANGE}};
    for (const Case& c : cases) {
        PTexture2D texture;
        EXPECT_EQ(texture.setDimensions(c.width, c.height, rgba8, c.mips), c.result)
            << c.width << "x" << c.height << " with " << c.mips;
        EXPECT_EQ(texture.m_width, c.result == PRESULT_OK ? c.width : 0u) << "nothing changes on a refusal";
    }

    // A new texture generates its mipmaps, so its highest level is log2 of 256, which is 8, while
    // the requested 3 is still kept in m_mipmapCount. The repeated call shows that setting the
    // same size again does not shift either value.
    PTexture2D generated;
    ASSERT_EQ(generated.setDimensions(256, 64, rgba8, 3), PRESULT_OK);
    EXPECT_EQ(generated.m_maxMipLevel, 8u) << "flags 2: from the size, whatever the count";
    EXPECT_EQ(generated.setDimensions(256, 64, rgba8, 3), PRESULT_OK);
    EXPECT_EQ(generated.m_maxMipLevel, 8u);
    EXPECT_EQ(generated.m_mipmapCount, 3u);
    PTexture2D stored;
    // Cleared before setDimensions, which works out m_maxMipLevel from the flags. Without
    // generation the highest level is the count that was passed, here 3.
    stored.m_textureFlags = 0;
    ASSERT_EQ(stored.setDimensions(256, 64, rgba8, 3), PRESULT_OK);
    EXPECT_EQ(stored.m_maxMipLevel, 3u);

    // The longest of the three sides decides: 4096x1x7 gives 12 because 2 to the power 12 is 4096.
    // An empty size gives 0 instead of a logarithm of zero.
    EXPECT_EQ(computeMaxMipLevel(0, 0, 0), 0u);
    EXPECT_EQ(computeMaxMipLevel(1, 1, 0), 0u);
    EXPECT_EQ(computeMaxMipLevel(3, 2, 0), 1u);
    EXPECT_EQ(computeMaxMipLevel(4096, 1, 7), 12u);

    EXPECT_STREQ(PTexture2D().getFormatName(), "UNKNOWN");
    // The format registry is shared by the whole process. The test registers the formats only if
    // they are absent and then removes only what it added, so it leaves the registry as it found
    // it.
    const bool registered = PTextureFormatBase::find("RGBA8") != nullptr;
    if (!registered) {
        ASSERT_EQ(registerTextureFormats(), PRESULT_OK);
    }
    EXPECT_EQ(PTextureFormatBase::find("RGBA8"), rgba8);
    EXPECT_EQ(PTextureFormatBase::find("rgba8"), nullptr) << "names compare exactly";
    if (!registered)
        unregisterTextureFormats(); // the module start of other tests registers them
}

// Texture and target point at each other, so whichever dies first has to clear the other's
// pointer. The blocks try the target first, the texture first, and then two targets on one
// texture.
TEST(TextureBase, RenderTargetLinksAreCutFromEitherSide)
{
    prepareRenderingClasses();
    {
        PTexture2D texture;
        // On the heap, so that it can be deleted while the texture is still alive and can be
        // inspected.
        auto* target = new PRenderTarget(&texture);
        EXPECT_EQ(texture.m_renderTarget, target);
        EXPECT_TRUE(texture.m_textureFlags & PTextureCommonBase::kRenderTargetTexture);
        delete target;
        EXPECT_EQ(texture.m_renderTarget, nullptr);
        EXPECT_FALSE(texture.m_textureFlags & PTextureCommonBase::kRenderTargetTexture);
    }
    {
        auto* texture = new PTexture2D;
        PRenderTarget target(texture);
        delete texture;
        EXPECT_EQ(target.m_texture, nullptr) << "the texture detached its target";
        uint32_t width = 1, height = 1;
        // A target that lost its texture reports that it has no size, and detaching it once more
        // succeeds, so cleanup code need not ask whether the link was already cut.
        EXPECT_EQ(target.getSize(&width, &height), PRESULT_NOT_INITIALIZED);
        EXPECT_EQ(target.detachTexture(), PRESULT_OK);
    }
    {
        PTexture2D texture;
        texture.m_width = 64;
        texture.m_height = 32;
        PRenderTarget first(&texture);
        PRenderTarget second(&texture);
        EXPECT_EQ(texture.m_renderTarget, &second) << "a 2D target on the same texture is replaced";
        uint32_t width = 0, height = 0;
        EXPECT_EQ(second.getSize(&width, &height), PRESULT_OK);
        EXPECT_EQ(width, 64u);
        EXPECT_EQ(height, 32u);
        PTextureCubeMap cube;
        cube.m_size = 16;
        // The fields are set by hand to steer getSize, without attaching the target to the cube.
        // For a cube map, both width and height come from the single m_size, 16.
        second.m_texture = &cube;
        second.m_textureKind = PTextureCommonBase::kKindCubeMap;
        EXPECT_EQ(second.getSize(&width, &height), PRESULT_OK);
        EXPECT_EQ(width, 16u);
        EXPECT_EQ(height, 16u);
        // The stored kind, not the object behind the pointer, selects how the size is read: the
        // pointer still leads to the cube, yet the 3D kind is refused.
        second.m_textureKind = PTextureCommonBase::kKind3D;
        EXPECT_EQ(second.getSize(&width, &height), PRESULT_WRONG_TYPE);
        // The cube is declared after the target and so destroyed before it. Clearing the pointer
        // keeps the target's destructor from reaching a cube that is gone.
        second.m_texture = nullptr;
        EXPECT_EQ(cube.setRenderTarget(&first), PRESULT_OK);
        EXPECT_EQ(cube.setRenderTarget(nullptr), PRESULT_INVALID_ARGUMENT) << "a 2D target is not the cube's";
        // The call above refused to drop the 2D target, so the link is cut by hand before the cube
        // is destroyed.
        cube.m_renderTarget = nullptr;
    }
}

// The second argument is the highest level, not a count, so 2 lays out three levels. For 4x4 RGBA8
// they take 64, 16 and 4 bytes; they start at 0, 64 and 80, and the last is padded to 16, which
// makes 96. Only the starts are aligned: the row pitches stay tight at 16, 8 and 4 bytes.
TEST(TextureBase, ComputeMipLayoutPlacesLevelsOn16ByteBoundaries)
{
    prepareRenderingClasses();
    PTextureMapInfo info;
    uint64_t total = 0;
    ASSERT_EQ(PTextureUtilsGL::computeMipLayout(info.m_levels, 2, PTextureMapInfo::kLevelEntries, 4, 4,
                                                *textureFormat("RGBA8"), total),
              PRESULT_OK);
    EXPECT_EQ(total, 96u);
    const uint32_t offsets[] = {0, 64, 80}, pitches[] = {16, 8, 4};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(info.m_levels[i].m_address, offsets[i]) << i;
        EXPECT_EQ(info.m_levels[i].m_rowPitch, pitches[i]) << i;
    }
    EXPECT_EQ(info.m_levels[3].m_rowPitch, 0u);

    // Block formats round each side up to a multiple of 4. A 6x6 level counts as 8x8, two blocks
    // by two of 16 bytes each: 32 bytes a row and 64 in all, which is where level 1 starts.
    ASSERT_EQ(PTextureUtilsGL::computeMipLayout(info.m_levels, 1, PTextureMapInfo::kLevelEntries, 6, 6,
                                                *textureFormat("DXT5"), total),
              PRESULT_OK);
    EXPECT_EQ(info.m_levels[0].m_rowPitch, 32u) << "one row of 4x4 blocks of an 8-wide level";
    EXPECT_EQ(info.m_levels[1].m_address, 64u);

    // A marker in the first entry beyond the 12 the call may use. Levels 0 to 12 need 13 entries,
    // so the call must refuse without overwriting it.
    info.m_levels[12].m_rowPitch = 77;
    EXPECT_EQ(PTextureUtilsGL::computeMipLayout(info.m_levels, 12, 12, 4096, 4096, *textureFormat("RGBA8"), total),
              PRESULT_OUT_OF_RANGE)
        << "13 levels do not fit 12 entries";
    EXPECT_EQ(info.m_levels[12].m_rowPitch, 77u) << "nothing written past the entries";
}

// The image size passed to GL counts whole 4x4 blocks, 8 bytes each for DXT1 and 16 for DXT5. The
// 1x1 level of the DXT1 texture therefore still takes 8 bytes, and the 6x6 DXT5 base is defined as
// 8x8 with 4 blocks, 64 bytes.
TEST_F(TextureGL, CompressedLevelsAreDefinedWithBlockSizes)
{
    std::vector<std::vector<int>> definitions; // level, width, height, image size
    m_gl.m_table.m_glCompressedTexImage2D = [](GLenum, GLint level, GLenum, GLsizei width, GLsizei height, GLint,
                                               GLsizei size, const void*) {
        s_definitions->push_back({level, width, height, size});
    };
    s_definitions = &definitions;
    PTexture2D dxt1;
    // Without generated mipmaps each stored level is defined separately: the base and 8 more give
    // 9 calls.
    dxt1.m_textureFlags = 0;
    ASSERT_EQ(dxt1.setDimensions(256, 256, textureFormat("DXT1"), 8), PRESULT_OK);
    ASSERT_EQ(dxt1.createTexture(), PRESULT_OK);
    ASSERT_EQ(definitions.size(), 9u);
    EXPECT_EQ(definitions.back(), (std::vector<int>{8, 1, 1, 8}));

    definitions.clear();
    PTexture2D dxt5;
    ASSERT_EQ(dxt5.setDimensions(6, 6, textureFormat("DXT5"), 0), PRESULT_OK);
    ASSERT_EQ(dxt5.createTexture(), PRESULT_OK);
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_EQ(definitions[0], (std::vector<int>{0, 8, 8, 64}));
    // The list is a local of this test, so the pointer must not outlive it.
    s_definitions = nullptr;
}

// Without float texture support the float formats fall back to the rectangle target, which has no
// mipmaps, so no level range or mipmap generation may be set on it. The half-float format keeps
// linear magnification, and the full-float one gets nearest filtering.
TEST_F(TextureGL, FloatFormatsWithoutFloatTexturesBecomeRectangles)
{
    glDeviceFacts().m_floatTextures = false;
    PTexture2D half;
    ASSERT_EQ(half.setDimensions(8, 8, textureFormat("RGBA16F"), 0), PRESULT_OK);
    m_gl.take();
    ASSERT_EQ(half.createTexture(), PRESULT_OK);
    EXPECT_EQ(half.m_target, GLenum(GL_TEXTURE_RECTANGLE_ARB));
    auto parameters = textureParameters();
    EXPECT_EQ(parameters[GL_TEXTURE_MAG_FILTER], GL_LINEAR);
    // Absence is tested with count, because indexing the map would insert a zero entry and hide
    // the difference between unset and set to 0.
    EXPECT_EQ(parameters.count(GL_TEXTURE_MAX_LEVEL), 0u) << "no level range on rectangles";
    EXPECT_EQ(parameters.count(GL_GENERATE_MIPMAP), 0u);

    PTexture2D full;
    ASSERT_EQ(full.setDimensions(8, 8, textureFormat("RGBA32F"), 0), PRESULT_OK);
    // An 8x8 texture that generates mipmaps gets a highest level of 3 from setDimensions. With 0
    // the minification filter has no levels to choose between, so plain GL_NEAREST is expected.
    full.m_maxMipLevel = 0;
    m_gl.take();
    ASSERT_EQ(full.createTexture(), PRESULT_OK);
    parameters = textureParameters();
    EXPECT_EQ(parameters[GL_TEXTURE_MIN_FILTER], GL_NEAREST);
    EXPECT_EQ(parameters[GL_TEXTURE_MAG_FILTER], GL_NEAREST);

    glDeviceFacts().m_floatTextures = true;
    PTexture2D withFloats;
    ASSERT_EQ(withFloats.setDimensions(8, 8, textureFormat("RGBA32F"), 0), PRESULT_OK);
    ASSERT_EQ(withFloats.createTexture(), PRESULT_OK);
    EXPECT_EQ(withFloats.m_target, GLenum(GL_TEXTURE_2D));
}

TEST_F(TextureGL, CreationFailuresAreReported)
{
    // Declared before the texture that points at it, so the format outlives the texture.
    PTextureFormatGL beyond("BEYOND", 50, 0, GL_RGBA, GL_RGBA8, GL_UNSIGNED_BYTE, 4);
    PTexture2D texture;
    texture.m_format = &beyond;
    EXPECT_EQ(texture.createTexture(), PRESULT_UNKNOWN_ERROR) << "a format kind past the table";
    texture.m_target = 0;
    // Neither size nor format is set. Both map calls need a created texture, so they hand back the
    // same result as ensureCreated instead of failing later in GL.
    PTexture2D none;
    EXPECT_EQ(none.ensureCreated(), PRESULT_INSUFFICIENT_INFORMATION);
    PTextureMapInfo info;
    EXPECT_EQ(none.mapNextSlot(&info), PRESULT_INSUFFICIENT_INFORMATION);
    EXPECT_EQ(none.mapCurrentSlotForRead(&info), PRESULT_INSUFFICIENT_INFORMATION);
    EXPECT_FALSE(none.isCreated());

    PTexture2D never;
    m_gl.take();
    EXPECT_EQ(never.destroyTexture(), PRESULT_OK);
    EXPECT_TRUE(m_gl.take().empty()) << "no wait, no lock, no GL";
}

// A failed map must undo every step before it: the new pixel buffer is deleted, its name is
// cleared from the info and the map state stays 0. The device's record of the bound unpack buffer
// must also return to 0, because GL reads the data pointer of an upload as a buffer offset while
// one is bound.
TEST_F(TextureGL, APixelBufferThatCannotBeMappedIsDeletedAndUnbound)
{
    PTexture2D texture;
    ASSERT_EQ(texture.setDimensions(8, 8, textureFormat("RGBA8"), 0), PRESULT_OK);
    ASSERT_EQ(texture.createTexture(), PRESULT_OK);
    m_gl.m_failMap.insert(GL_PIXEL_UNPACK_BUFFER);
    PTextureMapInfo info;
    EXPECT_EQ(texture.mapNextSlot(&info), PRESULT_UNKNOWN_ERROR);
    EXPECT_EQ(info.m_pixelBuffer, 0u);
    EXPECT_EQ(texture.m_mapState, 0);
    EXPECT_EQ(m_gl.m_deleted.size(), 1u);
    EXPECT_EQ(PRenderInterface::getInstance().m_boundPixelUnpackBuffer, 0u);
}

// A texture that generates its mipmaps moves only level 0, 8x8x4 or 256 bytes. One that stores
// them needs room for all four levels, 256, 64, 16 and 4 bytes, with the last padded to 16: 352 in
// total.
TEST_F(TextureGL, PixelBuffersHoldTheLevelsTheTextureMoves)
{
    for (int32_t flags : {PTextureCommonBase::kGenerateMipmaps, 0}) {
        PTexture2D texture;
        texture.m_textureFlags = flags;
        ASSERT_EQ(texture.setDimensions(8, 8, textureFormat("RGBA8"), 3), PRESULT_OK);
        // The recorder serves both passes, so the sizes of the first are dropped before the second
        // is measured.
        m_gl.m_pixelBufferSizes.clear();
        PTextureMapInfo info;
        ASSERT_EQ(texture.mapNextSlot(&info), PRESULT_OK);
        ASSERT_EQ(m_gl.m_pixelBufferSizes.size(), 1u);
        EXPECT_EQ(m_gl.m_pixelBufferSizes[0], flags ? 256 : 256 + 64 + 16 + 16) << flags;
        // State 2 stands for a slot mapped for writing; a slot mapped for reading has 1 and an
        // unmapped one 0.
        EXPECT_EQ(texture.m_mapState, 2);
        EXPECT_EQ(texture.unmap(0, &info), PRESULT_OK);
        texture.m_mapState = 0;
    }
}

// Reading back has to wait until no queued draw uses the slot, then copy the level into a pack
// buffer and map that for reading only. A second thread plays the render side and holds the slot
// for a few milliseconds.
TEST_F(TextureGL, TheCurrentSlotIsReadOnceNoDrawUsesItIntoAReadOnlyPackBuffer)
{
    PTexture2D texture;
    ASSERT_EQ(texture.setDimensions(8, 4, textureFormat("RGBA8"), 0), PRESULT_OK);
    // The highest level was worked out while the flag was still set, so it is computed again once
    // the flag is gone. That leaves level 0 alone, 8x4x4 or 128 bytes.
    texture.m_textureFlags &= ~PTexture2D::kGenerateMipmaps;
    texture.updateMipLevelCount();
    ASSERT_EQ(texture.createTexture(), PRESULT_OK);
    // A queued draw still uses the slot: the read starts only once the render side lets it go.
    std::atomic<bool> released{false};
    // Stands for one queued draw. The thread below must take it back, or the map would wait
    // without end.
    addUse(texture.m_buffers[0].m_useCount, 1);
    std::thread renderSide([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Set before the use is dropped. In the other order the map could return between the two
        // statements and find the flag still false although it had waited properly.
        released = true;
        addUse(texture.m_buffers[0].m_useCount, -1);
    });
    m_gl.take();
    PTextureMapInfo info;
    const PResult result = texture.mapCurrentSlotForRead(&info);
    // Read before the join, after which the flag is true whether or not the map waited.
    const bool wasReleased = released;
    // Joined before the first ASSERT, which returns from the test on failure; destroying a thread
    // that is still joinable ends the process.
    renderSide.join();
    ASSERT_EQ(result, PRESULT_OK);
    EXPECT_TRUE(wasReleased) << "mapped while a draw used the slot";
    EXPECT_EQ(texture.m_mapState, 1);
    EXPECT_NE(info.m_levels[0].m_address, 0u);
    EXPECT_EQ(info.m_levels[0].m_rowPitch, 32u);
    std::vector<std::string> reads;
    GLenum access = 0;
    for (const GLRecorder::Call& call : m_gl.take()) {
        // Argument 1 is the byte size for glBufferData, the level for glGetTexImage and the access
        // mode for glMapBuffer. The buffer needs its storage before the texture is read into it,
        // so the order of the calls counts too.
        if (call.m_name == "glGetTexImage" || call.m_name == "glBufferData")
            reads.push_back(call.m_name + " " + std::to_string(int64_t(call.m_arguments[1])));
        if (call.m_name == "glMapBuffer")
            access = GLenum(call.m_arguments[1]);
    }
    EXPECT_EQ(reads, (std::vector<std::string>{"glBufferData 128", "glGetTexImage 0"}));
    EXPECT_EQ(access, GLenum(GL_READ_ONLY));
    EXPECT_EQ(texture.unmapSlotForRead(texture.m_currentSlot, &info), PRESULT_OK);
    EXPECT_EQ(info.m_pixelBuffer, 0u);

    // No mapping (the second buffer), then no buffer name (the third): 9, and the map state stays.
    texture.m_mapState = 0;
    m_gl.m_failMap.insert(GL_PIXEL_PACK_BUFFER);
    EXPECT_EQ(texture.mapCurrentSlotForRead(&info), PRESULT_UNKNOWN_ERROR);
    EXPECT_EQ(info.m_pixelBuffer, 0u);
    // One deletion comes from the unmap after the successful read, the other from the buffer that
    // could not be mapped.
    EXPECT_EQ(m_gl.m_deleted.size(), 2u) << "the unmappable buffer goes too";
    m_gl.m_failBufferGeneration.insert(2);
    EXPECT_EQ(texture.mapCurrentSlotForRead(&info), PRESULT_UNKNOWN_ERROR);
    EXPECT_EQ(texture.m_mapState, 0);
}

// The next slot is the current one plus one, wrapped at the slot count: with two slots, 1 leads to
// 0 and 0 to 1. A texture with a single slot stays on slot 0.
TEST_F(TextureGL, NextSlotWrapsAroundTheRing)
{
    PTexture2D texture;
    EXPECT_EQ(texture.nextSlot(), 0u) << "one slot maps itself again";
    PTextureBufferGL slots[2] = {};
    texture.m_buffers.setStorage(texture.m_buffers.allocateCopy(2, slots), 2);
    texture.m_currentSlot = 1;
    EXPECT_EQ(texture.nextSlot(), 0u);
    texture.m_currentSlot = 0;
    EXPECT_EQ(texture.nextSlot(), 1u);
}

// If a copy took the GL name along, two objects would own one sampler and the first to be
// destroyed would delete it under the other. Copies therefore take the settings only and start
// without a sampler, which also leaves them open to changes.
TEST_F(TextureGL, ACopiedSamplerStateMakesItsOwnSamplerAndDeletesOnlyThat)
{
    PSamplerState original;
    ASSERT_EQ(original.setWrapS(PSamplerStateBase::PSAMPLERSTATE_WRAP_MIRRORED_REPEAT), PRESULT_OK);
    ASSERT_EQ(original.create(), PRESULT_OK);
    const uint32_t name = original.m_glSampler;
    {
        PSamplerState copy(original);
        EXPECT_EQ(copy.m_glSampler, 0u) << "the GL sampler stays with its owner";
        EXPECT_EQ(copy.m_wrapS, original.m_wrapS);
        EXPECT_EQ(copy.setMaxLevel(3), PRESULT_OK) << "the copy is editable";
        PSamplerState assigned;
        ASSERT_EQ(assigned.create(), PRESULT_OK);
        assigned = original;
        EXPECT_EQ(assigned.m_glSampler, 0u) << "assignment released the old sampler and took no name";
        // Drops the expected deletion of the sampler that assigned owned before the assignment.
        // What the loop below finds can then come only from the two destructors at the end of this
        // block.
        m_gl.take();
    }
    for (const GLRecorder::Call& call : m_gl.m_log)
        EXPECT_NE(call.m_name, "glDeleteSamplers") << "copies without a sampler delete nothing";
    EXPECT_EQ(original.m_glSampler, name);
}

// The settings can be changed until create builds the GL sampler; after that the setters refuse,
// and release opens them again. Values outside an enumeration are refused at once and leave the
// defaults as they were.
TEST_F(TextureGL, SamplerDefaultsSettersAndAnisotropy)
{
    PSamplerState state;
    EXPECT_EQ(state.setMagFilter(PSamplerStateBase::PSamplerStateFilterFormatType(2)), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(state.setMinFilter(PSamplerStateBase::PSamplerStateFilterFormatType(6)), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(state.setWrapT(PSamplerStateBase::PSamplerStateWrapFormatType(5)), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(state.m_minFilter, 5);
    EXPECT_EQ(state.m_magFilter, 1);
    EXPECT_EQ(state.m_wrapT, 1);
    EXPECT_EQ(state.setWrapS(PSamplerStateBase::PSAMPLERSTATE_WRAP_MIRRORED_REPEAT), PRESULT_OK);
    EXPECT_EQ(state.setLodBias(2.0f), PRESULT_OK);
    EXPECT_EQ(state.setMaxAnisotropy(0.5f), PRESULT_OK);
    EXPECT_EQ(state.setEnableCompare(true), PRESULT_OK);
    ASSERT_EQ(state.create(), PRESULT_OK);
    auto& values = m_gl.m_samplerParameters[state.m_glSampler];
    EXPECT_EQ(values[GL_TEXTURE_WRAP_S], float(GL_MIRRORED_REPEAT));
    EXPECT_EQ(values[GL_TEXTURE_MIN_FILTER], float(GL_LINEAR_MIPMAP_LINEAR));
    EXPECT_EQ(values[GL_TEXTURE_LOD_BIAS], 0.0f);
    // An anisotropy of 0.5 is accepted by the setter but reaches GL as 1, the lower bound.
    EXPECT_EQ(values[GL_TEXTURE_MAX_ANISOTROPY_EXT], 1.0f);
    EXPECT_EQ(values[GL_TEXTURE_COMPARE_MODE], float(GL_COMPARE_R_TO_TEXTURE));
    EXPECT_EQ(state.setMagFilter(PSamplerStateBase::PSAMPLERSTATE_FILTER_LINEAR), PRESULT_ALREADY_SET);
    EXPECT_EQ(state.setMaxLevel(0), PRESULT_ALREADY_SET);
    EXPECT_EQ(state.m_maxLevel, 1024u);

    PSamplerState wide;
    // Written straight to the field, bypassing the setter, so it is create that limits 32 to the
    // device's 16.
    wide.m_maxAnisotropy = 32.0f;
    ASSERT_EQ(wide.create(), PRESULT_OK);
    EXPECT_EQ(m_gl.m_samplerParameters[wide.m_glSampler][GL_TEXTURE_MAX_ANISOTROPY_EXT], 16.0f) << "the device's";

    // A device maximum of 0 means that the parameter must not be sent at all, which is why its
    // absence is checked and not its value.
    glDeviceFacts().m_maxAnisotropy = 0.0f;
    PSamplerState plain;
    ASSERT_EQ(plain.create(), PRESULT_OK);
    EXPECT_EQ(m_gl.m_samplerParameters[plain.m_glSampler].count(GL_TEXTURE_MAX_ANISOTROPY_EXT), 0u);

    const uint32_t name = plain.m_glSampler;
    plain.release();
    EXPECT_EQ(plain.m_glSampler, 0u);
    EXPECT_EQ(plain.m_flags & PSamplerStateBase::kSamplerCreated, 0u);
    EXPECT_EQ(plain.setMaxLevel(0), PRESULT_OK) << "editable again";
    EXPECT_EQ(m_gl.names().back(), "glDeleteSamplers");
    (void)name;
    m_gl.take();
    // A state that was never created has nothing to delete, so release makes no GL call.
    PSamplerState never;
    never.release();
    EXPECT_TRUE(m_gl.take().empty());
}

// A target freed after it was drawn into (bound, still selected as colour and depth-stencil target) leaves the
// device: the next selection has nothing to finish, and a target beside it stays as it was.
TEST_F(TextureGL, AFreedTargetLeavesTheDeviceWhereverItIsHeld)
{
    PRenderInterface& device = PRenderInterface::getInstance();
    PTexture2D texture, besideTexture;
    ASSERT_EQ(texture.setDimensions(8, 8, textureFormat("RGBA8"), 0), PRESULT_OK);
    ASSERT_EQ(besideTexture.setDimensions(8, 8, textureFormat("RGBA8"), 0), PRESULT_OK);
    // On the heap, so that it can be freed while the device still holds it.
    auto* target = new PRenderTarget(&texture);
    PRenderTarget beside(&besideTexture);
    const PRenderTargetBinding binding(target, 0), besideBinding(&beside, 0);
    // Selects a target the way the render side does, by running a recorded command: argument 0 is
    // the binding, or null to clear the slot, and argument 1 is the slot.
    auto select = [&](int32_t kind, const PRenderTargetBinding* chosen, uint32_t slot) {
        PRenderCommand command{};
        command.m_kind = kind;
        command.set(0, chosen);
        command.set(1, slot);
        executeRenderCommand(device, command);
    };
    select(PRENDER_COMMAND_COLOR_TARGET, &binding, 0);
    select(PRENDER_COMMAND_COLOR_TARGET, &besideBinding, 1);
    // Reports the framebuffer as complete, so that bindRenderTargets goes through and marks the
    // slots as bound.
    m_gl.m_table.m_glCheckFramebufferStatusEXT = [](GLenum) -> GLenum { return GL_FRAMEBUFFER_COMPLETE_EXT; };
    ASSERT_EQ(device.bindRenderTargets(), PRESULT_OK);
    ASSERT_EQ(device.m_renderTargetSlots[0].m_bound, 1);
    // The same target now also becomes the depth-stencil target, so the device holds it in two
    // places when it is freed.
    select(PRENDER_COMMAND_DEPTH_STENCIL_TARGET, &binding, 0);

    delete target;
    // Slots 0 to 3 are the colour targets and slot 4 is the depth-stencil target.
    for (uint32_t slot : {0u, 4u}) {
        EXPECT_EQ(device.m_renderTargetSlots[slot].m_target, nullptr) << slot;
        EXPECT_EQ(device.m_renderTargetSlots[slot].m_bound, 0) << slot;
    }
    EXPECT_EQ(device.m_colourTargetBindings[0].m_target, nullptr);
    // The mask has one bit for each colour slot, so slot 1 alone gives 2.
    EXPECT_EQ(device.m_colourTargetMask, 2) << "only the target beside it stays selected";
    EXPECT_EQ(device.m_depthStencilTargetBinding.m_target, nullptr);
    EXPECT_EQ(device.m_depthStencilBound, 0);
    EXPECT_EQ(device.m_renderTargetSlots[1].m_target, &beside);
    EXPECT_EQ(device.m_renderTargetSlots[1].m_bound, 1);

    m_gl.take();
    select(PRENDER_COMMAND_COLOR_TARGET, nullptr, 0);
    EXPECT_TRUE(m_gl.take().empty()) << "nothing is left to finish in slot 0";
    // The device is shared by all tests, so the remaining target is deselected before it is
    // destroyed at the end of this one.
    select(PRENDER_COMMAND_COLOR_TARGET, nullptr, 1);
    EXPECT_EQ(device.m_colourTargetMask, 0);
}

TEST_F(TextureGL, CopiesRefuseAnOpenFrameAndMissingBlits)
{
    PRenderInterface& device = PRenderInterface::getInstance();
    PTexture2D texture;
    ASSERT_EQ(texture.setDimensions(8, 8, textureFormat("RGBA8"), 0), PRESULT_OK);
    // With the blit function still present, only the open frame can cause this refusal. The bit is
    // cleared again because the device outlives the test.
    device.m_stateWord |= PRenderInterface::kFrameOpen;
    EXPECT_EQ(device.copyRenderTarget(&texture, nullptr, 0), PRESULT_INVALID_ARGUMENT);
    device.m_stateWord &= ~PRenderInterface::kFrameOpen;
    m_gl.m_table.m_glBlitFramebufferEXT = nullptr;
    EXPECT_EQ(device.copyRenderTarget(&texture, nullptr, 0), PRESULT_UNSUPPORTED);
    // Both calls get the first index past their range: 5 follows the depth-stencil slot 4, and 4
    // follows the last colour slot.
    EXPECT_EQ(device.setRenderTarget(nullptr, 5), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(device.setColorTarget(nullptr, 4), PRESULT_INVALID_ARGUMENT);
}

} // namespace
