#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "host/shell/files/AssetArchive.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/GameConfig.h"
#include "host/shell/app/GameFrame.h"
#include "host/shell/graphics/RenderTargetStack.h"
#include "platform/Input.h"
#include "tests/support/DrawLog.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/HandlerTable.h"
#include "tests/support/KitFrameHost.h"
#include "tests/support/KitWorld.h"
#include "tests/support/NullRenderDevice.h"

namespace gml {
class GMLRandomScript;
struct InstanceRecord;
} // namespace gml
class LocalizationTable;
class SoundManager;

namespace kit {

class KitFiles;
class KitPad;
class KitScreen;
class KitSoundLog;

// The headless world for handler and built-in tests: a fixture world's data loaded through the real loaders, the
// GML runtime started over it, the world's real managers on the do-nothing platform, the game frame run in the
// program's order without a window, and around them what a test needs: its own event handlers over the
// program's event tables, a draw log, a sound log, the world's own files with a save recorder, the fixture's
// localised texts, a scripted pad, a random script, fakes for stubs, shortcuts, and checks at teardown that the
// test gave back every instance, record, body, surface, dynamic sprite and font material, drew every scripted
// random number and left no stub fake behind. What a world changes of the process is put back when it ends
// (KitReset), so one test program runs many worlds. A gl test's world draws its frames for real on a screen
// (DrawOnScreen), with the same logs.
class HeadlessWorld : public testing::Test, public Quelm::PTTYCallback {
public:
    using Handler = HandlerTable::Handler;

    HeadlessWorld();
    ~HeadlessWorld() override;

    // ---- Building ----
    // Before Build, in a program with an open GL context and its render thread: the world's frames are drawn on a
    // KitScreen (the GL table stays the context's, not the null device's), the effects of `effectsDir` added to
    // the fixture's archive.
    void DrawOnScreen(const std::string& effectsDir);
    // The screen the frames are drawn on (DrawOnScreen).
    KitScreen& Screen() { return *m_screen; }
    // Writes the fixture's files, loads them, makes the managers and starts the runtime (the globals as the
    // program's start sets them, and the music and sound volumes at 1 as the start-up controller leaves them); the
    // first frame enters the first room of the fixture's order.
    void Build(const FixtureWorld& fixture);

    // ---- Events ----
    // The handler of (object, kind, subevent) for the test's duration, over the program's tables (or the
    // fixture's stand-in for them); objects without one fall back to their parents. An empty handler only
    // records its calls.
    void On(int32_t object, int32_t kind, int32_t subevent, Handler handler = {});
    // The event has no handler for the test's duration (HandlerTable::SetNone): for worlds that use a built
    // object as a plain stand-in.
    void Without(int32_t object, int32_t kind, int32_t subevent = 0);
    // The object's own entry for the event is passed over: it inherits the event (HandlerTable::SetInherited).
    void Inherit(int32_t object, int32_t kind, int32_t subevent = 0);
    // The enemy parent, 37 and 392 as a plain parent chain for the kit's own tests: without the enemy family's
    // events, and the chain's members inheriting from the parent as though none of them were built.
    void EnemiesAsPlainActors();
    // The projectiles, glass, windows, triggers, the glass panel and its remains, obstacles, broken windows, the
    // short effects, the blood and gore, the score popup, the player's dead body, the doors and the objects that end
    // at an event through shared_destroy_self without their events: for worlds that place them as plain records.
    void WorldPiecesAsPlaceholders();
    HandlerTable& Handlers() { return *m_handlers; }
    // The calls so far as lines "<kind name> <object> self <id>", in order.
    std::vector<std::string> CallLines() const;

    // ---- Frames ----
    // One game frame in the program's order: the sound update (about a sixtieth of a second mixed first), sprite
    // removals, the room change, each visible view's draw pass, ticks and alarms, the step pass, the pending
    // load, restart and end, collisions, input, the frame's end.
    void Frame();
    void Frames(int32_t count);
    // Single passes, for tests of one of them.
    bool ChangeRoomPass();
    void DrawPass(int32_t view = 0);
    void StepPass();
    void TickPass();
    void CollisionPass();
    void InputPass();

