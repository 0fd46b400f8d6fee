/*
 * Fills the runtime's hook tables with small functions that forward to the data tables, the
 * settings, the save device, the system message and the status text. These functions capture
 * nothing, so the data and the settings reach them through two file-level pointers, which are set
 * before the hooks that read them. InstallShellHooks ends by calling InstallExtensionHooks, which
 * uses neither pointer and so can also run alone.
 */
#include "host/shell/app/ShellHooks.h"

#include <cstring>

#include "gml/builtins/bridges/GMLAchievements.h"
#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "gml/builtins/world/GMLRoomHooks.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/GameConfig.h"
#include "host/shell/data/LanguageName.h"
#include "host/shell/saves/SaveDevice.h"
#include "host/shell/system/StatusText.h"
#include "host/shell/system/SystemMessage.h"

namespace {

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
        hooks.getTriggerSwap = [] { return uint8_t(s_config->GetTriggerSwap() ? 1 : 0); };
        // Compares the language's name, case included, so every name but exactly "English" gives
        // true. The setting is read at each call, not kept from the time of installing.
        hooks.isLanguageNotEnglish = [] {
            return std::strcmp(GetLanguageName(s_config->GetLanguage()), "English") != 0;
        };
        gml::ExtensionHooks().getAlienware = [] { return s_config->GetAlienware(); };
    }
    InstallExtensionHooks();
}

void InstallExtensionHooks()
{
    gml::GMLExtensionHooks& hooks = gml::ExtensionHooks();
    // The save device is looked up when the hook runs, so installing the hooks does not touch it.
    hooks.requestCloudSync = [](gml::GMLCloudSyncHandler handler) { GetSaveDevice().RequestCloudSync(handler); };
    hooks.completeCloudSync = [] { GetSaveDevice().CompleteCloudSync(); };
    hooks.clearSystemMessage = [] { SystemMessage::Dismiss(); };
    hooks.commitSaveData = [] {
        SaveDevice& device = GetSaveDevice();
        device.GetImage().Commit(device);
    };
    hooks.setStatusText = [](const std::u16string& text) { ConvertStatusText(text); };
    hooks.showMessage = [](const std::u16string& text) { SystemMessage::Show(text.c_str(), nullptr); };
}
