/*
 * Runs the game's world inside a test process and checks at its end that what the world took was
 * given back. SetUp prepares a folder and the message callback; Build writes the fixture, loads
 * its tables, installs the hooks and creates the world; the test then drives it by frames or
 * single passes until EndWorld undoes it. The runtime and the sound device outlive a world, so
 * their state is renewed in between. The free functions hide groups of the program's handlers,
 * mostly steered by flags that the next Build reads and clears.
 */
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LevelSceneEffects.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <thread>
#include <utility>

#include "game/objects/world/DecorTable.h"
#include "game/scripts/game_flow/GameScriptHooks.h"
#include "game/tables/EventTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/ProgramTableHooks.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/world/GMLCollisionHooks.h"
#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"
#include "gml/builtins/drawing/GMLDrawRoutineHooks.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLRandomScript.h"
#include "gml/builtins/world/GMLRoomHooks.h"
#include "gml/builtins/sound/GMLSoundHooks.h"
#include "gml/builtins/input/GMLInputHooks.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/objects/GMLGlobalTable.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/data/LanguageName.h"
#include "host/shell/data/LocalizationTable.h"
#include "host/shell/app/ShellHooks.h"
#include "host/shell/sound/SoundManager.h"
#include "host/shell/files/VirtualFileStore.h"
#include "host/world/objects/ObjectManager.h"
#include "host/world/rooms/RoomManager.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/objects/WorldHooks.h"
#include "tests/host/shell/SoundTestSupport.h"
#include "tests/host/world/HostEngineTestSupport.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitDecor.h"
#include "tests/support/KitLevelScenes.h"
#include "tests/support/KitFrontEndOverlays.h"
#include "tests/support/KitPickups.h"
#include "tests/support/KitScenePieces.h"
#include "tests/support/KitLevelControllers.h"
#include "tests/support/KitPauseMenus.h"
#include "tests/support/KitPad.h"
#include "tests/support/KitReset.h"
#include "tests/support/KitScreen.h"
#include "tests/support/KitSetPieceDecor.h"
#include "tests/support/KitSetPieces481And530.h"
#include "tests/support/KitTalkingPeople.h"
#include "tests/support/KitBosses.h"
#include "tests/support/KitSwappingPeople.h"
#include "tests/support/KitSoundLog.h"
#include "tests/support/KitUnbuiltEvents.h"
#include "tests/support/ThrownAndFloorWeapons.h"

