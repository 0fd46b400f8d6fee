#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "engine/rendering/PUtilitySprite.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTextureAtlasInfo.h"
#include "game/tables/ResourceConstantLists.h"
#include "host/shell/files/AssetArchive.h"
#include "host/shell/saves/CAchievement.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/graphics/HostPassTypes.h"
#include "host/shell/data/LocalizationTable.h"
#include "host/shell/data/SpriteRecord.h"
#include "host/shell/sound/WaveFile.h"
#include "host/world/fonts/BitmapFontFile.h"
#include "host/world/collisions/CollisionManager.h"
#include "host/world/drawing/SpriteManager.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/gl/GLRecorder.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tests/host/world/SpriteTestSupport.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tools/data/ArchiveWriter.h"
#include "tools/data/TableWriter.h"
#include "game/tables/InstanceCreationCode.h"
#include "tools/demo/DemoFloorWords.h"
#include "tools/demo/DemoLevel.h"
#include "tools/demo/DemoPackWriter.h"
#include "tools/demo/DemoPlayedObjects.h"

// The demo pack as the build wrote it into build/demo/, read by every reader the game has: not one message, and
// what each reader gives is what the demo means to show.
namespace {

using namespace Quelm;

constexpr int32_t kConstantSounds[] = {
#define TARVOCK_TEST_SOUND(name, index) index,
    TARVOCK_SOUND_CONSTANTS(TARVOCK_TEST_SOUND)
#undef TARVOCK_TEST_SOUND
};

constexpr int32_t kConstantObjects[] = {
#define TARVOCK_TEST_OBJECT(name, index) index,
    TARVOCK_OBJECT_CONSTANTS(TARVOCK_TEST_OBJECT)
#undef TARVOCK_TEST_OBJECT
};

class DemoPack : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // As engine start leaves the classes: every module a cluster of the pack uses started, then completed.
        InstallHostPassTypes();
        prepareRenderingClasses();
        PSerialization::PUtilitySerialization().initialize();
        static PGeometry::PUtilityGeometry s_geometry;
        static PRendering::PUtilityRendering s_rendering;
        static PSprite::PUtilitySprite s_sprites;
        s_geometry.initialize();
        s_rendering.initialize();
        s_sprites.initialize();
        PNamespace::GetGlobalNamespace()->initializeClasses();
        // Textures go through the GL stage onto the recording device.
        PRendering::installClusterPlatformLoaderGL();
    }
    void SetUp() override
    {
        AssetArchive::SetShared(&archive);
        archive.Open(TARVOCK_DEMO_ARCHIVE);
        ASSERT_GT(archive.GetCount(), 0) << "the build writes " << TARVOCK_DEMO_ARCHIVE;
    }
    void TearDown() override
    {
        EXPECT_EQ(messages.All(), "") << "the demo pack is read without a message";
        AssetArchive::SetShared(nullptr);
    }

    std::string Read(const std::string& name)
    {
        FileReader reader;
        reader.Open(name.c_str(), false, false, nullptr, 0, true);
        return std::string(reader.GetData(), reader.GetData() + reader.GetSize());
    }
    void LoadTables()
    {
        data.LoadBackgrounds("tarvock_backgrounds.bin");
        data.LoadRooms("tarvock_rooms.bin");
        data.LoadRoomClusters("tarvock_clusters.bin");
        data.LoadSprites("tarvock_sprites.bin");
        data.LoadObjects("tarvock_objects.bin");
        data.LoadFonts("tarvock_fonts.bin");
        data.LoadSounds("tarvock_sounds.bin");
    }

    GLRecorder gl;
    hosttest::MessageLog messages;
    AssetArchive archive;
    GMKDataManager data;
};

