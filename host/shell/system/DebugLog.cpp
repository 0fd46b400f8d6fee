#include "host/shell/system/DebugLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/UserFolder.h"

void ReplaceDebugLog(const char* text)
{
    std::string folder;
    std::string error;
    if (!Platform::userFolder(folder, error))
        return;
    // Written over in place and cut to the text's length, not truncated first: freeing the file's block and
    // taking a new one cost the file system some 200 microseconds a message, which a burst of messages in one
    // frame (a pool refusing instance after instance) paid every time.
    const int file = open((folder + "/debug.log").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (file < 0)
        return;
    const size_t length = std::strlen(text);
    size_t written = 0;
    while (written < length) {
        const ssize_t n = pwrite(file, text + written, length - written, off_t(written));
        if (n <= 0)
            break;
        written += size_t(n);
    }
    // What was written, and nothing of the message before (a failed cut leaves its tail; nothing more to do).
    [[maybe_unused]] const int cut = ftruncate(file, off_t(written));
    close(file);
}
