#pragma once

#include <cstdint>

namespace Quelm::PRendering {

// One compiler argument the engine adds for a profile: a plain argument, or a profile option passed after
// "-profileopts". Nodes are static and live in their profile's list for the process.
struct PCgProfileOption {
    PCgProfileOption* m_next = nullptr;
    const char* m_text = nullptr;
    uint8_t m_isProfileOption = 0;
    uint8_t m_enabled = 0;
};

} // namespace Quelm::PRendering
