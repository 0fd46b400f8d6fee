#pragma once

// What the host-drawing gl tests share: the offscreen window with the engine set up for the built effects, reading
// a texture back, and the comparison against a golden PNG image. Goldens are written again with
// TARVOCK_GOLDEN_UPDATE=1; a mismatch writes <name>.actual.png into the test's build folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/PEngineModules.h"
#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PRenderThread.h"
#include "engine/gl/PTextureMapInfo.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PUtilitySprite.h"
#include "host/shell/graphics/HostPassTypes.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/gl/offscreen/OffscreenWindow.h"
#include "tests/host/world/gl/PngImage.h"
#include "tests/support/Watchdog.h"
#include "tests/tools/shaders/ShaderTestSupport.h"

namespace offscreendrawing {

inline std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The host's pass types ahead of the engine's registrations (as in the program), then whatever the suite registers
// itself, the shader tools and the GL cluster loader; opens the 64 x 64 window.
template <typename Register> bool openWindow(OffscreenWindow& window, const char* title, Register registerMore)
{
    InstallHostPassTypes();
    registerMore();
    prepareShaderTools();
    Quelm::PRendering::installClusterPlatformLoaderGL();
    Quelm::PRendering::setGLContextCheck(true);
    return window.open(title, 64, 64);
}

inline void closeWindow(OffscreenWindow& window)
{
    {
        Quelm::PRendering::PRenderContextLock hold;
        Quelm::PRendering::PRenderInterface::getInstance().shutdown();
    }
    window.close();
    Quelm::PRendering::setGLContextCheck(false);
}

// The window for suites that draw sprites through the renderer: the rendering and atlas classes registered (the
// atlas classes before the namespace closes) and the render thread running.
inline bool openSpriteWindow(OffscreenWindow& window, const char* title)
{
    using namespace Quelm;
    using namespace Quelm::PRendering;
    return openWindow(window, title,
                      [] {
                          prepareRenderingClasses();
                          registerModule<PSprite::PUtilitySprite>().initialize();
                      }) &&
           PRenderThread::getInstance().initialize() == PRESULT_OK;
}

// The render thread stopped, and what was submitted run on it, bounded: a stop or flush that never returns (the
// render thread stuck, or waiting for this thread) ends the program with a line rather than hang.
inline void stopRenderThread()
{
    kit::Watchdog::Within("the render thread did not stop",
                          [] { Quelm::PRendering::PRenderThread::getInstance().stop(); });
}

inline Quelm::PResult flushRenderThread(Quelm::PRendering::PRenderer& renderer)
{
    return kit::Watchdog::Within("the render thread did not run what was submitted",
                                 [&renderer] { return renderer.flushRenderThread(); });
}

inline void closeSpriteWindow(OffscreenWindow& window)
{
    stopRenderThread();
    closeWindow(window);
}

// An orthographic camera showing width x height around (x, y), its place kept in `where`.
inline void placeCamera(Quelm::PCameraOrthographic& camera, Quelm::PWorldMatrix& where, float width, float height,
                        float x, float y)
{
    camera.m_nearPlane = 1.0f;
    camera.m_farPlane = 4000.0f;
    camera.m_height = height / 2;
    camera.m_aspect = width / height;
    camera.updateProjection();
    where.m_matrix = Quelm::PMatrix4x3::identity();
    where.m_matrix.setTranslation(kvo::Vectormath::Scalar::Aos::Vector3(x, y, 0));
    camera.m_localToWorldMatrix = &where;
    camera.updateMatrices();
}

// The texture's current slot as drawn (the renderer's work must have run), rows top first.
inline pngimage::Image readTexture(Quelm::PRendering::PTexture2D& texture)
{
    using namespace Quelm;
    using namespace Quelm::PRendering;
    PRenderContextLock hold;
    PTextureMapInfo info;
    pngimage::Image image;
    image.width = texture.m_width;
    image.height = texture.m_height;
    EXPECT_EQ(kit::Watchdog::Within("the texture's read did not get past the draws using it",
                                    [&] { return texture.mapCurrentSlotForRead(&info); }),
              PRESULT_OK);
    const auto* bytes = reinterpret_cast<const uint8_t*>(info.m_levels[0].m_address);
    for (uint32_t row = texture.m_height; row-- > 0;) // GL's first row is the bottom one
        image.rgba.insert(image.rgba.end(), bytes + row * info.m_levels[0].m_rowPitch,
                          bytes + row * info.m_levels[0].m_rowPitch + texture.m_width * 4);
    EXPECT_EQ(texture.unmapSlotForRead(texture.m_currentSlot, &info), PRESULT_OK);
    texture.m_mapState = 0;
    return image;
}

inline std::vector<int> pixel(const pngimage::Image& image, uint32_t x, uint32_t y)
{
    const uint8_t* p = &image.rgba.at((size_t(y) * image.width + x) * 4);
    return {p[0], p[1], p[2], p[3]};
}

// The image against golden/<name>.png, channel by channel within tolerance.
inline void expectGolden(const char* name, const pngimage::Image& actual, int tolerance)
{
    const std::string golden = std::string(GOLDEN_DIR) + "/" + name + ".png";
    if (const char* update = std::getenv("TARVOCK_GOLDEN_UPDATE"); update && std::string(update) == "1") {
        ASSERT_TRUE(pngimage::write(golden, actual));
        return;
    }
    pngimage::Image expected;
    std::string error;
    ASSERT_TRUE(pngimage::read(golden, expected, error)) << error;
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    for (size_t i = 0; i < expected.rgba.size(); ++i)
        if (std::abs(int(expected.rgba[i]) - int(actual.rgba[i])) > tolerance) {
            pngimage::write(std::string(ACTUAL_DIR) + "/" + name + ".actual.png", actual);
            FAIL() << name << ": pixel (" << i / 4 % actual.width << ", " << i / 4 / actual.width
                   << ") differs; the actual image is in " << ACTUAL_DIR;
        }
}

} // namespace offscreendrawing
