/*
 * Runs GoldenLines::Compare on a golden file in a temporary folder and checks both the message it
 * returns and the files it leaves. An empty message means a match. The steps share the folder and
 * depend on their order: the later match has to remove the actual file a mismatch left, and the
 * update comes last because it changes the golden text.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/GoldenLines.h"

namespace {

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A mismatch leaves the golden file as it is and writes the actual lines beside it; a match removes a stale
// actual file; only the update switch rewrites the golden file.
TEST(GoldenLines, AMismatchWritesTheActualFileAndOnlyTheUpdateSwitchRewritesTheGolden)
{
    // The process id keeps test programs that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarvock_golden_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path golden = folder / "log.txt";
    const std::filesystem::path actual = folder / "log.txt.actual";
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // Compare reads it.
    std::ofstream(golden) << "sprites a\nend pass\n";
    ::unsetenv("TARVOCK_E2E_UPDATE");

    EXPECT_EQ(kit::GoldenLines::Compare({"sprites a", "end pass"}, golden), "");
    EXPECT_FALSE(std::filesystem::exists(actual));

    const std::string why = kit::GoldenLines::Compare({"sprites b", "end pass"}, golden);
    EXPECT_NE(why.find("differs at line 1"), std::string::npos) << why;
    EXPECT_EQ(FileText(golden), "sprites a\nend pass\n");
    EXPECT_EQ(FileText(actual), "sprites b\nend pass\n");

    EXPECT_NE(kit::GoldenLines::Compare({"sprites a"}, golden).find("line 2"), std::string::npos)
        << "a shorter log differs where it ends";
    EXPECT_NE(kit::GoldenLines::Compare({}, folder / "missing.txt").find("no golden file"), std::string::npos);

    EXPECT_EQ(kit::GoldenLines::Compare({"sprites a", "end pass"}, golden), "");
    EXPECT_FALSE(std::filesystem::exists(actual)) << "a match clears what an earlier mismatch left";

    ::setenv("TARVOCK_E2E_UPDATE", "1", 1);
    EXPECT_EQ(kit::GoldenLines::Compare({"sprites c"}, golden), "");
    ::unsetenv("TARVOCK_E2E_UPDATE");
    EXPECT_EQ(FileText(golden), "sprites c\n");
    // Reached after a failed check too, since the EXPECT macros don't leave the test.
    std::filesystem::remove_all(folder);
}

} // namespace
