#include <gtest/gtest.h>

#include <cstdint>

#include "host/world/fonts/EngineTextRenderer.h"
#include "tests/support/NullRenderDevice.h"

namespace {

// A text mesh is made by four recorded commands: its vertex and index buffers' creations, then their uploads. One
// refused at any step fails the mesh, and once what was recorded before the refusal has run no GL buffer of it is
// left on the device; with none refused the mesh holds its two buffers until it is destroyed.
TEST(EngineTextRendererTest, ATextMeshRefusedAtAnyStepLeavesNoBufferBehind)
{
    const float vertices[20] = {};
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    const char* steps[] = {"vertex creation", "index creation", "vertex upload", "index upload", "nothing"};
    for (int32_t refused = 0; refused < 5; ++refused) {
        SCOPED_TRACE(steps[refused]);
        kit::NullRenderDevice device;
        EngineTextRenderer text(device.Renderer(), nullptr);
        device.RefuseCommand(refused);
        TextMesh* mesh = text.CreateTextMesh(vertices, indices, 1);
        device.RefuseCommand(-1);
        ASSERT_EQ(device.Renderer().submit(), Quelm::PRESULT_OK);
        if (refused < 4) {
            EXPECT_EQ(mesh, nullptr);
            EXPECT_TRUE(device.Buffers().empty()) << device.Buffers().size() << " buffers left";
            continue;
        }
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(device.Buffers().size(), 2u);
        text.DestroyTextMesh(mesh);
        EXPECT_TRUE(device.Buffers().empty());
    }
}

} // namespace
