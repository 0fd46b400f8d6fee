#include "host/shell/files/VirtualFileStore.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

#include "engine/core/base/PTTYCallback.h"
#include "host/shell/files/MemoryStreamReader.h"
#include "host/shell/files/MemoryStreamWriter.h"

namespace {

VirtualFileStore* g_store = nullptr;

// The checkpoint's storage: static, so a 2 MB game state is never one large heap block.
alignas(16) uint8_t g_checkpointBlock[VirtualFileStore::kCheckpointCapacity];

// Mended: a file with an empty name would lead the image with a 0 length word, which reads as an empty store and
// would lose every other file; it lives only until the program ends, like the checkpoint.
bool neverSaved(std::string_view name)
{
    return name.empty() || name == VirtualFileStore::kCheckpointName || name == VirtualFileStore::kSkipName;
}

} // namespace

bool VirtualFileStore::ByteOrder::operator()(std::string_view a, std::string_view b) const
{
    size_t common = a.size() < b.size() ? a.size() : b.size();
    int order = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common); // memcmp compares unsigned bytes
    return order != 0 ? order < 0 : a.size() < b.size();
}

bool VirtualFileStore::Exists(std::string_view name) const { return m_files.find(name) != m_files.end(); }

VirtualFile* VirtualFileStore::Create(std::string_view name)
{
    // Mended: an empty name is refused; its record would read back as the end of the store.
    if (name.empty())
        return nullptr;
    auto it = m_files.find(name);
    if (it != m_files.end()) {
        it->second->Truncate();
        return it->second.get();
    }
    std::unique_ptr<VirtualFile> file;
    if (name == kCheckpointName) {
        std::memset(g_checkpointBlock, 0, sizeof g_checkpointBlock);
        file.reset(VirtualFile::OverFixedBlock(g_checkpointBlock, kCheckpointCapacity));
    } else {
        file = std::make_unique<VirtualFile>();
    }
    VirtualFile* made = file.get();
    m_files.emplace(std::string(name), std::move(file));
    return made;
}

VirtualFile* VirtualFileStore::OpenForRead(std::string_view name)
{
    auto it = m_files.find(name);
    if (it == m_files.end())
        return nullptr;
    it->second->Rewind();
    return it->second.get();
}

void VirtualFileStore::Delete(std::string_view name)
{
    auto it = m_files.find(name);
    if (it == m_files.end())
        return;
    releasing(it->second.get());
    m_files.erase(it); // the file frees its own buffer and only detaches the checkpoint block
}

void VirtualFileStore::Clear()
{
    releasing(nullptr);
    m_files.clear();
}

bool VirtualFileStore::Serialise(MemoryStreamWriter& out) const
{
    for (const auto& [name, file] : m_files) {
        if (neverSaved(name))
            continue;
        out.WriteInt32(int32_t(name.size()));
        out.Write(name.data(), name.size());
        out.WriteInt32(file->GetSize());
        out.Write(file->GetData(), size_t(file->GetSize()));
    }
    out.WriteUInt32(kEndMarker);
    return !out.Failed();
}

int32_t VirtualFileStore::Load(MemoryStreamReader& in)
{
    auto damaged = [&in] {
        in.Fail();
        return kDamagedImage;
    };
    FileMap files;
    int32_t unnamed = 0;
    // A checkpoint record (no image of ours holds one) is kept aside and goes into the fixed block only once the
    // whole image has been read: the block still serves the store's current checkpoint until then.
    std::unique_ptr<VirtualFile> checkpoint;
    bool checkpointTooLarge = false;
    uint32_t length = in.ReadUInt32();
    if (in.Failed())
        return damaged();
    if (length == 0 || length == kEndMarker) {
        releasing(nullptr);
        m_files.swap(files); // the old files go with `files`
        return int32_t(length);
    }
    for (;;) {
        // Lengths are checked against the bytes left before anything is allocated.
        if (length > uint32_t(in.GetRemaining()))
            return damaged();
        std::string name(length, '\0');
        in.Read(name.data(), length);
        uint32_t size = in.ReadUInt32();
        if (in.Failed() || size > uint32_t(in.GetRemaining()))
            return damaged();
        uint8_t* data = nullptr;
        if (size != 0) {
            data = static_cast<uint8_t*>(std::malloc(size));
            if (!data)
                return damaged();
            in.Read(data, size);
        }
        // Mended: a record with an empty name (only a damaged or foreign image has one) is skipped; a later record
        // of a name already read replaces the earlier file, whose memory goes with it.
        if (name.empty()) {
            std::free(data);
            ++unnamed;
        } else if (name == kCheckpointName) {
            checkpoint = std::make_unique<VirtualFile>(data, int32_t(size));
            checkpointTooLarge = int32_t(size) > kCheckpointCapacity;
        } else {
            files.insert_or_assign(std::move(name), std::make_unique<VirtualFile>(data, int32_t(size)));
        }
        length = in.ReadUInt32();
        if (in.Failed())
            return damaged();
        if (length == kEndMarker)
            break;
    }
    // Mended: the checkpoint lives in its fixed block, never in a heap file of the store.
    if (checkpoint && !checkpointTooLarge) {
        std::unique_ptr<VirtualFile> fixed(VirtualFile::OverFixedBlock(g_checkpointBlock, kCheckpointCapacity));
        std::memset(g_checkpointBlock, 0, sizeof g_checkpointBlock);
        fixed->Truncate();
        fixed->Reserve(size_t(checkpoint->GetSize()));
        if (checkpoint->GetSize() != 0)
            std::memcpy(fixed->GetData(), checkpoint->GetData(), size_t(checkpoint->GetSize()));
        fixed->Advance(checkpoint->GetSize());
        fixed->Rewind();
        files.insert_or_assign(std::string(kCheckpointName), std::move(fixed));
    } else if (checkpoint) {
        Quelm::ttyPrintf(Quelm::PTTY_WARNING, "Save image: skipped a checkpoint file larger than its %d bytes\n",
                         kCheckpointCapacity);
    }
    releasing(nullptr);
    m_files.swap(files);
    if (unnamed != 0)
        Quelm::ttyPrintf(Quelm::PTTY_WARNING, "Save image: skipped %d file(s) without a name\n", unnamed);
    return int32_t(kEndMarker);
}

VirtualFileStore* GetVirtualFileStore() { return g_store; }

void CreateVirtualFileStore()
{
    assert(!g_store && "one virtual file store at a time");
    g_store = new VirtualFileStore();
}

void DestroyVirtualFileStore()
{
    delete g_store;
    g_store = nullptr;
}
