#include "tools/fonts/FontDescriptionWriter.h"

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

const PixelGlyph* findGlyph(char16_t code)
{
    uint32_t count = 0;
    const PixelGlyph* glyphs = PixelGlyphs(count);
    for (uint32_t i = 0; i < count; ++i)
        if (glyphs[i].code == code)
            return &glyphs[i];
    return nullptr;
}

std::string attribute(const char* name, int64_t value) { return std::string(" ") + name + "=\"" + std::to_string(value) + "\""; }

} // namespace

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
        for (char16_t c : source.characters) {
            const PixelGlyph* glyph = findGlyph(c);
            if (!glyph) {
                error = "the pixel font has no glyph for character " + std::to_string(uint32_t(c));
                return false;
            }
            glyphs.push_back(glyph);
        }
    }
    const int32_t s = source.scale;
    const int32_t glyphWidth = 5 * s, glyphHeight = 7 * s;
    const uint32_t cellWidth = uint32_t(glyphWidth + 2), cellHeight = uint32_t(glyphHeight + 2);
    const uint32_t rows = (uint32_t(glyphs.size()) + kGlyphsPerRow - 1) / kGlyphsPerRow;
    page.width = kGlyphsPerRow * cellWidth;
    page.height = rows * cellHeight;
    page.rgba.assign(size_t(page.width) * page.height * 4, 0);
    const uint8_t ink = source.zeroColourChannels ? 0 : 255;
    for (size_t i = 0; i < page.rgba.size(); i += 4)
        page.rgba[i] = page.rgba[i + 1] = page.rgba[i + 2] = ink;

    const int32_t advance = source.advance ? source.advance : glyphWidth + s;
    const int32_t lineHeight = source.lineHeight ? source.lineHeight : 9 * s;
    const int32_t colour = source.zeroColourChannels ? 3 : 4;
    std::string xml = "<?xml version=\"1.0\"?>\n<font>\n";
    xml += "  <info face=\"Tarvock Pixel\"" + attribute("size", glyphHeight) +
           " bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"0\" aa=\"1\""
           " padding=\"0,0,0,0\" spacing=\"1,1\" outline=\"0\"/>\n";
    xml += "  <common" + attribute("lineHeight", lineHeight) + attribute("base", 8 * s) +
           attribute("scaleW", page.width) + attribute("scaleH", page.height) +
           " pages=\"1\" packed=\"0\" alphaChnl=\"0\"" + attribute("redChnl", colour) +
           attribute("greenChnl", colour) + attribute("blueChnl", colour) + "/>\n";
    xml += "  <pages>\n    <page id=\"0\" file=\"" + source.name + "_0.png\"/>\n  </pages>\n";
    xml += "  <chars" + attribute("count", int64_t(glyphs.size())) + ">\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const uint32_t left = uint32_t(i % kGlyphsPerRow) * cellWidth + 1;
        const uint32_t top = uint32_t(i / kGlyphsPerRow) * cellHeight + 1;
        for (int32_t y = 0; y < glyphHeight; ++y)
            for (int32_t x = 0; x < glyphWidth; ++x)
                if (glyphs[i]->rows[y / s] & (0x10 >> (x / s)))
                    page.rgba[((top + uint32_t(y)) * page.width + left + uint32_t(x)) * 4 + 3] = 255;
        xml += "    <char" + attribute("id", glyphs[i]->code) + attribute("x", left) + attribute("y", top) +
               attribute("width", glyphWidth) + attribute("height", glyphHeight) + attribute("xoffset", 0) +
               attribute("yoffset", s) + attribute("xadvance", advance) + " page=\"0\" chnl=\"15\"/>\n";
    }
    xml += "  </chars>\n";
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
    for (uint32_t y = 0; y < page.height; ++y)
        std::memcpy(&rows[(page.height - 1 - y) * pitch], &page.rgba[y * pitch], pitch);
    ClusterTool::ClusterWriter writer;
    writer.addObject(*getTypeDescriptor<PTexture2D>(), reflectedFromObject(&texture));
    writer.setPlatformData({}, {}, {std::move(rows)});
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
    entries.push_back({DescriptionName(source.name), description});
    entries.push_back({"GL/" + PageClusterName(source.name) + ".quelm", std::string(cluster.begin(), cluster.end())});
    return true;
}

} // namespace FontTool
