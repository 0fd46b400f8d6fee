/*
 * Hands out the slots and ties the store's life to theirs. The store owns the files and the slots
 * hold plain pointers to them, so the release hook closes the slots on a file the store lets go.
 */
#include "host/shell/files/TextFileSlots.h"

#include "host/shell/files/VirtualFileStore.h"

TextFileSlots::TextFileSlots()
{
    for (int32_t i = 0; i < kSlotCount; ++i)
        m_slots[size_t(i)] = TextFile(i);
    CreateVirtualFileStore();
    GetVirtualFileStore()->SetReleaseHook([this](const VirtualFile* file) { CloseSlotsOn(file); });
}

TextFileSlots::~TextFileSlots()
{
    // The slots are closed while the store still exists, before their file pointers go stale.
    CloseSlotsOn(nullptr);
    DestroyVirtualFileStore();
}

void TextFileSlots::CloseSlotsOn(const VirtualFile* file)
{
    for (TextFile& slot : m_slots) {
        if (slot.IsOpen() && (!file || slot.GetFile() == file))
            slot.Close();
    }
}

TextFile* TextFileSlots::OpenFile(std::string_view name, int32_t mode)
{
    for (int32_t tries = 0; tries < kSlotCount; ++tries) {
        TextFile& slot = m_slots[size_t(m_cursor)];
        m_cursor = (m_cursor + 1) % kSlotCount;
        // The first closed slot settles the result: if the name cannot be opened there, no other
        // slot is tried. After slot 15 the cursor wraps to 0.
        if (!slot.IsOpen())
            return slot.Open(name, mode) ? &slot : nullptr;
    }
    return nullptr;
}

TextFile* TextFileSlots::GetOpenFile(int32_t slotIndex)
{
    if (slotIndex < 0 || slotIndex >= kSlotCount || !m_slots[size_t(slotIndex)].IsOpen())
        return nullptr;
    return &m_slots[size_t(slotIndex)];
}

int32_t TextFileSlots::CloseFile(TextFile* file)
{
    if (file)
        m_slots[size_t(file->GetSlotIndex())].Close();
    return 0;
}

bool TextFileSlots::FileExists(std::string_view name) const { return GetVirtualFileStore()->Exists(name); }

void TextFileSlots::DeleteFile(std::string_view name) { GetVirtualFileStore()->Delete(name); }
