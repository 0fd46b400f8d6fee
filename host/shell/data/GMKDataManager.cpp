/*
 * Reads the game's binary data tables into vectors of records, each with a remap array that turns
 * a game index into a position in its vector. A Load method opens the file and hands it to the
 * matching Read method, which parses through TableInput into locals and moves them into the
 * members only when no fault was met. Rooms must be read before their clusters, whose names are
 * attached to room records already held. Reading the objects also builds the ancestor matrix that
 * IsA answers from. Lookups return pointers into the vectors, so a reload of that table or Clear
 * ends their validity.
 */
#include "host/shell/data/GMKDataManager.h"

#include <cstring>
#include <string>

#include "engine/core/base/PNumbers.h"
#include "engine/core/base/PTTYCallback.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/files/PlatformFolder.h"

namespace {


// Reads a table's fields in file order and remembers the first fault; after a fault every read gives zeros.
class TableInput {
public:
    explicit TableInput(FileReader& file) : m_file(file) {}

    // This overload and the one for char arrays let the object itself be passed as the visitor of
    // a record's Fields, which then reads the members in the order it visits them.
    void operator()(int32_t& value)
    {
        uint8_t bytes[4] = {};
        if (!m_fault && !m_file.Read(bytes, 4))
            Fail("it is cut short");
        // Puts the value together from little-endian bytes, whatever the machine's own order: 2C
        // 01 00 00 gives 0x12C, which is 300.
        value = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                        uint32_t(bytes[3]) << 24);
    }

    // Names are kept zero-terminated even when the file fills their field.
    template <size_t N> void operator()(char (&text)[N])
    {
        if (!m_fault && !m_file.Read(text, int32_t(N)))
            Fail("it is cut short");
        // A read that failed may have left part of a name behind, so the field is cleared whole.
        if (m_fault)
            std::memset(text, 0, N);
        // The last byte is given up for the terminator: a 48-byte field keeps at most 47
        // characters.
        text[N - 1] = 0;
    }

    int32_t Int()
    {
        int32_t value = 0;
        (*this)(value);
        return value;
    }

    // A count of records of the given size that the rest of the file can hold.
    int32_t Count(int64_t bytesEach)
    {
        int32_t count = Int();
        // Checked before the callers size their vectors, so a damaged count cannot ask for a huge
        // allocation. The product is 64-bit and cannot wrap. With 100 bytes left and 64-byte
        // records, a count of 1 passes and 2 fails.
        if (!m_fault && (count < 0 || count * bytesEach > int64_t(m_file.GetSize()) - m_file.GetPosition()))
            Fail("a count is past the end of the file");
        return m_fault ? 0 : count;
    }

    // int32 n (at most the capacity), then n entries; entries beyond n are -1.
    template <size_t N> void Remap(std::array<int32_t, N>& remap)
    {
        remap.fill(-1);
        int32_t count = Count(4);
        // The fault set here also stops the loop below, which would otherwise write past the end
        // of the array.
        if (count > int32_t(N))
            Fail("the remap is longer than its capacity");
        for (int32_t i = 0; i < count && !m_fault; ++i)
            remap[size_t(i)] = Int();
    }

    // Every remap entry is -1 or a position in the record array.
    template <size_t N> void CheckRemap(const std::array<int32_t, N>& remap, size_t records)
    {
        // Run after the records, because the remap comes first in the file and the number of
        // records is not known until then. Two entries may name the same record; with no records
        // only -1 passes.
        for (int32_t position : remap) {
            if (position < -1 || position >= int64_t(records))
                Fail("a remap entry names no record");
        }
    }

    template <class Record> void Records(std::vector<Record>& records)
    {
        // The struct's size stands for the record's size in the file, so a record type must have
        // no padding and its Fields must visit every byte. BackgroundRecord fits: 4 + 48 + 3 * 4 =
        // 64.
        int32_t count = Count(int64_t(sizeof(Record)));
        records.assign(size_t(count), Record{});
        for (Record& record : records)
            Record::Fields(record, *this);
    }

    void Fail(const char* fault)
    {
        // Later faults often follow from the first, so only the first is kept. The pointer is
        // stored, not the text: pass a string literal.
        if (!m_fault)
            m_fault = fault;
    }
    const char* GetFault() const { return m_fault; }

