// The whole game frame of the demo level, run by the program's own application in a real window and context
// (SDL_VIDEODRIVER=offscreen for a machine without a display): the room's views with their draw passes and
// submission, alarms, step, collisions, input and flushes. The level is crowded before every measured frame, out
// of the timing: its enemies up to 200 (the placed kinds, three walkers to one of the other kind, on free floor
// cells), 50 of the player's bullets in flight across the room in every direction, and 500 decals and corpses:
// the gore, debris and corpses the kills leave, topped up with corpses to 100 and two kinds of gradient decal.
// TARVOCK_CROWD_SCALE=2 (any positive factor) multiplies these counts; the counters "instances", "main_ms" and
// "main_us_per_instance" give the crowd that was measured and the main thread's cost of a frame and of each of
// its instances, so that crowds of different scales compare.
// What the frame killed or destroyed is made again for the next one, the player too (where the crowd fights him:
// it shoots him within a second, and a level whose player is dead has nobody to chase or shoot at); litter beyond the
// 500 (the oldest first) and dropped weapons beyond ten are taken away. The counter "player_alive" is the share
// of measured frames that began with a living player.
//
// Goal: the main thread's work of one frame (simulation and submission) within a tenth of the 16.7 ms frame on
// one core, stated beside the same frame of the level's room emptied of every instance, measured in the same run
// (counter "crowded_to_empty": the ratio of the two main-thread CPU times; "share_of_16.7ms": a frame's main-thread
// CPU time over the frame's period, the goal 0.1). The render thread's execution is measured apart: before each
// measured frame the render thread has run everything queued, so the main thread never waits for it; the wait for
// it to run the frame just submitted, and the CPU time of the other threads during the frame and that wait, are
// the counters "render_ms" and "others_cpu_ms".
// The main thread runs alone on one core (the last of those the program may use; `taskset` picks the set), the
// program's other threads (the render thread, the workers) on the others: the main thread neither moves between
// cores nor shares its core's caches with the render thread, whose execution is measured apart. With every thread
// on that one core (TARVOCK_BENCH_ONE_CORE=1) the render thread's execution interleaves with the frame (it is then
// in "others_cpu_ms") and evicts the main thread's working set; TARVOCK_BENCH_ALL_CORES=1 lets every thread spread,
// and the main thread's time then varied more with the machine's load and core layout.
// The frame limiter sees a clock that moves on by a fixed step each time it is read, so it never sleeps; nothing
// in the game reads that clock.
// The GL driver takes every call and draws nothing (GALLIUM_NOOP=1, unless the environment sets it): on a machine
// without a GPU the software rasterizer draws on every other core while the main thread runs and slows the main
// thread by a quarter or more (on 8 cores, same binary, rounds taken in turn), which is the rasterizer's cost, not
// the game's. The render thread still makes every GL call, so "render_ms" is its execution without the pixels;
// GALLIUM_NOOP=0 measures with them.

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/PEngine.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/framework/PApplicationInputDevices.h"
#include "engine/framework/PFrameworkClasses.h"
#include "engine/framework/PInputSemanticRegistration.h"
#include "engine/framework/PWindow.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/rendering/PRenderingClasses.h"
#include "game/tables/ResourceRefTables.h"
#include "gml/builtins/world/GMLRooms.h"
#include "game/scripts/game_flow/GameScriptHooks.h"
#include "game/tables/GameTexts.h"
#include "tools/demo/DemoPackWriter.h"
#include "game/tables/ProgramTableHooks.h"
#include "game/tables/RoomCreationCode.h"
#include "game/tables/events/ProgramEventTables.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLVarHandle.h"
#include "host/shell/app/Application.h"
#include "host/world/GameWorld.h"
#include "host/world/WorldDrawing.h"
#include "platform/System.h"
#include "tools/data/ConfigWriter.h"
#include "tools/demo/DemoLevel.h"

namespace fs = std::filesystem;
using namespace Quelm;

