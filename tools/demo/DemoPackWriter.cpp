#include "tools/demo/DemoPackWriter.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <system_error>
#include <utility>

#include "engine/core/base/PTTYCallback.h"
#include "game/tables/ResourceConstantLists.h"
#include "gml/runtime/objects/GMLObject.h"
#include "host/shell/files/AssetArchive.h"
#include "host/shell/data/BackgroundRecord.h"
#include "host/shell/saves/CAchievement.h"
#include "host/shell/sound/OggStream.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/data/FontRecord.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/LocalizationTable.h"
#include "host/shell/data/ObjectRecord.h"
#include "host/shell/data/SoundRecord.h"
#include "host/shell/data/SpriteRecord.h"
#include "tools/atlas/AtlasClusterWriter.h"
#include "tools/data/AtlasTableWriter.h"
#include "tools/data/CollisionEventsWriter.h"
#include "tools/data/CollisionMasksWriter.h"
#include "tools/data/LocalizationWriter.h"
#include "tools/data/TableWriter.h"
#include "tools/data/VorbisWriter.h"
#include "tools/data/WaveWriter.h"
#include "tools/fonts/FontDescriptionWriter.h"
#include "tools/demo/DemoFonts.h"
#include "tools/demo/DemoLevel.h"
#include "tools/demo/DemoPlayedObjects.h"
#include "tools/demo/DemoTexts.h"
#include "tools/game/FixtureGameWriter.h"

