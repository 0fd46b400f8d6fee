#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "tools/rooms/RoomsStateWorld.h"

// The rooms-state world with what the whole-game state adds: the globals, the built-in globals and surfaces
// (sizes kept in a table, for values that hold one). One per process, like the rooms-state world.
class GameStateWorld {
public:
    GameStateWorld();
    ~GameStateWorld();
    GameStateWorld(const GameStateWorld&) = delete;
    GameStateWorld& operator=(const GameStateWorld&) = delete;

    // The whole state as game_save writes it; empty when it does not fit.
    std::vector<uint8_t> Save();
    // GameStateFile::Read: false when the state was refused.
    bool Load(const uint8_t* bytes, size_t size);
    bool Load(const std::vector<uint8_t>& bytes) { return Load(bytes.data(), bytes.size()); }
    // Back to the first room made afresh, no kept room and no global.
    void Restart();

    RoomsStateWorld& Rooms() { return m_rooms; }
    // Surfaces made so far.
    size_t GetSurfaceCount() const;

private:
    RoomsStateWorld m_rooms;
    // Where Save writes, kept between saves: a fuzz run saves several times per input.
    std::unique_ptr<uint8_t[]> m_saveBuffer;
};
