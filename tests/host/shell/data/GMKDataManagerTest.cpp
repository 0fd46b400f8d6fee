/*
 * Builds small data tables in memory, packs them into a test archive, loads them through
 * GMKDataManager and checks what its lookups return and which messages it reports. Each table
 * pairs a remap, indexed by resource index and holding a record slot or -1, with a list of
 * records, and most lookups go through that remap. One fixture owns the manager and runs its
 * loaders in a fixed order, rooms before the cluster lists that attach to them. The tests cover
 * good tables, view scaling, parent chains, the runtime hooks that read the same manager, and
 * tables damaged in one way each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gml/runtime/values/GMLHostHooks.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/GameConfig.h"
#include "host/shell/app/ShellHooks.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tools/data/DataFileSeeds.h"
#include "tools/data/TableWriter.h"

namespace {

using hosttest::DataFileTest;

// Makes a record with just the fields the lookups and parent walks need. A parent of -1 ends a
// chain without a fault, and a sprite of -1 is the default.
ObjectRecord object(int32_t index, int32_t parent, int32_t sprite = -1)
{
    ObjectRecord record;
    record.objectIndex = index;
    record.parentIndex = parent;
    record.spriteIndex = sprite;
    return record;
}

// Loading fixture. gtest constructs a new one for each test, so no table carries over from one
// test to the next.
class GMKDataManagerTest : public DataFileTest {
protected:
    // The seven tables in the archive, as the loading sequence reads them.
    void LoadAll(const std::vector<ArchiveSource>& tables)
    {
        // The archive has to be open before any loader runs. A test may pass only the tables it
        // needs, since one missing from the archive reads as empty without a fault.
        OpenArchive(tables);
        data.LoadBackgrounds("tarvock_backgrounds.bin");
        data.LoadRooms("tarvock_rooms.bin");
        // Must follow LoadRooms: the lists are stored in the room records, and a list naming a
        // room that is not loaded counts as damage.
        data.LoadRoomClusters("tarvock_clusters.bin");
        data.LoadSprites("tarvock_sprites.bin");
        data.LoadObjects("tarvock_objects.bin");
        data.LoadFonts("tarvock_fonts.bin");
        data.LoadSounds("tarvock_sounds.bin");
    }
    // Archive entries carry the GL/ prefix while the loaders are given the bare file name. Fault
    // messages show the prefixed form.
    static ArchiveSource Table(const char* name, const std::vector<uint8_t>& bytes)
    {
        return {std::string("GL/") + name, Text(bytes)};
    }

    GMKDataManager data;
};

TEST_F(GMKDataManagerTest, LooksUpEveryTableByResourceIndex)
{
    // Index 1507 maps to slot 0 and index 3 to slot 1, so the order of records differs from the
    // order of indices and a lookup that confused the two would fail.
    std::vector<int32_t> spriteRemap(1508, -1);
    spriteRemap[1507] = 0;
    spriteRemap[3] = 1;
    SpriteRecord sprite;
    SetName(sprite.name, "spr_last");
    FontRecord font;
    // Agrees with the fonts remap {-1, -1, 0} below, where resource index 2 leads to slot 0.
    font.index = 2;
    SetName(font.name, "fnt_menu");
    SoundRecord sound;
    sound.volume = 80;
    BackgroundRecord background;
    background.tileWidth = 16;
    // 875 is the highest object index the table can hold; a record with index 876 is refused as
    // past the capacity.
    std::vector<int32_t> objectRemap(876, -1);
    objectRemap[875] = 0;
    LoadAll({Table("tarvock_backgrounds.bin", WriteTable<BackgroundRecord>({-1, 0}, {background})),
             Table("tarvock_rooms.bin", WriteRoomsTable(SeedRoomsTable())),
             Table("tarvock_clusters.bin", WriteClustersTable({{3, {"Level1/tiles", std::string(130, 'n')}}})),
             Table("tarvock_sprites.bin", WriteTable<SpriteRecord>(spriteRemap, {sprite, sprite})),
             Table("tarvock_objects.bin", WriteTable<ObjectRecord>(objectRemap, {object(875, -1, 1507)})),
             Table("tarvock_fonts.bin", WriteTable<FontRecord>({-1, -1, 0}, {font})),
             Table("tarvock_sounds.bin", WriteTable<SoundRecord>({0}, {sound}))});
    EXPECT_EQ(messages.All(), "");

    EXPECT_TRUE(data.SpriteExists(1507));
    EXPECT_FALSE(data.SpriteExists(1508));
    EXPECT_FALSE(data.SpriteExists(0)) << "a remap entry of -1";
    EXPECT_EQ(data.GetSpriteSlot(3), 1);
    EXPECT_STREQ(data.GetSprite(1507)->name, "spr_last");
    EXPECT_TRUE(data.ObjectExists(875));
    EXPECT_FALSE(data.ObjectExists(876));
    EXPECT_FALSE(data.ObjectExists(-1));
    // A hole in the remap (874) and an index beyond its end (876) both give null, so callers need
    // a single check.
    EXPECT_EQ(data.GetObject(874), nullptr);
    EXPECT_EQ(data.GetObject(876), nullptr);
    EXPECT_EQ(data.GetObjectView(875)->spriteIndex, 1507);
    EXPECT_EQ(data.GetFontSlot(2), 0);
    // The remap has three entries, so 56 lies outside it and gives the same -1 as a hole.
    EXPECT_EQ(data.GetFontSlot(56), -1);
    // GetFontRecord takes a slot, not a resource index: the font with index 2 is record 0, and
    // slot 1 is past the only record.
    EXPECT_STREQ(data.GetFontRecord(0)->name, "fnt_menu");
    EXPECT_EQ(data.GetFontRecord(1), nullptr);
    EXPECT_EQ(data.GetSoundRecord(0)->volume, 80);
    EXPECT_EQ(data.GetBackground(1)->tileWidth, 16);
    EXPECT_EQ(data.GetBackgroundSlot(8), -1);

    // Rooms 0, 3, 5; the order 5, 3, 0, 3.
    EXPECT_EQ(data.GetRoomSlot(1), -1);
    const RoomRecord* room = data.GetRoom(3);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->tiles.size(), 2u);
    EXPECT_EQ(room->tiles[1].depth, -5);
    EXPECT_EQ(room->instances.at(0).id, 100001);
    EXPECT_EQ(room->backgroundCount, 8);
    EXPECT_EQ(room->backgrounds[7].scrollSpeed, 3);
    ASSERT_EQ(room->clusterNames.size(), 2u);
    EXPECT_STREQ(room->clusterNames[0].data(), "Level1/tiles");
    // The name was written with 130 characters; 127 survive, leaving room for the terminator.
    EXPECT_EQ(std::string(room->clusterNames[1].data()), std::string(127, 'n')) << "a full field stays terminated";
    EXPECT_TRUE(data.GetRoom(5)->clusterNames.empty()) << "a room without clusters";
    EXPECT_EQ(data.GetRoomOrderCount(), 4);
    EXPECT_EQ(data.GetRoomInOrder(0), 5);
    // Positions run from 0 to 3 here. Outside them the result is -1, which cannot be confused with
    // room 0.
    EXPECT_EQ(data.GetRoomInOrder(4), -1);
    EXPECT_EQ(data.GetRoomInOrder(-1), -1);
    EXPECT_EQ(data.FindRoomOrderPosition(3), 1) << "a repeated room gives its first position";
    EXPECT_EQ(data.FindRoomOrderPosition(1), -1);
}

TEST_F(GMKDataManagerTest, ScalesOnlyTheHorizontalViewValues)
{
    RoomsTableSource table;
    table.remap = {0};
    table.rooms.resize(1);
    // The values run visible, xview, yview, wview, hview, xport, yport, wport, hport. The x and w
    // values are multiplied by the view scale and truncated: 100 becomes 113.78 and then 113,
    // where rounding would give 114.
    table.rooms[0].header.views[0] = RoomView{1, 100, 20, 450, 253, 0, 7, 450, 253, {}};
    table.rooms[0].header.views[7] = RoomView{0, -100, 0, 451, 0, 3, 0, 1, 0, {}};
    LoadAll({Table("tarvock_rooms.bin", WriteRoomsTable(table))});
    const RoomView& view = data.GetRoom(0)->header.views[0];
    EXPECT_EQ(view.xview, 113);
    // The scale is slightly above 512/450, so 450 gives just over 512 and truncates to 512. A
    // scale slightly below would give 511.
    EXPECT_EQ(view.wview, 512);
    EXPECT_EQ(view.xport, 0);
    EXPECT_EQ(view.wport, 512);
    EXPECT_EQ(view.yview, 20);
    EXPECT_EQ(view.hview, 253);
    EXPECT_EQ(view.yport, 7);
    EXPECT_EQ(view.hport, 253);
    const RoomView& hidden = data.GetRoom(0)->header.views[7];
    // -113.78 becomes -113; rounding down would give -114.
    EXPECT_EQ(hidden.xview, -113) << "truncated toward zero, invisible views too";
    EXPECT_EQ(hidden.wview, 513);
    EXPECT_EQ(hidden.xport, 3);
    EXPECT_EQ(hidden.wport, 1);
    EXPECT_EQ(data.GetViewScale(), 1.1377777862548828);
    EXPECT_EQ(messages.Faults(), "") << "the six missing tables read as empty";
    EXPECT_EQ(data.GetFontCount(), 0);
}

TEST_F(GMKDataManagerTest, IsAMatrixFollowsParentChains)
{
    // 10 -> 20 -> 30; 40 -> 40 loops on itself; 50 -> 51 -> 50 loops; 60 names a parent that is not there.
    std::vector<ObjectRecord> objects = {object(10, 20), object(20, 30), object(30, -1), object(40, 40),
                                         object(50, 51), object(51, 50), object(60, 61)};
    // 61 entries make 60 the last index, so the parent 61 named by object 60 falls outside the
    // remap.
    std::vector<int32_t> remap(61, -1);
    for (size_t i = 0; i < objects.size(); ++i)
        remap[size_t(objects[i].objectIndex)] = int32_t(i);
    LoadAll({Table("tarvock_objects.bin", WriteTable<ObjectRecord>(remap, objects))});
    // The matrix is flat, with a row per object, a column per ancestor and a stride of 876, the
    // object capacity: isA(10, 20) reads element 8780. Each index must stay within 0 to 875,
    // because this lambda does not check it.
    auto isA = [this](int32_t o, int32_t a) { return data.GetIsAMatrix()[o * 876 + a]; };
    EXPECT_EQ(isA(10, 10), 1);
    EXPECT_EQ(isA(10, 20), 1);
    EXPECT_EQ(isA(10, 30), 1);
    EXPECT_EQ(isA(20, 10), 0);
    EXPECT_EQ(isA(30, 20), 0);
    // A looping chain still records the ancestors met before the walk stops.
    EXPECT_TRUE(data.IsA(50, 51));
    EXPECT_FALSE(data.IsA(60, 61));
    EXPECT_FALSE(data.IsA(-1, 0));
    const std::string name = "GL/tarvock_objects.bin in " + Path("test.wad");
    // Faults are reported per starting object, so the one loop between 50 and 51 appears twice.
    // The comparison is exact, which also fixes the order of the messages.
    EXPECT_EQ(messages.Faults(), "3 Data table " + name + ": the parent chain of object 40 loops\n" + "3 Data table " +
                                  name + ": the parent chain of object 50 loops\n" + "3 Data table " + name +
                                  ": the parent chain of object 51 loops\n" + "3 Data table " + name +
                                  ": object 60 has parent 61, which is not in it\n");
    EXPECT_TRUE(data.ObjectExists(60)) << "a walk that stops keeps the table";
}

TEST_F(GMKDataManagerTest, RuntimeHooksReadTheTablesAndSettings)
{
    std::vector<int32_t> remap(8, -1);
    remap[7] = 0;
    ObjectRecord record = object(7, 3, 12);
    record.depth = -40;
    // Any value other than 0 or 1 would do: the view given to the runtime is expected to turn it
    // into 1.
    record.pooled = 5;
    LoadAll({Table("tarvock_objects.bin", WriteTable<ObjectRecord>(remap, {record})),
             Table("tarvock_rooms.bin", WriteRoomsTable(SeedRoomsTable()))});
    GameConfig config;
    // The hooks are global and, once installed, read this test's manager and config. The old set
    // is copied first and put back at the end, so later tests do not call into destroyed objects.
    gml::GMLHostHooks saved = gml::HostHooks();
    InstallShellHooks(&data, &config);
    const gml::ObjectRecord* view = gml::HostGetObjectRecord(7);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentIndex, 3);
    EXPECT_EQ(view->spriteIndex, 12);
    EXPECT_EQ(view->depth, -40);
    EXPECT_EQ(view->pooledInstances, 1);
    EXPECT_EQ(gml::HostGetObjectRecord(6), nullptr);
    EXPECT_EQ(gml::HostGetRoomInOrder(1), 3);
    EXPECT_EQ(gml::HostGetRoomInOrder(9), -1);
    EXPECT_EQ(gml::HostGetTriggerSwap(), 0);
    EXPECT_FALSE(gml::HostIsLanguageNotEnglish());
    gml::HostHooks() = saved;
}

// Damaged tables: each is reported with the table's name and left empty, and the next table still loads.
struct DamagedTableCase {
    // Becomes the last part of the test's name, so it must be unique and use only letters, digits
    // and underscores.
    const char* name;
    const char* table;
    std::vector<uint8_t> bytes;
    // Just the reason; the test adds the table name and archive path around it.
    const char* fault;
};

// Drops bytes from the end. The drop must not exceed the size, as the subtraction is unsigned and
// would wrap to a huge length.
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t drop)
{
    bytes.resize(bytes.size() - drop);
    return bytes;
}

// Writes bare integers, for malformed headers such as a record count of -1.
std::vector<uint8_t> words(std::initializer_list<int32_t> values)
{
    DataBytes out;
    for (int32_t value : values)
        out.Int(value);
    return out.Take();
}

// Adds parameters through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class DamagedTableTest : public GMKDataManagerTest, public testing::WithParamInterface<DamagedTableCase> {};

// A table read whole with bytes after its last record (its count made smaller) is named, and its records kept.
TEST_F(GMKDataManagerTest, BytesAfterTheLastRecordAreNamedAndTheRecordsKept)
{
    std::vector<uint8_t> fonts = WriteTable<FontRecord>({0}, {FontRecord{}});
    fonts.resize(fonts.size() + 5, 0x7f);
    LoadAll({Table("tarvock_fonts.bin", fonts)});
    EXPECT_EQ(messages.Faults(), "3 Damaged data table GL/tarvock_fonts.bin in " + Path("test.wad") +
                                     ": 5 bytes follow its last record; the records read are kept\n");
    EXPECT_NE(data.GetFont(0), nullptr);
}

TEST_P(DamagedTableTest, IsReportedAndLeftEmpty)
{
    const DamagedTableCase& damaged = GetParam();
    // The good fonts table shows that one damaged table does not stop the others from loading.
    std::vector<ArchiveSource> tables = {Table(damaged.table, damaged.bytes),
                                         Table("tarvock_fonts.bin", WriteTable<FontRecord>({0}, {FontRecord{}}))};
    // Without a rooms table every cluster list would name an absent room, hiding the fault under
    // test.
    if (std::string(damaged.table) == "tarvock_clusters.bin")
        tables.push_back(Table("tarvock_rooms.bin", WriteRoomsTable(SeedRoomsTable())));
    LoadAll(tables);
    EXPECT_EQ(messages.Faults(), std::string("3 Damaged data table GL/") + damaged.table + " in " + Path("test.wad") +
                                     ": " + damaged.fault + "\n");
    const bool clusters = std::string(damaged.table) == "tarvock_clusters.bin"; // over a good rooms table
    // Runs from below zero to past the end of the largest remap used here, so holes and
    // out-of-range indices are covered too.
    for (int32_t i = -1; i < 1509; ++i) {
        ASSERT_FALSE(data.GetBackground(i) || data.GetSprite(i) || data.GetObject(i) || data.SpriteExists(i) ||
                     data.GetSoundRecord(i) || (!clusters && data.GetRoomInOrder(i) != -1))
            << "index " << i;
        // A damaged clusters file is dropped whole: in ClustersAbsentRoom the list for room 3 is
        // valid, yet it must not stay when the one for room 4 fails.
        if (clusters)
            ASSERT_TRUE(!data.GetRoom(i) || data.GetRoom(i)->clusterNames.empty()) << "no list of a damaged table";
        else
            ASSERT_EQ(data.GetRoom(i), nullptr);
    }
    EXPECT_NE(data.GetFont(0), nullptr) << "loading goes on";
}

const std::vector<DamagedTableCase> kDamagedTables = [] {
    BackgroundRecord background;
    SpriteRecord sprite;
    RoomsTableSource nine = SeedRoomsTable();
    // One more than the eight backgrounds a room may have.
    nine.rooms[1].backgrounds.resize(9);
    RoomsTableSource longOrder = SeedRoomsTable();
    // Each entry names room 0, which exists, so only the length is wrong.
    longOrder.order.assign(177, 0);
    // Room 3's tile count, its header's last word, raised past the file's end: remap and order (52 bytes), room 0
    // (header and two empty lists), then room 3's header.
    std::vector<uint8_t> tileCountPastEnd = WriteRoomsTable(SeedRoomsTable());
    // This is byte 52 + 476 + 464 + 1 = 993. The offset depends on the seed rooms and the 468-byte
    // header, so a change to either must be matched here.
    tileCountPastEnd[52 + (468 + 4 + 4) + 464 + 1] = 0x40;
    // Each case breaks one rule. {0} is an empty remap with no record count after it. {1000, 0}
    // promises 1000 remap entries with only four bytes left. The remap {-1, 1} points at slot 1
    // when the single record is slot 0, and -2 fails because -1 is the only negative entry
    // allowed.
    return std::vector<DamagedTableCase>{
        {"OnlyItsRemap", "tarvock_backgrounds.bin", words({0}), "it is cut short"},
        {"CutRecord", "tarvock_backgrounds.bin", cut(WriteTable<BackgroundRecord>({0}, {background}), 1),
         "a count is past the end of the file"},
        {"RemapPastCapacity", "tarvock_backgrounds.bin", WriteTable<BackgroundRecord>(std::vector<int32_t>(9, -1), {}),
         "the remap is longer than its capacity"},
        {"RemapNamesNoRecord", "tarvock_backgrounds.bin", WriteTable<BackgroundRecord>({-1, 1}, {background}),
         "a remap entry names no record"},
        {"RemapBelowMinusOne", "tarvock_sprites.bin", WriteTable<SpriteRecord>({-2}, {sprite}),
         "a remap entry names no record"},
        {"NegativeCount", "tarvock_sprites.bin", words({0, -1}), "a count is past the end of the file"},
        {"RemapCountPastEnd", "tarvock_sprites.bin", words({1000, 0}), "a count is past the end of the file"},
        {"ObjectPastCapacity", "tarvock_objects.bin", WriteTable<ObjectRecord>({0}, {object(876, -1)}),
         "an object index is past the capacity of the objects table"},
        {"SoundsCut", "tarvock_sounds.bin", cut(WriteTable<SoundRecord>({0}, {SoundRecord{}, SoundRecord{}}), 60),
         "a count is past the end of the file"},
        {"RoomsCut", "tarvock_rooms.bin", cut(WriteRoomsTable(SeedRoomsTable()), 4), "it is cut short"},
        {"NineRoomBackgrounds", "tarvock_rooms.bin", WriteRoomsTable(nine), "a room has more than 8 backgrounds"},
        {"RoomOrderPastCapacity", "tarvock_rooms.bin", WriteRoomsTable(longOrder),
         "the room order is longer than its capacity"},
        {"TileCountPastEnd", "tarvock_rooms.bin", tileCountPastEnd, "a tile count is past the end of the file"},
        {"ClustersAbsentRoom", "tarvock_clusters.bin", WriteClustersTable({{3, {"a"}}, {4, {"b"}}}),
         "a cluster list names a room that is not in the rooms table"},
        {"ClustersCut", "tarvock_clusters.bin", cut(WriteClustersTable({{3, {"a"}}}), 1),
         "a count is past the end of the file"},
    };
}();

INSTANTIATE_TEST_SUITE_P(Files, DamagedTableTest, testing::ValuesIn(kDamagedTables),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