namespace {

// The crowd at the demo's scale; TARVOCK_CROWD_SCALE multiplies every count (1 when unset or not a positive
// number), so that the cost per instance can be compared across crowds.
struct Crowd {
    int32_t enemies = 200;
    int32_t bullets = 50;
    int32_t decals = 400;
    int32_t corpses = 100;
};

Crowd ScaledCrowd()
{
    Crowd crowd;
    const char* text = std::getenv("TARVOCK_CROWD_SCALE");
    const double scale = text ? std::atof(text) : 1.0;
    if (!(scale > 0.0))
        return crowd;
    for (int32_t* count : {&crowd.enemies, &crowd.bullets, &crowd.decals, &crowd.corpses})
        *count = int32_t(std::lround(double(*count) * scale));
    return crowd;
}

const Crowd kCrowd = ScaledCrowd();
// Object indices: the level's enemy kinds (the armed one, the patrolling melee one the crowd adds beside it, and the
// melee one at its post), the player's bullet, the corpse, the two gradient decals and the level's player.
constexpr int32_t kWalker = 6;
constexpr int32_t kOtherEnemy = 37;
constexpr int32_t kPostedEnemy = 40;
constexpr int32_t kBullet = 8;
constexpr int32_t kCorpse = 12;
constexpr int32_t kDecalA = 78;
constexpr int32_t kDecalB = 85;
constexpr int32_t kPlayer = 0;
constexpr int32_t kDeadPlayer = 26;
constexpr double kBulletSpeed = 16.0;
// Where the crowd fights the player, moved there from his start: the first room's open floor. The level starts him
// in a walled corner that no enemy sees into, where most of the crowd would have nobody to chase or shoot at.
constexpr double kFightX = 400.0, kFightY = 240.0;
// What kills leave on the floor (corpses, gore, debris, the player's mask pieces) and the two decals: the 500
// decals and corpses.
constexpr std::initializer_list<int32_t> kLitter = {12, 13, 14, 15, 16, 7, 211, 78, 85};
constexpr int32_t kDroppedWeapon = 29;
constexpr size_t kDroppedWeapons = 10;

// The framework reads its clock twice a frame (the time step, the limiter's wait): at a hundredth of a second a
// read, each wait finds its frame late already.
double CountingClock()
{
    static double s_seconds = 0.0;
    return s_seconds += 0.01;
}

double ThreadSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// In the order they were made.
std::vector<gml::GMLObjectInstance*> InstancesOfKinds(std::initializer_list<int32_t> objects)
{
    std::vector<gml::GMLObjectInstance*> found;
    for (gml::GMLObjectInstance* instance : gml::g_allInstances)
        if (std::find(objects.begin(), objects.end(), instance->GetObjectIndex()) != objects.end())
            found.push_back(instance);
    return found;
}

std::vector<gml::GMLObjectInstance*> InstancesOf(int32_t object) { return InstancesOfKinds({object}); }

gml::GMLObjectInstance* Create(int32_t object, double x, double y)
{
    gml::GMLVarHandle result;
    gml::instance_create(result, x, y, gml::GetGMLObject(object));
    return result.GetType() == gml::eGMLVarType_Int ? nullptr : result.ToInstance();
}

// The game program in its window, driven frame by frame as the message loop would when idle.
class DemoProgram {
public:
    DemoProgram()
    {
        MakeWorkFolder();
        Application& application = GetApplication();
        gml::InstallCreationCodeHooks();
        application.SetWorldMaker([](Application& app) -> std::unique_ptr<ApplicationWorld> {
            auto drawing = std::make_unique<WorldDrawing>(app.getRenderer(), *app.GetClusterManager(), nullptr,
                                                          *app.GetFrameScratch(), &app.GetRenderTargetStack());
            drawing->SetQuitFunction([&app](const char*) { app.setQuitRequested(true); });
            return std::make_unique<GameWorld>(&app, std::move(drawing));
        });
        application.SetTablesInstaller([](const GMKDataManager* data, const LocalizationTable* texts) {
            gml::InstallProgramTableHooks(data);
            gml::InstallProgramEventTables();
            gml::InstallGameScriptHooks();
            gml::SetGameTexts(texts);
        });
        PFramework::installInputSemanticRegistration();
        PFramework::installFrameworkClasses();
        PRendering::installRenderingClasses();
        PRendering::installClusterPlatformLoaderGL();
        runStaticRegistrations();
        application.registerClasses();
        // As the program's entry does: one worker per processor.
        if (long processors = sysconf(_SC_NPROCESSORS_ONLN); processors > 1)
            setWorkerThreadCount(uint32_t(processors));
        if (initializeEngine() != PRESULT_OK)
            Fail("the engine did not start");

        std::string error;
        m_system = Platform::createSdlSystem(error);
        if (!m_system)
            Fail(error.c_str());
        const Platform::DisplayMode screen = m_system->desktopMode();
        application.FitWindowToScreen(screen.width, screen.height);
        m_window = std::make_unique<PFramework::PWindow>(*m_system, application.getSettings());
        if (m_window->create("whole frame") != PRESULT_OK ||
            PRendering::PRenderInterface::loadGLExtensions(*m_window->getGLContext()) != PRESULT_OK)
            Fail("no window or GL context");
        application.attachWindow(*m_window);
        m_input = std::make_unique<PFramework::PApplicationInputDevices>(m_system->input(),
                                                                          application.getInputMapper());
        application.setInput(m_input.get());
        static char name[] = "bench_whole_frame";
        static char* argv[] = {name, nullptr};
        if (application.initialize(argv, 1) != PRESULT_OK)
            Fail("the application did not start");
        application.setEngineClock(&CountingClock);

        // Through the start-up screens to the title room, then straight to the level: the menus' way there
        // costs frames and measures nothing more.
        RunUntil([] { return gml::room.ToInt() == 1; }, "the title room");
        gml::room_goto(gml::GetRoomRef(GameTool::DemoLevel::kRoom));
        RunUntil([] { return gml::room.ToInt() == GameTool::DemoLevel::kRoom && !InstancesOf(kPlayer).empty(); },
                 "the level");
        FindFreeCells();
        for (gml::GMLObjectInstance* player : InstancesOf(kPlayer)) {
            player->SetX(m_fightPlace.first);
            player->SetY(m_fightPlace.second);
        }
    }

