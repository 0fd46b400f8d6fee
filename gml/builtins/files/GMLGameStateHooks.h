#pragma once

#include <string_view>

namespace gml {

// What the whole-game state built-ins ask of the host, which fills these while its room manager lives. Without
// them a save writes nothing and a load reads nothing.
struct GMLGameStateHooks {
    // GameStateFile::Save: the whole state into the named file of the store; false when nothing was written.
    bool (*saveState)(std::string_view name) = nullptr;
    // GameStateFile::Load: the whole state from the named file; false when the state is unchanged.
    bool (*loadState)(std::string_view name) = nullptr;
};

// The installed hooks; assign members directly.
GMLGameStateHooks& GameStateHooks();

} // namespace gml