namespace kit {

namespace {

// The hook lambdas that Build installs capture nothing and reach the running world through this
// pointer. SetUp sets it and TearDown clears it last, after EndWorld, whose work may still call
// those hooks.
HeadlessWorld* s_world = nullptr;

// One sound device and context for the whole program: creating a context cost more than most tests (its mixing
// buffers are fresh memory each time, slow to fault in under the sanitizers). Each world loads its own sounds into
// it and gives them back when it ends.
struct KitSound {
    // The order of these two members matters: they are initialised as declared, so the context
    // read below is the one that is current once the manager has been constructed.
    SoundManager manager{&hosttest::OpenLoopback};
    ALCcontext* context = alcGetCurrentContext();
};

SoundManager& SharedSoundManager()
{
    // Constructed at the first call and kept until the program exits, so a run whose tests build
    // no world does not open the device here.
    static KitSound sound;
    // A test may have made and dropped a manager of its own, which leaves no context current.
    alcMakeContextCurrent(sound.context);
    return sound.manager;
}

// Returns the shared manager to a neutral state for the next world: music stopped, its volume back
// at 1, and the loaded sound slots released. The manager itself stays alive.
void GiveSoundsBack(SoundManager& manager)
{
    // A track asked for but not yet started would start in the next world.
    for (int wait = 0; wait < 5000 && manager.IsMusicPending(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    manager.StopMusic();
    manager.SetMusicVolume(1.0f);
    // Slots without a loaded sound give null and are passed over, so this also works for a world
    // with few sounds or none.
    for (int32_t index = 0; index < SoundManager::kSlotCount; ++index)
        if (SoundSlot* slot = manager.GetLoadedSlot(index))
            slot->Release();
}

// StartRuntime binds these kinds and StopRuntime releases them from this same list, so a kind
// added here is covered at both ends.
constexpr gml::GMLConstantKind kConstantKinds[] = {gml::GMLConstantKind::Sprites, gml::GMLConstantKind::Objects,
                                                   gml::GMLConstantKind::Rooms, gml::GMLConstantKind::Sounds,
                                                   gml::GMLConstantKind::Fonts};

// The names are indexed by event kind, so their order must follow the kinds' numbers: 0 gives
// "create" and 8 gives "draw". A number outside the list, such as 11 or -1, gives "event".
const char* KindName(int32_t kind)
{
    static const char* const kNames[] = {"create",   "destroy", "alarm", "step",     "collision",  "keyboard",
                                         "mouse",    "other",   "draw",  "keypress", "keyrelease"};
    return kind >= 0 && kind < int32_t(std::size(kNames)) ? kNames[kind] : "event";
}

// A file that cannot be opened gives an empty vector, not an error; Build then hands the reader
// zero bytes.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

HeadlessWorld::HeadlessWorld() = default;

HeadlessWorld::~HeadlessWorld() = default;

void HeadlessWorld::SetUpTestSuite() { hosttest::PrepareHostEngine(); }

void HeadlessWorld::SetUp()
{
    // Whatever ran before in this process (a world, or a test without one) leaves nothing this world sees.
    KitReset::BetweenWorlds();
    s_world = this;
    m_testThread = std::this_thread::get_id();
    m_previousTTY = Quelm::setTTYCallback(this);
    // The folder is named after the process and the test, so that test processes running at the
    // same time do not share one. Parameterised tests have slashes in their names, which would
    // otherwise become nested folders: suite "Rooms/Walk" with test "Enters/0" ends in
    // "Rooms_Walk_Enters_0".
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        c = (c == '/' ? '_' : c);
    m_folder = std::filesystem::temp_directory_path() / ("tarvock_kit_" + std::to_string(::getpid()) + "_" + name);
    // A leftover folder of the same name, from a run that did not reach TearDown, would mix its
    // files with this test's.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
}

void HeadlessWorld::TearDown()
{
    // The world ends while this object is still the message callback, so what is printed during
    // the end is kept too. Other threads' lines are collected once the callback has been given
    // back. EndWorld does nothing here if the test has already called it.
    EndWorld();
    Quelm::setTTYCallback(m_previousTTY);
    takeOtherThreadsMessages();
    std::filesystem::remove_all(m_folder);
    s_world = nullptr;
}

void HeadlessWorld::print(int32_t level, const char* text)
{
    // A message is kept with its level in front: level 2 with the text "ready" becomes "2 ready".
    std::string line = std::to_string(level) + " " + text;
    // The test reads its list without a lock, so only its own thread appends to it.
    if (std::this_thread::get_id() != m_testThread) {
        const std::lock_guard<std::mutex> hold(m_otherThreadsLock);
        m_otherThreadsMessages.push_back(std::move(line));
    } else {
        // Lines waiting from other threads go in first, so that they stand before a message
        // printed after them.
        takeOtherThreadsMessages();
        m_messages.push_back(std::move(line));
    }
    // What ends the program is shown where a death test looks for it.
    if (level == Quelm::PTTY_FATAL)
        std::fputs(text, stderr);
}

// Swaps the null device for a KitScreen. It has to come before Build, which decides by m_screen
// whether to add the effects to the archive, which renderer the world gets and whether the camera
// is prepared.
void HeadlessWorld::DrawOnScreen(const std::string& effectsDir)
{
    ASSERT_FALSE(m_built) << "a world is put on a screen before it is built";
    // The null device gives the context's table back.
    m_device.reset();
    m_screen = std::make_unique<KitScreen>();
    m_effectsDir = effectsDir;
}

// The steps depend on one another: the files are written before the archive opens, the tables and
// settings are read before the hooks and texts that use them, and the handler table exists before
// the world is created. The placeholders come last. A failed assertion leaves early; if the files
// could not be written, m_built is still false and EndWorld skips the parts that need a built
// world.
void HeadlessWorld::Build(const FixtureWorld& fixture)
{
    ASSERT_FALSE(m_built) << "one world per test";
    std::string error;
    if (m_screen) {
        // The caller's fixture is const and may be used again, so the effects are added to a copy.
        FixtureWorld withEffects = fixture;
        KitScreen::AddEffects(withEffects, m_effectsDir);
        ASSERT_TRUE(withEffects.Write(m_folder, error)) << error;
    } else {
        ASSERT_TRUE(fixture.Write(m_folder, error)) << error;
    }
    m_archive.Open((m_folder / FixtureWorld::kArchiveName).string().c_str());
    // The loaders below are given bare entry names, so the archive that holds those entries has to
    // be shared before they run.
    AssetArchive::SetShared(&m_archive);
    m_built = true;
    if (m_screen) {
        m_screen->MakeRenderers(m_clusters, m_stack);
        m_draws.PassOn(m_screen->GetOnward());
    }

    m_data.LoadRooms("tarvock_rooms.bin");
    m_data.LoadRoomClusters("tarvock_clusters.bin");
    m_data.LoadSprites("tarvock_sprites.bin");
    m_data.LoadObjects("tarvock_objects.bin");
    m_data.LoadSounds("tarvock_sounds.bin");
    m_data.LoadFonts("tarvock_fonts.bin");
    // The settings lie in the folder as a file of their own, not in the archive. The bytes are
    // held in a local declared before the reader, so they outlive it.
    const std::vector<uint8_t> settings = ReadFile(m_folder / "tarvock.cfg");
    FileReader reader;
    reader.OpenBytes(settings.data(), int32_t(settings.size()));
    m_config.Read(reader);

    m_files = std::make_unique<KitFiles>();
    InstallShellHooks(&m_data, nullptr);
    m_files->InstallCommitHook();
    // The texts of the settings' language, handed to the game logic as the program hands them.
    m_texts = std::make_unique<LocalizationTable>();
    // The configuration has been read by now; its language decides which texts are loaded.
    m_texts->Load(FixtureWorld::kLocalizationName, GetLanguageName(m_config.GetLanguage()));
    gml::InstallProgramTableHooks(&m_data);
    gml::InstallGameScriptHooks();
    gml::SetGameTexts(m_texts.get());
    // Constructing the table takes over the event lookup hook, so events looked up from here on
    // pass through it. The fixture's event tables may be null, which means the program's own.
    m_handlers = std::make_unique<HandlerTable>(m_data, fixture.GetEventTables());
    // This group is hidden in every world, with no flag to prevent it; a test that wants the
    // handlers calls LevelSceneEffectsLive after Build.
    LevelSceneEffectsAsPlaceholders(*m_handlers, m_data);
    // The application's part of the runtime's hooks: a window (1280 x 720 unless the test set another size)
    // showing the 1200 x 675 image.
    gml::GMLHostHooks& hooks = gml::HostHooks();
    hooks.getRenderScale = [] { return 1.0f; };
    hooks.getWindowWidth = [] { return s_world->m_host.GetWindowWidth(); };
    hooks.getWindowHeight = [] { return s_world->m_host.GetWindowHeight(); };
    hooks.getInternalWidth = [] { return 1200; };
    hooks.getInternalHeight = [] { return 675; };
    hooks.getTriggerSwap = [] { return uint8_t(s_world->m_config.GetTriggerSwap() ? 1 : 0); };
    // Language 0 is English; any other number counts as not English.
    hooks.isLanguageNotEnglish = [] { return s_world->m_config.GetLanguage() != 0; };
    // GML clears go to the current render target, as the application routes them.
    gml::DrawPrimitiveHooks().setClearColour = [](float red, float green, float blue, float alpha) {
        s_world->m_stack.SetClearColour(red, green, blue, alpha);
    };
    gml::DrawPrimitiveHooks().clearRenderTarget = [] { s_world->m_stack.ClearRenderTarget(); };
    m_host.SetData(&m_data);
    InstallSound();

    // Just one of the two renderers exists: DrawOnScreen drops the null device when it makes the
    // screen.
    m_world = std::make_unique<KitWorld>(m_data, m_clusters, m_scratch, m_draws, m_stack,
                                         m_screen ? m_screen->Renderer() : m_device->Renderer());
    if (m_screen) {
        KitScreen::PrepareCamera(m_world->Camera());
        m_host.SetScreen(m_screen.get(), &m_world->Camera());
    }
    m_draws.SetImageBinding(m_host.GetImageBinding());
    m_world->Create(m_config);
    m_world->Rooms().Initialize();
    m_frame.SetWorld(m_world.get());
    // This callback uses the sound log, and the next one the scratch target, so EndWorld clears
    // both before it drops the log.
    m_host.SetSoundStopper([] { s_world->m_soundLog->StopAll(); });
    m_host.SetScratchSwitcher([this] { m_scratch.EndFrame(); });
    StartRuntime();
    // Taken once the runtime has started, because StartRuntime makes new pools for a later world.
    // EndWorld expects the same counts again, not zero, so what the start itself took is not
    // reported as a leak.
    m_recordsBefore = gml::g_instanceRecordPool->GetUsedCount();
    m_bodiesBefore = gml::g_instancePool->GetUsedCount();
    // Reading a flag also clears it, so a Use... call counts for one Build. After
    // UseLevelControllers the exchange gives true, the placeholders are left out and the flag is
    // false again for the next world. The groups below work the same way. A handler the test
    // installs after Build replaces a placeholder of the same event.
    if (!std::exchange(LevelControllersLive(), false))
        LevelControllersAsPlaceholders(*this);
    if (!std::exchange(ThrownAndFloorWeaponsLive(), false))
        ThrownAndFloorWeaponsAsPlaceholders(*m_handlers, m_data);
    if (!std::exchange(FrontEndOverlaysLive(), false))
        FrontEndOverlaysAsPlaceholders(*this);
    if (!std::exchange(PauseMenusLive(), false))
        PauseMenusAsPlaceholders(*this);
    if (!std::exchange(DecorLive(), false))
        DecorAsPlaceholders(*m_handlers, m_data);
    if (!std::exchange(PickupsLive(), false))
        PickupsAsPlaceholders(*m_handlers, m_data);
    if (!std::exchange(ScenePiecesLive(), false))
        ScenePiecesAsPlaceholders(*m_handlers, m_data);
    if (!std::exchange(LevelScenesLive(), false))
        LevelScenesAsPlaceholders(*m_handlers, m_data);
    if (!std::exchange(SetPieceDecorLive(), false))
        SetPieceDecorAsPlaceholders(*m_handlers, m_data);
    if (!std::exchange(SetPieces481And530Live(), false))
        SetPieces481And530AsPlaceholders(*m_handlers, m_data);
    if (!std::exchange(TalkingPeopleLive(), false))
        TalkingPeopleAsPlaceholders(*m_handlers, m_data);
    if (!std::exchange(BossesLive(), false))
        BossesAsPlaceholders(*m_handlers, m_data);
    if (!std::exchange(SwappingPeopleLive(), false))
        SwappingPeopleAsPlaceholders(*m_handlers, m_data);
}

void HeadlessWorld::StartRuntime()
{
    // The runtime's start happens once per process (its shut-down empties the built-in globals for good); later
    // worlds redo what a start does over their own tables.
    if (!gml::g_simulationStarted) {
        gml::StartSimulation();
    } else {
        // The pools come before the binding because bound constants can hold proxies taken from
        // the value pool, as the release in StopRuntime shows.
        gml::CreatePools();
        KitReset::RuntimeStartValues();
        for (gml::GMLConstantKind kind : kConstantKinds)
            gml::HostBindConstants(kind);
        // A later world has its own room order, so the room variable is pointed at the first room
        // of that order.
        gml::room->SetRoom(gml::HostGetRoomRef(gml::HostGetRoomInOrder(0)));
    }
    // The volumes the start-up controller gives every run before a room plays anything: without them every music
    // gain would be 0 whatever the code asked for.
    gml::Global(gml::kGlobal_music_volume) = 1;
    gml::Global(gml::kGlobal_sound_volume) = 1;
}

void HeadlessWorld::StopRuntime()
{
    // The constants let go of this world's resources (the object types are retired, not destroyed, and give
    // their proxies back to the value pool), and each handle is made afresh for the next world's binding.
    for (gml::GMLConstantKind kind : kConstantKinds)
        gml::HostReleaseConstants(kind, kind != gml::GMLConstantKind::Fonts);
    // Placement new builds a handle over the old one without running its destructor, so whatever a
    // handle held has to be let go by the release above first.
    for (gml::ResourceConstantList list :
         {gml::FontConstants(), gml::UnboundObjectConstants(), gml::ObjectConstants(), gml::RoomConstants(),
          gml::SoundConstants(), gml::OwnSpriteConstants(), gml::SharedSpriteConstants()}) {
        for (const gml::ResourceConstant* c = list.begin; c != list.end; ++c)
            new (c->handle) gml::GMLVarHandle();
    }
    // Globals and room variables live as long as the process; values left in them would be seen by
    // the next world.
    gml::g_globalTable.Reset();
    gml::room = 0;
    gml::room_persistent = 0;
}

// m_sound only borrows the shared manager, which is why EndWorld hands it back and does not
// destroy it. The sounds table must have been loaded into m_data before this runs.
void HeadlessWorld::InstallSound()
{
    m_sound = &SharedSoundManager();
    m_sound->LoadSounds(m_data);
    m_soundLog = std::make_unique<KitSoundLog>(*m_sound);
}

const std::vector<std::string>& HeadlessWorld::SoundLines() const
{
    // A static empty list, so that there is something to refer to before Build and after EndWorld,
    // when no log exists.
    static const std::vector<std::string> kNone;
    return m_soundLog ? m_soundLog->Lines() : kNone;
}

// Made at the first call and then reused. The world must be built, since the pad is given its
// devices and input. The callback lets the pad run whole frames of this world.
KitPad& HeadlessWorld::Pad()
{
    if (!m_pad)
        m_pad = std::make_unique<KitPad>(m_world->Devices(), m_world->DeviceInput(), [this] { Frame(); });
    return *m_pad;
}

// Ends the world once: a test may call it to check what follows, and TearDown's later call returns
// at once. The random script and the faked stubs are dealt with before the check on m_built,
// because a test can set them up without building a world.
void HeadlessWorld::EndWorld()
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_random) {
        // A script of three numbers with two drawn leaves one and fails here, which shows that the
        // code took fewer draws than the test expected.
        EXPECT_EQ(m_random->GetRemainingCount(), 0)
            << "scripted random numbers left undrawn after " << m_random->GetDrawCount() << " draws";
        m_random.reset();
    }
    // The registry is static and outlives this world, so a fake left in it would answer in later
    // tests.
    for (const std::string& name : m_fakedStubs)
        gml::GMLStubRegistry::Remove(name);
    m_fakedStubs.clear();
    if (!m_built)
        return;

    if (m_world) {
        SpriteManager& sprites = m_world->Sprites();
        // Removals that were asked for but are still pending are carried out first, so that they
        // are not reported as leaks. The slots from kTableSlots up are the ones checked, as those
        // below belong to the sprites table.
        sprites.ProcessRemovals();
        for (int32_t index = SpriteManager::kTableSlots; index < SpriteManager::kSlotCount; ++index)
            EXPECT_FALSE(sprites.IsSpriteLoaded(index)) << "dynamic sprite " << index << " was not removed";
        // The world's end: the rooms release their instances, the object manager every record it holds.
        m_frame.SetWorld(nullptr);
        m_world->Destroy();
        // Surfaces and fonts, named: a surface still held once the instances let theirs go, a font slot whose
        // material was not given back.
        for (const std::string& surface : m_world->GetUnfreedSurfaces())
            ADD_FAILURE() << surface << " was not freed";
        for (int32_t slot : m_draws.GetFontMaterialSlots()) {
            const FontRecord* font = m_data.GetFontRecord(slot);
            // The name sits in an array of fixed size, so the length is capped at that size in
            // case no zero byte ends it.
            const std::string name = font ? std::string(font->name, strnlen(font->name, sizeof font->name)) : "no font";
            ADD_FAILURE() << "font slot " << slot << " (" << name << ") was not released";
        }
    }
    // Compared after Destroy, when the rooms and the object manager have given up their instances,
    // and before the runtime's state is taken down.
    EXPECT_EQ(gml::g_instanceRecordPool->GetUsedCount(), m_recordsBefore)
        << "instance records not given back to their pool";
    EXPECT_EQ(gml::g_instancePool->GetUsedCount(), m_bodiesBefore) << "instances (bodies) not given back to their pool";
    EXPECT_EQ(m_draws.GetLiveTextMeshCount(), 0) << "text meshes not destroyed";
    m_world.reset();
    if (m_screen) {
        // The draw log and the host let go of the screen before it is destroyed, so neither keeps
        // a pointer to it.
        m_draws.PassOn({});
        m_host.SetScreen(nullptr, nullptr);
        m_screen.reset();
    }

    m_pad.reset();
    // Destroying the table gives the event lookup hook back to what it was before Build.
    m_handlers.reset();
    m_host.SetSoundStopper({});
    m_host.SetScratchSwitcher({});
    m_soundLog.reset();
    // The pointer is nulled as the shared manager is handed over, so this world can no longer
    // reach it while the next one loads its sounds.
    if (m_sound)
        GiveSoundsBack(*std::exchange(m_sound, nullptr));
    // These lists are global as well; entries left in them would carry over into the next world.
    gml::g_allInstances.clear();
    gml::g_pendingDestroys.clear();
    StopRuntime();
    m_files.reset();
    KitReset::BetweenWorlds();
    m_texts.reset();
    AssetArchive::SetShared(nullptr);
}

// Has to follow Build, which makes the handler table; a call before it fails the test and installs
// nothing. The same holds for Without and Inherit.
void HeadlessWorld::On(int32_t object, int32_t kind, int32_t subevent, Handler handler)
{
    ASSERT_TRUE(m_handlers) << "Build the world before installing handlers";
    m_handlers->Set(object, kind, subevent, std::move(handler));
}

void HeadlessWorld::Without(int32_t object, int32_t kind, int32_t subevent)
{
    ASSERT_TRUE(m_handlers) << "Build the world before hiding handlers";
    m_handlers->SetNone(object, kind, subevent);
}

void HeadlessWorld::Inherit(int32_t object, int32_t kind, int32_t subevent)
{
    ASSERT_TRUE(m_handlers) << "Build the world before passing over handlers";
    m_handlers->SetInherited(object, kind, subevent);
}

// Works through the walk in HandlerTable::LookUp. The two members' own entries are passed over, so
// they answer with what stands above them, and the parent's entries are hidden except for the
// collision. The members therefore do nothing on create, step, draw and the other listed events,
// but a collision with object 8 still reaches the handler they inherit.
void HeadlessWorld::EnemiesAsPlainActors()
{
    const std::pair<int32_t, int32_t> events[] = {
        {gml::eGMLEvent_Create, 0}, {gml::eGMLEvent_Step, 0},  {gml::eGMLEvent_Draw, 0},     {gml::eGMLEvent_Alarm, 0},
        {gml::eGMLEvent_Other, 4},  {gml::eGMLEvent_Other, 7}, {gml::eGMLEvent_Collision, 8}};
    for (const auto& [kind, subevent] : events) {
        if (kind != gml::eGMLEvent_Collision)
            Without(gml::res::obj_enemy_parent, kind, subevent);
        for (int32_t member : {gml::res::obj_enemy_37, gml::res::obj_enemy_392})
            Inherit(member, kind, subevent);
    }
}

// Returns a reference so that the Use... function can set the flag and Build can clear it. The
// flag belongs to the process, not to a world, so it has to be set before the Build it is meant
// for. The other ...Live flags returning bool& are built alike.
bool& LevelControllersLive()
{
    static bool live = false;
    return live;
}

void UseLevelControllers() { LevelControllersLive() = true; }

void LevelControllersAsPlaceholders(HeadlessWorld& world)
{
    // Only the events that run by themselves (each takes a slot of the handler table): create, step, draw, room
    // start and end, and object 1's R and Esc.
    constexpr int32_t kOther = gml::eGMLEvent_Other;
    constexpr int32_t kFloorSurfaceController = 5;
    // Four entries for each of the five objects, and three more below, take 23 of the table's 1024
    // slots. They are taken whether or not the world has these objects.
    for (int32_t object : {1, 69, 98, 311, kFloorSurfaceController}) {
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            world.Without(object, kind);
        world.Without(object, kOther, 4);
    }
    world.Without(kFloorSurfaceController, kOther, 5);
    world.Without(1, gml::eGMLEvent_KeyPress, 82);
    world.Without(1, gml::eGMLEvent_KeyPress, 27);
}

namespace {

// For a collision, subevent is the index of the touched object; for the other kinds it is the
// number within the kind.
struct EventOf {
    int32_t object, kind, subevent;
};

// Lists seven objects with three events each, one mouse event and twelve collisions: 34 events at
// most, of which a world hides those that apply to it.
std::vector<EventOf> ThrownAndFloorWeaponEvents()
{
    using namespace gml::res;
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    constexpr int32_t kCollision = gml::eGMLEvent_Collision;
    std::vector<EventOf> events;
    for (int32_t object : {obj_debris_7, obj_debris_156, obj_effect_813, obj_weapon_pickup, obj_thrown_object_594,
                           obj_thrown_weapon, obj_thrown_object_63})
        for (int32_t kind : {kCreate, kStep, kDraw})
            events.push_back({object, kind, 0});
    events.push_back({obj_weapon_pickup, gml::eGMLEvent_Mouse, 54});
    for (int32_t touched : {obj_enemy_trio_593, obj_player_variant_589, obj_window_parent, obj_door_parent, obj_wall})
        events.push_back({obj_thrown_object_594, kCollision, touched});
    for (int32_t touched : {obj_wall, obj_door_parent, obj_target_191, obj_window_parent})
        events.push_back({obj_thrown_weapon, kCollision, touched});
    for (int32_t touched : {obj_wall, obj_door_parent, obj_window_parent})
        events.push_back({obj_thrown_object_63, kCollision, touched});
    return events;
}

struct LevelSceneEffectEvent {
    int32_t object, kind, subevent;
};

// Hiding and bringing back both go through this one list, so the two cannot drift apart. It holds
// 14 objects with three events each and two collisions, 44 in total.
std::vector<LevelSceneEffectEvent> LevelSceneEffectEvents()
{
    using namespace gml::res;
    std::vector<LevelSceneEffectEvent> events;
    for (int32_t object : {obj_effect_780, obj_effect_781, obj_effect_782, obj_effect_783, obj_effect_784,
                           obj_effect_786, obj_effect_788, obj_effect_789, obj_effect_790, obj_effect_791,
                           obj_effect_752, obj_effect_769, obj_effect_766, obj_enemy_projectile_796})
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            events.push_back({object, kind, 0});
    for (int32_t wall : {obj_wall_3, obj_wall_4})
        events.push_back({obj_enemy_projectile_796, gml::eGMLEvent_Collision, wall});
    return events;
}

} // namespace

void ThrownAndFloorWeaponsAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data)
{
    // Only the objects (and touched objects) the world has, and only the program's own handlers (not a fixture's
    // stand-in for them): the table's slots are few.
    for (const EventOf& event : ThrownAndFloorWeaponEvents()) {
        // The subevent of a collision is an object index, so the touched object can be looked up
        // in the world's data as well.
        const bool touches = event.kind == gml::eGMLEvent_Collision;
        if (!data.GetObject(event.object) || (touches && !data.GetObject(event.subevent)))
            continue;
        const gml::GMLEventHandler built =
            gml::LookUpEvent(gml::g_eventTables, event.object, event.kind, event.subevent);
        // Three cases are skipped: the program has no handler, so there is nothing to hide; the
        // fixture's tables answer with a different one, which must stay visible; or the event is
        // already unbuilt, where LookUpProgram gives null and a second entry would be pointless.
        if (built && handlers.LookUpProgram(event.object, event.kind, event.subevent) == built)
            SetUnbuilt(handlers, event.object, event.kind, event.subevent);
    }
}

bool& ThrownAndFloorWeaponsLive()
{
    static bool live = false;
    return live;
}

bool& FrontEndOverlaysLive()
{
    static bool live = false;
    return live;
}

void UseThrownAndFloorWeapons() { ThrownAndFloorWeaponsLive() = true; }
void UseFrontEndOverlays() { FrontEndOverlaysLive() = true; }

bool& DecorLive()
{
    static bool live = false;
    return live;
}

bool& PickupsLive()
{
    static bool live = false;
    return live;
}

void UseDecor() { DecorLive() = true; }

void DecorAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data)
{
    // 608's draw is the one piece with own code outside the table; 103, the talk props 801, 803 to 812, the
    // interactive 405 and 406, the scene object 83 and the rooms' scene objects 741, 819, 602, 648, 257, 749 and 66
    // stand beside the decor in many rooms.
    std::vector<int32_t> objects{608, 103, 801, 405, 406, 83, 741, 819, 602, 648, 257, 749, 66};
    // The table's rows may name an object that is already in the list. The repeat does no harm,
    // since the comparison in the loop below skips events that are already unbuilt.
    for (const gml::DecorRow& row : gml::DecorRows())
        objects.insert(objects.end(), row.objects.begin(), row.objects.end());
    for (int32_t prop = 803; prop <= 812; ++prop)
        objects.push_back(prop);
    for (int32_t object : objects) {
        if (!data.GetObject(object))
            continue;
        // Eleven events are tried for each object, and those without a program handler take no
        // slot. The last two are collisions, whose subevents 589 and 6 are the touched objects.
        const EventOf events[] = {{object, gml::eGMLEvent_Create, 0},       {object, gml::eGMLEvent_Step, 0},
                                  {object, gml::eGMLEvent_Draw, 0},         {object, gml::eGMLEvent_Mouse, 50},
                                  {object, gml::eGMLEvent_Mouse, 51},       {object, gml::eGMLEvent_Mouse, 53},
                                  {object, gml::eGMLEvent_Mouse, 54},       {object, gml::eGMLEvent_Other, 4},
                                  {object, gml::eGMLEvent_Alarm, 0},        {object, gml::eGMLEvent_Collision, 589},
                                  {object, gml::eGMLEvent_Collision, 6}};
        for (const EventOf& event : events) {
            const gml::GMLEventHandler built =
                gml::LookUpEvent(gml::g_eventTables, event.object, event.kind, event.subevent);
            if (built && handlers.LookUpProgram(event.object, event.kind, event.subevent) == built)
                SetUnbuilt(handlers, event.object, event.kind, event.subevent);
        }
    }
}

