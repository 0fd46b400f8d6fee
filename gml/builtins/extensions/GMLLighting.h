#pragma once

#include <string>

namespace gml {

// The bridge to the lighting plug-in libAlienInZelbo.so, in the program's own folder and opened by absolute path
// only. Every operation first reads the settings' lighting flag: while it is clear the plug-in is never loaded
// and each answers 0. The plug-in's exports (double f(void)) are looked up by name on every call; a missing
// library or export makes the operation do nothing and answer 0. The generated code ignores every result.

inline constexpr const char* kLightingPluginFile = "libAlienInZelbo.so";

// Loads the plug-in on first use and calls AlienInitialize.
double lighting_initialize();
// Calls AlienRelease and unloads the plug-in. A plug-in without AlienRelease stays loaded, since the colour thread
// it may have started still runs inside it; the bridge keeps using it.
double lighting_release();
double lighting_rotate_pink();
double lighting_rotate_yellow();
double lighting_death_blink();

// At exit, whatever the flag says now: a plug-in still loaded is released (AlienRelease) and unloaded, so its
// colour thread and its hold on the lights end before the program does. One without AlienRelease stays loaded,
// as with lighting_release.
void ReleaseLightingPluginAtExit();

// Whether the bridge holds the plug-in loaded.
bool IsLightingPluginLoaded();
// Tests: the folder the plug-in is loaded from; empty (the default) is the program's own folder.
void SetLightingPluginFolder(const std::string& folder);
// The end of a run, for a process that runs many (tests): a loaded plug-in is released through its AlienRelease
// when it has one (which stops its colour thread) and unloaded, whatever the lighting flag says.
void EndLightingRun();

} // namespace gml
