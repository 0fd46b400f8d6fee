#include "engine/framework/PQuitSignal.h"

#include <signal.h>

#include <atomic>

namespace Quelm::PFramework {

namespace {

// Written by the handler on whichever thread the signal lands: lock-free, so the store is safe there.
std::atomic<int> g_quitSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void onQuitSignal(int signal) { g_quitSignal.store(signal, std::memory_order_relaxed); }

} // namespace

void installQuitSignalHandlers()
{
    struct sigaction action{};
    action.sa_handler = &onQuitSignal;
    sigemptyset(&action.sa_mask);
    // The default action comes back after the first signal; calls it interrupts go on instead of failing.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int getQuitSignal() { return g_quitSignal.load(std::memory_order_relaxed); }

} // namespace Quelm::PFramework
