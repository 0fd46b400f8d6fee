#pragma once

#include <pthread.h>

#include <cstdint>

#include "engine/core/base/PResult.h"

namespace Quelm {

using PThreadFunction = uint32_t (*)(void* argument);

enum : int32_t {
    PTHREAD_PRIORITY_ABOVE_NORMAL = 0,
    PTHREAD_PRIORITY_NORMAL = 1,
    PTHREAD_PRIORITY_BELOW_NORMAL = 2,
};

// Start parameters of a thread.
struct PThreadAttributes {
    explicit PThreadAttributes(PThreadFunction entry);

    PThreadFunction m_entry;
    uint32_t m_stackSize = 0x10000;
    void* m_argument = nullptr;
    int32_t m_priority = PTHREAD_PRIORITY_NORMAL;
    const char* m_name; // null means the default name
    int32_t m_flag = 1; // not read by thread creation
};

// An engine thread. Its owner creates it, joins it and destroys it; the object must outlive the thread.
class PThread {
public:
    // Linux shows at most this many characters of a thread's name; longer names are cut.
    static constexpr uint32_t kMaxNameLength = 15;

    PThread() = default;
    PThread(const PThread&) = delete;
    PThread& operator=(const PThread&) = delete;
    ~PThread();

    // 9 when the system cannot start the thread (or an injected failure says so, or the environment's
    // TARVOCK_THREAD_REFUSED names the thread).
    PResult create(const PThreadAttributes& attributes);
    // Waits for the thread to end and stores its exit code (exitCode may be null); 9 when there is no thread.
    PResult join(uint32_t* exitCode);
    // Marks the thread not running and releases a thread that was never joined; 0.
    PResult destroy();

    bool isRunning() const { return m_running; }

    static void sleep(uint32_t milliseconds);
    static const char* getDefaultName();

    // Runs first on every thread that create starts (null: nothing); the crash log gives each thread its signal
    // stack there.
    using StartHook = void (*)();
    static void setStartHook(StartHook hook);

    // Test seam: the creation after `creationsBeforeFailure` more succeed fails, once; -1 turns it off.
    static void injectCreateFailure(int32_t creationsBeforeFailure);

private:
    static void* start(void* self);

    bool m_running = false;
    bool m_joinable = false;
    pthread_t m_handle{};
    PThreadFunction m_entry = nullptr;
    void* m_argument = nullptr;
    int32_t m_niceStep = 0;
};

} // namespace Quelm
