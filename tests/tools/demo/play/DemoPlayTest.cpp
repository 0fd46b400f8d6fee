#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "game/objects/effects/FloorWeapons.h"
#include "game/scripts/combat/BodyCarrier.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/enemy/EnemySpriteTables.h"
#include "game/scripts/enemy/EnemyStateMachine.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/InstanceCreationCode.h"
#include "game/tables/RoomCreationCode.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/world/GMLPauseMenuRestart.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/world/GMLCollisionHooks.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/ObjectRecord.h"
#include "host/shell/data/SoundRecord.h"
#include "host/shell/data/SpriteRecord.h"
#include "host/shell/files/AssetArchive.h"
#include "host/shell/files/FileReader.h"
#include "host/world/collisions/CollisionManager.h"
#include "host/world/objects/ObjectManager.h"
#include "host/world/rooms/RoomManager.h"
#include "host/world/objects/WorldHooks.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitBosses.h"
#include "tests/support/KitDecor.h"
#include "tests/support/KitFrontEndOverlays.h"
#include "tests/support/KitLevelControllers.h"
#include "tests/support/KitLevelScenes.h"
#include "tests/support/KitPauseMenus.h"
#include "tests/support/KitPickups.h"
#include "tests/support/KitScenePieces.h"
#include "tests/support/KitSetPieceDecor.h"
#include "tests/support/KitSetPieces481And530.h"
#include "tests/support/KitSwappingPeople.h"
#include "tests/support/KitTalkingPeople.h"
#include "tests/support/LevelSceneEffects.h"
#include "tests/support/ThrownAndFloorWeapons.h"
#include "tools/demo/DemoLevel.h"
#include "tools/demo/DemoPackWriter.h"
#include "tools/demo/DemoPlayedObjects.h"

// The demo's level played on the headless kit over the pack's own object records, sprites, collision masks and
// lists: every action the level lets the player take, against every look its enemies take, with every weapon its
// floor holds or its enemies drop, the mask put on at its start and the car at its end; and the enemies' own
// actions: each one armed kills a player standing still in its reach, and a body of each type rises before each of
// the level's weapons and the risen enemy takes it up (and is then one of the looks the player's actions meet).
// After each the player must be back in play (or dead) within a bound; every object the play made must be one of
// the demo's played objects (whose sprites the pack's check holds) with a collision body where the code tests
// meeting it; every sprite must have the frames its code counts through, as the plays show them with every sprite
// given generous frames; and an object the play left behind that comes to its end when its sprites have frames
// enough must come to it with the pack's own: code that counts its frames through a sprite the pack gives too few
// (or none) holds the level up for good: a takedown that never ends keeps the player out.
namespace {

using namespace gml::res;
using gml::Global;
using Platform::Scancode;

// Frames an action may take before the player must be back: the longest execution plays out in a few seconds.
constexpr int32_t kBackWithin = 600;
// Frames what an action made has, once the player is back, to end by itself.
constexpr int32_t kAfterwards = 90;
// A sprite with frames enough for any count the demo's objects make, and the frames an object left behind gets
// alone, with such sprites and with the pack's, to end.
constexpr int32_t kGenerousFrames = 64;
constexpr int32_t kAloneFor = 480;
// The left button pressed every so many frames while the player is out of play: an execution's blows.
constexpr int32_t kBlowEvery = 8;
// Draws of a placed enemy's room start, each with a number of its own: enough for every weapon it may choose.
constexpr int32_t kArmingDraws = 64;
// Shots fired at most at an enemy until one fells it.
constexpr int32_t kShots = 10;
// Where a risen enemy finds a weapon: a little ahead of its body.
constexpr double kWeaponAhead = 48;
// A player standing still in an enemy's reach: beside one with a melee weapon, a little off one with a gun.
constexpr double kMeleeReach = 20;
constexpr double kGunReach = 64;
// The pause menu's room, which Esc in the level enters.
constexpr int32_t kPauseRoom = 68;
// Frames the mask chooser is left open at a start of the level: ten seconds.
constexpr int32_t kChooserOpen = 600;
// Frames another sprite must follow an instance's own through for its drawing to count as frame by frame.
constexpr size_t kInStepFrames = 3;

// Where the actions play: the level's first room, open floor; its inner wall's face to the right, which a body
// sliding along y = kWallY meets and slumps against.
constexpr double kPlayerX = 400, kPlayerY = 240;
constexpr double kWallFaceX = 608, kWallY = 160;

// The forms the player plays in: walking, and carrying a body before it as a shield (until it lets the body go).
bool IsPlayerForm(int32_t object) { return object == obj_player || object == obj_player_variant_160; }

std::string Names(const std::set<int32_t>& objects)
{
    std::string names;
    for (int32_t object : objects)
        names += (names.empty() ? "" : " ") + std::to_string(object);
    return names;
}

// Every sprite with kGenerousFrames frames at least while it lives: the frame count the step wraps image_index by
// and ends an animation at.
class GenerousFrames {
public:
    GenerousFrames() : m_previous(GetWorldHooks().spriteFrameCount)
    {
        s_previous = m_previous;
        GetWorldHooks().spriteFrameCount = [](const SpriteEntry* entry) {
            return std::max(s_previous ? s_previous(entry) : 0, kGenerousFrames);
        };
    }
    ~GenerousFrames() { GetWorldHooks().spriteFrameCount = m_previous; }
    GenerousFrames(const GenerousFrames&) = delete;
    GenerousFrames& operator=(const GenerousFrames&) = delete;

private:
    using FrameCount = int32_t (*)(const SpriteEntry*);
    static inline FrameCount s_previous = nullptr;
    FrameCount m_previous;
};

// Every sprite item drawn while it is installed, with the instance whose draw event drew it (null for the default
// draw) as the instance stood when it drew: its own sprite, frame and animation speed. The draw events are looked up
// through a stand-in that notes the drawing instance around the program's handler.
class DrawWatch {
public:
    struct Item {
        gml::GMLSpriteDraw draw;
        int32_t object = -1;
        int32_t id = -1;
        int32_t ownSprite = -1;
        double imageIndex = 0;
        double imageSpeed = 0;
    };
    explicit DrawWatch(std::vector<Item>& items)
        : m_lookUp(gml::HostHooks().getEventHandler), m_drawSprite(gml::SpriteDrawHooks().drawSprite)
    {
        s_items = &items;
        s_lookUp = m_lookUp;
        s_drawSprite = m_drawSprite;
        gml::HostHooks().getEventHandler = &LookUp;
        gml::SpriteDrawHooks().drawSprite = &Record;
    }
    ~DrawWatch()
    {
        gml::HostHooks().getEventHandler = m_lookUp;
        gml::SpriteDrawHooks().drawSprite = m_drawSprite;
        s_items = nullptr;
    }
    DrawWatch(const DrawWatch&) = delete;
    DrawWatch& operator=(const DrawWatch&) = delete;

private:
    using LookUpEvent = gml::GMLEventHandler (*)(int32_t, int32_t, int32_t);
    using DrawSprite = void (*)(const gml::GMLSpriteDraw&);

    static gml::GMLEventHandler LookUp(int32_t object, int32_t kind, int32_t subevent)
    {
        const gml::GMLEventHandler handler = s_lookUp(object, kind, subevent);
        return handler && kind == gml::eGMLEvent_Draw ? &Draw : handler;
    }
    static void Draw(gml::GMLObjectInstance* self, gml::GMLObjectInstance* other)
    {
        gml::GMLObjectInstance* outer = s_drawing;
        s_drawing = self;
        s_lookUp(self->GetObjectIndex(), gml::eGMLEvent_Draw, 0)(self, other);
        s_drawing = outer;
    }
    static void Record(const gml::GMLSpriteDraw& draw)
    {
        Item item{draw};
        if (gml::GMLObjectInstance* self = s_drawing) {
            item.object = self->GetObjectIndex();
            item.id = self->GetId();
            item.ownSprite = self->GetVariable(gml::kSlot_sprite_index)->ToInt();
            item.imageIndex = self->GetVariable(gml::kSlot_image_index)->ToReal();
            item.imageSpeed = self->GetVariable(gml::kSlot_image_speed)->ToReal();
        }
        if (s_items)
            s_items->push_back(item);
        if (s_drawSprite)
            s_drawSprite(draw);
    }

