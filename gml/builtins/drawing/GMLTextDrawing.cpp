/*
 * Forwards font, alignment and text calls to the host's hooks, keeping no state here. A call whose
 * hook is unset does nothing.
 */
#include "gml/builtins/drawing/GMLTextDrawing.h"

#include "gml/builtins/drawing/GMLTextMeasureHooks.h"
#include "gml/runtime/values/GMLRecords.h"

namespace gml {

void draw_set_font(const GMLResourceRef* font)
{
    if (!font)
        return;
    // The hook's bool is dropped, so a script is not told when its font index was refused.
    if (auto set = TextMeasureHooks().setFont)
        set(font->GetIndex());
}

void draw_set_halign(int32_t align)
{
    if (auto set = TextMeasureHooks().setHAlign)
        set(align);
}

void draw_set_valign(int32_t align)
{
    if (auto set = TextMeasureHooks().setVAlign)
        set(align);
}

void draw_text(double x, double y, const std::u16string& text)
{
    auto draw = TextMeasureHooks().drawText;
    if (text.empty() || !draw)
        return;
    draw(float(x), float(y), text);
}

void draw_text_transformed(double x, double y, const std::u16string& text, double xscale, double yscale,
                           double angle)
{
    auto draw = TextMeasureHooks().drawTextTransformed;
    // The sign test is made on the doubles, before narrowing; a scale of -0.5 on either axis drops
    // the whole text.
    if (text.empty() || xscale < 0.0 || yscale < 0.0 || !draw)
        return;
    draw(float(x), float(y), text, float(xscale), float(yscale), float(angle));
}

} // namespace gml