TEST_F(DemoPack, RoomOrderIsTheFrontEndWithTheLevelAfterTheFirstChaptersCaption)
{
    LoadTables();
    // Room order; each room's first instance (the fresh start of the random generator where what follows must play
    // the same each run) and the object it is there for.
    constexpr int32_t kFresh = GameTool::DemoPackWriter::kFreshStart;
    // New game's way (rooms 131 and 42) has the game's scene controller and the cut-scene darkness; the first
    // chapter's level room (12) its caption; the second chapter's rooms (16, 24), which the demo has no level for,
    // the title.
    const int32_t order[][3] = {{0, 375, 375}, {2, 871, 871}, {3, 374, 374}, {1, 20, 20},
                                {76, kFresh, 176}, {18, 96, 96}, {12, 96, 96},
                                {GameTool::DemoLevel::kRoom, kFresh, 1}, {GameTool::DemoLevel::kNextRoom, 1, 95},
                                {GameTool::DemoLevel::kNewGameRoom, 69, 152}, {GameTool::DemoLevel::kSceneRoom, 69, 152},
                                {68, 171, 171}, {79, 198, 198}, {169, kFresh, 176}, {125, kFresh, 176},
                                {16, 20, 20}, {24, 20, 20}, {30, 545, 545}, {81, 20, 20}};
    ASSERT_EQ(data.GetRoomOrderCount(), int32_t(std::size(order)));
    for (int32_t position = 0; position < int32_t(std::size(order)); ++position) {
        const auto [room, first, object] = order[position];
        SCOPED_TRACE(room);
        EXPECT_EQ(data.FindRoomOrderPosition(room), position);
        const RoomRecord* record = data.GetRoom(room);
        ASSERT_NE(record, nullptr);
        ASSERT_FALSE(record->instances.empty());
        EXPECT_EQ(record->instances[0].objectIndex, first);
        EXPECT_EQ(std::count_if(record->instances.begin(), record->instances.end(),
                                [object = object](const RoomInstance& instance) { return instance.objectIndex == object; }),
                  1);
        EXPECT_NE(record->header.views[0].visible, 0);
        EXPECT_NE(data.GetObject(object), nullptr);
    }
    // The screens' sprites with the frames their counters reach.
    const int32_t frames[][2] = {{693, 1}, {1476, 1}, {74, 1}, {563, 1}, {683, 2}, {687, 12},
                                 {688, 20}, {691, 17}, {692, 38}};
    for (const auto& [index, count] : frames) {
        const SpriteRecord* sprite = data.GetSprite(index);
        ASSERT_NE(sprite, nullptr) << index;
        EXPECT_GE(sprite->imageCount, count) << index;
    }
    for (int32_t index : kConstantObjects)
        EXPECT_NE(data.GetObject(index), nullptr) << "object " << index << " has a constant";
    // Every font slot the handlers name reads back.
    for (int32_t index : {0, 1, 2, 7, 22})
        EXPECT_NE(data.GetFont(index), nullptr) << "font " << index;
    std::vector<int32_t> sounds;
    for (int32_t i = 0; i < data.GetSoundCount(); ++i)
        sounds.push_back(data.GetSoundRecord(i)->index);
    for (int32_t index : {0, 1, 43, 44, 45, 46, 47})
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), index), sounds.end()) << "the demo's and the card's sounds";
    for (int32_t index : kConstantSounds)
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), index), sounds.end()) << "sound " << index;
}