    LookUpEvent m_lookUp;
    DrawSprite m_drawSprite;
    static inline std::vector<Item>* s_items = nullptr;
    static inline LookUpEvent s_lookUp = nullptr;
    static inline DrawSprite s_drawSprite = nullptr;
    static inline gml::GMLObjectInstance* s_drawing = nullptr;
};

// By object, the built-ins that named it to meet while it is installed (GMLCollisionHooks::namesObject).
class MeetingWatch {
public:
    using Named = std::vector<std::vector<std::string_view>>;
    explicit MeetingWatch(Named& named) : m_previous(gml::CollisionHooks().namesObject)
    {
        s_named = &named;
        s_previous = m_previous;
        gml::CollisionHooks().namesObject = &Note;
    }
    ~MeetingWatch()
    {
        gml::CollisionHooks().namesObject = m_previous;
        s_named = nullptr;
    }
    MeetingWatch(const MeetingWatch&) = delete;
    MeetingWatch& operator=(const MeetingWatch&) = delete;

private:
    using NamesObject = void (*)(int32_t, const char*);

    static void Note(int32_t object, const char* builtin)
    {
        if (s_named && object >= 0 && size_t(object) < s_named->size()) {
            std::vector<std::string_view>& by = (*s_named)[size_t(object)];
            if (std::find(by.begin(), by.end(), builtin) == by.end())
                by.emplace_back(builtin);
        }
        if (s_previous)
            s_previous(object, builtin);
    }

    NamesObject m_previous;
    static inline Named* s_named = nullptr;
    static inline NamesObject s_previous = nullptr;
};

class DemoPlay : public kit::HeadlessWorld {
protected:
    // A look one of the level's enemies takes: its object, the placement whose creation code it runs (-1: none),
    // the sprite and rounds it holds (-1: its create's), and the weapon that sprite shows.
    struct Enemy {
        int32_t object;
        int32_t id;
        int32_t sprite = -1;
        int32_t ammo = -1;
        int32_t weapon = -1;
    };
    // What one action made and left behind.
    struct Played {
        std::string action;
        // What the play waits for after the action, and whether it came.
        const char* awaited = "the player back in play";
        bool back = false;
        // The player dead when the play ended.
        bool killed = false;
        std::set<int32_t> made;
        std::set<int32_t> left;
        // Every look an enemy took while it was watched.
        std::vector<Enemy> looks;
        // The enemy the action was taken against still stands at the end.
        bool targetStands = false;
    };

    void SetUp() override
    {
        HeadlessWorld::SetUp();
        BuildLevel();
    }

    void TearDown() override
    {
        // The view and floor surfaces a level room's creation code makes live on to the next level room.
        for (int32_t global : {gml::kGlobal_view_surface, gml::kGlobal_decal_surface, gml::kGlobal_floor_surface})
            if (gml::surface_exists(Global(global).ToSurface()))
                gml::surface_free(Global(global).ToSurface());
        HeadlessWorld::TearDown();
    }

    // The pack's records, sprites (frames and boxes: the atlas frames are not looked at), sounds, collision
    // masks and lists; the level room as the pack places it and the room its car drives to; every family's own
    // handlers; and the globals the title room's start-up controller gives every run before a level.
    void BuildLevel()
    {
        kit::FixtureWorld world;
        world.FramesOfOnePixel();
        AssetArchive archive;
        AssetArchive::SetShared(&archive);
        archive.Open(TARVOCK_DEMO_ARCHIVE);
        ASSERT_GT(archive.GetCount(), 0) << "the build writes " << TARVOCK_DEMO_ARCHIVE;
        GMKDataManager data;
        data.LoadSprites("tarvock_sprites.bin");
        data.LoadObjects("tarvock_objects.bin");
        data.LoadSounds("tarvock_sounds.bin");
        for (int32_t index = 0; index < GMKDataManager::kSpriteCapacity; ++index)
            if (const SpriteRecord* sprite = data.GetSprite(index))
                world.AddSprite({index, sprite->name, sprite->width, sprite->height, sprite->imageCount,
                                 sprite->originX, sprite->originY});
        for (int32_t index = 0; index < GMKDataManager::kObjectCapacity; ++index)
            if (const ObjectRecord* object = data.GetObject(index)) {
                world.Object(index);
                world.LastObject() = *object;
            }
        for (int32_t position = 0; position < data.GetSoundCount(); ++position)
            if (const SoundRecord* sound = data.GetSoundRecord(position))
                world.Sound(sound->index, sound->name, sound->volume);
        for (const char* table : {"GL/tarvock_collision_masks.bin", "GL/tarvock_collision_events.bin"})
            world.Entry(table, ReadEntry(table));
        AssetArchive::SetShared(nullptr);

        RoomSource level = GameTool::DemoLevel::Room();
        level.instances.insert(level.instances.begin(), {GameTool::DemoLevel::kFirstId - 1,
                                                         GameTool::DemoPackWriter::kFreshStart, 0, 0, 0});
        m_placed = level.instances;
        world.Room(level.header.index, level.header.width, level.header.height);
        world.LastRoom() = std::move(level);
        world.Room(GameTool::DemoLevel::kNextRoom, 1, 1);
        world.LastRoom() = GameTool::DemoLevel::NextRoom();
        // Where the next room's car drives on to, and the pause menu's room: empty, as nothing plays there.
        world.Room(GameTool::DemoLevel::kResultsRoom, GameTool::DemoLevel::kNextRoomWidth,
                   GameTool::DemoLevel::kNextRoomHeight);
        world.Room(kPauseRoom, GameTool::DemoLevel::kNextRoomWidth, GameTool::DemoLevel::kNextRoomHeight);

        for (void (*use)() : {kit::UseLevelControllers, kit::UseThrownAndFloorWeapons, kit::UsePickups,
                              kit::UseFrontEndOverlays, kit::UsePauseMenus, kit::UseDecor, kit::UseScenePieces,
                              kit::UseLevelScenes, kit::UseSetPieceDecor, kit::UseSetPieces481And530,
                              kit::UseTalkingPeople, kit::UseBosses, kit::UseSwappingPeople})
            use();
        Build(world);
        kit::LevelSceneEffectsLive(Handlers());
        ReadMeetings();
        // Thousands of frames whose drawing no one reads.
        Draws().SetWriting(false);
        gml::InstanceRecord* startup = Create(TitleRoomController());
        ASSERT_NE(startup, nullptr);
        gml::instance_destroy(gml::GMLVarHandle(startup->instance));
        Global(gml::kGlobal_gamepad_mode) = 0;
        Devices().mouse.inside = true;
        Frame();
        ASSERT_EQ(World().GetCurrentRoomIndex(), GameTool::DemoLevel::kRoom);
    }

    static int32_t TitleRoomController()
    {
        for (const GameTool::DemoPackWriter::ScreenRoom& screen : GameTool::DemoPackWriter::kStartupRooms)
            if (screen.room == GameTool::DemoPackWriter::kTitleRoom)
                return screen.object;
        return -1;
    }

    static std::string ReadEntry(const char* name)
    {
        FileReader reader;
        reader.Open(name, false, false, nullptr, 0, true);
        return reader.GetData() ? std::string(reader.GetData(), reader.GetData() + reader.GetSize()) : std::string();
    }

    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToReal(); }
    static int32_t Int(gml::GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToInt(); }
    static gml::GMLVarHandle& Slot(gml::GMLObjectInstance* instance, int32_t slot)
    {
        return *instance->GetVariable(slot);
    }

    // The live instances of the object itself, not of its descendants.
    std::vector<gml::GMLObjectInstance*> Live(int32_t object) const
    {
        std::vector<gml::GMLObjectInstance*> live;
        for (gml::InstanceRecord* record : InstancesOf(object))
            if (record->objectIndex == object)
                live.push_back(record->instance);
        return live;
    }

