/*
 * Lays out a string as textured glyph quads for one font and draws it through the renderer,
 * keeping each finished mesh for reuse. The calls build on each other: Attach supplies the
 * renderer and slot number, LoadFontFile the glyph tables and page path, and CreateMaterial the
 * texture and material, without which DrawText returns at once. A draw looks up the text and its
 * alignments in m_cache and lays the text out only on a miss. AgeTextMeshes then removes the
 * entries that draws have stopped renewing.
 */
#include "host/world/fonts/FontSlot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/base/PEscapeForMessage.h"
#include "engine/core/base/PTTYCallback.h"
#include "engine/core/cluster/PClusterIterator.h"
#include "engine/rendering/PTexture2D.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/fonts/TextVertex.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

constexpr char16_t kLineBreak = u'#';
constexpr char16_t kLineFeed = u'\n';
constexpr uint16_t kFallbackCode = u'%';

bool endsLine(char16_t c) { return c == kLineBreak || c == kLineFeed; }

// The pen's start of a line of width w.
int32_t lineOffset(int32_t width, int32_t hAlign)
{
    if (hAlign == 1 || hAlign == 4)
        return -int32_t(std::trunc(double(width) * 0.5));
    if (hAlign == 2)
        return -width;
    return 0;
}

char16_t alignmentLetter(int32_t value)
{
    // The index is the alignment value. Values outside 0..5 share the NUL letter and so one cache
    // entry, which works because they are also laid out alike, with both offsets 0.
    static const char16_t letters[] = {u'L', u'C', u'R', u'T', u'M', u'B'};
    return value >= 0 && value < 6 ? letters[value] : u'\0';
}

enum class Description { Read, Missing, Empty };

// The whole file, NUL-terminated. A missing file the reader has named.
Description readWhole(const char* path, std::string& text)
{
    FileReader reader;
    reader.Open(path, false, false, nullptr, 0, true);
    if (!reader.GetData() || reader.GetFileSize() <= 0)
        return reader.IsMissing() ? Description::Missing : Description::Empty;
    text.assign(reinterpret_cast<const char*>(reader.GetData()), size_t(reader.GetFileSize()));
    reader.Close();
    return Description::Read;
}

// What is wrong with a description that was read, or empty when nothing is: the parser stopped early, or the
// font holds no glyph to draw with.
std::string damageOf(Description read, const BitmapFontFile& font)
{
    // The empty case goes first and the parse error before the glyph count, so the message gives
    // the earliest cause instead of its consequence.
    if (read == Description::Empty)
        return "it is empty";
    if (!font.parseError.empty())
        return "the parser stops (" + font.parseError + ") after " + std::to_string(font.glyphs.size()) +
               (font.glyphs.size() == 1 ? " glyph" : " glyphs");
    if (font.glyphs.empty())
        return "it holds no glyph";
    return {};
}

// Sums of glyph metrics, which a description may make as large as int32 allows, are taken in 64 bits and brought
// back within what an int32 holds, its negation included.
int32_t clampToInt32(int64_t value)
{
    // The lower bound is -INT32_MAX, not INT32_MIN, because lineOffset negates a width and
    // -INT32_MIN does not fit in an int32.
    return int32_t(std::clamp<int64_t>(value, -int64_t(INT32_MAX), INT32_MAX));
}

} // namespace

FontSlot::~FontSlot()
{
    // Meshes and material both go back through m_renderer, which the slot does not own, so the
    // renderer must outlive the slot.
    destroyCache();
    if (m_renderer && m_hasMaterial)
        m_renderer->ReleaseFontMaterial(m_slot);
}

void FontSlot::Attach(int32_t slot, TextRenderer& renderer, SpriteManager& sprites)
{
    m_slot = slot;
    m_renderer = &renderer;
    m_sprites = &sprites;
}

