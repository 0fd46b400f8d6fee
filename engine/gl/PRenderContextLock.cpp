#include "engine/gl/PRenderContextLock.h"

#include "engine/core/threads/PMutex.h"
#include "engine/gl/PRenderInterface.h"
#include "platform/GLContext.h"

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
        if (Platform::GLContext* context = PRenderInterface::getInstance().getContext())
            context->makeCurrent();
    }
}

PRenderContextLock::~PRenderContextLock()
{
    PMutex& mutex = renderMutex();
    if (mutex.getRecursionCount() == 1) {
        if (Platform::GLContext* context = PRenderInterface::getInstance().getContext())
            context->release();
    }
    mutex.unlock();
}

PResult PRenderContextLock::initializeLock() { return renderMutex().initialize(); }

void PRenderContextLock::terminateLock() { renderMutex().terminate(); }

} // namespace Quelm::PRendering