// Every room's view 0, as the loader widens it, shows no more than its room at the image's 16:9, over a port that
// the room manager lays on the whole internal image at the window sizes the demo is played in.
TEST_F(DemoPack, EveryViewFillsTheWholeImageUndistorted)
{
    LoadTables();
    for (int32_t position = 0; position < data.GetRoomOrderCount(); ++position) {
        const RoomRecord* record = data.GetRoom(data.GetRoomInOrder(position));
        ASSERT_NE(record, nullptr);
        const RoomView& view = record->header.views[0];
        SCOPED_TRACE(record->header.index);
        EXPECT_EQ(view.wview * 9, view.hview * 16) << view.wview << " x " << view.hview;
        EXPECT_LE(view.xview + view.wview, record->header.width);
        EXPECT_LE(view.yview + view.hview, record->header.height);
        for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{640, 360}}) {
            // The room manager's port units: 1365.33 across the internal image, each side rounded to pixels.
            const double units = 1365.3333333333333 / width;
            EXPECT_EQ(int32_t(view.xport / units + 0.5), 0) << width;
            EXPECT_EQ(int32_t(view.yport / units + 0.5), 0) << width;
            EXPECT_EQ(int32_t(view.wport / units + 0.5), width);
            EXPECT_EQ(int32_t(view.hport / units + 0.5), height);
        }
    }
    // The title card tiles its scan lines over its room, widened by the view scale, under a projection of twice its
    // view: the room reaches that projection's far edges.
    const RoomRecord* card = data.GetRoom(3);
    ASSERT_NE(card, nullptr);
    EXPECT_GE(card->header.width * data.GetViewScale(), 2.0 * card->header.views[0].wview);
    EXPECT_GE(card->header.height * data.GetViewScale(), 2.0 * card->header.views[0].hview);
}

// The level: what it places, each placed object drawn by a sprite of the pack (the controller draws its own),
// the pieces solid, and the collision lists the handlers need between the player's bullets and the enemies.
TEST_F(DemoPack, LevelPlacesItsPiecesWithTheirSpritesAndCollisionLists)
{
    LoadTables();
    const RoomRecord* level = data.GetRoom(GameTool::DemoLevel::kRoom);
    ASSERT_NE(level, nullptr);
    std::map<int32_t, int32_t> placed;
    for (const RoomInstance& instance : level->instances) {
        ++placed[instance.objectIndex];
        const ObjectRecord* object = data.GetObject(instance.objectIndex);
        ASSERT_NE(object, nullptr) << instance.objectIndex;
        if (instance.objectIndex != 1 && instance.objectIndex != GameTool::DemoPackWriter::kFreshStart) {
            EXPECT_NE(data.GetSprite(object->spriteIndex), nullptr) << "object " << instance.objectIndex;
        }
    }
    const std::map<int32_t, int32_t> counts = {{0, 1},  {1, 1},  {6, 2},  {37, 1}, {40, 1}, {7, 2},
                                               {31, 1}, {55, 3}, {39, 4}, {95, 1}};
    for (const auto& [object, count] : counts)
        EXPECT_EQ(placed[object], count) << "object " << object;
    EXPECT_GT(placed[3], 100) << "the walls";
    EXPECT_GT(placed[100], 0) << "the decals";
    for (int32_t piece : {3, 55, 39})
        EXPECT_EQ(data.GetObject(piece)->solid, 1) << piece;
    for (int32_t melee : {37, 40})
        EXPECT_EQ(data.GetObject(melee)->parentIndex, 6) << "the melee enemy " << melee << " is of the enemies' family";
    EXPECT_EQ(data.GetObject(0)->parentIndex, 44);

    CollisionManager collisions(data);
    collisions.LoadCollisionEvents("tarvock_collision_events.bin");
    const std::vector<int32_t>& enemies = collisions.GetEventList(6);
    EXPECT_NE(std::find(enemies.begin(), enemies.end(), 8), enemies.end()) << "enemies meet the player's bullets";
    const std::vector<int32_t>& children = collisions.GetEventList(37);
    EXPECT_NE(std::find(children.begin(), children.end(), 8), children.end()) << "a child has its parent's events";
    const std::vector<int32_t>& player = collisions.GetEventList(0);
    EXPECT_NE(std::find(player.begin(), player.end(), 25), player.end()) << "the player meets the enemies' bullets";

    // The way out as the game's flow has it: the car against the outer wall (its creation code turns it toward the
    // room), which the player can walk into; the room after it has the player start in a car walled in on its four
    // sides, and the results screen is a room of its own.
    const auto car = std::find_if(level->instances.begin(), level->instances.end(),
                                  [](const RoomInstance& instance) { return instance.objectIndex == 95; });
    ASSERT_NE(car, level->instances.end());
    EXPECT_EQ(car->id, GameTool::DemoLevel::kCarId);
    EXPECT_TRUE(car->x < 2 * GameTool::DemoLevel::kCell || car->y < 2 * GameTool::DemoLevel::kCell ||
                car->x > GameTool::DemoLevel::kWidth - 2 * GameTool::DemoLevel::kCell ||
                car->y > GameTool::DemoLevel::kHeight - 2 * GameTool::DemoLevel::kCell)
        << "against the outer wall";
    // The wall behind it: a player pulled in stays in the room instead of walking out through a gap.
    EXPECT_EQ(std::count_if(level->instances.begin(), level->instances.end(),
                            [&](const RoomInstance& instance) {
                                return instance.objectIndex == 3 &&
                                       std::abs(instance.x - car->x) + std::abs(instance.y - car->y) ==
                                           GameTool::DemoLevel::kCell;
                            }),
              1);
    EXPECT_NE(gml::FindInstanceCreationCode(GameTool::DemoLevel::kRoom, car->id), nullptr);
    EXPECT_EQ(data.GetObject(95)->solid, 0) << "the player walks into the car";
    const RoomRecord* next = data.GetRoom(GameTool::DemoLevel::kNextRoom);
    ASSERT_NE(next, nullptr);
    std::map<int32_t, int32_t> nextPlaced;
    for (const RoomInstance& instance : next->instances)
        ++nextPlaced[instance.objectIndex];
    EXPECT_EQ(nextPlaced, (std::map<int32_t, int32_t>{{0, 1}, {1, 1}, {3, 8}, {95, 1}}));
    const RoomRecord* results = data.GetRoom(GameTool::DemoLevel::kResultsRoom);
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(std::any_of(results->instances.begin(), results->instances.end(),
                            [](const RoomInstance& instance) { return instance.objectIndex == 545; }));
}

