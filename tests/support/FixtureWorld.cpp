/*
 * Builds a small game data folder for tests: the chained setters only collect records in memory,
 * and Write turns them into one archive and a config file beside it. Write fills a list of named
 * entries table by table, lets the extra entries replace generated ones, and only then touches the
 * disk. Most tables pair a list of records with a remap from game index to position in that list.
 * The atlas goes another way: its bytes stay in a cache shared by the worlds of the program and
 * are joined to the list just before the archive is written.
 */
#include "tests/support/FixtureWorld.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <tuple>

#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/LanguageName.h"
#include "host/shell/data/SoundRecord.h"
#include "host/shell/data/SpriteRecord.h"
#include "tools/atlas/AtlasClusterWriter.h"
#include "tools/data/ArchiveWriter.h"
#include "tools/data/AtlasTableWriter.h"
#include "tools/data/CollisionEventsWriter.h"
#include "tools/data/CollisionMasksWriter.h"
#include "tools/data/LocalizationWriter.h"
#include "tools/data/WaveWriter.h"
#include "tools/fonts/FontDescriptionWriter.h"

namespace kit {

namespace {

// The binary form has no trigger swap or joystick: a fixture that sets either gets the text form that holds them.
std::vector<uint8_t> ConfigBytes(const ConfigValues& values)
{
    if (values.triggerswap != 0 || values.joystick != 0)
        return WriteConfigText('4', values);
    return WriteConfigBinary(values);
}

constexpr int32_t kRoomCapacity = GMKDataManager::kRoomCapacity;
constexpr int32_t kSpriteCapacity = GMKDataManager::kSpriteCapacity;
constexpr int32_t kSoundCapacity = GMKDataManager::kSoundCapacity;

// Copies byte for byte, zero bytes included, since archive entries hold their contents as strings.
std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A test program builds thousands of worlds, most of a family from the same sprites. The atlas is the one large
// entry (megabytes): drawing it and copying it into an archive buffer cost more than many tests themselves (under
// the sanitizers every large buffer is fresh memory to fault in). So the atlases last asked for are kept, each
// written once, and each world's archive is written into its file with the atlas's bytes taken where they lie.
// A kept atlas is never changed: worlds share only bytes they all read.
using AtlasKey = std::vector<std::tuple<std::string, uint32_t, uint32_t, uint32_t>>;

// One written atlas with what it was made from. The key holds names, frame counts and frame sizes
// in sprite order, so the same sprites in another order make a different atlas.
struct KeptAtlas {
    AtlasKey key;
    std::string cluster;
};

// Most recently used first; a test program's families come back suite after suite.
constexpr size_t kAtlasesKept = 16;

// Returns the written atlas for these sprites, from the list if it is there, or null with nothing
// kept if the writer gives no bytes. The pointer leads into the list and holds until that atlas is
// pushed out by later ones, so use it before asking for more. The list is shared without a lock,
// so calls must not overlap on several threads.
const std::string* KeptAtlasCluster(const AtlasTool::AtlasSource& atlas, std::string& error)
{
    static std::list<KeptAtlas> kept;
    AtlasKey key;
    for (const AtlasTool::AtlasSprite& sprite : atlas.m_sprites)
        key.emplace_back(sprite.m_name, sprite.m_frameCount, sprite.m_frameWidth, sprite.m_frameHeight);
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->key == key) {
            // Splicing moves the list node itself, so the large string is not copied and pointers
            // to it stay good.
            kept.splice(kept.begin(), kept, it);
            return &kept.front().cluster;
        }
    const std::vector<uint8_t> cluster = AtlasTool::AtlasClusterWriter::Write(atlas, error);
    if (cluster.empty())
        return nullptr;
    kept.push_front({std::move(key), AsString(cluster)});
    // The last is the one unused for longest. The new atlas is at the front, so it cannot be the
    // one dropped.
    if (kept.size() > kAtlasesKept)
        kept.pop_back();
    return &kept.front().cluster;
}

// The one tone every fixture sound plays.
const std::string& ToneWave()
{
    // Made at the first call and shared by later ones.
    static const std::string tone = [] {
        WaveSource wave;
        wave.samples = WaveTone(16, 1, 2205, 22050, 440.0, 0.5);
        return AsString(WriteWave(wave));
    }();
    return tone;
}

// Writes the records in the order given, with a remap in front that finds them by index. Records
// with indices 5 and 2 give remap[5] = 0 and remap[2] = 1, and -1 elsewhere. An index must lie
// from 0 to capacity - 1, as nothing checks it here. If two records share an index, both are
// written but the remap leads to the later one.
template <class Record, class IndexOf>
std::vector<uint8_t> Table(const std::vector<Record>& records, int32_t capacity, IndexOf indexOf)
{
    std::vector<int32_t> remap(size_t(capacity), -1);
    for (size_t i = 0; i < records.size(); ++i)
        remap[size_t(indexOf(records[i]))] = int32_t(i);
    return WriteTable(remap, records);
}

} // namespace