    void Frame()
    {
        Application& application = GetApplication();
        if (m_input->update() != PRESULT_OK || application.runFrame() != PRESULT_OK)
            Fail("the frame failed");
        m_input->updateMapper();
    }

    void FlushRenderThread() { GetApplication().getRenderer().flushRenderThread(); }

    // Brings the level back to its crowd: a living player, enemies, bullets in flight, decals and corpses.
    void Crowd()
    {
        if (InstancesOf(kPlayer).empty()) {
            for (gml::GMLObjectInstance* body : InstancesOf(kDeadPlayer))
                gml::instance_destroy(gml::GMLVarHandle(body));
            Create(kPlayer, m_fightPlace.first, m_fightPlace.second);
        }
        int32_t enemies = int32_t(InstancesOfKinds({kWalker, kOtherEnemy, kPostedEnemy}).size());
        for (; enemies < kCrowd.enemies; ++enemies) {
            const auto [x, y] = FreeCell();
            Create(enemies % 4 == 3 ? kOtherEnemy : kWalker, x, y);
        }
        for (size_t bullets = InstancesOf(kBullet).size(); bullets < size_t(kCrowd.bullets); ++bullets) {
            const auto [x, y] = FreeCell();
            if (gml::GMLObjectInstance* bullet = Create(kBullet, x, y)) {
                bullet->SetDirection(double(m_random() % 360));
                bullet->SetSpeed(kBulletSpeed);
            }
        }
        // The gore and corpses that the frame's kills left count among the 500; the oldest of them beyond it go,
        // and so do weapons that dropped beyond a few.
        std::vector<gml::GMLObjectInstance*> litter = InstancesOfKinds(kLitter);
        const size_t keep = std::min(litter.size(), size_t(kCrowd.decals + kCrowd.corpses));
        for (size_t i = 0; i + keep < litter.size(); ++i)
            gml::instance_destroy(gml::GMLVarHandle(litter[i]));
        const std::vector<gml::GMLObjectInstance*> weapons = InstancesOf(kDroppedWeapon);
        for (size_t i = 0; i + kDroppedWeapons < weapons.size(); ++i)
            gml::instance_destroy(gml::GMLVarHandle(weapons[i]));
        size_t corpses = InstancesOf(kCorpse).size();
        for (size_t total = keep; total < size_t(kCrowd.decals + kCrowd.corpses); ++total) {
            const auto [x, y] = FreeCell();
            const int32_t object = corpses < size_t(kCrowd.corpses) ? kCorpse : total % 2 ? kDecalB : kDecalA;
            corpses += object == kCorpse;
            Create(object, x, y);
        }
        gml::instance_destroy_flush();
    }

    // Every instance of the room destroyed: the same room, views, tiles and backgrounds with nothing in it.
    void Empty()
    {
        const std::vector<gml::GMLObjectInstance*> all(gml::g_allInstances.begin(), gml::g_allInstances.end());
        for (gml::GMLObjectInstance* instance : all)
            gml::instance_destroy(gml::GMLVarHandle(instance));
        gml::instance_destroy_flush();
    }

    // As the message loop's end does: the application's shut-down, the window, the engine.
    void Stop()
    {
        Application& application = GetApplication();
        application.terminate();
        m_window->destroy();
        application.setInput(nullptr);
        terminateEngine();
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(m_folder, ignored);
    }

    size_t InstanceCount() const { return gml::g_allInstances.size(); }

private:
    [[noreturn]] static void Fail(const char* what)
    {
        std::fprintf(stderr, "bench_whole_frame: %s\n", what);
        std::exit(1);
    }

