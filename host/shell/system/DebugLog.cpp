#include "host/shell/system/DebugLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <limits>
#include <mutex>
#include <string>

#include "platform/UserFolder.h"

namespace {

// The file the last message went to, kept open while it is still the file at its path: a burst of messages in
// one frame (a pool refusing instance after instance) would otherwise make the folder, open the file and close
// it again for every message.
struct KeptLog {
    std::mutex lock;
    std::string path;
    int file = -1;
};

// Never destroyed: a thread may still send a message while the program's statics end.
KeptLog& keptLog()
{
    static KeptLog* s_kept = new KeptLog;
    return *s_kept;
}

// The open file is the one the path names (not removed, moved or replaced since); its length in size.
bool isFileAt(int file, const std::string& path, off_t& size)
{
    struct stat open {};
    struct stat named {};
    if (fstat(file, &open) != 0 || stat(path.c_str(), &named) != 0 || open.st_dev != named.st_dev ||
        open.st_ino != named.st_ino)
        return false;
    size = open.st_size;
    return true;
}

} // namespace

void ReplaceDebugLog(const char* text)
{
    KeptLog& kept = keptLog();
    std::lock_guard<std::mutex> guard(kept.lock);
    const std::string folder = Platform::userFolderPath();
    off_t size = 0;
    if (kept.file >= 0 &&
        (folder.empty() || kept.path != folder + "/debug.log" || !isFileAt(kept.file, kept.path, size))) {
        close(kept.file);
        kept.file = -1;
    }
    if (kept.file < 0) {
        std::string made;
        std::string error;
        if (!Platform::userFolder(made, error))
            return;
        kept.path = made + "/debug.log";
        kept.file = open(kept.path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (kept.file < 0)
            return;
        struct stat opened {};
        // A length that cannot be had is taken as longer than any message: the file is cut.
        size = fstat(kept.file, &opened) == 0 ? opened.st_size : std::numeric_limits<off_t>::max();
    }
    // Written over in place and cut to the text's length only when the text before was longer, not truncated
    // first: freeing the file's block and taking a new one cost the file system some 200 microseconds a message,
    // and even a cut that changes nothing some 5.
    const size_t length = std::strlen(text);
    size_t written = 0;
    while (written < length) {
        const ssize_t n = pwrite(kept.file, text + written, length - written, off_t(written));
        if (n <= 0)
            break;
        written += size_t(n);
    }
    // What was written, and nothing of the message before (a failed cut leaves its tail; nothing more to do).
    if (off_t(written) < size) {
        [[maybe_unused]] const int cut = ftruncate(kept.file, off_t(written));
    }
}
