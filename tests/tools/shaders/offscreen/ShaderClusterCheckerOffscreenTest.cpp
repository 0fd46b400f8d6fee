/*
 * Builds a two-pass sprite effect into a cluster in memory and has the checker compile its
 * programs while a window is open, once with sound shaders and once with a misspelt name in the
 * fragment source. A separate test runs the command-line program on files in a temporary folder
 * and judges it by exit code, error text and output file. The checker's return value tells whether
 * the cluster could be examined, while programs that do not compile are listed as failures, so a
 * caller has to look at both.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/gl/offscreen/OffscreenWindow.h"
#include "tests/tools/ToolRun.h"
#include "tests/tools/shaders/ShaderTestSupport.h"
#include "tools/shaders/ShaderClusterBuilder.h"
#include "tools/shaders/ShaderClusterChecker.h"

using ShaderTool::ShaderClusterBuilder;
using ShaderTool::ShaderClusterChecker;
using ShaderTool::ShaderDescription;
using ShaderTool::ShaderDescriptionParser;

namespace fs = std::filesystem;

namespace {

// Uses EXPECT because ASSERT cannot return from a function with a result: after a failed parse or
// build the caller still gets the bytes, possibly none.
std::vector<uint8_t> buildSprite(const std::string& fragment)
{
    ShaderDescription description;
    std::string error;
    std::vector<uint8_t> file;
    EXPECT_TRUE(ShaderDescriptionParser::parse(kTwoPassDescription, "sprite.shader", spriteFiles(fragment),
                                               description, error) &&
                ShaderClusterBuilder::build(description, file, error))
        << error;
    return file;
}

class ShaderClusterCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prepareShaderTools(); }
    void SetUp() override { ASSERT_TRUE(m_window.open("shader check", 64, 64)); }
    void TearDown() override
    {
        // Shut down first, while the window whose context it works in is still open.
        Quelm::PRendering::PRenderInterface::getInstance().shutdown();
        m_window.close();
    }
    OffscreenWindow m_window;
};

TEST_F(ShaderClusterCheck, EveryProgramOfTheTwoPassEffectCompiles)
{
    const std::vector<uint8_t> file = buildSprite(kFragmentGLSL);
    std::vector<ShaderClusterChecker::Failure> failures;
    std::string error;
    uint32_t programs = 0;
    ASSERT_TRUE(ShaderClusterChecker::check(file, failures, error, &programs)) << error;
    // The count of 80 keeps an empty failure list from passing when nothing was compiled.
    EXPECT_EQ(programs, 20u * 2 * 2) << "twenty variants of two passes with two programs each";
    for (const auto& failure : failures)
        ADD_FAILURE() << failure.m_program << "\n" << failure.m_listing;
}

// Only the lit variants read the misspelt name; each failing program is named with its listing.
TEST_F(ShaderClusterCheck, ReportsEachFailingVariantWithItsListing)
{
    std::string fragment = kFragmentGLSL;
    const std::string good = "colour.rgb *= lightColor.rgb;";
    fragment.replace(fragment.find(good), good.size(), "colour.rgb *= lightColour.rgb;");
    const std::vector<uint8_t> file = buildSprite(fragment);
    std::vector<ShaderClusterChecker::Failure> failures;
    std::string error;
    // Still true with broken shaders: compile errors go to the list and do not fail the call.
    ASSERT_TRUE(ShaderClusterChecker::check(file, failures, error)) << error;
    EXPECT_EQ(failures.size(), 18u * 2) << "the lit variants' fragment programs of both passes";
    ASSERT_FALSE(failures.empty());
    EXPECT_NE(failures[0].m_program.find("Shaders/LitSprite.cgfx Opaque variant"), std::string::npos);
    EXPECT_NE(failures[0].m_program.find("-DNUM_LIGHTS=1"), std::string::npos) << failures[0].m_program;
    EXPECT_NE(failures[0].m_listing.find("lightColour"), std::string::npos) << failures[0].m_listing;

    // Half a cluster cannot be examined at all, which is the case that returns false.
    std::vector<uint8_t> damaged(file.begin(), file.begin() + file.size() / 2);
    EXPECT_FALSE(ShaderClusterChecker::check(damaged, failures, error));
}

// The leading :: is needed, as this one-argument overload hides the global function of the same
// name.
ToolRun runTool(const std::string& arguments) { return ::runTool(QUELM_SHADERS_PROGRAM, arguments); }

// The command line on files: build writes the cluster, check passes it; a damaged description fails with its
// place and leaves no file.
TEST(ShaderTool, BuildsChecksAndRefusesDamagedDescriptions)
{
    const fs::path folder = fs::temp_directory_path() / ("quelm_shaders_" + std::to_string(getpid()));
    fs::create_directories(folder);
    { std::ofstream(folder / "sprite.vert") << kVertexGLSL; }
    { std::ofstream(folder / "sprite.frag") << kFragmentGLSL; }
    { std::ofstream(folder / "sprite.shader") << kTwoPassDescription; }
    const std::string out = (folder / "sprite.quelm").string();
    // The streams above are temporaries that close at the end of their statements, so the sources
    // are complete on disk before the tool starts.
    ToolRun run = runTool("build " + (folder / "sprite.shader").string() + " " + out);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_TRUE(fs::exists(out));
    run = runTool("check " + out);
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    std::string damaged = kTwoPassDescription;
    // 17 is the length of "lights PointLight"; the rest of the line stays, and the name now stands
    // twice.
    damaged.replace(damaged.find("lights PointLight"), 17, "lights PointLight PointLight");
    { std::ofstream(folder / "damaged.shader") << damaged; }
    const std::string damagedOut = (folder / "damaged.quelm").string();
    run = runTool("build " + (folder / "damaged.shader").string() + " " + damagedOut);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("damaged.shader:4: 'PointLight' is listed twice"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(damagedOut));
    // Wrong usage exits with 2, a refused description with 1.
    EXPECT_EQ(runTool("build only-one-argument").exitCode, 2);
    fs::remove_all(folder);
}

} // namespace