void UsePickups() { PickupsLive() = true; }

bool& ScenePiecesLive()
{
    static bool live = false;
    return live;
}

void UseScenePieces() { ScenePiecesLive() = true; }

void ScenePiecesAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data)
{
    constexpr int32_t kPieces[] = {194, 195, 215, 361, 364, 365, 497, 507, 430, 564, 563, 779, 542};
    struct Event {
        int32_t kind, subevent;
    };
    constexpr Event kEvents[] = {{gml::eGMLEvent_Create, 0},    {gml::eGMLEvent_Step, 0},  {gml::eGMLEvent_Draw, 0},
                                 {gml::eGMLEvent_Collision, 8}, {gml::eGMLEvent_Other, 4}, {gml::eGMLEvent_Other, 7}};
    // At most 13 pieces with six events each, 78 slots; pieces absent from the world's objects
    // table cost none.
    for (int32_t object : kPieces) {
        if (!data.GetObject(object))
            continue;
        for (const Event& event : kEvents) {
            const gml::GMLEventHandler built = gml::LookUpEvent(gml::g_eventTables, object, event.kind, event.subevent);
            if (built && handlers.LookUpProgram(object, event.kind, event.subevent) == built)
                SetUnbuilt(handlers, object, event.kind, event.subevent);
        }
    }
}

void PickupsAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data)
{
    constexpr int32_t kPickups[] = {581, 328, 366, 676, 260, 427, 428, 770, 771, 772, 233, 715,
                                    271, 277, 283, 292, 378, 379, 548, 632, 654, 231};
    struct Event {
        int32_t kind, subevent;
    };
    constexpr Event kEvents[] = {{gml::eGMLEvent_Create, 0}, {gml::eGMLEvent_Step, 0},  {gml::eGMLEvent_Draw, 0},
                                 {gml::eGMLEvent_Mouse, 53}, {gml::eGMLEvent_Mouse, 54}, {gml::eGMLEvent_Mouse, 57},
                                 {gml::eGMLEvent_Alarm, 0},  {gml::eGMLEvent_Alarm, 1},  {gml::eGMLEvent_Other, 7}};
    // The upper bound is 22 objects with nine events each, 198 of the table's 1024 slots, reached
    // only if the world had them all and the program handled each event.
    for (int32_t object : kPickups) {
        if (!data.GetObject(object))
            continue;
        for (const Event& event : kEvents) {
            const gml::GMLEventHandler built = gml::LookUpEvent(gml::g_eventTables, object, event.kind, event.subevent);
            if (built && handlers.LookUpProgram(object, event.kind, event.subevent) == built)
                SetUnbuilt(handlers, object, event.kind, event.subevent);
        }
    }
}