    // ---- Random ----
    // The next draws take these numbers (0..32767); a draw past them is fatal naming its number. Teardown fails
    // when numbers are left.
    void ScriptRandom(std::vector<int32_t> numbers);
    int32_t GetRandomDrawCount() const;
    int32_t GetRandomLeftCount() const;

    // ---- Stubs ----
    // The stub of that name calls the fake until the test ends.
    void FakeStub(const std::string& name, gml::GMLStubFake fake);

    // ---- Shortcuts ----
    // instance_create: the object's instance at (x, y), its create event run. Null when none was made.
    gml::InstanceRecord* Create(int32_t object, double x = 0.0, double y = 0.0);
    // The instance's variable of a slot (GMLBuiltinSlot or the game's slot constants).
    gml::GMLVarHandle& Var(gml::InstanceRecord* record, int32_t slot);
    // The live instances of the object and its descendants, in step order.
    std::vector<gml::InstanceRecord*> InstancesOf(int32_t object) const;
    void SetKey(Platform::Scancode key, bool down);
    Platform::ScriptedInput& Devices() { return m_world->Devices(); }
    // The engine messages so far ("<level> <text>"), the debug log's lines. Those of other threads (the sound's
    // decoder) join at the next frame or message of the test's own thread.
    const std::vector<std::string>& Messages() const { return m_messages; }

    // ---- Logs ----
    DrawLog& Draws() { return m_draws; }
    // Sound-effect and music requests as lines (KitSoundLog).
    const std::vector<std::string>& SoundLines() const;
    KitSoundLog& SoundLog() { return *m_soundLog; }
    SoundManager* Sound() { return m_sound; }
    // The world's text-file slots and store, and the save recorder (KitFiles).
    KitFiles& Files() { return *m_files; }
    // A controller played one call per frame (KitPad); plug it in first.
    KitPad& Pad();
    // The localisation table of the settings' language, the one the game logic's texts come from.
    const LocalizationTable& Texts() const { return *m_texts; }

    // ---- The managers ----
    KitWorld& World() { return *m_world; }
    const GMKDataManager& Data() const { return m_data; }
    ClusterManager& Clusters() { return m_clusters; }
    const std::filesystem::path& Folder() const { return m_folder; }
    KitFrameHost& FrameHost() { return m_host; }
    // The null device (none on a screen).
    NullRenderDevice& Device() { return *m_device; }

    // Tears the world down now and runs the teardown checks (which report as failures of the test); TearDown
    // then finds nothing left to do.
    void EndWorld();

    // The engine prepared once per process.
    static void SetUpTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;
    void print(int32_t level, const char* text) override;

private:
    void InstallSound();
    void StartRuntime();
    void StopRuntime();

    std::filesystem::path m_folder;
    void takeOtherThreadsMessages();

    std::vector<std::string> m_messages;
    std::mutex m_otherThreadsLock;
    std::vector<std::string> m_otherThreadsMessages;
    std::thread::id m_testThread;
    Quelm::PTTYCallback* m_previousTTY = nullptr;
    std::unique_ptr<NullRenderDevice> m_device = std::make_unique<NullRenderDevice>();
    std::unique_ptr<KitScreen> m_screen;
    std::string m_effectsDir;
    AssetArchive m_archive;
    GMKDataManager m_data;
    GameConfig m_config;
    ClusterManager m_clusters;
    FrameScratch m_scratch;
    DrawLog m_draws;
    RenderTargetStack m_stack{m_draws, nullptr};
    KitFrameHost m_host;
    GameFrame m_frame{m_host, m_stack, m_draws};
    std::unique_ptr<KitWorld> m_world;
    std::unique_ptr<HandlerTable> m_handlers;
    std::unique_ptr<gml::GMLRandomScript> m_random;
    SoundManager* m_sound = nullptr; // the program's one manager, lent to this world
    std::unique_ptr<KitSoundLog> m_soundLog;
    std::unique_ptr<KitFiles> m_files;
    std::unique_ptr<KitPad> m_pad;
    std::unique_ptr<LocalizationTable> m_texts;
    std::vector<std::string> m_fakedStubs;
    // The pools' use when the world was built: a leak from an earlier test is not this test's.
    int32_t m_recordsBefore = 0;
    int32_t m_bodiesBefore = 0;
    bool m_built = false;
    bool m_ended = false;
};

} // namespace kit
