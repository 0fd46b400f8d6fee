/*
 * Holds the default render state and sends from it just the states that the context marks as
 * changed.
 */
#include "engine/gl/PDefaultRenderStateGL.h"

#include "engine/gl/PDrawContext.h"

namespace Quelm::PRendering {

PDefaultRenderStateGL g_defaultRenderState;

void restoreDefaultRenderState(PDrawContext& context)
{
    if (context.m_changedStateMask == 0)
        return;
    defaultRenderState().apply(context.m_changedStateMask);
    // Cleared so that a repeated call sends nothing.
    context.m_changedStateMask = 0;
}

} // namespace Quelm::PRendering