bool& LevelScenesLive()
{
    static bool live = false;
    return live;
}

void UseLevelScenes() { LevelScenesLive() = true; }

void LevelScenesAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data)
{
    struct Event {
        int32_t object, kind, subevent;
    };
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    // Eleven objects with three events, three more with Other 5, and one alarm make 37 candidates.
    // They are filtered below by the world's objects and the program's handlers, as in the other
    // groups.
    std::vector<Event> events;
    for (int32_t object : {633, 647, 650, 651, 652, 660, 751, 754, 821, 822, 825})
        for (int32_t kind : {kCreate, kStep, kDraw})
            events.push_back({object, kind, 0});
    for (int32_t object : {650, 652, 822})
        events.push_back({object, gml::eGMLEvent_Other, 5});
    events.push_back({651, gml::eGMLEvent_Alarm, 0});
    for (const Event& event : events) {
        if (!data.GetObject(event.object))
            continue;
        const gml::GMLEventHandler built =
            gml::LookUpEvent(gml::g_eventTables, event.object, event.kind, event.subevent);
        if (built && handlers.LookUpProgram(event.object, event.kind, event.subevent) == built)
            SetUnbuilt(handlers, event.object, event.kind, event.subevent);
    }
}

// Unlike the groups that take the data manager, this one does not ask whether the world has an
// object or the program a handler: its 37 events are hidden in each world that did not opt out.
void FrontEndOverlaysAsPlaceholders(HeadlessWorld& world)
{
    // Only the events these objects have (each takes a slot of the handler table). Unbuilt, not only hidden: a
    // world that asks the program which objects are built passes them over, as before they were.
    const auto hide = [&world](int32_t object, int32_t kind, int32_t subevent = 0) {
        SetUnbuilt(world.Handlers(), object, kind, subevent);
    };
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    constexpr int32_t kMaskedFigure = 154, kLightMask = 177, kTrailerCapture = 136; // no constants name them
    for (int32_t object : {gml::res::obj_overlay_23, gml::res::obj_overlay_313, gml::res::obj_text_popup_174,
                           gml::res::obj_text_popup_802, gml::res::obj_text_popup_182, kMaskedFigure})
        for (int32_t kind : {kCreate, kDraw})
            hide(object, kind);
    for (int32_t kind : {kCreate, kStep, kDraw}) {
        hide(kLightMask, kind);
        hide(gml::res::obj_screen_312, kind);
    }
    for (int32_t kind : {kCreate, kStep}) {
        hide(gml::res::obj_cutscene_part_178, kind);
        hide(kTrailerCapture, kind);
    }
    hide(kTrailerCapture, gml::eGMLEvent_Other, 3);
    constexpr int32_t kCutscene496 = 496; // no constant names it
    for (int32_t kind : {kCreate, kStep, kDraw}) {
        for (int32_t object : {gml::res::obj_cutscene_152, gml::res::obj_cutscene_590, kCutscene496})
            hide(object, kind);
    }
    hide(gml::res::obj_cutscene_part_793, kCreate);
    for (int32_t object : {gml::res::obj_cutscene_152, gml::res::obj_cutscene_590}) {
        for (int32_t held : {51, 57}) // the global right button held and released
            hide(object, gml::eGMLEvent_Mouse, held);
    }
}

