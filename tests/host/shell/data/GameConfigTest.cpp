/*
 * Builds settings files byte by byte, reads them through GameConfig and compares the resulting
 * settings and log lines with what each case expects. The parameterized cases put one file in a
 * per-test user folder, which the reader finds through an environment variable, and compare
 * one-line texts of the settings read and the settings expected. Their log is compared whole, so
 * an extra message fails a case as surely as a missing one. Further tests carry the settings on to
 * a screen size, to a system that refuses windows and to defaults taken from the display. The last
 * test covers the joining of user folder and file name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/framework/PWindow.h"
#include "host/shell/data/GameConfig.h"
#include "host/shell/files/UserFilePath.h"
#include "platform/NullSystem.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tools/data/ConfigWriter.h"

namespace {

using hosttest::DataFileTest;

// The settings a test expects, in the accessors' terms.
struct Settings {
    // These initial values are what the tests expect when a file supplies nothing, so a case has
    // to name just the settings that differ from them.
    int32_t width = 1280;
    int32_t height = 720;
    bool windowed = true;
    int32_t language = 0;
    bool alienware = false;
    bool rumble = true;
    bool vsync = false;
    bool triggerswap = false;
};

// Puts the eight settings on one line, so a failed comparison shows every difference at once.
// Labels, spacing and order must match the overload for Settings, or equal settings would compare
// unequal.
std::string describe(const GameConfig& config)
{
    return std::to_string(config.GetWidth()) + "x" + std::to_string(config.GetHeight()) +
           " windowed=" + std::to_string(config.GetWindowed()) + " language=" + std::to_string(config.GetLanguage()) +
           " alienware=" + std::to_string(config.GetAlienware()) + " rumble=" + std::to_string(config.GetRumble()) +
           " vsync=" + std::to_string(config.GetVsync()) + " triggerswap=" + std::to_string(config.GetTriggerSwap());
}

// The expected side of the comparison. The flags are bool here and std::to_string takes them as
// int, so they print as 0 or 1. A new setting has to be added to both overloads in the same place.
std::string describe(const Settings& s)
{
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " windowed=" + std::to_string(s.windowed) +
           " language=" + std::to_string(s.language) + " alienware=" + std::to_string(s.alienware) +
           " rumble=" + std::to_string(s.rumble) + " vsync=" + std::to_string(s.vsync) +
           " triggerswap=" + std::to_string(s.triggerswap);
}

// Makes a file that ends early by shortening its own copy of the bytes. A keep larger than the
// file would lengthen it with zero bytes instead.
std::vector<uint8_t> cutConfig(std::vector<uint8_t> bytes, size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

// The same text under another form byte.
std::vector<uint8_t> relabel(char form, std::vector<uint8_t> file)
{
    // The file must hold at least one byte, since this index is not checked.
    file[0] = uint8_t(form);
    return file;
}

// Takes the characters without a terminating zero, so bytes("3") is a file of the single byte
// 0x33.
std::vector<uint8_t> bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Reads the whole file for a byte-for-byte comparison. Binary mode keeps line breaks as they are
// on disk, and a file that cannot be opened gives an empty vector.
std::vector<uint8_t> fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct SettingsCase {
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters, digits and underscores.
    const char* name;
    // When this is empty no file is put on disk, and the case expects the message for a file that
    // cannot be found.
    std::vector<uint8_t> file;
    Settings expected;
    // The one line about a value the game cannot use, after "<path>: "; empty when there is none.
    std::string message = "";
};

// The per-user folder in the test's own folder.
class GameConfigFileTest : public DataFileTest {
protected:
    // The variable points the reader at a folder of this test, and the last argument, 1, replaces
    // a value already set in the environment, so a tester's own settings are not read.
    void SetUp() override
    {
        DataFileTest::SetUp();
        ::setenv("TARVOCK_USER_DIR", Path("user").c_str(), 1);
    }
    // The environment belongs to the whole process, so the variable is removed before the base
    // cleans up; otherwise a later test would still be pointed at this test's folder.
    void TearDown() override
    {
        ::unsetenv("TARVOCK_USER_DIR");
        DataFileTest::TearDown();
    }
};

// The parameter is added here and not in GameConfigFileTest, so that the TEST_F tests further down
// can use the same folder without having a case.
class GameConfigTest : public GameConfigFileTest, public testing::WithParamInterface<SettingsCase> {};

// Writes the case's file, reads it back by its bare name and checks the settings first, then the
// exact log.
TEST_P(GameConfigTest, ReadsEveryForm)
{
    if (!GetParam().file.empty())
        Put("user/tarvock.cfg", GetParam().file);
    GameConfig config;
    // Read gets no folder: it has to find the file under the user folder set in SetUp, which is
    // where Put wrote it.
    config.Read("tarvock.cfg");
    EXPECT_EQ(describe(config), describe(GetParam().expected));
    const std::string path = Path("user") + "/tarvock.cfg";
    // A log line starts with a number and a space, 2 for the loading notice and 3 for a problem. A
    // file with an unusable value therefore gives two lines, the notice and then the complaint,
    // and a file without one gives the notice alone.
    EXPECT_EQ(messages.All(), (GetParam().file.empty()
                                   ? "3 Cannot find data file " + path + " (neither in the archive nor on disk)\n"
                                   : "2 Loading asset " + path + " from disk\n") +
                                  (GetParam().message.empty() ? "" : "3 " + path + ": " + GetParam().message + "\n"));
}

// A window size larger than the screen is dropped with a message naming the file and the value; the start is
// then as without a size. A screen of unknown size (a headless driver) checks nothing.
TEST(GameConfigScreenTest, AWindowLargerThanTheScreenStartsAsWithoutASize)
{
    hosttest::MessageLog messages;
    struct Row {
        int32_t width, height, screenWidth, screenHeight;
        // What FitScreen must return, and also which of the two expected sizes and messages the
        // checks below choose.
        bool dropped;
    } rows[] = {{1920, 1080, 1920, 1080, false}, {1921, 1080, 1920, 1080, true}, {1920, 1081, 1920, 1080, true},
                {5000, 4000, 0, 0, false},       {640, 360, 1920, 1080, false}};
    for (const Row& row : rows) {
        // The log is shared by the rows, so it is emptied for each one; a message left from an
        // earlier row would fail the exact comparison.
        messages.lines.clear();
        ConfigValues values;
        values.width = row.width;
        values.height = row.height;
        const std::vector<uint8_t> file = WriteConfigBinary(values);
        FileReader reader;
        // The config is read from memory here, so no file or user folder is needed. The vector is
        // declared before the reader and so outlives it.
        reader.OpenBytes(file.data(), int32_t(file.size()));
        GameConfig config;
        config.Read(reader);
        // FitScreen returns true when it drops the size. A window exactly as large as the screen
        // is kept, while one pixel more on one side, such as 1921 x 1080 on 1920 x 1080, is enough
        // to drop it.
        EXPECT_EQ(config.FitScreen(row.screenWidth, row.screenHeight, "/u/tarvock.cfg"), row.dropped) << row.width;
        // An untouched config supplies the fallback. Both sides fall back together: 1921 x 1080
        // must not end up as the default width with a height of 1080.
        const GameConfig unsized;
        EXPECT_EQ(config.GetWidth(), row.dropped ? unsized.GetWidth() : row.width);
        EXPECT_EQ(config.GetHeight(), row.dropped ? unsized.GetHeight() : row.height);
        const std::string message = "3 /u/tarvock.cfg: the window size " + std::to_string(row.width) + " x " +
                                    std::to_string(row.height) + " is larger than the screen (" +
                                    std::to_string(row.screenWidth) + " x " + std::to_string(row.screenHeight) +
                                    "); starting at 1280 x 720\n";
        EXPECT_EQ(messages.All(), row.dropped ? message : "");
        EXPECT_TRUE(config.GetWindowed()) << "only the size is dropped";
    }
}

// The values differ from the defaults in width, height, language, rumble, vsync and triggerswap,
// so a field that a form fails to read shows up in the comparison.
const ConfigValues kValues{1024, 768, 1, 3, 0, 0, 1, 1, 2};
const Settings kDefaults;
// A windowed file of that size, the other values their defaults.
ConfigValues sized(int32_t width, int32_t height) { return {width, height, 0, 0, 0, 1}; }
// The files made by sized() hold 0 for windowed, and that value survives when the size is dropped.
// This is why kDefaults, where windowed is true, cannot be used for those cases.
const Settings kSizeDropped{1280, 720, false};
// Ends every complaint about a window side, whether one side or both are out of range.
const std::string kDefaultSize = ": the window takes the default size 1280 x 720";
// The byte is passed as the log prints it, in hexadecimal: the character '5' appears as 0x35.
std::string noForm(const std::string& byte)
{
    return "its first byte, " + byte + ", names no settings form (0, or '1' to '4'): the settings keep their defaults";
}

// Starts from the default Settings and applies the named changes, so a case lists what its file
// really alters. A name that matches no branch changes nothing, so a new field of Settings needs a
// branch here as well.
Settings with(std::initializer_list<std::pair<const char*, int32_t>> changes)
{
    Settings s;
    for (const auto& [field, value] : changes) {
        // As a std::string the name is compared by its characters; comparing the two char pointers
        // would compare addresses.
        std::string name = field;
        if (name == "width") s.width = value;
        else if (name == "height") s.height = value;
        else if (name == "windowed") s.windowed = value;
        else if (name == "language") s.language = value;
        else if (name == "alienware") s.alienware = value;
        else if (name == "rumble") s.rumble = value;
        else if (name == "vsync") s.vsync = value;
        else if (name == "triggerswap") s.triggerswap = value;
    }
    return s;
}

// Binary fields: width 4, height 8, windowed 12, language 16, alienware 20, rumble 24.
const Settings kBinary = with({{"width", 1024}, {"height", 768}, {"language", 3}, {"rumble", 0}});
// The first text form carries the same fields as the binary one, so vsync and triggerswap stay at
// their defaults although kValues sets both. It is a copy of kBinary and must stay below it, as
// constants in one file are initialized in order.
const Settings kForm1 = kBinary;
// The second form adds vsync; triggerswap is still not read from it.
const Settings kForm2 = with({{"width", 1024}, {"height", 768}, {"language", 3}, {"rumble", 0}, {"vsync", 1}});
// The third form adds triggerswap. The Form4 case expects these same settings, since what it holds
// beyond them is not among the settings compared.
const Settings kForm3 = with({{"width", 1024}, {"height", 768}, {"language", 3}, {"rumble", 0}, {"vsync", 1},
                              {"triggerswap", 1}});

// The cuts follow the binary offsets: width fills bytes 4 to 7, so a file of 7 bytes yields
// nothing and one of 8 yields the width; rumble ends at byte 27, so 27 bytes leave it at its
// default. In text, 01000 is octal, 512. A number too large for its flag costs that field alone:
// after windowed=-4294967296, language, rumble and vsync are still read. Text that is no number,
// or a key other than the one due next, ends the reading, and the fields before it are kept.
INSTANTIATE_TEST_SUITE_P(
    Files, GameConfigTest,
    testing::Values(
        SettingsCase{"Missing", {}, kDefaults},
        SettingsCase{"EmptyFile", bytes(""), kDefaults},
        SettingsCase{"UnknownForm", bytes("5"), kDefaults, noForm("0x35")},
        SettingsCase{"UnknownFormWithText", bytes("7\r\nwidth=800"), kDefaults, noForm("0x37")},
        SettingsCase{"Binary", WriteConfigBinary(kValues), kBinary},
        SettingsCase{"BinaryWidth800", WriteConfigBinary({800, 600, 0, 0, 0, 1, 0, 0, 0}),
                     with({{"width", 800}, {"height", 600}, {"windowed", 0}})},
        SettingsCase{"BinaryFormByteOnly", cutConfig(WriteConfigBinary(kValues), 1), kDefaults},
        SettingsCase{"BinaryCutInWidth", cutConfig(WriteConfigBinary(kValues), 7), kDefaults},
        SettingsCase{"BinaryWidthOnly", cutConfig(WriteConfigBinary(kValues), 8), with({{"width", 1024}})},
        SettingsCase{"BinaryCutInRumble", cutConfig(WriteConfigBinary(kValues), 27),
                     with({{"width", 1024}, {"height", 768}, {"language", 3}})},
        SettingsCase{"Form1", WriteConfigText('1', kValues), kForm1},
        SettingsCase{"Form2", WriteConfigText('2', kValues), kForm2},
        SettingsCase{"Form3", WriteConfigText('3', kValues), kForm3},
        SettingsCase{"Form4", WriteConfigText('4', kValues), kForm3},
        SettingsCase{"Form1IgnoresVsync", relabel('1', WriteConfigText('2', kValues)), kForm1},
        SettingsCase{"HexOctalAndSigns",
                     WriteConfigTextBody('1', "width=0x500\r\nheight=01000\r\nwindowed=-1\r\nlanguage=+2\r\n"
                                              "alienware=0X1\r\nrumble=00\n"),
                     with({{"width", 1280}, {"height", 512}, {"windowed", 1}, {"language", 2}, {"alienware", 1},
                           {"rumble", 0}})},
        SettingsCase{"WhiteSpaceRuns",
                     WriteConfigTextBody('2', "width= 640 \n\n height=\t480\r\nwindowed=0language=1\r\n"
                                              "alienware=0\r\nrumble=1\r\nvsync=1"),
                     with({{"width", 640}, {"height", 480}, {"windowed", 0}, {"language", 1}, {"vsync", 1}})},
        SettingsCase{"MisspeltKeyStopsTheMatch",
                     WriteConfigTextBody('3', "width=800\r\nheight=600\r\nwindowed=0\r\nlangauge=4\r\nalienware=1"),
                     with({{"width", 800}, {"height", 600}, {"windowed", 0}})},
        SettingsCase{"TextEndsEarly", WriteConfigTextBody('4', "width=800\r\nheigh"), with({{"width", 800}})},
        SettingsCase{"FormByteOnly", bytes("3"), kDefaults},
        SettingsCase{"FormAndLineBreakOnly", bytes("3\r\n"), kDefaults},
        // Values the game cannot use: each keeps its default, with the line that names it. A window side out of
        // range gives the default size for both.
        SettingsCase{"WindowBeyondAnyScreen", WriteConfigBinary(sized(100000, 100000)), kSizeDropped,
                     "width 100000 is outside 160 to 16384 and height 100000 is outside 90 to 16384" + kDefaultSize},
        SettingsCase{"WindowOf65536", WriteConfigText('2', sized(65536, 65536)), kSizeDropped,
                     "width 65536 is outside 160 to 16384 and height 65536 is outside 90 to 16384" + kDefaultSize},
        SettingsCase{"WindowOfIntMax", WriteConfigBinary(sized(INT32_MAX, 720)), kSizeDropped,
                     "width 2147483647 is outside 160 to 16384" + kDefaultSize},
        SettingsCase{"NegativeWidth", WriteConfigBinary(sized(-640, 480)), kSizeDropped,
                     "width -640 is outside 160 to 16384" + kDefaultSize},
        SettingsCase{"ZeroSize", WriteConfigBinary(sized(0, 0)), kSizeDropped,
                     "width 0 is outside 160 to 16384 and height 0 is outside 90 to 16384" + kDefaultSize},
        SettingsCase{"OneByOne", WriteConfigText('1', sized(1, 1)), kSizeDropped,
                     "width 1 is outside 160 to 16384 and height 1 is outside 90 to 16384" + kDefaultSize},
        SettingsCase{"HeightBelowTheSmallest", WriteConfigBinary(sized(640, 89)), kSizeDropped,
                     "height 89 is outside 90 to 16384" + kDefaultSize},
        SettingsCase{"SmallestWindow", WriteConfigBinary(sized(160, 90)), with({{"width", 160}, {"height", 90}, {"windowed", 0}})},
        SettingsCase{"LargestWindow", WriteConfigBinary(sized(16384, 16384)),
                     with({{"width", 16384}, {"height", 16384}, {"windowed", 0}})},
        SettingsCase{"LanguageWithoutTable", WriteConfigBinary({800, 600, 1, 123456789, 0, 1}),
                     with({{"width", 800}, {"height", 600}}),
                     "language 123456789 has no table (0 to 6): the game takes the default 0 (English)"},
        SettingsCase{"NegativeLanguage", WriteConfigText('1', {800, 600, 1, -7, 0, 1}),
                     with({{"width", 800}, {"height", 600}}),
                     "language -7 has no table (0 to 6): the game takes the default 0 (English)"},
        SettingsCase{"WidthOverflows",
                     WriteConfigTextBody('1', "width=99999999999\r\nheight=600\r\nwindowed=0\r\nlanguage=1"),
                     with({{"windowed", 0}, {"language", 1}}),
                     "width 99999999999 is outside 160 to 16384" + kDefaultSize},
        SettingsCase{"HexadecimalOverflows",
                     WriteConfigTextBody('1', "width=800\r\nheight=0x80000000\r\nwindowed=0"),
                     with({{"windowed", 0}}), "height 0x80000000 is outside 90 to 16384" + kDefaultSize},
        SettingsCase{"FlagOverflows",
                     WriteConfigTextBody('2', "width=800\r\nheight=600\r\nwindowed=-4294967296\r\nlanguage=1\r\n"
                                              "alienware=0\r\nrumble=0\r\nvsync=1"),
                     with({{"width", 800}, {"height", 600}, {"language", 1}, {"rumble", 0}, {"vsync", 1}}),
                     "windowed -4294967296 is too large a number: it keeps its default"},
        SettingsCase{"SmallestNumberIsRead",
                     WriteConfigTextBody('1', "width=800\r\nheight=600\r\nwindowed=1\r\nlanguage=0\r\n"
                                              "alienware=-2147483648"),
                     with({{"width", 800}, {"height", 600}, {"alienware", 1}})},
        SettingsCase{"WidthIsNoNumber", WriteConfigTextBody('1', "width=wide\r\nheight=600"), kDefaults,
                     "width \"wide\" is not a number: it and the fields after it keep their defaults"},
        SettingsCase{"LanguageIsNoNumber",
                     WriteConfigTextBody('1', "width=800\r\nheight=600\r\nwindowed=0\r\nlanguage=\x1b[31m"),
                     with({{"width", 800}, {"height", 600}, {"windowed", 0}}),
                     "language \"\\x1b[31m\" is not a number: it and the fields after it keep their defaults"},
        SettingsCase{"RandomBytes", std::vector<uint8_t>{0x9c, 0x01, 0xff, 0x3d, 0x00, 0x7f}, kDefaults,
                     noForm("0x9c")}),
    [](const auto& info) { return std::string(info.param.name); });

// A file larger than any settings file is not read at all, whatever it begins with, and is left as it was: a
// 1 GiB one costs one small read (the file is sparse).
TEST_F(GameConfigFileTest, AFileLargerThanAnySettingsFileIsNotRead)
{
    // The first size is one byte over the limit, to pin the exact boundary.
    for (const uintmax_t size : {uintmax_t(GameConfig::kMaxFileSize) + 1, uintmax_t(1) << 30}) {
        SCOPED_TRACE(size);
        messages.lines.clear();
        // The start of the file is a valid binary config with width 800 and language 3, so
        // settings read by mistake would differ from the defaults.
        const std::string path = Put("user/tarvock.cfg", WriteConfigBinary({800, 600, 0, 3, 0, 1}));
        std::filesystem::resize_file(path, size);
        // Taken after the resize, which itself changes the time, so that a later difference can
        // come only from Read.
        const auto written = std::filesystem::last_write_time(path);
        GameConfig config;
        config.Read("tarvock.cfg");
        EXPECT_EQ(describe(config), describe(kDefaults));
        EXPECT_EQ(messages.All(), "2 Loading asset " + path + " from disk\n3 " + path +
                                      " holds more than 4096 bytes, more than any settings file: not read; the "
                                      "settings keep their defaults\n");
        EXPECT_EQ(std::filesystem::file_size(path), size);
        EXPECT_EQ(std::filesystem::last_write_time(path), written);
    }
    messages.lines.clear();
    std::vector<uint8_t> longest = WriteConfigBinary({800, 600, 0, 3, 0, 1});
    // Exactly at the limit the file is read: the zero bytes added behind the fields do no harm,
    // and the width of 800 comes through.
    longest.resize(size_t(GameConfig::kMaxFileSize));
    Put("user/tarvock.cfg", longest);
    GameConfig config;
    config.Read("tarvock.cfg");
    EXPECT_EQ(config.GetWidth(), 800) << "a file of the largest size is read";
}

// A window the system refuses at the size the file asks for: the default window is tried before the start
// gives up, with one line naming the file and what was asked.
TEST_F(GameConfigFileTest, AWindowTheSystemRefusesFallsBackToTheDefaultWindow)
{
    struct Row {
        const char* name;
        ConfigValues values;
        int32_t largestSide; // what the system makes; 0 makes none
        // Whether a window exists in the end, be it the one asked for or the default one.
        bool created;
        std::string message;
    } rows[] = {
        {"refused at the asked size", {12000, 9000, 0, 0, 0, 1}, 8192, true,
         ": no window can be made at 12000 x 9000 full screen; trying the default window, 1280 x 720\n"},
        {"made at the asked size", {2560, 1440, 1, 0, 0, 1}, 8192, true, ""},
        {"refused at any size", {640, 360, 1, 0, 0, 1}, 0, false,
         ": no window can be made at 640 x 360; trying the default window, 1280 x 720\n"},
        {"the default window refused", {1280, 720, 1, 0, 0, 1}, 0, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The sizes all lie within the range the reader accepts, 12000 x 9000 included, so it is
        // the system and not Read that turns them down.
        const std::string path = Put("user/tarvock.cfg", WriteConfigBinary(row.values));
        GameConfig config;
        config.Read("tarvock.cfg");
        Platform::NullSystem system;
        system.largestWindowSide = row.largestSide;
        Quelm::PFramework::PApplicationSettings settings;
        // Copies the config into the window settings. These are plain copies, so this has to run
        // again whenever the config changes.
        auto apply = [&config, &settings] {
            settings.m_width = config.GetWidth();
            settings.m_height = config.GetHeight();
            settings.m_fullScreen = config.GetWindowed() ? 0 : 1;
        };
        apply();
        // Drops the loading notice, which names the same path and would otherwise be collected
        // with the window messages below.
        messages.lines.clear();
        Quelm::PFramework::PWindow window(system, settings);
        // The callback runs when the window is refused, and its result says whether another try is
        // worthwhile. For 12000 x 9000 with a limit of 8192 it switches the config to 1280 x 720,
        // copies that into settings and returns true, and the second try succeeds.
        const Quelm::PResult result = window.create("Title", [&config, &apply, &path] {
            // False means that the default window was what had just been refused. The start then
            // gives up without a message, as the last row expects.
            if (!config.UseDefaultWindow(path.c_str()))
                return false;
            apply();
            return true;
        });
        EXPECT_EQ(result == Quelm::PRESULT_OK, row.created);
        if (row.created) {
            // Compared with the config as it stands after a fallback, so the window made and the
            // settings kept have to agree.
            EXPECT_EQ(system.window.desc.width, config.GetWidth());
            EXPECT_EQ(system.window.desc.borderless, !config.GetWindowed());
        }
        std::string lines;
        // Other parts may log too, so the check keeps the lines that name the file and cuts off
        // the two characters of the level and the path, leaving text that starts with the colon as
        // in the rows.
        for (const std::string& line : messages.lines)
            if (line.find(path) != std::string::npos)
                lines += line.substr(2 + path.size());
        EXPECT_EQ(lines, row.message) << messages.All();
        EXPECT_EQ(fileBytes(path), WriteConfigBinary(row.values)) << "the file stays as it was";
    }
}

TEST(GameConfigDefaultsTest, TakeThePrimaryDisplaysSizeWhenOneIsReported)
{
    Platform::NullSystem system;
    GameConfig none(system);
    EXPECT_EQ(describe(none), describe(Settings{})) << "no display: 1280 x 720 windowed";
    // With a display reported, its size becomes the default and windowed turns off, so the game
    // starts full screen at 2560 x 1440.
    system.desktop = Platform::DisplayMode{2560, 1440, 32};
    GameConfig screen(system);
    EXPECT_EQ(describe(screen), describe(with({{"width", 2560}, {"height", 1440}, {"windowed", 0}})));
}

TEST(UserFilePathTest, JoinsThePerUserFolderAndTheName)
{
    // The process id keeps test runs at the same time from sharing, and deleting, one folder.
    const std::string folder = std::filesystem::temp_directory_path() / ("tarvock_user_" + std::to_string(::getpid()));
    ::setenv("TARVOCK_USER_DIR", folder.c_str(), 1);
    // A name of 300 characters is longer than common file systems allow, but no file is made: just
    // the joined text is checked.
    std::string path = GetUserFilePath(std::string(300, 'n'));
    ::unsetenv("TARVOCK_USER_DIR");
    EXPECT_EQ(path, folder + "/" + std::string(300, 'n')) << "no length limit";
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "the folder is made when missing";
    std::filesystem::remove_all(folder);
}

} // namespace
