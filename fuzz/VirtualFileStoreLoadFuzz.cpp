// Feeds arbitrary bytes to the store image reader. A load that fails must leave the store exactly as it was; one
// that succeeds must give a store whose image loads back to the same files and writes the same bytes again.
// The same bytes then go to the achievement progress reader as "achProgress.dat": it must touch nothing but the
// progress of the table's own entries.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/shell/saves/CAchievement.h"
#include "host/shell/files/MemoryStream.h"
#include "host/shell/files/MemoryStreamReader.h"
#include "host/shell/files/MemoryStreamWriter.h"
#include "host/shell/files/TextFile.h"
#include "host/shell/files/TextFileSlots.h"
#include "host/shell/files/VirtualFileStore.h"

namespace {

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "store image fuzz: %s\n", what);
    std::abort();
}

// Every file's name, size, capacity, buffer and owned bytes: a failed load must not touch any of them.
std::string snapshot(const VirtualFileStore& store)
{
    std::string all;
    for (const auto& [name, file] : store.GetFiles()) {
        char header[96];
        std::snprintf(header, sizeof header, "|%zu:%d:%d:%p:", name.size(), file->GetSize(), file->GetCapacity(),
            static_cast<void*>(file->GetData()));
        all += header + name;
        if (file->OwnsData()) // a load never writes into a fixed block; copying its 2 MB would slow every run
            all.append(reinterpret_cast<const char*>(file->GetData()), size_t(file->GetSize()));
    }
    return all;
}

// The names and bytes that an image of the store carries.
std::string savedFiles(const VirtualFileStore& store)
{
    std::string all;
    for (const auto& [name, file] : store.GetFiles()) {
        if (name.empty() || name == VirtualFileStore::kCheckpointName || name == VirtualFileStore::kSkipName)
            continue;
        all += "|" + std::to_string(name.size()) + ":" + name;
        all.append(reinterpret_cast<const char*>(file->GetData()), size_t(file->GetSize()));
    }
    return all;
}

int32_t load(VirtualFileStore& store, std::vector<uint8_t> bytes, bool& failed)
{
    MemoryStream stream(bytes.data(), int32_t(bytes.size()), false);
    MemoryStreamReader in(&stream);
    int32_t result = store.Load(in);
    failed = in.Failed();
    return result;
}

std::vector<uint8_t> image(const VirtualFileStore& store, int32_t capacity)
{
    MemoryStream stream(capacity);
    MemoryStreamWriter out(&stream);
    if (!store.Serialise(out))
        fault("a loaded store does not fit in an image as large as its input");
    out.Finish();
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetSize());
}

// The store before each input: a few files, the checkpoint among them.
void resetStore(VirtualFileStore& store)
{
    store.Clear();
    const char* names[] = {"saves.dat", "skip", "a"};
    for (const char* name : names) {
        VirtualFile* file = store.Create(name);
        if (file->Reserve(3)) {
            std::memcpy(file->GetData(), "old", 3);
            file->Advance(3);
        }
    }
    store.Create(VirtualFileStore::kCheckpointName);
}

void readProgress(TextFileSlots& slots, const uint8_t* data, size_t size)
{
    VirtualFileStore& store = *GetVirtualFileStore();
    store.Clear();
    VirtualFile* file = store.Create(CAchievement::kProgressFile);
    if (!file->Reserve(size))
        return;
    if (size != 0)
        std::memcpy(file->GetData(), data, size);
    file->Advance(int32_t(size));

    CAchievement table;
    table.ParseDefinitions("[ACH_A]\nName=A\n[ACH_B]\nName=B\n[ACH_C]\n");
    table.SetTarget("ACH_A", 5);
    table.SetTarget("ACH_B", 200);
    LoadAchievementProgress(slots, table);
    if (table.GetCount() != 3)
        fault("the progress reader changed the table's size");
    for (int32_t i = 0; i < CAchievement::kMaxEntries; ++i) {
        const CAchievement::Entry& entry = table.GetEntry(i);
        if (i >= 3 && (entry.progress != 0 || entry.unlocked || entry.target != -1))
            fault("the progress reader wrote past the table");
        if (i < 3 && entry.unlocked != (entry.target > 0 && entry.progress >= entry.target))
            fault("an achievement at its target was not unlocked at load, or one below it was");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TextFileSlots s_slots; // makes the one store for the process
    if (size > 0x38000)
        return 0; // larger than the room the save image has for the store
    readProgress(s_slots, data, size);
    VirtualFileStore& store = *GetVirtualFileStore();
    resetStore(store);
    std::string before = snapshot(store);

    bool failed = false;
    int32_t result = load(store, std::vector<uint8_t>(data, data + size), failed);
    if (result == VirtualFileStore::kDamagedImage) {
        if (!failed)
            fault("a damaged image was not reported to the reader");
        if (snapshot(store) != before)
            fault("a failed load changed the store");
        return 0;
    }
    if (failed)
        fault("a load that succeeded marked its reader failed");
    if (result != 0 && result != int32_t(VirtualFileStore::kEndMarker))
        fault("a load gave neither 0 nor the end marker");

    // The image of what was loaded is never larger than the input (repeated and never-saved names drop out),
    // except that an input of a lone 0 length word comes back as the 4-byte end marker.
    std::vector<uint8_t> first = image(store, int32_t(size) + 4);
    std::string loaded = savedFiles(store);
    if (load(store, first, failed) != int32_t(VirtualFileStore::kEndMarker) || failed)
        fault("a written image does not load back");
    if (savedFiles(store) != loaded)
        fault("a written image loads back to other files");
    if (image(store, int32_t(first.size())) != first)
        fault("a written image loads back to different bytes");
    return 0;
}
