// Races of our own, planted so that ThreadSanitizer must report them under the suppressions it is given. Two are
// with the system libraries that copy our memory: a second thread writes an array of ours while this thread hands
// that array to the library (glBufferData in the GL driver, alBufferData in the sound library; each copy a memcpy
// that the library calls). A suppression that silences a library's calls, or every stack with a frame of the library
// in it, hides these, and with them every upload of ours that another thread still writes. The third destroys a
// condition variable of ours while another thread may still be signalling it: a suppression of the destroy call,
// which the GL driver's own fence races make too, hides it. The last is the sound library's own: a source's volume
// set again and again while the mixer plays it, which the ThreadSanitizer build must not report
// (cmake/SanitizerSoundPropertyHandOver.cpp).
//
//   planted_races_reported <suppressions file>   runs itself once per race under those suppressions; exit 0 when
//                                                each race of ours is reported with both of its sides and the
//                                                library's own run has no report
//   planted_races_reported --race <name>         one race alone, in this process (gl, sound, destroy, mixer)
#include <AL/al.h>
#include <AL/alc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/GLContext.h"
#include "platform/System.h"
#include "platform/Window.h"

extern char** environ;

namespace {

constexpr size_t kSamples = 4096;
constexpr int kCopies = 64;

// The writer's frame, which a report must name: kept out of line so that the stack shows it.
[[gnu::noinline]] void writeUntilStopped(float* samples, std::atomic<bool>& started, const std::atomic<bool>& stop)
{
    float value = 0.0f;
    started.store(true, std::memory_order_release);
    // Plain writes, never ordered with the copies: the stop flag is read relaxed.
    while (!stop.load(std::memory_order_relaxed)) {
        for (size_t i = 0; i < kSamples; ++i)
            samples[i] = value;
        value += 1.0f;
    }
}

// Runs copy over an array of ours kCopies times while a second thread writes the array.
void copyWhileWritten(const std::function<void(const float* samples, size_t bytes)>& copy)
{
    std::vector<float> samples(kSamples);
    std::atomic<bool> started{false};
    std::atomic<bool> stop{false};
    std::thread writer(writeUntilStopped, samples.data(), std::ref(started), std::cref(stop));
    while (!started.load(std::memory_order_acquire))
        std::this_thread::yield();
    for (int i = 0; i < kCopies; ++i)
        copy(samples.data(), kSamples * sizeof(float));
    stop.store(true, std::memory_order_relaxed);
    writer.join();
}

using GLuint = unsigned int;
using GLenum = unsigned int;
using GenBuffers = void (*)(int, GLuint*);
using BindBuffer = void (*)(GLenum, GLuint);
using BufferData = void (*)(GLenum, std::ptrdiff_t, const void*, GLenum);
using DeleteBuffers = void (*)(int, const GLuint*);
using Finish = void (*)();
constexpr GLenum kArrayBuffer = 0x8892; // GL_ARRAY_BUFFER
constexpr GLenum kStreamDraw = 0x88E0;  // GL_STREAM_DRAW

// glBufferData from the context's thread, on SDL's offscreen window.
int raceTheGLDriver()
{
    std::string error;
    std::unique_ptr<Platform::System> system = Platform::createSdlSystem(error);
    if (!system) {
        std::fprintf(stderr, "SDL video: %s\n", error.c_str());
        return 2;
    }
    Platform::WindowDesc desc;
    desc.title = "library copy race";
    desc.width = 64;
    desc.height = 64;
    std::unique_ptr<Platform::Window> window = system->createWindow(desc, error);
    std::unique_ptr<Platform::GLContext> context = window ? window->createGLContext(error) : nullptr;
    if (!context || !context->makeCurrent()) {
        std::fprintf(stderr, "No GL context: %s\n", error.c_str());
        return 2;
    }
    const auto genBuffers = reinterpret_cast<GenBuffers>(context->getProcAddress("glGenBuffers"));
    const auto bindBuffer = reinterpret_cast<BindBuffer>(context->getProcAddress("glBindBuffer"));
    const auto bufferData = reinterpret_cast<BufferData>(context->getProcAddress("glBufferData"));
    const auto deleteBuffers = reinterpret_cast<DeleteBuffers>(context->getProcAddress("glDeleteBuffers"));
    const auto finish = reinterpret_cast<Finish>(context->getProcAddress("glFinish"));
    if (!genBuffers || !bindBuffer || !bufferData || !deleteBuffers || !finish) {
        std::fprintf(stderr, "The driver lacks buffer objects\n");
        return 2;
    }
    GLuint buffer = 0;
    genBuffers(1, &buffer);
    bindBuffer(kArrayBuffer, buffer);
    copyWhileWritten([&](const float* samples, size_t bytes) {
        bufferData(kArrayBuffer, static_cast<std::ptrdiff_t>(bytes), samples, kStreamDraw);
    });
    finish();
    deleteBuffers(1, &buffer);
    context->release();
    return 0;
}

// alBufferData on OpenAL Soft's null output (its mixer thread running), as the music's decode thread does.
int raceTheSoundLibrary()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        std::fprintf(stderr, "No sound output\n");
        return 2;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    copyWhileWritten([&](const float* samples, size_t bytes) {
        alBufferData(buffer, AL_FORMAT_MONO16, samples, static_cast<ALsizei>(bytes), 22050);
    });
    const bool copied = alGetError() == AL_NO_ERROR;
    alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    if (!copied) {
        std::fprintf(stderr, "alBufferData failed\n");
        return 2;
    }
    return 0;
}

