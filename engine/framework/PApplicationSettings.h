#pragma once

#include <cstdint>

namespace Quelm::PFramework {

// The window and context settings of the application: the defaults below, then the game's own, then the
// command line (PApplication::parseCommandLine), all before the window exists.
struct PApplicationSettings {
    int32_t m_width = 1920;              // client size in pixels; follows every size change of the window
    int32_t m_height = 1080;
    int32_t m_colourBits = 24;
    int32_t m_alphaBits = 8;
    int32_t m_depthBits = 24;
    int32_t m_stencilBits = 8;
    int32_t m_msaaSamples = 4;           // 0: no multisampling
    uint8_t m_vsync = 1;                 // swap interval 1 when set, 0 when clear
    int32_t m_resolutionIndex = 3;       // 0 480, 1 576, 2 720, 3 1080 lines; read by the game
    uint8_t m_reserved = 0;
    uint8_t m_fullScreen = 0;
    void* m_existingWindow = nullptr;    // a window to render into; no equivalent here, so never read
    int32_t m_renderBufferSize1 = 0x100000;
    int32_t m_renderBufferSize2 = 0x40000;
};

} // namespace Quelm::PFramework
