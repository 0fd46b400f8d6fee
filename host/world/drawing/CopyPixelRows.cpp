/*
 * Copies the overlap of two 4-byte-pixel images, in one block where the rows are contiguous and
 * row by row otherwise. It uses memcpy, so the images must not share memory.
 */
#include "host/world/drawing/CopyPixelRows.h"

#include <algorithm>
#include <cstring>

void CopyPixelRows(const uint8_t* source, ptrdiff_t sourcePitch, int32_t sourceWidth, int32_t sourceHeight,
                   uint8_t* destination, ptrdiff_t destinationPitch, int32_t width, int32_t height)
{
    const int32_t columns = std::min(width, sourceWidth);
    const int32_t rows = std::min(height, sourceHeight);
    if (!source || !destination || columns <= 0 || rows <= 0)
        return;
    const size_t rowBytes = size_t(columns) * 4;
    // Both pitches must equal the copied row, or the block would overwrite bytes between rows.
    // Three rows at pitch -16 start at -32 and take 48 bytes.
    if (sourcePitch == destinationPitch && (sourcePitch == ptrdiff_t(rowBytes) || -sourcePitch == ptrdiff_t(rowBytes))) {
        // Walked upwards, the block starts at the last row.
        const ptrdiff_t start = sourcePitch < 0 ? ptrdiff_t(rows - 1) * sourcePitch : 0;
        std::memcpy(destination + start, source + start, rowBytes * size_t(rows));
        return;
    }
    for (int32_t row = 0; row < rows; ++row)
        std::memcpy(destination + ptrdiff_t(row) * destinationPitch, source + ptrdiff_t(row) * sourcePitch, rowBytes);
}
