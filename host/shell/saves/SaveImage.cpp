#include "host/shell/saves/SaveImage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/base/PTTYCallback.h"
#include "host/shell/files/MemoryStream.h"
#include "host/shell/files/MemoryStreamReader.h"
#include "host/shell/files/MemoryStreamWriter.h"
#include "host/shell/saves/SaveImageSink.h"
#include "host/shell/files/VirtualFileStore.h"
#include "host/shell/saves/SaveDevice.h"
#include "engine/core/io/PStreamFile.h"

namespace {

// The loose files of older versions, in the order they are taken over.
constexpr const char* kLooseFiles[] = {"xbox",   "achievements.dat", "saves.dat", "exposed.lvl",
                                       "volume.dat", "keyboard.dat",  "stats.sav", "skip"};

uint32_t firstWord(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void migrate(FILE* disk, const char* name, VirtualFileStore& store)
{
    struct stat info;
    if (::fstat(::fileno(disk), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::printf("Unable to get status of %s\n", name);
        return;
    }
    // Mended: a loose file that could never fit in the save image is not taken over whole into memory.
    if (info.st_size > SaveImage::kStoreImageSize) {
        Quelm::ttyPrintf(Quelm::PTTY_WARNING, "Not migrating %s: %lld bytes do not fit in the save image\n", name,
                         static_cast<long long>(info.st_size));
        return;
    }
    std::printf("Migrating %s\n", name);
    VirtualFile* file = store.Create(name);
    size_t size = size_t(info.st_size);
    if (!file || !file->Reserve(size))
        return;
    size_t got = size == 0 ? 0 : std::fread(file->GetData() + file->GetPosition(), 1, size, disk);
    file->Advance(int32_t(got));
}

} // namespace

SaveImage::SaveImage() : m_bytes(new uint8_t[kSize]()) { Reset(); }

void SaveImage::Reset()
{
    m_bytes[0] = 1;
    const uint32_t end = VirtualFileStore::kEndMarker;
    for (int i = 0; i < 4; ++i)
        m_bytes[1 + i] = uint8_t(end >> (8 * i));
}

void SaveImage::Clear() { std::memset(m_bytes.get(), 0, kSize); }

SaveImage::LoadResult SaveImage::LoadStore(const uint8_t* deviceBuffer)
{
    std::memcpy(m_bytes.get(), deviceBuffer, kSize);
    const uint8_t flag = m_bytes[0];
    const uint8_t* image = m_bytes.get() + 1;
    const uint32_t first = firstWord(image);
    // The placeholder's form: nothing but zeros up to the unused region.
    auto allZeros = [image] { return std::all_of(image, image + kStoreImageSize, [](uint8_t b) { return b == 0; }); };
    // Mended: only the placeholder itself or an empty image is a first run; a flag of 0 over files (one damaged
    // byte) would otherwise clear the store and overwrite them.
    if (flag == 0)
        return first == VirtualFileStore::kEndMarker || allZeros() ? LoadResult::Placeholder : LoadResult::Damaged;
    if (flag != 1)
        return LoadResult::Damaged;
    // Mended: a leading 0 word reads as the empty store, whatever follows it. Over anything but zeros the image
    // was damaged, and loading it as empty would let the next commit overwrite the files behind it.
    if (first == 0 && !allZeros())
        return LoadResult::Damaged;
    VirtualFileStore* store = GetVirtualFileStore();
    if (!store)
        return LoadResult::Damaged;
    // The store reads from a copy, so the image stays as it was read.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[kStoreImageSize]);
    std::memcpy(copy.get(), m_bytes.get() + 1, kStoreImageSize);
    MemoryStream stream(copy.get(), kStoreImageSize, false);
    MemoryStreamReader in(&stream);
    return store->Load(in) == VirtualFileStore::kDamagedImage ? LoadResult::Damaged : LoadResult::Loaded;
}

bool SaveImage::Commit(SaveImageSink& device)
{
    VirtualFileStore* store = GetVirtualFileStore();
    if (!store)
        return false;
    MemoryStream stream(kStoreImageSize);
    MemoryStreamWriter out(&stream);
    // Mended: a store too large for the image would be cut short; the last good image is kept instead.
    if (!store->Serialise(out)) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Save not committed: the game's files need more than %d bytes\n",
                         kStoreImageSize);
        return false;
    }
    out.Finish();
    std::memcpy(m_bytes.get() + 1, stream.GetData(), size_t(stream.GetSize()));
    device.RequestWrite(m_bytes.get(), kSize);
    return true;
}

bool SaveImage::MarkValidAndCommit(SaveImageSink& device)
{
    m_bytes[0] = 1;
    return Commit(device);
}

bool SaveImage::CommitIfStarted(SaveImageSink& device, bool splashFinished)
{
    return splashFinished && Commit(device);
}

void SaveImage::MigrateLooseFiles(const std::string& workingFolder)
{
    VirtualFileStore* store = GetVirtualFileStore();
    if (!store)
        return;
    store->Clear();
    for (const char* name : kLooseFiles) {
        const std::string path = workingFolder.empty() ? std::string(name) : workingFolder + "/" + name;
        // Only a regular file: the open of a FIFO in its place would wait for a writer.
        Quelm::PResult opened = Quelm::PRESULT_OK;
        const int handle = Quelm::PSerialization::openRegularForReading(path.c_str(), opened);
        FILE* disk = handle >= 0 ? ::fdopen(handle, "rb") : nullptr;
        if (!disk) {
            if (handle >= 0)
                ::close(handle);
            std::printf(opened == Quelm::PRESULT_WRONG_TYPE ? "Unable to get status of %s\n" : "%s not found\n",
                        name);
            continue;
        }
        const bool wasSaves = std::strcmp(name, "saves.dat") == 0;
        migrate(disk, name, *store);
        // The marker that tells the game its old saves were taken over.
        if (wasSaves && store->Exists(name))
            store->Create("importedsave.dat");
        std::fclose(disk);
    }
    std::fflush(stdout);
}
