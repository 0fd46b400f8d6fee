/*
 * Puts a block of bytes into a user file from a background thread, so that the caller pays only
 * for a copy. Start copies the bytes and the name into members and hands them to ThreadMain, which
 * writes a temporary file, flushes it, renames it over the old one and syncs the folder. m_busy is
 * the handover between the two threads: while it is true the path, buffer and length belong to the
 * worker, which clears it as its last act. Failures go through Fail, which leaves a message and a
 * status for the caller to poll.
 */
#include "host/shell/saves/SaveWriter.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "engine/core/base/PTTYCallback.h"
#include "host/shell/files/UserFilePath.h"

namespace {

// Only the pointer is kept, so the text given to InjectFailure has to outlive the writes it is
// meant for; a string literal does.
std::atomic<const char*> g_injectedFailure{nullptr};

bool injected(const char* step)
{
    const char* failing = g_injectedFailure.load(std::memory_order_acquire);
    return failing && std::string_view(failing) == step;
}

// write() until every byte is out; false with errno set.
bool writeAll(int handle, const uint8_t* bytes, size_t count)
{
    // write() may take fewer bytes than asked: with 100 to go and 60 taken, the next round offers
    // the last 40. A call broken off by a signal (EINTR) is tried again.
    while (count > 0) {
        ssize_t put = ::write(handle, bytes, count);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            // A write that takes nothing sets no errno, yet ThreadMain reads one for its message.
            if (put == 0)
                errno = ENOSPC;
            return false;
        }
        bytes += put;
        count -= size_t(put);
    }
    return true;
}

// Where a write puts its bytes before the rename over the file.
std::string temporaryOf(const std::string& path) { return path + ".tmp"; }

