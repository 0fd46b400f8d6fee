// The cluster tool's command line on input it cannot read and output it cannot write.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tests/engine/core/io/FileSizeLimit.h"
#include "tests/tools/ToolRun.h"

namespace fs = std::filesystem;

namespace {

// The leading :: is needed: this overload hides the global one, so an unqualified call would find
// only itself and not accept two arguments.
ToolRun runTool(const std::string& arguments) { return ::runTool(QUELM_CLUSTER_PROGRAM, arguments); }

// Reads in binary, so the bytes compare exactly. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ClusterTool : testing::Test {
    // mkdtemp replaces the X characters in place, so it needs a writable string. Its result points
    // into that string and is copied into m_folder before the string goes away.
    ClusterTool()
    {
        std::string pattern = (fs::temp_directory_path() / "tarvock-cluster-tool-XXXXXX").string();
        m_folder = mkdtemp(pattern.data());
    }
    ~ClusterTool() override { fs::remove_all(m_folder); }
    fs::path m_folder;
};

TEST_F(ClusterTool, CheckRefusesInputThatIsNoRegularFile)
{
    // Both can be opened but are not regular files, and reading /dev/zero would never reach an
    // end.
    for (const std::string& input : {m_folder.string(), std::string("/dev/zero")}) {
        const ToolRun run = runTool("check " + input);
        EXPECT_EQ(run.exitCode, 1) << input;
        EXPECT_EQ(run.errors, "quelm_cluster: cannot read " + input + ": not a regular file\n");
    }
    // A missing file is reported with the system's own message, not as an irregular file.
    const std::string missing = (m_folder / "missing.quelm").string();
    EXPECT_EQ(runTool("check " + missing).errors, "quelm_cluster: cannot read " + missing + ": No such file or directory\n");
}

TEST_F(ClusterTool, AFailedSampleWriteLeavesTheOldFile)
{
    const fs::path sample = m_folder / "sample.quelm";
    ASSERT_EQ(runTool("sample " + sample.string()).exitCode, 0);
    const ToolRun check = runTool("check " + sample.string());
    EXPECT_EQ(check.exitCode, 0) << check.errors;
    const std::string written = slurp(sample);

    ToolRun run;
    {
        // The inner scope ends the limit right after the run, before the checks and the later tool
        // call.
        FileSizeLimit limit(16); // inherited by the tool: its write fails as on a full disk
        run = runTool("sample " + sample.string() + " --swapped");
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "Unable to write file '" + sample.string() + "': write failed: File too large\n");
    EXPECT_EQ(slurp(sample), written) << "byte for byte";
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1) << "no temporary file";

    // On Linux, each write to /dev/full fails for lack of space, which makes this a second kind of
    // write failure.
    EXPECT_EQ(runTool("sample /dev/full").exitCode, 1);
}

// What it holds is drawn and compared in the e2e case quad_through_target.
TEST_F(ClusterTool, TextureWritesAClusterThatReadsBack)
{
    const fs::path texture = m_folder / "texture.quelm";
    ASSERT_EQ(runTool("texture " + texture.string()).exitCode, 0);
    const ToolRun check = runTool("check " + texture.string());
    EXPECT_EQ(check.exitCode, 0) << check.errors;
    EXPECT_EQ(runTool("texture /dev/full").exitCode, 1);
}

} // namespace
