#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/base/PMemoryBase.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PRendererForJobs.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

TEST(PRenderer, CommandAreasAreLaidOutFromTheStorageAndRoundedToTheCommandAlignment)
{
    alignas(16) static uint8_t storage[256];
    PRendererContext context;
    PRenderer renderer(context);
    EXPECT_EQ(renderer.initialize(nullptr, 64, 64), PRESULT_NULL_POINTER);
    ASSERT_EQ(renderer.initialize(storage, 100, 50), PRESULT_OK);
    EXPECT_EQ(renderer.getCommandArea(0).m_begin, storage);
    EXPECT_EQ(renderer.getCommandArea(0).m_end, storage + 96) << "100 rounded down to a multiple of 16";
    EXPECT_EQ(renderer.getCommandArea(1).m_begin, storage + 96);
    EXPECT_EQ(renderer.getCommandArea(1).m_end, storage + 96 + 50);
}

TEST(PRenderer, ViewportIsKeptOnlyWhenRecordedAndAFullAreaGives13)
{
    alignas(16) static uint8_t storage[64 + 16];
    PRendererContext context;
    PRenderer renderer(context);
    ASSERT_EQ(renderer.initialize(storage, 64, 16), PRESULT_OK); // room for two 32-byte viewport records
    EXPECT_EQ(renderer.setViewport(1, 2, 3, 4), PRESULT_OK);
    EXPECT_EQ(renderer.setViewport(5, 6, 7, 8), PRESULT_OK);
    EXPECT_EQ(renderer.setViewport(9, 9, 9, 9), PRESULT_OUT_OF_MEMORY);
    EXPECT_EQ(renderer.getViewport(), (PRenderRect{5, 6, 7, 8})) << "the refused viewport is not kept";
    EXPECT_EQ(renderer.present(), PRESULT_OUT_OF_MEMORY);
    EXPECT_EQ(context.m_frameIndex, 0u);

    // Without a render thread the range runs at once; without a context it touches no GL.
    EXPECT_EQ(renderer.submit(), PRESULT_OK);
    EXPECT_TRUE(renderer.getCommandArea(0).isEmpty()) << "submit empties the areas";
    EXPECT_EQ(renderer.present(), PRESULT_OK);
    EXPECT_EQ(context.m_frameIndex, 1u);
}

TEST(PRendererForJobs, CreatesOnePerWorkerSharingTheContextAndFailsCleanly)
{
    PRendererContext context;
    PRendererForJobsArray renderers;
    ASSERT_EQ(createJobRenderers(renderers, 3, context), PRESULT_OK);
    ASSERT_EQ(renderers.getCount(), 3u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(renderers.data()) % 16, 0u);
    for (const PRendererForJobs& renderer : renderers)
        EXPECT_EQ(&renderer.getContext(), &context);

    const PRendererForJobs* kept = renderers.data();
    EXPECT_EQ(createJobRenderers(renderers, 3, context), PRESULT_OK);
    EXPECT_EQ(renderers.data(), kept) << "already that many: nothing happens";

    PMemoryBase::injectFailure(0);
    EXPECT_EQ(createJobRenderers(renderers, 5, context), PRESULT_OUT_OF_MEMORY);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(renderers.data(), kept) << "a failed allocation leaves the array as it was";

    freeJobRenderers(renderers);
    EXPECT_EQ(renderers.getCount(), 0u);
    EXPECT_EQ(renderers.data(), nullptr);
}

} // namespace