void FontSlot::LoadFontFile(int32_t fontIndex, const GMKDataManager& data, bool notEnglish,
                            std::set<std::string>* named)
{
    m_fontIndex = fontIndex;
    // With no such record the slot keeps the font and page path it had; only m_fontIndex has
    // changed.
    const FontRecord* record = data.GetFont(fontIndex);
    if (!record)
        return;
    // The length is bounded by the array because a name that fills it has no terminator.
    std::string name(record->name, strnlen(record->name, sizeof record->name));
    std::string text;
    Description read = Description::Missing;
    if (notEnglish) {
        const std::string international = name + "_INT";
        // Optional: a font without the variant uses its own description, without a word.
        const std::string path = "Fonts/" + international + ".fnt";
        // The name changes only after a successful read. If the variant is empty, the plain name
        // stays and the plain description is tried below.
        if (FileReader::Exists(path.c_str()) && (read = readWhole(path.c_str(), text)) == Description::Read)
            name = international;
    }
    const std::string path = "Fonts/" + name + ".fnt";
    // Taken before the insertion further down, so the first slot to use a path still reports its
    // damage and later ones stay silent.
    const bool namedBefore = named && named->count(path) != 0;
    // The read is skipped only for a path already in the set whose file still does not exist.
    // Opening it again would make the reader name the missing file once more.
    if (read != Description::Read && !(namedBefore && !FileReader::Exists(path.c_str())))
        read = readWhole(path.c_str(), text);
    // A missing description still gives a font, with empty tables: its texts measure 0 and draw nothing. A
    // damaged one keeps the glyphs read before the damage.
    m_font = BitmapFontFile::CreateFromText(text.c_str());
    // Built from the name finally chosen, so a font read from its "_INT" description also takes
    // the "_INT_0.png" page.
    m_pagePath = "Fonts/" + name + "_0.png";
    if (!namedBefore) {
        if (named)
            named->insert(path);
        if (read != Description::Missing) {
            if (const std::string damage = damageOf(read, *m_font); !damage.empty())
                ttyPrintf(PTTY_ERROR, "Font %s is damaged: %s: %s\n", escapeForMessage(name).c_str(),
                          escapeForMessage(FileReader::DescribeSource(path.c_str())).c_str(), damage.c_str());
        }
    }
}

bool FontSlot::CreateMaterial(ClusterManager& clusters)
{
    // Cleared first, so that a page that cannot be found does not leave an earlier texture in use.
    m_pageTexture = nullptr;
    if (PCluster* page = clusters.GetCluster(m_pagePath.c_str(), true)) {
        PClusterIterator<PTexture2D> texture(*page);
        if (!texture.isAtEnd())
            m_pageTexture = texture.get();
    }
    const char* effectName =
        m_font && m_font->HasZeroColourChannels() ? "Shaders/IconFont.cgfx" : "Shaders/Font.cgfx";
    PCluster* effect = clusters.GetCluster(effectName, true);
    if (!m_pageTexture || !effect || !m_renderer) {
        ttyPrintf(0, "Font %i: the page %s or the effect %s is missing\n", m_fontIndex, m_pagePath.c_str(),
                  effectName);
        return false;
    }
    m_hasMaterial = m_renderer->CreateFontMaterial(m_slot, m_pageTexture, effect);
    return m_hasMaterial;
}

// The last two units are the alignments and the rest is the text: "Hi" with 1 and 3 gives "HiCT".
// GetTextMesh builds the same key in its own buffer, so the two must change together.
std::u16string FontSlot::CacheKey(const std::u16string& text, int32_t hAlign, int32_t vAlign)
{
    std::u16string key = text;
    key += alignmentLetter(hAlign);
    key += alignmentLetter(vAlign);
    return key;
}

int32_t FontSlot::CountVisibleCharacters(const std::u16string& text)
{
    // Counts UTF-16 units, including those the font has no glyph for, so the result is an upper
    // bound on the quads and not their exact number.
    return int32_t(std::count_if(text.begin(), text.end(), [](char16_t c) { return !endsLine(c); }));
}

