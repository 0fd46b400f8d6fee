// Needs a display or SDL_VIDEODRIVER=offscreen (which CTest sets): textures, targets and samplers on Mesa.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "engine/gl/PGLDeviceFacts.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PRenderThread.h"
#include "tests/engine/gl/offscreen/OffscreenWindow.h"
#include "engine/gl/PTextureUtilsGL.h"
#include "engine/gl/PUseCount.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTexture3D.h"
#include "engine/rendering/PTextureCubeMap.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/support/Watchdog.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// Shared setup for the tests that need a real GL context. The device is a singleton and the
// forced-missing list and context check are global switches, so whatever a test changes there
// outlives it unless the destructor puts it back. m_window is declared first, so it is destroyed
// last, after the lock has gone.
struct TextureDevice : testing::Test {
    OffscreenWindow m_window;
    PRenderInterface& m_device = PRenderInterface::getInstance();
    // The test's own GL calls need the context; the operations' inner holds then keep it current too.
    std::optional<PRenderContextLock> m_lock;

    // Called by each test rather than by the constructor, so that a test can first change what the
    // device will find, as the one without sampler objects does.
    void open(int32_t width = 64, int32_t height = 64)
    {
        prepareRenderingClasses();
        setGLContextCheck(true);
        ASSERT_TRUE(m_window.open("textures", width, height));
        m_lock.emplace();
    }
    ~TextureDevice() override
    {
        // Shutdown comes before the lock is released, so the context is still held while the
        // device lets go of its GL objects. A test that ended before it had a context skips this.
        if (m_device.getContext())
            m_device.shutdown();
        m_lock.reset();
        setGLForcedMissing({});
        setGLContextCheck(false);
    }

    // F must be the function pointer type of the GL entry point. Tests assert that the result is
    // not null before they call through it.
    template <typename F>
    F proc(const char* name)
    {
        return m_window.glFunction<F>(name);
    }

    // Sets up a square RGBA8 texture with a ring of default buffers. It does not call
    // createTexture: some tests do that themselves, others go straight to mapping or binding.
    static void makeTexture(PTexture2D& texture, uint32_t size, uint32_t slots)
    {
        ASSERT_EQ(texture.setDimensions(size, size, textureFormat("RGBA8"), 0), PRESULT_OK);
        std::vector<PTextureBufferGL> ring(slots);
        // ring is a local that dies on return, so the texture has to be given the copy and not a
        // pointer to ring.
        texture.m_buffers.setStorage(texture.m_buffers.allocateCopy(slots, ring.data()), slots);
    }

    // Writes the pattern into the next slot and makes it current, as the game host does.
    static void writeSlot(PTexture2D& texture, const std::vector<uint8_t>& pattern)
    {
        PTextureMapInfo info;
        ASSERT_EQ(texture.mapNextSlot(&info), PRESULT_OK);
        // The slot number is read before m_currentSlot changes below, since unmap must name the
        // slot that was mapped.
        const uint32_t slot = texture.nextSlot();
        // One copy for the whole image, which relies on rows without padding: 8 texels of 4 bytes
        // make a 32-byte row, and 8 rows make the 256 bytes of the pattern.
        std::memcpy(reinterpret_cast<void*>(info.m_levels[0].m_address), pattern.data(), pattern.size());
        ASSERT_EQ(texture.unmap(slot, &info), PRESULT_OK);
        texture.m_currentSlot = slot;
        texture.m_mapState = 0;
    }

    // Returns row pitch times height bytes, 32 * 8 = 256 for the small textures, so padded rows
    // would show up as a size mismatch. The checks are EXPECT because gtest's ASSERT cannot be
    // used in a function that returns a value.
    static std::vector<uint8_t> readSlot(PTexture2D& texture)
    {
        PTextureMapInfo info;
        EXPECT_EQ(texture.mapCurrentSlotForRead(&info), PRESULT_OK);
        EXPECT_EQ(texture.m_mapState, 1);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(info.m_levels[0].m_address);
        const size_t size = size_t(info.m_levels[0].m_rowPitch) * texture.m_height;
        // The bytes are copied out while the slot is still mapped; the address is not used after
        // the unmap.
        std::vector<uint8_t> result(bytes, bytes + size);
        EXPECT_EQ(texture.unmapSlotForRead(texture.m_currentSlot, &info), PRESULT_OK);
        texture.m_mapState = 0;
        return result;
    }
};