    // The demo pack the build wrote, and a windowed settings file, in a folder of this run.
    void MakeWorkFolder()
    {
        const fs::path folder = fs::temp_directory_path() / ("tarvock_whole_frame_" + std::to_string(getpid()));
        m_folder = folder;
        const fs::path work = folder / "work";
        const fs::path user = folder / "user";
        fs::create_directories(work);
        fs::create_directories(user);
        fs::copy_file(fs::path(TARVOCK_DEMO_DIR) / Application::kArchiveFile, work / Application::kArchiveFile,
                      fs::copy_options::overwrite_existing);
        for (const char* track : GameTool::DemoPackWriter::kTracks)
            fs::copy_file(fs::path(TARVOCK_DEMO_DIR) / (std::string(track) + ".ogg"),
                          work / (std::string(track) + ".ogg"), fs::copy_options::overwrite_existing);
        ConfigValues values;
        values.width = 1280;
        values.height = 720;
        const std::vector<uint8_t> config = WriteConfigBinary(values);
        std::ofstream(user / Application::kSettingsFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(config.data()), std::streamsize(config.size()));
        setenv("TARVOCK_USER_DIR", user.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("GALLIUM_NOOP", "1", 0);
        if (chdir(work.c_str()) != 0)
            Fail("no work folder");
    }

    template <typename Done>
    void RunUntil(Done done, const char* what)
    {
        // Bounded by time, not frames: frames that draw nothing pass faster than the loading thread loads.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done())
                return;
            Frame();
        }
        std::fprintf(stderr, "bench_whole_frame: %s was not reached\n", what);
        std::exit(1);
    }

    // The level's floor cells that its placed walls, glass, windows and door leave free, away from where the crowd
    // fights the player so that it does not sit on him.
    void FindFreeCells()
    {
        using namespace GameTool::DemoLevel;
        std::set<std::pair<int32_t, int32_t>> blocked;
        for (const RoomInstance& placed : Room().instances) {
            const int32_t o = placed.objectIndex;
            if (o == 3 || o == 39 || o == 55 || o == 31)
                blocked.insert({placed.x / kCell, placed.y / kCell});
        }
        m_fightPlace = {kFightX, kFightY};
        const int32_t px = int32_t(kFightX) / kCell;
        const int32_t py = int32_t(kFightY) / kCell;
        for (int32_t row = 1; row + 1 < kHeight / kCell; ++row)
            for (int32_t column = 1; column + 1 < kWidth / kCell; ++column)
                if (!blocked.count({column, row}) && std::abs(column - px) + std::abs(row - py) > 4)
                    m_free.push_back({column * kCell + kCell / 2, row * kCell + kCell / 2});
    }

    std::pair<double, double> FreeCell()
    {
        const auto [x, y] = m_free[m_random() % m_free.size()];
        // Within the cell, so that two on one cell do not lie exactly on each other.
        return {double(x) + double(m_random() % 9) - 4.0, double(y) + double(m_random() % 9) - 4.0};
    }

    std::unique_ptr<Platform::System> m_system;
    std::unique_ptr<PFramework::PWindow> m_window;
    std::unique_ptr<PFramework::PApplicationInputDevices> m_input;
    fs::path m_folder;
    std::vector<std::pair<int32_t, int32_t>> m_free;
    std::pair<double, double> m_fightPlace;
    std::mt19937 m_random{113};
};

// Before any thread of the program starts (a thread takes its creator's set): the main thread on every core but
// the last it may use, so that the threads it makes run there; once the program has started, the main thread
// moves to that last core alone. With one core, or TARVOCK_BENCH_ONE_CORE=1, every thread stays on the last core.
int g_mainCore = -1;

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && std::string(value) == "1";
}

void PinThread(const cpu_set_t& cores)
{
    if (sched_setaffinity(0, sizeof cores, &cores) != 0)
        std::perror("bench_whole_frame: sched_setaffinity");
}

void PlaceThreads()
{
    if (IsSet("TARVOCK_BENCH_ALL_CORES"))
        return;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            g_mainCore = cpu;
            break;
        }
    }
    if (g_mainCore < 0)
        return;
    cpu_set_t others = allowed;
    CPU_CLR(g_mainCore, &others);
    if (IsSet("TARVOCK_BENCH_ONE_CORE") || CPU_COUNT(&others) == 0) {
        CPU_ZERO(&others);
        CPU_SET(g_mainCore, &others);
    }
    PinThread(others);
}

void PlaceMainThread()
{
    if (g_mainCore < 0)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(g_mainCore, &one);
    PinThread(one);
}

DemoProgram* g_program = nullptr; // made by the first benchmark that runs, stopped by main

