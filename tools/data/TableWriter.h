#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/ObjectRecord.h"
#include "host/shell/data/RoomRecord.h"
#include "tools/data/DataBytes.h"

// Writers of the resource tables: a remap (record position per resource index, -1 absent), then the records.

// Backgrounds, sprites, objects, fonts and sounds: remap, int32 count, the records field by field.
template <class Record>
std::vector<uint8_t> WriteTable(const std::vector<int32_t>& remap, const std::vector<Record>& records)
{
    DataBytes out;
    out.Int(int32_t(remap.size()));
    for (int32_t position : remap)
        out.Int(position);
    out.Int(int32_t(records.size()));
    for (const Record& record : records)
        Record::Fields(record, out);
    return out.Take();
}

// The objects table over the whole object index range, each record at the index it names.
inline std::vector<uint8_t> WriteObjectsTable(const std::vector<ObjectRecord>& objects)
{
    std::vector<int32_t> remap(GMKDataManager::kObjectCapacity, -1);
    for (size_t i = 0; i < objects.size(); ++i)
        remap[size_t(objects[i].objectIndex)] = int32_t(i);
    return WriteTable(remap, objects);
}

// One room of the rooms table: its header (the tile count is taken from tiles), tiles, instances, layers.
struct RoomSource {
    RoomHeader header;
    std::vector<RoomTile> tiles;
    std::vector<RoomInstance> instances;
    std::vector<RoomBackground> backgrounds;
};

struct RoomsTableSource {
    std::vector<int32_t> remap;
    std::vector<int32_t> order;
    std::vector<RoomSource> rooms;
};

std::vector<uint8_t> WriteRoomsTable(const RoomsTableSource& table);

// The clusters table: per listed room its index and its cluster names (each in a 128-byte field).
struct RoomClusterSource {
    int32_t roomIndex = 0;
    std::vector<std::string> names;
};

std::vector<uint8_t> WriteClustersTable(const std::vector<RoomClusterSource>& rooms);

// "name" into a fixed text field, cut to leave its terminating zero.
template <size_t N> void SetName(char (&field)[N], const std::string& name)
{
    size_t length = name.size() < N ? name.size() : N - 1;
    name.copy(field, length);
    field[length] = 0;
}