struct Signalled {
    std::condition_variable wake;
};

[[gnu::noinline]] void signalOnce(Signalled& signalled, std::atomic<bool>& done)
{
    signalled.wake.notify_all();
    done.store(true, std::memory_order_relaxed);
}

// The destroy's frame, which the report must name; the relaxed flag orders nothing.
[[gnu::noinline]] void destroyAfterSignal(Signalled* signalled, const std::atomic<bool>& done)
{
    while (!done.load(std::memory_order_relaxed))
        std::this_thread::yield();
    delete signalled;
}

int raceTheDestroy()
{
    auto* signalled = new Signalled;
    std::atomic<bool> done{false};
    std::thread signaller(signalOnce, std::ref(*signalled), std::ref(done));
    destroyAfterSignal(signalled, done);
    signaller.join();
    return 0;
}

// The sound library's own hand-over: each new volume goes to the mixer in a block allocated here.
int handOverToTheMixer()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        std::fprintf(stderr, "No sound output\n");
        return 2;
    }
    constexpr int kRate = 22050;
    constexpr int kVolumes = 400;
    const std::vector<short> silence(kRate);
    ALuint buffer = 0;
    ALuint source = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, silence.data(), static_cast<ALsizei>(silence.size() * sizeof(short)),
                 kRate);
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, AL_TRUE);
    alSourcePlay(source);
    for (int i = 0; i < kVolumes; ++i) {
        alSourcef(source, AL_GAIN, static_cast<float>(i % 10) / 10.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const bool played = alGetError() == AL_NO_ERROR;
    alSourceStop(source);
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    if (!played) {
        std::fprintf(stderr, "The source did not play\n");
        return 2;
    }
    return 0;
}

struct PlantedRace {
    const char* name;
    const char* writer; // a frame of the writing side; null for a library's own race, which must not be reported
    const char* reader; // a frame (or the module of one) of the reading side
    int (*run)();
};

const PlantedRace kRaces[] = {
    {"gl", "writeUntilStopped", "swrast_dri.so", raceTheGLDriver},
    {"sound", "writeUntilStopped", "libopenal.so.1", raceTheSoundLibrary},
    {"destroy", "destroyAfterSignal", "signalOnce", raceTheDestroy},
    {"mixer", nullptr, nullptr, handOverToTheMixer},
};

// One access of a report: its first line ("Write of size 4 at ... by thread T1:") and its frames.
struct Access {
    std::string heading;
    std::string frames;
};

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The accesses of each data race report in output: the sections whose heading says "of size" (not the location's),
// each up to the next heading of its report.
std::vector<std::vector<Access>> dataRaces(const std::string& output)
{
    std::vector<std::vector<Access>> races;
    bool inRace = false;
    Access* current = nullptr;
    for (size_t start = 0, end; start < output.size(); start = end + 1) {
        end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        if (startsWith(line, "WARNING: ThreadSanitizer: ")) {
            inRace = line.find("data race") != std::string::npos;
            if (inRace)
                races.emplace_back();
            current = nullptr;
        } else if (inRace && startsWith(line, "  ") && !startsWith(line, "   ")) {
            current = nullptr;
            if (line.find(" of size ") != std::string::npos && !startsWith(line, "  Location ")) {
                races.back().push_back({line.substr(2), ""});
                current = &races.back().back();
            }
        } else if (current && startsWith(line, "    #")) {
            current->frames += line + '\n';
        } else if (startsWith(line, "SUMMARY: ")) {
            inRace = false;
            current = nullptr;
        }
    }
    return races;
}

bool isWrite(const Access& access)
{
    return access.heading.find("rite of size") != std::string::npos;
}

// The planted race: the writer's write on one side, the reader's read on the other.
bool isPlantedRace(const std::vector<Access>& accesses, const PlantedRace& race)
{
    for (const Access& write : accesses) {
        if (!isWrite(write) || write.frames.find(race.writer) == std::string::npos)
            continue;
        for (const Access& read : accesses) {
            if (&read != &write && !isWrite(read) && read.frames.find(race.reader) != std::string::npos)
                return true;
        }
    }
    return false;
}

// The first frames of a stack, enough to see where the access was made.
std::string firstFrames(const std::string& frames)
{
    constexpr int kShown = 4;
    size_t end = 0;
    for (int shown = 0; shown < kShown; ++shown) {
        end = frames.find('\n', end);
        if (end == std::string::npos)
            return frames;
        ++end;
    }
    return frames.substr(0, end);
}

// Runs this program with --race name, standard output and error into one pipe; false when it cannot be started.
bool runRace(const char* name, const std::string& suppressions, std::string& output, int& status)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        if (!startsWith(*variable, "TSAN_OPTIONS=") && !startsWith(*variable, "SDL_VIDEODRIVER=") &&
            !startsWith(*variable, "ALSOFT_DRIVERS="))
            environment.emplace_back(*variable);
    }
    environment.push_back("SDL_VIDEODRIVER=offscreen");
    environment.push_back("ALSOFT_DRIVERS=null");
    environment.push_back("TSAN_OPTIONS=suppressions=" + suppressions);
    std::vector<char*> envp;
    for (std::string& text : environment)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string program = "planted_races_reported";
    std::string flag = "--race";
    std::string race = name;
    char* argv[] = {program.data(), flag.data(), race.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    const int failed = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        return false;
    }
    char block[4096];
    for (ssize_t got; (got = read(pipeEnds[0], block, sizeof block)) != 0;) {
        if (got > 0)
            output.append(block, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    waitpid(child, &status, 0);
    return true;
}

// Whether the race is reported under suppressions as it must be (a race of ours with both sides, a library's own
// not at all); says so, with the report's two sides or the run's whole output.
bool asExpected(const PlantedRace& race, const std::string& suppressions)
{
    std::string output;
    int status = 0;
    if (!runRace(race.name, suppressions, output, status)) {
        std::printf("%s: cannot start the race\n", race.name);
        return false;
    }
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!race.writer) {
        if (exitStatus == 0 && output.find("WARNING: ThreadSanitizer") == std::string::npos) {
            std::printf("%s: the library's own race is not reported\n", race.name);
            return true;
        }
        std::printf("%s%s: the library's own race is reported, or the run failed (exit status %d)\n",
                    output.c_str(), race.name, exitStatus);
        return false;
    }
    const std::vector<std::vector<Access>> races = dataRaces(output);
    for (const std::vector<Access>& accesses : races) {
        if (isPlantedRace(accesses, race)) {
            // Without the report's own heading, so that a search of the test log for reports finds none here.
            std::printf("%s: the write in %s racing the read in %s is reported:\n", race.name, race.writer,
                        race.reader);
            for (const Access& access : accesses)
                std::printf("  %s\n%s", access.heading.c_str(), firstFrames(access.frames).c_str());
            return true;
        }
    }
    std::printf("%s%s: the write in %s racing the read in %s is not reported (%zu data race reports, exit status "
                "%d)\n",
                output.c_str(), race.name, race.writer, race.reader, races.size(), exitStatus);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--race") == 0) {
        for (const PlantedRace& race : kRaces) {
            if (std::strcmp(argv[2], race.name) == 0)
                return race.run();
        }
    }
    if (argc != 2 || std::strcmp(argv[1], "--race") == 0) {
        std::fprintf(stderr, "Usage: %s <ThreadSanitizer suppressions file> | --race gl|sound|destroy|mixer\n",
                     argv[0]);
        return 2;
    }
    if (access(argv[1], R_OK) != 0) {
        std::fprintf(stderr, "Cannot read the suppressions file %s\n", argv[1]);
        return 1;
    }
    int missed = 0;
    for (const PlantedRace& race : kRaces)
        missed += asExpected(race, argv[1]) ? 0 : 1;
    if (missed != 0)
        std::printf("%d of %zu planted races not reported as they must be under %s\n", missed, std::size(kRaces),
                    argv[1]);
    return missed == 0 ? 0 : 1;
}
