#pragma once

#include <cstdint>

#include "engine/core/PResult.h"
#include "engine/framework/PApplicationSettings.h"
#include "engine/framework/PCommandLine.h"

namespace Quelm::PFramework {

// The engine's application base.
class PApplication {
public:
    // Applies the options among all argc arguments (the program path included) to settings; what is not a
    // setting (help, the script path) goes to options. Always 0: unknown options are ignored.
    static PResult parseCommandLine(int32_t argc, char** argv, PApplicationSettings& settings,
                                    PCommandLineOptions& options);
};

} // namespace Quelm::PFramework
