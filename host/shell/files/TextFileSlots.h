#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/shell/files/TextFile.h"

// The sixteen open-file slots of the GML text-file functions, handed out round robin. The slots make the virtual
// file store when they are made and destroy it with themselves, so the store lives exactly as long as they do.
// Mended: a slot open on a file the store lets go of (a delete, a clear, a load of a store image) is closed
// first, so none is left pointing at freed memory.
class TextFileSlots {
public:
    static constexpr int32_t kSlotCount = 16;

    TextFileSlots();
    TextFileSlots(const TextFileSlots&) = delete;
    TextFileSlots& operator=(const TextFileSlots&) = delete;
    ~TextFileSlots();

    // The next closed slot from the cursor on, opened on the name; null when all sixteen are open or a read mode
    // finds no such file. The cursor moves past every slot it looks at, open or not.
    TextFile* OpenFile(std::string_view name, int32_t mode);
    // The slot when it is open, else null (also for an index outside 0 to 15).
    TextFile* GetOpenFile(int32_t slotIndex);
    // Null is ignored.
    int32_t CloseFile(TextFile* file);

    bool FileExists(std::string_view name) const;
    void DeleteFile(std::string_view name);

    std::string ReadLine(TextFile* file) { return file->ReadLine(); }
    std::string ReadString(TextFile* file) { return file->ReadString(); }
    std::u16string ReadWideString(TextFile* file) { return file->ReadWideString(); }
    // A real read from a text file carries single precision.
    float ReadReal(TextFile* file) { return float(file->ReadReal()); }
    void WriteString(TextFile* file, std::string_view text) { file->WriteString(text); }
    void WriteWideString(TextFile* file, std::u16string_view text) { file->WriteWideString(text); }
    void WriteNewline(TextFile* file) { file->WriteNewline(); }
    bool IsEof(TextFile* file) const { return file->IsEof(); }

private:
    // Closes the slots open on the file, or every open slot for null.
    void CloseSlotsOn(const VirtualFile* file);

    int32_t m_cursor = 0;
    std::array<TextFile, kSlotCount> m_slots;
};
