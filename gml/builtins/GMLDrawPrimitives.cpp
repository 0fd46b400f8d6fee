/*
 * Clears the current render target through two host hooks, narrowing the colour and alpha to
 * floats on the way.
 */
#include "gml/builtins/GMLDrawPrimitives.h"

#include "gml/builtins/GMLDrawPrimitiveHooks.h"
#include "gml/runtime/GMLColour.h"

namespace gml {

int32_t draw_clear_alpha(const GMLColour* colour, double alpha)
{
    if (!colour)
        return 0;
    // The colour goes first, so that the clear that follows uses it; each hook is tested
    // separately.
    const GMLDrawPrimitiveHooks& hooks = DrawPrimitiveHooks();
    if (hooks.setClearColour)
        hooks.setClearColour(float(colour->GetRed()), float(colour->GetGreen()), float(colour->GetBlue()),
                             float(alpha));
    if (hooks.clearRenderTarget)
        hooks.clearRenderTarget();
    return 0;
}

} // namespace gml
