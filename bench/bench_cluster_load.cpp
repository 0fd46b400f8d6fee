// Loading a large cluster (tens of MB, written by our writer) against reading the same file into memory with
// fread, timed in the same run, and the memory a load holds at its peak against the file's size. Two clusters:
// one of few pointers, and one of a million pointer fix-ups (BM_MillionPointerClusterLoadAgainstFread).
//
// Time: each iteration reads the file with fread into a fresh buffer and loads the cluster, each timed alone;
// the counters give both means and load/fread, and load/fread_cpu the same of the thread's CPU time. Two
// inputs: a memory reader over the file already in memory (how the game hands clusters over; its fread is not
// counted in the load) and a file stream (the load reads the file itself). Destroying the loaded cluster is not
// timed.
//
// Memory: a forked child loads once and reports its peak resident set growth: VmHWM after the load less VmRSS
// before it (/proc/self/status). A forked process starts with its high-water mark at its current resident set,
// so the growth is the load's own peak, whatever the parent held before. With the memory reader the file buffer
// is resident before the load and not counted; with the file stream everything the load reads is counted.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/core/io/PStreamFile.h"
#include "engine/core/io/PStreamMemory.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PSerialization;

namespace {

// Plain objects, array data, and linked nodes, each pointing at the next (one pointer fix-up each).
struct ClusterShape {
    const char* m_name;
    uint32_t m_nodes;
    uint32_t m_samples;
    uint32_t m_holders; // each with an array of floats
    uint32_t m_floatsPerHolder;
};

// About 100 MB with few pointers; about 90 MB of which a million pointer fix-ups, where the decoded fix-up table
// weighs on the load's time and peak memory.
constexpr ClusterShape kFewPointers{"few", 40000, 2000000, 4, 4000000};
constexpr ClusterShape kMillionPointers{"million", 1000000, 1000000, 1, 4000000};

struct ClusterFile {
    std::string m_path;
    size_t m_size = 0;
};

ClusterFile writeClusterFile(const ClusterShape& shape)
{
    registerClusterTestClasses();
    PUtilitySerialization().initialize();
    std::vector<uint8_t> bytes;
    {
        std::vector<PClusterTestNode> nodes(shape.m_nodes);
        std::vector<PClusterTestSample> samples(shape.m_samples);
        std::vector<PClusterTestHolder> holders(shape.m_holders);
        ClusterTool::ClusterWriter writer;
        for (uint32_t i = 0; i < shape.m_nodes; ++i) {
            nodes[i].m_value = int32_t(i);
            nodes[i].m_next = &nodes[(i + 1) % shape.m_nodes];
            writer.addObject(*getTypeDescriptor<PClusterTestNode>(), reflectedFromObject(&nodes[i]));
        }
        for (uint32_t i = 0; i < shape.m_samples; ++i) {
            samples[i].m_count = int32_t(i);
            writer.addObject(*getTypeDescriptor<PClusterTestSample>(), reflectedFromObject(&samples[i]));
        }
        for (PClusterTestHolder& holder : holders) {
            float* values = PArray<float>::allocateBlock(shape.m_floatsPerHolder);
            for (uint32_t k = 0; k < shape.m_floatsPerHolder; ++k)
                values[k] = float(k);
            holder.m_samples.adoptOwned(values, shape.m_floatsPerHolder);
            writer.addObject(*getTypeDescriptor<PClusterTestHolder>(), reflectedFromObject(&holder));
        }
        bytes = writer.write();
        if (bytes.empty()) {
            std::fprintf(stderr, "bench_cluster_load: writing failed: %s\n", writer.getError().c_str());
            std::exit(1);
        }
    }
    ClusterFile out;
    const char* folder = std::getenv("TMPDIR");
    out.m_path = std::string(folder ? folder : "/tmp") + "/bench_cluster_load_" + std::to_string(getpid()) + "_" +
                 shape.m_name + ".quelm";
    FILE* f = std::fopen(out.m_path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "bench_cluster_load: cannot write %s\n", out.m_path.c_str());
        std::exit(1);
    }
    out.m_size = bytes.size();
    return out;
}

// Each shape is written once per run into the temporary folder and removed at exit.
const ClusterFile& clusterFile(const ClusterShape& shape)
{
    static std::vector<std::pair<const ClusterShape*, ClusterFile>> written;
    for (const auto& [known, file] : written)
        if (known == &shape)
            return file;
    if (written.empty())
        std::atexit([] {
            for (const auto& entry : written)
                std::remove(entry.second.m_path.c_str());
        });
    written.reserve(2);
    written.emplace_back(&shape, writeClusterFile(shape));
    return written.back().second;
}

