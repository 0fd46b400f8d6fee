/*
 * Turns a FontSource into a glyph page and the XML that describes it, then packs the page as a
 * texture cluster. Layout computes one cell size for the page, draws each glyph into its cell and
 * records the same rectangle in the XML, so pixels and metrics must change together.
 * WritePageCluster flips the finished page and wraps it in a texture object. Write runs both in
 * that order and adds the archive entries once both have succeeded.
 */
#include "tools/fonts/FontDescriptionWriter.h"

#include <algorithm>
#include <cstring>

#include "engine/core/cluster/PCluster.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "engine/rendering/PTexture2D.h"
#include "tools/cluster/ClusterWriter.h"
#include "tools/fonts/PixelFontGlyphs.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace FontTool {

namespace {

// The rows a glyph's quad spans: at least a capital's, more for an accent above or a descender below.
struct GlyphRows {
    int32_t top = PixelGlyph::kCapitalTop;
    int32_t bottom = PixelGlyph::kBaseline;
};

// Starts from rows 2 to 8 and can only grow: a glyph with a descender to row 10 spans 2..10, nine
// rows, while a full stop still spans all seven.
GlyphRows glyphRows(const PixelGlyph& glyph)
{
    GlyphRows rows;
    glyph.WidenToInk(rows.top, rows.bottom);
    return rows;
}

// The leading space lets calls be chained straight after a tag name or one another:
// attribute("size", 28) gives ' size="28"'.
std::string attribute(const char* name, int64_t value) { return std::string(" ") + name + "=\"" + std::to_string(value) + "\""; }

} // namespace

// All checks come before the first write to page or description, so a refused source leaves both
// as they were.
bool FontDescriptionWriter::Layout(const FontSource& source, std::string& description, Page& page, std::string& error)
{
    if (source.scale < 1 || source.scale > 16) {
        error = "the scale " + std::to_string(source.scale) + " is outside 1..16";
        return false;
    }
    std::vector<const PixelGlyph*> glyphs;
    if (source.characters.empty()) {
        uint32_t count = 0;
        const PixelGlyph* all = PixelGlyphs(count);
        for (uint32_t i = 0; i < count; ++i)
            glyphs.push_back(&all[i]);
    } else {
        // Order and repeats are kept: a character listed twice gets two cells and two char records
        // with the same id.
        for (char16_t c : source.characters) {
            const PixelGlyph* glyph = FindPixelGlyph(c);
            if (!glyph) {
                error = "the pixel font has no glyph for character " + std::to_string(uint32_t(c));
                return false;
            }
            glyphs.push_back(glyph);
        }
    }
    if (source.outline < 0 || source.outline > 4) {
        error = "the outline " + std::to_string(source.outline) + " is outside 0..4";
        return false;
    }
    const int32_t s = source.scale, border = source.outline;
    const int32_t glyphWidth = PixelGlyph::kWidth * s;
    // Each cell holds the tallest glyph's rows and its border, one transparent pixel round it.
    int32_t tallest = 0;
    for (const PixelGlyph* glyph : glyphs) {
        const GlyphRows spans = glyphRows(*glyph);
        tallest = std::max(tallest, spans.bottom - spans.top + 1);
    }
    // At scale 2 with border 1 a cell is 5 * 2 + 2 + 2 = 14 pixels wide.
    const uint32_t cellWidth = uint32_t(glyphWidth + 2 * border + 2);
    const uint32_t cellHeight = uint32_t(tallest * s + 2 * border + 2);
    // Rounds up, so 17 glyphs take two rows. The width below is 16 cells even when there are fewer
    // glyphs.
    const uint32_t rows = (uint32_t(glyphs.size()) + kGlyphsPerRow - 1) / kGlyphsPerRow;
    page.width = kGlyphsPerRow * cellWidth;
    page.height = rows * cellHeight;
    page.rgba.assign(size_t(page.width) * page.height * 4, 0);
    // The whole page gets the ink colour with alpha 0, so a stroke later sets only its alpha.
    // Without a border, filtering at a stroke's edge then blends towards the same colour.
    const uint8_t ink = source.zeroColourChannels ? 0 : 255;
    const uint8_t borderInk = source.zeroColourChannels ? 0 : source.outlineShade;
    for (size_t i = 0; i < page.rgba.size(); i += 4)
        page.rgba[i] = page.rgba[i + 1] = page.rgba[i + 2] = ink;

    // Zero means the default: at scale 2 the advance is 10 + 2 = 12 and the line height 18. The
    // border adds nothing to either.
    const int32_t advance = source.advance ? source.advance : glyphWidth + s;
    const int32_t lineHeight = source.lineHeight ? source.lineHeight : 9 * s;
    // Follows the same switch as ink: 3 goes with colour channels of 0, 4 with 255.
    const int32_t colour = source.zeroColourChannels ? 3 : 4;
    std::string xml = "<?xml version=\"1.0\"?>\n<font>\n";
    xml += "  <info face=\"Tarvock Pixel\"" + attribute("size", 7 * s) +
           " bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"0\" aa=\"1\""
           " padding=\"0,0,0,0\" spacing=\"1,1\"" + attribute("outline", border) + "/>\n";
    // The base is where a capital ends: at scale 2, unlowered, it starts 2 pixels down and is 14
    // high, which gives 8 * 2 = 16.
    xml += "  <common" + attribute("lineHeight", lineHeight) + attribute("base", 8 * s + source.lowerBy) +
           attribute("scaleW", page.width) + attribute("scaleH", page.height) +
           " pages=\"1\" packed=\"0\" alphaChnl=\"0\"" + attribute("redChnl", colour) +
           attribute("greenChnl", colour) + attribute("blueChnl", colour) + "/>\n";
    // The file name has to keep the "_0.png" ending that PageClusterName uses, here without the
    // folder.
    xml += "  <pages>\n    <page id=\"0\" file=\"" + source.name + "_0.png\"/>\n  </pages>\n";
    xml += "  <chars" + attribute("count", int64_t(glyphs.size())) + ">\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const PixelGlyph& glyph = *glyphs[i];
        const GlyphRows spans = glyphRows(glyph);
        const int32_t width = glyphWidth + 2 * border;
        const int32_t height = (spans.bottom - spans.top + 1) * s + 2 * border;
        // The added 1 skips the cell's clear edge. With 14-pixel cells, glyph 17 sits in column 1
        // of the second row, at x = 15.
        const uint32_t left = uint32_t(i % kGlyphsPerRow) * cellWidth + 1;
        const uint32_t top = uint32_t(i / kGlyphsPerRow) * cellHeight + 1;
        // Pixel (x, y) of the quad, the border's width from the glyph's own pixels on every side.
        const auto stroke = [&](int32_t x, int32_t y) {
            // The border tests must come before the division, which truncates towards zero: at
            // border 1 and scale 2, x = 0 would give -1 / 2 = 0 and count as the glyph's first
            // column. Inked itself rejects positions beyond the right and bottom.
            return x >= border && y >= border && glyph.Inked((x - border) / s, spans.top + (y - border) / s);
        };
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                uint8_t* pixel = &page.rgba[((top + uint32_t(y)) * page.width + left + uint32_t(x)) * 4];
                if (stroke(x, y)) {
                    pixel[3] = 255;
                    continue;
                }
                // Searches a square, so diagonal neighbours count and outer corners stay square.
                // With border 0 it tests only this pixel, already known to be clear.
                bool nearStroke = false;
                for (int32_t dy = -border; dy <= border && !nearStroke; ++dy)
                    for (int32_t dx = -border; dx <= border && !nearStroke; ++dx)
                        nearStroke = stroke(x + dx, y + dy);
                if (nearStroke) {
                    pixel[0] = pixel[1] = pixel[2] = borderInk;
                    pixel[3] = 255;
                }
            }
        // Taking off the border keeps the stroke in place while the quad grows. At scale 2 a
        // capital gets 2, or 1 with border 1; a glyph inked from row 0 gets 2 - 4 = -2, above the
        // line's top.
        const int32_t yoffset = s + (spans.top - PixelGlyph::kCapitalTop) * s + source.lowerBy - border;
        xml += "    <char" + attribute("id", glyph.code) + attribute("x", left) + attribute("y", top) +
               attribute("width", width) + attribute("height", height) + attribute("xoffset", -border) +
               attribute("yoffset", yoffset) + attribute("xadvance", advance) + " page=\"0\" chnl=\"15\"/>\n";
    }
    xml += "  </chars>\n";
    // Without pairs the whole kernings element is left out.
    if (!source.kernings.empty()) {
        xml += "  <kernings" + attribute("count", int64_t(source.kernings.size())) + ">\n";
        for (const FontKerningSource& k : source.kernings)
            xml += "    <kerning" + attribute("first", k.first) + attribute("second", k.second) +
                   attribute("amount", k.amount) + "/>\n";
        xml += "  </kernings>\n";
    }
    xml += "</font>\n";
    description = std::move(xml);
    return true;
}

