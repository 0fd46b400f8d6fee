/*
 * Feeds hand-built command records to the executor and checks what the shared render interface
 * holds afterwards. Ranges go through executeRenderCommands and single records through
 * executeRenderCommand, and both end in state that the tests read back from the singleton. That
 * state outlives a test, so each check first issues the commands it depends on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/gl/PRenderCommand.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PRenderTargetBinding.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// Operands left out are zero, so a test names just those its command kind reads. Pointer operands
// don't fit the int32_t parameters and are put in afterwards with set.
PRenderCommand command(int32_t kind, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0)
{
    PRenderCommand record{};
    record.m_kind = kind;
    record.set(0, a);
    record.set(1, b);
    record.set(2, c);
    record.set(3, d);
    return record;
}

void countCall(PRenderCommandCallbackArguments* arguments)
{
    EXPECT_EQ(arguments->m_renderInterface, &PRenderInterface::getInstance());
    ++*static_cast<int*>(arguments->m_argument);
}

// Without a context the render interface keeps the viewport and scissor it is given and touches no GL.
TEST(PRenderCommand, RunsARangeInOrderAndPassesOverUnknownKinds)
{
    int calls = 0;
    PRenderCommand records[5] = {
        command(PRENDER_COMMAND_VIEWPORT, 1, 2, 3, 4),
        command(99, 7, 7, 7, 7),
        command(15),
        command(PRENDER_COMMAND_SCISSOR, 5, 6, 7, 8),
        command(PRENDER_COMMAND_FLUSH_CALLBACK),
    };
    // Operand 0 is the function and operand 1 its argument. The argument must point to an int,
    // because countCall casts it back to one before incrementing.
    records[4].set(0, &countCall);
    records[4].set(1, static_cast<void*>(&calls));
    executeRenderCommands(records, records + 5);
    PRenderInterface& device = PRenderInterface::getInstance();
    EXPECT_EQ(device.getViewport(), (PRenderRect{1, 2, 3, 4}));
    EXPECT_EQ(device.getScissor(), (PRenderRect{5, 6, 7, 8}));
    EXPECT_EQ(calls, 1);
    executeRenderCommands(records, records); // an empty range does nothing
    EXPECT_EQ(calls, 1);
}

TEST(PRenderCommand, TargetSelectionsAreKeptByTheRenderInterface)
{
    PRenderInterface& device = PRenderInterface::getInstance();
    const PRenderTargetBinding binding(nullptr, 2);
    // Operand 1 is the slot. Slot 3 shows up as bit 1 << 3 = 8 in the colour target mask, and a
    // null binding in operand 0 clears that bit again.
    PRenderCommand select = command(PRENDER_COMMAND_COLOR_TARGET, 0, 3);
    select.set(0, &binding);
    executeRenderCommand(device, select);
    EXPECT_EQ(device.m_colourTargetMask & 8, 8);
    EXPECT_EQ(device.m_colourTargetBindings[3].m_parameter, 2u);
    select.set(0, static_cast<const PRenderTargetBinding*>(nullptr));
    executeRenderCommand(device, select);
    EXPECT_EQ(device.m_colourTargetMask & 8, 0);
    executeRenderCommand(device, command(PRENDER_COMMAND_COLOR_TARGET, 0, 7)); // no slot 7: nothing

    PRenderCommand depth = command(PRENDER_COMMAND_DEPTH_STENCIL_TARGET);
    depth.set(0, &binding);
    executeRenderCommand(device, depth);
    EXPECT_EQ(device.m_depthStencilBound, 1);
    depth.set(0, static_cast<const PRenderTargetBinding*>(nullptr));
    executeRenderCommand(device, depth);
    EXPECT_EQ(device.m_depthStencilBound, 0);
}

TEST(PRenderInterface, CaptureAndReadBackNeedAContext)
{
    PRenderInterface& device = PRenderInterface::getInstance();
    ASSERT_EQ(device.initialize(nullptr), PRESULT_OK) << "no device: nothing to do";
    int32_t width = 0, height = 0, rowSize = 0;
    EXPECT_EQ(device.getCaptureSize(width, height, rowSize), PRESULT_NOT_INITIALIZED);
    uint8_t pixel[4];
    // The null check comes before the context check, so a null buffer gives its own error even
    // without a context.
    EXPECT_EQ(device.readPixels(nullptr), PRESULT_NULL_POINTER);
    EXPECT_EQ(device.readPixels(pixel), PRESULT_NOT_INITIALIZED);
}

} // namespace
