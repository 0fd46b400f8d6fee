/*
 * Checks the screenshot helpers on plain byte buffers, with no window or renderer. The row size
 * from captureRowSize feeds writeBmpHeader, so wrong padding would also show up in the file size
 * field. The remaining tests cover the byte swap that turns captured pixels into BMP order and the
 * cut that finds the file name in a command argument.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/framework/PScreenshot.h"
#include "engine/gl/PRenderInterface.h"

using namespace Quelm::PFramework;
using Quelm::PRendering::PRenderInterface;

namespace {

// Assembles the value from single bytes, lowest first, so neither the host's byte order nor
// alignment matters. The top byte is widened to unsigned first, because an int of 128 or more
// shifted by 24 would reach the sign bit.
uint32_t read32(const uint8_t* at) { return at[0] | at[1] << 8 | at[2] << 16 | uint32_t(at[3]) << 24; }
uint16_t read16(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }

TEST(PScreenshot, RowsArePaddedToFourBytes)
{
    struct Case {
        int32_t width;
        int32_t rowSize;
    };
    // Three bytes per pixel, rounded up to a multiple of 4: 642 * 3 = 1926 becomes 1928, while 4 *
    // 3 = 12 stays.
    const Case cases[] = {{0, 0}, {1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {642, 1928}, {1280, 3840}};
    for (const Case& c : cases)
        EXPECT_EQ(PRenderInterface::captureRowSize(c.width), c.rowSize) << "width " << c.width;
}

TEST(PScreenshot, HeaderOfA642By3CaptureHoldsTheRealFileSize)
{
    const int32_t width = 642;
    const int32_t height = 3;
    const int32_t rowSize = PRenderInterface::captureRowSize(width);
    uint8_t header[kBmpHeaderSize];
    // The non-zero fill exposes any field the writer leaves untouched, which matters for those
    // expected to be 0.
    std::memset(header, 0xAA, sizeof(header));
    writeBmpHeader(header, width, height, rowSize);

    EXPECT_EQ(header[0], 'B');
    EXPECT_EQ(header[1], 'M');
    EXPECT_EQ(read32(header + 2), 54u + 1928u * 3u) << "the file size is filled in, not left 0";
    EXPECT_EQ(read32(header + 6), 0u) << "reserved words";
    EXPECT_EQ(read32(header + 10), 54u) << "pixel data offset";
    EXPECT_EQ(read32(header + 14), 40u) << "information header size";
    EXPECT_EQ(int32_t(read32(header + 18)), width);
    EXPECT_EQ(int32_t(read32(header + 22)), height) << "positive height: rows bottom-up";
    EXPECT_EQ(read16(header + 26), 1u) << "planes";
    EXPECT_EQ(read16(header + 28), 24u) << "bits per pixel";
    for (uint32_t offset = 30; offset < kBmpHeaderSize; offset += 4)
        EXPECT_EQ(read32(header + offset), 0u) << "field at " << offset;
}

TEST(PScreenshot, RedAndBlueSwapWithinPixelsAndPaddingStays)
{
    // Two rows of two pixels: 6 bytes each, padded to 8.
    std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 0xEE, 0xEF, 7, 8, 9, 10, 11, 12, 0xEE, 0xEF};
    swapRedAndBlue(pixels.data(), 2, 2, 8);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{3, 2, 1, 6, 5, 4, 0xEE, 0xEF, 9, 8, 7, 12, 11, 10, 0xEE, 0xEF}));
}

TEST(PScreenshot, NameEndsAtTheFirstCommaAfterItsFirstCharacter)
{
    struct Case {
        const char* argument;
        size_t length;
    };
    // The search starts at index 1, so the leading comma of ",lead.bmp,x" belongs to the name and
    // the cut falls at 9.
    const Case cases[] = {
        {"shot.bmp", 8}, {"shot.bmp,extra", 8}, {",lead.bmp,x", 9}, {"a,b,c", 1}, {"", 0}, {nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screenshotNameLength(c.argument), c.length) << (c.argument ? c.argument : "(null)");
}

} // namespace
