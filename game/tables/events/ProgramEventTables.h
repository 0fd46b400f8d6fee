#pragma once

namespace gml {

// Points the event lookup (GetEventHandler) at the program's own tables, which name the built objects'
// handlers; the tables installer of the program calls it beside InstallProgramTableHooks.
void InstallProgramEventTables();

} // namespace gml