    static std::vector<uint64_t> MadeCounts()
    {
        std::vector<uint64_t> counts(gml::kObjectTypeCount, 0);
        for (int32_t object = 0; object < gml::kObjectTypeCount; ++object)
            if (gml::g_objects[object])
                counts[size_t(object)] = gml::g_objects[object]->GetCreatedCount();
        return counts;
    }
    static std::set<int32_t> MadeSince(const std::vector<uint64_t>& before)
    {
        std::set<int32_t> made;
        const std::vector<uint64_t> after = MadeCounts();
        for (int32_t object = 0; object < gml::kObjectTypeCount; ++object)
            if (after[size_t(object)] > before[size_t(object)])
                made.insert(object);
        return made;
    }

    bool IsEnemy(int32_t object) const { return Data().IsA(object, obj_enemy_parent); }

    // The rooms' structure that the level places (walls, glass, windows, the door, decals, the car, the
    // controllers) stays; the rest is taken away before each action.
    bool IsStructure(int32_t object) const
    {
        if (IsEnemy(object) || Data().IsA(object, obj_player_parent) || object == obj_debris_7 ||
            object == obj_menu_controller_137)
            return false;
        return std::any_of(m_placed.begin(), m_placed.end(),
                           [object](const RoomInstance& placed) { return placed.objectIndex == object; });
    }
    void ClearFloor()
    {
        // A destroy event may leave something of its own: a few rounds take that too.
        for (int32_t round = 0; round < 4; ++round) {
            bool any = false;
            ObjectManager& objects = World().Objects();
            for (int32_t i = 0; i < objects.GetInstanceCount(); ++i) {
                gml::InstanceRecord* record = objects.GetInstance(i);
                if (!record->destroyed && !IsStructure(record->objectIndex)) {
                    gml::instance_destroy(gml::GMLVarHandle(record->instance));
                    any = true;
                }
            }
            gml::instance_destroy_flush();
            if (!any)
                return;
        }
    }

    // ---- The cast ----

    // Every weapon the player can hold in the level (on its floor, or dropped by one of its enemies) and every look
    // its enemies take: each placed enemy with every weapon its room start may arm it with, and what the enemies'
    // own actions make of them, found by playing them: a body that rises, and the risen enemy with each of the
    // level's weapons on the floor before it, until they make no new look. Read once per test program: the rises
    // take thousands of frames.
    void ReadCast()
    {
        static std::vector<Enemy> s_enemies;
        static std::vector<int32_t> s_weapons;
        if (s_enemies.empty()) {
            for (gml::GMLObjectInstance* weapon : Live(obj_debris_7))
                AddWeapon(Int(weapon, gml::kSlot_image_index));
            for (const RoomInstance& placed : m_placed)
                if (IsEnemy(placed.objectIndex))
                    AddArmings(placed);
            std::set<int32_t> risen;
            for (size_t next = 0; next < m_enemies.size(); ++next) {
                const Enemy enemy = m_enemies[next];
                // A body rises as its type's standing form whatever it held: one rise per type and weapon.
                if (!risen.insert(enemy.object).second)
                    continue;
                for (size_t weapon = 0; weapon < m_weapons.size(); ++weapon)
                    AddLooks(Rise(enemy, m_weapons[weapon]));
            }
            s_enemies = m_enemies;
            s_weapons = m_weapons;
        }
        m_enemies = s_enemies;
        m_weapons = s_weapons;
        ASSERT_FALSE(m_enemies.empty());
        ASSERT_FALSE(m_weapons.empty());
    }
    // The looks the placed enemy's room start may give it (a draw of its own each time), with the weapons they hold.
    void AddArmings(const RoomInstance& placed)
    {
        for (int32_t draw = 0; draw < kArmingDraws; ++draw) {
            gml::GMLObjectInstance* enemy = PlaceEnemy({placed.objectIndex, placed.id}, kPlayerX, kPlayerY);
            ASSERT_NE(enemy, nullptr);
            enemy->GetRecord()->RunRoomStartEvent();
            AddLook(LookOf(enemy, placed.id));
            gml::instance_destroy(gml::GMLVarHandle(enemy));
            gml::instance_destroy_flush();
        }
    }
    void AddLooks(const Played& played)
    {
        for (const Enemy& look : played.looks)
            AddLook(look);
    }
    void AddLook(const Enemy& look)
    {
        if (std::none_of(m_enemies.begin(), m_enemies.end(), [&](const Enemy& known) {
                return known.object == look.object && known.sprite == look.sprite;
            }))
            m_enemies.push_back(look);
        AddWeapon(look.weapon);
    }
    // The enemy's look as it stands (id: the placement whose creation code it runs, -1 for none).
    static Enemy LookOf(gml::GMLObjectInstance* enemy, int32_t id)
    {
        return {Int(enemy, gml::kSlot_object_index), id, Int(enemy, gml::kSlot_sprite_index),
                Int(enemy, gml::kSlot_ammo),
                gml::scr_weapon_from_sprite(enemy, enemy, Slot(enemy, gml::kSlot_sprite_index)).ToInt()};
    }
    void AddWeapon(int32_t weapon)
    {
        if (RowOf(weapon) && std::find(m_weapons.begin(), m_weapons.end(), weapon) == m_weapons.end())
            m_weapons.push_back(weapon);
    }
    static const gml::WeaponRow* RowOf(int32_t weapon)
    {
        for (const gml::WeaponRow& row : gml::WeaponRows())
            if (row.weapon == weapon)
                return &row;
        return nullptr;
    }
    // A look an enemy walks in: armed, a weapon's walking sprite; unarmed, its type's sprite without one.
    static bool IsWalkingLook(int32_t sprite)
    {
        for (const gml::WeaponRow& row : gml::WeaponRows())
            for (const gml::GMLVarHandle* walk : row.enemyWalk)
                if (walk && walk->ToInt() == sprite)
                    return true;
        for (const gml::EnemyStateRow& row : gml::EnemyStateRows())
            if (row.unarmedSprite && row.unarmedSprite->ToInt() == sprite)
                return true;
        return false;
    }
    static std::string LookName(const Enemy& enemy)
    {
        return std::to_string(enemy.object) + " (sprite " + std::to_string(enemy.sprite) + ")";
    }

    // The enemy as the level has it (its creation code run) in the look given: the sprite and rounds its arming
    // gave it.
    gml::GMLObjectInstance* PlaceEnemy(const Enemy& enemy, double x, double y)
    {
        gml::InstanceRecord* record = Create(enemy.object, x, y);
        if (!record)
            return nullptr;
        if (gml::GMLEventHandler code = gml::FindInstanceCreationCode(GameTool::DemoLevel::kRoom, enemy.id))
            code(record->instance, record->instance);
        if (enemy.sprite >= 0)
            Slot(record->instance, gml::kSlot_sprite_index) = enemy.sprite;
        if (enemy.ammo >= 0)
            Slot(record->instance, gml::kSlot_ammo) = enemy.ammo;
        m_target = record->id;
        return record->instance;
    }
    // The enemy knocked down where it stands, a weapon on the floor a little ahead: the body rises after its while
    // on the floor, and the risen enemy goes for the weapon, until it is up and armed. No player is there.
    Played Rise(const Enemy& enemy, int32_t weapon)
    {
        const std::string action = "a body of " + std::to_string(enemy.object) + " rising before weapon " +
                                   std::to_string(weapon);
        return Play(action, [&] {
            LayDown(PlaceEnemy(enemy, kPlayerX, kPlayerY), 0, 0);
            PlaceFloorWeapon(weapon, kPlayerX + kWeaponAhead, kPlayerY);
        }, false, [this] { return Live(obj_enemy_knocked_down).empty() && StandingArmed(); }, "the risen enemy armed");
    }
    // Some enemy stands, and every one that does holds a weapon.
    bool StandingArmed() const
    {
        bool any = false;
        for (gml::InstanceRecord* record : InstancesOf(obj_enemy_parent)) {
            if (!IsWalkingLook(Int(record->instance, gml::kSlot_sprite_index)))
                continue;
            if (!RowOf(LookOf(record->instance, -1).weapon))
                return false;
            any = true;
        }
        return any;
    }
    gml::GMLObjectInstance* PlaceFloorWeapon(int32_t weapon, double x, double y)
    {
        gml::InstanceRecord* floor = Create(obj_debris_7, x, y);
        if (!floor)
            return nullptr;
        Slot(floor->instance, gml::kSlot_image_index) = weapon;
        Slot(floor->instance, gml::kSlot_ammo) = 0;
        for (const gml::WeaponAmmoRow& row : gml::WeaponAmmoRows())
            if (row.frame == weapon)
                Slot(floor->instance, gml::kSlot_ammo) = row.ammo;
        return floor->instance;
    }
    // The enemy down as a blow leaves it: its body where it stood, sliding on along the direction.
    gml::GMLObjectInstance* LayDown(gml::GMLObjectInstance* enemy, double direction, double speed)
    {
        gml::InstanceRecord* record =
            Create(obj_enemy_knocked_down, Real(enemy, gml::kSlot_x), Real(enemy, gml::kSlot_y));
        if (!record)
            return nullptr;
        gml::GMLObjectInstance* body = record->instance;
        const gml::GMLVarHandle& object = Slot(enemy, gml::kSlot_object_index);
        Slot(body, gml::kSlot_enemy_type) = object;
        if (gml::scr_enemy_has_alt_sprite_set(enemy, enemy, object).ToBool())
            Slot(body, gml::kSlot_sprite_index) = spr_628;
        Slot(body, gml::kSlot_direction) = direction;
        Slot(body, gml::kSlot_wander_direction) = direction;
        Slot(body, gml::kSlot_flags) = Slot(enemy, gml::kSlot_flags);
        Slot(body, gml::kSlot_enemy_flag_106) = Slot(enemy, gml::kSlot_enemy_flag_106);
        Slot(body, gml::kSlot_speed) = speed;
        gml::instance_destroy(gml::GMLVarHandle(enemy));
        return body;
    }