FixtureWorld& FixtureWorld::Object(int32_t index, int32_t parent, int32_t depth, int32_t sprite, int32_t mask)
{
    ObjectRecord record;
    record.objectIndex = index;
    record.parentIndex = parent;
    record.depth = depth;
    record.spriteIndex = sprite;
    record.maskIndex = mask;
    m_objects.push_back(record);
    return *this;
}

FixtureWorld& FixtureWorld::AddSprite(Sprite sprite)
{
    m_sprites.push_back(std::move(sprite));
    return *this;
}

bool FixtureWorld::HasObject(int32_t index) const
{
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [index](const ObjectRecord& record) { return record.objectIndex == index; });
}

bool FixtureWorld::HasSprite(int32_t index) const
{
    return std::any_of(m_sprites.begin(), m_sprites.end(),
                       [index](const Sprite& sprite) { return sprite.index == index; });
}

FixtureWorld& FixtureWorld::FramesOfOnePixel()
{
    // Read when the world is written, so it covers sprites added before this call as well as after
    // it.
    m_framesOfOnePixel = true;
    return *this;
}

FixtureWorld& FixtureWorld::SolidMask(int32_t spriteIndex, int32_t width, int32_t height)
{
    // Only the size is kept; Write draws the filled rows.
    m_masks.push_back({spriteIndex, {width, height}});
    return *this;
}

FixtureWorld& FixtureWorld::Room(int32_t index, int32_t width, int32_t height, std::vector<RoomInstance> placements,
                                 bool persistent)
{
    RoomSource room;
    room.header.index = index;
    room.header.width = width;
    room.header.height = height;
    room.header.persistent = persistent ? 1 : 0;
    // View 0 shows the whole room, scaled to a port of 1200 by 675 whatever the room's size. A
    // room of 2400 by 1350 is therefore seen at half size.
    RoomView& view = room.header.views[0];
    view.visible = 1;
    view.wview = width;
    view.hview = height;
    view.wport = 1200;
    view.hport = 675;
    room.instances = std::move(placements);
    m_rooms.push_back(std::move(room));
    return *this;
}

FixtureWorld& FixtureWorld::CollisionEvents(int32_t object, std::vector<int32_t> others)
{
    m_collisionEvents.push_back({object, std::move(others)});
    return *this;
}

FixtureWorld& FixtureWorld::Sound(int32_t index, const std::string& name, int32_t volume)
{
    m_sounds.push_back({index, {name, volume}});
    return *this;
}

FixtureWorld& FixtureWorld::Font(int32_t index, FontTool::FontSource source,
                                 std::optional<FontTool::FontSource> international)
{
    if (international) {
        // The name is taken from the main font before that is moved away below. A font "menu" gets
        // "menu_INT", whatever name the second source came with.
        international->name = source.name + "_INT";
        m_fontFiles.push_back(std::move(*international));
    }
    // Both fonts get their files, but only the main one goes into m_fonts and so gets a record and
    // an index.
    m_fontFiles.push_back(source);
    m_fonts.push_back({index, std::move(source)});
    return *this;
}

FixtureWorld& FixtureWorld::Config(const ConfigValues& values)
{
    m_config = values;
    return *this;
}

FixtureWorld& FixtureWorld::Text(int32_t id, std::u16string english, std::u16string other)
{
    m_texts.push_back({id, {std::move(english), std::move(other)}});
    return *this;
}

FixtureWorld& FixtureWorld::EventTables(const gml::EventTables* tables)
{
    // Only the pointer is kept, so the tables must outlive their use through this world. Write
    // puts nothing of them into the archive.
    m_eventTables = tables;
    return *this;
}

