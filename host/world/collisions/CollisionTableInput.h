#pragma once

#include <cstdint>

#include "engine/core/base/PTTYCallback.h"
#include "host/shell/files/FileReader.h"

// Little-endian reads of the collision tables, bounded by the file's own bytes (not the zero a disk read adds);
// every fault is reported once with the file's name.
class CollisionTableInput {
public:
    CollisionTableInput(FileReader& file, const char* name) : m_file(file), m_name(name) {}

    int64_t Remaining() const { return int64_t(m_file.GetFileSize()) - m_file.GetPosition(); }

    // False (the value 0) when four bytes are not left.
    bool Int(int32_t& value)
    {
        uint8_t bytes[4] = {};
        value = 0;
        if (Remaining() < 4 || !m_file.Read(bytes, 4))
            return false;
        value = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                        uint32_t(bytes[3]) << 24);
        return true;
    }

    bool Bytes(void* destination, int64_t count)
    {
        return count >= 0 && count <= Remaining() && m_file.Read(destination, int32_t(count));
    }

    bool Skip(int64_t count) { return count >= 0 && count <= Remaining() && m_file.Skip(int32_t(count)); }

    // Reports a damaged part of the file; returns false so that callers can return it.
    bool Fault(const char* what, int64_t position)
    {
        m_damaged = true;
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Damaged collision table %s: %s (at byte %lld)\n", m_name, what,
                         static_cast<long long>(position));
        return false;
    }

    int64_t Position() const { return m_file.GetPosition(); }
    bool Damaged() const { return m_damaged; }

private:
    FileReader& m_file;
    const char* m_name;
    bool m_damaged = false;
};