    // The player at (x, y), ready to act, holding the weapon (-1: bare-handed): picked up from the floor there.
    gml::GMLObjectInstance* PlacePlayer(double x, double y, int32_t weapon)
    {
        gml::InstanceRecord* record = Create(obj_player, x, y);
        if (!record)
            return nullptr;
        gml::GMLObjectInstance* player = record->instance;
        // A new player waits a moment before it acts.
        Steps(Int(player, gml::kSlot_delay_timer) + 1);
        if (weapon < 0)
            return player;
        if (!PlaceFloorWeapon(weapon, x, y))
            return nullptr;
        Click(false);
        Steps(2);
        EXPECT_EQ(Int(player, gml::kSlot_sprite_index), RowOf(weapon)->playerWalk->ToInt())
            << "the player picks weapon " << weapon << " up";
        return player;
    }

    // ---- Input ----

    // One frame with the level controller's cursor (in room units) where the player aims. While a play is being
    // watched, the sprite each instance shows is noted, the looks the enemies take, and every instance without a
    // collision body (which Check holds to what the code meets); while frames are counted, what the frame drew.
    void Step()
    {
        Global(gml::kGlobal_hud_value_b) = kPlayerX + 200;
        Global(gml::kGlobal_hud_value_a) = kPlayerY;
        if (const gml::InstanceRecord* target = m_aimAtTarget ? Target() : nullptr) {
            Global(gml::kGlobal_hud_value_b) = Slot(target->instance, gml::kSlot_x);
            Global(gml::kGlobal_hud_value_a) = Slot(target->instance, gml::kSlot_y);
        }
        if (m_watching && m_generous) {
            std::vector<DrawWatch::Item> items;
            {
                DrawWatch watch(items);
                Frame();
            }
            CountFrames(items);
        } else {
            Frame();
        }
        ++m_frames;
        if (!m_watching)
            return;
        ObjectManager& objects = World().Objects();
        for (int32_t i = 0; i < objects.GetInstanceCount(); ++i) {
            const gml::InstanceRecord* record = objects.GetInstance(i);
            if (record->destroyed)
                continue;
            const int32_t sprite = Int(record->instance, gml::kSlot_sprite_index);
            m_shown.insert({record->objectIndex, sprite});
            if (IsEnemy(record->objectIndex) && IsWalkingLook(sprite) &&
                std::none_of(m_looks.begin(), m_looks.end(), [&](const Enemy& seen) {
                    return seen.object == record->objectIndex && seen.sprite == sprite;
                }))
                m_looks.push_back(LookOf(record->instance, -1));
            // One that neither draws nor masks has no shape a body could take.
            if (!record->collisionBody && (sprite >= 0 || Int(record->instance, gml::kSlot_mask_index) >= 0))
                m_bodiless.insert({record->objectIndex, sprite});
        }
    }
    void Steps(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            Step();
    }
    void Press(Scancode key)
    {
        SetKey(key, true);
        Step();
        SetKey(key, false);
    }
    void Click(bool left)
    {
        bool& button = left ? Devices().mouse.left : Devices().mouse.right;
        button = true;
        Step();
        button = false;
    }

    // ---- The checks ----

    // The body the player carries: fired over once, then let go once the shot's pose has played.
    void CarryAndLetGo()
    {
        Click(true);
        for (int32_t frame = 0; frame < kBackWithin && !Live(obj_player_variant_160).empty(); ++frame) {
            const int32_t pose = Int(Live(obj_player_variant_160).front(), gml::kSlot_sprite_index);
            const std::span<const gml::BodyCarrierPoseRow> poses = gml::BodyCarrierPoseRows();
            if (std::none_of(poses.begin(), poses.end(), [pose](const gml::BodyCarrierPoseRow& row) {
                    return row.firing->ToInt() == pose;
                }))
                break;
            Step();
        }
        Click(false);
    }

    // The mask put on, then the car against the left wall walked into from the right, A held (and left held),
    // until the level's room has ended or the bound has passed; the frames that took.
    int32_t WalkIntoTheCar()
    {
        Press(Scancode::Return);
        const std::vector<gml::GMLObjectInstance*> cars = Live(obj_level_progress);
        if (cars.size() != 1) {
            ADD_FAILURE() << cars.size() << " cars in the level";
            return 0;
        }
        const double carX = Real(cars.front(), gml::kSlot_x), carY = Real(cars.front(), gml::kSlot_y);
        ClearFloor();
        PlacePlayer(carX + 56, carY, -1);
        SetKey(Scancode::A, true);
        int32_t frames = 0;
        for (; frames < kBackWithin && World().GetCurrentRoomIndex() == GameTool::DemoLevel::kRoom; ++frames)
            Step();
        return frames;
    }

    // Back in play, walking with no execution holding it, or dead.
    bool PlayerBack() const
    {
        if (!Live(obj_player_dead).empty())
            return true;
        const std::vector<gml::InstanceRecord*> family = InstancesOf(obj_player_parent);
        return !family.empty() && std::all_of(family.begin(), family.end(), [](const gml::InstanceRecord* record) {
            return record->objectIndex == obj_player;
        });
    }

    // One action from a cleared floor: `act` places what it needs and acts; then frames (with blows while the
    // player is out of play; a body the player carries off is fired over and let go) until the player is back, or
    // until `settled` holds (what it waits for is `awaited`), and a while after for the rest to end.
    Played Play(const std::string& action, const std::function<void()>& act, bool blows,
                const std::function<bool()>& settled = {}, const char* awaited = nullptr)
    {
        ClearFloor();
        Step();
        const std::vector<uint64_t> before = MadeCounts();
        Watch(true);
        m_looks.clear();
        m_target = -1;
        act();
        Played played;
        played.action = action;
        bool carried = false;
        if (awaited)
            played.awaited = awaited;
        for (const int32_t start = m_frames;
             m_frames - start < kBackWithin && !(played.back = settled ? settled() : PlayerBack());) {
            if (!carried && !Live(obj_player_variant_160).empty()) {
                carried = true;
                CarryAndLetGo();
            } else if (blows && (m_frames - start) % kBlowEvery == 0) {
                Click(true);
            } else {
                Step();
            }
        }
        played.killed = !Live(obj_player_dead).empty();
        Steps(kAfterwards);
        Watch(false);
        played.made = MadeSince(before);
        for (int32_t object : played.made)
            if (!Live(object).empty() && !IsPlayerForm(object))
                played.left.insert(object);
        played.looks = m_looks;
        played.targetStands = TargetStands();
        return played;
    }
    // The enemy the action is taken against while it stands, else null.
    const gml::InstanceRecord* Target()
    {
        const gml::InstanceRecord* target = m_target >= 0 ? World().Objects().FindInstance(m_target) : nullptr;
        return target && !target->destroyed ? target : nullptr;
    }
    bool TargetStands() { return Target() != nullptr; }

