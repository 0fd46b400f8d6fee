#pragma once

namespace gml {

// Points the built-ins' script hooks (GMLGameScriptHooks) at the game's scripts; the program's tables installer
// and the world kit call it.
void InstallGameScriptHooks();

} // namespace gml
