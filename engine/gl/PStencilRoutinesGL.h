#pragma once

#include <cstdint>

#include "engine/gl/PGLDeviceFacts.h"

namespace Quelm::PRendering {

class PShaderPassStateGL;

// The three ways stencil state reaches GL, and the one that does nothing on a device with none of them. Mode 1
// uses the front side for both faces, mode 2 each side for its face, any other mode turns the test off.
void applyStencilSeparate(const PShaderPassStateGL& state);
void applyStencilTwoSide(const PShaderPassStateGL& state);
void applyStencilATI(const PShaderPassStateGL& state);
void applyStencilNone(const PShaderPassStateGL& state);

// The routine for the loaded entry points: separate stencil, else EXT two-side, else ATI, else none.
PGLDeviceFacts::StencilRoutine chooseStencilRoutine();

// Applies the state's stencil groups with the device's chosen routine.
inline void applyStencil(const PShaderPassStateGL& state)
{
    if (PGLDeviceFacts::StencilRoutine routine = glDeviceFacts().m_applyStencil)
        routine(state);
}

// Texture units 0 to 7 replace their coordinates on point sprites where the mask has their bit; nothing
// without glActiveTexture.
void applyPointSpriteMask(uint32_t mask);

} // namespace Quelm::PRendering