std::vector<uint8_t> FontDescriptionWriter::WritePageCluster(const Page& page, std::string& error)
{
    PTextureFormatBase* rgba8 = nullptr;
    for (PTextureFormatGL* format : getTextureFormats())
        if (std::strcmp(format->m_name, "RGBA8") == 0)
            rgba8 = format;
    if (!rgba8) {
        error = "the texture format RGBA8 is not installed";
        return {};
    }
    // The exact size match also keeps the row copies below within both buffers.
    if (page.width == 0 || page.height == 0 || page.rgba.size() != size_t(page.width) * page.height * 4) {
        error = "the page has no pixels";
        return {};
    }
    PTexture2D texture;
    texture.m_format = rgba8;
    texture.m_width = page.width;
    texture.m_height = page.height;
    texture.m_mipmapCount = 0;
    texture.m_textureFlags = 0;
    // GL's first row is the bottom one.
    std::vector<uint8_t> rows(page.rgba.size());
    const size_t pitch = size_t(page.width) * 4;
    // In a page three rows high, row 0 is copied to row 2 and row 1 stays in the middle.
    for (uint32_t y = 0; y < page.height; ++y)
        std::memcpy(&rows[(page.height - 1 - y) * pitch], &page.rgba[y * pitch], pitch);
    ClusterTool::ClusterWriter writer;
    writer.addObject(*getTypeDescriptor<PTexture2D>(), reflectedFromObject(&texture));
    writer.setPlatformData({}, {}, {std::move(rows)});
    // An empty result is the failure signal, which callers test instead of the message.
    std::vector<uint8_t> file = writer.write();
    if (file.empty())
        error = writer.getError();
    return file;
}

bool FontDescriptionWriter::Write(const FontSource& source, std::vector<ArchiveSource>& entries, std::string& error)
{
    std::string description;
    Page page;
    if (!Layout(source, description, page, error))
        return false;
    const std::vector<uint8_t> cluster = WritePageCluster(page, error);
    if (cluster.empty())
        return false;
    // Nothing is appended until both parts exist, so a failure leaves entries unchanged.
    entries.push_back({DescriptionName(source.name), description});
    entries.push_back({"GL/" + PageClusterName(source.name) + ".quelm", std::string(cluster.begin(), cluster.end())});
    return true;
}

} // namespace FontTool
