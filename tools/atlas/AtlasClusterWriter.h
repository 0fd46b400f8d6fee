#pragma once

#include <cstdint>
#include <string>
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
    // size 0, a texture beyond the size limit).
    static std::vector<uint8_t> Write(const AtlasSource& source, std::string& error);

    // The texture's size for the source: the widest row by the sum of the rows' heights.
    static void TextureSize(const AtlasSource& source, uint32_t& width, uint32_t& height);

    // The colour (RGBA, alpha 255) that fills the inside of a frame, and that of its border.
    static uint32_t FrameColour(uint32_t spriteIndex, uint32_t frame);
    static uint32_t BorderColour(uint32_t spriteIndex, uint32_t frame);

    // The largest texture side written.
    static constexpr uint32_t kMaxTextureSide = 4096;
};

} // namespace AtlasTool
