#pragma once

#include <SFML/System/Mutex.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/lightfx/LightFxApi.h"
#include "plugins/lighting/ColorConversions.h"
#include "plugins/lighting/LightFxProvider.h"
#include "plugins/lighting/LightingClock.h"

namespace Lighting {

enum class AnimationMode { Pulse, Blink };

struct LightAddress {
    std::uint32_t device;
    std::uint32_t light;
    bool operator==(const LightAddress&) const = default;
};

// The lighting plug-in's state and operations, without its thread: the caller runs the ticks (the plug-in from
// its colour thread, tests directly) and starts and joins the thread through the callbacks it passes.
class LightingCore {
public:
    // Receives each message with its line end.
    using MessageSink = std::function<void(std::string_view)>;

    LightingCore(LightFxProvider& provider, LightingClock& clock, MessageSink write);
    LightingCore(const LightingCore&) = delete;
    LightingCore& operator=(const LightingCore&) = delete;

    // 1.0 when the colour thread already runs (nothing changes) or has been started through startColorThread;
    // 0.0 when the lighting library cannot be set up.
    double AlienInitialize(const std::function<void()>& startColorThread);
    // Stops the colour thread (waitForColorThread joins it), then releases the lighting library. 0.0.
    double AlienRelease(const std::function<void()>& waitForColorThread);
    void SetColorPair(AnimationMode mode, HsvColor a, HsvColor b);
    // One round of the colour loop: every light gets the blend of this moment, then one update.
    void ColorThreadTick();
    bool running() const { return m_running.load(); }
    // Tells the colour loop to end after its current tick.
    void stopRunning() { m_running.store(false); }
    // What unloading the plug-in does once the colour thread has ended: release and close the lighting library.
    void unload();

    // The timer's reading in seconds: 0 before it starts, whole calendar seconds from an hour on.
    double elapsedSeconds();
    // The blend weight of colour B at t seconds.
    static double weight(AnimationMode mode, double seconds);

    // For tests.
    std::vector<LightAddress> lights() const { return m_lights; }
    bool lightFxInitialized() const { return m_initialized; }
    AnimationMode mode();
    LabColor colorA();
    LabColor colorB();

private:
    struct Functions {
        LightFxInitializeFunction initialize = nullptr;
        LightFxReleaseFunction release = nullptr;
        LightFxResetFunction reset = nullptr;
        LightFxUpdateFunction update = nullptr;
        LightFxGetNumDevicesFunction getNumDevices = nullptr;
        LightFxGetDeviceDescriptionFunction getDeviceDescription = nullptr;
        LightFxGetNumLightsFunction getNumLights = nullptr;
        LightFxGetLightDescriptionFunction getLightDescription = nullptr;
        LightFxSetLightColorFunction setLightColor = nullptr;
        LightFxGetLightColorFunction getLightColor = nullptr;
    };

    void InitializeLightFx();
    bool loadLightFx();
    void PrintElapsedTime();
    void releaseLightFx();

    LightFxProvider& m_provider;
    LightingClock& m_clock;
    MessageSink m_write;

    bool m_loaded = false;
    Functions m_functions;
    bool m_initialized = false;
    std::vector<LightAddress> m_lights;
    std::atomic<bool> m_running{false};
    bool m_timerStarted = false;
    std::int64_t m_startMilliseconds = 0;
    std::int64_t m_startCalendarSeconds = 0;
    AnimationMode m_mode = AnimationMode::Pulse;
    LabColor m_colorA{0.0, 0.0, 0.0};
    LabColor m_colorB{0.0, 0.0, 0.0};
    // Guards the pair, the mode, the timer and the lighting calls of a tick.
    sf::Mutex m_mutex;
};

} // namespace Lighting