// New game's dark yard names its skip on its floor, as the level's display names its controls: one decor piece whose
// sprite is the words, drawn over the darkness (which leaves only the light round the player) and under the
// controller's cursor, within the yard's walls and clear of the light round the player's start, so that neither
// the darkness nor the player's pool of light covers a word; the next yard, left by walking, has none.
TEST_F(DemoPack, NewGamesYardNamesItsSkipOnTheFloor)
{
    LoadTables();
    const auto placed = [this](int32_t room, int32_t object) {
        std::vector<RoomInstance> found;
        const RoomRecord* record = data.GetRoom(room);
        EXPECT_NE(record, nullptr) << room;
        if (record)
            std::copy_if(record->instances.begin(), record->instances.end(), std::back_inserter(found),
                         [object](const RoomInstance& instance) { return instance.objectIndex == object; });
        return found;
    };
    constexpr int32_t kWords = 218, kPlayer = 0, kDarkness = 152, kSceneController = 69;
    using GameTool::DemoLevel::kCell;
    EXPECT_TRUE(placed(GameTool::DemoLevel::kSceneRoom, kWords).empty());
    const std::vector<RoomInstance> words = placed(GameTool::DemoLevel::kNewGameRoom, kWords);
    const std::vector<RoomInstance> player = placed(GameTool::DemoLevel::kNewGameRoom, kPlayer);
    ASSERT_EQ(words.size(), 1u);
    ASSERT_EQ(player.size(), 1u);

    const ObjectRecord* record = data.GetObject(kWords);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->collides, 0) << "only drawn";
    EXPECT_LT(record->depth, data.GetObject(kDarkness)->depth) << "over the darkness";
    EXPECT_GT(record->depth, data.GetObject(kSceneController)->depth) << "under the cursor";
    const SpriteRecord* sprite = data.GetSprite(record->spriteIndex);
    ASSERT_NE(sprite, nullptr);
    const GameTool::DemoLevel::Sprite drawn = GameTool::DemoFloorWords::Sprite(record->spriteIndex);
    ASSERT_FALSE(drawn.picture.empty()) << "the pixel font draws every character of the words";
    EXPECT_EQ(sprite->imageCount, 1);
    EXPECT_EQ(sprite->width, int32_t(drawn.width));
    EXPECT_EQ(sprite->height, int32_t(drawn.height));

    const int32_t left = words[0].x - sprite->originX, top = words[0].y - sprite->originY;
    const int32_t right = left + sprite->width, bottom = top + sprite->height;
    EXPECT_GE(left, kCell);
    EXPECT_GE(top, kCell);
    EXPECT_LE(right, GameTool::DemoLevel::kYardWidth - kCell);
    EXPECT_LE(bottom, GameTool::DemoLevel::kYardHeight - kCell);
    // The darkness's pool round the player reaches 36 px.
    constexpr int32_t kLight = 36;
    const int32_t dx = std::max({left - player[0].x, 0, player[0].x - right});
    const int32_t dy = std::max({top - player[0].y, 0, player[0].y - bottom});
    EXPECT_GT(dx * dx + dy * dy, kLight * kLight) << "the words " << left << ".." << right << " x " << top << ".."
                                                  << bottom << ", the player at " << player[0].x << ","
                                                  << player[0].y;
}

