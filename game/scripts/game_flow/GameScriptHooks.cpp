#include "game/scripts/game_flow/GameScriptHooks.h"

#include "game/scripts/game_flow/CheckpointAndResets.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/scripts/game_flow/SaveDataFiles.h"
#include "game/scripts/interface/LevelScripts.h"
#include "gml/builtins/bridges/GMLGameScriptHooks.h"

namespace gml {

void InstallGameScriptHooks()
{
    GMLGameScriptHooks& hooks = GameScriptHooks();
    hooks.loadSaveData = scr_load_save_data;
    hooks.resetLevelStats = scr_reset_level_stats;
    hooks.pauseLevel = scr_pause_level;
    hooks.sightPointCheck = scr_sight_point_check;
}

} // namespace gml
