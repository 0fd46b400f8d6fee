#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"

struct Letterbox;
namespace Quelm {
class PCamera;
namespace PRendering {
struct PRenderTargetBinding;
class PTexture2D;
} // namespace PRendering
} // namespace Quelm

// What the frame (GameFrame) reads and asks of the application around it: its flags, sizes, cameras, the
// renderer's pass type, the splash and the save device's icon, the cursor clip, the quit request, the frame limit
// and the per-frame scratch. The application in the game, fakes in tests.
class GameFrameHost {
public:
    virtual ~GameFrameHost() = default;

    virtual bool IsSplashDone() const = 0;
    virtual bool IsLoadingDone() const = 0;
    virtual bool HasExited() const = 0;
    virtual int32_t GetWindowWidth() const = 0;
    virtual int32_t GetWindowHeight() const = 0;
    virtual const Letterbox& GetFrameLetterbox() const = 0;

    // The renderer's camera is the screen camera.
    virtual void UseScreenCamera() = 0;
    virtual void UpdateGameCameraMatrices() = 0;
    virtual void UpdateScreenCameraMatrices() = 0;
    virtual Quelm::PCamera* GetGameCameraForFrame() = 0;
    virtual const Quelm::PRendering::PRenderTargetBinding* GetImageBindingForFrame() const = 0;
    virtual Quelm::PRendering::PTexture2D* GetImageTextureForFrame() const = 0;
    // The renderer's current scene pass type by name ("Opaque", "QV_BlendNormal").
    virtual void SetPassType(const char* name) = 0;
    // The renderer's depth-stencil target set to none; its result ends the game frame.
    virtual Quelm::PResult ClearDepthStencilTarget() = 0;

    virtual void DrawSplash() = 0;
    virtual void DrawSaveIcon() = 0;
    virtual void UpdateCursorClip(int32_t roomIndex) = 0;
    virtual bool IsQuitRequested() const = 0;
    virtual void RequestQuit() = 0;
    virtual void LimitFrame() = 0;
    // The frame scratch's other block becomes current, empty.
    virtual void SwitchFrameScratch() = 0;
    // The room's view i is visible (false without a room record).
    virtual bool IsViewVisible(int32_t roomIndex, int32_t view) const = 0;
    virtual void StopAllSounds() = 0;
    // The platform's monotonic clock in milliseconds, wrapping in 32 bits.
    virtual uint32_t GetTickCount() const = 0;
};