// Uses SetNone, not SetUnbuilt, so LookUpProgram still answers for these events.
// LevelSceneEffectsLive depends on that to find the handlers again.
void LevelSceneEffectsAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data)
{
    for (const LevelSceneEffectEvent& event : LevelSceneEffectEvents()) {
        const bool touches = event.kind == gml::eGMLEvent_Collision;
        if (data.GetObject(event.object) && (!touches || data.GetObject(event.subevent)))
            handlers.SetNone(event.object, event.kind, event.subevent);
    }
}

// Installs the program's handlers as the test's own entries, which replaces the hidden ones. They
// then run through the table's slots, so their calls are recorded, unlike calls that go straight
// to the program. Events for which the program has no handler stay as they are.
void LevelSceneEffectsLive(HandlerTable& handlers)
{
    for (const LevelSceneEffectEvent& event : LevelSceneEffectEvents())
        if (gml::GMLEventHandler handler = handlers.LookUpProgram(event.object, event.kind, event.subevent))
            handlers.Set(event.object, event.kind, event.subevent, handler);
}

// Called after Build, since it works through Without. The entries are added without asking whether
// the world has the object, so the number of slots is the same in any world: the first loop alone
// covers 41 objects with three events each, 123 slots.
void HeadlessWorld::WorldPiecesAsPlaceholders()
{
    using namespace gml::res;
    constexpr int32_t kCollision = gml::eGMLEvent_Collision, kOther = gml::eGMLEvent_Other;
    constexpr int32_t kGlassPanel = 179; // no code names it: it has no constant
    constexpr int32_t kGore400 = 400;    // nor this one
    for (int32_t object : {obj_player_bullet, obj_enemy_bullet, obj_player_projectile_848, obj_trigger_199,
                           obj_trigger_200, obj_glass_39, kGlassPanel, obj_spawned_180, obj_spawned_181,
                           obj_obstacle_10, obj_obstacle_11, obj_window_broken_56, obj_window_broken_58, obj_target_191,
                           obj_effect_17, obj_effect_18, obj_effect_35, obj_effect_569, obj_effect_36, obj_effect_216,
                           obj_glass_shard, obj_gore_189, obj_effect_396, obj_effect_397, obj_effect_398, obj_decal_78,
                           obj_decal_85, obj_gore_13, obj_gore_14, obj_gore_15, obj_gore_16, obj_gore_32, obj_gore_849,
                           obj_gore_399, obj_gore_591, obj_effect_820, obj_gore_211, kGore400, obj_score_popup,
                           obj_player_dead, obj_player_dead_424})
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(object, kind);
    Without(obj_glass_39, gml::eGMLEvent_Step, 2);
    // Eight entries for each bullet: one Other event and seven touched objects.
    for (int32_t bullet : {obj_player_bullet, obj_enemy_bullet}) {
        Without(bullet, kOther, 0);
        for (int32_t touched : {obj_wall, obj_door_parent, obj_door_31, obj_window_parent, obj_door_173,
                                obj_target_191, obj_door_420})
            Without(bullet, kCollision, touched);
    }
    for (int32_t touched : {obj_wall, obj_window_parent, obj_enemy_parent})
        Without(obj_player_projectile_848, kCollision, touched);
    Without(obj_effect_35, kCollision, obj_wall);
    Without(obj_effect_569, kCollision, obj_wall);
    // This list mixes plain indices with named objects; all of them lose the same single event,
    // Other 7.
    for (int32_t ending : {13, 17, 32, 397, 487, 756, 780, 782, 783, 784, obj_gore_16, obj_player_dead,
                           obj_player_dead_424})
        Without(ending, kOther, 7);
    for (int32_t leaving : {751, 754, 821, 825})
        Without(leaving, kOther, 5);
    // The doors stand still where they are placed: no hinge shift, swing or presses. (Their collisions need no
    // entry: the records of such worlds list none for them.)
    constexpr int32_t kDoor360 = 360; // no code names it: it has no constant
    for (int32_t door : {obj_door_parent, obj_door_31, obj_door_173, obj_door_329, obj_door_420, kDoor360})
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(door, kind);
    for (int32_t door : {obj_door_329, kDoor360})
        for (int32_t press : {53, 54})
            Without(door, gml::eGMLEvent_Mouse, press);
}

