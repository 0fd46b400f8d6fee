#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TarvockE2E {

// An uncompressed 24-bit BMP as the screenshots write it: rows bottom-up in the file, padded to 4 bytes.
struct BmpImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb; // top row first, 3 bytes per pixel, no padding

    const uint8_t* pixel(int32_t x, int32_t y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

// False with error set for anything but a whole uncompressed 24-bit BMP with a positive height.
bool readBmp(const std::string& path, BmpImage& image, std::string& error);

// Empty when every channel of every pixel differs by at most tolerance; otherwise what differs first.
std::string compareImages(const BmpImage& expected, const BmpImage& actual, int32_t tolerance);

} // namespace TarvockE2E
