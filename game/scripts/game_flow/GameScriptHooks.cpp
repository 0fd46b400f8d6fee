/*
 * Fills the built-ins' hook table with the game's save loading and level reset scripts; a repeated
 * call stores the same pointers.
 */
#include "game/scripts/game_flow/GameScriptHooks.h"

#include "game/scripts/game_flow/CheckpointAndResets.h"
#include "game/scripts/game_flow/SaveDataFiles.h"
#include "gml/builtins/bridges/GMLGameScriptHooks.h"

namespace gml {

void InstallGameScriptHooks()
{
    GMLGameScriptHooks& hooks = GameScriptHooks();
    hooks.loadSaveData = scr_load_save_data;
    hooks.resetLevelStats = scr_reset_level_stats;
}

} // namespace gml
