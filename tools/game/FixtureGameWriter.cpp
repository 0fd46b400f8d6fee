/*
 * Builds a complete small game in memory as a list of archive entries, then writes it as one
 * archive with a settings file beside it. WriteFixtureGame drives the work: it collects effects,
 * pictures, resource tables, a font and a sound into the shared entries vector, each helper
 * appending to it or returning false with the error text. The tables refer to one another by index
 * and by name, so a resource's record, its picture and its remap must change together.
 * InstallFixtureClasses has to run first, since the cluster writers need the engine's classes.
 */
#include "tools/game/FixtureGameWriter.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/reflection/PNamespace.h"
#include "engine/core/PEngineModules.h"
#include "engine/rendering/PUtilitySprite.h"
#include "host/shell/data/BackgroundRecord.h"
#include "host/shell/data/FontRecord.h"
#include "host/shell/data/ObjectRecord.h"
#include "host/shell/data/SoundRecord.h"
#include "host/shell/data/SpriteRecord.h"
#include "tools/atlas/AtlasClusterWriter.h"
#include "tools/cluster/ToolRenderingClasses.h"
#include "tools/data/ArchiveWriter.h"
#include "tools/data/AtlasTableWriter.h"
#include "tools/data/CollisionEventsWriter.h"
#include "tools/data/CollisionMasksWriter.h"
#include "tools/data/ConfigWriter.h"
#include "tools/data/TableWriter.h"
#include "tools/data/WaveWriter.h"
#include "tools/fonts/FontDescriptionWriter.h"

namespace GameTool {

namespace {

namespace fs = std::filesystem;

// The fixture rooms' objects: two that the game gives no events.
constexpr int32_t kPlainObject = 19;
constexpr int32_t kPlainTopObject = 103;

// Each name becomes both a path under the effects folder and an archive name, so a name added here
// needs its built file there or the whole fixture fails.
const char* const kEffects[] = {"Sprite", "Icon", "IconFont", "Font", "Surface", "Background", "Circle", "Quad"};

// Archive entries hold their bytes in a string; the copy goes by iterators, so zero bytes inside
// survive.
std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A missing file leaves the stream failed from its open, but an empty one opens well, hence the
// separate test: an empty file counts as unreadable.
bool readFile(const fs::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    bytes = out.str();
    return bool(in) && !bytes.empty();
}

// Two rooms, 0 (the first in the order) and 2, neither with creation code: view 0 shows the whole internal image,
// room 0 has a background strip and two placed objects, room 2 one.
RoomSource room(int32_t index, bool withBackground, const std::vector<RoomInstance>& instances)
{
    RoomSource source;
    source.header.index = index;
    source.header.width = 1280;
    source.header.height = 720;
    RoomView& view = source.header.views[0];
    view.visible = 1;
    view.wview = 1200; // widened at load by the view scale
    view.hview = 768;
    view.wport = 1200;
    view.hport = 768;
    source.instances = instances;
    if (withBackground) {
        RoomBackground background;
        background.visible = 1;
        background.backgroundIndex = 0;
        background.tiledHorizontally = 1;
        background.scrollSpeed = 0; // still: the image does not depend on how many game frames ran
        source.backgrounds.push_back(background);
    }
    return source;
}

} // namespace

// Stops at the first effect that cannot be read; the entries added before it stay in the list, so
// a caller should drop the list on false.
bool AddHostEffects(const std::string& effectsFolder, std::vector<ArchiveSource>& entries, std::string& error)
{
    for (const char* effect : kEffects) {
        const std::string name = std::string("GL/Shaders/") + effect + ".cgfx.quelm";
        std::string bytes;
        if (!readFile(fs::path(effectsFolder) / name, bytes)) {
            error = "cannot read the effect " + (fs::path(effectsFolder) / name).string();
            return false;
        }
        entries.push_back({name, bytes});
    }
    return true;
}

bool AddPicture(const std::string& archiveName, const std::string& sprite, uint32_t frames, uint32_t width,
                uint32_t height, std::vector<ArchiveSource>& entries, std::string& error)
{
    // The writer takes a list of atlas sprites, here just one, and signals failure by an empty
    // result.
    const std::vector<uint8_t> cluster = AtlasTool::AtlasClusterWriter::Write({{{sprite, frames, width, height}}}, error);
    if (cluster.empty())
        return false;
    entries.push_back({archiveName, text(cluster)});
    return true;
}

// Later calls return at once because of the flag. The two utilities are static so that they
// outlive this call: the clusters are written after it returns. initializeClasses comes last, once
// both utilities have been initialized.
void InstallFixtureClasses()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    ClusterTool::InstallToolRenderingClasses();
    static Quelm::PRendering::PUtilityRendering rendering;
    rendering.initialize();
    static Quelm::PSprite::PUtilitySprite sprites;
    sprites.initialize();
    Quelm::PNamespace::GetGlobalNamespace()->initializeClasses();
}