// The whole file in a fresh buffer, as a game reads a cluster before loading it.
uint8_t* freadFile(const ClusterFile& file)
{
    FILE* f = std::fopen(file.m_path.c_str(), "rb");
    auto* buffer = static_cast<uint8_t*>(std::malloc(file.m_size));
    if (!f || !buffer || std::fread(buffer, 1, file.m_size, f) != file.m_size) {
        std::fprintf(stderr, "bench_cluster_load: cannot read %s\n", file.m_path.c_str());
        std::exit(1);
    }
    std::fclose(f);
    return buffer;
}

enum class Input { Memory, File };

PResult loadOnce(const ClusterFile& file, const uint8_t* buffer, Input input, PCluster& cluster)
{
    if (input == Input::Memory) {
        PStreamReaderMemory reader(buffer, uint32_t(file.m_size));
        return PBinary::loadCluster(reader, cluster);
    }
    PStreamReaderFile reader(file.m_path.c_str());
    return PBinary::loadCluster(reader, cluster);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The calling thread's CPU time (user and system, page faults included), which waiting for a core does not add
// to: steadier than the wall time while other work loads every core.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

long statusKilobytes(const char* field)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long value = -1;
    size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            value = std::strtol(line + length + 1, nullptr, 10);
    std::fclose(f);
    return value;
}

// Peak resident growth of one load in a forked child, in bytes; -1 when it cannot be measured.
double peakGrowthOfLoad(const ClusterFile& file, const uint8_t* buffer, Input input)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        long before = statusKilobytes("VmRSS");
        long result;
        {
            PCluster cluster;
            result = loadOnce(file, buffer, input, cluster) == PRESULT_OK ? statusKilobytes("VmHWM") - before : -1;
        }
        double growth = result < 0 || before < 0 ? -1.0 : double(result) * 1024.0;
        ssize_t written = write(fds[1], &growth, sizeof growth);
        _exit(written == sizeof growth ? 0 : 1);
    }
    close(fds[1]);
    double growth = -1;
    if (child < 0 || read(fds[0], &growth, sizeof growth) != sizeof growth)
        growth = -1;
    close(fds[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return growth;
}

void loadAgainstFread(benchmark::State& state, const ClusterShape& shape)
{
    const Input input = Input(state.range(0));
    const ClusterFile& file = clusterFile(shape);
    uint8_t* resident = freadFile(file); // the memory reader's input, read once
    double freadSeconds = 0, loadSeconds = 0, freadCpu = 0, loadCpu = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double cpu = threadCpuSeconds();
        uint8_t* buffer = freadFile(file);
        benchmark::DoNotOptimize(buffer);
        std::free(buffer);
        freadCpu += threadCpuSeconds() - cpu;
        freadSeconds += secondsSince(start);

        auto* cluster = new PCluster;
        start = std::chrono::steady_clock::now();
        cpu = threadCpuSeconds();
        PResult result = loadOnce(file, resident, input, *cluster);
        loadCpu += threadCpuSeconds() - cpu;
        double seconds = secondsSince(start);
        loadSeconds += seconds;
        delete cluster;
        if (result != PRESULT_OK) {
            state.SkipWithError("the cluster did not load");
            break;
        }
        state.SetIterationTime(seconds);
    }
    double iterations = double(state.iterations());
    state.counters["file_MB"] = double(file.m_size) / 1e6;
    state.counters["fread_ms"] = freadSeconds / iterations * 1e3;
    state.counters["load_ms"] = loadSeconds / iterations * 1e3;
    state.counters["load/fread"] = loadSeconds / freadSeconds;
    state.counters["load/fread_cpu"] = loadCpu / freadCpu;
    state.counters["peak/file"] = peakGrowthOfLoad(file, resident, input) / double(file.m_size);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.m_size));
    state.SetLabel(input == Input::Memory ? "memory reader" : "file stream");
    std::free(resident);
}

void BM_ClusterLoadAgainstFread(benchmark::State& state) { loadAgainstFread(state, kFewPointers); }
BENCHMARK(BM_ClusterLoadAgainstFread)
    ->ArgName("file_stream")
    ->Arg(int(Input::Memory))
    ->Arg(int(Input::File))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_MillionPointerClusterLoadAgainstFread(benchmark::State& state) { loadAgainstFread(state, kMillionPointers); }
BENCHMARK(BM_MillionPointerClusterLoadAgainstFread)
    ->ArgName("file_stream")
    ->Arg(int(Input::Memory))
    ->Arg(int(Input::File))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace
