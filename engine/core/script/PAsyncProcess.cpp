/*
 * Lets several callers share a deferred process, which runs on the thread of whichever caller
 * claims it first. The atomic state is the gate: run claims it, calls the process and marks it
 * done, and getAsyncResult either does that work itself or waits for the mark. A buffer chains
 * headers in insertion order and runs those not yet started, while batches attach themselves to a
 * buffer.
 */
#include "engine/core/script/PAsyncProcess.h"

#include <chrono>
#include <thread>

#include "engine/core/reflection/PCallerTemplates.h"

namespace Quelm::PScripting {

void PAsyncProcessHeader::registerMembers(PClassDescriptor& d)
{
    addMethod<&PAsyncProcessHeader::getAsyncResult>(d, "getAsyncResult");
}

PAsyncProcessHeader& PAsyncProcessHeader::operator=(const PAsyncProcessHeader& other)
{
    if (this != &other) {
        m_result = other.m_result;
        m_process = other.m_process;
        m_userData = other.m_userData;
        // Stored last, so a thread that sees kDone here also sees the copied result. The list link
        // m_next is not copied.
        m_state.store(other.m_state.load());
    }
    return *this;
}

PResult PAsyncProcessHeader::run()
{
    uint32_t state = m_state.load();
    // Only the caller that moves the state to running runs the process.
    while (state < kRunning) {
        // The weak exchange may fail without cause; a failure reloads state, and the loop ends
        // once another caller has claimed it.
        if (m_state.compare_exchange_weak(state, kRunning)) {
            PResult result = m_process ? m_process(*this) : PRESULT_OK;
            // Stored whatever the process returned, so waiting threads are released after an error
            // too; the error code goes to this caller alone.
            m_state.store(kDone);
            return result;
        }
    }
    // Another caller has claimed the process, which may still be running.
    return PRESULT_OK;
}

PTypedObject PAsyncProcessHeader::getAsyncResult()
{
    run();
    // A process must not ask for its own header's result: the state would stay at kRunning and
    // this wait would not end.
    while (m_state.load() != kDone)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_result;
}

PAsyncProcessBuffer::~PAsyncProcessBuffer()
{
    // Each detach advances m_firstBatch, so the loop ends with no batch pointing at this buffer.
    while (m_firstBatch)
        m_firstBatch->detach();
}

void PAsyncProcessBuffer::addHeader(PAsyncProcessHeader& header)
{
    header.m_next = nullptr;
    if (m_lastHeader)
        m_lastHeader->m_next = &header;
    else
        m_firstHeader = &header;
    m_lastHeader = &header;
}

PResult PAsyncProcessBuffer::run()
{
    for (PAsyncProcessHeader* header = m_firstHeader; header; header = header->m_next) {
        if (header->m_state.load() >= PAsyncProcessHeader::kRunning)
            continue;
        // The first error stops the walk. A later run skips the failed header, now done, and goes
        // on with those after it.
        if (PResult result = header->run(); result != PRESULT_OK)
            return result;
    }
    return PRESULT_OK;
}

uint32_t PAsyncProcessBuffer::getBatchCount() const
{
    uint32_t count = 0;
    for (PAsyncProcessBatch* batch = m_firstBatch; batch; batch = batch->m_next)
        ++count;
    return count;
}

void PAsyncProcessBatch::attach(PAsyncProcessBuffer& buffer)
{
    // A batch has one link, so it leaves its old buffer first. New batches go to the front:
    // attaching A, then B gives B, A.
    detach();
    m_buffer = &buffer;
    m_next = buffer.m_firstBatch;
    buffer.m_firstBatch = this;
}

PResult PAsyncProcessBatch::detach()
{
    if (!m_buffer)
        return PRESULT_NOT_FOUND;
    // link addresses the pointer that leads to the current batch, so the head and later batches
    // are unlinked by the same assignment.
    for (PAsyncProcessBatch** link = &m_buffer->m_firstBatch; *link; link = &(*link)->m_next) {
        if (*link == this) {
            *link = m_next;
            m_next = nullptr;
            m_buffer = nullptr;
            return PRESULT_OK;
        }
    }
    return PRESULT_NOT_FOUND;
}

} // namespace Quelm::PScripting
