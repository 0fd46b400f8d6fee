#include "gml/builtins/values/GMLRandom.h"

#include <cstdlib>
#include <thread>

#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/values/GMLRandomScript.h"
#include "gml/runtime/values/GMLPool.h"

namespace gml {

GMLRandom g_random;
GMLRandomScript* g_randomScript = nullptr;

namespace {

// Static initialisation runs on the main thread.
const std::thread::id s_randomMainThread = std::this_thread::get_id();

} // namespace

void CheckRandomThread()
{
    if (std::this_thread::get_id() == s_randomMainThread)
        return;
    if (g_poolsClaimed.load(std::memory_order_relaxed)) {
        CheckPoolClaim("random generator"); // returns only for the claiming thread
        return;
    }
    Quelm::ttyPrintf(Quelm::PTTY_FATAL, "Random number drawn off the main thread\n");
    std::abort();
}

int32_t DrawScriptedRandom()
{
    return g_randomScript->Next();
}

} // namespace gml
