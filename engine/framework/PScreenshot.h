#pragma once

#include <cstddef>
#include <cstdint>

namespace Quelm::PFramework {

// An uncompressed 24-bit BMP: the 14-byte file header, the 40-byte information header, then the rows bottom-up,
// each padded to a multiple of 4 bytes.
constexpr uint32_t kBmpHeaderSize = 54;

// Fills the 54 header bytes, little-endian, for pixel rows of rowSize bytes. The file-size field holds the real
// size (header plus rowSize * height).
void writeBmpHeader(uint8_t* header, int32_t width, int32_t height, int32_t rowSize);

// Turns RGB pixels into the BGR order of the file, leaving each row's padding alone.
void swapRedAndBlue(uint8_t* pixels, int32_t width, int32_t height, int32_t rowSize);

// The screenshot file name in a "RenderFrame" argument: the text before the first ',' after its first
// character (a leading ',' belongs to the name).
size_t screenshotNameLength(const char* argument);

} // namespace Quelm::PFramework
