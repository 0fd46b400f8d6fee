#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/framework/PApplication.h"
#include "engine/gl/PRenderTargetBinding.h"
#include "host/shell/app/ApplicationWorld.h"
#include "host/shell/graphics/EngineStackRenderer.h"
#include "host/shell/app/FrameLimiter.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/app/GameFrame.h"
#include "host/shell/app/GameFrameHost.h"
#include "host/shell/app/Letterbox.h"
#include "host/shell/graphics/RenderTargetStack.h"

class AssetArchive;
class CSplashScreen;
class ClusterManager;
class EngineScreenIconRenderer;
class GMKDataManager;
class ScreenIcon;
class GameConfig;
class LeaderboardQueue;
class LeaderboardService;
class LocalizationTable;
class SoundManager;
class TextFileSlots;

namespace Quelm::PRendering {
class PRenderTarget;
class PTexture2D;
} // namespace Quelm::PRendering

// The game's one application: it installs the host's diagnostics and reads the settings when it is made (before
// the framework's entry runs), renders the game into a 16:9 internal image that it letterboxes into the window,
// and keeps the render-target stack all host drawing goes through. Main thread only, except where noted.
class Application : public Quelm::PFramework::PApplication, private GameFrameHost {
public:
    static constexpr const char* kName = "Tarvock Zelbo";
    static constexpr const char* kSettingsFile = "tarvock.cfg";
    static constexpr const char* kArchiveFile = "TarvockZelbo_GL.wad";
    static constexpr const char* kLocalizationFile = "tarvock_localization.bin";

    Application();
    ~Application() override;

    Quelm::PResult initApplication(char** argv, int32_t argc) override;
    Quelm::PResult initScene() override;
    Quelm::PResult animate() override;
    Quelm::PResult render() override;
    Quelm::PResult resize() override;
    Quelm::PResult exitApplication() override;
    // The window lost the focus: the game frame pauses the level at its next frame.
    void focusLost() override { m_frame.RequestPause(); }

    // The internal image's size and the rectangle it is shown in, from the window's size. A window with a zero
    // side keeps the previous letterbox.
    void UpdateLetterbox();
    // Holds the frame to n per second on the framework's clock; a script with a fixed time step runs its game
    // frames (past the splash) without waiting, since their time does not come from the clock.
    void LimitFrameRate(int32_t framesPerSecond);

    int32_t GetInternalWidth() const { return m_letterbox.internalWidth; }
    int32_t GetInternalHeight() const { return m_letterbox.internalHeight; }
    float GetRenderScale() const { return 1.0f; }
    const Letterbox& GetLetterbox() const { return m_letterbox; }
    // Polled by long loads on other threads to stop early.
    bool IsQuitting() const { return m_quitting; }
    bool HasExited() const override { return m_exited; }

    // The render-target stack (see RenderTargetStack).
    void PushViewport(int32_t x, int32_t y, int32_t width, int32_t height) { m_stack.PushViewport(x, y, width, height); }
    void PopViewport() { m_stack.PopViewport(); }
    void PushRenderTarget(const Quelm::PRendering::PRenderTargetBinding* binding, Quelm::PCamera* camera,
                          const ViewportRect& viewport)
    {
        m_stack.PushRenderTarget(binding, camera, viewport);
    }
    void PopRenderTarget() { m_stack.PopRenderTarget(); }
    Quelm::PResult BeginRenderPass() { return m_stack.BeginRenderPass(); }
    Quelm::PResult EnsureRenderPass() { return m_stack.EnsureRenderPass(); }
    void SetClearColour(float red, float green, float blue, float alpha)
    {
        m_stack.SetClearColour(red, green, blue, alpha);
    }
    Quelm::PResult ClearRenderTarget() { return m_stack.ClearRenderTarget(); }
    void QueueVertexDataUnmap(const RenderTargetStack::Mapping& mapping, Quelm::PGeometry::PDataBlockGL* block)
    {
        m_stack.QueueVertexDataUnmap(mapping, block);
    }
    void QueueIndexDataUnmap(const RenderTargetStack::Mapping& mapping, Quelm::PGeometry::PIndexDataBlockGL* block)
    {
        m_stack.QueueIndexDataUnmap(mapping, block);
    }
    void FlushQueuedUnmaps() { m_stack.FlushQueuedUnmaps(); }
    RenderTargetStack& GetRenderTargetStack() { return m_stack; }
    // Copies the window's current viewport into the texture's next slot (RGB, alpha 255), which becomes current.
    Quelm::PResult CaptureBackBuffer(Quelm::PRendering::PTexture2D* texture);

