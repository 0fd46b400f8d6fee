#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "host/world/fonts/BitmapFontFile.h"
#include "host/world/fonts/TextMeshEntry.h"
#include "host/world/fonts/TextRenderer.h"

class ClusterManager;
class GMKDataManager;
class SpriteManager;
namespace Quelm::PRendering {
class PTexture2D;
}

// One font of the font manager: its description, its page texture and material (through the renderer), and
// the meshes of the texts drawn lately, keyed by text and alignment. Main thread only, after loading.
class FontSlot {
public:
    // Visible characters a text mesh holds at most: four vertices each must stay below 16-bit index 65536.
    static constexpr int32_t kMaxQuads = 16383;

    FontSlot() = default;
    FontSlot(const FontSlot&) = delete;
    FontSlot& operator=(const FontSlot&) = delete;
    ~FontSlot();

    // Binds the slot to its number and the services it draws through.
    void Attach(int32_t slot, TextRenderer& renderer, SpriteManager& sprites);

    // The description "Fonts/<name>.fnt" of the font record, the "_INT" one first when notEnglish and it exists;
    // the page cluster's name ("Fonts/<name>_0.png") is kept for CreateMaterial. A damaged description (empty,
    // one the parser stops in, one without a glyph) keeps the glyphs read and is named in one line, "Font <name>
    // is damaged: ...". With named, a description already in it is not named again (and a missing one not looked
    // for again), so slots that share one are told of it once.
    void LoadFontFile(int32_t fontIndex, const GMKDataManager& data, bool notEnglish,
                      std::set<std::string>* named = nullptr);
    // The description from its text, for tests and tools.
    void SetFontFile(std::unique_ptr<BitmapFontFile> font) { m_font = std::move(font); }
    // The page texture from the page cluster and the slot's material from the font effect; false (the slot draws
    // nothing) when the page or the effect is missing.
    bool CreateMaterial(ClusterManager& clusters);

    int32_t GetTextWidth(const std::u16string& text) const;
    int32_t GetTextHeight(const std::u16string& text) const;

    void DrawTextUnscaled(float x, float y, const std::u16string& text, int32_t hAlign, int32_t vAlign,
                          const float colour[4]);
    void DrawText(float x, float y, const std::u16string& text, int32_t hAlign, int32_t vAlign, float xScale,
                  float yScale, float angle, const float colour[4]);

    // The cached entry of (text, alignments), built and inserted with life 2 when missing.
    TextMeshEntry& GetTextMesh(const std::u16string& text, int32_t hAlign, int32_t vAlign);
    // Every entry one life less; the ones at 0 are destroyed.
    void AgeTextMeshes();

    int32_t GetFontIndex() const { return m_fontIndex; }
    const BitmapFontFile* GetFontFile() const { return m_font.get(); }
    const std::string& GetPagePath() const { return m_pagePath; }
    Quelm::PRendering::PTexture2D* GetPageTexture() const { return m_pageTexture; }
    bool HasMaterial() const { return m_hasMaterial; }
    size_t GetCachedTextCount() const { return m_cache.size(); }
    const std::map<std::u16string, TextMeshEntry>& GetCache() const { return m_cache; }

    // The cache key: the text and one letter for each alignment (L C R T M B, any other value a NUL character).
    static std::u16string CacheKey(const std::u16string& text, int32_t hAlign, int32_t vAlign);
    // The width of the line that starts at index start, up to the next '#' or line feed; 0 without a font. Summed
    // wide and held within +-INT32_MAX, whatever metrics the description gave.
    static int32_t TextLineWidth(size_t start, const std::u16string& text, const BitmapFontFile* font);
    // The characters other than '#' and line feed.
    static int32_t CountVisibleCharacters(const std::u16string& text);

private:
    TextMesh* buildTextMesh(const std::u16string& text, int32_t hAlign, int32_t vAlign);
    void drawTextMesh(const TextMeshEntry& entry, const TextPlacement& placement, const float colour[4]);
    void destroyCache();

    int32_t m_slot = -1;
    int32_t m_fontIndex = -1;
    TextRenderer* m_renderer = nullptr;
    SpriteManager* m_sprites = nullptr;
    Quelm::PRendering::PTexture2D* m_pageTexture = nullptr;
    bool m_hasMaterial = false;
    std::map<std::u16string, TextMeshEntry> m_cache;
    std::u16string m_keyScratch;
    std::unique_ptr<BitmapFontFile> m_font;
    std::string m_pagePath;
};
