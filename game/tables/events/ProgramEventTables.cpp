/*
 * Hands the address of g_eventTables to SetProgramEventTables, so nothing is copied here.
 */
#include "game/tables/events/ProgramEventTables.h"

#include "game/tables/EventTables.h"

namespace gml {

void InstallProgramEventTables() { SetProgramEventTables(&g_eventTables); }

} // namespace gml