// Fills an 8 by 8 RGBA image. The sum wraps at 256: with seed 1, byte 36 is 253 and byte 37 is 260
// - 256 = 4. As 7 is odd, the 256 bytes all differ, so a swapped row or channel cannot go
// unnoticed.
std::vector<uint8_t> pattern(uint8_t seed)
{
    std::vector<uint8_t> bytes(8 * 8 * 4);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7 + seed);
    return bytes;
}

TEST_F(TextureDevice, APatternWrittenThroughTheNextSlotReadsBackByteForByte)
{
    open();
    for (uint32_t slots : {1u, 2u}) {
        PTexture2D texture;
        makeTexture(texture, 8, slots);
        writeSlot(texture, pattern(1));
        // A ring of two moves on from slot 0 to slot 1, while a ring of one has to reuse slot 0.
        EXPECT_EQ(texture.m_currentSlot, slots == 2 ? 1u : 0u) << "the written slot became current";
        EXPECT_EQ(readSlot(texture), pattern(1)) << slots << " slots";
        // Seed 5 differs from seed 1 in every byte, so a read that still returned the first write
        // would fail.
        writeSlot(texture, pattern(5));
        EXPECT_EQ(readSlot(texture), pattern(5)) << slots << " slots";
        ASSERT_EQ(texture.destroyTexture(), PRESULT_OK);
    }
}

TEST_F(TextureDevice, EverySlotOfALoadedRingGetsItsOwnGLTexture)
{
    open();
    PTexture2D texture;
    makeTexture(texture, 8, 3);
    // One call must fill the whole ring, not just the current slot; the names are compared
    // pairwise below.
    ASSERT_EQ(texture.createTexture(), PRESULT_OK);
    std::vector<uint32_t> names;
    for (uint32_t i = 0; i < 3; ++i)
        names.push_back(texture.m_buffers[i].m_glTexture);
    EXPECT_NE(names[0], 0u);
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);
    EXPECT_NE(names[0], names[2]);
}

TEST_F(TextureDevice, DestroyTextureWaitsUntilNoQueuedDrawUsesASlot)
{
    open();
    PTexture2D texture;
    makeTexture(texture, 8, 2);
    ASSERT_EQ(texture.createTexture(), PRESULT_OK);
    // Stands in for a queued draw. The use is on slot 1, so a destroy that looked at slot 0 alone
    // would not wait.
    addUse(texture.m_buffers[1].m_useCount, 1);
    std::atomic<bool> dropped{false};
    std::thread renderThread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Set before the use is given back. In the other order destroyTexture could return between
        // the two statements and the check on dropped would fail by chance.
        dropped = true;
        addUse(texture.m_buffers[1].m_useCount, -1);
    });
    // EXPECT, not ASSERT, while the thread runs: an early return would destroy a joinable
    // std::thread, which ends the process.
    EXPECT_EQ(texture.destroyTexture(), PRESULT_OK);
    EXPECT_TRUE(dropped) << "destroyed before the count dropped";
    // The thread refers to texture and dropped by reference, so it must end before they leave
    // scope.
    renderThread.join();
    EXPECT_FALSE(texture.isCreated());
    EXPECT_EQ(texture.m_buffers[1].m_glTexture, 0u);
}

TEST_F(TextureDevice, SamplerValuesReachTheSamplerObject)
{
    open();
    auto getSamplerf = proc<PFNGLGETSAMPLERPARAMETERFVPROC>("glGetSamplerParameterfv");
    auto getSampleri = proc<PFNGLGETSAMPLERPARAMETERIVPROC>("glGetSamplerParameteriv");
    ASSERT_TRUE(getSamplerf && getSampleri);
    // Nothing is set on the state, so this checks its defaults. The min filter, compare function
    // and maximum LOD differ from those of a fresh GL sampler (GL_NEAREST_MIPMAP_LINEAR,
    // GL_LEQUAL, 1000), so they show that create() really wrote its values.
    PSamplerState state;
    ASSERT_EQ(state.create(), PRESULT_OK);
    GLint value = 0;
    GLfloat number = 0;
    getSampleri(state.m_glSampler, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR_MIPMAP_LINEAR);
    getSampleri(state.m_glSampler, GL_TEXTURE_WRAP_R, &value);
    EXPECT_EQ(value, GL_REPEAT);
    getSampleri(state.m_glSampler, GL_TEXTURE_COMPARE_MODE, &value);
    EXPECT_EQ(value, GL_NONE);
    getSampleri(state.m_glSampler, GL_TEXTURE_COMPARE_FUNC, &value);
    EXPECT_EQ(value, GL_LESS);
    getSamplerf(state.m_glSampler, GL_TEXTURE_MAX_LOD, &number);
    EXPECT_EQ(number, 1024.0f);
    state.release();
    EXPECT_EQ(state.m_glSampler, 0u);
}

