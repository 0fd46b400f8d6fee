/*
 * Keeps one process-wide flag that the show calls set and Dismiss clears, and answers those calls
 * from the application's quit request, read afresh each time.
 */
#include "host/shell/system/SystemMessage.h"

#include <atomic>

#include "engine/framework/PApplication.h"

namespace {

std::atomic<bool> g_showing{false};

// Without a current application this counts as no quit.
bool quitRequested()
{
    const Quelm::PFramework::PApplication* application = Quelm::PFramework::PApplication::getCurrentApplication();
    return application && application->isQuitRequested();
}

} // namespace

int32_t SystemMessage::Show(const char16_t*, CloseCallback)
{
    g_showing = true;
    return quitRequested() ? -1 : 0;
}

bool SystemMessage::ShowError(int32_t)
{
    g_showing = true;
    return quitRequested();
}

// A pending quit leaves the flag as it was; it does not clear it.
bool SystemMessage::Confirm()
{
    const bool quit = quitRequested();
    if (!quit)
        g_showing = true;
    return quit;
}

void SystemMessage::Dismiss() { g_showing = false; }

bool SystemMessage::IsShowing() { return g_showing; }
