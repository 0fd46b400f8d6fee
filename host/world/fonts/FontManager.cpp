/*
 * Routes GML text drawing and measuring to a fixed array of font slots, using one current slot,
 * the alignments and a borrowed colour pointer. InitializeFonts fills the slots in two passes,
 * descriptions first and materials second. SetFont then picks the slot that the draw and measure
 * calls go to; without one they draw nothing and measure 0. InstallHooks exposes one manager to
 * the GML built-ins through a file-wide pointer, which the destructor clears if it still names
 * that manager.
 */
#include "host/world/fonts/FontManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/drawing/GMLTextMeasureHooks.h"
#include "host/shell/data/GMKDataManager.h"

using Quelm::ttyPrintf;

namespace {

// The hook lambdas capture nothing and reach their manager through this pointer without a null
// check, so it may be null only while the hooks are empty.
FontManager* s_hooked = nullptr;

float roundHalf(float value)
{
    // trunc cuts toward zero, so 10.5 has the fraction 0.5 and becomes 11, while 10.25 stays. A
    // negative coordinate has a negative fraction, so -10.5 stays too.
    return value - std::trunc(value) == 0.5f ? value + 0.5f : value;
}

} // namespace

FontManager::FontManager(ClusterManager& clusters, const GMKDataManager& data, SpriteManager& sprites,
                         TextRenderer& renderer, const float* colour)
    : m_clusters(clusters), m_data(data), m_colour(colour)
{
    for (int32_t i = 0; i < kSlotCount; ++i)
        m_slots[i].Attach(i, renderer, sprites);
}

FontManager::~FontManager()
{
    // If another manager has been installed since, its hooks must survive this one's end.
    if (s_hooked == this)
        InstallHooks(nullptr);
    for (FontSlot& slot : m_slots)
        slot.AgeTextMeshes();
}

void FontManager::InitializeFonts(bool notEnglish, const std::function<bool()>& quitting)
{
    const int32_t count = m_data.GetFontCount();
    if (count > kSlotCount)
        ttyPrintf(0, "The fonts table holds %i fonts; only the first %i are loaded\n", count, kSlotCount);
    m_loadedCount = 0;
    for (int32_t i = 0; i < count && i < kSlotCount; ++i) {
        std::printf("Initializing Font %i\n", i);
        std::fflush(stdout);
        if (quitting && quitting())
            return;
        m_slots[i].LoadFontFile(m_data.GetFontRecord(i)->index, m_data, notEnglish, &m_namedDescriptions);
        // Counted only after the load, so a quit midway leaves the count at the slots actually
        // loaded. That return also skips the material pass.
        m_loadedCount = i + 1;
    }
    for (int32_t i = 0; i < m_loadedCount; ++i) {
        if (quitting && quitting())
            return;
        m_slots[i].CreateMaterial(m_clusters);
    }
}

void FontManager::SetFont(int32_t fontIndex)
{
    const int32_t slot = m_data.GetFontSlot(fontIndex);
    m_currentSlot = slot >= 0 && slot < kSlotCount ? slot : -1;
}

FontSlot* FontManager::currentSlot() { return m_currentSlot >= 0 ? &m_slots[m_currentSlot] : nullptr; }
const FontSlot* FontManager::currentSlot() const { return m_currentSlot >= 0 ? &m_slots[m_currentSlot] : nullptr; }

void FontManager::DrawText(float x, float y, const std::u16string& text)
{
    if (FontSlot* slot = currentSlot())
        slot->DrawTextUnscaled(roundHalf(x), roundHalf(y), text, m_hAlign, m_vAlign, m_colour);
}

void FontManager::DrawTextTransformed(float x, float y, const std::u16string& text, float xScale, float yScale,
                                      float angle)
{
    // Unlike DrawText, the position is passed on unrounded.
    if (FontSlot* slot = currentSlot())
        slot->DrawText(x, y, text, m_hAlign, m_vAlign, xScale, yScale, angle, m_colour);
}

int32_t FontManager::GetTextWidth(const std::u16string& text) const
{
    const FontSlot* slot = currentSlot();
    return slot ? slot->GetTextWidth(text) : 0;
}

int32_t FontManager::GetTextHeight(const std::u16string& text) const
{
    const FontSlot* slot = currentSlot();
    return slot ? slot->GetTextHeight(text) : 0;
}

void FontManager::EndFrame()
{
    for (FontSlot& slot : m_slots)
        slot.AgeTextMeshes();
}

void FontManager::InstallHooks(FontManager* manager)
{
    s_hooked = manager;
    gml::GMLTextMeasureHooks& hooks = gml::TextMeasureHooks();
    if (!manager) {
        hooks = gml::GMLTextMeasureHooks();
        return;
    }
    hooks.currentFontSlot = [] { return s_hooked->GetCurrentSlot(); };
    hooks.stringWidth = [](int32_t slot, const std::u16string& text) {
        // Measures the slot the caller names, which need not be the current one; a slot outside
        // the array measures 0.
        return slot >= 0 && slot < kSlotCount ? double(s_hooked->GetSlot(slot).GetTextWidth(text)) : 0.0;
    };
    hooks.stringHeight = [](int32_t slot, const std::u16string& text) {
        return slot >= 0 && slot < kSlotCount ? double(s_hooked->GetSlot(slot).GetTextHeight(text)) : 0.0;
    };
    hooks.setFont = [](int32_t fontIndex) {
        // A font the remap does not know keeps the current one rather than leaving text without a font.
        const int32_t slot = s_hooked->m_data.GetFontSlot(fontIndex);
        // Checked before the call because SetFont would store -1 for such an index and drop the
        // current font.
        if (slot < 0 || slot >= kSlotCount)
            return false;
        s_hooked->SetFont(fontIndex);
        return true;
    };
    hooks.setHAlign = [](int32_t align) { s_hooked->SetHAlign(align); };
    hooks.setVAlign = [](int32_t align) { s_hooked->SetVAlign(align); };
    hooks.drawText = [](float x, float y, const std::u16string& text) { s_hooked->DrawText(x, y, text); };
    hooks.drawTextTransformed = [](float x, float y, const std::u16string& text, float xScale, float yScale,
                                   float angle) { s_hooked->DrawTextTransformed(x, y, text, xScale, yScale, angle); };
}
