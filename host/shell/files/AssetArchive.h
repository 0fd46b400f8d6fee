#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/io/PStreamFile.h"
#include "engine/core/threads/PMutex.h"
#include "host/shell/files/ArchiveEntry.h"
#include "host/shell/files/AssetHandle.h"

// The one archive of the game's packed data: its directory is read once, each entry's bytes on first request.
//
// File (little-endian, no padding): int32 data base (file offset of the data area), int32 entry count, then per
// entry int32 name length, the name's bytes, int32 size, int32 offset from the data base.
class AssetArchive {
public:
    AssetArchive();
    AssetArchive(const AssetArchive&) = delete;
    AssetArchive& operator=(const AssetArchive&) = delete;
    ~AssetArchive();

    // Reads the directory of the archive file. A missing file, or one that is no regular file (a FIFO, a device, a
    // folder: never waited for), leaves the archive empty with one message naming it; a damaged directory (a
    // count, length, size or offset that the file cannot hold, or a data base inside the directory, as in a
    // zeroed header) leaves it empty with one message naming the file. A file cut short keeps the entries whose
    // bytes are whole, with one message.
    void Open(const char* path);
    // The same over a stream of the archive's bytes, which must know its size; false when damaged (nothing kept).
    bool ReadDirectory(Quelm::PSerialization::PStreamReader& stream, const char* name);

    // Names compare byte for byte; the first of two equal names is the one found.
    bool Exists(const std::string& name) const { return m_nameMap.count(name) != 0; }
    // -1 for a name the directory does not hold.
    int32_t IndexOf(const std::string& name) const;
    // The empty handle for an unknown name.
    AssetHandle GetByName(const std::string& name, bool load);
    // The entry's bytes, read from the file first when load is set and they are not in memory; the empty handle
    // when they are not (or the index is outside the directory, or the file no longer gives them whole). Every
    // handle with data keeps the bytes in memory until it is freed.
    AssetHandle GetByIndex(int32_t index, bool load);
    // Gives a handle back; the bytes are released when no other handle holds them, and the next request reads
    // them from the file again. An empty handle frees nothing.
    void Free(const AssetHandle& handle);

    int32_t GetCount() const { return int32_t(m_entries.size()); }
    int32_t GetDataBase() const { return m_dataBase; }
    // The file Open read the directory of (the name ReadDirectory was given); empty before.
    const std::string& GetPath() const { return m_path; }
    const ArchiveEntry& GetEntry(int32_t index) const { return m_entries[size_t(index)]; }
    // How many times entry bytes were read from the file (for tests of the read-once rule).
    int32_t GetFileReads() const { return m_fileReads; }

    // The application's archive, which FileReader looks in first; null when there is none.
    static AssetArchive* GetShared();
    static void SetShared(AssetArchive* archive);

private:
    bool LoadEntry(ArchiveEntry& entry);
    void Clear();

    int32_t m_dataBase = 0;
    std::string m_path;
    std::vector<ArchiveEntry> m_entries;
    std::map<std::string, int32_t> m_nameMap;
    std::unique_ptr<Quelm::PSerialization::PStreamReaderFile> m_stream; // the file stays closed between reads
    Quelm::PMutex m_lock;
    int32_t m_fileReads = 0;
};