    // Frames the object takes to end made alone on the cleared floor (with blows, as an execution wants them),
    // -1 when it is still there after kAloneFor; with generous frames, an instance without a sprite gets one.
    int32_t FramesToEndAlone(int32_t object, bool generous, std::string& seen)
    {
        ClearFloor();
        Step();
        std::unique_ptr<GenerousFrames> frames;
        if (generous)
            frames = std::make_unique<GenerousFrames>();
        if (!Create(object, kPlayerX, kPlayerY))
            return 0;
        for (int32_t frame = 1; frame <= kAloneFor; ++frame) {
            const std::vector<gml::GMLObjectInstance*> live = Live(object);
            if (live.empty())
                return frame;
            const int32_t sprite = Int(live.front(), gml::kSlot_sprite_index);
            if (generous && sprite < 0)
                Slot(live.front(), gml::kSlot_sprite_index) = spr_1;
            const SpriteRecord* record = Data().GetSprite(sprite);
            seen = "sprite " + std::to_string(sprite) + " (" + std::to_string(record ? record->imageCount : 0) +
                   " frames) at image_index " + kit::FormatNumber(Real(live.front(), gml::kSlot_image_index));
            if (frame % kBlowEvery == 0)
                Click(true);
            else
                Step();
        }
        return -1;
    }

    // The player back after each action, everything made a played object of the demo that can be met where its
    // code tests meeting, every sprite drawn with the frames its code counts through, and everything left behind
    // either at rest for good or come to its end as it does when its sprites have frames enough. With generous
    // frames (which the ends and the player's return do not hold to) only what is made and the frames counted.
    void Check(const std::vector<Played>& plays)
    {
        std::set<int32_t> made, left;
        for (const Played& played : plays) {
            EXPECT_TRUE(played.back || m_generous) << "after " << played.action << " " << played.awaited
                                                   << " does not come within " << kBackWithin
                                                   << " frames; still there: " << Names(played.left);
            made.insert(played.made.begin(), played.made.end());
            left.insert(played.left.begin(), played.left.end());
        }
        std::set<int32_t> unplayed;
        for (int32_t object : made)
            if (!GameTool::IsPlayedObject(object))
                unplayed.insert(object);
        EXPECT_TRUE(unplayed.empty()) << "the demo's play makes objects its played list lacks: " << Names(unplayed);
        for (const auto& [object, sprite] : m_bodiless)
            if (const std::string ways = WaysMet(object); !ways.empty())
                ADD_FAILURE() << "object " << object << " (sprite " << sprite << "), seen in the plays, cannot be met "
                              << "where its code tests meeting it (" << ways << "): its record ("
                              << RecordText(object) << ") gives it no collision body";
        CheckFrames();
        if (m_generous)
            return;
        // What the fights dress (a body, blood, an execution's weapon) shows only the looks the pack gives it.
        for (const auto& [object, sprite] : m_shown) {
            const std::vector<int32_t> given = GameTool::GivenSprites(object);
            const ObjectRecord* record = Data().GetObject(object);
            if (given.empty() || sprite < 0 || (record && record->spriteIndex == sprite) ||
                std::find(given.begin(), given.end(), sprite) != given.end())
                continue;
            ADD_FAILURE() << "object " << object << " shows sprite " << sprite << ", which the demo does not give it";
        }
        for (int32_t object : left) {
            std::string seen;
            const int32_t generous = FramesToEndAlone(object, true, seen);
            if (generous < 0)
                continue;
            const int32_t own = FramesToEndAlone(object, false, seen);
            EXPECT_GE(own, 0) << "object " << object << " ends " << generous << " frames after it is made when its "
                              << "sprites have " << kGenerousFrames << " frames, but with the demo's it is still "
                              << "there after " << kAloneFor << ", on " << seen;
        }
    }

    // The pack's record of the object, as the failures name it.
    std::string RecordText(int32_t object) const
    {
        const ObjectRecord* record = Data().GetObject(object);
        if (!record)
            return "none";
        const ObjectRecord blank{.objectIndex = object, .parentIndex = record->parentIndex};
        const bool isBlank = record->spriteIndex == blank.spriteIndex && record->maskIndex == blank.maskIndex &&
                             record->collides == blank.collides && record->depth == blank.depth;
        return std::string(isBlank ? "the writer's blank one: " : "") + "sprite " +
               std::to_string(record->spriteIndex) + ", mask " + std::to_string(record->maskIndex) + ", collides " +
               std::to_string(record->collides);
    }

    // ---- Meeting ----

    // What the code tests meeting with: the objects with collision events and those the events name, as the pack's
    // collision lists hold them, and what the built-ins name while the plays are watched (Watch): place_meeting's
    // object, list or instance, collision_line's object and sight_test's see-through objects; each with its
    // descendants. place_free, the moves and the stepped sight walk test whatever is solid and name no object: a
    // solid object without a body is not held here.
    void ReadMeetings()
    {
        const CollisionManager& collisions = World().Collisions();
        m_eventsNaming.assign(gml::kObjectTypeCount, {});
        for (int32_t object = 0; object < gml::kObjectTypeCount; ++object)
            for (int32_t other : collisions.GetEventList(object))
                if (other >= 0 && other < gml::kObjectTypeCount)
                    m_eventsNaming[size_t(other)].insert(object);
        m_namedToMeet.assign(gml::kObjectTypeCount, {});
    }
    // A play watched (Step), the built-ins' meeting tests among what is noted.
    void Watch(bool watching)
    {
        m_watching = watching;
        if (watching)
            m_meetingWatch.emplace(m_namedToMeet);
        else
            m_meetingWatch.reset();
    }
    // How the code tests meeting the object, as a failure names it: its collision events, the collision events that
    // name it, and the built-ins the plays named it to, each as itself or as a descendant of the object meant; empty
    // when nothing tests meeting it.
    std::string WaysMet(int32_t object)
    {
        const CollisionManager& collisions = World().Collisions();
        std::string ways;
        const auto add = [&ways](const std::string& way) { ways += (ways.empty() ? "" : ", ") + way; };
        for (int32_t meant = 0; meant < gml::kObjectTypeCount; ++meant) {
            const bool hasEvents = !collisions.GetEventList(meant).empty();
            const std::set<int32_t>& naming = m_eventsNaming[size_t(meant)];
            const std::vector<std::string_view>& builtins = m_namedToMeet[size_t(meant)];
            if ((!hasEvents && naming.empty() && builtins.empty()) || !Data().IsA(object, meant))
                continue;
            const std::string as = meant == object ? "" : " as a descendant of " + std::to_string(meant);
            if (hasEvents)
                add("its collision events" + as);
            if (!naming.empty())
                add("the collision events of objects " + Names(naming) + as);
            for (std::string_view builtin : builtins)
                add(std::string(builtin) + as);
        }
        return ways;
    }

    // ---- Frames ----

