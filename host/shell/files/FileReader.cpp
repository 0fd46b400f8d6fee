/*
 * Brings the bytes of a named file into one block and serves them front to back. Open looks in the
 * shared archive first, then reads from disk, either at once or on a thread that fills the block
 * while the caller already reads. Reader and thread meet in two atomics: m_loaded tells how many
 * bytes are valid, m_done that no more will come, and WaitFor turns them into a wait or a refusal.
 * Close must join the thread before the block is given back, and Open runs it first, so one reader
 * can serve several files in turn.
 */
#include "host/shell/files/FileReader.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PTTYCallback.h"
#include "host/shell/files/AssetArchive.h"

using Quelm::PMemoryBase;
using Quelm::PThread;
using Quelm::PSerialization::PStreamReaderFile;

namespace {

// The load thread's stack: far more than a copy loop needs, so that the file system's own calls have room.
constexpr uint32_t kLoadThreadStack = 256 * 1024;

} // namespace

void FileReader::Open(const char* name, bool byteSwap, bool asynchronous, uint8_t* buffer, int32_t bufferSize,
                      bool useArchive)
{
    // Ends an earlier load and gives its bytes back while the ownership flags still describe them;
    // the lines below overwrite those flags.
    Close();
    m_failed = false;
    m_missing = false;
    m_byteSwap = byteSwap;
    // Taken as the default; the paths that fill a caller's buffer clear it, so that the buffer is
    // never freed here.
    m_engineOwned = true;
    m_addedZero = false;
    m_cancel = false;
    m_done = false;
    m_loaded.store(0, std::memory_order_relaxed);
    bufferSize = buffer ? std::max(bufferSize, 0) : 0;

    if (useArchive) {
        AssetArchive* archive = AssetArchive::GetShared();
        if (archive && archive->Exists(name)) {
            m_archiveHandle = archive->GetByName(name, true);
            m_data = m_archiveHandle.data;
            m_size = m_archiveHandle.size;
            m_position = 0;
            m_open = true;
            // An entry whose bytes could not be read comes back as the empty handle, which leaves
            // nothing to return to the archive.
            m_fromArchive = m_data != nullptr;
            m_loaded.store(m_size, std::memory_order_release);
            return;
        }
    } else {
        asynchronous = false;
    }

    // Set before StartAsyncLoad, which takes a non-null m_data as the caller's buffer and m_size
    // as its limit.
    m_data = buffer;
    m_size = bufferSize;
    if (asynchronous) {
        if (const Quelm::PResult result = StartAsyncLoad(name); result != Quelm::PRESULT_OK)
            ReportNotRead(name, result);
        return;
    }
    PStreamReaderFile stream;
    if (!stream.openRegular(name)) {
        ReportNotRead(name, stream.getOpenResult());
        return;
    }
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "Loading asset %s from disk\n", name);
    if (buffer) {
        // At most the caller's buffer: a longer file is cut, never written past the buffer.
        int64_t rest = int64_t(stream.getSize()) - stream.getPosition();
        // With 100 bytes left and a buffer of 64 this gives 64; a negative rest gives 0.
        uint32_t wanted = uint32_t(std::clamp<int64_t>(rest, 0, bufferSize));
        // The size is what arrived, not what was wanted, so a short read leaves no unfilled bytes
        // inside it.
        m_size = int32_t(stream.read(buffer, wanted));
        m_engineOwned = false;
    } else {
        uint32_t length = 0;
        uint8_t* block = stream.readAll(&length, true);
        // Sizes and positions are int32_t, so a longer block is freed and the reader stays empty.
        if (block && length <= uint32_t(INT32_MAX)) {
            m_data = block;
            m_size = int32_t(length);
            m_open = true;
            m_addedZero = true;
        } else {
            PMemoryBase::free(block);
        }
    }
    m_position = 0;
    stream.close();
    m_loaded.store(m_size, std::memory_order_release);
}

bool FileReader::Exists(const char* name)
{
    if (AssetArchive* archive = AssetArchive::GetShared(); archive && archive->Exists(name))
        return true;
    struct stat info;
    // stat does not open the file, so a FIFO cannot block the check, and it follows symbolic links
    // to their target.
    return ::stat(name, &info) == 0 && S_ISREG(info.st_mode);
}

