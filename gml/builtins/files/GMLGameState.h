#pragma once

namespace gml {

// The whole-game state file. Not built yet: only the frame's pending load exists, as a stub.

// Reads back the game state named by load_requested_file (the frame calls it only when that holds a text).
// Aborts with its name until the state file is built.
void PerformPendingGameLoad();

} // namespace gml
