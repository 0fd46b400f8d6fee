/*
 * Builds the data-file seeds, one group per reader, each a kind byte and then a file. Well-formed
 * files come from the table, archive, localisation and settings writers. Damaged ones are cut
 * short, written from bare ints, or made by changing one thing in a good source, so that the rest
 * of the file stays valid. The clusters seeds depend on SeedRoomsTable, whose rooms they name, so
 * a change to its room list must be carried over to them.
 */
#include "tools/data/DataFileSeeds.h"

#include "host/shell/data/BackgroundRecord.h"
#include "host/shell/data/FontRecord.h"
#include "host/shell/data/ObjectRecord.h"
#include "host/shell/data/SoundRecord.h"
#include "host/shell/data/SpriteRecord.h"
#include "tools/data/ArchiveWriter.h"
#include "tools/data/ConfigWriter.h"
#include "tools/data/LocalizationWriter.h"

namespace {

std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t drop)
{
    // Dropping more than there is leaves an empty file.
    bytes.resize(bytes.size() > drop ? bytes.size() - drop : 0);
    return bytes;
}

std::vector<uint8_t> ints(std::initializer_list<int32_t> values)
{
    DataBytes out;
    for (int32_t value : values)
        out.Int(value);
    return out.Take();
}

ObjectRecord object(int32_t index, int32_t parent)
{
    ObjectRecord record;
    record.objectIndex = index;
    record.parentIndex = parent;
    return record;
}

} // namespace

RoomsTableSource SeedRoomsTable()
{
    RoomsTableSource table;
    // Indexed by room: room 0 is record 0, room 3 is record 1 and room 5 is record 2. The loop
    // below must push the rooms in that same order.
    table.remap = {0, -1, -1, 1, -1, 2};
    table.order = {5, 3, 0, 3};
    for (int32_t index : {0, 3, 5}) {
        RoomSource room;
        room.header.index = index;
        room.header.width = 640;
        room.header.height = 360;
        room.header.views[0] = RoomView{1, 100, 20, 450, 253, 0, 0, 450, 253, {}};
        // Only room 3 gets tiles, instances and backgrounds; rooms 0 and 5 cover the case where
        // all three lists are empty.
        if (index == 3) {
            room.tiles = {RoomTile{0, 0, 1, 0, 0, 16, 16, 1000}, RoomTile{16, 0, 1, 16, 0, 16, 16, -5}};
            room.instances = {RoomInstance{100001, 4, 32, 48, 0}};
            room.backgrounds.assign(8, RoomBackground{1, 0, 2, 0, 0, 1, 0, 3, 0, 0});
        }
        table.rooms.push_back(room);
    }
    return table;
}

