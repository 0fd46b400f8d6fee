#pragma once

#include <cstdint>

#include "engine/gl/PDrawContext.h"
#include "engine/gl/PRenderCommand.h"

namespace Quelm::PGeometry {
class PDynamicMesh;
struct PDynamicMeshJob;
} // namespace Quelm::PGeometry

namespace Quelm::PRendering {

// Executes one command range on the render thread: draws through their passes, binding and setting only what
// changed since the previous draw, everything else through the interpreter. Dynamic meshes of up to two
// batches ahead are generated while earlier commands run. Lives on the executing thread's stack.
class PCommandExecutor {
public:
    static constexpr uint32_t kJobsPerBatch = 32;

    explicit PCommandExecutor(PRenderInterface& device);
    PCommandExecutor(const PCommandExecutor&) = delete;
    PCommandExecutor& operator=(const PCommandExecutor&) = delete;

    // The whole range, then the last draw's pass ended and the pass-set states put back to their defaults.
    void execute(const PRenderCommand* first, const PRenderCommand* end);

private:
    struct Batch {
        uint32_t m_index = 0;
        bool m_started = false;
        const PRenderCommand* m_stop = nullptr;
        uint32_t m_jobCount = 0;
        PGeometry::PDynamicMesh* m_meshes[kJobsPerBatch] = {};
        PGeometry::PDynamicMeshJob* m_jobs[kJobsPerBatch] = {};
        // Draws whose generated data can never fit the stream buffers: taken so that the range goes on, and
        // not drawn.
        uint32_t m_skippedCount = 0;
        const PRenderCommand* m_skipped[kJobsPerBatch] = {};
    };

    void prepare(Batch& batch, const PRenderCommand* start, const PRenderCommand* end);
    // Waits for the batch's jobs and unmaps its buffers; the position where its preparation stopped.
    const PRenderCommand* complete(Batch& batch);
    bool isSkipped(const Batch& batch, const PRenderCommand* command) const;

    void executeCommand(const PRenderCommand& command, const Batch& batch);
    void draw(const PRenderCommand& command);
    void drawPass(const PRenderCommand& command);
    void endPass();

    PDrawContext m_context;
    const PRenderCommand* m_previous = nullptr;
};

} // namespace Quelm::PRendering
