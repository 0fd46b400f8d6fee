/*
 * Draws lines of text as rows of characters: '#' for a stroke, 'o' for the rim round it and '.'
 * for clear. It first looks up every glyph and measures the text, then stamps the scaled strokes
 * into a grid, and last derives the rim from that finished grid. Measurements are in font pixels
 * until the scale is applied; the border is in output pixels.
 */
#include "tools/fonts/PixelTextPicture.h"

#include <algorithm>

#include "tools/fonts/PixelFontGlyphs.h"

namespace FontTool {

namespace {

constexpr int32_t kGlyphGap = 1;
constexpr int32_t kLineGap = 2;

// Gaps lie only between characters: three take 3 * 6 - 1 = 17 font pixels. Zero is handled apart,
// or it would give -1.
int32_t lineWidth(size_t characters)
{
    return characters ? int32_t(characters) * (PixelGlyph::kWidth + kGlyphGap) - kGlyphGap : 0;
}

} // namespace

bool PixelTextPicture(const std::vector<std::u16string>& lines, int32_t scale, int32_t border,
                      std::vector<std::string>& picture, std::string& error)
{
    if (scale < 1 || scale > 16) {
        error = "the scale " + std::to_string(scale) + " is outside 1..16";
        return false;
    }
    if (border < 0 || border > 4) {
        error = "the border " + std::to_string(border) + " is outside 0..4";
        return false;
    }
    // The glyphs of each line, and the rows the whole text inks.
    std::vector<std::vector<const PixelGlyph*>> glyphs;
    // One span serves all lines, so a single descender to row 10 makes every line nine rows high
    // and keeps baselines evenly spaced.
    int32_t top = PixelGlyph::kCapitalTop, bottom = PixelGlyph::kBaseline;
    size_t longest = 0;
    for (const std::u16string& line : lines) {
        // An empty line gets an entry too, so it keeps its height in the picture.
        glyphs.emplace_back();
        for (char16_t c : line) {
            const PixelGlyph* glyph = FindPixelGlyph(c);
            if (!glyph) {
                error = "the pixel font has no glyph for character " + std::to_string(uint32_t(c));
                return false;
            }
            glyphs.back().push_back(glyph);
            glyph->WidenToInk(top, bottom);
        }
        longest = std::max(longest, line.size());
    }
    // Catches an empty list as well as lines that are all empty; a line of spaces passes and draws
    // no strokes.
    if (longest == 0) {
        error = "there is no text to draw";
        return false;
    }
    const int32_t rows = bottom - top + 1;
    const int32_t widest = lineWidth(longest);
    const int32_t width = widest * scale + 2 * border;
    // Two lines of seven rows at scale 2 with border 1 give (2 * 9 - 2) * 2 + 2 = 34 rows.
    const int32_t height = (int32_t(lines.size()) * (rows + kLineGap) - kLineGap) * scale + 2 * border;
    // Strokes first, in font pixels scaled up.
    std::vector<std::string> strokes(size_t(height), std::string(size_t(width), '.'));
    for (size_t n = 0; n < glyphs.size(); ++n) {
        // Centres the line, halving before scaling to stay on the font's pixel grid: two
        // characters under three at scale 2 with border 1 start at 1 + (17 - 11) / 2 * 2 = 7.
        const int32_t left = border + (widest - lineWidth(glyphs[n].size())) / 2 * scale;
        const int32_t lineTop = border + int32_t(n) * (rows + kLineGap) * scale;
        for (size_t k = 0; k < glyphs[n].size(); ++k)
            for (int32_t row = 0; row < rows; ++row)
                for (int32_t column = 0; column < PixelGlyph::kWidth; ++column) {
                    if (!glyphs[n][k]->Inked(column, top + row))
                        continue;
                    const int32_t x = left + (int32_t(k) * (PixelGlyph::kWidth + kGlyphGap) + column) * scale;
                    const int32_t y = lineTop + row * scale;
                    // Replaces as many characters as it removes, so each row keeps its width.
                    for (int32_t dy = 0; dy < scale; ++dy)
                        strokes[size_t(y + dy)].replace(size_t(x), size_t(scale), size_t(scale), '#');
                }
    }
    // The rim: every clear pixel within the border's reach of a stroke.
    picture = strokes;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            if (strokes[size_t(y)][size_t(x)] == '#')
                continue;
            bool near = false;
            for (int32_t dy = -border; dy <= border && !near; ++dy)
                for (int32_t dx = -border; dx <= border && !near; ++dx) {
                    const int32_t sx = x + dx, sy = y + dy;
                    // The bounds tests must precede the lookup, since the reach runs past the
                    // picture's edges.
                    near = sx >= 0 && sy >= 0 && sx < width && sy < height && strokes[size_t(sy)][size_t(sx)] == '#';
                }
            if (near)
                picture[size_t(y)][size_t(x)] = 'o';
        }
    return true;
}

} // namespace FontTool
