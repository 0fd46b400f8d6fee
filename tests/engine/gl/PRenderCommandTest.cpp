#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/gl/PRenderCommand.h"
#include "engine/gl/PRenderInterface.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// Without a context the render interface keeps the viewport it is given and touches no GL.
TEST(PRenderCommand, RunsRecordsInOrderAndStopsAtABrokenOne)
{
    struct Case {
        const char* name;
        uint32_t secondKind;
        uint32_t secondSize;
        size_t bytes;            // how much of the buffer is handed over
        PResult expected;
        int32_t expectedWidth;   // the viewport width afterwards: 2 when the second record ran
    };
    const Case cases[] = {
        {"BothRun", uint32_t(PRenderCommandKind::Viewport), 32, 64, PRESULT_OK, 2},
        {"UnknownKind", 99, 32, 64, PRESULT_NOT_FOUND, 1},
        {"ZeroSize", uint32_t(PRenderCommandKind::Viewport), 0, 64, PRESULT_CORRUPT_DATA, 1},
        {"UnalignedSize", uint32_t(PRenderCommandKind::Viewport), 24, 64, PRESULT_CORRUPT_DATA, 1},
        {"PastTheEnd", uint32_t(PRenderCommandKind::Viewport), 48, 64, PRESULT_CORRUPT_DATA, 1},
        {"TruncatedHeader", uint32_t(PRenderCommandKind::Viewport), 32, 36, PRESULT_CORRUPT_DATA, 1},
    };
    for (const Case& c : cases) {
        alignas(16) uint8_t buffer[64] = {};
        PRenderCommandViewport first{{PRenderCommandKind::Viewport, 32}, 0, 0, 1, 1};
        std::memcpy(buffer, &first, sizeof(first));
        PRenderCommandViewport second{{PRenderCommandKind(c.secondKind), c.secondSize}, 0, 0, 2, 2};
        std::memcpy(buffer + 32, &second, sizeof(second));

        EXPECT_EQ(executeRenderCommands(buffer, buffer + c.bytes), c.expected) << c.name;
        EXPECT_EQ(PRenderInterface::getInstance().getViewport().m_width, c.expectedWidth) << c.name;
    }
}

TEST(PRenderInterface, CaptureAndReadBackNeedAContext)
{
    PRenderInterface& device = PRenderInterface::getInstance();
    ASSERT_EQ(device.initialize(nullptr), PRESULT_OK) << "no device: nothing to do";
    int32_t width = 0, height = 0, rowSize = 0;
    EXPECT_EQ(device.getCaptureSize(width, height, rowSize), PRESULT_NOT_INITIALIZED);
    uint8_t pixel[4];
    EXPECT_EQ(device.readPixels(nullptr), PRESULT_NULL_POINTER);
    EXPECT_EQ(device.readPixels(pixel), PRESULT_NOT_INITIALIZED);
}

} // namespace
