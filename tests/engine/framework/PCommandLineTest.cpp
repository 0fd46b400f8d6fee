/*
 * Checks the command line parser, the usage text and the table of named resolutions. Each parser
 * case is a row holding the arguments, the expected settings and the exact messages; one
 * parameterized body builds an argument vector from it, captures the messages through a temporary
 * terminal callback and compares everything. The callback is global state, so it is put back
 * before the checks run. The remaining tests cover what the rows can't express: pointer identity,
 * the program name shown and table lookups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "engine/framework/PApplication.h"

using namespace Quelm;
using namespace Quelm::PFramework;

namespace {

// Keeps each message as its own string, in the order of arrival, so that a test can compare the
// wording, the number and the order of messages in one step.
struct Recorder : PTTYCallback {
    std::vector<std::string> messages;
    void print(int32_t level, const char* text) override
    {
        EXPECT_EQ(level, PTTY_INFO) << "option messages are information";
        messages.emplace_back(text);
    }
};

// One parser run: the arguments, the settings expected afterwards and the messages expected on the
// way. Settings that the arguments leave alone must still be given, as the defaults below.
struct OptionCase {
    const char* name;
    std::vector<std::string> arguments; // after the program path
    int32_t width, height, resolutionIndex, msaa;
    uint8_t vsync;
    bool help;
    const char* script; // null: none named
    std::vector<std::string> messages;
};

// These must agree with a freshly constructed PApplicationSettings, as the NoOptions row shows.
// The expected messages spell the same numbers out as text, so a changed default has to be changed
// there as well.
constexpr int32_t W = 1920, H = 1080, R = 3, M = 4; // the defaults
constexpr uint8_t V = 1;

const std::string kWidth720 =
    "The window width has been changed from 1920 to 1280 due to the \"resolution\" command line argument\n";
const std::string kHeight720 =
    "The window height has been changed from 1080 to 720 due to the \"resolution\" command line argument\n";
std::string unknown(const char* option)
{
    return std::string("Unknown command line option \"") + option + "\" is ignored\n";
}

const std::string kVsyncToggled = "V sync has been toggled due to the \"vsync\" command line argument\n";

// Options apply from left to right and each reports against the value left by the one before. With
// "-resolution=480p" then "-resolution=576i", the size goes from 1920x1080 to 720x480 and then to
// 720x576, so the second option reports the height only. Numbers follow atoi: " +2x" skips the
// blank, takes the sign and stops at x, giving 2, while "on" gives 0. "-fast" and "/fast" count as
// two different unknown options, each named once.
const OptionCase kCases[] = {
    {"NoOptions", {}, W, H, R, M, V, false, nullptr, {}},
    {"ResolutionIgnoresCase", {"-resolution=720P"}, 1280, 720, 2, M, V, false, nullptr, {kWidth720, kHeight720}},
    {"ResolutionSlashPrefix", {"/resolution=720i"}, 1280, 720, 2, M, V, false, nullptr, {kWidth720, kHeight720}},
    {"ResolutionOnlyChangedSideReported", {"-resolution=1080p", "-resolution=576p"}, 720, 576, 1, M, V, false,
     nullptr,
     {"The window width has been changed from 1920 to 720 due to the \"resolution\" command line argument\n",
      "The window height has been changed from 1080 to 576 due to the \"resolution\" command line argument\n"}},
    {"ResolutionSameWidthOnlyHeight", {"-resolution=480p", "-resolution=576i"}, 720, 576, 1, M, V, false, nullptr,
     {"The window width has been changed from 1920 to 720 due to the \"resolution\" command line argument\n",
      "The window height has been changed from 1080 to 480 due to the \"resolution\" command line argument\n",
      "The window height has been changed from 480 to 576 due to the \"resolution\" command line argument\n"}},
    {"ResolutionUnknown", {"-resolution=4k"}, W, H, R, M, V, false, nullptr,
     {"The window output resolution is unsupported\n"}},
    {"ResolutionWithoutEquals", {"-resolution"}, W, H, R, M, V, false, nullptr, {unknown("-resolution")}},
    {"MsaaUnchangedIsSilent", {"-msaa=4"}, W, H, R, 4, V, false, nullptr, {}},
    {"MsaaChanged", {"-msaa=8"}, W, H, R, 8, V, false, nullptr,
     {"The number of MSAA samples has been changed from 4 to 8 due to the \"msaa\" command line argument\n"}},
    {"MsaaAtoiRules", {"-msaa= +2x"}, W, H, R, 2, V, false, nullptr,
     {"The number of MSAA samples has been changed from 4 to 2 due to the \"msaa\" command line argument\n"}},
    {"MsaaNoNumberIsZero", {"-msaa=x"}, W, H, R, 0, V, false, nullptr,
     {"The number of MSAA samples has been changed from 4 to 0 due to the \"msaa\" command line argument\n"}},
    {"MsaaNegativeRefused", {"-msaa=-2"}, W, H, R, M, V, false, nullptr,
     {"The \"msaa\" command line argument -2 is below 0: the number of MSAA samples stays 4\n"}},
    {"MsaaOverflowSaturates", {"-msaa=99999999999"}, W, H, R, 2147483647, V, false, nullptr,
     {"The number of MSAA samples has been changed from 4 to 2147483647 due to the \"msaa\" command line "
      "argument\n"}},
    {"VsyncOneKeepsItOn", {"-vsync=1"}, W, H, R, M, 1, false, nullptr, {}},
    {"VsyncZeroTurnsItOff", {"-vsync=0"}, W, H, R, M, 0, false, nullptr, {kVsyncToggled}},
    {"VsyncNoNumberIsOff", {"-vsync=on"}, W, H, R, M, 0, false, nullptr, {kVsyncToggled}},
    {"VsyncOffThenOn", {"-vsync=0", "-vsync=1"}, W, H, R, M, 1, false, nullptr, {kVsyncToggled, kVsyncToggled}},
    {"HostAcceptedAndIgnored", {"-host=x123", "/host=123"}, W, H, R, M, V, false, nullptr, {}},
    {"Script", {"-script=/tmp/run.txt"}, W, H, R, M, V, false, "/tmp/run.txt", {}},
    {"ScriptEmpty", {"-script="}, W, H, R, M, V, false, "", {}},
    {"ScriptLaterWins", {"-script=a", "-script=b"}, W, H, R, M, V, false, "b", {}},
    {"HelpDash", {"-help"}, W, H, R, M, V, true, nullptr, {}},
    {"HelpSlashH", {"/h"}, W, H, R, M, V, true, nullptr, {}},
    {"HelpQuestionAmongOthers", {"-?", "-msaa=0"}, W, H, R, 0, V, true, nullptr,
     {"The number of MSAA samples has been changed from 4 to 0 due to the \"msaa\" command line argument\n"}},
    {"HelpIsCaseSensitive", {"/HELP", "-Help"}, W, H, R, M, V, false, nullptr, {unknown("/HELP"), unknown("-Help")}},
    {"HelpMustBeExact", {"-helpme", "-hh"}, W, H, R, M, V, false, nullptr, {unknown("-helpme"), unknown("-hh")}},
    {"PrefixesAreCaseSensitive", {"-MSAA=8", "-Vsync=0"}, W, H, R, M, V, false, nullptr,
     {unknown("-MSAA=8"), unknown("-Vsync=0")}},
    {"NoDashIsIgnored", {"msaa=8", "help"}, W, H, R, M, V, false, nullptr, {}},
    {"UnknownNamedOnceAndTheOthersApplied", {"-fast", "-msaa=8", "-fast", "/fast"}, W, H, R, 8, V, false, nullptr,
     {unknown("-fast"),
      "The number of MSAA samples has been changed from 4 to 8 due to the \"msaa\" command line argument\n",
      unknown("/fast")}},
    {"ProgramOptionIsNoUnknownOne", {"-virtual-pad", "-virtual-pads"}, W, H, R, M, V, false, nullptr,
     {unknown("-virtual-pads")}},
};

class CommandLine : public testing::TestWithParam<OptionCase> {};

TEST_P(CommandLine, AppliesOptions)
{
    const OptionCase& c = GetParam();
    // Element 0 is the program path. It begins with '/', which is also an option prefix, so a
    // parser that failed to skip it would produce an unknown option message in each row.
    std::vector<std::string> storage{"/opt/game/TarvockGL"};
    storage.insert(storage.end(), c.arguments.begin(), c.arguments.end());
    // The pointers refer to the strings in storage, which must not grow or change from here on. No
    // null pointer closes the array, unlike the argv of main, so the parser has to stop by the
    // count.
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());

    Recorder recorder;
    // The recorder lives on this stack frame, so the previous callback must be back in place
    // before the function returns.
    PTTYCallback* previous = setTTYCallback(&recorder);
    PApplicationSettings settings;
    PCommandLineOptions options;
    // Given without a prefix. "-virtual-pad" then passes silently, while "-virtual-pads" is still
    // reported, so the name has to match whole.
    static constexpr const char* kProgramOptions[] = {"virtual-pad"};
    const PResult result =
        PApplication::parseCommandLine(int32_t(argv.size()), argv.data(), settings, options, kProgramOptions);
    setTTYCallback(previous);

    EXPECT_EQ(result, PRESULT_OK) << "parsing never fails";
    EXPECT_EQ(settings.m_width, c.width);
    EXPECT_EQ(settings.m_height, c.height);
    EXPECT_EQ(settings.m_resolutionIndex, c.resolutionIndex);
    EXPECT_EQ(settings.m_msaaSamples, c.msaa);
    EXPECT_EQ(settings.m_vsync, c.vsync);
    EXPECT_EQ(options.m_helpRequested, c.help);
    // A null path means that no script was named, while "-script=" gives an empty string; the two
    // outcomes are kept apart.
    if (c.script)
        EXPECT_STREQ(options.m_scriptPath, c.script);
    else
        EXPECT_EQ(options.m_scriptPath, nullptr);
    EXPECT_EQ(recorder.messages, c.messages);
    EXPECT_EQ(settings.m_fullScreen, 0) << "no option touches full screen";
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

TEST(CommandLine, ScriptPathPointsIntoTheArguments)
{
    char program[] = "TarvockGL";
    char script[] = "-script=run.txt";
    char* argv[] = {program, script};
    PApplicationSettings settings;
    PCommandLineOptions options;
    PApplication::parseCommandLine(2, argv, settings, options);
    // "-script=" has 8 characters, so the path starts at offset 8. Comparing addresses shows that
    // no copy is made: the argument array must outlive the options.
    EXPECT_EQ(options.m_scriptPath, script + 8);
}

TEST(UsageText, NamesTheProgramByItsFileName)
{
    const std::string rest =
        " -resolution=<resolution> -msaa=<msaa> -vsync<vsync> -host=<host> -script=<C:\\script.txt>\n-? -help\n\n";
    EXPECT_EQ(getUsageText("/opt/game/TarvockGL"), "Usage: TarvockGL" + rest);
    // Here the last '/' stands before b and the last backslash after it; cutting at the '/' alone
    // would leave b\TarvockGL.exe.
    EXPECT_EQ(getUsageText("C:\\games\\a/b\\TarvockGL.exe"), "Usage: TarvockGL.exe" + rest)
        << "the later of the last '/' and the last '\\\\'";
    EXPECT_EQ(getUsageText("TarvockGL"), "Usage: TarvockGL" + rest) << "a bare name is shown whole";
    // A path that ends in a separator leaves an empty name, so two blanks follow the colon.
    EXPECT_EQ(getUsageText("build/"), "Usage: " + rest);
}

TEST(Resolutions, EveryNameOfTheTableIsFoundWhateverItsCase)
{
    ASSERT_EQ(getResolutions().size(), 4u);
    // Bound by reference because the lookups below are compared by address; a copied row would
    // have another one.
    for (const PResolution& row : getResolutions()) {
        for (const char* name : row.m_names) {
            std::string upper(name);
            // The cast matters for characters with negative values, for which std::toupper is
            // undefined.
            for (char& ch : upper)
                ch = char(std::toupper(static_cast<unsigned char>(ch)));
            EXPECT_EQ(findResolution(name), &row) << name;
            EXPECT_EQ(findResolution(upper.c_str()), &row) << upper;
        }
    }
    EXPECT_EQ(findResolution("720"), nullptr) << "a name must match whole";
    EXPECT_EQ(findResolution("720pp"), nullptr);
}

} // namespace
