/*
 * Runs the atlas command-line tool as a separate process and checks its exit code, its standard
 * error and the file it writes. Good input is compared byte for byte with what the writers give
 * when called in this process; bad input has to give one exact message and no file. Every run
 * writes inside a temporary folder that lasts for one test, so a file found there comes from that
 * test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/tools/ToolRun.h"
#include "tools/atlas/AtlasClusterWriter.h"
#include "tools/data/AtlasTableWriter.h"

namespace {

// The arguments go through the shell as one string, which splits them at spaces, so a path in them
// can't contain any.
ToolRun runAtlas(const std::string& arguments) { return runTool(TARVOCK_ATLAS_PROGRAM, arguments); }

// A file that can't be opened gives an empty vector and no failure of its own.
std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class AtlasTool : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_folder = std::filesystem::temp_directory_path() / ("tarvock_atlas_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        // Only the path is set; the file doesn't exist until the tool writes it.
        m_out = (m_folder / "out").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
    std::string m_out;
};

TEST_F(AtlasTool, WritesTheClusterAndTheTableTheWritersGive)
{
    ASSERT_EQ(runAtlas("cluster " + m_out + " spr_door:1:6x6 spr_walk:4:8x4").exitCode, 0);
    // The tool's process shares nothing with this one, so the rendering classes are set up here
    // before the writer is called directly.
    prepareRenderingClasses();
    Quelm::PSerialization::PUtilitySerialization().initialize();
    Quelm::PRendering::PUtilityRendering().initialize();
    std::string error;
    // The leading :: picks the namespace; inside this test a plain AtlasTool is the fixture class.
    const std::vector<uint8_t> expected =
        ::AtlasTool::AtlasClusterWriter::Write({{{"spr_door", 1, 6, 6}, {"spr_walk", 4, 8, 4}}}, error);
    // Without this, a writer that failed would match a missing file, as both give empty bytes.
    ASSERT_FALSE(expected.empty()) << error;
    EXPECT_EQ(readFile(m_out), expected);

    // Written over the cluster at the same path, so the comparison also shows that nothing of the
    // old file is left. The numbers are one atlas index per sprite, with -1 for none.
    ASSERT_EQ(runAtlas("table " + m_out + " Atlas_A,Atlas_B 0 1 -1 1").exitCode, 0);
    EXPECT_EQ(readFile(m_out), WriteAtlasTable({"Atlas_A", "Atlas_B"}, {0, 1, -1, 1}));
}

struct BadInput {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* label;
    const char* arguments; // after the command and the output path
    const char* message;
};

class AtlasToolBadInput : public AtlasTool, public testing::WithParamInterface<BadInput> {};

// Each names its problem, exits 1 and leaves no file.
TEST_P(AtlasToolBadInput, NamesTheProblemAndWritesNothing)
{
    const std::string arguments = GetParam().arguments;
    // Puts the output path after the command word: "table A -2" becomes "table <out> A -2". The
    // second substr keeps its leading space, and a case without any space would make it throw.
    const size_t space = arguments.find(' ');
    const ToolRun run = runAtlas(arguments.substr(0, space) + " " + m_out + arguments.substr(space));
    // A crash can't pass for this, as runTool reports death by a signal as 128 plus its number.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, std::string("tarvock_atlas: ") + GetParam().message + "\n");
    EXPECT_FALSE(std::filesystem::exists(m_out));
}

// The limits show in the numbers: rows of 4096 and 4 pixels stack to 4100, and two atlas names
// allow indices from -1 to 1. The tool refuses a name over 87 characters, while WriteAtlasTable
// itself cuts it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtlasToolBadInput,
    testing::Values(
        BadInput{"NoSizes", "cluster spr_door:1", "sprite 'spr_door:1' is not <sprite>:<frames>:<width>x<height>"},
        BadInput{"NoName", "cluster :1:6x6", "sprite ':1:6x6' has no name"},
        BadInput{"NoFrames", "cluster spr:0:6x6", "sprite 'spr:0:6x6': the frame count is not a number from 1 to 4096"},
        BadInput{"FramesNotANumber", "cluster spr:two:6x6",
                 "sprite 'spr:two:6x6': the frame count is not a number from 1 to 4096"},
        BadInput{"ZeroWidth", "cluster spr:1:0x6",
                 "sprite 'spr:1:0x6': the frame size is not two numbers from 1 to 4096"},
        BadInput{"TrailingText", "cluster spr:1:6x6px",
                 "sprite 'spr:1:6x6px': the frame size is not two numbers from 1 to 4096"},
        BadInput{"TextureTooTall", "cluster a:1:4096x4096 b:1:4x4",
                 "the atlas texture would be 4096 x 4100, beyond the limit of 4096"},
        BadInput{"EmptyAtlasName", "table A,,B 0", "the atlas list 'A,,B' has an empty name"},
        BadInput{"AtlasIndexPastTheList", "table A,B 0 2", "sprite 1: the atlas index '2' is not -1 or an index below 2"},
        BadInput{"AtlasIndexBelowNone", "table A -2", "sprite 0: the atlas index '-2' is not -1 or an index below 1"},
        BadInput{"LongAtlasName",
                 "table AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA 0",
                 "the atlas name 'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA' "
                 "is longer than 87 characters"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AtlasTool, AnUnwritablePathIsNamed)
{
    // The folder "missing" is never created, so the file can't be opened for writing.
    const std::string path = (m_folder / "missing" / "out").string();
    const ToolRun run = runAtlas("table " + path + " A 0");
    EXPECT_EQ(run.exitCode, 1);
    // Searched for, not compared whole, so other text on standard error is allowed here.
    EXPECT_NE(run.errors.find("tarvock_atlas: cannot write " + path + "\n"), std::string::npos) << run.errors;
}

} // namespace
