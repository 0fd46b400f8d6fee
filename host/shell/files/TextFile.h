#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class VirtualFile;

// One of the sixteen open-file slots of the GML text-file functions, over a file of the virtual file store. Text
// is bytes with 0x0A line ends; numbers are decimal text; wide text is raw UTF-16LE units. Every read and write
// works at the file's own position, which two slots on one file share.
class TextFile {
public:
    // Modes 0 and 2 read, every other mode creates or truncates. 0: file_text_open_read and the achievement
    // progress; 1: file_text_open_write and the host's own files; 2: MemoryStreamReader::LoadFile;
    // 3: MemoryStreamWriter::SaveFile.
    static constexpr int32_t kModeRead = 0;
    static constexpr int32_t kModeWrite = 1;
    static constexpr int32_t kModeReadStream = 2;
    static constexpr int32_t kModeWriteStream = 3;
    // A line read takes at most this many bytes (or UTF-16 units); the rest comes with the next read.
    static constexpr int32_t kMaxLineLength = 1023;

    TextFile() = default;
    explicit TextFile(int32_t slotIndex) : m_slotIndex(slotIndex) {}

    // Opens the name in the one virtual file store. False, and the slot closed, for a missing file in a read mode.
    bool Open(std::string_view name, int32_t mode);
    int32_t Close();
    bool IsOpen() const { return m_open; }
    bool IsEof() const;
    int32_t GetSlotIndex() const { return m_slotIndex; }
    int32_t GetSizeAtOpen() const { return m_sizeAtOpen; }
    VirtualFile* GetFile() const { return m_file; }

    // Writes the bytes at the position. A file that cannot take them all (the checkpoint's fixed block is full,
    // or memory ran out) is left as it was and the write gives false.
    bool Write(const void* source, size_t count);
    // Copies up to `count` bytes and moves past them; what lies beyond the end is zeroed. Gives the bytes read.
    size_t Read(void* target, size_t count);

    bool WriteString(std::string_view text);
    bool WriteWideString(std::u16string_view text);
    bool WriteInt(int32_t value);
    bool WriteNewline();

    // The next line with its line end, at most kMaxLineLength bytes; a zero byte ends the text early, though
    // the position moves past every byte taken.
    std::string ReadLine();
    // The line without its line end, which stays unread.
    std::string ReadString();
    // The UTF-16 units up to the next 0x0A byte, which stays unread: a unit whose low byte is 0x0A therefore ends
    // a wide line. A lone last byte of a file of odd length is not read.
    std::u16string ReadWideString();
    // ReadString converted as "%i" (decimal, 0x hex, 0 octal) and "%lf" in the C locale; 0 when nothing converts.
    int32_t ReadInt();
    double ReadReal();

private:
    int32_t m_slotIndex = 0;
    int32_t m_sizeAtOpen = -1;
    bool m_open = false;
    VirtualFile* m_file = nullptr;
};
