/*
 * Carries operations on an open file to the host's slot hooks: openFileSlot turns the value into a
 * slot index or -1, and the hook is called only for 0 or more. Opening goes the other way, from a
 * stripped name to a slot wrapped in a new value. Past isOpen the slot hooks are called without a
 * null test, so a host that binds isOpen must bind those as well.
 */
#include "gml/builtins/files/GMLFiles.h"

#include "gml/builtins/files/GMLFileHooks.h"
#include "gml/builtins/files/GMLFileName.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLText.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

namespace {

constexpr int32_t kTextFileSlots = 16;
constexpr int32_t kModeRead = 0;
constexpr int32_t kModeWrite = 1;
// Must agree with the limit of the slots' wide read. Were it larger, a read stopped by that limit
// would pass for one stopped at a line end, and the rest of the line would be lost.
constexpr int32_t kMaxWideUnits = 1023;

// The open slot a text-file value names; -1 for none (a damaged or loaded value may hold any index).
int32_t openFileSlot(GMLResourceRef* file)
{
    if (!file)
        return -1;
    const int32_t slot = file->GetIndex();
    auto isOpen = FileHooks().isOpen;
    // The range is tested before the hook is called, so isOpen gets only 0 to 15.
    if (slot < 0 || slot >= kTextFileSlots || !isOpen || !isOpen(slot))
        return -1;
    return slot;
}

// The view borrows the caller's string and must not outlive it.
std::u16string_view textOrEmpty(const std::u16string* text) { return text ? std::u16string_view(*text) : u""; }

void openTextFile(GMLVarHandle& result, const std::u16string* name, int32_t mode)
{
    const std::string stripped = StripFileName(textOrEmpty(name));
    auto open = FileHooks().openFile;
    // An empty name gives -1 without reaching the hook.
    const int32_t slot = stripped.empty() || !open ? -1 : open(stripped, mode);
    result.SetTextFile(slot >= 0 ? new GMLResourceRef(slot) : nullptr);
}

// Each byte as the unit of its unsigned value.
std::u16string widenFileBytes(const std::string& bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    // Without the step through uint8_t, a signed char 0xE9 would widen to 0xFFE9.
    for (char byte : bytes)
        text.push_back(char16_t(uint8_t(byte)));
    return text;
}

} // namespace

void file_text_open_read(GMLVarHandle& result, const std::u16string* name) { openTextFile(result, name, kModeRead); }

void file_text_open_write(GMLVarHandle& result, const std::u16string* name)
{
    openTextFile(result, name, kModeWrite);
}

int32_t file_text_close(GMLResourceRef* file)
{
    const int32_t slot = openFileSlot(file);
    if (slot >= 0)
        FileHooks().closeFile(slot);
    return 0;
}

int32_t file_text_write_string(GMLResourceRef* file, const std::u16string* text)
{
    const int32_t slot = openFileSlot(file);
    if (slot >= 0)
        FileHooks().writeString(slot, NarrowText(textOrEmpty(text)));
    return 0;
}

void file_text_write_wide_string(GMLResourceRef* file, const std::u16string* text)
{
    const int32_t slot = openFileSlot(file);
    if (slot >= 0)
        FileHooks().writeWideString(slot, std::u16string(textOrEmpty(text)));
}

void file_text_writeln(GMLResourceRef* file)
{
    const int32_t slot = openFileSlot(file);
    if (slot >= 0)
        FileHooks().writeNewline(slot);
}

std::u16string file_text_read_string(GMLResourceRef* file)
{
    const int32_t slot = openFileSlot(file);
    return slot >= 0 ? widenFileBytes(FileHooks().readString(slot)) : std::u16string();
}

std::u16string file_text_read_wide_string(GMLResourceRef* file)
{
    const int32_t slot = openFileSlot(file);
    if (slot < 0)
        return {};
    const GMLFileHooks& hooks = FileHooks();
    const int32_t start = hooks.position(slot);
    std::u16string text = hooks.readWideString(slot);
    // Counted from the bytes passed, not from the text, which a zero unit can cut short: from
    // position 10 to 16 is 3 units.
    const int32_t units = (hooks.position(slot) - start) / 2;
    // Short of the unit limit and of the end, the slots' read stopped at a line end or before a lone last byte:
    // reading a line takes exactly that one byte.
    if (units < kMaxWideUnits && !hooks.isEof(slot))
        hooks.readLine(slot);
    return text;
}

void file_text_readln(GMLResourceRef* file)
{
    const int32_t slot = openFileSlot(file);
    if (slot >= 0)
        FileHooks().readLine(slot);
}

double file_text_read_real(GMLResourceRef* file)
{
    const int32_t slot = openFileSlot(file);
    return slot >= 0 ? double(FileHooks().readReal(slot)) : 0.0;
}

bool file_text_eof(GMLResourceRef* file)
{
    const int32_t slot = openFileSlot(file);
    // No file also answers false, so true means an open slot at its end.
    return slot >= 0 && FileHooks().isEof(slot);
}

bool file_exists(std::u16string name)
{
    const std::string stripped = StripFileName(name);
    auto exists = FileHooks().fileExists;
    return !stripped.empty() && exists && exists(stripped);
}

void file_delete(std::u16string name)
{
    const std::string stripped = StripFileName(name);
    auto remove = FileHooks().deleteFile;
    if (!stripped.empty() && remove)
        remove(stripped);
}

} // namespace gml