TEST_F(TextureDevice, WithoutSamplerObjectsTheValuesGoIntoTheTexture)
{
    // Must precede open(). Both the entry points and the extension name are hidden, so support
    // cannot be found by either route; the destructor empties the list again.
    setGLForcedMissing({"glBindSampler", "glGenSamplers", "glDeleteSamplers", "glSamplerParameteri",
                        "glSamplerParameterf", "GL_ARB_sampler_objects"});
    open();
    EXPECT_FALSE(PRenderInterface::samplerObjectsSupported());
    PTexture2D texture;
    makeTexture(texture, 8, 1);
    ASSERT_EQ(texture.createTexture(), PRESULT_OK);
    PSamplerState state;
    ASSERT_EQ(state.setMinFilter(PSamplerStateBase::PSAMPLERSTATE_FILTER_NEAREST), PRESULT_OK);
    ASSERT_EQ(state.setWrapS(PSamplerStateBase::PSAMPLERSTATE_WRAP_CLAMP_TO_EDGE), PRESULT_OK);
    ASSERT_EQ(state.create(), PRESULT_OK);
    auto getTexi = proc<void (*)(GLenum, GLenum, GLint*)>("glGetTexParameteriv");
    ASSERT_TRUE(getTexi);
    // applyToTexture is given only a target, so the texture has to be bound first, and stay bound
    // for the queries that follow.
    gl().m_glBindTexture(GL_TEXTURE_2D, texture.m_buffers[0].m_glTexture);
    ASSERT_EQ(state.applyToTexture(GL_TEXTURE_2D), PRESULT_OK);
    GLint value = 0;
    getTexi(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    // Neither this value nor the wrap mode below is what GL gives a new texture, so both must come
    // from the state.
    EXPECT_EQ(value, GL_NEAREST);
    getTexi(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_CLAMP_TO_EDGE);
    gl().m_glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(TextureDevice, AClearedTargetReadsBackTheColour)
{
    open();
    PTexture2D texture;
    makeTexture(texture, 64, 1);
    PRenderTarget target(&texture);
    PRenderTargetBinding binding(&target, 0);
    ASSERT_EQ(m_device.setColorTarget(&binding, 0), PRESULT_OK);
    // Alpha is in the top byte, then red, green and blue: 0xFF336699 is read back as the bytes 33
    // 66 99 FF.
    m_device.setClearColorPacked(0xFF336699u);
    ASSERT_TRUE(m_device.bindRenderTargetsAndClear(0x1));
    EXPECT_EQ(m_device.m_renderTargetSlots[0].m_bound, 1);
    // Takes the texture off the device, and binds again to make that take effect, before its
    // pixels are mapped for reading.
    ASSERT_EQ(m_device.setColorTarget(nullptr, 0), PRESULT_OK);
    ASSERT_EQ(m_device.bindRenderTargets(), PRESULT_OK);
    const std::vector<uint8_t> pixels = readSlot(texture);
    ASSERT_EQ(pixels.size(), 64u * 64u * 4u);
    // The first and last pixels, at bytes 0 and 16384 - 4 = 16380, are opposite corners, so a
    // clear of only part of the image is caught.
    for (size_t i : {size_t(0), pixels.size() - 4})
        EXPECT_EQ((std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]}),
                  (std::vector<int>{0x33, 0x66, 0x99, 0xFF}));
}