// Every object the demo's play-throughs make (the end-to-end runs hold the list to what they make) has the sprite
// its handlers draw and collide with: the thrown weapon draws and flies on the floor weapon's frames and meets
// walls, doors and windows, the melee enemies meet blows, bullets and the player; what is only drawn gets no
// collision body. The shells the guns throw out are the ones the guns' tables name. A pack whose thrown weapon lost
// its sprite, whose shells are drawn as large as a person, or whose standing takedown has fewer frames than its code
// counts through, is refused by the builder's check, which names the sprite's object.
TEST_F(DemoPack, PlayedObjectsHaveTheSpritesTheirHandlersUse)
{
    LoadTables();
    EXPECT_EQ(GameTool::PlayedSpriteFault(data), "");
    EXPECT_EQ(GameTool::GivenSprites(35), (std::vector<int32_t>{50, 51, 52}))
        << "the shells of the player's and the enemies' guns";
    const ObjectRecord* thrown = data.GetObject(29);
    ASSERT_NE(thrown, nullptr);
    const SpriteRecord* sprite = data.GetSprite(thrown->spriteIndex);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->imageCount, 35) << "a frame per weapon, as the floor weapon's";
    // The looks of what the code draws over or beside another, whose size and origin place the two: the carrier's
    // poses, the player's disc with the body held before it; the staged execution's victims, a body lying 12 px
    // behind the striking sprite's origin, where the game draws the worn mask (their sprites are bodies a kill
    // leaves too, which lie centred).
    struct Look {
        const char* what;
        std::vector<int32_t> sprites;
        int32_t width, height, originX, originY;
    };
    const Look looks[] = {
        {"the carrier's pose", GameTool::GivenSprites(160), 48, 32, 16, 16},
        {"the staged execution's victim", GameTool::VictimSprites(204), 40, 24, 32, 12},
    };
    for (const Look& look : looks) {
        EXPECT_FALSE(look.sprites.empty()) << look.what;
        for (int32_t index : look.sprites) {
            const SpriteRecord* given = data.GetSprite(index);
            ASSERT_NE(given, nullptr) << look.what << " " << index;
            EXPECT_EQ((std::vector<int32_t>{given->width, given->height, given->originX, given->originY}),
                      (std::vector<int32_t>{look.width, look.height, look.originX, look.originY}))
                << look.what << " " << index << ": width, height and origin";
        }
    }
    struct Body {
        int32_t object;
        int32_t collides;
    };
    for (const Body& body :
         {Body{29, 1}, Body{35, 1}, Body{37, 1}, Body{40, 1}, Body{1, 0}, Body{14, 0}, Body{54, 0}}) {
        const ObjectRecord* record = data.GetObject(body.object);
        ASSERT_NE(record, nullptr) << body.object;
        EXPECT_EQ(record->collides, body.collides) << body.object;
    }
    CollisionManager collisions(data);
    collisions.LoadCollisionEvents("tarvock_collision_events.bin");
    const std::vector<int32_t>& walls = collisions.GetEventList(29);
    for (int32_t other : {9, 21, 59})
        EXPECT_NE(std::find(walls.begin(), walls.end(), other), walls.end()) << "the thrown weapon meets " << other;

    struct Fault {
        const char* name;
        int32_t spritelessObject; // its record loses its sprite
        int32_t blockSprite;      // drawn as a 32 px block
        int32_t shortObject;      // its record's sprite has 4 frames
        const char* message;
    };
    const Fault faults[] = {
        {"the thrown weapon without its sprite", 29, -1, -1, "object 29,"},
        {"a gun's shell as large as a person", -1, 51, -1,
         "the sprite 51 given to object 35, which the demo makes, is 32 x 32"},
        {"the takedown with the unarmed execution's four frames", -1, -1, 169,
         "object 169, which the demo makes, has 4 frames, fewer than the 11 its code counts through"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        std::vector<ObjectRecord> objects;
        for (int32_t index = 0; index < GMKDataManager::kObjectCapacity; ++index)
            if (const ObjectRecord* record = data.GetObject(index)) {
                objects.push_back(*record);
                if (index == fault.spritelessObject)
                    objects.back().spriteIndex = -1;
            }
        std::vector<int32_t> spriteRemap(GMKDataManager::kSpriteCapacity, -1);
        std::vector<SpriteRecord> sprites;
        for (int32_t index = 0; index < GMKDataManager::kSpriteCapacity; ++index)
            if (const SpriteRecord* record = data.GetSprite(index)) {
                spriteRemap[size_t(index)] = int32_t(sprites.size());
                sprites.push_back(*record);
                if (index == fault.blockSprite)
                    sprites.back().width = sprites.back().height = 32;
                if (fault.shortObject >= 0 && index == data.GetObject(fault.shortObject)->spriteIndex)
                    sprites.back().imageCount = 4;
            }
        const std::vector<uint8_t> objectTable = WriteObjectsTable(objects);
        const std::vector<uint8_t> spriteTable = WriteTable<SpriteRecord>(spriteRemap, sprites);
        std::vector<ArchiveSource> entries;
        for (int32_t i = 0; i < archive.GetCount(); ++i) {
            const std::string name = archive.GetEntry(i).name;
            const std::vector<uint8_t>* table = name == "GL/tarvock_objects.bin"   ? &objectTable
                                                : name == "GL/tarvock_sprites.bin" ? &spriteTable
                                                                                   : nullptr;
            entries.push_back({name, table ? std::string(table->begin(), table->end()) : Read(name)});
        }
        const std::string path = testing::TempDir() + "faulty_demo.wad";
        ASSERT_TRUE(WriteFileBytes(path, WriteArchive(entries)));
        std::string error;
        EXPECT_FALSE(GameTool::DemoPackWriter::Check(path, error));
        EXPECT_NE(error.find(fault.message), std::string::npos) << error;
        std::remove(path.c_str());
    }
}

