#include "engine/gl/PDefaultRenderStateGL.h"

#include "engine/gl/PDrawContext.h"

namespace Quelm::PRendering {

PDefaultRenderStateGL& defaultRenderState()
{
    static PDefaultRenderStateGL state;
    return state;
}

void applyRenderState(PDrawContext& context, const PShaderPassStateGL& state)
{
    const uint32_t important = state.m_importantState;
    if (const uint32_t restore = context.m_changedStateMask & ~important)
        defaultRenderState().apply(restore);
    state.apply(important);
    context.m_changedStateMask = important;
}

void restoreDefaultRenderState(PDrawContext& context)
{
    if (context.m_changedStateMask == 0)
        return;
    defaultRenderState().apply(context.m_changedStateMask);
    context.m_changedStateMask = 0;
}

} // namespace Quelm::PRendering
