/*
 * Builds an archive from a header and directory, made by one shared template, followed by the
 * entries' raw bytes. One writer gathers the whole archive in memory, the other sends the data
 * straight to a file. Both must put the data in the order that the directory's offsets assume.
 */
#include "tools/data/ArchiveWriter.h"

#include <fstream>

#include "tools/data/DataBytes.h"

namespace {

// The header and the directory; the data area follows (after the layout's gap) with the entries in the given
// order, or last to first.
template <class Entry>
DataBytes ArchiveDirectory(const std::vector<Entry>& entries, const ArchiveLayout& layout)
{
    // Two 4-byte integers come first, and each entry adds its name and three more integers: a
    // single entry named abc gives 8 + 12 + 3 = 23.
    int64_t directory = 8;
    for (const Entry& entry : entries)
        directory += 12 + int64_t(entry.name.size());
    const int32_t dataBase = int32_t(directory + layout.gap);

    // Offsets count from the data base, not the file's start. Reversed, entries of 10 and 4 bytes
    // get offsets 4 and 0.
    std::vector<int32_t> offsets(entries.size());
    int32_t next = 0;
    for (size_t k = 0; k < entries.size(); ++k) {
        size_t i = layout.reverseData ? entries.size() - 1 - k : k;
        offsets[i] = next;
        next += int32_t(entries[i].bytes.size());
    }

    DataBytes out;
    out.Int(dataBase);
    out.Int(int32_t(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        out.Int(int32_t(entries[i].name.size()));
        out.Raw(entries[i].name);
        out.Int(int32_t(entries[i].bytes.size()));
        out.Int(offsets[i]);
    }
    out.Zeros(size_t(layout.gap));
    return out;
}

} // namespace

std::vector<uint8_t> WriteArchive(const std::vector<ArchiveSource>& entries, const ArchiveLayout& layout)
{
    DataBytes out = ArchiveDirectory(entries, layout);
    for (size_t k = 0; k < entries.size(); ++k)
        out.Raw(entries[layout.reverseData ? entries.size() - 1 - k : k].bytes);
    return out.Take();
}

bool WriteArchiveFile(const std::string& path, const std::vector<ArchiveView>& entries)
{
    // The default layout has no gap and keeps the given order, which the loop below relies on.
    const DataBytes directory = ArchiveDirectory(entries, ArchiveLayout{});
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(directory.Bytes().data()), std::streamsize(directory.Size()));
    for (const ArchiveView& entry : entries)
        file.write(entry.bytes.data(), std::streamsize(entry.bytes.size()));
    return bool(file);
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}
