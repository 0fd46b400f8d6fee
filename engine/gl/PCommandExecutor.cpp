/*
 * Walks a command range in order while two batches take turns generating dynamic mesh data ahead
 * of it. prepare scans on from where the other batch stopped, reserves stream buffer space and
 * starts mesh jobs; complete waits for those jobs and unmaps the buffers before execute runs that
 * batch's commands. draw leaves its pass bound and remembers the command in m_previous, so the
 * next draw can tell which parts differ; endPass ends that sharing. Each path through a draw
 * lowers the record's use counts once, whether or not anything was drawn.
 */
#include "engine/gl/PCommandExecutor.h"

#include <cstring>

#include "engine/core/base/PTTYCallback.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PDefaultRenderStateGL.h"
#include "engine/gl/PDrawCommandArguments.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/gl/PPreprocessRingBufferBlock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PShaderPassGL.h"
#include "engine/rendering/PDrawUseCounts.h"
#include "engine/rendering/PDynamicMesh.h"
#include "engine/rendering/PMeshSegment.h"
#include "engine/rendering/PShaderParameterCaptureBuffer.h"
#include "engine/rendering/PShaderParameterType.h"

namespace Quelm::PRendering {

using PGeometry::PDataBlockGL;
using PGeometry::PDynamicMesh;
using PGeometry::PIndexDataBlockGL;

namespace {

// Pass draws are left out because their record lays out its arguments differently: slot 0 holds
// the shader there, not a dynamic mesh.
bool isDraw(const PRenderCommand& command)
{
    return command.m_kind == PRENDER_COMMAND_DRAW || command.m_kind == PRENDER_COMMAND_DRAW_INSTANCED;
}

// The transient blocks a dynamic draw generates into, as many as its segment has.
uint32_t transientBlockCount(const PRenderCommand& draw)
{
    const PDynamicMesh* mesh = getDrawDynamicMesh(draw);
    return mesh && getDrawTransientBlocks(draw) ? mesh->getDataBlockCount(getDrawSegmentIndex(draw)) : 0;
}

// The segment index is checked before the array is read, so a record naming a segment the mesh
// lacks counts as generating no indices.
bool generatesIndices(const PRenderCommand& draw)
{
    const PDynamicMesh* mesh = getDrawDynamicMesh(draw);
    const uint32_t segment = getDrawSegmentIndex(draw);
    return mesh && segment < mesh->m_segments.getCount() && mesh->m_segments[segment].m_indexCount != 0;
}

// Two capture buffers send the same values, textures and streams when their bytes are equal: each draw records
// its own copy, so equal consecutive draws would otherwise count as changed and bind everything again.
bool sameCaptureBuffer(const uint8_t* a, const uint8_t* b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    // Sizes are compared first, so memcmp never reads past the shorter buffer.
    const uint32_t size = getCaptureBufferSize(a);
    return size == getCaptureBufferSize(b) && std::memcmp(a, b, size) == 0;
}

bool hasPerInstanceStream(const PDataBlockGL& block)
{
    for (uint32_t s = 0; s < block.m_streams.getCount(); ++s)
        if (block.m_streams[s].m_renderDataType && block.m_streams[s].m_renderDataType->m_perInstance)
            return true;
    return false;
}

} // namespace

PCommandExecutor::PCommandExecutor(PRenderInterface& device) { m_context.m_renderInterface = &device; }

void PCommandExecutor::execute(const PRenderCommand* first, const PRenderCommand* end)
{
    if (!first)
        return;
    Batch batches[2];
    batches[0].m_index = 0;
    batches[1].m_index = 1;
    // With 80 draws that each start a job and fit the buffers, batch 0 takes draws 0 to 31 and
    // batch 1 takes 32 to 63; once draws 0 to 31 have run, batch 0 is refilled with 64 to 79.
    prepare(batches[0], first, end);
    prepare(batches[1], batches[0].m_stop, end);
    uint32_t a = 0;
    const PRenderCommand* cursor = first;
    while (cursor != end) {
        const PRenderCommand* stop = complete(batches[a]);
        for (; cursor != stop; ++cursor)
            executeCommand(*cursor, batches[a]);
        // Refilled only now, because the commands just run were still using this batch's stream
        // buffers and skipped list.
        prepare(batches[a], batches[1 - a].m_stop, end);
        a = 1 - a;
    }
    complete(batches[0]);
    complete(batches[1]);
    // m_previous points into this range, so it is dropped before the range is left.
    endPass();
    restoreDefaultRenderState(m_context);
}

// Passes over commands that generate nothing and stops at the end, or at a draw needing data once
// 32 jobs are held, the buffers are full or the skipped list is full. The command it stops at is
// not taken: the other batch begins with it. A batch that starts before the end takes at least one
// command, which keeps the loop in execute moving.
void PCommandExecutor::prepare(Batch& batch, const PRenderCommand* start, const PRenderCommand* end)
{
    batch.m_skippedCount = 0;
    uint32_t placed = 0;
    const PRenderCommand* cursor = start;
    for (; cursor && cursor != end; ++cursor) {
        const PRenderCommand& draw = *cursor;
        PDynamicMesh* mesh = isDraw(draw) ? getDrawDynamicMesh(draw) : nullptr;
        if (!mesh)
            continue;
        const uint32_t segment = getDrawSegmentIndex(draw);
        PDataBlockGL* blocks = getDrawTransientBlocks(draw);
        const uint32_t blockCount = transientBlockCount(draw);
        bool needed = false;
        // One non-empty block with a nonzero map state, or such an index block, is enough to have
        // the segment generated; all its non-empty vertex blocks then get space.
        for (uint32_t b = 0; b < blockCount; ++b)
            needed = needed || (blocks[b].m_dataSize != 0 && blocks[b].m_mapState != 0);
        PIndexDataBlockGL* indices = generatesIndices(draw) ? getDrawIndexBlock(draw) : nullptr;
        const bool indicesNeeded = indices && indices->m_dataSize != 0 && indices->m_mapState != 0;
        PPreprocessRingBufferBlock* preprocess = getDrawPreprocessBlock(draw);
        if (!needed && !indicesNeeded) {
            if (preprocess)
                preprocess->release();
            continue;
        }
        // Mapped on first need, so a batch with nothing to generate neither maps nor unmaps its
        // buffers.
        if (!batch.m_started) {
            m_context.m_renderInterface->mapStreamBuffers(batch.m_index);
            batch.m_started = true;
        }
        if (batch.m_jobCount == kJobsPerBatch)
            break;
        // destinations keeps the block numbering, placedBlocks is packed for the reservation. Data
        // sizes 64, 0 and 32 give destinations of block 0, null, block 2, and a placedCount of 2.
        PDataBlockGL* destinations[kJobsPerBatch] = {};
        PDataBlockGL* placedBlocks[kJobsPerBatch] = {};
        uint32_t placedCount = 0;
        // A draw with more blocks than the two arrays hold fails here, before either is written.
        PResult result = blockCount > kJobsPerBatch ? PRESULT_OUT_OF_RANGE : PRESULT_OK;
        for (uint32_t b = 0; b < blockCount && result == PRESULT_OK; ++b)
            if (blocks[b].m_dataSize != 0)
                destinations[b] = placedBlocks[placedCount++] = &blocks[b];
        if (result == PRESULT_OK)
            result = m_context.m_renderInterface->reserveStreamData(placedBlocks, placedCount,
                                                                    indicesNeeded ? indices : nullptr);
        if (result == PRESULT_OUT_OF_MEMORY && placed != 0)
            break; // the next batch starts with fresh buffers
        if (result != PRESULT_OK) {
            // Fresh buffers cannot hold it either: waiting would stall the range for good.
            if (batch.m_skippedCount == kJobsPerBatch)
                break;
            ttyPrintf(PTTY_WARNING, "Dynamic mesh draw not drawn: its generated data does not fit the stream buffers\n");
            batch.m_skipped[batch.m_skippedCount++] = cursor;
            if (preprocess)
                preprocess->release();
            continue;
        }
        // Counted apart from the jobs: generate may return null after space was taken, and that
        // space still makes a later shortage worth retrying in the next batch.
        ++placed;
        if (PGeometry::PDynamicMeshJob* job =
                mesh->generate(segment, preprocess, destinations, indicesNeeded ? indices : nullptr)) {
            batch.m_meshes[batch.m_jobCount] = mesh;
            batch.m_jobs[batch.m_jobCount++] = job;
        } else if (preprocess) {
            preprocess->release(); // no job whose waiter would give it back
        }
    }
    // A null start gives an empty batch that stops at the end.
    batch.m_stop = cursor ? cursor : end;
}

// A batch that was not started just hands back its stop and clears it, so execute can call this on
// both batches when the loop is over.
const PRenderCommand* PCommandExecutor::complete(Batch& batch)
{
    if (batch.m_started) {
        for (uint32_t j = 0; j < batch.m_jobCount; ++j)
            batch.m_meshes[j]->waitForJob(batch.m_jobs[j]);
        batch.m_jobCount = 0;
        m_context.m_renderInterface->unmapStreamBuffers(batch.m_index);
        batch.m_started = false;
    }
    const PRenderCommand* stop = batch.m_stop;
    batch.m_stop = nullptr;
    return stop;
}

bool PCommandExecutor::isSkipped(const Batch& batch, const PRenderCommand* command) const
{
    for (uint32_t i = 0; i < batch.m_skippedCount; ++i)
        if (batch.m_skipped[i] == command)
            return true;
    return false;
}

void PCommandExecutor::executeCommand(const PRenderCommand& command, const Batch& batch)
{
    switch (command.m_kind) {
    case PRENDER_COMMAND_DRAW:
    case PRENDER_COMMAND_DRAW_INSTANCED:
        if (isSkipped(batch, &command))
            PDrawUseCounts::ofDraw(command).change(-1);
        else
            draw(command);
        break;
    case PRENDER_COMMAND_DRAW_PASS:
        drawPass(command);
        break;
    case PRENDER_COMMAND_FLUSH_CALLBACK: {
        // The callback gets the render interface and may change GL bindings, so the next draw must
        // bind everything again.
        endPass();
        PRenderCommandCallbackArguments arguments{m_context.m_renderInterface, command.get<void*>(1)};
        if (auto callback = command.get<PRenderCommandCallback>(0))
            callback(&arguments);
        break;
    }
    // m_previous is kept across these commands, so draws on either side of one can still share
    // bindings.
    default:
        executeRenderCommand(*m_context.m_renderInterface, command);
        break;
    }
}

// If two draws share a pass and differ only in their material capture buffer, changed is false,
// true, false, false: the old material textures are disabled, the new material parameters and
// textures are set, and programs, render state and streams stay as they are.
void PCommandExecutor::draw(const PRenderCommand& command)
{
    PShaderPassGL* pass = getDrawPass(command);
    const PGeometry::PMeshSegment* segment = getDrawSegment(command);
    if (!pass || !segment) {
        PDrawUseCounts::ofDraw(command).change(-1);
        return;
    }
    PShaderPassGL* previousPass = m_previous ? getDrawPass(*m_previous) : nullptr;
    const bool passChanged = !m_previous || previousPass != pass;
    bool changed[4];
    // passChanged is tested first and is true when there is no previous draw, so m_previous is not
    // read while null.
    for (uint32_t f = 0; f < 4; ++f)
        changed[f] = passChanged ||
                     !sameCaptureBuffer(getDrawCaptureBuffer(command, f), getDrawCaptureBuffer(*m_previous, f));

    // Undone through the previous pass and record, before the new pass binds anything. Vertex
    // streams go with the light frequency, both here and in the binding loop below.
    if (m_previous) {
        for (uint32_t f = 0; f < 4; ++f)
            if (changed[f] && f != kFrequencyInstance)
                previousPass->disableTextureParameters(m_context, *m_previous, f);
        if (changed[kFrequencyLight])
            previousPass->unbindStreams(m_context, *m_previous);
    }
    if (passChanged) {
        if (m_previous) {
            pass->applyRenderState(m_context);
            previousPass->unbindPrograms(m_context);
            pass->bindPrograms(m_context);
        } else {
            pass->bindPrograms(m_context);
            pass->applyRenderState(m_context);
        }
    }
    for (uint32_t f = 0; f < 4; ++f) {
        if (!changed[f])
            continue;
        pass->setParameters(m_context, command, f);
        if (f != kFrequencyInstance)
            pass->setTextureParameters(m_context, command, f);
        if (f == kFrequencyLight)
            pass->bindStreams(m_context, command);
    }

    // A dynamic mesh's counts are those it generated.
    uint32_t count = getDrawElementCount(command);
    PIndexDataBlockGL* indices = getDrawIndexBlock(command);
    const PDataBlockGL* blocks = getDrawTransientBlocks(command);
    const uint32_t blockCount = transientBlockCount(command);
    // A mesh with neither an index block nor transient blocks keeps the recorded count.
    if (getDrawDynamicMesh(command)) {
        if (indices)
            count = indices->m_elementCount;
        else if (blockCount)
            count = blocks[0].m_elementCount;
    }
    PRenderInterface& device = *m_context.m_renderInterface;
    const uint32_t primitive = getDrawPrimitiveType(command);
    if (command.m_kind == PRENDER_COMMAND_DRAW_INSTANCED) {
        // The first non-empty block with a per-instance stream supplies the count. Without
        // indices, a first block of 4 vertices and a per-instance block of 100 elements draw 100
        // instances of 4 vertices.
        uint32_t instances = getDrawInstanceCount(command);
        for (uint32_t b = 0; b < blockCount && instances == kInstanceCountFromGeneratedData; ++b)
            if (blocks[b].m_dataSize != 0 && hasPerInstanceStream(blocks[b]))
                instances = blocks[b].m_elementCount;
        if (instances == kInstanceCountFromGeneratedData)
            ttyPrintf(PTTY_WARNING, "Instanced dynamic mesh draw not drawn: no generated per-instance data\n");
        else if (indices)
            device.drawIndexedInstanced(primitive, int32_t(count), getDrawIndices(command), instances);
        else
            device.drawArraysInstanced(primitive, 0, int32_t(count), instances);
    } else if (indices) {
        device.drawIndexed(primitive, int32_t(count), getDrawIndices(command));
    } else {
        device.drawArrays(primitive, 0, int32_t(count));
    }
    PDrawUseCounts::ofDraw(command).change(-1);
    // Remembered even when the instanced draw was refused above, since its pass, parameters and
    // streams are bound all the same.
    m_previous = &command;
}

void PCommandExecutor::drawPass(const PRenderCommand& command)
{
    // The pass operations read a draw's layout; the pass's own programs replace the previous draw's, which
    // is ended first so that the next draw binds its own again.
    endPass();
    // The mesh, segment and index slots stay zero, as a pass draw has none of them.
    PRenderCommand shaped{};
    shaped.m_kind = PRENDER_COMMAND_DRAW;
    PShaderPassGL* pass = command.get<PShaderPassGL*>(kPassDrawArgumentPass);
    shaped.set(kDrawArgumentShader, command.get<void*>(kPassDrawArgumentShader));
    shaped.set(kDrawArgumentPass, pass);
    for (uint32_t f = 0; f < 4; ++f)
        shaped.set(kDrawArgumentFirstCaptureBuffer + f, command.get<void*>(kPassDrawArgumentFirstCaptureBuffer + f));
    if (pass) {
        pass->bindPrograms(m_context);
        pass->applyRenderState(m_context);
        // Only these two frequencies are set, so only their textures are disabled after the draw.
        // m_previous stays null because the pass is unbound again here.
        for (uint32_t f : {kFrequencySceneWide, kFrequencyMaterial}) {
            pass->setParameters(m_context, shaped, f);
            pass->setTextureParameters(m_context, shaped, f);
        }
        m_context.m_renderInterface->drawPrimitive();
        pass->disableTextureParameters(m_context, shaped, kFrequencySceneWide);
        pass->disableTextureParameters(m_context, shaped, kFrequencyMaterial);
        pass->unbindPrograms(m_context);
    }
    PDrawUseCounts::ofPassDraw(command).change(-1);
}

// Does nothing when no draw is remembered, so callers need not check. The unbind reads the last
// draw's record, which must therefore still exist.
void PCommandExecutor::endPass()
{
    if (!m_previous)
        return;
    if (PShaderPassGL* pass = getDrawPass(*m_previous))
        pass->unbind(m_context, *m_previous);
    m_previous = nullptr;
}

} // namespace Quelm::PRendering
