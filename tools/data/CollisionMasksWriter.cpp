/*
 * Packs rows of '#' characters into bits and writes them behind a five-int header per mask. The
 * header and the packer both take the row size from rowBytes, so the two agree.
 */
#include "tools/data/CollisionMasksWriter.h"

#include "tools/data/DataBytes.h"

namespace {

int32_t rowBytes(const CollisionMaskSource& mask)
{
    // Rounds up to whole bytes: width 10 gives (10 + 7) / 8 = 2.
    return mask.bytesPerRow > 0 ? mask.bytesPerRow : (mask.width + 7) / 8;
}

} // namespace

std::vector<uint8_t> PackCollisionMaskBits(const CollisionMaskSource& mask)
{
    const size_t stride = size_t(rowBytes(mask));
    std::vector<uint8_t> bits(mask.frames.size() * size_t(mask.height) * stride, 0);
    for (size_t f = 0; f < mask.frames.size(); ++f) {
        const std::vector<std::string>& rows = mask.frames[f];
        for (size_t v = 0; v < rows.size() && v < size_t(mask.height); ++v) {
            // Text beyond the declared size is dropped and missing text stays zero. The stride
            // test keeps a too small bytesPerRow from spilling pixels into the next row.
            for (size_t u = 0; u < rows[v].size() && u < size_t(mask.width) && u / 8 < stride; ++u) {
                if (rows[v][u] == '#')
                    bits[(f * size_t(mask.height) + v) * stride + u / 8] |= uint8_t(1u << (u % 8));
            }
        }
    }
    return bits;
}

std::vector<uint8_t> WriteCollisionMasks(const std::vector<CollisionMaskSource>& masks)
{
    DataBytes out;
    out.Int(int32_t(masks.size()));
    for (const CollisionMaskSource& mask : masks) {
        out.Int(mask.spriteIndex);
        out.Int(rowBytes(mask));
        out.Int(mask.width);
        out.Int(mask.height);
        out.Int(int32_t(mask.frames.size()));
        out.Raw(PackCollisionMaskBits(mask));
    }
    return out.Take();
}
