#pragma once

#include <cstddef>
#include <cstdint>

// Copies the top-left overlap of two images of 4-byte pixels: min(width, sourceWidth) pixels of each of the first
// min(height, sourceHeight) rows, from `source` (row pitch sourcePitch) into `destination` (row pitch
// destinationPitch). The rest of the destination is left as it is, and nothing outside either image is read or
// written. A pitch may be negative: an image stored bottom row first is passed as its last row and the negated
// pitch, so that both are walked top row first. Rows that lie back to back on both sides go in one block.
void CopyPixelRows(const uint8_t* source, ptrdiff_t sourcePitch, int32_t sourceWidth, int32_t sourceHeight,
                   uint8_t* destination, ptrdiff_t destinationPitch, int32_t width, int32_t height);