TEST_F(DemoPack, LocalisationFallsBackToTheFirstBlockForALanguageWithoutOne)
{
    // A word of the demo's own (1292, 1815), a text of the game logic that no screen of the demo draws (1600): French
    // reads the English text where the demo has no French words.
    struct Case {
        const char* language;
        std::u16string first;
        std::u16string third;
        std::u16string subtitle;
        std::u16string extras;
        std::u16string placeholder;
    };
    const Case cases[] = {
        {"English", u"Tarvock Zelbo demo", u"Press a key", u"PART ONE", u"EXTRAS", u"text 1600"},
        {"French", u"D\u00e9mo Tarvock Zelbo", u"Press a key", u"PARTIE UN", u"BONUS", u"text 1600"},
        {"German", u"Tarvock Zelbo demo", u"Press a key", u"PART ONE", u"EXTRAS", u"text 1600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        LocalizationTable table;
        table.Load("tarvock_localization.bin", c.language);
        EXPECT_EQ(table.GetCount(), 2000) << "the game logic's texts as placeholders after the demo's four";
        EXPECT_EQ(table.GetString(0), c.first);
        EXPECT_EQ(table.GetString(2), c.third);
        EXPECT_EQ(table.GetString(1292), c.subtitle);
        EXPECT_EQ(table.GetString(1815), c.extras);
        EXPECT_EQ(table.GetString(1600), c.placeholder);
    }
}

TEST_F(DemoPack, AtlasAndCollisionTablesRead)
{
    LoadTables();
    ClusterManager clusters;
    FrameScratch scratch;
    RecordingSpriteRenderer renderer;
    SpriteManager sprites(clusters, data, renderer, scratch);
    sprites.LoadAtlases("tarvock_atlases.bin");
    EXPECT_GT(sprites.GetAtlasCount(), 3) << "the level's atlases after the title's";
    EXPECT_GE(sprites.FindAtlas("demo_level_0"), 0);
    EXPECT_GE(sprites.FindAtlas("demo_atlas_a"), 0);
    EXPECT_GE(sprites.FindAtlas("demo_atlas_b"), 0);
    EXPECT_GE(sprites.FindAtlas("demo_atlas_screens"), 0);
    CollisionManager collisions(data);
    collisions.LoadCollisionEvents("tarvock_collision_events.bin");
    collisions.LoadCollisionMasks("tarvock_collision_masks.bin");
}

// Every sprite is drawn from frames of its record's size and count, in the atlas the atlas table gives it: a sprite
// given its look after the level's first atlases were laid out has left there the block it was, which nothing may
// draw it from.
TEST_F(DemoPack, EachSpriteIsDrawnFromFramesOfItsRecordsSize)
{
    LoadTables();
    int32_t checked = 0;
    {
        ClusterManager clusters;
        FrameScratch scratch;
        RecordingSpriteRenderer renderer;
        SpriteManager sprites(clusters, data, renderer, scratch);
        sprites.LoadAtlases("tarvock_atlases.bin");
        for (int32_t index = 0; index < 4096; ++index) {
            const SpriteRecord* record = data.GetSprite(index);
            if (!record)
                continue;
            SCOPED_TRACE("sprite " + std::to_string(index));
            const SpriteEntry* entry = sprites.GetSprite(index, false);
            ASSERT_TRUE(entry && entry->m_texture);
            EXPECT_EQ(SpriteManager::FrameCount(entry), record->imageCount);
            const PSprite::PSubTextureInfo* frame = SpriteManager::FrameSubTexture(entry, 0);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(std::lround(frame->m_textureSizeX * float(entry->m_texture->m_width)), record->width);
            EXPECT_EQ(std::lround(frame->m_textureSizeY * float(entry->m_texture->m_height)), record->height);
            ++checked;
        }
    }
    EXPECT_GT(checked, 700);
    // The atlases let go at the end, each with its line.
    std::erase_if(messages.lines,
                  [](const std::string& line) { return line.find("Unloading cluster") != std::string::npos; });
}

// Every cluster of the archive loads; each picture's texture is there, and each atlas names its frames.
TEST_F(DemoPack, EveryClusterLoads)
{
    int32_t loaded = 0, levelAtlases = 0;
    for (int32_t i = 0; i < archive.GetCount(); ++i) {
        const std::string name = archive.GetEntry(i).name;
        if (name.size() < 6 || name.compare(name.size() - 6, 6, ".quelm") != 0)
            continue;
        SCOPED_TRACE(name);
        const std::string bytes = Read(name);
        ASSERT_FALSE(bytes.empty());
        PSerialization::PStreamReaderMemory reader(bytes.data(), uint32_t(bytes.size()));
        const size_t uploads = gl.m_uploads.size();
        PCluster cluster;
        ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, cluster), PRESULT_OK);
        if (name.rfind("GL/Shaders/", 0) != 0) {
            EXPECT_EQ(objectsOf<PRendering::PTexture2D>(cluster).size(), 1u);
            EXPECT_GT(gl.m_uploads.size(), uploads) << "the texture reaches the device";
        }
        if (name.rfind("GL/AssetScripts/demo_level_", 0) == 0)
            ++levelAtlases;
        if (name.rfind("GL/AssetScripts/", 0) == 0) {
            EXPECT_EQ(objectsOf<PSprite::PTextureAtlasInfo>(cluster).size(), 1u);
        }
        ++loaded;
    }
    EXPECT_GT(levelAtlases, 0);
    EXPECT_EQ(loaded, 8 + 7 + levelAtlases + 12) << "the effects, the pictures and atlases, six fonts' pages in two forms";
}

