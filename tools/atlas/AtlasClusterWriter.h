#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/atlas/AtlasSource.h"

namespace AtlasTool {

// Writes an atlas cluster: one RGBA8 texture whose pixels are drawn here (each frame a flat colour of its own
// with a darker one-pixel border, so frames tell apart on screen), one atlas object cutting it into frames named
// "Sprites/<sprite>_<frame>", and for each sprite of more than one frame an animation named "/<sprite>" over
// its frames in order. The engine's rendering classes must be installed.
class AtlasClusterWriter {
public:
    // The whole file; empty with a message in error when the source cannot be written (no sprite, a frame of
    // size 0, a picture not of its frame's size, a texture beyond the size limit).
    static std::vector<uint8_t> Write(const AtlasSource& source, std::string& error);

    // Where each frame lies in the texture, and the texture's size.
    struct Layout {
        uint32_t m_width = 0;
        uint32_t m_height = 0;
        // The frames' top-left corners in sub-texture order (the sprites' order, each sprite's frames in order);
        // empty when they do not fit a texture within the size limit.
        std::vector<std::pair<uint32_t, uint32_t>> m_frames;
    };

    // Rows (the default): each sprite's frames on a row of their own, the rows from the top in the sprites' order;
    // the texture is the widest row by the sum of the rows' heights.
    // Shelves: the sprites from the tallest frames down (the source's order among equal heights), each frame at
    // the right of the one before, wrapping to a new shelf below at the shelf width; a shelf is as high as its
    // first (tallest) frame. The width is that of the widest sprite's row or the side of a square of the frames'
    // area, whichever is larger, at most the size limit (the limit itself when the height would pass it); the
    // texture is then cut to the frames' extent.
    static Layout LayOut(const AtlasSource& source);

    // Whether the source's frames fit one texture within the size limit.
    static bool Fits(const AtlasSource& source);

    // The colour (RGBA, alpha 255) that fills the inside of a frame, and that of its border.
    static uint32_t FrameColour(uint32_t spriteIndex, uint32_t frame);
    static uint32_t BorderColour(uint32_t spriteIndex, uint32_t frame);

    // The largest texture side written.
    static constexpr uint32_t kMaxTextureSide = 4096;
};

} // namespace AtlasTool
