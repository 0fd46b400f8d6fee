#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace FontTool {

// Lines of text in the pixel font (PixelFontGlyphs) as a picture, its rows top first: '#' a stroke, 'o' within
// `border` pixels of one (a rim that keeps the strokes apart from whatever lies under them), '.' clear. Each font
// pixel is `scale` picture pixels; glyphs stand a font pixel apart and lines two, each line centred on the widest
// (an odd font pixel to its right); every line spans the rows any glyph of the text inks, at least a capital's,
// and the border's width is left round the whole so that no rim is cut. False with a message for no line or only
// empty ones, a character the font lacks, a scale outside 1..16 or a border outside 0..4.
bool PixelTextPicture(const std::vector<std::u16string>& lines, int32_t scale, int32_t border,
                      std::vector<std::string>& picture, std::string& error);

} // namespace FontTool