TEST_F(DemoPack, FontsSoundsAndAchievementsRead)
{
    LoadTables();
    // Each slot's font, and its "_INT" form with the French letters.
    ASSERT_GT(data.GetFontCount(), 0);
    for (int32_t position = 0; position < data.GetFontCount(); ++position)
        for (const char* suffix : {"", "_INT"}) {
            const std::string font = std::string("Fonts/") + data.GetFontRecord(position)->name + suffix + ".fnt";
            SCOPED_TRACE(font);
            const std::string text = Read(font);
            ASSERT_FALSE(text.empty());
            const std::unique_ptr<BitmapFontFile> file = BitmapFontFile::CreateFromText(text.c_str());
            EXPECT_NE(file->FindGlyph(u'A', 0), nullptr);
            EXPECT_EQ(file->FindGlyph(u'\u00e9', 0) != nullptr, *suffix != 0);
        }
    for (int32_t i = 0; i < data.GetSoundCount(); ++i) {
        const std::string name = std::string(data.GetSoundRecord(i)->name) + ".wav";
        SCOPED_TRACE(name);
        WaveFile wave;
        EXPECT_TRUE(wave.Load(name.c_str()));
    }
    CAchievement achievements;
    achievements.ParseDefinitions(Read(CAchievement::kDefinitionFile));
    EXPECT_EQ(achievements.GetCount(), 3);
}

// The builder's own check, which keeps a damaged pack out of the build, passes the built pack and names what a
// reader says of a damaged one.
TEST_F(DemoPack, BuilderCheckRejectsAPackAReaderRejects)
{
    std::string error;
    EXPECT_TRUE(GameTool::DemoPackWriter::Check(TARVOCK_DEMO_ARCHIVE, error)) << error;

    struct Case {
        const char* entry;
        size_t keep; // bytes kept of the entry
    };
    const Case cases[] = {{"GL/tarvock_rooms.bin", 40}, {"GL/tarvock_localization.bin", 10},
                          {"GL/tarvock_objects.bin", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        std::vector<ArchiveSource> entries;
        for (int32_t i = 0; i < archive.GetCount(); ++i) {
            const std::string name = archive.GetEntry(i).name;
            std::string bytes = Read(name);
            if (name == c.entry)
                bytes.resize(c.keep);
            entries.push_back({name, bytes});
        }
        const std::string path = testing::TempDir() + "damaged_demo.wad";
        ASSERT_TRUE(WriteFileBytes(path, WriteArchive(entries)));
        error.clear();
        EXPECT_FALSE(GameTool::DemoPackWriter::Check(path, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        std::remove(path.c_str());
    }
}

} // namespace