    // What one frame drew under generous frames: the frames each instance's draw event counts a sprite through
    // while its code, not its animation, moves the frame (image_speed 0) a frame at a time, and each other sprite an
    // animated instance draws at its own frame.
    void CountFrames(const std::vector<DrawWatch::Item>& items)
    {
        for (const DrawWatch::Item& item : items) {
            if (item.object < 0 || item.draw.spriteIndex < 0)
                continue;
            if (item.imageSpeed == 0) {
                // Counted: a frame on from the one this instance last drew the sprite at, no animation running.
                int32_t& last = m_lastDrawn[{item.id, item.draw.spriteIndex}];
                if (std::abs(item.draw.subimage - last) == 1) {
                    std::set<int32_t>& frames = m_counted[{item.object, item.draw.spriteIndex, item.id}];
                    frames.insert(last);
                    frames.insert(item.draw.subimage);
                }
                last = item.draw.subimage;
                continue;
            }
            m_lastDrawn.erase({item.id, item.draw.spriteIndex});
            if (item.ownSprite < 0 || item.ownSprite == item.draw.spriteIndex)
                continue;
            InStep& step = m_inStep[{item.object, item.ownSprite, item.draw.spriteIndex}];
            const int32_t frame = int32_t(std::floor(item.imageIndex));
            if (item.draw.subimage == frame)
                step.frames.insert(frame);
            else
                ++step.mismatches;
        }
    }
    // Every sprite with the frames its code counts through: as many as the highest an instance's code counts it
    // through (a count that runs on to the generous frames takes any number), and as many as the other sprite an
    // animation draws in step with it.
    void CheckFrames() const
    {
        std::map<std::pair<int32_t, int32_t>, int32_t> counted;
        for (const auto& [key, frames] : m_counted) {
            const auto& [object, sprite, id] = key;
            if (*frames.rbegin() < kGenerousFrames - 1)
                counted[{object, sprite}] = std::max(counted[{object, sprite}], *frames.rbegin() + 1);
        }
        for (const auto& [key, frames] : counted) {
            const auto& [object, sprite] = key;
            const SpriteRecord* record = Data().GetSprite(sprite);
            EXPECT_TRUE(!record || record->imageCount >= frames)
                << "object " << object << " counts sprite " << sprite << " through " << frames
                << " frames, but the pack gives it " << (record ? record->imageCount : 0);
        }
        for (const auto& [key, step] : m_inStep) {
            const auto& [object, own, other] = key;
            const SpriteRecord* ownRecord = Data().GetSprite(own);
            const SpriteRecord* otherRecord = Data().GetSprite(other);
            if (step.mismatches > 0 || step.frames.size() < kInStepFrames || !ownRecord || !otherRecord)
                continue;
            EXPECT_EQ(ownRecord->imageCount, otherRecord->imageCount)
                << "object " << object << " shows sprite " << own << " with " << ownRecord->imageCount
                << " frames while its code draws sprite " << other << " (" << otherRecord->imageCount
                << " frames) at its place, frame by frame with it";
        }
    }

    std::vector<RoomInstance> m_placed;
    std::vector<Enemy> m_enemies;
    std::vector<int32_t> m_weapons;
    int32_t m_frames = 0;
    bool m_watching = false;
    // Every sprite with kGenerousFrames frames at least (GenerousFrames) for the test's length.
    bool m_generous = false;
    // (object, sprite) of every instance seen in the plays.
    std::set<std::pair<int32_t, int32_t>> m_shown;
    // The enemies' looks seen in the current play, and the id of the enemy its action is taken against.
    std::vector<Enemy> m_looks;
    int32_t m_target = -1;
    // The cursor on that enemy while it stands, not at a fixed point ahead of the player.
    bool m_aimAtTarget = false;
    // What the code tests meeting with (ReadMeetings): by object, the objects whose collision events name it, and
    // the built-ins the watched plays named it to; and (object, sprite) of every instance seen without a collision
    // body.
    std::vector<std::set<int32_t>> m_eventsNaming;
    MeetingWatch::Named m_namedToMeet;
    std::optional<MeetingWatch> m_meetingWatch;
    std::set<std::pair<int32_t, int32_t>> m_bodiless;
    // The frames the plays drew (CountFrames): by (object, sprite, instance id) the frames its code counted the
    // sprite through, by (instance id, sprite) the frame it last drew it at, and by (object, its sprite, the other
    // sprite) the other's drawing at its own frame.
    std::map<std::tuple<int32_t, int32_t, int32_t>, std::set<int32_t>> m_counted;
    std::map<std::pair<int32_t, int32_t>, int32_t> m_lastDrawn;
    struct InStep {
        int32_t mismatches = 0;
        std::set<int32_t> frames;
    };
    std::map<std::tuple<int32_t, int32_t, int32_t>, InStep> m_inStep;
};

// The actions against an enemy, each with every weapon (bare hands first) that it applies to.
enum class Action { SpaceOnStanding, SpaceOnLying, SpaceOnSlumped, Blow, Shot, Throw };
struct ActionCase {
    const char* name;
    Action action;
};
void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.name; }

// Each action played twice: with the pack's sprites, and with every sprite given generous frames, under which the
// sprites an animation draws in step with another show themselves at every frame.
class DemoPlayAction : public DemoPlay, public testing::WithParamInterface<std::tuple<ActionCase, bool>> {
protected:
    // The actions that leave the enemy they are taken against down: knocked down, taken down or dead.
    static bool Fells(Action action)
    {
        return action == Action::SpaceOnStanding || action == Action::Blow || action == Action::Shot ||
               action == Action::Throw;
    }

    // Whether the action is one the player can take holding the weapon.
    static bool Applies(Action action, int32_t weapon)
    {
        const gml::WeaponRow* row = RowOf(weapon);
        const bool shoots = row && row->attack == gml::WeaponAttack::Gunfire;
        switch (action) {
        case Action::Blow: return !shoots;
        case Action::Shot: return shoots;
        case Action::Throw: return row != nullptr;
        default: return true;
        }
    }

    void Act(Action action, const Enemy& enemy, int32_t weapon)
    {
        switch (action) {
        case Action::SpaceOnStanding:
            // Facing it, 12 px apart.
            PlacePlayer(kPlayerX, kPlayerY, weapon);
            PlaceEnemy(enemy, kPlayerX + 12, kPlayerY);
            Press(Scancode::Space);
            return;
        case Action::SpaceOnLying:
            PlacePlayer(kPlayerX, kPlayerY, weapon);
            LayDown(PlaceEnemy(enemy, kPlayerX + 12, kPlayerY), 0, 0);
            Step();
            Press(Scancode::Space);
            return;
        case Action::SpaceOnSlumped: {
            PlacePlayer(kWallFaceX - 64, kWallY, weapon);
            gml::GMLObjectInstance* body = LayDown(PlaceEnemy(enemy, kWallFaceX - 40, kWallY), 0, 3);
            Steps(20);
            EXPECT_EQ(Int(body, gml::kSlot_sprite_index), spr_216) << "the body slumps against the wall";
            Press(Scancode::Space);
            return;
        }
        case Action::Blow:
            PlacePlayer(kPlayerX, kPlayerY, weapon);
            PlaceEnemy(enemy, kPlayerX + 20, kPlayerY);
            Click(true);
            return;
        case Action::Shot:
            // Within the guns' range, where their spread may still miss: shots until one fells it, aimed at it
            // as it moves, as a player fires on.
            PlacePlayer(kPlayerX, kPlayerY, weapon);
            PlaceEnemy(enemy, kPlayerX + 96, kPlayerY);
            m_aimAtTarget = true;
            for (int32_t shot = 0; shot < kShots && TargetStands(); ++shot) {
                Click(true);
                Steps(kBlowEvery);
            }
            m_aimAtTarget = false;
            return;
        case Action::Throw:
            PlacePlayer(kPlayerX, kPlayerY, weapon);
            PlaceEnemy(enemy, kPlayerX + 100, kPlayerY);
            Click(false);
            return;
        }
    }
};

TEST_P(DemoPlayAction, GivesThePlayerBackAndEndsWhatItMakes)
{
    const ActionCase& c = std::get<0>(GetParam());
    const bool generous = std::get<1>(GetParam());
    ReadCast();
    std::unique_ptr<GenerousFrames> frames;
    if ((m_generous = generous))
        frames = std::make_unique<GenerousFrames>();
    std::vector<int32_t> weapons = {-1};
    weapons.insert(weapons.end(), m_weapons.begin(), m_weapons.end());
    const bool blows = c.action == Action::SpaceOnStanding || c.action == Action::SpaceOnLying ||
                       c.action == Action::SpaceOnSlumped;
    // Under generous frames what is drawn is the player's and the executions', whatever the enemy holds: one look
    // of each enemy type.
    std::vector<Enemy> enemies;
    for (const Enemy& enemy : m_enemies)
        if (!generous || std::none_of(enemies.begin(), enemies.end(),
                                      [&](const Enemy& kept) { return kept.object == enemy.object; }))
            enemies.push_back(enemy);
    std::vector<Played> plays;
    for (const Enemy& enemy : enemies)
        for (int32_t weapon : weapons)
            if (Applies(c.action, weapon)) {
                plays.push_back(Play(std::string(c.name) + " " + LookName(enemy) + " holding weapon " +
                                         std::to_string(weapon),
                                     [&] { Act(c.action, enemy, weapon); }, blows));
                // Unless the enemy was first: an armed one may shoot the player down before a shot of his lands.
                EXPECT_FALSE(Fells(c.action) && !generous && plays.back().targetStands && !plays.back().killed)
                    << "after " << plays.back().action << " the enemy still stands";
            }
    // And what those made, in turn, until they make nothing new: Space held beside each (a crawler is finished
    // where it crawls), bare-handed.
    std::set<int32_t> tried;
    for (size_t next = 0; next < plays.size(); ++next)
        for (int32_t object : std::set<int32_t>(plays[next].made)) {
            if (Data().IsA(object, obj_player_parent) || IsEnemy(object) || IsStructure(object) ||
                object == obj_enemy_knocked_down || object == obj_debris_7 || !tried.insert(object).second)
                continue;
            plays.push_back(Play("Space held beside " + std::to_string(object), [&] {
                PlacePlayer(kPlayerX, kPlayerY, -1);
                Create(object, kPlayerX + 10, kPlayerY);
                SetKey(Scancode::Space, true);
                Steps(3);
                SetKey(Scancode::Space, false);
            }, true));
        }
    Check(plays);
}