    // Reports a fault with the table's name; true when there was none. A table read whole that leaves bytes
    // after its last record (a count made smaller) is named too, its records kept.
    bool Report(const char* name) const
    {
        if (m_fault)
            Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Damaged data table %s: %s\n", name, m_fault);
        else if (const int32_t left = m_file.GetFileSize() - m_file.GetPosition(); left > 0)
            Quelm::ttyPrintf(Quelm::PTTY_ERROR,
                             "Damaged data table %s: %d bytes follow its last record; the records read are kept\n",
                             name, left);
        return !m_fault;
    }

private:
    FileReader& m_file;
    const char* m_fault = nullptr;
};

// The remap-and-records layout that every table but the rooms shares; nothing changes unless it reads whole.
template <class Record, size_t N>
bool readSimpleTable(FileReader& file, const char* name, std::array<int32_t, N>& remap, std::vector<Record>& records)
{
    TableInput in(file);
    std::array<int32_t, N> newRemap;
    std::vector<Record> newRecords;
    in.Remap(newRemap);
    in.Records(newRecords);
    in.CheckRemap(newRemap, newRecords.size());
    // On a fault the remap and the records are emptied together, so what an earlier load left does
    // not survive, and no remap entry points into a cleared vector.
    if (!in.Report(name)) {
        remap.fill(-1);
        records.clear();
        return false;
    }
    remap = newRemap;
    records = std::move(newRecords);
    return true;
}

template <class Record, size_t N>
const Record* lookUp(const std::array<int32_t, N>& remap, const std::vector<Record>& records, int32_t index)
{
    if (index < 0 || index >= int32_t(N))
        return nullptr;
    // With remap[5] == 2, index 5 gives records[2]. An entry of -1, an index without a record,
    // fails the position test and gives null.
    int32_t position = remap[size_t(index)];
    return position >= 0 && position < int32_t(records.size()) ? &records[size_t(position)] : nullptr;
}

// The position itself rather than the record; -1 stands both for an index out of range and for one
// without a record.
template <size_t N> int32_t slotOf(const std::array<int32_t, N>& remap, int32_t index)
{
    return index >= 0 && index < int32_t(N) ? remap[size_t(index)] : -1;
}

// Opens "GL/<file name>", hands the reader to read and gives the bytes back.
template <class Read> void loadTable(const char* fileName, Read&& read)
{
    // When the file has no bytes the read function is not called at all, so the table keeps what
    // Clear or an earlier load left in it.
    std::string path = GetPlatformPath(fileName);
    FileReader file;
    file.Open(path.c_str(), false, false, nullptr, 0, true);
    // A missing or empty table reads as empty; the reader has logged where it looked. Messages about a damaged
    // one name its entry and the archive that holds it.
    if (file.GetFileSize() > 0)
        read(file, FileReader::DescribeSource(path.c_str()).c_str());
    file.ReleaseData();
    file.Close();
}

// Translates the file's record into the runtime's type of the same name. Any nonzero pooled or
// collides counts as true.
gml::ObjectRecord makeView(const ObjectRecord& record)
{
    gml::ObjectRecord view;
    view.spriteIndex = record.spriteIndex;
    view.depth = record.depth;
    view.parentIndex = record.parentIndex;
    view.maskIndex = record.maskIndex;
    view.solid = record.solid;
    view.visible = record.visible;
    view.persistent = record.persistent;
    view.pooledInstances = record.pooled != 0;
    view.collides = record.collides != 0;
    return view;
}

} // namespace

// The matrix has one byte for each pair of object indices, a row per object. Clear then sets the
// remaps to -1, since a zero there would point every index at record 0.
GMKDataManager::GMKDataManager() : m_isA(new uint8_t[size_t(kObjectCapacity) * kObjectCapacity]()) { Clear(); }

void GMKDataManager::Clear()
{
    m_viewScale = 0.0;
    m_rooms.clear();
    m_backgrounds.clear();
    m_objects.clear();
    m_objectViews.clear();
    m_sprites.clear();
    m_sounds.clear();
    m_fonts.clear();
    m_roomOrderCount = 0;
    std::memset(m_isA.get(), 0, size_t(kObjectCapacity) * kObjectCapacity);
    // Goes up with each rewrite of the matrix, here and in ReadObjects, where a failed load counts
    // too because it leaves the matrix zeroed.
    ++m_isAGeneration;
    m_fontRemap.fill(-1);
    m_soundRemap.fill(-1);
    m_spriteRemap.fill(-1);
    m_objectRemap.fill(-1);
    m_roomRemap.fill(-1);
    m_roomOrder.fill(-1);
    m_backgroundRemap.fill(-1);
}

