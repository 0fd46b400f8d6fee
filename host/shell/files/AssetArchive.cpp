#include "host/shell/files/AssetArchive.h"

#include <cstring>

#include "engine/core/base/PTTYCallback.h"

using Quelm::PSerialization::PStreamReader;
using Quelm::PSerialization::PStreamReaderFile;

namespace {

AssetArchive* s_shared = nullptr;

// Reads what the stream gives without moving its position counter, as every archive read does.
bool readRaw(PStreamReader& stream, void* buffer, uint32_t count)
{
    return stream.read(buffer, count) == count;
}

bool readInt32(PStreamReader& stream, int32_t& value)
{
    uint8_t bytes[4];
    if (!readRaw(stream, bytes, 4))
        return false;
    value = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
    return true;
}

} // namespace

AssetArchive::AssetArchive() { m_lock.initialize(); }

AssetArchive::~AssetArchive()
{
    if (s_shared == this)
        s_shared = nullptr;
    m_lock.terminate();
}

AssetArchive* AssetArchive::GetShared() { return s_shared; }
void AssetArchive::SetShared(AssetArchive* archive) { s_shared = archive; }

void AssetArchive::Clear()
{
    m_dataBase = 0;
    m_path.clear();
    m_entries.clear();
    m_nameMap.clear();
}

void AssetArchive::Open(const char* path)
{
    Quelm::PMutexLock hold(m_lock);
    Clear();
    m_stream.reset();
    auto stream = std::make_unique<PStreamReaderFile>();
    // A FIFO or a device in its place is refused: it is never waited for.
    if (!stream->openRegular(path)) {
        if (stream->getOpenResult() == Quelm::PRESULT_WRONG_TYPE)
            Quelm::ttyPrintf(Quelm::PTTY_ERROR, "The asset archive %s is not a regular file: every file comes from disk\n",
                             path);
        else
            Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Cannot find the asset archive %s: every file comes from disk\n",
                             path);
        return;
    }
    bool read = ReadDirectory(*stream, path);
    stream->close();
    if (read)
        m_stream = std::move(stream);
}

bool AssetArchive::ReadDirectory(PStreamReader& stream, const char* name)
{
    Quelm::PMutexLock hold(m_lock);
    Clear();
    // Every count, length, size and offset is checked against the file's length before it is used, so that a
    // damaged directory allocates nothing large and names no bytes the file lacks.
    const int64_t fileSize = stream.getSize();
    int64_t position = 8;
    int32_t dataBase = 0;
    int32_t count = 0;
    const char* fault = nullptr;
    std::vector<ArchiveEntry> entries;
    std::map<std::string, int32_t> names;
    // Entries whose bytes a file cut short lacks: left out, the whole ones kept.
    int32_t cutEntries = 0;
    if (fileSize < 8 || !readInt32(stream, dataBase) || !readInt32(stream, count)) {
        fault = "the header is cut short";
    } else if (count < 0 || int64_t(count) * 12 > fileSize - position) {
        fault = "the entry count is past the end of the file";
    } else {
        entries.reserve(size_t(count));
        for (int32_t i = 0; i < count && !fault; ++i) {
            ArchiveEntry entry;
            int32_t length = 0;
            if (!readInt32(stream, length) || length < 0 || length > fileSize - position - 12) {
                fault = "a name length is past the end of the file";
                break;
            }
            entry.name.resize(size_t(length));
            if (!readRaw(stream, entry.name.data(), uint32_t(length)) || !readInt32(stream, entry.size) ||
                !readInt32(stream, entry.offset)) {
                fault = "an entry is cut short";
                break;
            }
            position += 12 + length;
            if (entry.size < 0 || entry.offset < 0 || dataBase < 0) {
                fault = "an entry's data is past the end of the file";
                break;
            }
            if (int64_t(dataBase) + entry.offset + entry.size > fileSize) {
                ++cutEntries;
                continue;
            }
            names.emplace(entry.name, int32_t(entries.size())); // keeps the first of two equal names
            entries.push_back(std::move(entry));
        }
        // Data that would begin inside the directory (a zeroed header among others): the file is no archive.
        if (!fault && dataBase < position)
            fault = "not an archive (its data would begin inside its directory)";
    }
    if (fault) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Damaged asset archive %s: %s\n", name, fault);
        return false;
    }
    if (cutEntries > 0)
        Quelm::ttyPrintf(Quelm::PTTY_ERROR,
                         "Damaged asset archive %s: the file is cut short; %d of its %d entries are left out\n", name,
                         cutEntries, count);
    m_dataBase = dataBase;
    m_path = name ? name : "";
    m_entries = std::move(entries);
    m_nameMap = std::move(names);
    return true;
}

int32_t AssetArchive::IndexOf(const std::string& name) const
{
    auto found = m_nameMap.find(name);
    return found == m_nameMap.end() ? -1 : found->second;
}

AssetHandle AssetArchive::GetByName(const std::string& name, bool load)
{
    Quelm::PMutexLock hold(m_lock);
    int32_t index = IndexOf(name);
    return index < 0 ? AssetHandle{} : GetByIndex(index, load);
}

AssetHandle AssetArchive::GetByIndex(int32_t index, bool load)
{
    Quelm::PMutexLock hold(m_lock);
    if (index < 0 || index >= GetCount())
        return {};
    ArchiveEntry& entry = m_entries[size_t(index)];
    if (!entry.data && load)
        LoadEntry(entry);
    if (!entry.data)
        return {};
    ++entry.handles;
    return AssetHandle{entry.data.get(), entry.size, index};
}

void AssetArchive::Free(const AssetHandle& handle)
{
    Quelm::PMutexLock hold(m_lock);
    if (!handle.data || handle.index < 0 || handle.index >= GetCount())
        return;
    ArchiveEntry& entry = m_entries[size_t(handle.index)];
    if (entry.data.get() != handle.data)
        return; // a handle of bytes that were already given back
    // One reader's close must not pull the bytes from under another reader of the same entry.
    if (--entry.handles <= 0) {
        entry.handles = 0;
        entry.data.reset();
    }
}

bool AssetArchive::LoadEntry(ArchiveEntry& entry)
{
    if (!m_stream)
        return false;
    bool loaded = false;
    if (m_stream->rewind()) {
        m_stream->skipBytes(uint32_t(m_dataBase) + uint32_t(entry.offset));
        // One byte at least, so that an empty entry still counts as loaded.
        std::unique_ptr<uint8_t[]> data(new uint8_t[entry.size > 0 ? size_t(entry.size) : 1]);
        // A short read (the file changed since the directory was read) gives nothing rather than stale bytes.
        if (m_stream->getPosition() == uint32_t(m_dataBase) + uint32_t(entry.offset) &&
            readRaw(*m_stream, data.get(), uint32_t(entry.size))) {
            entry.data = std::move(data);
            loaded = true;
        }
        ++m_fileReads;
    }
    m_stream->close();
    return loaded;
}
