#pragma once

#include "engine/core/base/PResult.h"

namespace Quelm::PRendering {
class PRenderer;
class PTexture2D;
} // namespace Quelm::PRendering

// The copy of the window's image into a texture (the screen-save built-in's).
class BackBufferCapture {
public:
    // Waits for the render thread, reads the current viewport as RGB and writes it into the texture's next slot,
    // alpha 255, row by row in the order the device gives them; that slot becomes current. The device's error
    // when the capture size cannot be read; a texture smaller than the window gets the part that fits; a failed mapping or allocation leaves the texture unchanged.
    static Quelm::PResult Capture(Quelm::PRendering::PRenderer& renderer, Quelm::PRendering::PTexture2D& texture);
};
