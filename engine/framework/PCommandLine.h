#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/framework/PApplicationSettings.h"
#include "engine/framework/PCommandLineUsage.h"

namespace Quelm::PFramework {

// What the command line asks for besides the settings block.
struct PCommandLineOptions {
    bool m_helpRequested = false;
    const char* m_scriptPath = nullptr; // into the arguments, which outlive the run; null when none was named
};

// A resolution name of "resolution=" and what it sets.
struct PResolution {
    const char* m_names[2];
    int32_t m_width;
    int32_t m_height;
    int32_t m_index;
};

std::span<const PResolution> getResolutions();

// The row whose name equals name regardless of case; null when none does.
const PResolution* findResolution(const char* name);

} // namespace Quelm::PFramework
