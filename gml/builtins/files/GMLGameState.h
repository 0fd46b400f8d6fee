#pragma once

#include <string>

namespace gml {

// The whole-game state file: one checkpoint of every global, the room built-ins and the rooms with their
// instances, which the game names "tempsave.sav" (after one leading backslash is dropped).

// Writes the whole state to the named file. Mended: an empty name writes nothing and prints a warning (the game
// would end on an uncaught error).
void game_save(const std::u16string& name);
// Records the load request in load_requested_file (a later request in the same frame replaces it); nothing is
// read yet. An empty name requests nothing and prints a warning.
void game_load(const std::u16string& name);

// The frame's pending load, run after the step pass when load_requested_file holds a text: the request is
// consumed first, then the named state is read back. A missing or damaged file changes nothing else.
void PerformPendingGameLoad();

} // namespace gml
