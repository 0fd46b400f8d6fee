#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// Writes one buffer to one file of the per-user folder on a thread of its own, so that the frame never waits for
// the disk. The file is replaced whole or not at all: the bytes go to "<name>.tmp" beside it, are flushed to disk,
// and only then renamed over the old file, whose folder is synced afterwards. Any failure leaves the old file as it
// was and sets status 2 with a message. One thread per write; the next Start or Finish joins the last one.
class SaveWriter {
public:
    static constexpr int32_t kStatusNone = -1;
    // The file could not be written (its folder, the temporary file, a write, the flush, the close or the rename).
    static constexpr int32_t kStatusWriteFailed = 2;
    // A write was asked for while one ran, or its thread could not be made.
    static constexpr int32_t kStatusRefused = 3;
    static constexpr size_t kMaxNameLength = 15;

    SaveWriter() = default;
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    ~SaveWriter() { Finish(); }

    // Idle, no buffer, status -1.
    void Reset();
    // Copies the bytes and writes them to the named file of the per-user folder on a new thread. Refused with
    // status 3 while a write runs.
    void Start(const char* fileName, const uint8_t* source, int32_t length);
    bool IsBusy() const { return m_busy.load(std::memory_order_acquire); }
    int32_t GetStatus() const { return m_status.load(std::memory_order_acquire); }
    // Writes started since the program began (tests count them).
    int32_t GetWriteCount() const { return m_writes.load(std::memory_order_acquire); }
    // What the last failure was; empty while there was none.
    std::string GetMessage() const;
    // Sleeps in 20 ms steps until the write has ended.
    void WaitIdle();
    // Waits for the write, joins its thread and frees the buffer.
    void Finish();

    // At start-up, before any write: removes the "<name>.tmp" of the per-user folder that a write stopped before
    // its rename (a killed program, a lost machine) left behind, with a message. The file it was to replace is
    // whole.
    static void RemoveLeftover(const char* fileName);

    // Tests: the next writes fail at this step ("folder", "open", "write", "flush", "close", "rename"), as a full
    // disk or a lost device would make them; null for none.
    static void InjectFailure(const char* step);

private:
    void ThreadMain();
    void Fail(const char* step, const std::string& path, int error);
    void Join();

    std::atomic<bool> m_busy{false};
    char m_fileName[kMaxNameLength + 1] = {};
    std::string m_path; // fixed by Start before the thread begins
    std::unique_ptr<uint8_t[]> m_buffer;
    int32_t m_capacity = 0;
    int32_t m_length = 0;
    std::atomic<int32_t> m_status{kStatusNone};
    std::atomic<int32_t> m_writes{0};
    mutable std::mutex m_messageLock;
    std::string m_message;
    std::thread m_thread;
};
