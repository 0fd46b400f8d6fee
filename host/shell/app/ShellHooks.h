#pragma once

class GameConfig;
class GMKDataManager;

// Points the runtime's hooks for object records, the room order (the room built-ins' too), the trigger swap and
// the language at these (either may be null, which leaves its hooks as they were). Both must outlive the hooks'
// use.
void InstallShellHooks(const GMKDataManager* data, const GameConfig* config);

// Points the cloud synchronisation, the extension stubs and the status text at the save device, the system
// message and the status text (InstallShellHooks does this too; the lighting flag comes with the settings).
void InstallExtensionHooks();
