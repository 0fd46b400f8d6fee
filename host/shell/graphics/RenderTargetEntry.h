#pragma once

namespace Quelm {
class PCamera;
namespace PRendering {
struct PRenderTargetBinding;
}
} // namespace Quelm

// One entry of the application's render-target stack: the target (null: the window's back buffer), the camera
// drawn with, whether a renderer pass is open on it, and a clear that waits for the next pass.
struct RenderTargetEntry {
    const Quelm::PRendering::PRenderTargetBinding* binding = nullptr;
    Quelm::PCamera* camera = nullptr;
    bool passOpen = false;
    bool clearPending = false;
    float clearRed = 0.0f;
    float clearGreen = 0.0f;
    float clearBlue = 0.0f;
    float clearAlpha = 0.0f;
};
