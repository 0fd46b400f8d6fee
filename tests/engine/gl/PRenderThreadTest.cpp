#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PRenderThread.h"
#include "engine/gl/PUseCount.h"
#include "engine/rendering/PRenderer.h"
#include "tests/support/Watchdog.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using namespace std::chrono_literals;

namespace {

// The render thread executes every non-empty range under the render-context lock, so a test that holds the
// lock holds the thread at its first range. There is no context: the render interface only keeps values. Every
// test waits on the render thread, which only a hang can show failing: a test that has not ended within the
// watchdog's bound ends the program with its name.
struct HeldRenderThread : testing::Test {
    kit::Watchdog m_watchdog{"a wait on the render thread did not end"}; // first: it outlasts the rest
    alignas(16) static inline uint8_t s_storage[PRenderer::kStorageSize];
    PRenderThread& m_thread = PRenderThread::getInstance();
    PRenderContext m_context;
    std::unique_ptr<PRenderer> m_renderer = std::make_unique<PRenderer>(&m_context);
    std::optional<PRenderContextLock> m_hold;

    void SetUp() override
    {
        ASSERT_EQ(m_thread.initialize(), PRESULT_OK);
        ASSERT_EQ(m_renderer->initialize(s_storage), PRESULT_OK);
    }
    void TearDown() override
    {
        m_hold.reset();
        m_thread.stop();
        m_renderer->finish();
    }

    // Waits (up to 5 s) until counter reaches value, then a little longer to see that it goes no further.
    static void expectStopsAt(const std::atomic<int>& counter, int value, const char* what)
    {
        for (int i = 0; i < 5000 && counter.load() < value; ++i)
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(counter.load(), value) << what;
    }
};

TEST_F(HeldRenderThread, FifteenSubmitsReturnAndTheSixteenthWaitsForARange)
{
    m_hold.emplace();
    std::atomic<int> submitted{0};
    std::thread recorder([&] {
        for (int i = 0; i < 16; ++i) {
            m_renderer->setScissor(i, 0, 1, 1);
            m_renderer->submit();
            ++submitted;
        }
    });
    expectStopsAt(submitted, 15, "the first segment was taken at initialisation");
    m_hold.reset();
    recorder.join();
    EXPECT_EQ(submitted.load(), 16);
    ASSERT_EQ(m_renderer->flushRenderThread(), PRESULT_OK);
    EXPECT_EQ(PRenderInterface::getInstance().getScissor().m_x, 15) << "every range ran, in order";
}

TEST_F(HeldRenderThread, TheSeventeenthQueuedRangeWaitsForASlot)
{
    PRenderCommand records[17] = {};
    for (int i = 0; i < 17; ++i) {
        records[i].m_kind = PRENDER_COMMAND_VIEWPORT;
        records[i].set(0, i);
    }
    m_hold.emplace();
    std::atomic<int> queued{0};
    std::thread producer([&] {
        for (int i = 0; i < 17; ++i) {
            m_thread.queueCommandBuffer(&records[i], &records[i] + 1, nullptr);
            ++queued;
        }
    });
    expectStopsAt(queued, 16, "16 slots");
    m_hold.reset();
    producer.join();
    EXPECT_EQ(queued.load(), 17);
    ASSERT_EQ(m_thread.flush(), PRESULT_OK);
    EXPECT_EQ(PRenderInterface::getInstance().getViewport().m_x, 16);
}

TEST_F(HeldRenderThread, FlushReturnsAfterExecutionAndAtOnceWhenNotRunning)
{
    PRenderCommand record{};
    record.m_kind = PRENDER_COMMAND_VIEWPORT;
    record.set(0, 123);
    m_hold.emplace();
    std::atomic<int> flushed{0};
    std::thread flusher([&] {
        m_thread.queueCommandBuffer(&record, &record + 1, nullptr);
        m_thread.flush();
        ++flushed;
    });
    expectStopsAt(flushed, 0, "the range has not run");
    m_hold.reset();
    flusher.join();
    EXPECT_EQ(PRenderInterface::getInstance().getViewport().m_x, 123) << "flush returned after the range ran";

    m_thread.stop();
    EXPECT_FALSE(m_thread.isRunning());
    m_hold.emplace(); // a flush that queued would now wait for ever
    EXPECT_EQ(m_thread.flush(), PRESULT_OK);
    m_thread.stop(); // a second stop does nothing
}

// An owner's wait before it frees what commands point at submits its thread's recorded commands and returns once
// the render thread has run them: here another thread's hold of the lock keeps the render thread from running them
// for a while, and the wait outlasts it.
TEST_F(HeldRenderThread, AnOwnersWaitSubmitsItsThreadsCommandsAndReturnsOnceTheyRan)
{
    std::atomic<bool> held{false}, waited{false};
    std::thread holder([&] {
        PRenderContextLock hold;
        held = true;
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(waited) << "the wait returned while the render thread could not run";
    });
    while (!held)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(m_renderer->setScissor(7, 0, 1, 1), PRESULT_OK);
    waitUntilRecordedCommandsRan();
    waited = true;
    holder.join();
    EXPECT_FALSE(m_renderer->hasUnsubmittedCommands());
    EXPECT_EQ(PRenderInterface::getInstance().getScissor().m_x, 7) << "the recorded command ran before it returned";
}

// Under the render-context lock the render thread could never run what is waited for: the wait ends the program
// with a message rather than hang. The child's watchdog has the shorter bound, so that a wait that hangs fails the
// death test with the watchdog's line before the parent's watchdog ends the parent.
TEST_F(HeldRenderThread, AnOwnersWaitUnderTheRenderLockEndsTheProgramWithAMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            const kit::Watchdog watchdog("the wait under the render-context lock did not end the program",
                                         kit::Watchdog::kBound / 2);
            PRenderContextLock hold;
            waitUntilRecordedCommandsRan();
        },
        "Waiting for the render thread under the render-context lock");
}

TEST_F(HeldRenderThread, ASecondPresentWaitsForTheSwap)
{
    m_hold.emplace();
    std::atomic<int> presented{0};
    std::thread frame([&] {
        m_renderer->present();
        m_renderer->submit();
        ++presented;
        m_renderer->present();
        ++presented;
    });
    expectStopsAt(presented, 1, "the first swap has not run");
    m_hold.reset();
    frame.join();
    EXPECT_EQ(presented.load(), 2);

    // The second present's swap is not submitted: a present now would wait, but inside a pass it is refused first.
    ASSERT_EQ(m_renderer->beginRendering(0), PRESULT_OK);
    EXPECT_EQ(m_renderer->present(), PRESULT_ALREADY_SET);
    // Not submitted: beginning binds targets, which needs a context.
}

} // namespace