// Asks the archive shared at the time of the call, not the one an open reader got its bytes from.
// A null name gives an empty text.
std::string FileReader::DescribeSource(const char* name)
{
    const std::string text = name ? name : "";
    if (AssetArchive* archive = AssetArchive::GetShared(); archive && archive->Exists(text))
        return text + " in " + (archive->GetPath().empty() ? std::string("the asset archive") : archive->GetPath());
    return text;
}

void FileReader::ReportNotRead(const char* name, Quelm::PResult result)
{
    m_missing = true;
    if (result == Quelm::PRESULT_WRONG_TYPE)
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Data file %s is not a regular file: not read\n", name);
    else
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Cannot find data file %s (neither in the archive nor on disk)\n", name);
}

// No load is started, so all bytes count as loaded and a read past the end fails without waiting.
// m_open stays false, so Close forgets the bytes and frees nothing.
void FileReader::OpenBytes(const uint8_t* bytes, int32_t size)
{
    Close();
    m_failed = false;
    m_missing = false;
    m_engineOwned = false;
    m_data = const_cast<uint8_t*>(bytes);
    m_size = bytes ? std::max(size, 0) : 0;
    m_loaded.store(m_size, std::memory_order_release);
}

// A 10-byte file read whole from disk has m_size 11, and this gives 10.
int32_t FileReader::GetFileSize() const { return m_addedZero ? m_size - 1 : m_size; }

Quelm::PResult FileReader::StartAsyncLoad(const char* name)
{
    m_cancel = false;
    auto stream = std::make_unique<PStreamReaderFile>();
    if (!stream->openRegular(name))
        return stream->getOpenResult();
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "Loading asset %s from disk\n", name);
    m_threadStarted = true;
    m_done = false;
    m_loaded.store(0, std::memory_order_relaxed);
    int64_t rest = stream->getSize() < 0 ? 0 : int64_t(stream->getSize()) - stream->getPosition();
    if (m_data) {
        // A caller's buffer takes at most its own size.
        rest = std::min<int64_t>(rest, m_size);
        m_engineOwned = false;
    } else {
        // At least one byte is asked for, so that an empty file still gets a block. If the
        // allocation fails, the size becomes 0.
        m_data = static_cast<uint8_t*>(PMemoryBase::allocate(size_t(std::max<int64_t>(rest, 1)), 1));
        if (!m_data)
            rest = 0;
    }
    // The full expected size is set before any byte has arrived; until then only m_loaded tells
    // what may be read.
    m_size = int32_t(rest);
    m_open = true;
    m_loadStream = std::move(stream);

    // The thread gets a bare pointer to this reader and uses its fields at once, so the block,
    // size and stream must be in place before create.
    Quelm::PThreadAttributes attributes(&FileReader::AsyncLoadThread);
    attributes.m_stackSize = kLoadThreadStack;
    attributes.m_argument = this;
    attributes.m_priority = Quelm::PTHREAD_PRIORITY_NORMAL;
    attributes.m_name = "FileReader::AsyncLoadThread";
    Quelm::PResult result = m_loadThread.create(attributes);
    if (result != Quelm::PRESULT_OK) {
        m_loadStream.reset();
        // m_threadStarted is already set, so without this WaitFor and WaitForLoad would wait
        // forever for a thread that never ran.
        m_done = true;
    }
    return result;
}

// Fills the block in steps of kLoadChunk and publishes m_loaded after each: 70000 bytes arrive as
// 32768, 32768 and 4464. The cancel flag is looked at between steps, so a stop takes effect after
// the current one.
uint32_t FileReader::AsyncLoadThread(void* argument)
{
    auto* reader = static_cast<FileReader*>(argument);
    PStreamReaderFile* stream = reader->m_loadStream.get();
    if (stream && reader->m_data) {
        int32_t remaining = reader->m_size;
        while (remaining > 0 && !reader->m_cancel.load(std::memory_order_relaxed)) {
            int32_t chunk = std::min(remaining, kLoadChunk);
            int32_t loaded = reader->m_loaded.load(std::memory_order_relaxed);
            // Only the bytes that arrived count as loaded; a short read ends the load there.
            uint32_t got = stream->readPartial(reader->m_data + loaded, uint32_t(chunk));
            reader->m_loaded.store(loaded + int32_t(got), std::memory_order_release);
            if (got != uint32_t(chunk))
                break;
            remaining -= chunk;
            PThread::sleep(1);
        }
        stream->close();
    }
    // Stored last, so whoever sees m_done also sees the final m_loaded.
    reader->m_done.store(true, std::memory_order_release);
    return 0;
}

