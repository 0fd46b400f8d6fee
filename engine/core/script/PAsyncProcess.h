#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/base/PResult.h"
#include "engine/core/reflection/PTypedObject.h"

namespace Quelm::PScripting {

// One asynchronous step whose outcome is a typed object: a process callback that fills m_result, and a state
// (below 2 not started, 2 running, 3 done).
class PAsyncProcessHeader : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PAsyncProcessHeader>;
    static void registerMembers(PClassDescriptor& d);

    using Process = PResult (*)(PAsyncProcessHeader& header);
    static constexpr uint32_t kRunning = 2;
    static constexpr uint32_t kDone = 3;

    PAsyncProcessHeader() = default;
    PAsyncProcessHeader(const PAsyncProcessHeader& other) { *this = other; }
    // Copies result, process, user data and state; list membership stays with each header.
    PAsyncProcessHeader& operator=(const PAsyncProcessHeader& other);

    // Runs the process unless it has started (a null process does nothing) and marks it done; the process's
    // result, 0 when it had started already.
    PResult run();
    // Runs the process when it has not started, then waits in 1 ms sleeps until it is done.
    PTypedObject getAsyncResult();

    PTypedObject m_result;
    Process m_process = nullptr;
    void* m_userData = nullptr;
    std::atomic<uint32_t> m_state{0};
    PAsyncProcessHeader* m_next = nullptr;
};

class PAsyncProcessBatch;

// Runs its headers in order; batches attach to it and are detached when it goes.
class PAsyncProcessBuffer {
public:
    PAsyncProcessBuffer() = default;
    PAsyncProcessBuffer(const PAsyncProcessBuffer&) = delete;
    PAsyncProcessBuffer& operator=(const PAsyncProcessBuffer&) = delete;
    virtual ~PAsyncProcessBuffer();

    // Appends a header that is in no list.
    void addHeader(PAsyncProcessHeader& header);
    // Runs every header not yet started, in list order, stopping at the first non-zero result (returned).
    PResult run();
    uint32_t getBatchCount() const;

private:
    friend class PAsyncProcessBatch;
    PAsyncProcessHeader* m_firstHeader = nullptr;
    PAsyncProcessHeader* m_lastHeader = nullptr;
    PAsyncProcessBatch* m_firstBatch = nullptr;
};

// A block of asynchronous work tied to a buffer while attached.
class PAsyncProcessBatch {
public:
    PAsyncProcessBatch() = default;
    PAsyncProcessBatch(const PAsyncProcessBatch&) = delete;
    PAsyncProcessBatch& operator=(const PAsyncProcessBatch&) = delete;
    virtual ~PAsyncProcessBatch() { detach(); }

    // Leaves any buffer first.
    void attach(PAsyncProcessBuffer& buffer);
    // 19 when the batch is not in its buffer's list (or has no buffer); 0 after unlinking it.
    PResult detach();
    PAsyncProcessBuffer* getBuffer() const { return m_buffer; }

private:
    friend class PAsyncProcessBuffer;
    PAsyncProcessBuffer* m_buffer = nullptr;
    PAsyncProcessBatch* m_next = nullptr;
};

} // namespace Quelm::PScripting
