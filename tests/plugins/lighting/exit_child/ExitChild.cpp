// Loads the lighting plug-in from the folder given, turns the lights on and leaves main without releasing them:
// the process must still end, with status 0.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/lightfx/LightFxRecorder.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    void* lightFx = dlopen((folder + "/libLightFX.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    void* plugin = dlopen((folder + "/libAlienInZelbo.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lightFx || !plugin) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 3;
    }
    const std::uint32_t lights[] = {2};
    reinterpret_cast<LightFxRecorderSetDevicesFunction>(dlsym(lightFx, "LightFxRecorder_SetDevices"))(1, lights);
    const auto initialize = reinterpret_cast<double (*)()>(dlsym(plugin, "AlienInitialize"));
    if (!initialize || initialize() != 1.0)
        return 4;
    // Let the colour thread run a few ticks.
    usleep(150 * 1000);
    return 0;
}
