#pragma once

// For gl test programs (label gl, SDL_VIDEODRIVER=offscreen): a kit world fixture whose frames are drawn for real.
// The program defines HOST_EFFECTS_DIR (the built effects) and ACTUAL_DIR (where the frames are saved), and
// GOLDEN_DIR when it compares with golden images.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/host/world/gl/OffscreenDrawingSupport.h"
#include "tests/host/world/gl/PngImage.h"
#include "tests/support/KitScreen.h"

namespace kit {

// World (a HeadlessWorld fixture) on a KitScreen: the offscreen window and render thread once per suite, ahead
// of the kit's engine set-up; each test's world drawn on a screen of its own.
template <typename World>
class OnScreen : public World {
protected:
    static void SetUpTestSuite()
    {
        s_open = offscreendrawing::openSpriteWindow(s_window, "kit screen");
        World::SetUpTestSuite();
    }
    static void TearDownTestSuite() { offscreendrawing::closeSpriteWindow(s_window); }

    void SetUp() override
    {
        World::SetUp();
        ASSERT_TRUE(s_open) << "no offscreen GL context";
        this->DrawOnScreen(HOST_EFFECTS_DIR);
    }

    // The image as the last frame left it and as the program shows it (opaque: the image is drawn over the back
    // buffer without its alpha), also saved as <name>.png in the program's build folder.
    pngimage::Image Shot(const std::string& name)
    {
        this->Screen().Finish();
        pngimage::Image image = offscreendrawing::readTexture(this->Screen().Image());
        for (size_t i = 3; i < image.rgba.size(); i += 4)
            image.rgba[i] = 255;
        EXPECT_TRUE(pngimage::write(std::string(ACTUAL_DIR) + "/" + name + ".png", image));
        return image;
    }

    // The image averaged over block x block squares (a partial square at the edges dropped): a whole screen as a
    // small golden.
    static pngimage::Image Reduced(const pngimage::Image& image, uint32_t block)
    {
        pngimage::Image small;
        small.width = image.width / block;
        small.height = image.height / block;
        for (uint32_t y = 0; y < small.height; ++y)
            for (uint32_t x = 0; x < small.width; ++x)
                for (uint32_t c = 0; c < 4; ++c) {
                    uint32_t sum = 0;
                    for (uint32_t v = 0; v < block; ++v)
                        for (uint32_t u = 0; u < block; ++u)
                            sum += image.rgba[(size_t(y * block + v) * image.width + x * block + u) * 4 + c];
                    small.rgba.push_back(uint8_t((sum + block * block / 2) / (block * block)));
                }
        return small;
    }

    static inline OffscreenWindow s_window;
    static inline bool s_open = false;
};

} // namespace kit
