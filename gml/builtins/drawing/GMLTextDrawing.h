#pragma once

#include <cstdint>
#include <string>

namespace gml {

class GMLResourceRef;

// Text drawing: the current font and alignments, and strings drawn plain or scaled and rotated. The host's font
// manager keeps the font and alignments and draws in the shape manager's current colour and alpha
// (GMLTextMeasureHooks). Without a font nothing is drawn.

// The font of the reference's index through the font remap. A null reference or an index the remap does not know
// keeps the current font.
void draw_set_font(const GMLResourceRef* font);
// Stored unchanged: horizontal 1 or 4 centres and 2 right-aligns, vertical 1 or 4 middles and 5 bottom-aligns;
// any other value lays out left (top).
void draw_set_halign(int32_t align);
void draw_set_valign(int32_t align);
// An empty string draws nothing. A coordinate whose fraction is exactly .5 moves to the next whole pixel
// (12.5 to 13; -12.5 stays).
void draw_text(double x, double y, const std::u16string& text);
// Scaled, then rotated by angle degrees about (x, y). A negative scale or an empty string draws nothing; a scale
// of 0 is drawn.
void draw_text_transformed(double x, double y, const std::u16string& text, double xscale, double yscale,
                           double angle);

} // namespace gml
