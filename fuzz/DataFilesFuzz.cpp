// Feeds arbitrary bytes to the asset archive's directory reader and to the data table, localisation and settings
// readers; the first byte picks the reader. A reader that reports a damaged file must leave its table empty; one
// that accepts a file must answer every look-up inside its arrays.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "fuzz/QuietTTY.h"
#include "engine/core/io/PStreamMemory.h"
#include "host/shell/files/AssetArchive.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/GameConfig.h"
#include "host/shell/data/LocalizationTable.h"
#include "tools/data/DataFileSeeds.h"

namespace {

// Aborting is what makes the fuzzer record the input as a failure; the message tells which check
// it broke.
[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "data file fuzz: %s\n", what);
    std::abort();
}

// Every look-up over the whole index range, and a little outside it. The values are summed (wrapping) only so
// that each read happens.
void lookUpEverything(const GMKDataManager& data)
{
    // Volatile keeps the compiler from dropping reads whose results are otherwise unused.
    volatile uint32_t sink = 0;
    auto use = [&sink](int64_t value) { sink = sink + uint32_t(uint64_t(value)); };
    // The range runs from two below zero to 1509, past the 1508 indices checked after a refused
    // read, so the getters must answer null for an index they do not hold.
    for (int32_t i = -2; i < 1510; ++i) {
        if (const RoomRecord* room = data.GetRoom(i)) {
            use(room->header.tileCount);
            use(int64_t(room->tiles.size()));
            use(room->backgroundCount);
            // Reading the last byte of each fixed-size name touches its far end without relying on
            // a terminator.
            for (const auto& name : room->clusterNames)
                use(name[RoomRecord::kClusterNameBytes - 1]);
        }
        if (const BackgroundRecord* background = data.GetBackground(i))
            use(background->name[sizeof background->name - 1]);
        // The parent index goes to IsA just as the record holds it, so IsA must cope with any
        // value the reader lets through.
        if (const ObjectRecord* object = data.GetObject(i))
            use(int64_t(object->parentIndex) + data.IsA(i, object->parentIndex));
        if (const SpriteRecord* sprite = data.GetSprite(i))
            use(sprite->name[sizeof sprite->name - 1]);
        if (const FontRecord* font = data.GetFont(i))
            use(font->name[sizeof font->name - 1]);
        // These four are asked even where no record exists. The cast on the first term makes the
        // whole sum 64-bit, so it cannot overflow.
        use(int64_t(data.GetRoomInOrder(i)) + data.GetRoomSlot(i) + data.ObjectExists(i) + data.SpriteExists(i));
        if (const SoundRecord* sound = data.GetSoundRecord(i))
            use(sound->volume);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QuietTTY s_quiet;
    static bool s_installed = (Quelm::setTTYCallback(&s_quiet), true);
    (void)s_installed;
    // The first byte is read below, so an empty input has to stop here. The upper limit also keeps
    // the narrowing to int32_t exact.
    if (size < 1 || size > 0x100000)
        return 0;
    // The remainder turns any byte into a kind below Count; a byte equal to Count picks kind 0
    // again.
    const auto kind = DataFileKind(data[0] % uint8_t(DataFileKind::Count));
    const uint8_t* file = data + 1;
    // A one-byte input gives length 0, so every reader also meets an empty file.
    const int32_t length = int32_t(size - 1);

    if (kind == DataFileKind::Archive) {
        AssetArchive archive;
        Quelm::PSerialization::PStreamReaderMemory stream(file, uint32_t(length));
        bool read = archive.ReadDirectory(stream, "fuzz");
        if (!read && archive.GetCount() != 0)
            fault("a damaged directory left entries");
        // After a refused read the count is 0, so this loop checks accepted directories only.
        for (int32_t i = 0; i < archive.GetCount(); ++i) {
            const ArchiveEntry& entry = archive.GetEntry(i);
            // The sum is made in 64 bits so that large fields cannot wrap back under the length.
            // With length 30, base 16, offset 10 and size 4 just fit, and size 5 faults. A
            // negative size would lower the sum, hence its own test.
            if (int64_t(archive.GetDataBase()) + entry.offset + entry.size > length || entry.size < 0)
                fault("an entry names bytes past the end of the archive");
            // Names may repeat: if entries 2 and 5 share one, looking up entry 5 may give 2, but
            // looking up entry 2 must not give 5.
            if (archive.IndexOf(entry.name) < 0 || archive.IndexOf(entry.name) > i)
                fault("a name does not find its first entry");
        }
        return 0;
    }

    FileReader reader;
    reader.OpenBytes(file, length);
    if (kind == DataFileKind::Localization) {
        LocalizationTable table;
        bool read = table.Read(reader, "fuzz", "English");
        if (!read && table.GetCount() != 0)
            fault("a damaged localisation table kept strings");
        // Both ends are overstepped by one, so ids -1 and GetCount() must still give a string
        // whose size can be asked.
        for (int32_t id = -1; id <= table.GetCount(); ++id)
            (void)table.GetString(id).size();
        return 0;
    }
    if (kind == DataFileKind::Settings) {
        GameConfig config;
        config.Read(reader);
        return 0;
    }

    // One manager for the whole run, cleared before each input: a new one per input spends its time mapping and
    // clearing the is-a matrix.
    static GMKDataManager& tables = *new GMKDataManager();
    // Without this, records from the previous input would survive and break the empty-table check
    // below.
    tables.Clear();
    bool read = false;
    switch (kind) {
    case DataFileKind::Backgrounds: read = tables.ReadBackgrounds(reader, "fuzz"); break;
    case DataFileKind::Rooms: read = tables.ReadRooms(reader, "fuzz"); break;
    case DataFileKind::Clusters: {
        // The table's bytes are built once, but they are read again for each input because Clear
        // has just emptied the manager.
        static const std::vector<uint8_t> s_rooms = WriteRoomsTable(SeedRoomsTable());
        FileReader rooms;
        rooms.OpenBytes(s_rooms.data(), int32_t(s_rooms.size()));
        if (!tables.ReadRooms(rooms, "seed rooms"))
            fault("the seed rooms table does not read");
        read = tables.ReadRoomClusters(reader, "fuzz");
        break;
    }
    case DataFileKind::Sprites: read = tables.ReadSprites(reader, "fuzz"); break;
    case DataFileKind::Objects: read = tables.ReadObjects(reader, "fuzz"); break;
    case DataFileKind::Fonts: read = tables.ReadFonts(reader, "fuzz"); break;
    case DataFileKind::Sounds: read = tables.ReadSounds(reader, "fuzz"); break;
    default: break;
    }
    // Clusters are exempt because the seed rooms were read first and may rightly remain after a
    // refused cluster file.
    if (!read && kind != DataFileKind::Clusters) {
        for (int32_t i = 0; i < 1508; ++i) {
            // The room order is a separate look-up, with -1 for no room, so it must be emptied
            // along with the records.
            if (tables.GetRoom(i) || tables.GetBackground(i) || tables.GetObject(i) || tables.GetSprite(i) ||
                tables.GetFont(i) || tables.GetSoundRecord(i) || tables.GetRoomInOrder(i) != -1)
                fault("a damaged table kept records");
        }
    }
    // This also runs after a refused read: whatever the tables then hold must still answer
    // look-ups.
    lookUpEverything(tables);
    return 0;
}
