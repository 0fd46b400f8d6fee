#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"

namespace Quelm {
class PCamera;
namespace PRendering {
struct PRenderTargetBinding;
}
} // namespace Quelm

// What the render-target stack asks of the renderer: the engine's renderer in the game, a recorder in tests.
class StackRenderer {
public:
    virtual ~StackRenderer() = default;
    virtual void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual void SetScissor(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual void SetColorTarget(const Quelm::PRendering::PRenderTargetBinding* binding) = 0;
    virtual void SetCamera(Quelm::PCamera* camera) = 0;
    virtual void SetClearColor(float red, float green, float blue, float alpha) = 0;
    virtual Quelm::PResult BeginRendering(uint32_t clearFlags) = 0;
    virtual Quelm::PResult EndRendering() = 0;
    // Hands what was recorded to the render thread.
    virtual void Submit() = 0;
};
