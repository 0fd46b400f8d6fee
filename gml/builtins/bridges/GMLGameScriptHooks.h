#pragma once

namespace gml {

class GMLObjectInstance;

// The game's scripts that built-ins run. The built-ins are below the game's libraries, so the game installs a
// pointer per script (InstallGameScriptHooks of game/scripts); without one the built-in calls the script's stub.
struct GMLGameScriptHooks {
    // scr_load_save_data: the cloud synchronisation reloads the progress when it brought other data.
    void (*loadSaveData)(GMLObjectInstance* self, GMLObjectInstance* other) = nullptr;
    // scr_reset_level_stats: the pause menu's level restart clears the level's score and counters.
    void (*resetLevelStats)(GMLObjectInstance* self, GMLObjectInstance* other) = nullptr;
};

// The installed hooks; assign members directly.
GMLGameScriptHooks& GameScriptHooks();

// The script `name`: a fake installed under its name first, else the hook, else its stub (which aborts naming it).
void RunGameScript(const char* name, void (*hook)(GMLObjectInstance*, GMLObjectInstance*), GMLObjectInstance* self,
                   GMLObjectInstance* other);

} // namespace gml
