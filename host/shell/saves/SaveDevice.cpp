/*
 * Keeps the save file's image in memory and moves it to disk in the background. A commit reaches
 * RequestWrite, which copies it into m_imageBuffer and sets a flag; Update later sees the flag and
 * an idle writer and starts the write. m_imageLock covers both the copy and the flag, so a commit
 * is either part of the write being started or causes another. Initialize has to run first, as it
 * creates the buffer, and Shutdown drains the last request before freeing it.
 */
#include "host/shell/saves/SaveDevice.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/io/PStreamFile.h"
#include "engine/core/threads/PMainThreadQueue.h"
#include "host/shell/data/LocalizationTable.h"
#include "host/shell/system/SystemMessage.h"
#include "host/shell/files/UserFilePath.h"

namespace {

std::atomic<bool> g_failSetAside{false};

// Looks at the name itself without following a symbolic link, so a link to a missing target still
// counts as occupying the path.
bool exists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Renames without ever replacing what is already at the target.
bool renameNoReplace(const std::string& from, const std::string& to)
{
    // The forced failure sets errno as well, because SetAside reads it to choose between trying
    // another name and giving up.
    if (g_failSetAside.load(std::memory_order_acquire)) {
        errno = EROFS;
        return false;
    }
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Just these two codes mean that the flag is unsupported. Any other error, such as EEXIST,
    // goes back to the caller in errno.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link fails on an existing target, as the flag would.
    if (::link(from.c_str(), to.c_str()) == 0)
        return ::unlink(from.c_str()) == 0;
    if (errno == EEXIST || exists(to))
        return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

void SaveDevice::InjectSetAsideFailure(bool fail) { g_failSetAside.store(fail, std::memory_order_release); }

SaveDevice::~SaveDevice() { m_writer.Finish(); }

// A file longer than capacity still counts as read: with 0x40001 bytes on disk and room for
// 0x40000, the buffer is filled, 1 is returned and fileSize says 0x40001. Callers that need an
// exact length must compare it, as Initialize does.
int32_t SaveDevice::ReadFile(const char* name, uint8_t* buffer, size_t capacity, int64_t* fileSize)
{
    const std::string path = GetUserFilePath(name);
    // Only a regular file: the open of a FIFO in its place would wait for a writer.
    Quelm::PResult opened = Quelm::PRESULT_OK;
    const int handle = path.empty() ? -1 : Quelm::PSerialization::openRegularForReading(path.c_str(), opened);
    // After a successful fdopen the stream owns the handle and fclose closes both; the separate
    // close is for a failed fdopen.
    FILE* file = handle >= 0 ? ::fdopen(handle, "rb") : nullptr;
    if (handle >= 0 && !file)
        ::close(handle);
    if (opened == Quelm::PRESULT_WRONG_TYPE)
        std::printf("%s is not a regular file: not read\n", path.c_str());
    struct stat info;
    bool read = file && ::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    if (read) {
        // Never more than the buffer holds, whatever the file's length.
        size_t want = size_t(info.st_size) < capacity ? size_t(info.st_size) : capacity;
        read = std::fread(buffer, 1, want, file) == want;
        if (fileSize)
            *fileSize = int64_t(info.st_size);
    }
    if (file)
        std::fclose(file);
    std::printf(read ? "Successfully opened %s\n" : "Unable to open %s\n", path.c_str());
    std::fflush(stdout);
    return read ? 1 : 0;
}

void SaveDevice::Initialize(const SaveDeviceContext& context)
{
    m_imageBuffer.reset(new uint8_t[kFileSize]());
    m_writeRequested.store(false, std::memory_order_release);
    m_icon = std::make_unique<SavingIcon>(context.iconWidth, context.iconHeight, context.iconFrames);
    m_icon->Place(context.internalWidth, context.internalHeight);
    m_status.store(SaveWriter::kStatusNone, std::memory_order_release);
    m_writer.Reset();
    m_writesDisabled = false;
    m_damagedPath.clear();

    SaveWriter::RemoveLeftover(kFileName);
    const std::string path = GetUserFilePath(kFileName);
    // Stays true when the file is missing, damaged or a placeholder; a loaded image is the one
    // case that clears it.
    bool firstRun = true;
    if (!path.empty() && exists(path)) {
        int64_t size = 0;
        const char* damage = nullptr;
        if (!ReadFile(kFileName, m_imageBuffer.get(), kFileSize, &size))
            damage = "it cannot be read";
        else if (size != kFileSize)
            damage = "its length is wrong";
        else {
            switch (m_image.LoadStore(m_imageBuffer.get())) {
            case SaveImage::LoadResult::Loaded:
                firstRun = false;
                break;
            // Not damage, so the file stays where it is and the first run continues with it.
            case SaveImage::LoadResult::Placeholder:
                break;
            case SaveImage::LoadResult::Damaged:
                damage = "its contents are damaged";
                break;
            }
        }
        if (damage)
            SetAside(path, damage);
    }
    if (firstRun)
        CreateFirstRun(context, path);
    // Every start rewrites the file.
    if (!(context.isQuitting && context.isQuitting()))
        m_image.Commit(*this);
    // Set last with release order, so a thread that sees IsInitialized return true also sees
    // everything prepared above.
    m_initialised.store(true, std::memory_order_release);
}

// Tries ".damaged", then ".damaged-1", ".damaged-2" and so on up to ".damaged-998", moving on
// while the name is taken.
void SaveDevice::SetAside(const std::string& path, const char* reason)
{
    std::string target = path + ".damaged";
    for (int n = 1; n < 1000; ++n) {
        if (renameNoReplace(path, target)) {
            m_damagedPath = target;
            Quelm::ttyPrintf(Quelm::PTTY_ERROR, "%s cannot be used (%s): kept as %s, starting a new save\n",
                             path.c_str(), reason, target.c_str());
            return;
        }
        // Another name would not help against any other error, for example a read-only folder, so
        // the search ends.
        if (errno != EEXIST && errno != ENOTEMPTY)
            break;
        target = path + ".damaged-" + std::to_string(n);
    }
    // From here RequestWrite drops each image and CreateFirstRun skips its placeholder, which
    // leaves the unusable file untouched on disk.
    m_writesDisabled = true;
    Quelm::ttyPrintf(Quelm::PTTY_ERROR,
                     "%s cannot be used (%s) and cannot be set aside (%s): the game runs without saving\n",
                     path.c_str(), reason, std::strerror(errno));
}

void SaveDevice::CreateFirstRun(const SaveDeviceContext& context, const std::string& path)
{
    // Still true to its path when a placeholder was loaded or the set-aside failed; in both cases
    // no new placeholder is written.
    if (!m_writesDisabled && !path.empty() && !exists(path)) {
        std::unique_ptr<uint8_t[]> placeholder(new uint8_t[kFileSize]());
        m_writer.WaitIdle();
        m_status.store(SaveWriter::kStatusNone, std::memory_order_release);
        m_writer.Start(kFileName, placeholder.get(), kFileSize);
        // Waits for the write to end, so the status taken next is its outcome and the commits
        // below find the writer idle.
        m_writer.WaitIdle();
        m_status.store(m_writer.GetStatus(), std::memory_order_release);
    }
    {
        std::lock_guard<std::mutex> hold(m_imageLock);
        std::memset(m_imageBuffer.get(), 0, kFileSize);
    }
    m_image.Clear(); // nothing of a damaged image lingers behind the new end marker
    m_image.Reset();
    SaveImage::MigrateLooseFiles(context.workingFolder);
    m_image.MarkValidAndCommit(*this);
    m_image.Commit(*this);
    const std::u16string notice = context.strings ? context.strings->GetString(kFirstRunNoticeId) : u"";
    SystemMessage::Show(notice.c_str(), nullptr);
}

// size must not exceed kFileSize. Bytes beyond size keep their earlier contents, and several
// commits before the next Update end in a single write of the latest image.
void SaveDevice::RequestWrite(const uint8_t* image, size_t size)
{
    if (!m_imageBuffer || m_writesDisabled)
        return;
    std::lock_guard<std::mutex> hold(m_imageLock);
    std::memcpy(m_imageBuffer.get(), image, size);
    m_writeRequested.store(true, std::memory_order_release);
}

// Takes m_imageLock itself, so the caller must not hold it; the writer must be idle. Clearing the
// flag under the lock means that a commit arriving afterwards sets it again and gets its own
// write.
void SaveDevice::StartWriteLocked()
{
    std::lock_guard<std::mutex> hold(m_imageLock);
    m_writeRequested.store(false, std::memory_order_release);
    m_status.store(SaveWriter::kStatusNone, std::memory_order_release);
    m_writer.Start(kFileName, m_imageBuffer.get(), kFileSize); // copies the image
}

// While the writer is busy the request stays set and is picked up in a later frame.
void SaveDevice::Update()
{
    if (!m_writer.IsBusy() && IsWriteRequested())
        StartWriteLocked();
    m_status.store(m_writer.GetStatus(), std::memory_order_release);
}

// One handler is kept: a second request before the completion step replaces the first.
void SaveDevice::RequestCloudSync(CloudSyncHandler handler)
{
    std::lock_guard<std::mutex> hold(m_cloudLock);
    m_cloudHandler = handler;
}

void SaveDevice::CompleteCloudSync()
{
    CloudSyncHandler handler = nullptr;
    {
        // Taking and clearing the handler in one locked step keeps two completion steps from
        // posting it twice. The post itself happens after the lock is released.
        std::lock_guard<std::mutex> hold(m_cloudLock);
        handler = m_cloudHandler;
        m_cloudHandler = nullptr;
    }
    // The handler changes game state, which only the main thread touches.
    if (handler)
        Quelm::getMainThreadQueue().post([handler] { handler(false, false); });
}

bool SaveDevice::IsIconShowing() const { return m_writer.IsBusy() || IsWriteRequested(); }

void SaveDevice::DrawIcon(void* renderer)
{
    if (IsIconShowing() && m_icon)
        m_icon->Draw(renderer);
}

void SaveDevice::Shutdown()
{
    // Update may not run any more at exit, so this loop does its work: it waits for a running
    // write, then starts the requested one.
    while (IsWriteRequested()) {
        if (!m_writer.IsBusy())
            StartWriteLocked();
        m_status.store(m_writer.GetStatus(), std::memory_order_release);
        std::this_thread::yield();
    }
    // The writer has to be finished before the buffers go. Afterwards the null image buffer makes
    // RequestWrite ignore further commits.
    m_writer.Finish();
    m_imageBuffer.reset();
    m_icon.reset();
}

SaveDevice& GetSaveDevice()
{
    static SaveDevice s_device;
    return s_device;
}
