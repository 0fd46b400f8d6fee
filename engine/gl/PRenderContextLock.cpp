/*
 * Guards the render context with one recursive mutex, whose own recursion count tells the
 * outermost hold from nested ones, so makeContextCurrent() and releaseContext() run once per
 * outermost hold.
 */
#include "engine/gl/PRenderContextLock.h"

#include "engine/core/threads/PMutex.h"
#include "engine/gl/PRenderInterface.h"

namespace Quelm::PRendering {

namespace {

PMutex& renderMutex()
{
    static PMutex* mutex = [] {
        static PMutex instance;
        instance.initialize();
        return &instance;
    }();
    return *mutex;
}

} // namespace

PRenderContextLock::PRenderContextLock()
{
    PMutex& mutex = renderMutex();
    mutex.lock();
    if (mutex.getRecursionCount() == 1) {
        PRenderInterface::getInstance().makeContextCurrent();
    }
}

PRenderContextLock::~PRenderContextLock()
{
    PMutex& mutex = renderMutex();
    // The count is read before unlocking: the context must be let go while other threads are still
    // kept out.
    if (mutex.getRecursionCount() == 1) {
        PRenderInterface::getInstance().releaseContext();
    }
    mutex.unlock();
}

PResult PRenderContextLock::initialize() { return renderMutex().initialize(); }

bool PRenderContextLock::isHeldByThisThread() { return renderMutex().isHeldByCurrentThread(); }

void PRenderContextLock::terminate() { renderMutex().terminate(); }

} // namespace Quelm::PRendering
