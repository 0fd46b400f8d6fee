#include <gtest/gtest.h>

#include <cstdint>

#include "host/shell/graphics/FrameScratch.h"
#include "tests/host/shell/DataTestSupport.h"

namespace {

TEST(FrameScratch, BumpsInFoursAndKeepsLastFramesMemoryForOneFrame)
{
    FrameScratch scratch(64);
    auto* first = static_cast<uint8_t*>(scratch.Allocate(5));
    auto* second = static_cast<uint8_t*>(scratch.Allocate(4));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second - first, 8);
    EXPECT_EQ(scratch.GetBlock(0).used, 12u);

    scratch.EndFrame(); // the next frame takes the other block; the first one's bytes stay
    auto* next = static_cast<uint8_t*>(scratch.Allocate(4));
    EXPECT_TRUE(next < first || next >= first + 64);
    EXPECT_EQ(scratch.GetBlock(0).used, 12u);
    scratch.EndFrame(); // back to the first block, now empty
    EXPECT_EQ(scratch.Allocate(4), first);
}

TEST(FrameScratch, ARequestBeyondTheBlockGivesNullWithOneMessageAFrame)
{
    hosttest::MessageLog log;
    FrameScratch scratch(64);
    EXPECT_NE(scratch.Allocate(64), nullptr);
    EXPECT_EQ(scratch.Allocate(1), nullptr);
    EXPECT_EQ(scratch.Allocate(0xFFFFFFFFu), nullptr); // no wrap-around of the rounding
    EXPECT_EQ(log.lines.size(), 1u);
    scratch.EndFrame();
    EXPECT_EQ(scratch.Allocate(65), nullptr);
    EXPECT_EQ(log.lines.size(), 2u);
}

} // namespace
