#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/gl/PRenderTargetBinding.h"
#include "host/shell/app/GameFrameHost.h"
#include "host/shell/app/Letterbox.h"

class GMKDataManager;
namespace Quelm {
class PCameraOrthographic;
}

namespace kit {

class KitScreen;

// The application around the game frame in a headless world: a 1280 x 720 window (settable) with its letterbox, no
// cameras, no splash or save icon, a clock the test sets, and the views that the room's record marks visible
// (as the application answers). A restart or end request is remembered for the test. On a screen, the frame
// draws into the screen's image with the view camera, and its pass types go to the screen's renderer.
class KitFrameHost : public GameFrameHost {
public:
    KitFrameHost();

    void SetData(const GMKDataManager* data) { m_data = data; }
    const Quelm::PRendering::PRenderTargetBinding* GetImageBinding() const;
    // The screen the frames draw on and the camera of their image (null, null: none).
    void SetScreen(KitScreen* screen, Quelm::PCameraOrthographic* camera)
    {
        m_screen = screen;
        m_camera = camera;
    }

    bool IsSplashDone() const override { return true; }
    bool IsLoadingDone() const override { return true; }
    bool HasExited() const override { return false; }
    int32_t GetWindowWidth() const override { return m_windowWidth; }
    int32_t GetWindowHeight() const override { return m_windowHeight; }
    // Another window size (the letterbox stays the 1280 x 720 one's): for the built-ins that map window pixels.
    void SetWindowSize(int32_t width, int32_t height)
    {
        m_windowWidth = width;
        m_windowHeight = height;
    }
    const Letterbox& GetFrameLetterbox() const override { return m_letterbox; }
    void UseScreenCamera() override {}
    void UpdateGameCameraMatrices() override;
    void UpdateScreenCameraMatrices() override {}
    Quelm::PCamera* GetGameCameraForFrame() override;
    const Quelm::PRendering::PRenderTargetBinding* GetImageBindingForFrame() const override
    {
        return GetImageBinding();
    }
    Quelm::PRendering::PTexture2D* GetImageTextureForFrame() const override { return nullptr; }
    void SetPassType(const char* name) override;
    Quelm::PResult ClearDepthStencilTarget() override { return Quelm::PRESULT_OK; }
    void DrawSplash() override {}
    void DrawSaveIcon() override {}
    void UpdateCursorClip(int32_t) override {}
    bool IsQuitRequested() const override { return m_quitRequested; }
    void RequestQuit() override { m_quitRequested = true; }
    void LimitFrame() override {}
    // The program empties the batchers' frame memory at each frame's end; so does the kit's world.
    void SwitchFrameScratch() override
    {
        if (m_scratchSwitcher)
            m_scratchSwitcher();
    }
    bool IsViewVisible(int32_t roomIndex, int32_t view) const override;
    void StopAllSounds() override
    {
        ++m_soundStops;
        if (m_soundStopper)
            m_soundStopper();
    }
    uint32_t GetTickCount() const override { return m_ticks; }

    void SetTickCount(uint32_t ticks) { m_ticks = ticks; }
    // What stopping every sound does (the world's sound manager, through its log).
    void SetSoundStopper(std::function<void()> stopper) { m_soundStopper = std::move(stopper); }
    int32_t GetSoundStopCount() const { return m_soundStops; }
    void SetScratchSwitcher(std::function<void()> switcher) { m_scratchSwitcher = std::move(switcher); }

private:
    Letterbox m_letterbox;
    Quelm::PRendering::PRenderTargetBinding m_image{};
    KitScreen* m_screen = nullptr;
    Quelm::PCameraOrthographic* m_camera = nullptr;
    const GMKDataManager* m_data = nullptr;
    int32_t m_windowWidth = 1280;
    int32_t m_windowHeight = 720;
    bool m_quitRequested = false;
    uint32_t m_ticks = 0;
    int32_t m_soundStops = 0;
    std::function<void()> m_soundStopper;
    std::function<void()> m_scratchSwitcher;
};

} // namespace kit
