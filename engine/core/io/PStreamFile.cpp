/*
 * Reads and writes files through a POSIX descriptor held by PStreamFile, to which the two stream
 * classes add name, position and size. Opening closes the previous handle first, and a writer's
 * file is cut at its write position on close, not at open. Reads and writes loop until the
 * requested bytes are done, the file ends or an error comes, and retry when a signal interrupts
 * them. A rewind closes the file and opens it again by its stored name.
 */
#include "engine/core/io/PStreamFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Quelm::PSerialization {

PStreamFile::PStreamFile(const char* name, bool forReading)
{
    if (name)
        openFile(name, forReading);
}

PResult PStreamFile::openFile(const char* name, bool forReading)
{
    if (!name)
        return PRESULT_NULL_POINTER;
    closeFile();
    m_readError = 0;
    m_regularOnly = false;
    if (forReading) {
        m_handle = ::open(name, O_RDONLY | O_CLOEXEC);
        if (m_handle < 0)
            return PRESULT_FILE_NOT_FOUND;
        ::posix_fadvise(m_handle, 0, 0, POSIX_FADV_SEQUENTIAL);
        m_forWriting = false;
        return PRESULT_OK;
    }
    // Without O_TRUNC the old bytes stay beyond the write position until closeFile cuts them off:
    // a 100-byte file given 40 new bytes is still 100 long before the close and 40 after it.
    m_handle = ::open(name, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (m_handle >= 0) {
        m_forWriting = true;
        return PRESULT_OK;
    }
    // Tell a missing (or unreachable) file from one that exists but cannot be written.
    int probe = ::open(name, O_RDONLY | O_CLOEXEC);
    if (probe < 0)
        return PRESULT_FILE_NOT_FOUND;
    ::close(probe);
    return PRESULT_WRITE_PROTECTED;
}

int openRegularForReading(const char* name, PResult& result)
{
    if (!name) {
        result = PRESULT_NULL_POINTER;
        return -1;
    }
    // Without O_NONBLOCK the open of a FIFO waits for a writer that may never come.
    int handle = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (handle < 0) {
        // ENXIO means that the name exists but cannot be opened as a file, as with a socket, so it
        // counts as the wrong type and not as missing.
        result = errno == ENXIO ? PRESULT_WRONG_TYPE : PRESULT_FILE_NOT_FOUND;
        return -1;
    }
    struct stat info;
    // Checks the opened descriptor, not the name, so the answer holds for the very file that will
    // be read even if the name is given to another meanwhile.
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        result = PRESULT_WRONG_TYPE;
        return -1;
    }
    const int flags = ::fcntl(handle, F_GETFL);
    if (flags >= 0)
        ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
    result = PRESULT_OK;
    return handle;
}

PResult PStreamFile::openRegularFile(const char* name)
{
    closeFile();
    m_readError = 0;
    PResult result = PRESULT_OK;
    m_handle = openRegularForReading(name, result);
    if (m_handle < 0)
        return result;
    ::posix_fadvise(m_handle, 0, 0, POSIX_FADV_SEQUENTIAL);
    m_forWriting = false;
    m_regularOnly = true;
    return PRESULT_OK;
}

void PStreamFile::closeFile()
{
    if (m_handle < 0)
        return;
    if (m_forWriting) {
        off_t end = ::lseek(m_handle, 0, SEEK_CUR);
        if (end >= 0 && ::ftruncate(m_handle, end) != 0) {
            // The file keeps its old tail; nothing more can be done at close.
        }
    }
    ::close(m_handle);
    m_handle = -1;
    m_forWriting = false;
}

uint32_t PStreamFile::readFile(void* buffer, uint32_t bytes)
{
    if (m_handle < 0)
        return 0;
    uint32_t total = 0;
    while (total < bytes) {
        ssize_t got = ::read(m_handle, static_cast<char*>(buffer) + total, bytes - total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            m_readError = errno;
        // A result of 0 is the end of the file and sets no error; in both cases the bytes already
        // read are still returned.
        if (got <= 0)
            break;
        total += uint32_t(got);
    }
    return total;
}

bool PStreamFile::writeFile(const void* buffer, uint32_t bytes)
{
    if (m_handle < 0)
        return false;
    uint32_t total = 0;
    while (total < bytes) {
        ssize_t put = ::write(m_handle, static_cast<const char*>(buffer) + total, bytes - total);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        total += uint32_t(put);
    }
    return true;
}

uint32_t PStreamFile::skipFile(uint32_t bytes)
{
    if (m_handle < 0)
        return 0;
    return ::lseek(m_handle, off_t(bytes), SEEK_CUR) < 0 ? 0 : bytes;
}

int32_t PStreamFile::fileSize() const
{
    struct stat info;
    if (m_handle < 0 || ::fstat(m_handle, &info) != 0)
        return -1;
    // Sizes above 2 GiB survive as a bit pattern: 3 GiB becomes -1073741824, which readAll casts
    // back to unsigned, while 5 GiB loses its upper bits and comes out as 1 GiB.
    return static_cast<int32_t>(static_cast<uint32_t>(info.st_size));
}

PStreamReaderFile::PStreamReaderFile(const char* path) : PStreamReader(path), PStreamFile(path, true)
{
    // The base classes are built first, so the open has already been tried here; if it failed, the
    // size is -1.
    m_size = fileSize();
}

bool PStreamReaderFile::close()
{
    closeFile();
    return true;
}

bool PStreamReaderFile::open(const char* name)
{
    std::string kept = name ? name : ""; // name may be our own m_name
    m_openResult = openFile(name ? kept.c_str() : nullptr, true);
    m_name.set(name ? kept.c_str() : nullptr);
    m_position = 0;
    m_size = fileSize();
    return m_openResult == PRESULT_OK;
}

bool PStreamReaderFile::openRegular(const char* name)
{
    std::string kept = name ? name : ""; // name may be our own m_name
    m_openResult = openRegularFile(name ? kept.c_str() : nullptr);
    m_name.set(name ? kept.c_str() : nullptr);
    m_position = 0;
    m_size = fileSize();
    return m_openResult == PRESULT_OK;
}

bool PStreamReaderFile::rewind()
{
    const bool regularOnly = m_regularOnly;
    if (!close())
        return false;
    // Opening again by name also takes the size afresh, and the kept rule stops a FIFO or device
    // that now has the name from being accepted.
    if (!(regularOnly ? openRegular(m_name.c_str()) : open(m_name.c_str())))
        return false;
    m_position = 0;
    return true;
}

PStreamWriterFile::PStreamWriterFile(const char* path) : PStreamWriter(path), PStreamFile(path, false) {}

bool PStreamWriterFile::close()
{
    closeFile();
    return true;
}

bool PStreamWriterFile::open(const char* name)
{
    std::string kept = name ? name : "";
    m_openResult = openFile(name ? kept.c_str() : nullptr, false);
    m_name.set(name ? kept.c_str() : nullptr);
    return m_openResult == PRESULT_OK;
}

bool PStreamWriterFile::rewind()
{
    // This close cuts the file to what was written so far; the reopened file is overwritten from
    // offset 0 and cut again at the next close.
    if (!close())
        return false;
    if (!open(m_name.c_str()))
        return false;
    m_position = 0;
    return true;
}

} // namespace Quelm::PSerialization