// Turns the recorded calls into text for a golden file. They are gone once EndWorld drops the
// handler table, after which the list is empty.
std::vector<std::string> HeadlessWorld::CallLines() const
{
    std::vector<std::string> lines;
    if (!m_handlers)
        return lines;
    for (const HandlerCall& call : m_handlers->Calls()) {
        std::string line = std::string(KindName(call.kind)) + " " + std::to_string(call.object);
        // The subevent is shown only where it tells events apart: a collision of object 37 with
        // object 6 reads "collision 37/6 self ...", while alarm 0 reads "alarm 37 self ..." and
        // create and draw leave it out whatever it is.
        if (call.kind != gml::eGMLEvent_Create && call.kind != gml::eGMLEvent_Draw && call.subevent != 0)
            line += "/" + std::to_string(call.subevent);
        lines.push_back(line + " self " + std::to_string(call.self));
    }
    return lines;
}

void HeadlessWorld::Frame()
{
    ASSERT_TRUE(m_world) << "Build the world before running frames";
    // The program's frame updates the sound before the game frame runs.
    m_soundLog->FrameUpdate();
    ASSERT_EQ(m_frame.RunGameFrame(), Quelm::PRESULT_OK);
    // The screen is finished only after a frame that ran without error, as the assertion above
    // returns otherwise.
    if (m_screen)
        m_screen->Finish();
    takeOtherThreadsMessages();
}

