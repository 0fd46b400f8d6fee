/*
 * Builds and blends colours through GMLColour; only the blend amount is adjusted here.
 */
#include "gml/builtins/values/GMLColours.h"

#include "engine/core/base/PNumbers.h"

namespace gml {

GMLColour make_color_rgb(int red, int green, int blue)
{
    return GMLColour(red, green, blue);
}

GMLColour make_color_hsv(int hue, int saturation, int value)
{
    GMLColour colour;
    return GMLColour::FromHSV255(colour, hue, saturation, value);
}

GMLColour merge_color(const GMLColour& c1, const GMLColour& c2, double amount)
{
    // This test must precede the clamp to 1, which would otherwise catch 2.25 and give 1 instead
    // of 0.25. Exactly 2.0 becomes 0, which is c1.
    if (amount >= 2.0)
        amount -= Quelm::truncateToInt32(amount);
    else if (amount <= -2.0)
        amount += Quelm::truncateToInt32(amount); // kept as the game has it: moves further below 0 (-2.5 gives -4.5)
    else if (amount > 1.0)
        amount = 1.0;
    GMLColour result;
    return c1.Lerp(result, c2, amount);
}

} // namespace gml
