// The debug log's rewrite for every engine message, in a burst as a pool that refuses instance after instance
// sends them (two messages of one length in turn, and two of different lengths), against the bare write of the
// same bytes into a file kept open, and against the file truncated, written and closed for each message.
// Goals (CPU time): a message of the length of the one before within 5x the bare write, one of another length
// (the file is then cut) within 10x; the truncating rewrite took some 50x in CPU time and twice that in wall time
// on this machine's disk.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/shell/system/DebugLog.h"

namespace fs = std::filesystem;

namespace {

const char* const kSameLength[2] = {
    "GML pool \"instance bodies\" exhausted: the instance of object 78 is not created\n",
    "GML pool \"instance bodies\" exhausted: the instance of object 85 is not created\n",
};
const char* const kOtherLengths[2] = {
    "GML pool \"instance bodies\" exhausted: the instance of object 14 is not created\n",
    "GML pool \"instance bodies\" exhausted: the instance of object 211 is not created\n",
};

// A per-user folder of the run's own, on the disk the temporary folder is on; gone when the run ends.
struct RunFolder {
    RunFolder() : path(fs::temp_directory_path() / ("tarvock_debug_log_" + std::to_string(getpid())))
    {
        fs::create_directories(path);
        setenv("TARVOCK_USER_DIR", path.c_str(), 1);
    }
    ~RunFolder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

const fs::path& Folder()
{
    static const RunFolder folder;
    return folder.path;
}

void BM_DebugLogSameLength(benchmark::State& state)
{
    Folder();
    size_t i = 0;
    for (auto _ : state)
        ReplaceDebugLog(kSameLength[i++ & 1]);
}
BENCHMARK(BM_DebugLogSameLength);

void BM_DebugLogOtherLengths(benchmark::State& state)
{
    Folder();
    size_t i = 0;
    for (auto _ : state)
        ReplaceDebugLog(kOtherLengths[i++ & 1]);
}
BENCHMARK(BM_DebugLogOtherLengths);

void BM_BareWrite(benchmark::State& state)
{
    const int file = open((Folder() / "bare.log").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    size_t i = 0;
    for (auto _ : state) {
        const char* text = kSameLength[i++ & 1];
        benchmark::DoNotOptimize(pwrite(file, text, std::strlen(text), 0));
    }
    close(file);
}
BENCHMARK(BM_BareWrite);

void BM_TruncateWriteClose(benchmark::State& state)
{
    const std::string path = (Folder() / "truncated.log").string();
    size_t i = 0;
    for (auto _ : state) {
        const char* text = kSameLength[i++ & 1];
        if (FILE* file = std::fopen(path.c_str(), "w+")) {
            std::fwrite(text, 1, std::strlen(text), file);
            std::fclose(file);
        }
    }
}
BENCHMARK(BM_TruncateWriteClose);

} // namespace