namespace GameTool {

namespace {

namespace fs = std::filesystem;

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The objects the bound object constants name.
constexpr int32_t kConstantObjects[] = {
#define TARVOCK_DEMO_OBJECT(name, index) index,
    TARVOCK_OBJECT_CONSTANTS(TARVOCK_DEMO_OBJECT)
#undef TARVOCK_DEMO_OBJECT
};

// The font slots the font constants name.
constexpr int32_t kFontConstants[] = {
#define TARVOCK_DEMO_FONT(name, index) index,
    TARVOCK_FONT_CONSTANTS(TARVOCK_DEMO_FONT)
#undef TARVOCK_DEMO_FONT
};

// The sounds the sound constants name.
constexpr int32_t kSoundConstants[] = {
#define TARVOCK_DEMO_SOUND(name, index) index,
    TARVOCK_SOUND_CONSTANTS(TARVOCK_DEMO_SOUND)
#undef TARVOCK_DEMO_SOUND
};

// The demo's sprites, by sprite index, and the atlas that holds each: the title room's, then the start-up
// screens' and the title card's with the frame counts their counters reach.
struct DemoSprite {
    int32_t index;
    const char* name;
    uint32_t frames;
    uint32_t size;
    int32_t atlas;
    uint32_t colour = 0; // 0: a colour of each frame's own
    AtlasTool::AtlasShape shape = AtlasTool::AtlasShape::Block;
};
// The scan lines are tiled over whole screens, subtracted on most and drawn plainly over the pause menu: faint
// lines on clear rows, so that what lies under them still shows. Faint enough that the dimmest text (the results
// screen's grey top block, which the screen's own shading darkens further, in the smallest font) keeps every row of
// its letters at 1280 x 720, where a line covers about three screen rows. A tile of 64 rather than 16: the same lines
// in a sixteenth of the items, as a tiling covers the whole room every frame.
constexpr uint32_t kScanLineGrey = 0x30303030u;
const DemoSprite kSprites[] = {
    {0, "demo_walker", 4, 32, 0},
    {6, "demo_lamp", 2, 24, 0},
    {2, "demo_crate", 1, 32, 1},
    {3, "demo_spinner", 4, 32, 1},
    {74, "demo_scan_lines", 1, 64, 2, kScanLineGrey, AtlasTool::AtlasShape::ScanLines},
    {563, "demo_card_pattern", 3, 32, 2},
    {683, "demo_card_halves", 2, 48, 2},
    {684, "demo_card_layers", 4, 64, 2},
    {685, "demo_card_emblem", 8, 48, 2},
    {687, "demo_card_count", 12, 32, 2},
    {688, "demo_card_after_count", 20, 32, 2},
    {689, "demo_card_pair", 1, 32, 2},
    {691, "demo_card_letters", 17, 32, 2},
    {692, "demo_card_letters_2", 38, 32, 2},
    {693, "demo_logo", 1, 128, 2},
    {1476, "demo_logo_2", 1, 128, 2},
};
const char* const kAtlases[] = {"demo_atlas_a", "demo_atlas_b", "demo_atlas_screens"};
// The level's atlases are named "demo_level_<n>"; each holds as many of the level's sprites as fit a texture.

std::vector<int32_t> titleSpriteIndices()
{
    std::vector<int32_t> taken;
    for (const DemoSprite& sprite : kSprites)
        taken.push_back(sprite.index);
    return taken;
}

constexpr uint32_t kAtlasSide = AtlasTool::AtlasClusterWriter::kMaxTextureSide;

std::vector<DemoLevel::Sprite> levelSprites() { return DemoLevel::Sprites(titleSpriteIndices()); }

// Each level sprite keeps the frame colours it has always had: its place in its run of the level's sprites (index
// order) stacked up to a texture's height, the runs that made the level's atlases before their frames were packed
// (each sprite at the height it had then; one added since takes no place, and has colours of its own).
std::map<int32_t, int32_t> levelColourSlots(const std::vector<DemoLevel::Sprite>& sprites)
{
    std::map<int32_t, int32_t> slots;
    uint32_t height = 0;
    int32_t slot = 0;
    for (const DemoLevel::Sprite& sprite : sprites) {
        const uint32_t packed = DemoLevel::FirstPackedHeight(sprite);
        if (packed == 0) {
            slots[sprite.index] = -1;
            continue;
        }
        if (height + packed > kAtlasSide) {
            height = 0;
            slot = 0;
        }
        slots[sprite.index] = slot++;
        height += packed;
    }
    return slots;
}

AtlasTool::AtlasSource levelAtlasSource(const std::vector<DemoLevel::Sprite>& sprites, size_t first, size_t end,
                                        const std::map<int32_t, int32_t>& colourSlots)
{
    AtlasTool::AtlasSource source;
    source.m_shelves = true;
    for (size_t k = first; k < end; ++k) {
        const DemoLevel::Sprite& sprite = sprites[k];
        uint32_t colour = sprite.colour;
        if (sprite.colourOf >= 0)
            colour = AtlasTool::AtlasClusterWriter::FrameColour(uint32_t(colourSlots.at(sprite.colourOf)),
                                                                sprite.colourFrame);
        source.m_sprites.push_back({DemoLevel::SpriteName(sprite.index), sprite.frames, sprite.width, sprite.height,
                                    colour, sprite.shape, colourSlots.at(sprite.index), sprite.under,
                                    sprite.picture});
    }
    return source;
}

// The sprites split into atlases in index order, each run of sprites as long as the packer fits in one texture:
// all that are left when they fit, otherwise a run found by halving (a run one sprite longer may fit where a
// shorter one does not, so it need not be the longest).
void packRuns(const std::vector<DemoLevel::Sprite>& sprites, const std::map<int32_t, int32_t>& colourSlots,
              std::vector<std::vector<DemoLevel::Sprite>>& atlases)
{
    const auto fits = [&](size_t first, size_t end) {
        return AtlasTool::AtlasClusterWriter::Fits(levelAtlasSource(sprites, first, end, colourSlots));
    };
    for (size_t first = 0; first < sprites.size();) {
        size_t end = sprites.size();
        if (!fits(first, end)) {
            // One sprite alone fits (the writer says so if not); the run [first, low) fits, [first, high) not.
            size_t low = first + 1, high = end;
            while (low + 1 < high) {
                const size_t middle = low + (high - low) / 2;
                (fits(first, middle) ? low : high) = middle;
            }
            end = low;
        }
        atlases.emplace_back(sprites.begin() + std::ptrdiff_t(first), sprites.begin() + std::ptrdiff_t(end));
        first = end;
    }
}

// The level's atlases: its first ones as they were laid out (DemoLevel::FirstLaidOut), which what is added since
// leaves as they are, then the sprites named, dressed or added since, in atlases of their own, and last the ones
// drawn from pictures (the dark yard's floor words), whose wide frames would move every frame of the atlas they
// joined.
std::vector<std::vector<DemoLevel::Sprite>> packLevelAtlases()
{
    const std::vector<DemoLevel::Sprite> sprites = levelSprites();
    const std::map<int32_t, int32_t> colourSlots = levelColourSlots(sprites);
    std::vector<DemoLevel::Sprite> later, pictures;
    for (const DemoLevel::Sprite& sprite : sprites)
        if (!sprite.picture.empty())
            pictures.push_back(sprite);
        else if (sprite.later)
            later.push_back(sprite);
    std::vector<std::vector<DemoLevel::Sprite>> atlases;
    packRuns(DemoLevel::FirstLaidOut(sprites), colourSlots, atlases);
    packRuns(later, colourSlots, atlases);
    packRuns(pictures, colourSlots, atlases);
    return atlases;
}

// Packed once: every room's cluster list, the pictures and the sprite table ask for them.
const std::vector<std::vector<DemoLevel::Sprite>>& levelAtlases()
{
    static const std::vector<std::vector<DemoLevel::Sprite>> atlases = packLevelAtlases();
    return atlases;
}

// The level atlas that holds each sprite's look: for a sprite named, dressed or added since the first atlases were
// laid out, the later atlas that follows the block it left in them.
std::map<int32_t, int32_t> levelAtlasOf()
{
    std::map<int32_t, int32_t> atlasOf;
    for (size_t n = 0; n < levelAtlases().size(); ++n)
        for (const DemoLevel::Sprite& sprite : levelAtlases()[n])
            atlasOf[sprite.index] = int32_t(n);
    return atlasOf;
}

std::vector<std::string> atlasNames()
{
    std::vector<std::string> names(std::begin(kAtlases), std::end(kAtlases));
    const size_t levelCount = levelAtlases().size();
    for (size_t n = 0; n < levelCount; ++n)
        names.push_back("demo_level_" + std::to_string(n));
    return names;
}

constexpr int32_t kScreenWidth = 480;
constexpr int32_t kScreenHeight = 270;
// The title card tiles its scan lines over its room (times the view scale) under a projection of twice its view:
// its room spans twice the screen each way, so that they reach the picture's far edges.
constexpr int32_t kTitleCard = 374;
// The card's sounds.
constexpr int32_t kCardSounds[] = {43, 44, 45, 46, 47};

// Backgrounds: 0 the scrolling strip (its own texture cluster), 1 the tile set (a frame of the tile atlas).
constexpr int32_t kStripBackground = 0;
constexpr int32_t kTileBackground = 1;
constexpr int32_t kTileSize = 32;

std::vector<ArchiveSource>& addTable(std::vector<ArchiveSource>& entries, const char* name,
                                     const std::vector<uint8_t>& bytes)
{
    entries.push_back({std::string("GL/") + name, text(bytes)});
    return entries;
}

bool addPictures(std::vector<ArchiveSource>& entries, std::string& error)
{
    if (!AddPicture("GL/Assets/GL/splash.png.quelm", "splash", 1, 128, 72, entries, error) ||
        !AddPicture("GL/AssetScripts/savingAnimation.qvx.quelm", "savingAnimation", 4, 16, 16, entries, error) ||
        // Four frames side by side make the strip's texture four colours wide, so its scroll shows.
        !AddPicture("GL/demo_strip.png.quelm", "demo_strip", 4, 32, 96, entries, error) ||
        // One frame per background, in the order of the backgrounds table.
        !AddPicture("GL/AssetScripts/background.qvx.quelm", "background", 2, 2 * kTileSize, 2 * kTileSize, entries,
                    error))
        return false;
    for (int32_t atlas = 0; atlas < int32_t(std::size(kAtlases)); ++atlas) {
        AtlasTool::AtlasSource source;
        for (const DemoSprite& sprite : kSprites) {
            if (sprite.atlas == atlas)
                source.m_sprites.push_back(
                    {sprite.name, sprite.frames, sprite.size, sprite.size, sprite.colour, sprite.shape});
        }
        const std::vector<uint8_t> cluster = AtlasTool::AtlasClusterWriter::Write(source, error);
        if (cluster.empty())
            return false;
        entries.push_back({std::string("GL/AssetScripts/") + kAtlases[atlas] + ".qvx.quelm", text(cluster)});
    }
    const std::vector<std::vector<DemoLevel::Sprite>>& level = levelAtlases();
    const std::map<int32_t, int32_t> colourSlots = levelColourSlots(levelSprites());
    for (size_t n = 0; n < level.size(); ++n) {
        const std::vector<uint8_t> cluster = AtlasTool::AtlasClusterWriter::Write(
            levelAtlasSource(level[n], 0, level[n].size(), colourSlots), error);
        if (cluster.empty())
            return false;
        entries.push_back({"GL/AssetScripts/demo_level_" + std::to_string(n) + ".qvx.quelm", text(cluster)});
    }
    return true;
}

// A room of the screen's size (the title card's larger) with view 0 over its top left screen, laid out for the
// port as the level's, and the object at the view's centre (the screens place themselves from the view), after the
// fresh start where the row asks for it.
RoomSource screenRoom(const DemoPackWriter::ScreenRoom& screen)
{
    const int32_t span = screen.object == kTitleCard ? 2 : 1;
    RoomSource source;
    source.header.index = screen.room;
    source.header.width = kScreenWidth * span;
    source.header.height = kScreenHeight * span;
    source.header.views[0] = DemoLevel::StoredView(kScreenWidth, kScreenHeight);
    if (screen.freshStart)
        source.instances.push_back({100000 + screen.room, DemoPackWriter::kFreshStart, 0, 0, 0});
    source.instances.push_back({100001 + screen.room, screen.object, kScreenWidth / 2, kScreenHeight / 2, 0});
    return source;
}

std::string levelSoundName(int32_t index) { return "level_sound_" + std::to_string(index); }

void addTables(std::vector<ArchiveSource>& entries)
{
    BackgroundRecord strip;
    strip.index = kStripBackground;
    SetName(strip.name, "demo_strip");
    strip.tileWidth = 128;
    strip.tileHeight = 96;
    BackgroundRecord tiles;
    tiles.index = kTileBackground;
    SetName(tiles.name, "demo_tiles");
    tiles.tileWidth = kTileSize;
    tiles.tileHeight = kTileSize;
    addTable(entries, "tarvock_backgrounds.bin", WriteTable<BackgroundRecord>({0, 1}, {strip, tiles}));

    RoomsTableSource rooms;
    const auto addRoom = [&rooms](RoomSource source) {
        const size_t index = size_t(source.header.index);
        if (rooms.remap.size() <= index)
            rooms.remap.resize(index + 1, -1);
        rooms.remap[index] = int32_t(rooms.rooms.size());
        rooms.order.push_back(source.header.index);
        rooms.rooms.push_back(std::move(source));
    };
    for (const DemoPackWriter::ScreenRoom& screen : DemoPackWriter::kStartupRooms)
        addRoom(screenRoom(screen));
    for (const DemoPackWriter::ScreenRoom& screen : DemoPackWriter::kChapterRooms)
        addRoom(screenRoom(screen));
    RoomSource levelRoom = DemoLevel::Room();
    levelRoom.instances.insert(levelRoom.instances.begin(),
                               {DemoLevel::kFirstId - 1, DemoPackWriter::kFreshStart, 0, 0, 0});
    addRoom(std::move(levelRoom));
    addRoom(DemoLevel::NextRoom());
    addRoom(DemoLevel::SceneYard(DemoLevel::kNewGameRoom));
    addRoom(DemoLevel::SceneYard(DemoLevel::kSceneRoom));
    for (const DemoPackWriter::ScreenRoom& screen : DemoPackWriter::kMenuRooms)
        addRoom(screenRoom(screen));
    for (const DemoPackWriter::ScreenRoom& screen : DemoPackWriter::kResultsRooms)
        addRoom(screenRoom(screen));
    addTable(entries, "tarvock_rooms.bin", WriteRoomsTable(rooms));
    std::vector<RoomClusterSource> roomClusters;
    for (const int32_t room : rooms.order) {
        RoomClusterSource clusters;
        clusters.roomIndex = room;
        // The menus draw the chapters' and the level's sprites too: every room loads every atlas.
        for (const std::string& name : atlasNames())
            clusters.names.push_back("AssetScripts/" + name + ".qvx");
        roomClusters.push_back(clusters);
    }
    addTable(entries, "tarvock_clusters.bin", WriteClustersTable(roomClusters));

    const std::vector<DemoLevel::Sprite> level = levelSprites();
    int32_t spriteCount = std::rbegin(kSprites)->index + 1;
    for (const DemoLevel::Sprite& sprite : level)
        spriteCount = std::max(spriteCount, sprite.index + 1);
    std::vector<int32_t> spriteRemap(size_t(spriteCount), -1);
    std::vector<SpriteRecord> sprites;
    std::vector<int32_t> spriteAtlas(spriteRemap.size(), -1);
    for (const DemoSprite& demo : kSprites) {
        SpriteRecord sprite;
        sprite.index = demo.index;
        sprite.width = int32_t(demo.size);
        sprite.height = int32_t(demo.size);
        sprite.originX = int32_t(demo.size) / 2;
        sprite.originY = int32_t(demo.size) / 2;
        sprite.boundsRight = int32_t(demo.size) - 1;
        sprite.boundsBottom = int32_t(demo.size) - 1;
        sprite.imageCount = int32_t(demo.frames);
        SetName(sprite.name, demo.name);
        spriteRemap[size_t(demo.index)] = int32_t(sprites.size());
        spriteAtlas[size_t(demo.index)] = demo.atlas;
        sprites.push_back(sprite);
    }
    const std::map<int32_t, int32_t> atlasOf = levelAtlasOf();
    for (const DemoLevel::Sprite& demo : level) {
        SpriteRecord sprite;
        sprite.index = demo.index;
        sprite.width = int32_t(demo.width);
        sprite.height = int32_t(demo.height);
        sprite.originX = demo.originX;
        sprite.originY = demo.originY;
        sprite.boundsRight = int32_t(demo.width) - 1;
        sprite.boundsBottom = int32_t(demo.height) - 1;
        sprite.imageCount = int32_t(demo.frames);
        SetName(sprite.name, DemoLevel::SpriteName(demo.index));
        spriteRemap[size_t(demo.index)] = int32_t(sprites.size());
        spriteAtlas[size_t(demo.index)] = int32_t(std::size(kAtlases)) + atlasOf.at(demo.index);
        sprites.push_back(sprite);
    }
    addTable(entries, "tarvock_sprites.bin", WriteTable<SpriteRecord>(spriteRemap, sprites));
    addTable(entries, "tarvock_atlases.bin", WriteAtlasTable(atlasNames(), spriteAtlas));

    // A placeholder for every object a constant names (no sprite, nothing drawn), and the title room's objects.
    int32_t objectCount = 0;
    for (int32_t index : kConstantObjects)
        objectCount = std::max(objectCount, index + 1);
    const std::vector<ObjectRecord> levelObjects = DemoLevel::Objects(titleSpriteIndices());
    for (const ObjectRecord& record : levelObjects)
        objectCount = std::max(objectCount, record.objectIndex + 1);
    std::vector<int32_t> objectRemap(size_t(objectCount), -1);
    std::vector<ObjectRecord> objects;
    const auto add = [&](const ObjectRecord& record) {
        if (objectRemap[size_t(record.objectIndex)] != -1)
            return;
        objectRemap[size_t(record.objectIndex)] = int32_t(objects.size());
        objects.push_back(record);
    };
    for (const ObjectRecord& record : levelObjects)
        add(record);
    for (int32_t index : kConstantObjects) {
        ObjectRecord record;
        record.objectIndex = index;
        record.parentIndex = DemoLevel::ParentOf(index);
        add(record);
    }
    for (const std::span<const DemoPackWriter::ScreenRoom> list :
         {std::span<const DemoPackWriter::ScreenRoom>(DemoPackWriter::kStartupRooms),
          std::span<const DemoPackWriter::ScreenRoom>(DemoPackWriter::kChapterRooms),
          std::span<const DemoPackWriter::ScreenRoom>(DemoPackWriter::kMenuRooms),
          std::span<const DemoPackWriter::ScreenRoom>(DemoPackWriter::kResultsRooms)})
        for (const DemoPackWriter::ScreenRoom& screen : list) {
            ObjectRecord record;
            record.objectIndex = screen.object;
            add(record);
        }
    ObjectRecord entry;
    entry.objectIndex = DemoPackWriter::kFreshStart;
    add(entry);
    // Every parent a record names has a record of its own (the list grows while it is walked).
    for (size_t k = 0; k < objects.size(); ++k) {
        const int32_t parent = objects[k].parentIndex;
        if (parent < 0 || (size_t(parent) < objectRemap.size() && objectRemap[size_t(parent)] != -1))
            continue;
        if (size_t(parent) >= objectRemap.size())
            objectRemap.resize(size_t(parent) + 1, -1);
        ObjectRecord record;
        record.objectIndex = parent;
        record.parentIndex = DemoLevel::ParentOf(parent);
        add(record);
    }
    addTable(entries, "tarvock_objects.bin", WriteTable<ObjectRecord>(objectRemap, objects));

    // Every font slot the handlers name, each with the font its screens' layouts were drawn for.
    std::vector<int32_t> fontRemap;
    std::vector<FontRecord> fonts;
    for (int32_t index : kFontConstants) {
        FontRecord font;
        font.index = index;
        SetName(font.name, DemoFonts::FontOfSlot(index));
        if (fontRemap.size() <= size_t(index))
            fontRemap.resize(size_t(index) + 1, -1);
        fontRemap[size_t(index)] = int32_t(fonts.size());
        fonts.push_back(font);
    }
    addTable(entries, "tarvock_fonts.bin", WriteTable<FontRecord>(fontRemap, fonts));

    std::vector<SoundRecord> sounds(2);
    SetName(sounds[0].name, "demo_blip");
    sounds[0].volume = 100;
    sounds[1].index = 1;
    SetName(sounds[1].name, "demo_chime");
    sounds[1].volume = 80;
    int32_t soundCount = std::rbegin(kCardSounds)[0] + 1;
    for (int32_t index : kSoundConstants)
        soundCount = std::max(soundCount, index + 1);
    std::vector<int32_t> soundRemap(size_t(soundCount), -1);
    soundRemap[0] = 0;
    soundRemap[1] = 1;
    for (int32_t index : kCardSounds) {
        SoundRecord card;
        card.index = index;
        SetName(card.name, ("demo_card_" + std::to_string(index)).c_str());
        card.volume = 60;
        soundRemap[size_t(index)] = int32_t(sounds.size());
        sounds.push_back(card);
    }
    // Every other sound a constant names: a short tone of its own.
    for (int32_t index : kSoundConstants) {
        if (soundRemap[size_t(index)] != -1)
            continue;
        SoundRecord sound;
        sound.index = index;
        SetName(sound.name, levelSoundName(index).c_str());
        sound.volume = 50;
        soundRemap[size_t(index)] = int32_t(sounds.size());
        sounds.push_back(sound);
    }
    addTable(entries, "tarvock_sounds.bin", WriteTable<SoundRecord>(soundRemap, sounds));

    std::vector<int32_t> recorded;
    for (const ObjectRecord& record : objects)
        recorded.push_back(record.objectIndex);
    addTable(entries, "tarvock_collision_events.bin", WriteCollisionEvents(DemoLevel::CollisionEvents(recorded)));
    addTable(entries, "tarvock_collision_masks.bin", WriteCollisionMasks(DemoLevel::Masks(level)));
}

// The ids the game logic's texts use lie below this.
constexpr int32_t kTextCount = 2000;

// English, with a placeholder naming each id the demo has no words for, and French, which reads the English text
// where the demo has no French words: an empty text is no placeholder to the game logic, which searches the
// statistics for some texts (an empty one is found everywhere) and takes a number from the digits of another. A
// language without a block reads the English one.
void addLocalization(std::vector<ArchiveSource>& entries)
{
    LocalizationSource table;
    table.stringCount = kTextCount;
    LanguageBlock english;
    english.name = u"English";
    const std::u16string firstTexts[] = {u"Tarvock Zelbo demo", u"Placeholder art drawn in code", u"Press a key",
                                         u"Loading"};
    for (int32_t id = 0; id < kTextCount; ++id) {
        // The game logic's interface texts (level names, prompts, menus): a placeholder naming each id.
        const std::string line = "text " + std::to_string(id);
        english.strings.push_back({id, Utf16Bytes(size_t(id) < std::size(firstTexts)
                                                      ? firstTexts[id]
                                                      : std::u16string(line.begin(), line.end()))});
    }
    LanguageBlock french = english;
    french.name = u"French";
    french.strings[0].bytes = Utf16Bytes(u"D\u00e9mo Tarvock Zelbo");
    french.strings[1].bytes = Utf16Bytes(u"Dessins provisoires");
    // The words of every text the demo's screens draw.
    for (const DemoTexts::Text& text : DemoTexts::Texts()) {
        english.strings[size_t(text.id)].bytes = Utf16Bytes(text.english);
        french.strings[size_t(text.id)].bytes = Utf16Bytes(text.french.empty() ? text.english : text.french);
    }
    table.languages = {std::move(english), std::move(french)};
    addTable(entries, "tarvock_localization.bin", WriteLocalizationTable(table));
}

bool addFontsAndSounds(std::vector<ArchiveSource>& entries, std::string& error)
{
    for (const FontTool::FontSource& font : DemoFonts::Sources())
        if (!FontTool::FontDescriptionWriter::Write(font, entries, error))
            return false;

    WaveSource blip;
    blip.samples = WaveTone(16, 1, 2205, 22050, 880.0, 0.25);
    entries.push_back({"demo_blip.wav", text(WriteWave(blip))});
    WaveSource chime;
    chime.bitsPerSample = 8;
    chime.channels = 2;
    chime.sampleRate = 11025;
    chime.samples = WaveTone(8, 2, 2205, 11025, 523.25, 0.25);
    entries.push_back({"demo_chime.wav", text(WriteWave(chime))});
    for (int32_t index : kSoundConstants) {
        if (index < 2 || std::find(std::begin(kCardSounds), std::end(kCardSounds), index) != std::end(kCardSounds))
            continue;
        WaveSource tone;
        tone.samples = WaveTone(16, 1, 1764, 22050, 180.0 + 7.0 * index, 0.15);
        entries.push_back({levelSoundName(index) + ".wav", text(WriteWave(tone))});
    }
    for (int32_t index : kCardSounds) {
        WaveSource tone;
        tone.samples = WaveTone(16, 1, 4410, 22050, 220.0 * (1 + (index - 43) * 0.25), 0.2);
        entries.push_back({"demo_card_" + std::to_string(index) + ".wav", text(WriteWave(tone))});
    }
    return true;
}

// Keeps the first message a reader gives while it is installed.
class FirstMessage : public Quelm::PTTYCallback {
public:
    FirstMessage() { m_previous = Quelm::setTTYCallback(this); }
    ~FirstMessage() override { Quelm::setTTYCallback(m_previous); }
    FirstMessage(const FirstMessage&) = delete;
    FirstMessage& operator=(const FirstMessage&) = delete;
    void print(int32_t, const char* text) override
    {
        if (m_text.empty())
            m_text = text;
    }
    const std::string& Text() const { return m_text; }

private:
    Quelm::PTTYCallback* m_previous = nullptr;
    std::string m_text;
};

std::string readWhole(const char* name)
{
    FileReader reader;
    reader.Open(name, false, false, nullptr, 0, true);
    return reader.GetData() ? std::string(reader.GetData(), reader.GetData() + reader.GetSize()) : std::string();
}

// The first resource a handler could ask for that the pack lacks: a sprite or sound a constant names, the sprite
// of an object record, or the sprite of an object the demo's play-throughs make; empty when none is missing.
std::string missingResource(const GMKDataManager& data, const std::string& archivePath)
{
    constexpr int32_t kSpriteConstantList[] = {
#define TARVOCK_DEMO_SPRITE(name, index) index,
        TARVOCK_OWN_SPRITE_CONSTANTS(TARVOCK_DEMO_SPRITE) TARVOCK_SHARED_SPRITE_CONSTANTS(TARVOCK_DEMO_SPRITE)
#undef TARVOCK_DEMO_SPRITE
    };
    for (int32_t sprite : kSpriteConstantList)
        if (!data.GetSprite(sprite))
            return archivePath + ": sprite " + std::to_string(sprite) + ", which a constant names, is missing";
    for (int32_t object = 0; object < gml::kObjectTypeCount; ++object) {
        const ObjectRecord* record = data.GetObject(object);
        if (record && record->spriteIndex >= 0 && !data.GetSprite(record->spriteIndex))
            return archivePath + ": the sprite " + std::to_string(record->spriteIndex) + " of object " +
                   std::to_string(object) + " is missing";
    }
    if (const std::string played = PlayedSpriteFault(data); !played.empty())
        return archivePath + ": " + played;
    std::set<int32_t> sounds;
    for (int32_t position = 0; position < data.GetSoundCount(); ++position)
        if (const SoundRecord* sound = data.GetSoundRecord(position))
            sounds.insert(sound->index);
    for (int32_t sound : kSoundConstants)
        if (!sounds.count(sound))
            return archivePath + ": sound " + std::to_string(sound) + ", which a constant names, is missing";
    return {};
}

std::string trackPath(const fs::path& folder, const char* track) { return (folder / (std::string(track) + ".ogg")).string(); }

// The first track beside the archive that the music decoder cannot open; empty when every one plays.
std::string missingTrack(const std::string& archivePath)
{
    const fs::path folder = fs::path(archivePath).parent_path();
    for (const char* track : DemoPackWriter::kTracks) {
        const std::string path = trackPath(folder, track);
        OggStream stream;
        stream.Open(path.c_str());
        if (!stream.IsValid())
            return path + ": the track " + track + ", which the code plays, does not decode";
    }
    return {};
}

} // namespace

bool DemoPackWriter::Check(const std::string& archivePath, std::string& error)
{
    FirstMessage message;
    AssetArchive archive;
    AssetArchive* previous = AssetArchive::GetShared();
    AssetArchive::SetShared(&archive);
    archive.Open(archivePath.c_str());
    GMKDataManager data;
    data.LoadBackgrounds("tarvock_backgrounds.bin");
    data.LoadRooms("tarvock_rooms.bin");
    data.LoadRoomClusters("tarvock_clusters.bin");
    data.LoadSprites("tarvock_sprites.bin");
    data.LoadObjects("tarvock_objects.bin");
    data.LoadFonts("tarvock_fonts.bin");
    data.LoadSounds("tarvock_sounds.bin");
    LocalizationTable texts;
    texts.Load("tarvock_localization.bin", "English");
    CAchievement achievements;
    achievements.ParseDefinitions(readWhole(CAchievement::kDefinitionFile));
    AssetArchive::SetShared(previous);

    if (!message.Text().empty())
        error = archivePath + ": " + message.Text();
    else if (archive.GetCount() == 0)
        error = archivePath + " holds no entry";
    else if (!data.GetRoom(kTitleRoom) || data.GetRoomOrderCount() < 1)
        error = archivePath + ": the title room does not read back";
    else if (texts.GetCount() == 0)
        error = archivePath + ": the localisation table reads back empty";
    else if (achievements.GetCount() == 0)
        error = archivePath + ": the achievements read back empty";
    else if (!data.GetRoom(DemoLevel::kRoom))
        error = archivePath + ": the level room does not read back";
    else
        error = missingResource(data, archivePath);
    if (error.empty()) {
        // The decoder's own messages name a missing track; the message says which the code plays.
        FirstMessage decoder;
        error = missingTrack(archivePath);
    }
    while (!error.empty() && error.back() == '\n')
        error.pop_back();
    return error.empty();
}

bool DemoPackWriter::Entries(const std::string& effectsFolder, std::vector<ArchiveSource>& entries,
                             std::string& error)
{
    if (!AddHostEffects(effectsFolder, entries, error) || !addPictures(entries, error) ||
        !addFontsAndSounds(entries, error))
        return false;
    addTables(entries);
    addLocalization(entries);
    entries.push_back({"Assets/Trophies/Trophies.ini", "[General]\r\nCount=3\r\n"
                                                       "[DEMO_STARTED]\r\nName=Started the demo\r\n"
                                                       "[DEMO_SCROLLED]\r\nName=Watched the strip\r\n"
                                                       "[DEMO_PAD]\r\nName=Pressed a pad button\r\n"});
    return true;
}

bool DemoPackWriter::Write(const std::string& workFolder, const std::string& effectsFolder, std::string& error)
{
    std::vector<ArchiveSource> entries;
    if (!Entries(effectsFolder, entries, error))
        return false;
    std::error_code failed;
    fs::create_directories(workFolder, failed);
    // Two seconds of a low tone each, a different pitch per track; the sound manager opens "<name>.ogg" in the
    // working folder.
    double pitch = 110.0;
    for (const char* track : kTracks) {
        const std::vector<uint8_t> tone = WriteVorbisTone(2, 22050, 44100, pitch, 0.2);
        const std::string path = trackPath(workFolder, track);
        if (tone.empty() || !WriteFileBytes(path, tone)) {
            error = "cannot write " + path;
            return false;
        }
        pitch *= 1.25;
    }
    const fs::path archive = fs::path(workFolder) / kArchiveName;
    const fs::path temporary = fs::path(workFolder) / (std::string(kArchiveName) + ".tmp");
    if (!WriteFileBytes(temporary.string(), WriteArchive(entries))) {
        error = "cannot write " + temporary.string();
        return false;
    }
    if (!Check(temporary.string(), error)) {
        fs::remove(temporary, failed);
        return false;
    }
    fs::rename(temporary, archive, failed);
    if (failed) {
        error = "cannot rename " + temporary.string() + " to " + archive.string() + ": " + failed.message();
        return false;
    }
    return true;
}

} // namespace GameTool