bool WriteFixtureGame(const std::string& workFolder, const std::string& userFolder, const std::string& effectsFolder,
                      std::string& error)
{
    std::vector<ArchiveSource> entries;
    if (!AddHostEffects(effectsFolder, entries, error))
        return false;

    struct Picture {
        const char* archiveName;
        const char* sprite;
        uint32_t frames;
        uint32_t width;
        uint32_t height;
    };
    // Sizes and frame counts here are repeated by the records below: fixture_sprite's 2 frames of
    // 32 x 32 in the sprite record, and the background's 64 x 32 in its tile size. Change both
    // places together.
    const Picture pictures[] = {
        {"GL/Assets/GL/splash.png.quelm", "splash", 1, 128, 72},
        {"GL/AssetScripts/savingAnimation.qvx.quelm", "savingAnimation", 4, 16, 16},
        {"GL/AssetScripts/fixture_atlas.qvx.quelm", "fixture_sprite", 2, 32, 32},
        {"GL/fixture_background.png.quelm", "fixture_background", 1, 64, 32},
    };
    for (const Picture& entry : pictures) {
        if (!AddPicture(entry.archiveName, entry.sprite, entry.frames, entry.width, entry.height, entries, error))
            return false;
    }

    BackgroundRecord background;
    SetName(background.name, "fixture_background");
    background.tileWidth = 64;
    background.tileHeight = 32;
    // The first argument maps a resource index to a position in the record list: index 0 is record
    // 0.
    entries.push_back({"GL/tarvock_backgrounds.bin", text(WriteTable<BackgroundRecord>({0}, {background}))});

    RoomsTableSource rooms;
    // Room indices to positions in rooms.rooms, with -1 for an index that has no room: 0 is the
    // first entry, 1 is absent and 2 is the second entry. The order below lists room indices, not
    // positions.
    rooms.remap = {0, -1, 1};
    rooms.order = {0, 2};
    // Two objects that the game gives no events (decor 19 and 103), so that the game's own code, which runs on
    // whatever the rooms place, never acts in these rooms however much of it is built.
    rooms.rooms = {room(0, true, {{100001, kPlainObject, 200, 300, 0}, {100002, kPlainTopObject, 600, 400, 0}}),
                   room(2, false, {{100003, kPlainObject, 64, 64, 0}})};
    entries.push_back({"GL/tarvock_rooms.bin", text(WriteRoomsTable(rooms))});
    entries.push_back({"GL/tarvock_clusters.bin", text(WriteClustersTable({}))});

    SpriteRecord sprite;
    sprite.width = 32;
    sprite.height = 32;
    // The bounds name the last pixel inside, so a full 32 pixel side ends at 31.
    sprite.boundsRight = 31;
    sprite.boundsBottom = 31;
    sprite.imageCount = 2;
    SetName(sprite.name, "fixture_sprite");
    entries.push_back({"GL/tarvock_sprites.bin", text(WriteTable<SpriteRecord>({0}, {sprite}))});

    ObjectRecord first;
    first.objectIndex = kPlainObject;
    ObjectRecord second;
    second.objectIndex = kPlainTopObject;
    second.depth = -10;
    // One slot for each index up to the highest object, 103 + 1 = 104 in all, and -1 wherever no
    // record exists. Slot 19 then points to record 0 and slot 103 to record 1, which must agree
    // with the order {first, second} passed to WriteTable.
    std::vector<int32_t> objectRemap(kPlainTopObject + 1, -1);
    objectRemap[kPlainObject] = 0;
    objectRemap[kPlainTopObject] = 1;
    entries.push_back({"GL/tarvock_objects.bin", text(WriteTable<ObjectRecord>(objectRemap, {first, second}))});

    FontRecord font;
    SetName(font.name, "fixture_font");
    entries.push_back({"GL/tarvock_fonts.bin", text(WriteTable<FontRecord>({0}, {font}))});
    FontTool::FontSource fontSource;
    // The same name as in the font record above. Write appends the font's own entries to the list,
    // so nothing is pushed here.
    fontSource.name = "fixture_font";
    fontSource.characters = u"ABC 0123";
    if (!FontTool::FontDescriptionWriter::Write(fontSource, entries, error))
        return false;

    SoundRecord sound;
    SetName(sound.name, "fixture_sound");
    sound.volume = 100;
    entries.push_back({"GL/tarvock_sounds.bin", text(WriteTable<SoundRecord>({0}, {sound}))});
    WaveSource wave;
    wave.samples = WaveTone(16, 1, 2205, 22050, 440.0, 0.25);
    // The file name is the sound record's name with ".wav" added; rename them together.
    entries.push_back({"fixture_sound.wav", text(WriteWave(wave))});

    // The atlas name is the middle part of the cluster's archive name,
    // "GL/AssetScripts/fixture_atlas.qvx.quelm", in the picture list above.
    entries.push_back({"GL/tarvock_atlases.bin", text(WriteAtlasTable({"fixture_atlas"}, {0}))});
    // The collision tables are built from empty lists but still go into the archive, as the
    // clusters table does.
    entries.push_back({"GL/tarvock_collision_events.bin", text(WriteCollisionEvents({}))});
    entries.push_back({"GL/tarvock_collision_masks.bin", text(WriteCollisionMasks({}))});

    // Nothing touches the disk before this point, so a failure while gathering entries leaves no
    // files behind. Folder errors are ignored because the file writes below fail and report them;
    // a folder that already exists is no error.
    std::error_code ignored;
    fs::create_directories(workFolder, ignored);
    fs::create_directories(userFolder, ignored);
    if (!WriteFileBytes((fs::path(workFolder) / "TarvockZelbo_GL.wad").string(), WriteArchive(entries))) {
        error = "cannot write the archive into " + workFolder;
        return false;
    }
    // Default values throughout. If this write fails, the archive written just before stays in the
    // working folder.
    ConfigValues config;
    if (!WriteFileBytes((fs::path(userFolder) / "tarvock.cfg").string(), WriteConfigBinary(config))) {
        error = "cannot write the settings into " + userFolder;
        return false;
    }
    return true;
}

} // namespace GameTool
