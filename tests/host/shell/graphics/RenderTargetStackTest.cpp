/*
 * Checks the order of renderer calls that a stack of render targets and viewports produces,
 * without a graphics device. A recording renderer turns the calls into short texts, and the tests
 * compare them with the expected sequence after each step. Target and clear colour reach the
 * renderer when a pass begins, not when they are set on the stack. Popping a target ends its pass
 * or carries out a clear still pending on it. The tests also check that the base entry stays and
 * that passes begin and end in pairs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gl/PRenderTargetBinding.h"
#include "host/shell/graphics/RenderTargetStack.h"

namespace {

using Quelm::PResult;

// Records the stack's renderer calls as short texts; targets are named by the test.
class StackRecordingRenderer : public StackRenderer {
public:
    void SetViewport(int32_t x, int32_t y, int32_t w, int32_t h) override { Add("viewport", x, y, w, h); }
    void SetScissor(int32_t x, int32_t y, int32_t w, int32_t h) override { Add("scissor", x, y, w, h); }
    void SetColorTarget(const Quelm::PRendering::PRenderTargetBinding* binding) override
    {
        // Targets are told apart by address: the test's own binding is "image", a null binding is
        // the back buffer.
        calls.push_back(std::string("target ") + (binding == &image ? "image" : binding ? "other" : "back"));
    }
    // Leaves no entry, so the expected lists need not mention the camera.
    void SetCamera(Quelm::PCamera*) override {}
    void SetClearColor(float r, float g, float b, float a) override
    {
        // The conversion cuts off fractions; the tests use 0 and 1, which give exactly 0 and 255.
        calls.push_back("clear colour " + std::to_string(int(r * 255)) + " " + std::to_string(int(g * 255)) + " " +
                        std::to_string(int(b * 255)) + " " + std::to_string(int(a * 255)));
    }
    PResult BeginRendering(uint32_t flags) override
    {
        calls.push_back("begin " + std::to_string(flags));
        return Quelm::PRESULT_OK;
    }
    PResult EndRendering() override
    {
        calls.push_back("end");
        return Quelm::PRESULT_OK;
    }
    void Submit() override { calls.push_back("submit"); }

    // Hands over the log and empties it, so the next check sees only the calls made since this
    // one.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    // Only its address matters here; the contents stay zeroed.
    Quelm::PRendering::PRenderTargetBinding image{};
    std::vector<std::string> calls;

private:
    void Add(const char* name, int32_t x, int32_t y, int32_t w, int32_t h)
    {
        calls.push_back(std::string(name) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(w) + " " + std::to_string(h));
    }
};

using StackCalls = std::vector<std::string>;

class RenderTargetStackTest : public testing::Test {
protected:
    // Declared before the stack, which is constructed with a reference to it.
    StackRecordingRenderer renderer;
    RenderTargetStack stack{renderer, nullptr};
};

TEST_F(RenderTargetStackTest, AClearOnATargetNobodyDrewIntoHappensAtThePop)
{
    stack.PushRenderTarget(&renderer.image, nullptr, {0, 0, 64, 32});
    // The push submits earlier work and applies the viewport, but no target is set yet: that waits
    // for a pass.
    EXPECT_EQ(renderer.Take(), (StackCalls{"submit", "viewport 0 0 64 32", "scissor 0 0 64 32"}));
    stack.SetClearColour(1.0f, 0.0f, 0.0f, 1.0f);
    stack.SetTopClearPending(); // as ClearRenderTarget without its pass: nobody draws before the pop
    stack.PopRenderTarget();
    // The pop opens a pass just for the clear and ends it at once. "begin 1" is a clearing pass,
    // "begin 0" one that keeps the contents.
    EXPECT_EQ(renderer.Take(), (StackCalls{"target image", "clear colour 255 0 0 255", "begin 1", "end", "submit"}));
    EXPECT_EQ(stack.GetTargetCount(), 1u);
    // The viewport pushed along with the target left with it.
    EXPECT_EQ(stack.GetViewportCount(), 0u);
    EXPECT_EQ(stack.GetOpenPassDepth(), 0);
}

TEST_F(RenderTargetStackTest, ClearOnAnOpenPassEndsItAndBeginsAClearingOne)
{
    stack.PushRenderTarget(&renderer.image, nullptr, {0, 0, 64, 32});
    stack.EnsureRenderPass();
    stack.EnsureRenderPass(); // already open: nothing
    renderer.Take();
    stack.SetClearColour(0.0f, 0.0f, 1.0f, 0.0f);
    stack.ClearRenderTarget();
    // The open pass has to end first, because the clear happens at the beginning of a pass.
    EXPECT_EQ(renderer.Take(), (StackCalls{"end", "target image", "clear colour 0 0 255 0", "begin 1"}));
    EXPECT_EQ(stack.GetOpenPassDepth(), 1);

    // The pop ends the pass; the base entry is left without one, and its next draw continues without a clear.
    stack.PopRenderTarget();
    // The clear was already carried out, so this pop begins no extra pass.
    EXPECT_EQ(renderer.Take(), (StackCalls{"end", "submit"}));
    EXPECT_FALSE(stack.Top().passOpen);
    stack.EnsureRenderPass();
    EXPECT_EQ(renderer.Take(), (StackCalls{"target back", "begin 0"}));
}

TEST_F(RenderTargetStackTest, PopViewportWithOneEntryAppliesNothing)
{
    stack.PushViewport(1, 2, 3, 4);
    renderer.Take();
    stack.PopViewport();
    EXPECT_EQ(stack.GetViewportCount(), 0u);
    // With no viewport left underneath there is nothing to restore, so the renderer keeps its last
    // one.
    EXPECT_TRUE(renderer.Take().empty());
    stack.PopViewport(); // on an empty stack too
    EXPECT_TRUE(renderer.Take().empty());

    stack.PushViewport(0, 0, 100, 50);
    stack.PushViewport(10, 10, 20, 20);
    renderer.Take();
    stack.PopViewport();
    // The entry underneath is applied again, viewport and scissor together.
    EXPECT_EQ(renderer.Take(), (StackCalls{"viewport 0 0 100 50", "scissor 0 0 100 50"}));
}

// The game frame's shape: image target with a view inside, then the presentation on the back buffer.
TEST_F(RenderTargetStackTest, AFrameLeavesTheStacksBalanced)
{
    // The second round starts from what the first one left, so an entry left behind would show in
    // the counts.
    for (int frame = 0; frame < 2; ++frame) {
        stack.PushRenderTarget(&renderer.image, nullptr, {0, 0, 1280, 720});
        stack.ClearRenderTarget();
        stack.PushViewport(0, 0, 1280, 720); // a view
        stack.EnsureRenderPass();
        stack.PopViewport();
        stack.PushViewport(0, 0, 1280, 720);
        // Popping the target also takes one viewport. The count runs 1, 2, 1, 2 up to here, falls
        // to 1 with this pop and to 0 with the next.
        stack.PopRenderTarget();
        stack.PopViewport();
        stack.PushViewport(0, 0, 1280, 1024);
        stack.ClearRenderTarget();
        stack.EnsureRenderPass();
        stack.PopViewport();
        // The pass opened on the back buffer belongs to the base entry, which is not popped, so it
        // is ended explicitly.
        EXPECT_EQ(stack.EndBasePass(), Quelm::PRESULT_OK);
        EXPECT_EQ(stack.GetTargetCount(), 1u);
        EXPECT_EQ(stack.GetViewportCount(), 0u);
        EXPECT_EQ(stack.GetOpenPassDepth(), 0);
        EXPECT_FALSE(stack.Top().passOpen);
    }
    // Every begin was ended.
    int open = 0;
    for (const std::string& call : renderer.calls) {
        // A running balance: begin adds one, end takes one away. Staying within 0 and 1 rules out
        // nested passes and an end without a begin.
        open += call.rfind("begin", 0) == 0 ? 1 : call == "end" ? -1 : 0;
        EXPECT_GE(open, 0);
        EXPECT_LE(open, 1);
    }
    EXPECT_EQ(open, 0);
}

TEST_F(RenderTargetStackTest, TheBaseEntryIsNeverPopped)
{
    stack.PopRenderTarget();
    stack.PopRenderTarget();
    EXPECT_EQ(stack.GetTargetCount(), 1u);
    // A null binding stands for the back buffer, so drawing still has a target after surplus pops.
    EXPECT_EQ(stack.Top().binding, nullptr);
}

} // namespace
