#pragma once

#include <functional>
#include <span>

namespace Platform {
class System;
}

namespace Quelm::PFramework {

// What a program may add to the entry once the platform is up, before the window opens (a test program
// attaches its virtual pad there). False ends the run with exit code 1.
struct PProgramEntryHooks {
    std::function<bool(Platform::System&)> m_platformReady;
    // No window can be made as the application's settings ask: the program may set them to another window and
    // return true, for one more try before the run ends with exit code 1.
    std::function<bool()> m_windowFallBack;
    // The options the program reads itself (names without the leading '-'), which are not unknown ones.
    std::span<const char* const> m_programOptions;
};

// The program's entry, run by main on the current application: registrations, options (the usage text on
// -help), worker count, engine start, window, GL context and application, then the message loop until the
// close, and engine stop. Exit codes: 0 after a run that ended as asked (a quit, the window closed, the command
// script played to its end) or the usage text; 1 when the engine, the window or the application cannot be
// started, when a command script is named that cannot be used (missing, too large, no regular file), or when the
// run failed (PApplication::failRun: a command of the script, a frame, data the application cannot do without),
// with "The run failed: <why>" as the last line; 128 + the signal when SIGTERM or SIGINT ended the run (after an
// orderly shut-down, see PQuitSignal.h). Without an application the program only prints its usage text.
int runProgramEntry(int argc, char** argv, const PProgramEntryHooks& hooks = {});

} // namespace Quelm::PFramework