    FrameScratch* GetFrameScratch() { return m_frameScratch.get(); }
    Quelm::PCameraOrthographic& GetGameCamera() { return m_gameCamera; }
    Quelm::PCameraOrthographic& GetScreenCamera() { return m_screenCamera; }
    const Quelm::PRendering::PRenderTargetBinding* GetImageBinding() const { return m_imageBinding.get(); }
    Quelm::PRendering::PTexture2D* GetImageTexture() const { return m_imageTexture.get(); }
    GameConfig* GetConfig() const { return m_config.get(); }
    // Once the screen's size is known (0 when unknown), before the window opens: a window size from the settings
    // file larger than the screen is dropped with a message, and the window opens as without one.
    void FitWindowToScreen(int32_t screenWidth, int32_t screenHeight);
    // No window could be made as the settings ask: the settings take the default window, with a message naming
    // the settings file; false when they already were that window.
    bool UseDefaultWindow();
    AssetArchive* GetArchive() const { return m_archive.get(); }
    // Null until made; published with release order because the loading thread makes it while the main thread
    // already animates.
    SoundManager* GetSoundManager() const { return m_soundManager.load(std::memory_order_acquire); }
    LeaderboardQueue* GetLeaderboardQueue() const { return m_leaderboardQueue.get(); }
    // Null before initApplication and after exitApplication.
    ClusterManager* GetClusterManager() const { return m_clusterManager.get(); }

    // How initApplication makes the world's drawing (see ApplicationWorld); set by the program's entry before the
    // framework's entry runs. Without one there is no world.
    using WorldMaker = std::function<std::unique_ptr<ApplicationWorld>(Application&)>;
    void SetWorldMaker(WorldMaker maker) { m_worldMaker = std::move(maker); }
    // Null before initApplication and after exitApplication.
    ApplicationWorld* GetWorld() const { return m_world.get(); }
    // The frame's start for the sprites: the batch's pool half and texture binding reset, then the queued
    // dynamic-sprite removals. Nothing without a world.
    void ResetSpriteFrame();
    void ProcessSpriteRemovals();
    // The screen icons' renderer and the save device's icon "AssetScripts/<name>.qvx", whose cluster goes with it;
    // made on the loading thread under the render-context lock. The icon fills the saving indicator's draw.
    ScreenIcon* CreateSavingIcon(const char* name, float framesPerSecond);
    void DestroySavingIcon();
    EngineScreenIconRenderer* GetScreenIconRenderer() const { return m_iconRenderer.get(); }

