#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/base/PResult.h"
#include "engine/core/io/PStreamFile.h"
#include "engine/core/threads/PThread.h"
#include "host/shell/files/AssetHandle.h"
#include "host/shell/files/MemoryStream.h"

// One read of one whole file: from the shared asset archive when it holds the name, else from disk. The reader is
// a MemoryStream over the file's bytes (size, position, data first), read front to back and closed by its user.
//
// A disk file read without a caller buffer carries one zero byte after its last byte, counted in the size, so that
// text can be read in place; an archive entry has exactly its own size.
class FileReader : public MemoryStream {
public:
    // Bytes per step of an asynchronous load.
    static constexpr int32_t kLoadChunk = 0x8000;

    FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader() { Close(); }

    // Makes the file's bytes available. A file found nowhere leaves a reader over the caller's buffer (or none)
    // with nothing loaded, and one message naming it; so does a path that is no regular file (a FIFO, a device, a
    // folder), which is never waited for. The asynchronous mode loads a disk file on a thread of its own while the caller reads;
    // a read that bypasses the archive is always synchronous. With a caller buffer, at most its size is read.
    void Open(const char* name, bool byteSwap, bool asynchronous, uint8_t* buffer, int32_t bufferSize,
              bool useArchive);
    // Whether Open would find the file: in the shared archive, or a regular file on disk. Says nothing.
    static bool Exists(const char* name);
    // Where the named data file's bytes come from, for a message about its damage: "<name> in <archive>" for an
    // entry of the shared archive, the name alone for a file on disk.
    static std::string DescribeSource(const char* name);
    // A reader over bytes the caller keeps alive (tests and fuzzing feed the table readers this way).
    void OpenBytes(const uint8_t* bytes, int32_t size);

    // Copy count bytes on and advance, waiting while a running load has not reached them yet. Bytes that no load
    // will bring fail at once: the destination is zero-filled, the position stays, and the stream is marked failed.
    bool Read(void* destination, int32_t count);
    bool Skip(int32_t count);
    // whence 0 from the start, 1 from the position, 2 from the end; 0, or -1 for a target
    // out of range (clamped to 0 or the size) or an unknown whence.
    int32_t Seek(int64_t offset, int32_t whence);

    // Gives the bytes back (to the archive, or frees them), after stopping a load that still runs; the reader is
    // then empty. A caller's buffer is never freed.
    void ReleaseData();
    // Stops a running load, gives the bytes back and resets the reader; safe to call again.
    void Close();

    bool GetByteSwap() const { return m_byteSwap; }
    bool IsFromArchive() const { return m_fromArchive; }
    // The last Open found the file nowhere (or no regular file) and said so: its users add no message of their own.
    bool IsMissing() const { return m_missing; }
    int32_t GetLoaded() const { return m_loaded.load(std::memory_order_acquire); }
    // The bytes of the file itself: the size less the zero byte that a disk read adds.
    int32_t GetFileSize() const;
    // Blocks until a running load has ended.
    void WaitForLoad();

private:
    Quelm::PResult StartAsyncLoad(const char* name);
    void ReportNotRead(const char* name, Quelm::PResult result);
    static uint32_t AsyncLoadThread(void* argument);
    void StopLoad();
    void DetachThread();
    // True once the bytes up to end are loaded; false when no running load will bring them.
    bool WaitFor(int64_t end);

    bool m_byteSwap = false;
    bool m_engineOwned = false; // the bytes are an engine block, freed with PMemoryBase::free
    bool m_addedZero = false;   // a disk read appended one zero byte
    bool m_missing = false;
    Quelm::PThread m_loadThread;
    std::unique_ptr<Quelm::PSerialization::PStreamReaderFile> m_loadStream;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_done{false};
    bool m_threadStarted = false;
    // Written by the load thread with release order after the bytes, read with acquire order.
    std::atomic<int32_t> m_loaded{0};
    AssetHandle m_archiveHandle;
    bool m_fromArchive = false;
};
