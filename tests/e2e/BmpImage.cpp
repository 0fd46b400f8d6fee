/*
 * Loads a BMP screenshot into top-down RGB pixels and compares two such images. readBmp checks the
 * header and the file's length before it writes to the image, so a refused file leaves the
 * caller's image as it was. compareImages goes row by row from the top and stops at the first
 * difference.
 */
#include "BmpImage.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace TarvockE2E {

namespace {

uint32_t u16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
// Little-endian whatever the host: bytes 80 02 00 00 (hex) give 640.
uint32_t u32(const uint8_t* p) { return u16(p) | u16(p + 2) << 16; }

} // namespace

bool readBmp(const std::string& path, BmpImage& image, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // 54 bytes are the 14-byte file header plus the 40-byte info header, so the header reads below
    // stay inside the data.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
        error = path + ": not a BMP file";
        return false;
    }
    const uint8_t* h = bytes.data();
    const uint32_t offset = u32(h + 10);
    const int32_t width = int32_t(u32(h + 18));
    const int32_t height = int32_t(u32(h + 22));
    if (u32(h + 14) != 40 || u16(h + 26) != 1 || u16(h + 28) != 24 || u32(h + 30) != 0) {
        error = path + ": not an uncompressed 24-bit BMP";
        return false;
    }
    // A negative height, which marks a top-down BMP, is refused here too.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        error = path + ": unexpected size " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    // Rounds up to a multiple of 4: width 5 needs 15 bytes and takes 16.
    const size_t rowSize = (size_t(width) * 3 + 3) & ~size_t(3);
    // The offset is checked first, as the unsigned subtraction would wrap if it lay past the end.
    if (offset < 54 || offset > bytes.size() || (bytes.size() - offset) / rowSize < size_t(height)) {
        error = path + ": pixel rows cut short";
        return false;
    }
    image.width = width;
    image.height = height;
    image.rgb.resize(size_t(width) * size_t(height) * 3);
    for (int32_t y = 0; y < height; ++y) {
        // With height 3, the top row (y = 0) is read from file row 2.
        const uint8_t* row = h + offset + size_t(height - 1 - y) * rowSize;
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* out = &image.rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            // The file stores blue, green, red; the image holds red first.
            out[0] = row[x * 3 + 2];
            out[1] = row[x * 3 + 1];
            out[2] = row[x * 3];
        }
    }
    return true;
}

std::string compareImages(const BmpImage& expected, const BmpImage& actual, int32_t tolerance)
{
    std::ostringstream difference;
    if (expected.width != actual.width || expected.height != actual.height) {
        difference << "size " << actual.width << " x " << actual.height << ", expected " << expected.width << " x "
                   << expected.height;
        return difference.str();
    }
    for (int32_t y = 0; y < expected.height; ++y) {
        for (int32_t x = 0; x < expected.width; ++x) {
            const uint8_t* e = expected.pixel(x, y);
            const uint8_t* a = actual.pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(int32_t(e[c]) - int32_t(a[c])) > tolerance) {
                    difference << "pixel (" << x << ", " << y << ") is " << int(a[0]) << "," << int(a[1]) << ","
                               << int(a[2]) << ", expected " << int(e[0]) << "," << int(e[1]) << "," << int(e[2])
                               << " within " << tolerance;
                    return difference.str();
                }
            }
        }
    }
    return {};
}

} // namespace TarvockE2E
