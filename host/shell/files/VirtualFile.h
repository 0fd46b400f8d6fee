#pragma once

#include <cstddef>
#include <cstdint>

// One in-memory file of the virtual file store: its bytes, size and the one position that reading and writing
// share. The name is the store's key. A file either owns its buffer (C heap, grown to exactly the bytes written)
// or lies over a fixed block it must never reallocate or free (the checkpoint).
class VirtualFile {
public:
    // An empty file: no buffer yet.
    VirtualFile() = default;
    // Over a buffer of `size` bytes taken from malloc; the file owns it from now on.
    VirtualFile(uint8_t* data, int32_t size);
    // Over a fixed block of `capacity` bytes that is not the file's own; size and capacity both cover it.
    static VirtualFile* OverFixedBlock(uint8_t* block, int32_t capacity);
    VirtualFile(const VirtualFile&) = delete;
    VirtualFile& operator=(const VirtualFile&) = delete;
    ~VirtualFile() { FreeData(); }

    // Frees an owned buffer, detaches a fixed block; the file is then empty.
    void FreeData();
    // Room for `count` more bytes at the position: an owned buffer grows to exactly position + count. False, and
    // the file unchanged, when a fixed block is too small or the memory cannot be had.
    bool Reserve(size_t count);
    // Moves the position (back as well, by a negative step); the size follows a position beyond it.
    int32_t Advance(int32_t count);
    // Back to the start, for a new reader or writer.
    void Rewind() { m_position = 0; }
    // Size 0, position 0; the buffer and its bytes stay.
    void Truncate();

    uint8_t* GetData() const { return m_data; }
    int32_t GetSize() const { return m_size; }
    int32_t GetPosition() const { return m_position; }
    int32_t GetCapacity() const { return m_capacity; }
    bool OwnsData() const { return m_ownsData; }

private:
    uint8_t* m_data = nullptr;
    int32_t m_size = 0;
    int32_t m_position = 0;
    int32_t m_capacity = 0;
    bool m_ownsData = true;
};
