#include "gml/builtins/extensions/GMLLighting.h"

#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "platform/DynamicLibrary.h"

namespace gml {

namespace {

using PluginFunction = double (*)();

// Never destroyed: a plug-in left loaded (its colour thread may still run inside it) is not unloaded by exit.
Platform::DynamicLibrary& plugin()
{
    static Platform::DynamicLibrary* s_library = new Platform::DynamicLibrary();
    return *s_library;
}

std::string& pluginFolder()
{
    static std::string s_folder;
    return s_folder;
}

bool lightingEnabled()
{
    bool (*flag)() = ExtensionHooks().getAlienware;
    return flag && flag();
}

PluginFunction findExport(const char* name)
{
    return reinterpret_cast<PluginFunction>(plugin().symbol(name));
}

// Gate, loaded plug-in, export found: its result; else 0.
double callExport(const char* name)
{
    if (!lightingEnabled() || !plugin().isOpen())
        return 0.0;
    PluginFunction function = findExport(name);
    return function ? function() : 0.0;
}

} // namespace

double lighting_initialize()
{
    if (!lightingEnabled())
        return 0.0;
    if (!plugin().isOpen()) {
        const std::string folder = pluginFolder().empty() ? Platform::programFolder() : pluginFolder();
        // Without the program's folder there is no absolute path, and the search path is never used.
        if (folder.empty())
            return 0.0;
        std::string error;
        if (!plugin().open(folder + "/" + kLightingPluginFile, error))
            return 0.0;
    }
    PluginFunction initialize = findExport("AlienInitialize");
    return initialize ? initialize() : 0.0;
}

namespace {

void releaseAndUnload()
{
    PluginFunction release = findExport("AlienRelease");
    if (!release)
        return;
    release();
    plugin().close();
}

} // namespace

double lighting_release()
{
    if (lightingEnabled() && plugin().isOpen())
        releaseAndUnload();
    return 0.0;
}

void ReleaseLightingPluginAtExit()
{
    if (plugin().isOpen())
        releaseAndUnload();
}

double lighting_rotate_pink() { return callExport("AlienRotatePink"); }
double lighting_rotate_yellow() { return callExport("AlienRotateYellow"); }
double lighting_death_blink() { return callExport("DeathBlink"); }

bool IsLightingPluginLoaded() { return plugin().isOpen(); }

void SetLightingPluginFolder(const std::string& folder) { pluginFolder() = folder; }

void EndLightingRun()
{
    if (!plugin().isOpen())
        return;
    if (PluginFunction release = findExport("AlienRelease"))
        release();
    plugin().close();
}

} // namespace gml