    // The loading thread's work: the achievements, the managers, the data tables, fonts and sounds, the GML
    // simulation and the first room, each step after its line on the standard output. Every step is skipped once
    // the application quits; loading is done at the end either way.
    void RunLoadingSequence();
    bool IsLoadingDone() const override { return m_loadingDone.load(std::memory_order_acquire); }
    // Null until the loading sequence has made it.
    GMKDataManager* GetGMKDataManager() const { return m_data.get(); }
    LocalizationTable* GetLocalization() const { return m_localization.get(); }
    // How the loading sequence connects the program tables (the event lookup, the resource constants, the room
    // creation code's texts) to the data and the localisation; set by the program's entry, which links them.
    using TablesInstaller = std::function<void(const GMKDataManager* data, const LocalizationTable* texts)>;
    void SetTablesInstaller(TablesInstaller installer) { m_tablesInstaller = std::move(installer); }
    // Runs inside the frame: a requested restart or end of the game.
    void ProcessRestartAndEnd() { m_frame.ProcessRestartAndEnd(); }
    // Keeps the pointer inside the window in rooms that pause; nothing yet (see the source).
    void UpdateCursorClip(int32_t roomIndex) override;

private:
    // GameFrameHost
    bool IsSplashDone() const override;
    int32_t GetWindowWidth() const override;
    int32_t GetWindowHeight() const override;
    const Letterbox& GetFrameLetterbox() const override { return m_letterbox; }
    void UseScreenCamera() override;
    void UpdateGameCameraMatrices() override { m_gameCamera.updateMatrices(); }
    void UpdateScreenCameraMatrices() override { m_screenCamera.updateMatrices(); }
    Quelm::PCamera* GetGameCameraForFrame() override { return &m_gameCamera; }
    const Quelm::PRendering::PRenderTargetBinding* GetImageBindingForFrame() const override
    {
        return m_imageBinding.get();
    }
    Quelm::PRendering::PTexture2D* GetImageTextureForFrame() const override { return m_imageTexture.get(); }
    void SetPassType(const char* name) override;
    Quelm::PResult ClearDepthStencilTarget() override;
    void DrawSplash() override;
    void DrawSaveIcon() override;
    bool IsQuitRequested() const override { return isQuitRequested(); }
    void RequestQuit() override { setQuitRequested(true); }
    void LimitFrame() override { LimitFrameRate(GameFrame::kFramesPerSecond); }
    void SwitchFrameScratch() override;
    bool IsViewVisible(int32_t roomIndex, int32_t view) const override;
    void StopAllSounds() override;
    uint32_t GetTickCount() const override;

    // The loading thread's entry work: the save device, the achievements' start, the sequence.
    void RunLoadingThread();

    Quelm::PCameraOrthographic m_gameCamera;
    Quelm::PCameraOrthographic m_screenCamera;
    EngineStackRenderer m_stackRenderer;
    RenderTargetStack m_stack;
    FrameLimiter m_limiter;
    Letterbox m_letterbox;
    std::unique_ptr<AssetArchive> m_archive;
    std::unique_ptr<GameConfig> m_config;
    std::unique_ptr<FrameScratch> m_frameScratch;
    std::unique_ptr<ClusterManager> m_clusterManager;
    std::unique_ptr<TextFileSlots> m_textFileSlots;
    std::unique_ptr<LeaderboardService> m_leaderboardService;
    std::unique_ptr<LeaderboardQueue> m_leaderboardQueue;
    std::unique_ptr<LocalizationTable> m_localization;
    std::atomic<SoundManager*> m_soundManager{nullptr};
    std::unique_ptr<Quelm::PRendering::PTexture2D> m_imageTexture;
    std::unique_ptr<Quelm::PRendering::PRenderTarget> m_imageTarget;
    std::unique_ptr<Quelm::PRendering::PRenderTargetBinding> m_imageBinding;
    // Written by the main thread and read by the loading thread, and the other way round.
    std::atomic<bool> m_quitting{false};
    std::atomic<bool> m_loadingDone{false};
    bool m_exited = false;
    WorldMaker m_worldMaker;
    std::unique_ptr<ApplicationWorld> m_world;
    std::unique_ptr<EngineScreenIconRenderer> m_iconRenderer;
    std::unique_ptr<ScreenIcon> m_savingIcon;
    std::unique_ptr<GMKDataManager> m_data;
    TablesInstaller m_tablesInstaller;
    // Written by the loading thread, read by exitApplication after it has been joined.
    bool m_tablesInstalled = false;
    GameFrame m_frame;
};

// The one application, made on first use: main calls this before the framework's entry, so the order of the
// application's construction never depends on static initialisation.
Application& GetApplication();
