/*
 * Writes the rooms and clusters tables, with a count before each variable list. The records' own
 * Fields functions pass their members to DataBytes, which acts as the visitor, so field order is
 * decided there.
 */
#include "tools/data/TableWriter.h"

std::vector<uint8_t> WriteRoomsTable(const RoomsTableSource& table)
{
    DataBytes out;
    out.Int(int32_t(table.remap.size()));
    for (int32_t position : table.remap)
        out.Int(position);
    out.Int(int32_t(table.order.size()));
    for (int32_t room : table.order)
        out.Int(room);
    out.Int(int32_t(table.rooms.size()));
    for (const RoomSource& room : table.rooms) {
        // Works on a copy because the source is const; its tileCount is replaced, so a stale value
        // there has no effect on the file.
        RoomHeader header = room.header;
        header.tileCount = int32_t(room.tiles.size());
        RoomHeader::Fields(header, out);
        for (const RoomTile& tile : room.tiles)
            RoomTile::Fields(tile, out);
        out.Int(int32_t(room.instances.size()));
        for (const RoomInstance& instance : room.instances)
            RoomInstance::Fields(instance, out);
        out.Int(int32_t(room.backgrounds.size()));
        for (const RoomBackground& background : room.backgrounds)
            RoomBackground::Fields(background, out);
    }
    return out.Take();
}

std::vector<uint8_t> WriteClustersTable(const std::vector<RoomClusterSource>& rooms)
{
    DataBytes out;
    out.Int(int32_t(rooms.size()));
    for (const RoomClusterSource& room : rooms) {
        out.Int(room.roomIndex);
        out.Int(int32_t(room.names.size()));
        for (const std::string& name : room.names) {
            // Zeroed for each name, since the whole field is written and the bytes after a short
            // name must not vary.
            char field[RoomRecord::kClusterNameBytes] = {};
            SetName(field, name);
            out(field);
        }
    }
    return out.Take();
}