std::string folderOf(const std::string& path)
{
    // "/a/b.sav" gives "/a", "/b.sav" gives "/" and "b.sav" gives ".".
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace

void SaveWriter::InjectFailure(const char* step) { g_injectedFailure.store(step, std::memory_order_release); }

void SaveWriter::RemoveLeftover(const char* fileName)
{
    const std::string path = GetUserFilePath(fileName);
    if (path.empty())
        return;
    const std::string temporary = temporaryOf(path);
    struct stat info;
    // lstat does not follow links, so a link under this name is itself found and removed, not its
    // target.
    if (::lstat(temporary.c_str(), &info) != 0)
        return;
    if (::unlink(temporary.c_str()) == 0)
        Quelm::ttyPrintf(Quelm::PTTY_WARNING, "Removed %s, left by a save that did not finish; %s is as it was\n",
                         temporary.c_str(), path.c_str());
    else
        Quelm::ttyPrintf(Quelm::PTTY_WARNING, "%s, left by a save that did not finish, cannot be removed: %s\n",
                         temporary.c_str(), std::strerror(errno));
}

void SaveWriter::Reset()
{
    // The worker reads the buffer and the length, so it must have ended before they are dropped.
    Join();
    m_busy.store(false, std::memory_order_release);
    m_buffer.reset();
    m_capacity = 0;
    m_length = 0;
    m_status.store(kStatusNone, std::memory_order_release);
    std::lock_guard<std::mutex> hold(m_messageLock);
    m_message.clear();
}

void SaveWriter::Start(const char* fileName, const uint8_t* source, int32_t length)
{
    // The running write goes on untouched; only the status tells the caller that these bytes were
    // not taken.
    if (IsBusy()) {
        m_status.store(kStatusRefused, std::memory_order_release);
        return;
    }
    Join(); // the last write's thread has ended, or is ending
    // Set before the thread exists: set afterwards, it could overwrite the false of a worker that
    // had already finished, and IsBusy would stay true.
    m_busy.store(true, std::memory_order_release);
    std::snprintf(m_fileName, sizeof m_fileName, "%s", fileName);
    m_path = GetUserFilePath(m_fileName);
    // The buffer only grows here: a write of 200 bytes after one of 500 reuses the larger block.
    if (length > m_capacity) {
        m_buffer.reset(new uint8_t[size_t(length)]);
        m_capacity = length;
    }
    if (length > 0)
        std::memcpy(m_buffer.get(), source, size_t(length));
    m_length = length;
    try {
        m_thread = std::thread(&SaveWriter::ThreadMain, this);
        m_writes.fetch_add(1, std::memory_order_acq_rel);
    } catch (const std::system_error&) {
        // With no worker to clear m_busy, it has to be cleared here, or each later Start would be
        // refused.
        m_status.store(kStatusRefused, std::memory_order_release);
        m_busy.store(false, std::memory_order_release);
    }
}

std::string SaveWriter::GetMessage() const
{
    std::lock_guard<std::mutex> hold(m_messageLock);
    return m_message;
}

void SaveWriter::WaitIdle()
{
    while (IsBusy())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void SaveWriter::Finish()
{
    while (IsBusy())
        std::this_thread::yield();
    Join();
    m_buffer.reset();
    m_capacity = 0;
}

void SaveWriter::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void SaveWriter::Fail(const char* step, const std::string& path, int error)
{
    std::printf(" %s\n", path.c_str());
    std::fflush(stdout);
    std::string message = "Unable to write " + path + ": " + step + " failed: " + std::strerror(error);
    Quelm::ttyPrintf(Quelm::PTTY_WARNING, "%s\n", message.c_str());
    {
        std::lock_guard<std::mutex> hold(m_messageLock);
        m_message = std::move(message);
    }
    // Set after the message, so that whoever reads this status finds its text in place.
    m_status.store(kStatusWriteFailed, std::memory_order_release);
}

void SaveWriter::ThreadMain()
{
    // The per-user folder could not be had at all: nothing can be written.
    if (m_path.empty()) {
        Fail("folder", m_fileName, ENOENT);
        m_busy.store(false, std::memory_order_release);
        return;
    }
    const std::string folder = folderOf(m_path);
    const std::string temporary = temporaryOf(m_path);
    auto finish = [this] { m_busy.store(false, std::memory_order_release); };

    // mkdir makes only the last level of the path; a folder that is already there is no failure.
    if (injected("folder") || (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)) {
        Fail("folder", folder, injected("folder") ? EACCES : errno);
        return finish();
    }
    int handle = injected("open") ? -1 : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (handle < 0) {
        Fail("open", m_path, injected("open") ? EACCES : errno);
        return finish();
    }
    const char* failedStep = nullptr;
    int error = 0;
    if (injected("write") || !writeAll(handle, m_buffer.get(), size_t(m_length))) {
        failedStep = "write";
        error = injected("write") ? ENOSPC : errno;
    } else if (injected("flush") || ::fsync(handle) != 0) {
        failedStep = "flush";
        error = injected("flush") ? EIO : errno;
    }
    // The handle is closed after a failed write or flush too, but the first failure keeps its step
    // and errno.
    if (::close(handle) != 0 && !failedStep) {
        failedStep = "close";
        error = errno;
    } else if (!failedStep && injected("close")) {
        failedStep = "close";
        error = EIO;
    }
    // Both names lie in the same folder, so the rename swaps the file in one step and a reader
    // sees either the old bytes or the new.
    if (!failedStep && (injected("rename") || ::rename(temporary.c_str(), m_path.c_str()) != 0)) {
        failedStep = "rename";
        error = injected("rename") ? EACCES : errno;
    }
    if (failedStep) {
        ::unlink(temporary.c_str()); // the old file stays whole
        Fail(failedStep, m_path, error);
        return finish();
    }
    // The rename itself reaches the disk only with its folder.
    int folderHandle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a failed folder sync is only warned about and sets no
    // status.
    if (folderHandle < 0 || ::fsync(folderHandle) != 0)
        Quelm::ttyPrintf(Quelm::PTTY_WARNING, "%s was written, but its folder could not be synced: %s\n",
                         m_path.c_str(), std::strerror(errno));
    if (folderHandle >= 0)
        ::close(folderHandle);
    // Nothing may touch the members after this: the next Start is free to change them.
    finish();
}
