#pragma once

#include <cstddef>
#include <span>
#include <string>

// The command line's forms and usage text, apart from what the options do, so that a program can answer a request
// for its usage without the engine.
namespace Quelm::PFramework {

// One option "-<prefix><value>" (or "/<prefix><value>") and its usage form.
struct PCommandLineForm {
    const char* m_prefix;
    const char* m_usage;
};

inline constexpr size_t kCommandLineFormCount = 5;

// The options in the order the usage text lists them. Prefixes are case-sensitive and none is a prefix of
// another, so an argument matches at most one.
std::span<const PCommandLineForm> getCommandLineForms();

// Whether text, an argument without its leading '-' or '/', asks for the usage.
bool isHelpName(const char* text);

// The program's file name: the text after the last '/' or '\\' of the program path, or all of it.
const char* getProgramFileName(const char* programPath);

// The usage text the program prints when help is asked for, naming the program by its file name.
std::string getUsageText(const char* programPath);

} // namespace Quelm::PFramework
