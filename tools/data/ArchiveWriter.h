#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes asset archives: a header, the directory, and the entries' bytes in the data area.
struct ArchiveSource {
    std::string name;
    std::string bytes;
};

struct ArchiveLayout {
    int32_t gap = 0;          // bytes between the directory's end and the data base
    bool reverseData = false; // the data area holds the entries last to first
};

std::vector<uint8_t> WriteArchive(const std::vector<ArchiveSource>& entries, const ArchiveLayout& layout = {});

// An entry whose name and bytes lie elsewhere (held by the caller until the write returns).
struct ArchiveView {
    std::string_view name;
    std::string_view bytes;
};

// The archive WriteArchive makes with the default layout, written straight into the file: the entries' bytes are
// not gathered into one buffer first (a writer of many archives with the same large entry copies it once a file
// instead of three times). False when the file cannot be written.
bool WriteArchiveFile(const std::string& path, const std::vector<ArchiveView>& entries);
// False when the file cannot be written.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
