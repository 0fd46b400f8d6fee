/*
 * Keeps a test world's files in memory and records what it would have saved. The constructor makes
 * the text-file slots and binds the file hooks to them, and the store is then reached through
 * GetVirtualFileStore. A commit by game code goes through the commit hook to the save image, which
 * hands its bytes back to RequestWrite; they are kept, read back through a temporary store and
 * logged as one line.
 */
#include "tests/support/KitFiles.h"

#include <algorithm>

#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "gml/builtins/files/GMLFileHooks.h"
#include "host/shell/files/MemoryStream.h"
#include "host/shell/files/MemoryStreamReader.h"
#include "host/shell/files/TextFileHooks.h"
#include "host/shell/files/TextFileSlots.h"
#include "host/shell/files/VirtualFile.h"
#include "host/shell/files/VirtualFileStore.h"

namespace kit {

namespace {

KitFiles* s_files = nullptr;

// The files of a save image's store image, or false when it does not read back whole.
bool ReadImageFiles(const std::vector<uint8_t>& image, std::map<std::string, std::string>& files)
{
    if (image.size() < size_t(SaveImage::kSize))
        return false;
    // Byte 0 is the valid flag that RequestWrite logs, so the store's own image starts at byte 1.
    // Bytes past kSize are ignored.
    std::vector<uint8_t> copy(image.begin() + 1, image.begin() + SaveImage::kSize);
    MemoryStream stream(copy.data(), int32_t(copy.size()), false);
    MemoryStreamReader reader(&stream);
    VirtualFileStore store;
    if (store.Load(reader) == VirtualFileStore::kDamagedImage)
        return false;
    for (const auto& [name, file] : store.GetFiles())
        files[name] = std::string(reinterpret_cast<const char*>(file->GetData()), size_t(file->GetSize()));
    return true;
}

} // namespace

KitFiles::KitFiles()
{
    s_files = this;
    m_slots = std::make_unique<TextFileSlots>();
    InstallTextFileHooks(m_slots.get());
    m_image.Reset();
}

void KitFiles::InstallCommitHook()
{
    gml::ExtensionHooks().commitSaveData = [] {
        // Noted before the commit, so that the "save write" line from RequestWrite follows it.
        s_files->m_saveLines.push_back("save_data_commit");
        s_files->m_image.Commit(*s_files);
    };
}

KitFiles::~KitFiles()
{
    gml::ExtensionHooks().commitSaveData = nullptr;
    InstallTextFileHooks(nullptr);
    m_slots.reset();
    if (s_files == this)
        s_files = nullptr;
}

VirtualFileStore& KitFiles::Store() { return *GetVirtualFileStore(); }

void KitFiles::Put(const std::string& name, const std::string& bytes)
{
    VirtualFile* file = Store().Create(name);
    // If either step fails, the call ends with no bytes copied and no report; Get shows whether
    // the file is there.
    if (!file || !file->Reserve(bytes.size()))
        return;
    std::copy(bytes.begin(), bytes.end(), file->GetData() + file->GetPosition());
    file->Advance(int32_t(bytes.size()));
    // Back to the start, so that the next reader begins at the first byte and not behind the last.
    file->Rewind();
}

std::optional<std::string> KitFiles::Get(const std::string& name) const
{
    const VirtualFileStore::FileMap& files = GetVirtualFileStore()->GetFiles();
    const auto found = files.find(name);
    if (found == files.end())
        return std::nullopt;
    const VirtualFile& file = *found->second;
    return std::string(reinterpret_cast<const char*>(file.GetData()), size_t(file.GetSize()));
}

std::vector<std::string> KitFiles::Names() const
{
    std::vector<std::string> names;
    for (const auto& entry : GetVirtualFileStore()->GetFiles())
        names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

void KitFiles::RequestWrite(const uint8_t* image, size_t size)
{
    ++m_writes;
    m_lastWrite.assign(image, image + size);
    // An empty image has no flag to read and logs 0. With flag 1 and two files of 5 and 12 bytes,
    // the line becomes "save write valid 1: a.txt 5, b.txt 12".
    std::string line = "save write valid " + std::to_string(size ? int32_t(image[0]) : 0) + ":";
    std::map<std::string, std::string> files;
    if (!ReadImageFiles(m_lastWrite, files)) {
        line += " (damaged image)";
    } else if (files.empty()) {
        line += " (no files)";
    } else {
        const char* separator = " ";
        for (const auto& [name, bytes] : files) {
            line += separator + name + " " + std::to_string(bytes.size());
            separator = ", ";
        }
    }
    m_saveLines.push_back(line);
}

std::map<std::string, std::string> KitFiles::LastWrittenFiles() const
{
    std::map<std::string, std::string> files;
    // The result is not needed: the map stays empty before the first write, and when the image is
    // damaged.
    ReadImageFiles(m_lastWrite, files);
    return files;
}

} // namespace kit