bool FileReader::WaitFor(int64_t end)
{
    for (;;) {
        if (end <= m_loaded.load(std::memory_order_acquire))
            return true;
        // m_loaded is read once more because the last bytes may have arrived between the first
        // test and this one.
        if (!m_threadStarted || m_done.load(std::memory_order_acquire))
            return end <= m_loaded.load(std::memory_order_acquire);
        PThread::sleep(1);
    }
}

void FileReader::WaitForLoad()
{
    while (m_threadStarted && !m_done.load(std::memory_order_acquire))
        PThread::sleep(1);
}

bool FileReader::Read(void* destination, int32_t count)
{
    // Added in 64 bits, so a large count cannot wrap round to a small end that looks loaded.
    int64_t end = int64_t(m_position) + count;
    if (count < 0 || !WaitFor(end)) {
        if (count > 0)
            std::memset(destination, 0, size_t(count));
        m_failed = true;
        return false;
    }
    if (count > 0)
        std::memcpy(destination, m_data + m_position, size_t(count));
    m_position = int32_t(end);
    return true;
}

bool FileReader::Skip(int32_t count)
{
    int64_t end = int64_t(m_position) + count;
    if (count < 0 || !WaitFor(end)) {
        m_failed = true;
        return false;
    }
    m_position = int32_t(end);
    return true;
}

// With a size of 100, offset -10 from the end gives 90, while offset 1 from the end gives 101,
// which stops at 100 and returns -1. A target in range still waits until the load has reached it.
int32_t FileReader::Seek(int64_t offset, int32_t whence)
{
    if (m_open) {
        int64_t base = 0;
        switch (whence) {
        case 0: break;
        case 1: base = m_position; break;
        // Mended: the offset counts from the end (the original put the position at the end whatever it was).
        case 2: base = m_size; break;
        default: return -1;
        }
        int64_t target = 0;
        if (__builtin_add_overflow(base, offset, &target))
            target = offset < 0 ? -1 : int64_t(m_size) + 1; // out of range either way
        if (target < 0) {
            m_position = 0;
            return -1;
        }
        if (target > m_size) {
            m_position = m_size;
            return -1;
        }
        m_position = int32_t(target);
    }
    return WaitFor(m_position) ? 0 : -1;
}

void FileReader::StopLoad()
{
    if (!m_threadStarted)
        return;
    m_cancel = true;
    if (m_loadThread.isRunning())
        m_loadThread.join(nullptr);
    // Only after the join, since the thread reads through a plain pointer to this stream.
    m_loadStream.reset();
    m_threadStarted = false;
}

void FileReader::ReleaseData()
{
    StopLoad(); // the load thread writes into the bytes given back here
    if (m_fromArchive) {
        if (AssetArchive* archive = AssetArchive::GetShared())
            archive->Free(m_archiveHandle);
        m_archiveHandle.data = nullptr;
        m_archiveHandle.size = 0;
        m_fromArchive = false;
    } else if (m_open && m_engineOwned) {
        PMemoryBase::free(m_data);
    }
    m_size = 0;
    m_position = 0;
    m_data = nullptr;
    m_open = false;
    m_addedZero = false;
    m_loaded.store(0, std::memory_order_relaxed);
}

void FileReader::Close()
{
    StopLoad();
    if (m_open)
        ReleaseData();
    DetachThread();
    // A caller's buffer stays the caller's; the reader only forgets it.
    m_size = 0;
    m_position = 0;
    m_data = nullptr;
    m_open = false;
    m_addedZero = false;
    m_loaded.store(0, std::memory_order_relaxed);
    m_archiveHandle = AssetHandle{};
}

void FileReader::DetachThread()
{
    if (m_loadThread.isRunning())
        m_loadThread.destroy();
}
