#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/framework/PApplicationSettings.h"

namespace Quelm::PFramework {

// What the command line asks for besides the settings block.
struct PCommandLineOptions {
    bool m_helpRequested = false;
    const char* m_scriptPath = nullptr; // into the arguments, which outlive the run; null when none was named
};

// One option "-<prefix><value>" (or "/<prefix><value>"): its usage form and what it does with the value.
struct PCommandLineOption {
    const char* m_prefix;
    const char* m_usage;
    void (*m_apply)(const char* value, PApplicationSettings& settings, PCommandLineOptions& options);
};

// The options in the order the usage text lists them. Prefixes are case-sensitive and none is a prefix of
// another, so an argument matches at most one.
std::span<const PCommandLineOption> getCommandLineOptions();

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

// The program's file name: the text after the last '/' or '\\' of the program path, or all of it.
const char* getProgramFileName(const char* programPath);

// The usage text the program prints when help is asked for, naming the program by its file name.
std::string getUsageText(const char* programPath);

} // namespace Quelm::PFramework
