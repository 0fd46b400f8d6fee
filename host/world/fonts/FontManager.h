#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "host/world/fonts/FontSlot.h"

class ClusterManager;
class GMKDataManager;
class SpriteManager;
class TextRenderer;

// The game's bitmap fonts, one slot per record of the fonts table, and the current font, alignments and (through
// the shape manager's colour record) colour of GML text drawing. Fonts load on the loading thread; everything
// else runs on the main thread.
class FontManager {
public:
    static constexpr int32_t kSlotCount = 42;

    // colour: the current draw colour (r, g, b, a) of the shape manager, read at each draw.
    FontManager(ClusterManager& clusters, const GMKDataManager& data, SpriteManager& sprites, TextRenderer& renderer,
                const float* colour);
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;
    // Ages every cache once, then the slots give their meshes and materials back.
    ~FontManager();

    // Loads the description of each fonts-table record into its slot, then makes each slot's material; both
    // stages stop once quitting answers true. Records past the 42 slots are skipped with a message.
    void InitializeFonts(bool notEnglish, const std::function<bool()>& quitting = {});

    // The slot of a font index through the fonts remap; -1 (no font) for an index without one.
    void SetFont(int32_t fontIndex);
    void SetHAlign(int32_t align) { m_hAlign = align; }
    void SetVAlign(int32_t align) { m_vAlign = align; }
    int32_t GetHAlign() const { return m_hAlign; }
    int32_t GetVAlign() const { return m_vAlign; }
    int32_t GetCurrentSlot() const { return m_currentSlot; }

    // A coordinate whose fraction is exactly .5 moves up by .5, so the glyphs land on whole pixels.
    void DrawText(float x, float y, const std::u16string& text);
    void DrawTextTransformed(float x, float y, const std::u16string& text, float xScale, float yScale, float angle);
    // 0 without a current font.
    int32_t GetTextWidth(const std::u16string& text) const;
    int32_t GetTextHeight(const std::u16string& text) const;

    // At the end of every game frame: texts not drawn in two frame ends are freed.
    void EndFrame();

    FontSlot& GetSlot(int32_t slot) { return m_slots[slot]; }
    const FontSlot& GetSlot(int32_t slot) const { return m_slots[slot]; }
    int32_t GetLoadedCount() const { return m_loadedCount; }

    // Fills the text-measure hooks of string_width and string_height with this manager; null empties them.
    static void InstallHooks(FontManager* manager);

private:
    FontSlot* currentSlot();
    const FontSlot* currentSlot() const;

    ClusterManager& m_clusters;
    const GMKDataManager& m_data;
    const float* m_colour;
    int32_t m_hAlign = 0;
    int32_t m_vAlign = 3;
    int32_t m_currentSlot = -1;
    int32_t m_loadedCount = 0;
    FontSlot m_slots[kSlotCount];
    // Descriptions loaded so far: one found missing or damaged is named once however many slots share it.
    std::set<std::string> m_namedDescriptions;
};