void HeadlessWorld::takeOtherThreadsMessages()
{
    // The lock covers both the move and the clearing, so a line printed meanwhile by another
    // thread is neither lost nor taken twice. This must run on the test's thread, because
    // m_messages itself has no lock.
    const std::lock_guard<std::mutex> hold(m_otherThreadsLock);
    for (std::string& line : m_otherThreadsMessages)
        m_messages.push_back(std::move(line));
    m_otherThreadsMessages.clear();
}

void HeadlessWorld::Frames(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        Frame();
}

// Runs one part of a frame alone. Like most of the passes below, it ends by flushing the pending
// destroys, so the test sees the instances as they stand after the pass.
bool HeadlessWorld::ChangeRoomPass()
{
    const bool changed = m_world->ChangeRoom();
    gml::instance_destroy_flush();
    return changed;
}

void HeadlessWorld::DrawPass(int32_t view)
{
    // The drawing may leave viewports on the stack. Popping down to the count noted here keeps
    // repeated passes from piling them up: with one before and three after, two are popped.
    const size_t viewports = m_stack.GetViewportCount();
    m_world->ResetSpriteFrame();
    m_world->SetView(view);
    m_world->DrawRoom();
    m_world->DrawObjects();
    gml::instance_destroy_flush();
    // Sprites are flushed after the room and the objects have drawn, and after the destroys.
    m_world->FlushSprites();
    while (m_stack.GetViewportCount() > viewports)
        m_stack.PopViewport();
}

void HeadlessWorld::StepPass()
{
    m_world->Step();
    gml::instance_destroy_flush();
}

// The one pass here without a flush of its own; instances destroyed during it may wait for the
// next pass that has one.
void HeadlessWorld::TickPass() { m_world->Tick(); }

void HeadlessWorld::CollisionPass()
{
    m_world->ProcessCollisions();
    gml::instance_destroy_flush();
}

void HeadlessWorld::InputPass()
{
    m_world->UpdateInput();
    gml::instance_destroy_flush();
}

void HeadlessWorld::ScriptRandom(std::vector<int32_t> numbers)
{
    // The old script is destroyed before the new one is constructed, so two do not exist at once.
    // Plain assignment would build the new one first. Numbers left in a replaced script are not
    // counted by EndWorld.
    m_random.reset();
    m_random = std::make_unique<gml::GMLRandomScript>(std::move(numbers));
}

int32_t HeadlessWorld::GetRandomDrawCount() const { return m_random ? m_random->GetDrawCount() : 0; }

int32_t HeadlessWorld::GetRandomLeftCount() const { return m_random ? m_random->GetRemainingCount() : 0; }

void HeadlessWorld::FakeStub(const std::string& name, gml::GMLStubFake fake)
{
    gml::GMLStubRegistry::Install(name, std::move(fake));
    // The name is remembered so that EndWorld can remove the fake.
    m_fakedStubs.push_back(name);
}

// Goes through instance_create, as the game's code does, and returns the new instance's record.
// The result is null when the returned value names no instance, so a test should check it before
// use.
gml::InstanceRecord* HeadlessWorld::Create(int32_t object, double x, double y)
{
    gml::GMLVarHandle result;
    gml::instance_create(result, x, y, gml::GetGMLObject(object));
    // The result names the instance (by id or as an instance value), as instance_exists reads it.
    const gml::GMLVarType type = result.GetType();
    const bool names = type == gml::eGMLVarType_Instance || type == gml::eGMLVarType_Int;
    gml::GMLObjectInstance* instance = names ? result.ToInstance() : nullptr;
    return instance ? instance->GetRecord() : nullptr;
}

// Neither the record nor its instance is checked, so both must exist. The reference leads into the
// instance and should not be kept beyond its life.
gml::GMLVarHandle& HeadlessWorld::Var(gml::InstanceRecord* record, int32_t slot)
{
    return *record->instance->GetVariable(slot);
}

std::vector<gml::InstanceRecord*> HeadlessWorld::InstancesOf(int32_t object) const
{
    std::vector<gml::InstanceRecord*> records;
    if (!m_world)
        return records;
    ObjectManager& objects = m_world->Objects();
    for (int32_t i = 0; i < objects.GetInstanceCount(); ++i) {
        gml::InstanceRecord* record = objects.GetInstance(i);
        // Instances already marked destroyed but not yet flushed are left out. IsA also accepts
        // descendants, so asking for obj_enemy_parent lists the instances of its child objects
        // too.
        if (!record->destroyed && m_data.IsA(record->objectIndex, object))
            records.push_back(record);
    }
    return records;
}

void HeadlessWorld::SetKey(Platform::Scancode key, bool down) { m_world->Devices().setKey(key, down); }

} // namespace kit