DemoProgram& Program()
{
    if (!g_program) {
        g_program = new DemoProgram();
        PlaceMainThread();
    }
    return *g_program;
}

constexpr double kFrameSeconds = 1.0 / 60.0;
// The crowded frame's main-thread CPU seconds, for the empty room's ratio.
double g_crowdedCpu = 0.0;

// One measured frame per iteration, prepared out of the timing (a fixed count of them: the render thread's wait
// and the crowd's top-up, outside the timing, outweigh an empty frame many times); the render thread's share per frame in counters.
// Returns the main thread's CPU seconds per frame.
double MeasureFrames(benchmark::State& state, DemoProgram& program, bool crowd)
{
    clockid_t mainClock{};
    pthread_getcpuclockid(pthread_self(), &mainClock);
    double renderSeconds = 0.0;
    double othersCpu = 0.0;
    double mainCpu = 0.0;
    std::vector<double> frameCpu;
    frameCpu.reserve(size_t(state.max_iterations));
    size_t instances = 0;
    size_t playerFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (crowd)
            program.Crowd();
        program.FlushRenderThread();
        instances += program.InstanceCount();
        playerFrames += InstancesOf(kPlayer).empty() ? 0 : 1;
        const double processBefore = ThreadSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double mainBefore = ThreadSeconds(mainClock);
        state.ResumeTiming();
        program.Frame();
        state.PauseTiming();
        frameCpu.push_back(ThreadSeconds(mainClock) - mainBefore);
        mainCpu += frameCpu.back();
        const auto flushStart = std::chrono::steady_clock::now();
        program.FlushRenderThread();
        renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - flushStart).count();
        othersCpu += (ThreadSeconds(CLOCK_PROCESS_CPUTIME_ID) - processBefore) - (ThreadSeconds(mainClock) - mainBefore);
        state.ResumeTiming();
    }
    const double frames = double(state.iterations());
    state.counters["render_ms"] = 1000.0 * renderSeconds / frames;
    state.counters["others_cpu_ms"] = 1000.0 * othersCpu / frames;
    state.counters["instances"] = double(instances) / frames;
    state.counters["player_alive"] = double(playerFrames) / frames;
    state.counters["share_of_16.7ms"] = mainCpu / frames / kFrameSeconds;
    state.counters["main_ms"] = 1000.0 * mainCpu / frames;
    // The cost per instance, to compare crowds of other scales (TARVOCK_CROWD_SCALE) with.
    if (instances > 0)
        state.counters["main_us_per_instance"] = 1e6 * mainCpu / double(instances);
    // The frames' spread: a frame that the machine held up (another virtual machine on the core, an interrupt)
    // shows in the mean and the upper tenth, and not in the median frame.
    if (!frameCpu.empty()) {
        std::sort(frameCpu.begin(), frameCpu.end());
        auto share = [&](double quantile) {
            return frameCpu[size_t(quantile * double(frameCpu.size() - 1))] / kFrameSeconds;
        };
        state.counters["frame_p10"] = share(0.1);
        state.counters["frame_p50"] = share(0.5);
        state.counters["frame_p90"] = share(0.9);
    }
    return mainCpu / frames;
}

// Frames of the crowded level run once before the first measured one: the crowd's first seconds make instances
// in pool cells and pages never touched before, a cost the level pays once.
constexpr int32_t kWarmUpFrames = 600;

void BM_DemoLevelCrowdedFrame(benchmark::State& state)
{
    DemoProgram& program = Program();
    static bool s_warm = false;
    for (int32_t frame = 0; !s_warm && frame < kWarmUpFrames; ++frame) {
        program.Crowd();
        program.Frame();
        program.FlushRenderThread();
    }
    s_warm = true;
    g_crowdedCpu = MeasureFrames(state, program, true);
}
BENCHMARK(BM_DemoLevelCrowdedFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// After the crowded level: the level's room emptied, for the ratio.
void BM_EmptyRoomFrame(benchmark::State& state)
{
    DemoProgram& program = Program();
    program.Empty();
    const double emptyCpu = MeasureFrames(state, program, false);
    if (g_crowdedCpu > 0.0 && emptyCpu > 0.0)
        state.counters["crowded_to_empty"] = g_crowdedCpu / emptyCpu;
}
BENCHMARK(BM_EmptyRoomFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

// The program is shut down as its own entry does once the benchmarks ran: the application's parts are statics
// whose destructors would otherwise meet services already gone.
int main(int argc, char** argv)
{
    PlaceThreads();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_program) {
        g_program->Stop();
        delete g_program;
    }
    return 0;
}