INSTANTIATE_TEST_SUITE_P(EveryWeaponAndEnemy, DemoPlayAction,
                         testing::Combine(testing::Values(ActionCase{"Space on a standing", Action::SpaceOnStanding},
                                                          ActionCase{"Space on a lying", Action::SpaceOnLying},
                                                          ActionCase{"Space on a slumped", Action::SpaceOnSlumped},
                                                          ActionCase{"a blow at", Action::Blow},
                                                          ActionCase{"a shot at", Action::Shot},
                                                          ActionCase{"a throw at", Action::Throw}),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<ActionCase, bool>>& info) {
                             std::string name;
                             for (const char* c = std::get<0>(info.param).name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name + (std::get<1>(info.param) ? "WithGenerousFrames" : "");
                         });

// The enemies' own actions, for every look the level's enemies take (ReadCast): each armed one kills a player who
// stands still in its reach, and a body of each type rises before each of the level's weapons and the risen enemy
// takes it up; everything made is a played object, met where its code tests meeting, with the frames its code
// counts through.
TEST_F(DemoPlay, EnemiesKillAStandingPlayerInReachAndRiseToEveryWeapon)
{
    ReadCast();
    std::vector<Played> plays;
    std::set<int32_t> risen;
    for (const Enemy& enemy : m_enemies) {
        if (risen.insert(enemy.object).second)
            for (int32_t weapon : m_weapons)
                plays.push_back(Rise(enemy, weapon));
        // An unarmed one goes for a weapon.
        const gml::WeaponRow* row = RowOf(enemy.weapon);
        if (!row)
            continue;
        const double reach = row->attack == gml::WeaponAttack::Gunfire ? kGunReach : kMeleeReach;
        plays.push_back(Play(LookName(enemy) + " " + kit::FormatNumber(reach) + " px from a player standing still",
                             [&] {
                                 PlacePlayer(kPlayerX, kPlayerY, -1);
                                 PlaceEnemy(enemy, kPlayerX + reach, kPlayerY);
                             },
                             false, [this] { return !Live(obj_player_dead).empty(); }, "the player's death"));
        EXPECT_TRUE(plays.back().killed) << "enemy " << LookName(enemy) << " does not hurt a player standing still "
                                         << reach << " px from it within " << kBackWithin << " frames";
    }
    Check(plays);
}

// The mask the chooser at the level's start puts on: the put-on plays and ends, handing the player the controls;
// with generous frames too, under which the put-on sprite drawn over the player shows itself at every frame.
class DemoPlayMask : public DemoPlay, public testing::WithParamInterface<bool> {};

TEST_P(DemoPlayMask, PutOnEndsAndHandsThePlayerTheControls)
{
    std::unique_ptr<GenerousFrames> frames;
    if ((m_generous = GetParam()))
        frames = std::make_unique<GenerousFrames>();
    const std::vector<uint64_t> before = MadeCounts();
    Watch(true);
    Press(Scancode::Return);
    ASSERT_EQ(Live(obj_player).size(), 1u);
    gml::GMLObjectInstance* player = Live(obj_player).front();
    ASSERT_EQ(Int(player, gml::kSlot_sprite_index), spr_269) << "the mask goes on";
    Played mask;
    mask.action = "the mask put on";
    for (int32_t frame = 0; frame < kBackWithin && !mask.back; ++frame) {
        Step();
        mask.back = Int(player, gml::kSlot_sprite_index) != spr_269;
    }
    Watch(false);
    mask.made = MadeSince(before);
    Check({mask});
}

INSTANTIATE_TEST_SUITE_P(PackAndGenerousFrames, DemoPlayMask, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithGenerousFrames" : "WithThePacksFrames");
                         });

// The car against the left wall, walked into: the level ends, and the game's flow goes on to the room after it.
TEST_F(DemoPlay, WalkingIntoTheCarEndsTheLevel)
{
    const int32_t frames = WalkIntoTheCar();
    SetKey(Scancode::A, false);
    EXPECT_EQ(World().GetCurrentRoomIndex(), GameTool::DemoLevel::kNextRoom)
        << "after " << frames << " frames walking into the car";
}

// The walking keys still held as the room after the level starts (A, the key the level's car was walked into
// with, among them): its car takes the player in all the same and drives on to the results screen's room.
struct HeldKeys {
    const char* name;
    std::vector<Scancode> keys;
    // The mask worn, when not the first: masks 5 and 16 walk faster than the car pulls, 20 turns the keys round.
    int32_t mask = 0;
};
void PrintTo(const HeldKeys& held, std::ostream* out) { *out << held.name; }

class DemoPlayNextRoom : public DemoPlay, public testing::WithParamInterface<HeldKeys> {};

TEST_P(DemoPlayNextRoom, ItsCarTakesThePlayerInWhateverKeyIsHeld)
{
    WalkIntoTheCar();
    ASSERT_EQ(World().GetCurrentRoomIndex(), GameTool::DemoLevel::kNextRoom);
    SetKey(Scancode::A, false);
    if (GetParam().mask != 0) {
        Global(gml::kGlobal_mask_number) = GetParam().mask;
        Global(gml::kGlobal_mask_chosen) = 1;
    }
    for (Scancode key : GetParam().keys)
        SetKey(key, true);
    int32_t frames = 0;
    for (; frames < kBackWithin && World().GetCurrentRoomIndex() == GameTool::DemoLevel::kNextRoom; ++frames)
        Step();
    std::string where = "no player";
    if (const std::vector<gml::GMLObjectInstance*> players = Live(obj_player); !players.empty())
        where = "the player at " + kit::FormatNumber(Real(players.front(), gml::kSlot_x)) + ", " +
                kit::FormatNumber(Real(players.front(), gml::kSlot_y));
    EXPECT_EQ(World().GetCurrentRoomIndex(), GameTool::DemoLevel::kResultsRoom)
        << "after " << frames << " frames in the room after the level, " << where;
}

INSTANTIATE_TEST_SUITE_P(
    WalkingKeys, DemoPlayNextRoom,
    testing::Values(HeldKeys{"None", {}}, HeldKeys{"A", {Scancode::A}}, HeldKeys{"D", {Scancode::D}},
                    HeldKeys{"W", {Scancode::W}}, HeldKeys{"S", {Scancode::S}},
                    HeldKeys{"AW", {Scancode::A, Scancode::W}}, HeldKeys{"AS", {Scancode::A, Scancode::S}},
                    HeldKeys{"DW", {Scancode::D, Scancode::W}}, HeldKeys{"DS", {Scancode::D, Scancode::S}},
                    HeldKeys{"WMask5", {Scancode::W}, 5}, HeldKeys{"WMask16", {Scancode::W}, 16},
                    HeldKeys{"SMask20", {Scancode::S}, 20}),
    [](const testing::TestParamInfo<HeldKeys>& info) { return std::string(info.param.name); });

// ---- The level's start and its car ----

// The starts of the level: the chapter select's way in (as the fixture enters it), the pause menu's RESTART LEVEL
// after a walk out of the start, the level entered a second time, and new game's way, whose first room's creation
// code puts mask 3 on, locked in a new game, so that the chooser opens on it and refuses Enter there.
enum class LevelStart { ChapterSelect, RestartLevel, EnteredAgain, NewGame };

