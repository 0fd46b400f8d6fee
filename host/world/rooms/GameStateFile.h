#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class MemoryStreamWriter;
class RoomManager;

// The whole-game state file: every global that is not undefined (index, value; end marker), fifteen built-in
// globals, then the rooms state (the current room and every kept room with its views and instances; end marker),
// little-endian. Main thread only.
class GameStateFile {
public:
    // The state buffer a save writes into; a larger state is not saved.
    static constexpr int32_t kStateCapacity = 0x200000;

    explicit GameStateFile(RoomManager& rooms) : m_rooms(rooms) {}

    // The whole state; false when it does not fit the stream (which is then failed) or a room cannot write its
    // part.
    bool Write(MemoryStreamWriter& out) const;
    // The state into the state buffer, then, only when it was written whole, into the named file of the virtual
    // file store (created or replaced). Mended: a state too large for the buffer is abandoned with a message and the
    // file keeps what it held.
    bool Save(std::string_view name) const;

    // Checks the whole state first (every value read into scratch values and let go, every index, count, length and
    // end marker), then replaces the globals, the built-in globals and the rooms by it and points instance values at
    // the restored instances. A damaged state is refused with a message naming its section and byte, and nothing
    // changes. Bytes after the rooms' end marker are ignored (the first save of the checkpoint leaves its fixed
    // block's zeros behind the state).
    bool Read(const uint8_t* data, size_t size);
    // Reads the named file of the store: the checkpoint in place, any other file from a copy. A name the store
    // lacks changes nothing.
    bool Load(std::string_view name);

private:
    // `roomsAt`: where the rooms state begins, after the globals.
    bool Check(const uint8_t* data, size_t size, size_t& roomsAt) const;

    RoomManager& m_rooms;
};

// Points the game-state built-ins' hooks at a state file over the room manager (null empties them). The manager
// must outlive their use.
void InstallGameStateHooks(RoomManager* rooms);
