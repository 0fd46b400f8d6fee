#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/shell/files/VirtualFile.h"

class MemoryStreamReader;
class MemoryStreamWriter;

// Every file the game writes and reads by name, in memory. The save image keeps the store as its store image:
// records of (int32 name length, name, int32 size, bytes) in name order, then int32 0xDEADBEEF.
class VirtualFileStore {
public:
    static constexpr uint32_t kEndMarker = 0xDEADBEEF;
    // What Load gives for an image it cannot read whole; the store is then as it was.
    static constexpr int32_t kDamagedImage = -1;
    // The whole-game checkpoint, kept in one fixed block so that it never goes through the heap.
    static constexpr const char* kCheckpointName = "tempsave.sav";
    static constexpr int32_t kCheckpointCapacity = 0x200000;
    // A marker file that lives only until the program ends.
    static constexpr const char* kSkipName = "skip";

    // Names compare as plain unsigned bytes ("Skip" < "a" < "b", a prefix first): the order of the image.
    struct ByteOrder {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using FileMap = std::map<std::string, std::unique_ptr<VirtualFile>, ByteOrder>;

    VirtualFileStore() = default;
    VirtualFileStore(const VirtualFileStore&) = delete;
    VirtualFileStore& operator=(const VirtualFileStore&) = delete;
    ~VirtualFileStore() { Clear(); }

    bool Exists(std::string_view name) const;
    // The file opened for writing (null for an empty name, which no image could hold): an existing one is truncated (its buffer and old bytes stay), a new one is
    // empty, except the checkpoint, which starts as its whole zero-filled block.
    VirtualFile* Create(std::string_view name);
    // The file at position 0, or null (and nothing added) for a name the store does not hold.
    VirtualFile* OpenForRead(std::string_view name);
    void Delete(std::string_view name);
    void Clear();

    // Writes the store image; the checkpoint, "skip" and a file with an empty name are never in it. False when the stream cannot take it
    // all (the stream is then marked failed).
    bool Serialise(MemoryStreamWriter& out) const;
    // Replaces the store by the image: 0 for an image that begins with 0 (an empty store), kEndMarker after the
    // end marker. The new files are read in full first; an image that ends early or holds a length its bytes
    // cannot cover leaves the store untouched, marks the reader failed and gives kDamagedImage. A record without a
    // name is skipped with a message; of two records of one name the later one stays.
    int32_t Load(MemoryStreamReader& in);

    const FileMap& GetFiles() const { return m_files; }

    // Told before files leave the store, so that whatever holds one open lets go of it while it still lives: the
    // file for a delete, null for every file (a clear, a load that replaces the files, the store's end).
    using ReleaseHook = std::function<void(const VirtualFile* file)>;
    void SetReleaseHook(ReleaseHook hook) { m_releaseHook = std::move(hook); }

private:
    void releasing(const VirtualFile* file) const
    {
        if (m_releaseHook)
            m_releaseHook(file);
    }

    FileMap m_files;
    ReleaseHook m_releaseHook;
};

// The one store of the program, made and destroyed with the text-file slots; null outside their life.
VirtualFileStore* GetVirtualFileStore();
void CreateVirtualFileStore();
void DestroyVirtualFileStore();
