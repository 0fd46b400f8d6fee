#pragma once

#include <cstdint>

namespace kit {

class HandlerTable;

// The event of a built object as before the object was built: no handler runs (HandlerTable::SetNone) and the
// table's LookUpProgram answers nothing for it, so a world that asks the program what is built passes it over.
// Holds for the table's life (one table at a time). Create (0) and draw (8) ignore the subevent.
void SetUnbuilt(HandlerTable& table, int32_t object, int32_t kind, int32_t subevent);

} // namespace kit
