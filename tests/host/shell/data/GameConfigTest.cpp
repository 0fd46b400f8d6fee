#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/shell/data/GameConfig.h"
#include "host/shell/files/UserFilePath.h"
#include "platform/NullSystem.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tools/data/ConfigWriter.h"

namespace {

using hosttest::DataFileTest;

// The settings a test expects, in the accessors' terms.
struct Settings {
    int32_t width = 1280;
    int32_t height = 720;
    bool windowed = true;
    int32_t language = 0;
    bool alienware = false;
    bool rumble = true;
    bool vsync = false;
    bool triggerswap = false;
};

std::string describe(const GameConfig& config)
{
    return std::to_string(config.GetWidth()) + "x" + std::to_string(config.GetHeight()) +
           " windowed=" + std::to_string(config.GetWindowed()) + " language=" + std::to_string(config.GetLanguage()) +
           " alienware=" + std::to_string(config.GetAlienware()) + " rumble=" + std::to_string(config.GetRumble()) +
           " vsync=" + std::to_string(config.GetVsync()) + " triggerswap=" + std::to_string(config.GetTriggerSwap());
}

std::string describe(const Settings& s)
{
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " windowed=" + std::to_string(s.windowed) +
           " language=" + std::to_string(s.language) + " alienware=" + std::to_string(s.alienware) +
           " rumble=" + std::to_string(s.rumble) + " vsync=" + std::to_string(s.vsync) +
           " triggerswap=" + std::to_string(s.triggerswap);
}

std::vector<uint8_t> cutConfig(std::vector<uint8_t> bytes, size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

// The same text under another form byte.
std::vector<uint8_t> relabel(char form, std::vector<uint8_t> file)
{
    file[0] = uint8_t(form);
    return file;
}

std::vector<uint8_t> bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

struct SettingsCase {
    const char* name;
    std::vector<uint8_t> file;
    Settings expected;
};

class GameConfigTest : public DataFileTest, public testing::WithParamInterface<SettingsCase> {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        ::setenv("TARVOCK_USER_DIR", Path("user").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TARVOCK_USER_DIR");
        DataFileTest::TearDown();
    }
};

TEST_P(GameConfigTest, ReadsEveryForm)
{
    if (!GetParam().file.empty())
        Put("user/tarvock.cfg", GetParam().file);
    GameConfig config;
    config.Read("tarvock.cfg");
    EXPECT_EQ(describe(config), describe(GetParam().expected));
    const std::string path = Path("user") + "/tarvock.cfg";
    EXPECT_EQ(messages.All(), GetParam().file.empty()
                                  ? "3 Cannot find data file " + path + " (neither in the archive nor on disk)\n"
                                  : "2 Loading asset " + path + " from disk\n");
}

// A window size larger than the screen is dropped with a message naming the file and the value; the start is
// then as without a size. A screen of unknown size (a headless driver) checks nothing.
TEST(GameConfigScreenTest, AWindowLargerThanTheScreenStartsAsWithoutASize)
{
    hosttest::MessageLog messages;
    struct Row {
        int32_t width, height, screenWidth, screenHeight;
        bool dropped;
    } rows[] = {{1920, 1080, 1920, 1080, false}, {1921, 1080, 1920, 1080, true}, {1920, 1081, 1920, 1080, true},
                {5000, 4000, 0, 0, false},       {640, 360, 1920, 1080, false}};
    for (const Row& row : rows) {
        messages.lines.clear();
        ConfigValues values;
        values.width = row.width;
        values.height = row.height;
        const std::vector<uint8_t> file = WriteConfigBinary(values);
        FileReader reader;
        reader.OpenBytes(file.data(), int32_t(file.size()));
        GameConfig config;
        config.Read(reader);
        EXPECT_EQ(config.FitScreen(row.screenWidth, row.screenHeight, "/u/tarvock.cfg"), row.dropped) << row.width;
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

const ConfigValues kValues{1024, 768, 1, 3, 0, 0, 1, 1, 2};
const Settings kDefaults;

Settings with(std::initializer_list<std::pair<const char*, int32_t>> changes)
{
    Settings s;
    for (const auto& [field, value] : changes) {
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
const Settings kForm1 = kBinary;
const Settings kForm2 = with({{"width", 1024}, {"height", 768}, {"language", 3}, {"rumble", 0}, {"vsync", 1}});
const Settings kForm3 = with({{"width", 1024}, {"height", 768}, {"language", 3}, {"rumble", 0}, {"vsync", 1},
                              {"triggerswap", 1}});

INSTANTIATE_TEST_SUITE_P(
    Files, GameConfigTest,
    testing::Values(
        SettingsCase{"Missing", {}, kDefaults},
        SettingsCase{"EmptyFile", bytes(""), kDefaults},
        SettingsCase{"UnknownForm", bytes("5"), kDefaults},
        SettingsCase{"UnknownFormWithText", bytes("7\r\nwidth=800"), kDefaults},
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
                     WriteConfigTextBody('1', "width=0x500\r\nheight=010\r\nwindowed=-1\r\nlanguage=+2\r\n"
                                              "alienware=0X1\r\nrumble=00\n"),
                     with({{"width", 1280}, {"height", 8}, {"windowed", 1}, {"language", 2}, {"alienware", 1},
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
        SettingsCase{"FormAndLineBreakOnly", bytes("3\r\n"), kDefaults}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameConfigDefaultsTest, TakeThePrimaryDisplaysSizeWhenOneIsReported)
{
    Platform::NullSystem system;
    GameConfig none(system);
    EXPECT_EQ(describe(none), describe(Settings{})) << "no display: 1280 x 720 windowed";
    system.desktop = Platform::DisplayMode{2560, 1440, 32};
    GameConfig screen(system);
    EXPECT_EQ(describe(screen), describe(with({{"width", 2560}, {"height", 1440}, {"windowed", 0}})));
}

TEST(UserFilePathTest, JoinsThePerUserFolderAndTheName)
{
    const std::string folder = std::filesystem::temp_directory_path() / ("tarvock_user_" + std::to_string(::getpid()));
    ::setenv("TARVOCK_USER_DIR", folder.c_str(), 1);
    std::string path = GetUserFilePath(std::string(300, 'n'));
    ::unsetenv("TARVOCK_USER_DIR");
    EXPECT_EQ(path, folder + "/" + std::string(300, 'n')) << "no length limit";
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "the folder is made when missing";
    std::filesystem::remove_all(folder);
}

} // namespace