int32_t FontSlot::TextLineWidth(size_t start, const std::u16string& text, const BitmapFontFile* font)
{
    if (!font)
        return 0;
    int64_t width = 0;
    // A start at the end of the text gives 0, which is what a text ending in a break needs for its
    // last line.
    for (size_t i = start; i < text.size() && !endsLine(text[i]); ++i) {
        const BitmapFontGlyph* glyph = font->FindGlyph(text[i], kFallbackCode);
        if (!glyph)
            continue;
        width += glyph->xadvance;
        // Kerning is added under the same condition as in buildTextMesh. If the two differed,
        // centred and right-aligned lines would be shifted. Advances 10 and 12 with kerning -1
        // give 21.
        if (i + 1 < text.size())
            width += font->GetKerningByCodes(text[i], text[i + 1]);
    }
    return clampToInt32(width);
}

int32_t FontSlot::GetTextWidth(const std::u16string& text) const
{
    if (!m_font)
        return 0;
    int32_t widest = TextLineWidth(0, text, m_font.get());
    for (size_t i = 0; i < text.size(); ++i)
        if (endsLine(text[i]))
            widest = std::max(widest, TextLineWidth(i + 1, text, m_font.get()));
    return widest;
}

int32_t FontSlot::GetTextHeight(const std::u16string& text) const
{
    if (!m_font)
        return 0;
    // Whatever is not visible is a break, so "a#b" has 3 - 2 = 1 break and two lines. An empty
    // text still measures one line height.
    const int64_t breaks = int64_t(text.size()) - CountVisibleCharacters(text);
    return clampToInt32((1 + breaks) * m_font->GetLineHeight());
}

TextMesh* FontSlot::buildTextMesh(const std::u16string& text, int32_t hAlign, int32_t vAlign)
{
    int32_t visible = CountVisibleCharacters(text);
    if (visible == 0 || !m_font || !m_pageTexture || !m_renderer)
        return nullptr;
    if (visible > kMaxQuads) {
        ttyPrintf(0, "Text of %i characters cut to %i\n", visible, kMaxQuads);
        // 16383 quads use 65532 vertices, so the highest index, 65531, fits in 16 bits.
        visible = kMaxQuads;
    }
    const float pageWidth = float(m_pageTexture->m_width), pageHeight = float(m_pageTexture->m_height);
    if (!(pageWidth > 0.0f) || !(pageHeight > 0.0f))
        return nullptr;
    const BitmapFontFile& font = *m_font;
    const int32_t height = GetTextHeight(text);
    // The pen moves in 64 bits: a description's metrics may be as large as int32 allows.
    int64_t x = lineOffset(TextLineWidth(0, text, &font), hAlign);
    // y grows upwards and lines go down from here. Two lines of 20 make a height of 40: middle
    // alignment starts at 20 and ends at -20, bottom alignment starts at 40 and ends at 0.
    int64_t y = vAlign == 1 || vAlign == 4 ? int64_t(std::trunc(double(height) * 0.5)) : vAlign == 5 ? height : 0;

    std::vector<TextVertex> vertices;
    vertices.reserve(size_t(visible) * 4);
    // The limit counts quads made, not characters read, so breaks and characters without a glyph
    // use none of it.
    for (size_t i = 0; i < text.size() && vertices.size() < size_t(visible) * 4; ++i) {
        const char16_t c = text[i];
        if (endsLine(c)) {
            // Each line is measured anew from the character after the break, so each is aligned by
            // its own width.
            x = lineOffset(TextLineWidth(i + 1, text, &font), hAlign);
            y -= font.GetLineHeight();
            continue;
        }
        const BitmapFontGlyph* glyph = font.FindGlyph(c, kFallbackCode);
        if (!glyph)
            continue; // neither the character nor '%': nothing to show for it
        const int64_t kerning = i + 1 < text.size() ? font.GetKerningByCodes(c, text[i + 1]) : 0;
        const float left = float(x + glyph->xoffset), right = left + float(glyph->width);
        const float top = float(y - glyph->yoffset), bottom = top - float(glyph->height);
        // Edges are added in 64 bits, as the description's numbers could overflow an int32 sum.
        const float u0 = float(glyph->x) / pageWidth, u1 = float(int64_t(glyph->x) + glyph->width) / pageWidth;
        // Page rows count down from the top while v counts up. On a page 256 high, a glyph at y 64
        // with height 32 gets vt 0.75 and vb 0.625.
        const float vt = 1.0f - float(glyph->y) / pageHeight;
        const float vb = 1.0f - float(int64_t(glyph->y) + glyph->height) / pageHeight;
        // The corner order has to match the index pattern that GetQuadIndices supplies.
        vertices.push_back({left, bottom, 0.0f, u0, vb});
        vertices.push_back({left, top, 0.0f, u0, vt});
        vertices.push_back({right, bottom, 0.0f, u1, vb});
        vertices.push_back({right, top, 0.0f, u1, vt});
        x += glyph->xadvance + kerning;
    }
    const uint32_t quads = uint32_t(vertices.size() / 4);
    if (quads == 0)
        return nullptr;
    // Attach sets m_sprites together with m_renderer, so the renderer check at the top covers it
    // too.
    return m_renderer->CreateTextMesh(&vertices[0].x, m_sprites->GetQuadIndices(int32_t(quads)), quads);
}

