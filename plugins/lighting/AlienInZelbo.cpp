// The plug-in's five exports over one process-wide LightingCore, and its colour thread.

#include <SFML/System/Sleep.hpp>
#include <SFML/System/Thread.hpp>

#include <cstdio>

#include "plugins/lighting/LightFxLibrary.h"
#include "plugins/lighting/LightingCore.h"
#include "plugins/lighting/SystemLightingClock.h"

extern "C" {
extern void* __dso_handle;
int __cxa_atexit(void (*function)(void*), void* argument, void* dso);
}

using namespace Lighting;

namespace {

void ColorThreadMain();

void writeToStandardOutput(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

struct PluginState {
    // The lighting library lives beside the plug-in, wherever the plug-in was loaded from.
    LightFxLibrary library{LightFxLibrary::folderOf(reinterpret_cast<const void*>(&writeToStandardOutput))};
    SystemLightingClock clock;
    LightingCore core{library, clock, writeToStandardOutput};
    sf::Thread thread{&ColorThreadMain};
    bool exitHandlerRegistered = false;

    // Unloading never waits for a loop that nobody told to end, and no tick runs against a released library.
    ~PluginState()
    {
        stop();
        core.unload();
    }
    void stop()
    {
        core.stopRunning();
        thread.wait();
    }
};

PluginState g_state;

void ColorThreadMain()
{
    while (g_state.core.running()) {
        g_state.core.ColorThreadTick();
        sf::sleep(sf::seconds(0.05f));
    }
}

// exit() leaves the colour thread running while static objects are destroyed; this handler, registered after
// everything the thread uses was loaded, ends it before any of that goes.
void stopAtExit(void*) { g_state.stop(); }

void startColorThread()
{
    if (!g_state.exitHandlerRegistered) {
        g_state.exitHandlerRegistered = true;
        // Tied to this library, as a static destructor is, so that unloading it first also drops the handler;
        // a sanitizer's own atexit would keep it and call into the unloaded code at exit.
        __cxa_atexit(&stopAtExit, nullptr, &__dso_handle);
    }
    g_state.thread.launch();
}

} // namespace

extern "C" {

double AlienInitialize() { return g_state.core.AlienInitialize(&startColorThread); }

double AlienRelease()
{
    return g_state.core.AlienRelease([] { g_state.thread.wait(); });
}

double AlienRotatePink()
{
    g_state.core.SetColorPair(AnimationMode::Pulse, {302, 240, 240}, {188, 240, 240});
    return 0.0;
}

double AlienRotateYellow()
{
    g_state.core.SetColorPair(AnimationMode::Pulse, {60, 240, 240}, {60, 0, 240});
    return 0.0;
}

double DeathBlink()
{
    g_state.core.SetColorPair(AnimationMode::Blink, {0, 240, 240}, {0, 0, 0});
    return 0.0;
}

} // extern "C"
