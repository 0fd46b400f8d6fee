#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/threads/PThread.h"

class ClusterManager;
class ScreenIcon;
class ScreenIconRenderer;
class SplashImage;

// The start-up splash: a language's full-screen image with the saving animation in its lower right, shown while
// the loading thread runs. The first tick starts the thread; the splash is released on the first tick after the
// thread has ended, and not before 360 frames have been counted on it (frames with a system message showing, or
// before the save device is ready, do not count). While loading goes on, the count starts again every 360
// counted frames. Tick, Draw and Release run on the main thread; the loading thread writes only the loading flag
// and the count, at its end.
class CSplashScreen {
public:
    static constexpr int32_t eScreen_NumberOf = 1;
    static constexpr int32_t kFramesPerScreen = 360;
    static constexpr float kIconFramesPerSecond = 10.0f;

    // What the tick reads of the rest of the program, and what the loading thread runs.
    struct Environment {
        bool (*isMessageShowing)() = nullptr;
        bool (*isSaveDeviceReady)() = nullptr;
        // The loading work (save device, achievements hook, the loading sequence), on the loading thread.
        std::function<void()> loading;
        // When the loading thread cannot be made: the application's loading is over.
        std::function<void()> loadingFailed;
    };

    // Where the saving icon goes over a splash drawn into an internal image of iw x ih: the 1200 x 768 layout's
    // (561, 506) at three times the icon's size, scaled.
    struct IconPlacement {
        int32_t x;
        int32_t y;
        float xScale;
        float yScale;
    };

    // Zeroed and done: nothing is drawn or ticked before Initialize.
    CSplashScreen();
    ~CSplashScreen();
    CSplashScreen(const CSplashScreen&) = delete;
    CSplashScreen& operator=(const CSplashScreen&) = delete;

    void SetEnvironment(Environment environment) { m_environment = std::move(environment); }

    // Makes the language's splash image ("Assets/GL/<name>" of GetSplashImageName) and the saving animation
    // ("savingAnimation", 10 per second, its cluster kept), placed for the internal size; clusters may be null
    // (nothing is loaded). The splash is then not done.
    void Initialize(ClusterManager* clusters, const char* languageName, int32_t internalWidth, int32_t internalHeight);
    void Tick();
    // The current screen's image at the top-left corner, then on screen 0 the saving animation.
    void Draw(ScreenIconRenderer& renderer);
    // Destroys the image and the animation.
    void Release();
    // Sets the loading flag and starts the loading thread (default stack, below-normal priority, named
    // "LoadingThread"). When it cannot be started, the flag is cleared, the count set as the thread would leave it
    // and the environment told, so the splash is released and nobody waits for a loading that never runs.
    bool StartLoadingThread();

    static const char* GetSplashImageName(const char* languageName);
    static IconPlacement PlaceIcon(int32_t internalWidth, int32_t internalHeight);

    bool IsDone() const { return m_done; }
    bool IsLoadingInProgress() const { return m_loadingInProgress.load(std::memory_order_acquire); }
    int32_t GetCountedFrames() const { return m_countedFrames.load(std::memory_order_acquire); }
    int32_t GetCurrentScreen() const { return m_eCurrentScreen; }
    const SplashImage* GetImage() const { return m_screens[0].get(); }
    // Waits for the loading thread when one was started and not yet released (tests).
    void JoinLoadingThread();

private:
    static uint32_t LoadingThreadMain(void* self);

    int32_t m_eCurrentScreen = 0;
    std::unique_ptr<SplashImage> m_screens[eScreen_NumberOf];
    std::atomic<int32_t> m_countedFrames{0};
    std::atomic<bool> m_loadingInProgress{false};
    bool m_done = true;
    Quelm::PThread m_loadingThread;
    std::unique_ptr<ScreenIcon> m_savingIcon;
    int32_t m_internalWidth = 0;
    int32_t m_internalHeight = 0;
    Environment m_environment;
};

// The one splash screen.
CSplashScreen& GetSplashScreen();
