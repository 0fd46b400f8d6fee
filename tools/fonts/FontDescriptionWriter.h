#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/data/ArchiveWriter.h"
#include "tools/fonts/FontSource.h"

namespace FontTool {

// Writes bitmap fonts as the game reads them: the XML description "Fonts/<name>.fnt" (info, common, pages,
// chars, kernings) and its first page as a texture cluster "Fonts/<name>_0.png" holding one RGBA8 PTexture2D.
// Glyphs are white (or, in the icon-font form, black) where the pixel font has a pixel, opaque in the border's grey
// round their strokes when the source asks for a border, transparent elsewhere. Each glyph's quad spans the rows it
// uses: a capital's, and more for an accent above or a descender below.
class FontDescriptionWriter {
public:
    static constexpr uint32_t kGlyphsPerRow = 16;

    struct Page {
        uint32_t width = 0;
        uint32_t height = 0;
        std::vector<uint8_t> rgba; // top row first
    };

    // The description text and the page's pixels; false with a message for a character the pixel font lacks, a
    // scale outside 1..16 or a border outside 0..4.
    static bool Layout(const FontSource& source, std::string& description, Page& page, std::string& error);
    // The page as a texture cluster (rows bottom first, as GL takes them); empty with a message on failure. The
    // engine's rendering classes must be installed.
    static std::vector<uint8_t> WritePageCluster(const Page& page, std::string& error);
    // Both files as archive entries: "Fonts/<name>.fnt" and "GL/Fonts/<name>_0.png.quelm".
    static bool Write(const FontSource& source, std::vector<ArchiveSource>& entries, std::string& error);

    // The description's archive name and the page cluster's name as the cluster manager asks for it.
    static std::string DescriptionName(const std::string& font) { return "Fonts/" + font + ".fnt"; }
    static std::string PageClusterName(const std::string& font) { return "Fonts/" + font + "_0.png"; }
};

} // namespace FontTool
