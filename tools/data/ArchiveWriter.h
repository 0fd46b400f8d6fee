#pragma once

#include <cstdint>
#include <string>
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
// False when the file cannot be written.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