TEST_F(TextureDevice, ARecordedPassClearsItsTargetOnTheRenderThread)
{
    // flushRenderThread and stop depend on the other thread, so a hang there has to become a
    // failure.
    const kit::Watchdog watchdog("the render thread did not run the recorded passes and stop");
    open();
    PTexture2D texture;
    makeTexture(texture, 64, 1);
    PRenderTarget target(&texture);
    const PRenderTargetBinding binding(&target, 0);
    m_lock.reset(); // the render thread takes the context for each range
    ASSERT_EQ(PRenderThread::getInstance().initialize(), PRESULT_OK);
    alignas(16) static uint8_t storage[PRenderer::kStorageSize];
    PRenderContext context;
    auto renderer = std::make_unique<PRenderer>(&context);
    ASSERT_EQ(renderer->initialize(storage), PRESULT_OK);

    ASSERT_EQ(renderer->setColorTarget(&binding, 0), PRESULT_OK);
    EXPECT_EQ(renderer->getViewport(), (PRenderRect{0, 0, 64, 64}));
    // Scaled to bytes these are 0.2 * 255 = 51 (0x33), 0.4 * 255 = 102 (0x66) and 0.6 * 255 = 153
    // (0x99), with alpha 0xFF.
    ASSERT_EQ(renderer->setClearColor(0.2f, 0.4f, 0.6f, 1.0f), PRESULT_OK);
    ASSERT_EQ(renderer->beginRendering(1), PRESULT_OK);
    ASSERT_EQ(renderer->endRendering(), PRESULT_OK);
    ASSERT_EQ(renderer->setColorTarget(nullptr, 0), PRESULT_OK);
    ASSERT_EQ(renderer->submit(), PRESULT_OK);
    // The device state read next is written by the render thread, so the commands must have run
    // first.
    ASSERT_EQ(renderer->flushRenderThread(), PRESULT_OK);
    EXPECT_EQ(m_device.m_stateWord & PRenderInterfaceBase::kFrameOpen, 0u) << "the end closed the frame";

    // Mismatched sample counts: the begin binds and clears nothing.
    PTexture2D other;
    makeTexture(other, 64, 1);
    PRenderTarget multisampled(&other);
    // The same type gives four samples in the resolve test below, against the single-sampled
    // target in slot 0.
    multisampled.m_msaaType = 5;
    const PRenderTargetBinding second(&multisampled, 0);
    ASSERT_EQ(renderer->setColorTarget(&binding, 0), PRESULT_OK);
    ASSERT_EQ(renderer->setColorTarget(&second, 1), PRESULT_OK);
    // Red, so that a pass which wrongly ran would replace the first colour in the final read-back.
    ASSERT_EQ(renderer->setClearColor(1.0f, 0.0f, 0.0f, 1.0f), PRESULT_OK);
    ASSERT_EQ(renderer->beginRendering(1), PRESULT_OK);
    // Submitted before the end is recorded: a frame opened by this begin would still be open when
    // the flag is checked.
    ASSERT_EQ(renderer->submit(), PRESULT_OK);
    ASSERT_EQ(renderer->flushRenderThread(), PRESULT_OK);
    EXPECT_EQ(m_device.m_stateWord & PRenderInterfaceBase::kFrameOpen, 0u) << "no frame was opened";
    ASSERT_EQ(renderer->endRendering(), PRESULT_OK);
    ASSERT_EQ(renderer->setColorTarget(nullptr, 1), PRESULT_OK);
    ASSERT_EQ(renderer->setColorTarget(nullptr, 0), PRESULT_OK);
    ASSERT_EQ(renderer->submit(), PRESULT_OK);

    // The thread is stopped before this one takes the context back, which readSlot and the
    // destructor need.
    PRenderThread::getInstance().stop();
    renderer->finish();
    m_lock.emplace();
    const std::vector<uint8_t> pixels = readSlot(texture);
    ASSERT_EQ(pixels.size(), 64u * 64u * 4u);
    for (size_t i : {size_t(0), pixels.size() - 4})
        EXPECT_EQ((std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]}),
                  (std::vector<int>{0x33, 0x66, 0x99, 0xFF}))
            << "the first pass's colour, not the refused pass's";
}

TEST_F(TextureDevice, TargetsThatDoNotFitTheirSlotsAreRefused)
{
    open();
    PTexture2D colour, depth, wide, other;
    makeTexture(colour, 64, 1);
    ASSERT_EQ(depth.setDimensions(64, 64, textureFormat("DEPTH24"), 0), PRESULT_OK);
    ASSERT_EQ(wide.setDimensions(64, 64, textureFormat("RGBA16"), 0), PRESULT_OK);
    makeTexture(other, 64, 1);
    PRenderTarget colourTarget(&colour), depthTarget(&depth), wideTarget(&wide), volumeTarget(&other);
    PTexture3D volume;
    // The target is built over a 2D texture and then redirected, pointer and kind together, to
    // make a volume target.
    volumeTarget.m_texture = &volume;
    volumeTarget.m_textureKind = PTextureCommonBase::kKind3D;
    PRenderTargetBinding colourBinding(&colourTarget, 0), depthBinding(&depthTarget, 0), wideBinding(&wideTarget, 0),
        volumeBinding(&volumeTarget, 0);

    // A valid pair is bound first and stays in place, so each refusal below can only come from the
    // one target added to it.
    ASSERT_EQ(m_device.setColorTarget(&colourBinding, 0), PRESULT_OK);
    ASSERT_EQ(m_device.setDepthStencilTarget(&depthBinding), PRESULT_OK);
    EXPECT_EQ(m_device.bindRenderTargets(), PRESULT_OK) << "the control: colour and depth where they belong";

    // The second case puts 64 bits per pixel (RGBA16) beside the 32 of RGBA8 in slot 0.
    struct Case {
        const char* name;
        PRenderTargetBinding* binding;
        uint32_t slot;
    } cases[] = {{"depth in slot 1", &depthBinding, 1}, {"mixed bits per pixel", &wideBinding, 1},
                 {"a volume target", &volumeBinding, 2}};
    for (const Case& c : cases) {
        // Setting a target succeeds even when it does not fit; the combination is judged when the
        // targets are bound.
        ASSERT_EQ(m_device.setRenderTarget(c.binding, c.slot), PRESULT_OK);
        EXPECT_EQ(m_device.bindRenderTargets(), PRESULT_INVALID_ARGUMENT) << c.name;
        // Emptied again so that the next case fails for its own reason.
        ASSERT_EQ(m_device.setRenderTarget(nullptr, c.slot), PRESULT_OK);
    }
    for (uint32_t slot = 0; slot < 5; ++slot)
        m_device.setRenderTarget(nullptr, slot);
    m_device.unbindRenderTargets();
    // volume is declared after volumeTarget and so is destroyed first; without this the target
    // would be left with a dangling pointer.
    volumeTarget.m_texture = nullptr;
}

