/*
 * Connects the script runtime's hooks to the shell's data manager and configuration, which can
 * arrive in separate calls: a null argument leaves its group of hooks as it was.
 */
#include "host/shell/ShellHooks.h"

#include <cstring>

#include "gml/builtins/GMLAchievements.h"
#include "gml/builtins/GMLRoomHooks.h"
#include "gml/runtime/GMLHostHooks.h"
#include "host/shell/GMKDataManager.h"
#include "host/shell/GameConfig.h"
#include "host/shell/LanguageName.h"

namespace {

// The hooks capture nothing and reach their source through these borrowed pointers, so the objects
// must stay alive while a hook can be called.
const GMKDataManager* s_data = nullptr;
const GameConfig* s_config = nullptr;

} // namespace

void InstallShellHooks(const GMKDataManager* data, const GameConfig* config)
{
    gml::GMLHostHooks& hooks = gml::HostHooks();
    hooks.clearStatisticMap = gml::ClearAchievementStatMap;
    if (data) {
        s_data = data;
        hooks.getObjectRecord = [](int32_t objectIndex) { return s_data->GetObjectView(objectIndex); };
        hooks.getRoomInOrder = [](int32_t position) { return s_data->GetRoomInOrder(position); };
        gml::RoomHooks().roomOrderCount = [] { return s_data->GetRoomOrderCount(); };
        gml::RoomHooks().roomInOrder = [](int32_t position) { return s_data->GetRoomInOrder(position); };
    }
    if (config) {
        s_config = config;
        // The flag is narrowed to exactly 0 or 1.
        hooks.getTriggerSwap = [] { return uint8_t(s_config->GetTriggerSwap() ? 1 : 0); };
        hooks.isLanguageNotEnglish = [] {
            return std::strcmp(GetLanguageName(s_config->GetLanguage()), "English") != 0;
        };
    }
}