class DemoPlayStart : public DemoPlay, public testing::WithParamInterface<LevelStart> {
protected:
    void Reach(LevelStart start)
    {
        switch (start) {
        case LevelStart::ChapterSelect: return;
        case LevelStart::RestartLevel:
            Press(Scancode::Return);
            SetKey(Scancode::D, true);
            Steps(60);
            SetKey(Scancode::D, false);
            // Esc: the level controller keeps the level's room and enters the pause menu's, whose RESTART LEVEL
            // lets the kept room go and enters the level afresh.
            Press(Scancode::Escape);
            Step();
            ASSERT_EQ(World().GetCurrentRoomIndex(), kPauseRoom);
            gml::pause_menu_restart_level(nullptr, nullptr);
            Step();
            return;
        case LevelStart::EnteredAgain: EnterFrom(GameTool::DemoLevel::kNextRoom); return;
        case LevelStart::NewGame:
            // The fixture's stand-in for the rooms between: an empty one.
            gml::room131_creation(nullptr, nullptr);
            EnterFrom(GameTool::DemoLevel::kResultsRoom);
            Press(Scancode::Return);
            return;
        }
    }
    // The level entered from another room.
    void EnterFrom(int32_t room)
    {
        ASSERT_TRUE(World().Rooms().GotoRoom(uint32_t(room)));
        Step();
        ASSERT_TRUE(World().Rooms().GotoRoom(GameTool::DemoLevel::kRoom));
        Step();
    }
};

// However long the player leaves the chooser open, at every start of the level: no enemy sees him (its first
// sight would set its reaction timer) or comes within a gun's reach of him, and he stands unharmed.
TEST_P(DemoPlayStart, NoEnemySeesOrReachesThePlayerWhileTheChooserIsOpen)
{
    Reach(GetParam());
    ASSERT_EQ(World().GetCurrentRoomIndex(), GameTool::DemoLevel::kRoom);
    for (int32_t frame = 0; frame < kChooserOpen; ++frame) {
        ASSERT_EQ(Live(obj_menu_controller_137).size(), 1u) << "the chooser is open at frame " << frame;
        const std::vector<gml::GMLObjectInstance*> players = Live(obj_player);
        ASSERT_EQ(players.size(), 1u) << "the player stands at frame " << frame;
        ASSERT_TRUE(Live(obj_player_dead).empty()) << "the player is killed at frame " << frame;
        const double x = Real(players.front(), gml::kSlot_x), y = Real(players.front(), gml::kSlot_y);
        for (gml::InstanceRecord* enemy : InstancesOf(obj_enemy_parent)) {
            const double ex = Real(enemy->instance, gml::kSlot_x), ey = Real(enemy->instance, gml::kSlot_y);
            const std::string who = "enemy " + std::to_string(enemy->objectIndex) + " at " + kit::FormatNumber(ex) +
                                    ", " + kit::FormatNumber(ey) + " at frame " + std::to_string(frame);
            ASSERT_EQ(Int(enemy->instance, gml::kSlot_reaction_timer), -1) << who << " has seen the player";
            ASSERT_GT(std::hypot(ex - x, ey - y), kGunReach) << who << " reaches the player";
        }
        Step();
    }
}

std::string StartName(const testing::TestParamInfo<LevelStart>& info)
{
    static constexpr const char* kNames[] = {"ChapterSelect", "RestartLevel", "EnteredAgain", "NewGame"};
    return kNames[size_t(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryStart, DemoPlayStart,
                         testing::Values(LevelStart::ChapterSelect, LevelStart::RestartLevel,
                                         LevelStart::EnteredAgain, LevelStart::NewGame),
                         StartName);

// A way into the level's car: where the player starts beside it, the keys held from there, and the keys held
// instead once it pulls him, its door begun to open (none: as they were).
struct CarWayIn {
    const char* name;
    double dx, dy;
    std::vector<Scancode> keys;
    std::vector<Scancode> whilePulled = {};
    // The mask worn, when not the first: masks 5 and 16 walk faster than the car pulls, 20 turns the keys round.
    int32_t mask = 0;
};
void PrintTo(const CarWayIn& way, std::ostream* out) { *out << way.name; }

class DemoPlayLevelCar : public DemoPlay, public testing::WithParamInterface<CarWayIn> {};

// However the player walks into the car against the left wall, and whatever walking key he holds or changes to
// while it pulls him in, it takes him in and the level ends.
TEST_P(DemoPlayLevelCar, TakesThePlayerInHoweverHeWalksIntoIt)
{
    const CarWayIn& way = GetParam();
    Press(Scancode::Return);
    const std::vector<gml::GMLObjectInstance*> cars = Live(obj_level_progress);
    ASSERT_EQ(cars.size(), 1u);
    gml::GMLObjectInstance* car = cars.front();
    ClearFloor();
    if (way.mask != 0) {
        Global(gml::kGlobal_mask_number) = way.mask;
        Global(gml::kGlobal_mask_chosen) = 1;
    }
    ASSERT_NE(PlacePlayer(Real(car, gml::kSlot_x) + way.dx, Real(car, gml::kSlot_y) + way.dy, -1), nullptr);
    for (Scancode key : way.keys)
        SetKey(key, true);
    bool pulled = false;
    int32_t frames = 0;
    std::string where;
    for (; frames < kBackWithin && World().GetCurrentRoomIndex() == GameTool::DemoLevel::kRoom; ++frames) {
        if (!pulled && !way.whilePulled.empty() && Real(car, gml::kSlot_image_index) > 0.5) {
            pulled = true;
            for (Scancode key : way.keys)
                SetKey(key, false);
            for (Scancode key : way.whilePulled)
                SetKey(key, true);
        }
        if (!Live(obj_player).empty())
            where = "the player at " + kit::FormatNumber(Real(Live(obj_player).front(), gml::kSlot_x)) + ", " +
                    kit::FormatNumber(Real(Live(obj_player).front(), gml::kSlot_y));
        Step();
    }
    for (Scancode key : {Scancode::W, Scancode::A, Scancode::S, Scancode::D})
        SetKey(key, false);
    EXPECT_EQ(World().GetCurrentRoomIndex(), GameTool::DemoLevel::kNextRoom)
        << "after " << frames << " frames, " << where << " (the car at " << kit::FormatNumber(Real(car, gml::kSlot_x))
        << ", " << kit::FormatNumber(Real(car, gml::kSlot_y)) << ")";
}

INSTANTIATE_TEST_SUITE_P(
    WaysIn, DemoPlayLevelCar,
    testing::Values(CarWayIn{"FromTheRightA", 56, 0, {Scancode::A}},
                    CarWayIn{"FromTheRightAThenW", 56, 0, {Scancode::A}, {Scancode::W}},
                    CarWayIn{"FromTheRightAThenS", 56, 0, {Scancode::A}, {Scancode::S}},
                    CarWayIn{"FromTheRightAThenAW", 56, 0, {Scancode::A}, {Scancode::A, Scancode::W}},
                    CarWayIn{"FromTheRightAThenAS", 56, 0, {Scancode::A}, {Scancode::A, Scancode::S}},
                    CarWayIn{"FromAboveAS", 56, -28, {Scancode::A, Scancode::S}},
                    CarWayIn{"FromAboveASThenW", 56, -28, {Scancode::A, Scancode::S}, {Scancode::W}},
                    CarWayIn{"FromAboveASThenS", 56, -28, {Scancode::A, Scancode::S}, {Scancode::S}},
                    CarWayIn{"FromBelowAW", 56, 32, {Scancode::A, Scancode::W}},
                    CarWayIn{"FromBelowAWThenS", 56, 32, {Scancode::A, Scancode::W}, {Scancode::S}},
                    CarWayIn{"FromBelowAWThenW", 56, 32, {Scancode::A, Scancode::W}, {Scancode::W}},
                    CarWayIn{"FromTheRightAThenWMask5", 56, 0, {Scancode::A}, {Scancode::W}, 5},
                    CarWayIn{"FromAboveASMask16", 56, -28, {Scancode::A, Scancode::S}, {}, 16},
                    CarWayIn{"FromBelowDSMask20", 56, 32, {Scancode::D, Scancode::S}, {}, 20}),
    [](const testing::TestParamInfo<CarWayIn>& info) { return std::string(info.param.name); });

} // namespace