TEST_F(TextureDevice, AFourSampleTargetResolvesIntoItsTexture)
{
    open();
    GLint maxSamples = 0;
    gl().m_glGetIntegerv(GL_MAX_SAMPLES_EXT, &maxSamples);
    if (maxSamples < 4)
        GTEST_SKIP() << "the device has " << maxSamples << " samples at most; a 4-sample target needs 4";
    PTexture2D texture;
    makeTexture(texture, 64, 1);
    PRenderTarget target(&texture);
    target.m_msaaType = 5;
    PRenderTargetBinding binding(&target, 0);
    ASSERT_EQ(m_device.setColorTarget(&binding, 0), PRESULT_OK);
    m_device.setClearColorPacked(0xFF10C020u);
    ASSERT_TRUE(m_device.bindRenderTargetsAndClear(0x1));
    // Binding gave the target a multisampled renderbuffer to draw into; the texture receives the
    // pixels only at the resolve.
    ASSERT_NE(target.m_msaaRenderbuffer, 0u);
    auto getRenderbuffer = proc<PFNGLGETRENDERBUFFERPARAMETERIVEXTPROC>("glGetRenderbufferParameterivEXT");
    ASSERT_TRUE(getRenderbuffer);
    // The query reads whichever renderbuffer is bound, hence the bind before it and the unbind
    // after.
    gl().m_glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, target.m_msaaRenderbuffer);
    GLint samples = 0;
    getRenderbuffer(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_SAMPLES_EXT, &samples);
    gl().m_glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    EXPECT_EQ(samples, 4);
    ASSERT_EQ(m_device.setColorTarget(nullptr, 0), PRESULT_OK) << "replacing the bound target resolves it";
    m_device.unbindRenderTargets();
    const std::vector<uint8_t> pixels = readSlot(texture);
    EXPECT_EQ((std::vector<int>{pixels[0], pixels[1], pixels[2]}), (std::vector<int>{0x10, 0xC0, 0x20}));
}

// Collects printed messages. Each text is copied into a string, so it does not depend on the
// caller's buffer after print returns.
struct TextureMessages : PTTYCallback {
    std::vector<std::string> m_texts;
    void print(int32_t, const char* text) override { m_texts.push_back(text); }
};

TEST_F(TextureDevice, TheFloatCubeMapWarningIsPrintedOnce)
{
    open();
    glDeviceFacts().m_floatTextures = false;
    // The flag is static, so an earlier cube map in the same process could already have used up
    // the one warning.
    PTextureUtilsGL::s_floatCubeMapWarned = false;
    TextureMessages messages;
    PTTYCallback* previous = setTTYCallback(&messages);
    // Two cube maps, because one could not show that the warning is not repeated. Both must still
    // be created successfully.
    for (int i = 0; i < 2; ++i) {
        PTextureCubeMap cube;
        cube.m_format = textureFormat("RGBA16F");
        cube.m_size = 4;
        EXPECT_EQ(cube.createTexture(), PRESULT_OK);
    }
    // Restored before the ASSERT below, which may return early, because messages is a local and
    // must not stay registered.
    setTTYCallback(previous);
    ASSERT_EQ(messages.m_texts.size(), 1u);
    EXPECT_EQ(messages.m_texts[0], "PTextureUtilsGL::SetupGLDefaultTextureParameters: This hardware does not support "
                                   "floating point cubemap textures.\n");
}

} // namespace
