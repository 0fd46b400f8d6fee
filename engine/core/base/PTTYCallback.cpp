/*
 * Routes formatted engine messages to one installed callback. ttyPrintf formats into a stack
 * buffer and looks the callback up through getTTYCallback, which installs a function-local default
 * object when the pointer is null.
 */
#include "engine/core/base/PTTYCallback.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Quelm {

namespace {

PTTYCallback* g_installed = nullptr;

PTTYCallback* defaultCallback()
{
    static PTTYCallback s_default;
    return &s_default;
}

// Linux has no debugger output channel: a tracer shows up in /proc/self/status.
bool isDebuggerAttached()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return false;
    char line[256];
    bool attached = false;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            attached = std::atoi(line + 10) != 0;
            break;
        }
    }
    std::fclose(status);
    return attached;
}

} // namespace

PTTYCallback::~PTTYCallback()
{
    // The default object cannot fall back on itself, so its own destruction leaves null.
    if (g_installed == this)
        g_installed = (this == defaultCallback()) ? nullptr : defaultCallback();
}

// The default output is stderr; a fatal message stops in an attached debugger.
void PTTYCallback::print(int32_t level, const char* text)
{
    std::fputs(text, stderr);
    std::fflush(stderr);
    // Without a tracer SIGTRAP would by default end the process, so the signal is raised only when
    // one is attached.
    if (level == PTTY_FATAL && isDebuggerAttached())
        std::raise(SIGTRAP);
}

PTTYCallback** getTTYCallback()
{
    if (!g_installed)
        g_installed = defaultCallback();
    return &g_installed;
}

PTTYCallback* setTTYCallback(PTTYCallback* callback)
{
    // Going through getTTYCallback makes the first call return the default callback rather than
    // null.
    PTTYCallback* previous = *getTTYCallback();
    g_installed = callback;
    return previous;
}

void ttyPrintf(int32_t level, const char* format, ...)
{
    char buffer[kTTYBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    (*getTTYCallback())->print(level, buffer);
}

} // namespace Quelm
