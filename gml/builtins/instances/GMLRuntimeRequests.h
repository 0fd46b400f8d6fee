#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// Requests to the runtime and small queries of it.

// Set the flags that the frame acts on at its end (restart the game, end the application); the code after the
// call still runs.
void game_restart();
void game_end();
// The back buffer's size in pixels.
double window_get_width();
double window_get_height();
// The global at index (0 to 784) is not undefined.
bool variable_global_exists(int32_t index);
// self's variable at slot (0 to 572) is not undefined; asking makes the slot's handle (undefined) when it had
// none, which stays undefined.
bool variable_local_exists(GMLObjectInstance* self, GMLObjectInstance* other, int32_t slot);
// The payload of a path or opaque value is there.
bool resource_exists(const void* payload);
// Deletes the payload of a path or opaque value. The value owns it, so it is deleted through the value, which
// keeps its kind without a payload: deleting the bare record would leave the value to delete it a second time.
void resource_delete(GMLVarHandle& value);

} // namespace gml