// The Load methods drop the result of their Read method: a caller sees damage only in the log and
// in what the table then holds.
void GMKDataManager::LoadBackgrounds(const char* fileName)
{
    loadTable(fileName, [this](FileReader& file, const char* name) { ReadBackgrounds(file, name); });
}
void GMKDataManager::LoadRooms(const char* fileName)
{
    loadTable(fileName, [this](FileReader& file, const char* name) { ReadRooms(file, name); });
}
void GMKDataManager::LoadRoomClusters(const char* fileName)
{
    loadTable(fileName, [this](FileReader& file, const char* name) { ReadRoomClusters(file, name); });
}
void GMKDataManager::LoadSprites(const char* fileName)
{
    loadTable(fileName, [this](FileReader& file, const char* name) { ReadSprites(file, name); });
}
void GMKDataManager::LoadObjects(const char* fileName)
{
    loadTable(fileName, [this](FileReader& file, const char* name) { ReadObjects(file, name); });
}
void GMKDataManager::LoadFonts(const char* fileName)
{
    loadTable(fileName, [this](FileReader& file, const char* name) { ReadFonts(file, name); });
}
void GMKDataManager::LoadSounds(const char* fileName)
{
    loadTable(fileName, [this](FileReader& file, const char* name) { ReadSounds(file, name); });
}

bool GMKDataManager::ReadBackgrounds(FileReader& file, const char* name)
{
    return readSimpleTable(file, name, m_backgroundRemap, m_backgrounds);
}
bool GMKDataManager::ReadSprites(FileReader& file, const char* name)
{
    return readSimpleTable(file, name, m_spriteRemap, m_sprites);
}
bool GMKDataManager::ReadFonts(FileReader& file, const char* name)
{
    return readSimpleTable(file, name, m_fontRemap, m_fonts);
}
bool GMKDataManager::ReadSounds(FileReader& file, const char* name)
{
    return readSimpleTable(file, name, m_soundRemap, m_sounds);
}

bool GMKDataManager::ReadRooms(FileReader& file, const char* name)
{
    // Set before the rooms are parsed, because their views are scaled by it as they are read. It
    // stays set when the table turns out damaged.
    m_viewScale = kViewScale;
    TableInput in(file);
    std::array<int32_t, kRoomCapacity> remap;
    std::array<int32_t, kRoomCapacity> order;
    order.fill(-1);
    in.Remap(remap);
    int32_t orderCount = in.Count(4);
    // The order array has a fixed size; the fault keeps the loop below from running past it.
    if (orderCount > kRoomCapacity)
        in.Fail("the room order is longer than its capacity");
    for (int32_t i = 0; i < orderCount && !in.GetFault(); ++i)
        order[size_t(i)] = in.Int();
    // A room takes at least its header and its two list counts.
    std::vector<RoomRecord> rooms(size_t(in.Count(int64_t(sizeof(RoomHeader)) + 8)));
    for (RoomRecord& room : rooms) {
        RoomHeader::Fields(room.header, in);
        // This count sits in the header and so does not pass through Count; the same test is made
        // here by hand, again in 64 bits.
        if (room.header.tileCount < 0 ||
            room.header.tileCount * int64_t(sizeof(RoomTile)) > int64_t(file.GetSize()) - file.GetPosition())
            in.Fail("a tile count is past the end of the file");
        // Must come before the resize: a negative tile count turned into size_t would be an
        // enormous size.
        if (in.GetFault())
            break;
        room.tiles.resize(size_t(room.header.tileCount));
        for (RoomTile& tile : room.tiles)
            RoomTile::Fields(tile, in);
        ScaleRoomViews(room, m_viewScale);
        int32_t instances = in.Count(int64_t(sizeof(RoomInstance)));
        room.instances.resize(size_t(instances));
        for (RoomInstance& instance : room.instances)
            RoomInstance::Fields(instance, in);
        room.backgroundCount = in.Count(int64_t(sizeof(RoomBackground)));
        // The backgrounds are a fixed array inside the record, so a larger count has to fail
        // before the loop writes to it.
        if (room.backgroundCount > RoomRecord::kMaxBackgrounds)
            in.Fail("a room has more than 8 backgrounds");
        for (int32_t i = 0; i < room.backgroundCount && !in.GetFault(); ++i)
            RoomBackground::Fields(room.backgrounds[i], in);
        if (in.GetFault())
            break;
    }
    // Also reached after a break out of the loop; the earlier fault is then the one reported.
    in.CheckRemap(remap, rooms.size());
    if (!in.Report(name)) {
        m_roomRemap.fill(-1);
        m_roomOrder.fill(-1);
        m_roomOrderCount = 0;
        m_rooms.clear();
        return false;
    }
    m_roomRemap = remap;
    m_roomOrder = order;
    m_roomOrderCount = orderCount;
    // The new records carry no cluster names, and those of the earlier records go with them, so
    // the clusters have to be loaded again after the rooms.
    m_rooms = std::move(rooms);
    return true;
}

