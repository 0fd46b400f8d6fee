/*
 * Connects the GML runtime's file built-ins to the slots and the virtual file store. The hooks
 * capture nothing: each reads the one static slots pointer when it is called, so installing
 * another set redirects them all. Those that take a slot number turn it into an open slot first
 * and fall back to a neutral result when there is none. Copying a file uses no slot and works on
 * the store directly.
 */
#include "host/shell/files/TextFileHooks.h"

#include "gml/builtins/files/GMLFileHooks.h"
#include "host/shell/files/TextFileSlots.h"
#include "host/shell/files/VirtualFile.h"
#include "host/shell/files/VirtualFileStore.h"

#include <algorithm>

namespace {

TextFileSlots* s_fileSlots = nullptr;

// The built-ins ask isOpen first; the other hooks still find the slot again rather than trust an index.
TextFile* openSlot(int32_t slot) { return s_fileSlots ? s_fileSlots->GetOpenFile(slot) : nullptr; }

} // namespace

void InstallTextFileHooks(TextFileSlots* slots)
{
    s_fileSlots = slots;
    gml::GMLFileHooks& hooks = gml::FileHooks();
    if (!slots) {
        // Assigning an empty set removes every hook at once, so none is left to call into slots
        // that are going away.
        hooks = {};
        return;
    }
    hooks.openFile = [](const std::string& name, int32_t mode) {
        TextFile* file = s_fileSlots ? s_fileSlots->OpenFile(name, mode) : nullptr;
        // Slot numbers start at 0, so -1 can stand for a missing file or no free slot.
        return file ? file->GetSlotIndex() : -1;
    };
    hooks.isOpen = [](int32_t slot) { return openSlot(slot) != nullptr; };
    hooks.closeFile = [](int32_t slot) {
        if (TextFile* file = openSlot(slot))
            s_fileSlots->CloseFile(file);
    };
    hooks.writeString = [](int32_t slot, const std::string& bytes) {
        if (TextFile* file = openSlot(slot))
            s_fileSlots->WriteString(file, bytes);
    };
    hooks.writeWideString = [](int32_t slot, const std::u16string& text) {
        if (TextFile* file = openSlot(slot))
            s_fileSlots->WriteWideString(file, text);
    };
    hooks.writeNewline = [](int32_t slot) {
        if (TextFile* file = openSlot(slot))
            s_fileSlots->WriteNewline(file);
    };
    hooks.readLine = [](int32_t slot) {
        TextFile* file = openSlot(slot);
        return file ? s_fileSlots->ReadLine(file) : std::string();
    };
    hooks.readString = [](int32_t slot) {
        TextFile* file = openSlot(slot);
        return file ? s_fileSlots->ReadString(file) : std::string();
    };
    hooks.readWideString = [](int32_t slot) {
        TextFile* file = openSlot(slot);
        return file ? s_fileSlots->ReadWideString(file) : std::u16string();
    };
    hooks.readReal = [](int32_t slot) {
        TextFile* file = openSlot(slot);
        // The zero is a float because the slots' ReadReal narrows to single precision, and both
        // branches must agree.
        return file ? s_fileSlots->ReadReal(file) : 0.0f;
    };
    hooks.isEof = [](int32_t slot) {
        TextFile* file = openSlot(slot);
        return file && s_fileSlots->IsEof(file);
    };
    hooks.position = [](int32_t slot) {
        TextFile* file = openSlot(slot);
        return file ? file->GetFile()->GetPosition() : 0;
    };
    hooks.fileExists = [](const std::string& name) { return s_fileSlots && s_fileSlots->FileExists(name); };
    hooks.deleteFile = [](const std::string& name) {
        if (s_fileSlots)
            s_fileSlots->DeleteFile(name);
    };
    hooks.copyFile = [](const std::string& from, const std::string& to) {
        VirtualFileStore* store = s_fileSlots ? GetVirtualFileStore() : nullptr;
        // A copy onto itself is refused before anything is touched, as Create below would empty
        // the very file being copied.
        if (!store || from == to || to.empty())
            return false;
        auto found = store->GetFiles().find(from);
        if (found == store->GetFiles().end())
            return false;
        // Taken out first (a slot open on the source keeps its position): the copy may replace another file.
        const VirtualFile* source = found->second.get();
        const std::string bytes(reinterpret_cast<const char*>(source->GetData()), size_t(source->GetSize()));
        VirtualFile* copy = store->Create(to);
        // Reserve only makes room and leaves the size alone; it may also move the buffer, so
        // GetData is asked afterwards.
        if (!copy || !copy->Reserve(bytes.size()))
            return false;
        std::copy(bytes.begin(), bytes.end(), copy->GetData());
        // Advance is what raises the size. For 5 bytes in a new file, size and position both
        // become 5; Rewind then returns the position to 0 and the size stays 5.
        copy->Advance(int32_t(bytes.size()));
        copy->Rewind();
        return true;
    };
}
