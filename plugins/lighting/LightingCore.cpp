/*
 * Drives the lights of a lighting library so that they move between two colours over time.
 * AlienInitialize loads the library, lists its lights, sets the first colour pair and starts the
 * caller's thread, which then runs ColorThreadTick. Each tick turns the elapsed time into a
 * weight, mixes the pair in Lab space and sends the result to every listed light. The mutex lets
 * SetColorPair run beside the ticks. The list of lights and the function pointers change outside
 * it, so the colour thread must have ended before release or unload.
 */
#include "plugins/lighting/LightingCore.h"

#include <SFML/System/Lock.hpp>

#include <charconv>
#include <cmath>
#include <string>

namespace Lighting {

namespace {

constexpr HsvColor kPink{302, 240, 240};
constexpr HsvColor kCyan{188, 240, 240};

LabColor toLab(HsvColor color)
{
    const RgbColor rgb = HsvToRgb(color);
    return RgbToLab(rgb.red, rgb.green, rgb.blue);
}

template <typename Function>
void resolve(LightFxProvider& provider, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(provider.symbol(name));
}

} // namespace

LightingCore::LightingCore(LightFxProvider& provider, LightingClock& clock, MessageSink write)
    : m_provider(provider), m_clock(clock), m_write(std::move(write))
{
}

// A failed set-up returns before the pair, the running flag or the thread is touched, so the call
// can simply be repeated.
double LightingCore::AlienInitialize(const std::function<void()>& startColorThread)
{
    if (m_running.load())
        return 1.0;
    if (!m_initialized)
        InitializeLightFx();
    if (!m_initialized)
        return 0.0;
    SetColorPair(AnimationMode::Pulse, kPink, kCyan);
    // Raised before the thread starts: a loop that tests running() first would otherwise end at
    // once.
    m_running.store(true);
    startColorThread();
    return 1.0;
}

double LightingCore::AlienRelease(const std::function<void()>& waitForColorThread)
{
    // The flag must drop before the wait, or the loop being waited for would go on; the library is
    // released only when no tick can still call it.
    m_running.store(false);
    waitForColorThread();
    releaseLightFx();
    return 0.0;
}

void LightingCore::SetColorPair(AnimationMode mode, HsvColor a, HsvColor b)
{
    // Converted before locking, so a tick waits only for the three stores and never sees a new
    // mode with old colours.
    const LabColor labA = toLab(a);
    const LabColor labB = toLab(b);
    sf::Lock lock(m_mutex);
    m_mode = mode;
    m_colorA = labA;
    m_colorB = labB;
}

bool LightingCore::loadLightFx()
{
    // A retry after a failed initialisation keeps the library it already holds.
    if (m_loaded)
        return true;
    if (!m_provider.open()) {
        m_write("Failed to load LightFX.dll.\n");
        return false;
    }
    Functions& f = m_functions;
    resolve(m_provider, "LFX_Initialize", f.initialize);
    resolve(m_provider, "LFX_Release", f.release);
    resolve(m_provider, "LFX_Reset", f.reset);
    resolve(m_provider, "LFX_Update", f.update);
    resolve(m_provider, "LFX_GetNumDevices", f.getNumDevices);
    resolve(m_provider, "LFX_GetDeviceDescription", f.getDeviceDescription);
    resolve(m_provider, "LFX_GetNumLights", f.getNumLights);
    resolve(m_provider, "LFX_GetLightDescription", f.getLightDescription);
    resolve(m_provider, "LFX_SetLightColor", f.setLightColor);
    resolve(m_provider, "LFX_GetLightColor", f.getLightColor); // never called, so it may be missing
    // A library without one of the functions we call counts as missing, instead of being called through null.
    if (!f.initialize || !f.release || !f.reset || !f.update || !f.getNumDevices || !f.getDeviceDescription ||
        !f.getNumLights || !f.getLightDescription || !f.setLightColor) {
        // The pointers lead into the library about to be closed; null ones make ColorThreadTick
        // and releaseLightFx do nothing.
        m_functions = {};
        m_provider.close();
        m_write("Failed to load LightFX.dll.\n");
        return false;
    }
    m_loaded = true;
    return true;
}

void LightingCore::InitializeLightFx()
{
    if (!loadLightFx())
        return;
    // On failure the library stays loaded, so the next attempt starts again from this call.
    const LightFxResult result = m_functions.initialize();
    if (result == kLightFxNoDevices) {
        m_write("There is not AlienFX device available.\n");
        return;
    }
    if (result != kLightFxSuccess) {
        m_write("There was an error initializing the AlienFX device.\n");
        return;
    }
    m_initialized = true;
    m_functions.reset();

    // Found afresh on every set-up: appending to an earlier list would colour each light twice per tick.
    m_lights.clear();
    std::uint32_t deviceCount = 0;
    m_functions.getNumDevices(&deviceCount);
    for (std::uint32_t device = 0; device < deviceCount; ++device) {
        char description[255];
        std::uint8_t type = 0;
        m_functions.getDeviceDescription(device, description, sizeof description, &type);
        std::uint32_t lightCount = 0;
        m_functions.getNumLights(device, &lightCount);
        for (std::uint32_t light = 0; light < lightCount; ++light) {
            // Lights without a readable description are left out. Two devices with 2 and 1
            // readable lights give {0,0}, {0,1}, {1,0}.
            if (m_functions.getLightDescription(device, light, description, sizeof description) == kLightFxSuccess)
                m_lights.push_back({device, light});
        }
    }
    m_functions.update();

    {
        sf::Lock lock(m_mutex);
        // Started once only: a set-up after a release keeps the first origin, so elapsed time runs
        // on.
        if (!m_timerStarted) {
            m_timerStarted = true;
            m_startMilliseconds = m_clock.processMilliseconds();
            m_startCalendarSeconds = m_clock.calendarSeconds();
        }
    }
    PrintElapsedTime();
}

double LightingCore::elapsedSeconds()
{
    // ColorThreadTick already holds this mutex when it calls here; that works because sf::Mutex is
    // recursive.
    sf::Lock lock(m_mutex);
    if (!m_timerStarted)
        return 0.0;
    const std::int64_t calendar = m_clock.calendarSeconds() - m_startCalendarSeconds;
    // The calendar difference only picks the clock: below 3600 the process clock gives fractions,
    // such as 1250 ms as 1.25. A calendar set back gives a negative difference and also lands
    // here.
    if (calendar < 3600)
        return double(m_clock.processMilliseconds() - m_startMilliseconds) / 1000.0;
    return double(calendar);
}

void LightingCore::PrintElapsedTime()
{
    char number[64];
    // to_chars writes no terminating null, so the returned end pointer bounds the text; 1.5
    // becomes "1.50" in any locale.
    const auto end = std::to_chars(number, number + sizeof number, elapsedSeconds(), std::chars_format::fixed, 2).ptr;
    m_write("Elapsed time [" + std::string(number, end) + "] seconds\n");
}

double LightingCore::weight(AnimationMode mode, double seconds)
{
    // One pulse takes 4 seconds: the weight is 0.5 at 0 s, 1 at 1 s, 0.5 at 2 s and 0 at 3 s.
    if (mode == AnimationMode::Pulse)
        return 0.5 + 0.5 * std::sin(seconds * 0.5 * 3.14159265359);
    // A third of a second each; the timer is at most days long, so the count fits.
    const auto thirds = std::int64_t(seconds * 3.0);
    // At 0.5 s the count is 1, giving colour B; at 0.7 s it is 2, giving colour A.
    return double(thirds % 2);
}

void LightingCore::ColorThreadTick()
{
    sf::Lock lock(m_mutex);
    // Null before the library is loaded and after unload, when a tick has nothing to call.
    if (!m_functions.setLightColor || !m_functions.update)
        return;
    const double w = weight(m_mode, elapsedSeconds());
    const RgbColor rgb = LabToRgb((1.0 - w) * m_colorA.L + w * m_colorB.L, (1.0 - w) * m_colorA.a + w * m_colorB.a,
                                  (1.0 - w) * m_colorA.b + w * m_colorB.b);
    const LightFxColor color{rgb.red, rgb.green, rgb.blue, 255};
    for (const LightAddress& address : m_lights)
        m_functions.setLightColor(address.device, address.light, &color);
    m_functions.update();
}

void LightingCore::releaseLightFx()
{
    // After a successful release the library stays loaded, so the next AlienInitialize sets it up
    // again without reopening it. A failed release keeps it marked as initialised.
    if (m_functions.release && m_functions.release() == kLightFxSuccess)
        m_initialized = false;
}

void LightingCore::unload()
{
    m_running.store(false);
    // Release needs the function pointers, so it comes before they are cleared, and closing the
    // library comes last.
    releaseLightFx();
    m_functions = {};
    if (m_loaded)
        m_provider.close();
    m_loaded = false;
    m_lights.clear();
    m_lights.shrink_to_fit();
}

AnimationMode LightingCore::mode()
{
    sf::Lock lock(m_mutex);
    return m_mode;
}

LabColor LightingCore::colorA()
{
    sf::Lock lock(m_mutex);
    return m_colorA;
}

LabColor LightingCore::colorB()
{
    sf::Lock lock(m_mutex);
    return m_colorB;
}

} // namespace Lighting
