/*
 * Writes a file under a temporary name beside its target and renames it over the target on close,
 * so that the target's name leads to the old content or the finished new one. Existing targets
 * that are not regular files are written in place instead. The first failure is kept in m_result
 * and reported once; later writes then refuse and close discards the temporary file. Destruction
 * without a close discards it too.
 */
#include "engine/core/io/PStreamWriterFileAtomic.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/base/PEscapeForMessage.h"
#include "engine/core/base/PTTYCallback.h"

namespace Quelm::PSerialization {

namespace {

// Tells a folder that cannot be reached from one that exists but cannot be written, as the file streams do.
PResult openResultFor(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return PRESULT_FILE_NOT_FOUND;
    default:
        return PRESULT_WRITE_PROTECTED;
    }
}

// Temporary names differ between processes and between writers of one process.
std::atomic<uint32_t> g_temporaryCount{0};

} // namespace

PStreamWriterFileAtomic::PStreamWriterFileAtomic(const char* path) : PStreamWriter(path)
{
    open(path);
}

PStreamWriterFileAtomic::~PStreamWriterFileAtomic() { abandon(); }

bool PStreamWriterFileAtomic::open(const char* name)
{
    abandon();
    const std::string kept = name ? name : ""; // name may be our own m_name
    m_name.set(name ? kept.c_str() : nullptr);
    m_result = PRESULT_OK;
    m_position = 0;
    m_inPlace = false;
    if (!name) {
        m_result = m_openResult = PRESULT_NULL_POINTER;
        return false;
    }
    m_target = kept;
    struct stat info;
    // Follows a link to its real file, since the rename would otherwise replace the link itself
    // and leave the file it points to unchanged.
    if (::lstat(kept.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* real = ::realpath(kept.c_str(), nullptr)) {
            m_target = real;
            std::free(real);
        }
    }
    const bool exists = ::stat(m_target.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        fail(PRESULT_WRITE_PROTECTED, EISDIR, "open");
    } else if (exists && !S_ISREG(info.st_mode)) {
        // A rename would put a regular file where the device or FIFO is, so the existing node is
        // opened directly.
        m_inPlace = true;
        m_handle = ::open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (m_handle < 0)
            fail(openResultFor(errno), errno, "open");
    } else if (exists && ::access(m_target.c_str(), W_OK) != 0) {
        // A renamed file would replace a write-protected one that an in-place write could not change.
        fail(PRESULT_WRITE_PROTECTED, errno, "open");
    } else {
        // In the target's folder, because rename cannot cross file systems. For target a.bin,
        // process 42 and counter 7 the name is a.bin.tmp-42-7; if it is taken, the loop tries the
        // next counter value.
        const std::string stem = m_target + ".tmp-" + std::to_string(::getpid()) + "-";
        for (int attempt = 0; attempt < 16 && m_handle < 0; ++attempt) {
            m_temporary = stem + std::to_string(g_temporaryCount.fetch_add(1));
            m_handle = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (m_handle < 0 && errno != EEXIST)
                break;
        }
        if (m_handle < 0) {
            // Saved before later calls can change errno. The name is then cleared so that abandon
            // cannot unlink a file which this writer did not create.
            const int error = errno;
            m_temporary.clear();
            fail(openResultFor(error), error, "open");
        } else if (exists) {
            ::fchmod(m_handle, info.st_mode & 07777); // the replacement keeps the old file's permissions
        }
    }
    m_openResult = m_result;
    return m_result == PRESULT_OK;
}

bool PStreamWriterFileAtomic::write(const void* buffer, uint32_t bytes)
{
    if (m_handle < 0 || m_result != PRESULT_OK)
        return false;
    uint32_t total = 0;
    while (total < bytes) {
        const ssize_t put = ::write(m_handle, static_cast<const char*>(buffer) + total, bytes - total);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            fail(PRESULT_UNKNOWN_ERROR, put < 0 ? errno : ENOSPC, "write");
            return false;
        }
        total += uint32_t(put);
    }
    return true;
}

bool PStreamWriterFileAtomic::close()
{
    if (m_handle < 0 || m_result != PRESULT_OK) {
        abandon();
        return m_result == PRESULT_OK;
    }
    // Flushed before the rename, so that the target's name does not come to stand for data that
    // has not reached the disk.
    if (!m_inPlace && ::fdatasync(m_handle) != 0)
        fail(PRESULT_UNKNOWN_ERROR, errno, "flush");
    // Taken out of m_handle first, so that abandon does not close the same descriptor number a
    // second time.
    const int handle = m_handle;
    m_handle = -1;
    if (::close(handle) != 0)
        fail(PRESULT_UNKNOWN_ERROR, errno, "close");
    if (m_result == PRESULT_OK && !m_inPlace && ::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        fail(PRESULT_UNKNOWN_ERROR, errno, "rename");
    // After the rename the temporary name is no longer ours; on a failure it stays set and abandon
    // unlinks the file.
    if (m_result == PRESULT_OK)
        m_temporary.clear();
    abandon();
    return m_result == PRESULT_OK;
}

bool PStreamWriterFileAtomic::rewind()
{
    if (m_handle < 0 || m_result != PRESULT_OK)
        return false;
    if (::lseek(m_handle, 0, SEEK_SET) != 0 || (!m_inPlace && ::ftruncate(m_handle, 0) != 0))
        return false;
    m_position = 0;
    return true;
}

void PStreamWriterFileAtomic::abandon()
{
    closeHandle();
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

void PStreamWriterFileAtomic::closeHandle()
{
    if (m_handle >= 0)
        ::close(m_handle);
    m_handle = -1;
}

void PStreamWriterFileAtomic::fail(PResult result, int error, const char* step)
{
    // Keeps the first cause: a failed flush is not hidden by a close that fails after it.
    if (m_result != PRESULT_OK)
        return;
    m_result = result;
    char text[128];
    ttyPrintf(PTTY_WARNING, "Unable to write file '%s': %s failed: %s\n", escapeForMessage(m_name.c_str()).c_str(),
              step, ::strerror_r(error, text, sizeof text));
}

PResult PStreamWriterFileAtomic::writeWhole(const char* path, const void* bytes, size_t size)
{
    PStreamWriterFileAtomic writer(path);
    const auto* at = static_cast<const uint8_t*>(bytes);
    while (size > 0 && writer.getResult() == PRESULT_OK) {
        // Pieces of at most 1 GiB fit the 32-bit count of writeExact: 2.5 GiB goes out as 1, 1 and
        // 0.5 GiB.
        const uint32_t piece = uint32_t(std::min<size_t>(size, size_t(1) << 30));
        writer.writeExact(at, piece);
        at += piece;
        size -= piece;
    }
    // The result is read after the close, as the flush and the rename can still fail there.
    writer.close();
    return writer.getResult();
}

} // namespace Quelm::PSerialization