// Only the horizontal fields change. At a scale of 1.5 a wview of 640 becomes 960. The views are
// changed in place, so a second call would scale them twice.
void GMKDataManager::ScaleRoomViews(RoomRecord& room, double scale)
{
    for (RoomView& view : room.header.views) {
        view.xview = Quelm::truncateToInt32(view.xview * scale);
        view.wview = Quelm::truncateToInt32(view.wview * scale);
        view.xport = Quelm::truncateToInt32(view.xport * scale);
        view.wport = Quelm::truncateToInt32(view.wport * scale);
    }
}

bool GMKDataManager::ReadRoomClusters(FileReader& file, const char* name)
{
    TableInput in(file);
    // Rooms and their names, applied only once the whole table has read.
    std::vector<std::pair<int32_t, std::vector<std::array<char, RoomRecord::kClusterNameBytes>>>> lists;
    // A list takes at least 8 bytes: the room index and the count of names.
    int32_t count = in.Count(8);
    for (int32_t i = 0; i < count && !in.GetFault(); ++i) {
        int32_t roomIndex = in.Int();
        int32_t names = in.Count(RoomRecord::kClusterNameBytes);
        // This test is what allows the unchecked indexing through m_roomRemap when the lists are
        // applied below.
        if (!in.GetFault() && !GetRoom(roomIndex))
            in.Fail("a cluster list names a room that is not in the rooms table");
        if (in.GetFault())
            break;
        std::vector<std::array<char, RoomRecord::kClusterNameBytes>> list;
        list.resize(size_t(names));
        for (auto& text : list) {
            // The reader's text overload takes a plain char array, which std::array is not, so
            // each name goes through a local field.
            char field[RoomRecord::kClusterNameBytes];
            in(field);
            std::memcpy(text.data(), field, sizeof field);
        }
        lists.emplace_back(roomIndex, std::move(list));
    }
    // Unlike the other tables, a fault here empties nothing: the rooms keep the cluster names they
    // had.
    if (!in.Report(name))
        return false;
    // Replaces the room's list rather than adding to it; if the table lists a room twice, the
    // later list stays. Rooms it does not name are untouched.
    for (auto& [roomIndex, list] : lists)
        m_rooms[size_t(m_roomRemap[size_t(roomIndex)])].clusterNames = std::move(list);
    return true;
}

bool GMKDataManager::ReadObjects(FileReader& file, const char* name)
{
    TableInput in(file);
    std::array<int32_t, kObjectCapacity> remap;
    std::vector<ObjectRecord> objects;
    in.Remap(remap);
    in.Records(objects);
    in.CheckRemap(remap, objects.size());
    // The object's own index picks its row in the matrix below, so one out of range would write
    // outside the allocation.
    for (const ObjectRecord& object : objects) {
        if (object.objectIndex < 0 || object.objectIndex >= kObjectCapacity)
            in.Fail("an object index is past the capacity of the objects table");
    }
    // Zeroed before the fault is reported, so after a failed load IsA answers false for everything
    // instead of from the old table.
    std::memset(m_isA.get(), 0, size_t(kObjectCapacity) * kObjectCapacity);
    ++m_isAGeneration;
    if (!in.Report(name)) {
        m_objectRemap.fill(-1);
        m_objects.clear();
        m_objectViews.clear();
        return false;
    }
    m_objectRemap = remap;
    m_objects = std::move(objects);
    m_objectViews.clear();
    // One view per record at the same position, which lets GetObjectView use the object remap for
    // this vector as well.
    for (const ObjectRecord& object : m_objects)
        m_objectViews.push_back(makeView(object));

    // Walks up the parents of each object and marks every ancestor in its row. If object 7 has
    // parent 3, 3 has parent 1 and 1 has a negative parent, row 7 gets 7, 3 and 1. The walk uses
    // GetObject, so the remap and the records must already be in place.
    for (const ObjectRecord& object : m_objects) {
        const int32_t o = object.objectIndex;
        uint8_t* row = m_isA.get() + size_t(o) * kObjectCapacity;
        row[o] = 1;
        // A chain can never be longer than the table; a longer walk has met a loop.
        int32_t steps = 0;
        for (int32_t a = object.parentIndex; a >= 0; ++steps) {
            const ObjectRecord* parent = GetObject(a);
            // The lookup also proves that the index is within the capacity, so row[a] stays inside
            // the row. A broken chain is logged and cut here; the ancestors marked so far remain
            // and the load still succeeds.
            if (!parent) {
                Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Data table %s: object %d has parent %d, which is not in it\n",
                                 name, o, a);
                break;
            }
            if (steps > int32_t(m_objects.size())) {
                Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Data table %s: the parent chain of object %d loops\n", name, o);
                break;
            }
            row[a] = 1;
            a = parent->parentIndex;
        }
    }
    return true;
}