std::vector<DataFileSeed> DataFileSeeds()
{
    std::vector<DataFileSeed> seeds;
    auto add = [&seeds](DataFileKind kind, std::string name, const std::vector<uint8_t>& file) {
        // Braces, not parentheses: the vector must hold the kind as its one byte, not have the
        // kind as its length.
        std::vector<uint8_t> bytes{uint8_t(kind)};
        bytes.insert(bytes.end(), file.begin(), file.end());
        seeds.push_back({std::move(name), std::move(bytes)});
    };

    // Archives: empty, packed, gap before the data, data last to first, equal and case-different names, empty
    // name and entry; damaged ones.
    const std::vector<ArchiveSource> entries = {
        {"GL/tarvock_rooms.bin", "rooms"}, {"Fonts/a.fnt", "font"}, {"Fonts/a.fnt", "second"},
        {"fonts/A.fnt", "other"},          {"", ""},                {"x.wav", std::string(40, 'w')}};
    add(DataFileKind::Archive, "archive_empty", WriteArchive({}));
    add(DataFileKind::Archive, "archive_entries", WriteArchive(entries));
    add(DataFileKind::Archive, "archive_gap", WriteArchive(entries, {16, false}));
    add(DataFileKind::Archive, "archive_reversed", WriteArchive(entries, {0, true}));
    add(DataFileKind::Archive, "damaged_archive_cut_header", ints({8}));
    add(DataFileKind::Archive, "damaged_archive_count_past_end", ints({8, 1000}));
    add(DataFileKind::Archive, "damaged_archive_cut_data", cut(WriteArchive(entries), 1));
    add(DataFileKind::Archive, "damaged_archive_name_past_end", ints({20, 1, 500, 0, 0}));
    add(DataFileKind::Archive, "damaged_archive_negative_size", ints({20, 1, 0, -1, 0}));

    BackgroundRecord background;
    SetName(background.name, "bg_grass");
    background.tileWidth = 16;
    background.tileHeight = 16;
    // Index 0 is absent, and indices 1 and 2 lead to records 0 and 1.
    add(DataFileKind::Backgrounds, "backgrounds", WriteTable<BackgroundRecord>({-1, 0, 1}, {background, background}));
    add(DataFileKind::Backgrounds, "backgrounds_empty", WriteTable<BackgroundRecord>({}, {}));
    add(DataFileKind::Backgrounds, "damaged_backgrounds_cut_record",
        cut(WriteTable<BackgroundRecord>({0}, {background}), 4));
    // There are no records, so the length of the remap is the only thing out of order.
    add(DataFileKind::Backgrounds, "damaged_backgrounds_remap_past_capacity",
        WriteTable<BackgroundRecord>(std::vector<int32_t>(9, -1), {}));
    // Index 0 points at record 1, but the table holds only record 0.
    add(DataFileKind::Backgrounds, "damaged_backgrounds_remap_names_no_record",
        WriteTable<BackgroundRecord>({1}, {background}));

    RoomsTableSource rooms = SeedRoomsTable();
    add(DataFileKind::Rooms, "rooms", WriteRoomsTable(rooms));
    add(DataFileKind::Rooms, "rooms_empty", WriteRoomsTable({}));
    add(DataFileKind::Rooms, "damaged_rooms_cut", cut(WriteRoomsTable(rooms), 30));
    // Each damaged table starts from its own copy, so the damages do not add up.
    RoomsTableSource nine = rooms;
    // Position 1 is room 3, which already has eight backgrounds; the ninth is a default one.
    nine.rooms[1].backgrounds.resize(9);
    add(DataFileKind::Rooms, "damaged_rooms_nine_backgrounds", WriteRoomsTable(nine));
    RoomsTableSource longOrder = rooms;
    // Room 0 exists, so each entry is valid by itself and only the length of the order is wrong.
    longOrder.order.assign(177, 0);
    add(DataFileKind::Rooms, "damaged_rooms_order_past_capacity", WriteRoomsTable(longOrder));

    // Rooms 3 and 0 are both in the seed rooms table; room 0 has an empty name list.
    add(DataFileKind::Clusters, "clusters", WriteClustersTable({{3, {"Level1/tiles", "AssetScripts/atlas"}}, {0, {}}}));
    // SetName cuts the 200 characters to 127 and a terminating zero, so the file itself is well
    // formed.
    add(DataFileKind::Clusters, "clusters_long_name", WriteClustersTable({{5, {std::string(200, 'n')}}}));
    // Room 4 has -1 in the seed remap, while room 3 before it is present.
    add(DataFileKind::Clusters, "damaged_clusters_absent_room", WriteClustersTable({{3, {"a"}}, {4, {"b"}}}));
    // One room, index 3, claims 1000 names and none follow.
    add(DataFileKind::Clusters, "damaged_clusters_count_past_end", ints({1, 3, 1000}));

    SpriteRecord sprite;
    sprite.width = 32;
    sprite.imageCount = 4;
    SetName(sprite.name, "spr_player");
    std::vector<int32_t> spriteRemap(1508, -1);
    // Only the last index of the full range has a record, so a remap read one entry short would
    // lose it.
    spriteRemap[1507] = 0;
    add(DataFileKind::Sprites, "sprites_full_remap", WriteTable<SpriteRecord>(spriteRemap, {sprite}));
    add(DataFileKind::Sprites, "damaged_sprites_remap_past_capacity",
        WriteTable<SpriteRecord>(std::vector<int32_t>(1509, -1), {}));

    // Object 0 has parent 1, which has parent 2, which has none; index 3 is absent.
    add(DataFileKind::Objects, "objects_chain",
        WriteTable<ObjectRecord>({0, 1, 2, -1}, {object(0, 1), object(1, 2), object(2, -1)}));
    // Objects 0 and 1 are each other's parent, so a walk up the parents that only stops at -1
    // would not end.
    add(DataFileKind::Objects, "objects_parent_loop",
        WriteTable<ObjectRecord>({0, 1}, {object(0, 1), object(1, 0)}));
    // Parent 7 lies beyond the remap, which has one entry.
    add(DataFileKind::Objects, "objects_parent_missing", WriteTable<ObjectRecord>({0}, {object(0, 7)}));
    // The remap is fine here; it is the record's own index that is out of range.
    add(DataFileKind::Objects, "damaged_objects_index_past_capacity", WriteTable<ObjectRecord>({0}, {object(876, -1)}));
    add(DataFileKind::Objects, "damaged_objects_count_past_end", ints({0, 1000}));

    FontRecord font;
    SetName(font.name, "fnt_menu");
    add(DataFileKind::Fonts, "fonts", WriteTable<FontRecord>({0, -1}, {font}));
    // The remap is empty and the record count is -1.
    add(DataFileKind::Fonts, "damaged_fonts_negative_count", ints({0, -1}));
    SoundRecord sound;
    SetName(sound.name, "snd_shot");
    sound.volume = 80;
    add(DataFileKind::Sounds, "sounds", WriteTable<SoundRecord>({-1, 0}, {sound}));
    add(DataFileKind::Sounds, "damaged_sounds_remap_past_capacity",
        WriteTable<SoundRecord>(std::vector<int32_t>(81, -1), {}));

    LocalizationSource table;
    table.stringCount = 4;
    // English covers the odd cases: id 0 appears twice with different texts, id 1 is missing, the
    // text of id 2 has 9 bytes and so ends in half a UTF-16 unit, and id 3 is empty. French has
    // only id 1 and a nonzero unused word.
    table.languages = {
        {u"English", {{0, Utf16Bytes(u"Start")}, {2, Utf16Bytes(u"Quit") + "x"}, {3, ""}, {0, Utf16Bytes(u"Go")}}, 0},
        {u"French", {{1, Utf16Bytes(u"Quitter")}}, 7}};
    add(DataFileKind::Localization, "localization", WriteLocalizationTable(table));
    LocalizationSource fallback = table;
    // The writer puts unlisted blocks right after the directory, so this one is found there and
    // not through an offset. With English erased, French is the only listed language.
    fallback.unlisted = {{u"", {{3, Utf16Bytes(u"first block")}}, 0}};
    fallback.languages.erase(fallback.languages.begin());
    add(DataFileKind::Localization, "localization_fallback_block", WriteLocalizationTable(fallback));
    LocalizationSource badId = table;
    // With a string count of 4 the valid ids are 0 to 3, so 4 is the first one outside.
    badId.languages[0].strings.push_back({4, Utf16Bytes(u"out")});
    add(DataFileKind::Localization, "damaged_localization_id_past_count", WriteLocalizationTable(badId));
    // The end mark of the last block is the file's last int, so dropping 4 bytes removes exactly
    // that.
    add(DataFileKind::Localization, "damaged_localization_no_end_mark", cut(WriteLocalizationTable(table), 4));
    // One language claims a name of 400 bytes and the file stops there.
    add(DataFileKind::Localization, "damaged_localization_name_past_end", ints({4, 1, 400}));

    ConfigValues values{1024, 768, 1, 3, 0, 0, 1, 1, 2};
    add(DataFileKind::Settings, "settings_binary", WriteConfigBinary(values));
    // Of the 28 bytes 23 remain: rumble is gone and alienware has three of its four bytes.
    add(DataFileKind::Settings, "settings_binary_short", cut(WriteConfigBinary(values), 5));
    for (char form : {'1', '2', '3', '4'})
        add(DataFileKind::Settings, std::string("settings_text_") + form, WriteConfigText(form, values));
    // Number forms that WriteConfigText does not produce: hex (0x500 is 1280), a space before a
    // sign, a leading zero, a plus sign and a trailing space. The last key has a space before it,
    // and the later keys are left out.
    add(DataFileKind::Settings, "settings_text_numbers",
        WriteConfigTextBody('3', "width=0x500\r\nheight= -010\r\nwindowed=+7 \r\n language=2"));
    add(DataFileKind::Settings, "settings_unknown_form", {'5'});
    return seeds;
}
