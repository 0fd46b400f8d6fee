#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One entry of the asset archive's directory; its bytes are read on first use.
struct ArchiveEntry {
    std::string name;
    int32_t size = 0;
    int32_t offset = 0;             // from the archive's data base
    std::unique_ptr<uint8_t[]> data; // null while not loaded
    int32_t handles = 0;            // handles given out for data and not yet freed
};