FixtureWorld& FixtureWorld::Entry(const std::string& name, std::string bytes)
{
    m_entries.push_back({name, std::move(bytes)});
    return *this;
}

// Leaves the fixture unchanged, so it can be written to several folders. On false, error tells
// what failed if the failing step is one of the two file writes here; otherwise it is left to the
// atlas or font writer.
bool FixtureWorld::Write(const std::filesystem::path& folder, std::string& error) const
{
    std::vector<ArchiveSource> entries;
    // Adds the folder prefix, so tables are named here without it. The sounds and extra entries
    // bypass this and use their names as they are.
    auto table = [&entries](const std::string& name, const std::vector<uint8_t>& bytes) {
        entries.push_back({"GL/" + name, AsString(bytes)});
    };

    table("tarvock_objects.bin",
          Table(m_objects, GMKDataManager::kObjectCapacity, [](const ObjectRecord& r) { return r.objectIndex; }));

    std::vector<SpriteRecord> sprites;
    AtlasTool::AtlasSource atlas;
    std::vector<int32_t> spriteAtlas;
    for (const Sprite& sprite : m_sprites) {
        SpriteRecord record;
        record.index = sprite.index;
        record.width = sprite.width;
        record.height = sprite.height;
        record.originX = sprite.originX;
        record.originY = sprite.originY;
        // The bounds name the last pixel, so a sprite 32 wide ends at 31.
        record.boundsRight = sprite.width - 1;
        record.boundsBottom = sprite.height - 1;
        record.imageCount = sprite.frames;
        SetName(record.name, sprite.name);
        sprites.push_back(record);
        // The record above keeps the full size even when the atlas frame shrinks to one pixel, so
        // the size the game reads does not depend on the drawing.
        atlas.m_sprites.push_back({sprite.name, uint32_t(sprite.frames),
                                   m_framesOfOnePixel ? 1u : uint32_t(sprite.width),
                                   m_framesOfOnePixel ? 1u : uint32_t(sprite.height)});
        // The list grows to the highest sprite index, with -1 for those not in the atlas. Sprite 4
        // alone gives -1 -1 -1 -1 0, where 0 is the place of the one atlas in the table's name
        // list.
        if (spriteAtlas.size() <= size_t(sprite.index))
            spriteAtlas.resize(size_t(sprite.index) + 1, -1);
        spriteAtlas[size_t(sprite.index)] = 0;
    }
    table("tarvock_sprites.bin", Table(sprites, kSpriteCapacity, [](const SpriteRecord& r) { return r.index; }));
    // The atlas's place in the archive, its bytes added at the write.
    const std::string* cluster = nullptr;
    // A position and not a pointer, because entries keeps growing and may move its elements. It
    // stays right since later steps only append or replace bytes in place.
    size_t clusterEntry = 0;
    if (!atlas.m_sprites.empty()) {
        cluster = KeptAtlasCluster(atlas, error);
        if (!cluster)
            return false;
        clusterEntry = entries.size();
        entries.push_back({std::string("GL/AssetScripts/") + kAtlasName + ".qvx.quelm", std::string()});
    }
    table("tarvock_atlases.bin", WriteAtlasTable({kAtlasName}, spriteAtlas));

    RoomsTableSource rooms;
    rooms.rooms = m_rooms;
    rooms.remap.assign(size_t(kRoomCapacity), -1);
    // The order list follows the Room calls and not the indices. Rooms 7 and then 3 give remap[7]
    // = 0, remap[3] = 1 and the order 7, 3.
    for (size_t i = 0; i < m_rooms.size(); ++i) {
        rooms.remap[size_t(m_rooms[i].header.index)] = int32_t(i);
        rooms.order.push_back(m_rooms[i].header.index);
    }
    table("tarvock_rooms.bin", WriteRoomsTable(rooms));
    table("tarvock_clusters.bin", WriteClustersTable({}));

    std::vector<SoundRecord> sounds;
    // A sound needs both its record and a wave of the same name; the wave lies outside the tables'
    // folder.
    for (const auto& [index, named] : m_sounds) {
        SoundRecord record;
        record.index = index;
        SetName(record.name, named.first);
        record.volume = named.second;
        sounds.push_back(record);
        entries.push_back({named.first + ".wav", ToneWave()});
    }
    table("tarvock_sounds.bin", Table(sounds, kSoundCapacity, [](const SoundRecord& r) { return r.index; }));

    std::vector<CollisionMaskSource> masks;
    for (const auto& [sprite, size] : m_masks) {
        CollisionMaskSource mask;
        mask.spriteIndex = sprite;
        mask.width = size.first;
        mask.height = size.second;
        // One frame with every pixel filled: a mask 3 wide and 2 high is two rows of "###".
        mask.frames.push_back(std::vector<std::string>(size_t(size.second), std::string(size_t(size.first), '#')));
        masks.push_back(std::move(mask));
    }
    table("tarvock_collision_masks.bin", WriteCollisionMasks(masks));
    std::vector<CollisionEventsEntry> events;
    for (const auto& [object, others] : m_collisionEvents)
        events.push_back({object, others});
    table("tarvock_collision_events.bin", WriteCollisionEvents(events));

    // Every fixture has the table, so a world reads it as the program does; ids up to the highest named.
    LocalizationSource texts;
    LanguageBlock english;
    LanguageBlock other;
    english.name = u"English";
    const std::string otherName = GetLanguageName(kOtherLanguage);
    other.name = std::u16string(otherName.begin(), otherName.end());
    for (const auto& [id, both] : m_texts) {
        // Ids count from 0, so the highest id of 10 makes a count of 11, with ids 3 and 10 the
        // only ones given strings.
        texts.stringCount = std::max(texts.stringCount, id + 1);
        english.strings.push_back({id, Utf16Bytes(both.first)});
        other.strings.push_back({id, Utf16Bytes(both.second)});
    }
    texts.languages = {english, other};
    // The reader takes a string count past the file's length for damage: an unlisted block pads it.
    const size_t length = WriteLocalizationTable(texts).size();
    // A single high id is enough to get here. With a count of 5000 and a table of 300 bytes, the
    // padding is 4700 spaces. The length is measured first, which is why the table is written
    // twice.
    if (size_t(texts.stringCount) > length) {
        LanguageBlock padding;
        padding.strings.push_back({0, std::string(size_t(texts.stringCount) - length, ' ')});
        texts.unlisted.push_back(padding);
    }
    table(kLocalizationName, WriteLocalizationTable(texts));

    std::vector<FontRecord> fonts;
    for (const auto& [index, source] : m_fonts) {
        FontRecord record;
        record.index = index;
        SetName(record.name, source.name);
        fonts.push_back(record);
    }
    table("tarvock_fonts.bin",
          Table(fonts, GMKDataManager::kFontCapacity, [](const FontRecord& r) { return r.index; }));
    // The writer adds its files to entries. A failure leaves before anything is on disk.
    for (const FontTool::FontSource& source : m_fontFiles)
        if (!FontTool::FontDescriptionWriter::Write(source, entries, error))
            return false;

    // This comes after the generated entries so that a test can put its own bytes in place of a
    // table. The match is on the full archive name, such as GL/tarvock_rooms.bin; an unknown name
    // is added as a new entry.
    for (const std::pair<std::string, std::string>& extra : m_entries) {
        const auto same = std::find_if(entries.begin(), entries.end(),
                                       [&extra](const ArchiveSource& entry) { return entry.name == extra.first; });
        if (same != entries.end())
            same->bytes = extra.second;
        else
            entries.push_back({extra.first, extra.second});
    }

    // The error code keeps this from throwing. If the folder could not be made, the archive write
    // below fails and reports it.
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    // Made only once entries is complete, because the views refer to its bytes and a later append
    // could move them.
    std::vector<ArchiveView> views;
    for (const ArchiveSource& entry : entries)
        views.push_back({entry.name, entry.bytes});
    // The entry was added empty, and here its view is turned to the cached atlas, so the large
    // bytes are not copied into entries.
    if (cluster)
        views[clusterEntry].bytes = *cluster;
    if (!WriteArchiveFile((folder / kArchiveName).string(), views)) {
        error = "cannot write the archive in " + folder.string();
        return false;
    }
    // The config lies next to the archive, not in it. If this write fails, the archive is already
    // in the folder.
    if (!WriteFileBytes((folder / "tarvock.cfg").string(), ConfigBytes(m_config))) {
        error = "cannot write tarvock.cfg in " + folder.string();
        return false;
    }
    return true;
}

} // namespace kit
