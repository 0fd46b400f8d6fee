#pragma once

#include <cstdint>

#include "engine/core/PResult.h"
#include "engine/framework/PApplicationSettings.h"
#include "engine/framework/PCommandLine.h"
#include "engine/framework/PInputMapper.h"

namespace Quelm::PFramework {

// The engine's application base.
class PApplication {
public:
    // Applies the options among all argc arguments (the program path included) to settings; what is not a
    // setting (help, the script path) goes to options. Always 0: unknown options are ignored.
    static PResult parseCommandLine(int32_t argc, char** argv, PApplicationSettings& settings,
                                    PCommandLineOptions& options);

    // This frame's latched keys and pad buttons: false for an empty slot or a code outside 27..282 (keys) or
    // 11..26 (pad buttons).
    bool isKeyDown(int32_t code, uint32_t keyboardSlot) const;
    bool isPadButtonDown(int32_t code, uint32_t padSlot) const;

    PInputMapper m_inputMapper;
};

} // namespace Quelm::PFramework
