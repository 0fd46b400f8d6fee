#pragma once

#include <cstdint>

#include "engine/gl/PDrawContext.h"
#include "engine/gl/PShaderPassStateGL.h"

namespace Quelm::PRendering {

// The render state that holds outside passes: a pass state and the depth bounds. The render interface's
// setters keep it equal to what they last sent to GL; passes restore from it what they changed.
class PDefaultRenderStateGL : public PShaderPassStateGL {
public:
    uint8_t m_depthBoundsEnable = 1;
    float m_depthBoundsMinimum = 0.0f;
    float m_depthBoundsMaximum = 1.0f;
};

// Plain storage rather than a function-local object: the restore rule reads it for every pass. Built before the
// program's entry point, as the pass-state constructor leaves it.
extern PDefaultRenderStateGL g_defaultRenderState;
inline PDefaultRenderStateGL& defaultRenderState() { return g_defaultRenderState; }

// The restore rule: states the previous pass set and this one does not go back to their defaults, then the
// pass's own states are sent, and the context remembers which.
inline void applyRenderState(PDrawContext& context, const PShaderPassStateGL& state);
// Puts back every state the last pass set; the render thread calls it at the end of each range.
void restoreDefaultRenderState(PDrawContext& context);

inline void applyRenderState(PDrawContext& context, const PShaderPassStateGL& state)
{
    const uint32_t important = state.m_importantState;
    defaultRenderState().apply(context.m_changedStateMask & ~important);
    state.apply(important);
    context.m_changedStateMask = important;
}

} // namespace Quelm::PRendering
