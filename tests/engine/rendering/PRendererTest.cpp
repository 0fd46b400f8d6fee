/*
 * Drives a PRenderer on the test's own thread and checks which records land in its command ring,
 * when the ring moves to a new segment and which state the renderer keeps. The fixture lays the
 * rings out in a static buffer before each test and calls finish() after it; in between, pending
 * records can be inspected from getFirstCommand() to getCommandsEnd(). The effect of a submitted
 * range is read back from the PRenderInterface singleton. The command ring and the job renderers
 * are also tested without the fixture, on local objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/objects/PCamera.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PRendererForJobs.h"
#include "engine/rendering/PSceneWideParameters.h"
#include "engine/rendering/PTexture2D.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using kvo::Vectormath::Scalar::Aos::Vector3;

namespace {

// The render thread is not started in these tests: a submitted range runs on the submitting thread, and the
// render interface has no context, so it only keeps what it is given.
struct RendererTest : testing::Test {
    // One buffer serves all tests of the fixture, so two of its renderers must not be live at
    // once; finish() in TearDown ends one use before the next SetUp begins another.
    alignas(16) static inline uint8_t s_storage[PRenderer::kStorageSize];
    PRenderContext m_context;
    std::unique_ptr<PRenderer> m_renderer = std::make_unique<PRenderer>(&m_context);

    void SetUp() override
    {
        PRenderInterface& device = PRenderInterface::getInstance();
        device.m_backBufferColour.m_width = 320;
        device.m_backBufferColour.m_height = 200;
        ASSERT_EQ(m_renderer->initialize(s_storage), PRESULT_OK);
    }
    void TearDown() override { m_renderer->finish(); }

    // Counts the pending records as the byte distance from the first command to the end, divided
    // by the record size. This relies on the range being contiguous; a null first command means it
    // is empty, which is checked before any pointer arithmetic.
    size_t recorded() const
    {
        if (!m_renderer->getFirstCommand())
            return 0;
        return size_t(m_renderer->getCommandsEnd() - reinterpret_cast<const uint8_t*>(m_renderer->getFirstCommand())) /
               sizeof(PRenderCommand);
    }
};

TEST_F(RendererTest, BeginAndEndMisuseIsRefusedWithNothingRecorded)
{
    PRenderer& r = *m_renderer;
    const PRenderTargetBinding backBuffer;
    EXPECT_EQ(r.endRendering(), PRESULT_ALREADY_SET) << "end without begin";
    EXPECT_EQ(r.setColorTarget(&backBuffer, 4), PRESULT_OUT_OF_RANGE);
    EXPECT_EQ(recorded(), 0u);

    ASSERT_EQ(r.beginRendering(1), PRESULT_OK);
    const size_t afterBegin = recorded();
    EXPECT_EQ(afterBegin, 1u);
    EXPECT_EQ(r.beginRendering(1), PRESULT_ALREADY_SET);
    EXPECT_EQ(r.setColorTarget(&backBuffer, 0), PRESULT_ALREADY_SET) << "even with a valid slot";
    EXPECT_EQ(r.setDepthStencilTarget(nullptr), PRESULT_ALREADY_SET);
    // The render thread is not running, so a present that waited would not block here; what shows that it
    // did not wait is that the present semaphore is left alone (checked with the thread held elsewhere).
    EXPECT_EQ(r.present(), PRESULT_ALREADY_SET);
    EXPECT_EQ(recorded(), afterBegin);

    EXPECT_EQ(r.setViewport(1, 2, 3, 4), PRESULT_OK) << "allowed inside a pass";
    EXPECT_EQ(r.endRendering(), PRESULT_OK);
    EXPECT_EQ(r.present(), PRESULT_OK);
    // Viewport, end and present add one record each, giving 1 + 3 = 4. The first is still the
    // begin record, so present() did not submit the range by itself.
    EXPECT_EQ(recorded(), afterBegin + 3);
    EXPECT_EQ(r.getFirstCommand()->m_kind, PRENDER_COMMAND_BEGIN);
}

TEST_F(RendererTest, TheRecordThatNoLongerFitsASegmentSubmitsFirst)
{
    PRenderer& r = *m_renderer;
    const PRenderCommandRing& ring = r.getCommandRing();
    const uint32_t perSegment = ring.m_segmentSize / sizeof(PRenderCommand);
    ASSERT_EQ(perSegment, 455u);
    EXPECT_EQ(ring.m_segmentSize % sizeof(PRenderCommand), 0u) << "a segment holds whole records";

    // Each record carries its index as x, so the last of the 455 can be recognised later by the
    // value 454.
    for (uint32_t i = 0; i < perSegment; ++i)
        ASSERT_EQ(r.setScissor(int32_t(i), 0, 1, 1), PRESULT_OK);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(r.getFirstCommand()), ring.m_base);
    EXPECT_EQ(recorded(), perSegment) << "the first segment is full, nothing submitted yet";

    // Record 456 does not fit, so the full range is submitted and this one opens the second
    // segment. The device still shows 454 afterwards, not -1, which means the new record is
    // pending and has not run.
    ASSERT_EQ(r.setScissor(-1, 0, 1, 1), PRESULT_OK);
    EXPECT_EQ(recorded(), 1u) << "the full segment went first";
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(r.getFirstCommand()), ring.m_base + ring.m_segmentSize);
    EXPECT_EQ(r.getFirstCommand()->get<int32_t>(0), -1);
    EXPECT_EQ(PRenderInterface::getInstance().getScissor().m_x, int32_t(perSegment - 1)) << "the range ran";
}

TEST(PRenderer, ARecordLargerThanASegmentGives13)
{
    alignas(16) static uint8_t storage[0x1000];
    PRenderContext context;
    PRenderer renderer(&context);
    // The two 0x800 sizes use up the 0x1000 bytes of storage. A segment is then smaller than one
    // record, so submitting first cannot make room.
    ASSERT_EQ(renderer.initialize(storage, 0x800, 0x800), PRESULT_OK);
    ASSERT_LT(renderer.getCommandRing().m_segmentSize, sizeof(PRenderCommand));
    EXPECT_EQ(renderer.setViewport(1, 2, 3, 4), PRESULT_OUT_OF_MEMORY);
    EXPECT_EQ(renderer.getFirstCommand(), nullptr) << "nothing ran into the next segment";
    EXPECT_EQ(renderer.getViewport(), (PRenderRect{1, 2, 3, 4})) << "the viewport is kept all the same";
    renderer.finish();

    // Without initialize() there is no ring to record into, and the code is the same as for a
    // record that is too large.
    PRenderer uninitialised(&context);
    EXPECT_EQ(uninitialised.setScissor(0, 0, 1, 1), PRESULT_OUT_OF_MEMORY);
    EXPECT_EQ(PRenderer::kBindingCopySize % 16, 0u);
    EXPECT_GE(PRenderer::kBindingCopySize, sizeof(PRenderTargetBinding));
}

TEST(PRenderCommandRing, PeekAllocateAndAdvance)
{
    alignas(16) uint8_t storage[64];
    PRenderCommandRing ring;
    ASSERT_EQ(ring.initialize(storage, 64, 16), PRESULT_OK);
    EXPECT_EQ(ring.m_fence, nullptr);
    EXPECT_FALSE(ring.crossesFence(1000)) << "no segment entered yet";
    ring.advanceSegment();
    EXPECT_EQ(ring.m_cursor, storage);
    EXPECT_EQ(ring.m_fence, storage + 16);
    // Ending exactly on the fence does not cross it: 0 + 16 is still inside the segment, 0 + 17 is
    // not.
    EXPECT_FALSE(ring.crossesFence(16));
    EXPECT_TRUE(ring.crossesFence(17));

    uint8_t* start = nullptr;
    // peek() returns the end of the range and gives its start through the pointer, without moving
    // m_cursor. From 48, 16 bytes end exactly at 64 and fit; 32 would end at 80, so the range
    // becomes 0 to 32.
    EXPECT_EQ(ring.peek(storage + 48, 16, &start), storage + 64);
    EXPECT_EQ(start, storage + 48);
    EXPECT_EQ(ring.peek(storage + 48, 32, &start), storage + 32) << "restarts at the base";
    EXPECT_EQ(start, storage);
    ring.peek(storage, 65, &start);
    EXPECT_EQ(start, nullptr) << "does not fit at all";

    EXPECT_EQ(ring.allocate(48), storage);
    EXPECT_EQ(ring.allocate(32), storage) << "passes the end: restarts at the base";
    EXPECT_EQ(ring.m_cursor, storage + 32);
    EXPECT_EQ(ring.allocate(65), nullptr);
    EXPECT_EQ(ring.m_cursor, storage) << "a refused allocation leaves the cursor at the base";

    // The allocations above moved the cursor but not the fence, which still stands at 16.
    // Advancing starts from the fence, wherever the cursor was.
    ring.advanceSegment(); // cursor to the fence (16), fence 32
    EXPECT_EQ(ring.m_cursor, storage + 16);
    EXPECT_EQ(ring.m_fence, storage + 32);
    ring.advanceSegment();
    ring.advanceSegment(); // cursor 48, fence at the end
    EXPECT_EQ(ring.m_fence, storage + 64);
    ring.advanceSegment(); // would wrap: both restart at the base
    EXPECT_EQ(ring.m_cursor, storage);
    EXPECT_EQ(ring.m_fence, storage + 16);
}

// Compares only the translation, the three elements with second index 3. The tolerance leaves room
// for the rounding of a matrix inversion.
void expectTranslation(const kvo::Vectormath::Scalar::Aos::Matrix4& m, float x, float y, float z, const char* what)
{
    EXPECT_NEAR(m.get(0, 3), x, 1e-5f) << what;
    EXPECT_NEAR(m.get(1, 3), y, 1e-5f) << what;
    EXPECT_NEAR(m.get(2, 3), z, 1e-5f) << what;
}

TEST_F(RendererTest, SetCameraTakesTheWorldMatrixOrInvertsTheViewMatrix)
{
    PRenderer& r = *m_renderer;
    PCamera camera;
    PWorldMatrix world;
    world.getMatrix().setTranslation(Vector3(1.0f, 2.0f, 3.0f));
    camera.m_localToWorldMatrix = &world;
    int block = 0;
    r.m_sceneWideParameterBlock = &block;
    r.setCamera(&camera);
    EXPECT_EQ(r.m_camera, &camera);
    EXPECT_EQ(r.m_sceneWideParameterBlock, nullptr) << "rebuilt for the new camera";
    expectTranslation(r.m_cameraWorldMatrix, 1, 2, 3, "world from the attached matrix");
    expectTranslation(r.m_cameraViewMatrix, -1, -2, -3, "view is its inverse");

    // With no world matrix attached, the view matrix is the source and the world matrix is derived
    // from it. Inverting a pure translation negates it: (-4, 0.5, 0) becomes (4, -0.5, 0).
    PCamera free;
    free.m_viewMatrix.setTranslation(Vector3(-4.0f, 0.5f, 0.0f));
    r.setCamera(&free);
    expectTranslation(r.m_cameraWorldMatrix, 4, -0.5f, 0, "world is the inverse of the view matrix");
    const kvo::Vectormath::Scalar::Aos::Matrix4 widened(free.m_viewMatrix);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(r.m_cameraViewMatrix.m_elements[i], widened.m_elements[i], 1e-5f) << "element " << i;
}

TEST_F(RendererTest, LaidOutRingsReadTheSceneWideParametersUntilFinish)
{
    EXPECT_EQ(m_renderer->m_sceneWideParameters, &PSceneWideParameters::getInstance());
    m_renderer->finish();
    EXPECT_EQ(m_renderer->m_sceneWideParameters, nullptr);
}

TEST_F(RendererTest, TargetSelectionKeepsTheViewport)
{
    prepareRenderingClasses();
    PRenderer& r = *m_renderer;
    PTexture2D texture;
    texture.m_width = 64;
    texture.m_height = 32;
    PRenderTarget target(&texture);
    const PRenderTargetBinding onTarget(&target, 0);
    const PRenderTargetBinding backBuffer;

    // Set to an unrelated rectangle first, so the 64 by 32 one below can only come from selecting
    // the target, which replaces the whole viewport.
    ASSERT_EQ(r.setViewport(5, 6, 7, 8), PRESULT_OK);
    ASSERT_EQ(r.setColorTarget(&onTarget, 0), PRESULT_OK);
    EXPECT_EQ(r.getViewport(), (PRenderRect{0, 0, 64, 32}));
    EXPECT_EQ(r.m_colorTargetMask, 1u);
    // getCommandsEnd() points one past the last record, so stepping back one gives the newest.
    const PRenderCommand* last = reinterpret_cast<const PRenderCommand*>(r.getCommandsEnd()) - 1;
    EXPECT_EQ(last->m_kind, PRENDER_COMMAND_COLOR_TARGET);
    // The record points to a copy, so it does not depend on the caller's binding. The target
    // itself is not copied and has to outlive the command.
    const auto* copy = last->get<const PRenderTargetBinding*>(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &onTarget) << "the binding is copied into the data ring";
    EXPECT_EQ(copy->m_target, &target);

    ASSERT_EQ(r.setDepthStencilTarget(&onTarget), PRESULT_OK);
    ASSERT_EQ(r.setColorTarget(nullptr, 0), PRESULT_OK);
    EXPECT_EQ(r.getViewport(), (PRenderRect{0, 0, 64, 32})) << "the depth-stencil target is still selected";
    ASSERT_EQ(r.setDepthStencilTarget(nullptr), PRESULT_OK);
    EXPECT_EQ(r.getViewport(), (PRenderRect{0, 0, 320, 200})) << "nothing selected: the back buffer";

    ASSERT_EQ(r.setColorTarget(&onTarget, 1), PRESULT_OK);
    ASSERT_EQ(r.setColorTarget(&backBuffer, 0), PRESULT_OK);
    EXPECT_EQ(r.getViewport(), (PRenderRect{0, 0, 320, 200})) << "a binding without target is the back buffer";
    ASSERT_EQ(r.setColorTarget(nullptr, 1), PRESULT_OK);
    // A 1 by 1 viewport makes the reset visible when the last slot is cleared.
    ASSERT_EQ(r.setViewport(1, 1, 1, 1), PRESULT_OK);
    ASSERT_EQ(r.setColorTarget(nullptr, 0), PRESULT_OK);
    EXPECT_EQ(r.getViewport(), (PRenderRect{0, 0, 320, 200})) << "(null, 0) with no other selection";

    PRenderTarget orphan(nullptr);
    const PRenderTargetBinding noTexture(&orphan, 0);
    EXPECT_EQ(r.setColorTarget(&noTexture, 0), PRESULT_NOT_INITIALIZED) << "the size query's failure";
}

TEST(PRendererForJobs, CreatesOnePerWorkerAndSubmitsOnlyToAJobRecord)
{
    PRenderContext context;
    PRendererForJobsArray renderers;
    ASSERT_EQ(createJobRenderers(renderers, 3, &context), PRESULT_OK);
    ASSERT_EQ(renderers.getCount(), 3u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(renderers.data()) % 16, 0u);
    for (const PRendererForJobs& renderer : renderers)
        EXPECT_EQ(renderer.getRenderContext(), &context);

    const PRendererForJobs* kept = renderers.data();
    EXPECT_EQ(createJobRenderers(renderers, 3, &context), PRESULT_OK);
    EXPECT_EQ(renderers.data(), kept) << "already that many: nothing happens";
    // The argument is the number of allocations that still succeed: 0 fails the very next one, and
    // -1 turns the injection off.
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(createJobRenderers(renderers, 5, &context), PRESULT_OUT_OF_MEMORY);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(renderers.data(), kept) << "a failed allocation leaves the array as it was";

    PRendererForJobs& renderer = renderers[0];
    EXPECT_EQ(renderer.submit(), PRESULT_OK) << "no job record: nothing happens";
    // m_jobRecord points to a slot that in turn points to a record. A null m_jobRecord is
    // accepted, as above, but a slot holding null is refused.
    PRenderQueueSlot* empty = nullptr;
    renderer.m_jobRecord = &empty;
    EXPECT_EQ(renderer.submit(), PRESULT_INVALID_ARGUMENT);
    PRenderQueueSlot record;
    ASSERT_EQ(record.m_event.create(0), PRESULT_OK);
    PRenderQueueSlot* slot = &record;
    renderer.m_jobRecord = &slot;
    EXPECT_EQ(renderer.submit(), PRESULT_OK);
    EXPECT_EQ(slot, nullptr) << "the job slot is emptied";
    // A zero timeout only polls, so the event has to be set by the time submit() returns.
    EXPECT_TRUE(record.m_event.waitFor(std::chrono::milliseconds(0))) << "the record's event is set";

    freeJobRenderers(renderers);
    EXPECT_EQ(renderers.getCount(), 0u);
}

} // namespace
