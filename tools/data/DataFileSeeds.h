#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/data/TableWriter.h"

// Seeds of the data-file fuzz target: a first byte naming the reader, then the file. Every form the readers
// accept is among them, and damaged files of each.
enum class DataFileKind : uint8_t {
    Archive,
    Backgrounds,
    Rooms,
    Clusters, // read after SeedRoomsTable()
    Sprites,
    Objects,
    Fonts,
    Sounds,
    Localization,
    Settings,
    Count,
};

struct DataFileSeed {
    std::string name;
    std::vector<uint8_t> bytes; // the kind byte, then the file
};

std::vector<DataFileSeed> DataFileSeeds();

// The rooms table the clusters seeds refer to: rooms 0, 3 and 5 (room 3 listed twice in the order).
RoomsTableSource SeedRoomsTable();
