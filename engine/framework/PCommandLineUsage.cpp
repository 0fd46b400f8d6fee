/*
 * Holds the table of option forms and builds the usage text from it, so the parser, which walks
 * the same table, and the help output cannot list different options.
 */
#include "engine/framework/PCommandLineUsage.h"

#include <cstring>
#include <iterator>

#include "engine/core/base/PUtf8.h"

namespace Quelm::PFramework {

namespace {

// "-vsync<vsync>" without its '=' is how the usage text has always shown it.
constexpr PCommandLineForm kForms[] = {
    {"resolution=", "-resolution=<resolution>"},
    {"msaa=", "-msaa=<msaa>"},
    {"vsync=", "-vsync<vsync>"},
    {"host=", "-host=<host>"},
    {"script=", "-script=<C:\\script.txt>"},
};

// Only the count is checked. The parser picks its handler by row index, so moving a row here needs
// the same move in kApply.
static_assert(std::size(kForms) == kCommandLineFormCount);

constexpr const char* kHelpNames[] = {"h", "help", "?"};

} // namespace

std::span<const PCommandLineForm> getCommandLineForms() { return kForms; }

bool isHelpName(const char* text)
{
    // The whole text must match, case included: "help" asks for the usage, "Help" and "help=1" do
    // not.
    for (const char* help : kHelpNames) {
        if (std::strcmp(text, help) == 0)
            return true;
    }
    return false;
}

const char* getProgramFileName(const char* programPath)
{
    if (!programPath)
        return "";
    const char* separator = findLastPathSeparator(programPath);
    // Without a separator the path is already the file name.
    return separator ? separator + 1 : programPath;
}

std::string getUsageText(const char* programPath)
{
    std::string text = "Usage: ";
    text += getProgramFileName(programPath);
    for (const PCommandLineForm& form : kForms) {
        text += ' ';
        text += form.m_usage;
    }
    text += "\n-? -help\n\n";
    return text;
}

} // namespace Quelm::PFramework
