/*
 * Helpers for saving a screenshot as a BMP: the header is written through a cursor that each put
 * call moves on, pixels are reordered in place, and the file name is measured inside a command
 * argument. Buffer sizes are not checked, so the caller must supply kBmpHeaderSize bytes for the
 * header and height rows of rowSize bytes for the pixels.
 */
#include "engine/framework/PScreenshot.h"

#include <cstring>
#include <utility>

namespace Quelm::PFramework {

namespace {

// Shifts put the low byte first whatever the host's byte order: 0x0102 is stored as 02 01.
void put16(uint8_t*& at, uint32_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
    at += 2;
}

void put32(uint8_t*& at, uint32_t value)
{
    put16(at, value & 0xFFFF);
    put16(at, value >> 16);
}

} // namespace

void writeBmpHeader(uint8_t* header, int32_t width, int32_t height, int32_t rowSize)
{
    uint8_t* at = header;
    *at++ = 'B';
    *at++ = 'M';
    // The real size: readers that check it reject a 0 here.
    put32(at, kBmpHeaderSize + uint32_t(rowSize) * uint32_t(height));
    put16(at, 0);
    put16(at, 0);
    put32(at, kBmpHeaderSize);
    put32(at, 40);
    put32(at, uint32_t(width));
    put32(at, uint32_t(height)); // positive: rows bottom-up, as GL returns them
    put16(at, 1);
    put16(at, 24);
    put32(at, 0); // no compression
    put32(at, 0); // image size: may be 0 without compression
    put32(at, 0);
    put32(at, 0);
    put32(at, 0);
    put32(at, 0);
}

void swapRedAndBlue(uint8_t* pixels, int32_t width, int32_t height, int32_t rowSize)
{
    for (int32_t row = 0; row < height; ++row) {
        uint8_t* pixel = pixels + size_t(row) * size_t(rowSize);
        for (int32_t column = 0; column < width; ++column, pixel += 3)
            std::swap(pixel[0], pixel[2]);
    }
}

size_t screenshotNameLength(const char* argument)
{
    if (!argument || !*argument)
        return 0;
    // Searching from the second character keeps a leading comma in the name: ",a,b" gives 2, the
    // length of ",a".
    const char* comma = std::strchr(argument + 1, ',');
    return comma ? size_t(comma - argument) : std::strlen(argument);
}

} // namespace Quelm::PFramework
