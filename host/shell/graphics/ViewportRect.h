#pragma once

#include <cstdint>

// One entry of the application's viewport stack, in window pixels.
struct ViewportRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};