const RoomRecord* GMKDataManager::GetRoom(int32_t roomIndex) const { return lookUp(m_roomRemap, m_rooms, roomIndex); }
const BackgroundRecord* GMKDataManager::GetBackground(int32_t backgroundIndex) const
{
    return lookUp(m_backgroundRemap, m_backgrounds, backgroundIndex);
}
const ObjectRecord* GMKDataManager::GetObject(int32_t objectIndex) const
{
    return lookUp(m_objectRemap, m_objects, objectIndex);
}
const SpriteRecord* GMKDataManager::GetSprite(int32_t spriteIndex) const
{
    return lookUp(m_spriteRemap, m_sprites, spriteIndex);
}
const FontRecord* GMKDataManager::GetFont(int32_t fontIndex) const { return lookUp(m_fontRemap, m_fonts, fontIndex); }
const gml::ObjectRecord* GMKDataManager::GetObjectView(int32_t objectIndex) const
{
    return lookUp(m_objectRemap, m_objectViews, objectIndex);
}

int32_t GMKDataManager::GetRoomSlot(int32_t roomIndex) const { return slotOf(m_roomRemap, roomIndex); }
int32_t GMKDataManager::GetBackgroundSlot(int32_t backgroundIndex) const
{
    return slotOf(m_backgroundRemap, backgroundIndex);
}
int32_t GMKDataManager::GetSpriteSlot(int32_t spriteIndex) const { return slotOf(m_spriteRemap, spriteIndex); }
int32_t GMKDataManager::GetFontSlot(int32_t fontIndex) const { return slotOf(m_fontRemap, fontIndex); }
// Comparing with -1 is enough, as CheckRemap has let through no other value that is not a valid
// position.
bool GMKDataManager::ObjectExists(int32_t objectIndex) const { return slotOf(m_objectRemap, objectIndex) != -1; }
bool GMKDataManager::SpriteExists(int32_t spriteIndex) const { return slotOf(m_spriteRemap, spriteIndex) != -1; }

// Takes a position in the vector, not a font index, so a caller can go through the fonts without
// the remap. GetSoundRecord works the same way.
const FontRecord* GMKDataManager::GetFontRecord(int32_t position) const
{
    return position >= 0 && position < GetFontCount() ? &m_fonts[size_t(position)] : nullptr;
}
const SoundRecord* GMKDataManager::GetSoundRecord(int32_t position) const
{
    return position >= 0 && position < GetSoundCount() ? &m_sounds[size_t(position)] : nullptr;
}

int32_t GMKDataManager::GetRoomInOrder(int32_t position) const
{
    return position >= 0 && position < m_roomOrderCount ? m_roomOrder[size_t(position)] : -1;
}

// A linear search; a room that stands in the order more than once gives its first position.
int32_t GMKDataManager::FindRoomOrderPosition(int32_t roomIndex) const
{
    for (int32_t i = 0; i < m_roomOrderCount; ++i) {
        if (m_roomOrder[size_t(i)] == roomIndex)
            return i;
    }
    return -1;
}

bool GMKDataManager::IsA(int32_t objectIndex, int32_t ancestorIndex) const
{
    // Both indices are tested, because an ancestor past the capacity would land in another
    // object's row. An object in the table is its own ancestor; an index that no record carries
    // gives false even against itself.
    if (objectIndex < 0 || objectIndex >= kObjectCapacity || ancestorIndex < 0 || ancestorIndex >= kObjectCapacity)
        return false;
    return m_isA[size_t(objectIndex) * kObjectCapacity + size_t(ancestorIndex)] != 0;
}