// The reference stays valid while other texts are added, as map nodes do not move, but not past
// the AgeTextMeshes call that erases the entry.
TextMeshEntry& FontSlot::GetTextMesh(const std::u16string& text, int32_t hAlign, int32_t vAlign)
{
    // The key is built in a buffer kept between draws: a cached text costs no allocation.
    std::u16string& key = m_keyScratch;
    key.assign(text);
    key += alignmentLetter(hAlign);
    key += alignmentLetter(vAlign);
    auto found = m_cache.find(key);
    if (found != m_cache.end())
        return found->second;
    TextMeshEntry entry;
    // A null result is cached as well, so a blank text is not examined again at each draw.
    entry.mesh = buildTextMesh(text, hAlign, vAlign);
    entry.hAlign = hAlign;
    entry.vAlign = vAlign;
    entry.life = 2;
    return m_cache.emplace(key, entry).first->second;
}

void FontSlot::drawTextMesh(const TextMeshEntry& entry, const TextPlacement& placement, const float colour[4])
{
    if (entry.mesh)
        m_renderer->DrawTextMesh(m_slot, entry.mesh, placement, colour);
}

void FontSlot::DrawText(float x, float y, const std::u16string& text, int32_t hAlign, int32_t vAlign, float xScale,
                        float yScale, float angle, const float colour[4])
{
    if (!m_hasMaterial || !m_font || !m_sprites)
        return;
    // Sprites batched so far must go out before the text, or the text would lose its place in the
    // drawing order.
    m_sprites->Flush();
    TextMeshEntry& entry = GetTextMesh(text, hAlign, vAlign);
    TextPlacement placement;
    placement.x = x;
    placement.y = -y;
    placement.z = m_sprites->GetCurrentZ();
    placement.xScale = xScale;
    placement.yScale = yScale;
    placement.angle = angle;
    drawTextMesh(entry, placement, colour);
    entry.life = 2;
}

void FontSlot::DrawTextUnscaled(float x, float y, const std::u16string& text, int32_t hAlign, int32_t vAlign,
                                const float colour[4])
{
    DrawText(x, y, text, hAlign, vAlign, 1.0f, 1.0f, 0.0f, colour);
}

void FontSlot::AgeTextMeshes()
{
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        // A text drawn once goes from 2 to 1 at the first call and to 0 at the second, where it is
        // freed. A draw in between puts it back to 2, so a text drawn every frame is never
        // rebuilt.
        if (--it->second.life > 0) {
            ++it;
            continue;
        }
        if (it->second.mesh && m_renderer)
            m_renderer->DestroyTextMesh(it->second.mesh);
        it = m_cache.erase(it);
    }
}

void FontSlot::destroyCache()
{
    // Entries hold plain pointers, so clearing the map alone would leave the meshes with the
    // renderer.
    for (auto& [key, entry] : m_cache)
        if (entry.mesh && m_renderer)
            m_renderer->DestroyTextMesh(entry.mesh);
    m_cache.clear();
}
