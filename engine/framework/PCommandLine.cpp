#include "engine/framework/PCommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "engine/framework/PApplication.h"

namespace Quelm::PFramework {

namespace {

// atoi's rules (leading white space, a sign, the digits up to the first other character, 0 without any), but
// saturating at the int32 limits where atoi's overflow is undefined.
int32_t parseDecimal(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    int64_t value = 0;
    const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min())
                                   : int64_t(std::numeric_limits<int32_t>::max());
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > limit)
            value = limit;
    }
    return int32_t(negative ? -value : value);
}

void applyResolution(const char* value, PApplicationSettings& settings, PCommandLineOptions&)
{
    const int32_t oldWidth = settings.m_width;
    const int32_t oldHeight = settings.m_height;
    if (const PResolution* resolution = findResolution(value)) {
        settings.m_width = resolution->m_width;
        settings.m_height = resolution->m_height;
        settings.m_resolutionIndex = resolution->m_index;
    } else {
        ttyPrintf(PTTY_INFO, "The window output resolution is unsupported\n");
    }
    if (settings.m_width != oldWidth)
        ttyPrintf(PTTY_INFO,
                  "The window width has been changed from %d to %d due to the \"resolution\" command line argument\n",
                  oldWidth, settings.m_width);
    if (settings.m_height != oldHeight)
        ttyPrintf(PTTY_INFO,
                  "The window height has been changed from %d to %d due to the \"resolution\" command line argument\n",
                  oldHeight, settings.m_height);
}

void applyMsaa(const char* value, PApplicationSettings& settings, PCommandLineOptions&)
{
    const int32_t old = settings.m_msaaSamples;
    const int32_t samples = parseDecimal(value);
    // A negative count has no meaning; taken it would reach the context as a huge one.
    if (samples < 0) {
        ttyPrintf(PTTY_INFO, "The \"msaa\" command line argument %d is below 0: the number of MSAA samples stays %d\n",
                  samples, old);
        return;
    }
    settings.m_msaaSamples = samples;
    if (settings.m_msaaSamples != old)
        ttyPrintf(PTTY_INFO,
                  "The number of MSAA samples has been changed from %d to %d due to the \"msaa\" command line "
                  "argument\n",
                  old, settings.m_msaaSamples);
}

void applyVsync(const char* value, PApplicationSettings& settings, PCommandLineOptions&)
{
    // Not the inverted reading the option once had: 1 (any number but 0) turns vertical synchronisation on,
    // 0 or no number turns it off.
    const uint8_t old = settings.m_vsync;
    settings.m_vsync = parseDecimal(value) != 0 ? 1 : 0;
    if (settings.m_vsync != old)
        ttyPrintf(PTTY_INFO, "V sync has been toggled due to the \"vsync\" command line argument\n");
}

void applyScript(const char* value, PApplicationSettings&, PCommandLineOptions& options)
{
    options.m_scriptPath = value;
}

// Embedding into another program's window has no equivalent here: the option is accepted and does nothing.
void ignoreHost(const char*, PApplicationSettings&, PCommandLineOptions&) {}

using ApplyOption = void (*)(const char* value, PApplicationSettings& settings, PCommandLineOptions& options);

// What each option of the usage forms does, in their order.
constexpr ApplyOption kApply[] = {applyResolution, applyMsaa, applyVsync, ignoreHost, applyScript};
static_assert(std::size(kApply) == kCommandLineFormCount);

constexpr PResolution kResolutions[] = {
    {{"480i", "480p"}, 720, 480, 0},
    {{"576i", "576p"}, 720, 576, 1},
    {{"720i", "720p"}, 1280, 720, 2},
    {{"1080i", "1080p"}, 1920, 1080, 3},
};

bool equalsIgnoringCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

} // namespace

std::span<const PResolution> getResolutions() { return kResolutions; }

const PResolution* findResolution(const char* name)
{
    for (const PResolution& resolution : kResolutions) {
        for (const char* candidate : resolution.m_names) {
            if (equalsIgnoringCase(name, candidate))
                return &resolution;
        }
    }
    return nullptr;
}

PResult PApplication::parseCommandLine(int32_t argc, char** argv, PApplicationSettings& settings,
                                       PCommandLineOptions& options, std::span<const char* const> programOptions)
{
    std::vector<std::string_view> unknown;
    // The program's path comes first; an absolute one begins with '/' and is no option.
    for (int32_t i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!argument || (argument[0] != '-' && argument[0] != '/'))
            continue;
        const char* text = argument + 1;
        bool matched = false;
        if (isHelpName(text)) {
            options.m_helpRequested = true;
            matched = true;
        }
        const std::span<const PCommandLineForm> forms = getCommandLineForms();
        for (size_t form = 0; form < forms.size() && !matched; ++form) {
            const size_t length = std::strlen(forms[form].m_prefix);
            if (std::strncmp(text, forms[form].m_prefix, length) == 0) {
                kApply[form](text + length, settings, options);
                matched = true;
            }
        }
        for (const char* own : programOptions)
            matched = matched || std::strcmp(text, own) == 0;
        // Each named once, however often it was given; the run goes on without it.
        if (!matched && std::find(unknown.begin(), unknown.end(), argument) == unknown.end()) {
            unknown.emplace_back(argument);
            ttyPrintf(PTTY_INFO, "Unknown command line option \"%s\" is ignored\n", argument);
        }
    }
    return PRESULT_OK;
}

} // namespace Quelm::PFramework
