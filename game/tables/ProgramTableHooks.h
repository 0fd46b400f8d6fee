#pragma once

class GMKDataManager;

namespace gml {

// Connects the runtime to the program tables: the event lookup, the room and sprite reference tables, and the
// binding and release of the resource constants, which ask the data tables which sprites and objects exist.
void InstallProgramTableHooks(const GMKDataManager* data);
// Points the room change's creation-code hooks at the room and instance creation code; before the world is made.
void InstallCreationCodeHooks();

} // namespace gml
