#pragma once

#include <cstdint>

// A plain buffer with a size and a position, written by a MemoryStreamWriter and read by a MemoryStreamReader.
// Neither grows it: whoever makes the stream sizes it for everything that goes in. A write that does not fit or a
// read past the valid bytes marks the stream failed instead of leaving the buffer; whoever finishes the stream
// checks the mark.
class MemoryStream {
public:
    MemoryStream() = default;
    // An owned, zero-filled byte array of the given size, open.
    explicit MemoryStream(int32_t size);
    // Over a caller's buffer, open; owned (freed with delete[]) when ownsData is set.
    MemoryStream(uint8_t* data, int32_t size, bool ownsData);
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    ~MemoryStream() { Release(); }

    // Frees an owned buffer (data null, size 0); a caller's buffer keeps data and size. Position 0, closed.
    void Release();
    // Starts the stream over on the same caller's buffer: size := the given size, position 0, open, not failed.
    void Rewind(int32_t size);

    int32_t GetSize() const { return m_size; }
    int32_t GetPosition() const { return m_position; }
    uint8_t* GetData() const { return m_data; }
    bool IsOpen() const { return m_open; }
    bool OwnsData() const { return m_ownsData; }
    bool Failed() const { return m_failed; }
    void MarkFailed() { m_failed = true; }

private:
    friend class MemoryStreamWriter;
    friend class MemoryStreamReader;
    friend class FileReader;

    int32_t m_size = 0;
    int32_t m_position = 0;
    uint8_t* m_data = nullptr;
    bool m_open = false;
    bool m_ownsData = false;
    bool m_failed = false;
};
