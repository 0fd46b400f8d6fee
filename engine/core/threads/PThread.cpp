/*
 * Runs an entry function on a pthread and carries its exit code back to the owner. create stores
 * the entry, argument and nice step in the object and starts a pthread on the static start, which
 * calls the hook, adjusts the priority and then runs the entry; join reads the result. m_joinable
 * means the handle must still be joined or detached. m_running is not a sign of life: it stays
 * true from a successful create until destroy, even after the entry has returned.
 */
#include "engine/core/threads/PThread.h"

#include <limits.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace Quelm {

namespace {

std::atomic<int32_t> g_creationsBeforeFailure{-1};
std::atomic<PThread::StartHook> g_startHook{nullptr};

// The test configuration may refuse a thread by its name for a whole program, so that a run can be seen without
// it: TARVOCK_THREAD_REFUSED, the name as its creator gives it.
bool refusedByName(const char* name)
{
    // Read once, by the first creation that gets this far; later changes to the environment have
    // no effect.
    static const char* const refused = std::getenv("TARVOCK_THREAD_REFUSED");
    return refused && *refused && std::strcmp(refused, name) == 0;
}

bool injectedFailure()
{
    int32_t left = g_creationsBeforeFailure.load(std::memory_order_relaxed);
    if (left < 0)
        return false;
    // With 2 set, two creations find 2 and 1 and go ahead, the third finds 0 and fails, and the -1
    // stored then turns the injection off.
    g_creationsBeforeFailure.store(left - 1, std::memory_order_relaxed);
    return left == 0;
}

} // namespace

PThreadAttributes::PThreadAttributes(PThreadFunction entry) : m_entry(entry), m_name(PThread::getDefaultName()) {}

PThread::~PThread() { destroy(); }

const char* PThread::getDefaultName() { return "QuelmEngineThread"; }

void PThread::injectCreateFailure(int32_t creationsBeforeFailure)
{
    g_creationsBeforeFailure.store(creationsBeforeFailure, std::memory_order_relaxed);
}

void PThread::setStartHook(StartHook hook) { g_startHook.store(hook, std::memory_order_release); }

void* PThread::start(void* self)
{
    PThread* thread = static_cast<PThread*>(self);
    if (StartHook hook = g_startHook.load(std::memory_order_acquire))
        hook();
    // Priorities are nice steps of this thread alone; raising one needs a privilege, so a refusal is ignored.
    if (thread->m_niceStep != 0) {
        pid_t id = static_cast<pid_t>(gettid());
        // -1 is a valid nice value as well as getpriority's error result, so only errno, cleared
        // first, tells them apart.
        errno = 0;
        int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(id));
        if (errno == 0)
            setpriority(PRIO_PROCESS, static_cast<id_t>(id), nice + thread->m_niceStep);
    }
    uint32_t exitCode = thread->m_entry(thread->m_argument);
    return reinterpret_cast<void*>(static_cast<uintptr_t>(exitCode));
}

PResult PThread::create(const PThreadAttributes& attributes)
{
    const char* name = attributes.m_name ? attributes.m_name : getDefaultName();
    // A second create before join or destroy would overwrite the only handle to the first thread.
    // This test comes first, so such a call does not use up an injected failure count.
    if (m_joinable || injectedFailure() || refusedByName(name))
        return PRESULT_UNKNOWN_ERROR;
    // These are set before pthread_create because the new thread may read them through this at
    // once.
    m_entry = attributes.m_entry;
    m_argument = attributes.m_argument;
    m_niceStep = attributes.m_priority == PTHREAD_PRIORITY_ABOVE_NORMAL   ? -1
                 : attributes.m_priority == PTHREAD_PRIORITY_BELOW_NORMAL ? 1
                                                                          : 0;

    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return PRESULT_UNKNOWN_ERROR;
    // pthread_attr_setstacksize rejects a size below PTHREAD_STACK_MIN, so smaller requests are
    // raised to it.
    size_t stackSize = std::max<size_t>(attributes.m_stackSize, PTHREAD_STACK_MIN);
    int failed = pthread_attr_setstacksize(&attr, stackSize);
    if (!failed)
        failed = pthread_create(&m_handle, &attr, &PThread::start, this);
    pthread_attr_destroy(&attr);
    if (failed)
        return PRESULT_UNKNOWN_ERROR;

    // pthread_setname_np refuses a name that is too long instead of cutting it, so a shortened
    // copy is passed.
    char shown[kMaxNameLength + 1];
    size_t length = strnlen(name, kMaxNameLength);
    std::memcpy(shown, name, length);
    shown[length] = 0;
    pthread_setname_np(m_handle, shown);

    m_joinable = true;
    m_running = true;
    return PRESULT_OK;
}

PResult PThread::join(uint32_t* exitCode)
{
    if (!m_joinable)
        return PRESULT_UNKNOWN_ERROR;
    void* result = nullptr;
    if (pthread_join(m_handle, &result) != 0)
        return PRESULT_UNKNOWN_ERROR;
    m_joinable = false;
    if (exitCode)
        *exitCode = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(result));
    return PRESULT_OK;
}

PResult PThread::destroy()
{
    if (m_joinable) {
        // A detached thread gives back its resources when it ends and can no longer be joined; it
        // is not stopped here.
        pthread_detach(m_handle);
        m_joinable = false;
    }
    m_running = false;
    return PRESULT_OK;
}

void PThread::sleep(uint32_t milliseconds)
{
    if (milliseconds == 0)
        sched_yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace Quelm
