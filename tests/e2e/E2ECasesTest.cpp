// The data-driven end-to-end suite: every folder under cases/ holds a command script (script.txt) and what its
// run must show (expect.txt). The program is the small test application (app/), run under the offscreen driver.
//
// expect.txt, one directive a line ('#' starts a comment line):
//   program game                     runs the game program instead of the test application
//   args <argument>...               extra arguments before -script=
//   env <name>=<value>               sets a variable in the program's environment
//   headless                         the GL driver discards the drawing, for long runs that check what the program
//                                    says and no picture: drawing is most of a run's time on the software driver
//   exit <code>                      the exit code (0 when not given)
//   timeout <seconds>                the bound for a hung run, for a long run (E2ERun::kHungRun when not given)
//   line <text>                      an output line equal to text, after the line the previous line matched
//   line-starting <text>             the same for an output line that starts with text
//   last-line <text>                 the output's last line is text
//   no-line-starting <text>          no output line starts with text
//   no-line-containing <text>        no output line holds text anywhere
//   image <file> <expected> [<tol>]  the screenshot equals cases/<case>/<expected> within tol per channel
//   colour <file> <r> <g> <b>        every pixel of the screenshot has that colour
//   image-rows <file> <expected> <first> <last> [<tol>]
//                                    rows first to last (from the top) of the screenshot equal the same rows of
//                                    cases/<case>/<expected> (for images where the rest depends on timing)
//   rows-differ <file> <file> <first> <last>
//                                    two screenshots of the run differ somewhere in rows first to last
//   pixel <file> <x> <y> <r> <g> <b> the screenshot's pixel at column x, row y (from the top) has that colour
//                                    (for images with parts that depend on timing, such as the saving icon)
//   user-file <name>                 the run left that file in the per-user folder
//   fixture game                     the working and per-user folders hold the small game that
//                                    tools/game writes (archive, effects, two rooms, settings) before the run
//   demo pack                        the working folder holds a copy of the demo pack the build wrote
//                                    (build/demo/), the per-user folder a windowed 640 x 360 tarvock.cfg
//   damaged-entry <name>             with the demo pack: that entry of its archive has its first 64 bytes inverted
//   store-file <name>                the store inside the run's SaveData.sav holds a file of that name
//   no-store-file <name>             it holds none of that name
//   created-played                   every object the run's last "Created =" line names is one of the demo's
//                                    played objects (tools/demo), whose sprites the demo pack's check holds
//   again <script>                   runs the program again, on cases/<case>/<script>, over the same working and
//                                    per-user folders; the directives after it check that second run
//
// A differing screenshot is written as <expected>.actual beside the expected one. Expected images change only
// when the suite runs with TARVOCK_E2E_UPDATE=1, which writes each screenshot over its expected image.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BmpImage.h"
#include "E2ERun.h"
#include "host/shell/files/AssetArchive.h"
#include "host/shell/files/MemoryStream.h"
#include "host/shell/files/MemoryStreamReader.h"
#include "host/shell/saves/SaveImage.h"
#include "host/shell/files/VirtualFileStore.h"
#include "tools/data/ArchiveWriter.h"
#include "tools/data/ConfigWriter.h"
#include "tools/demo/DemoPackWriter.h"
#include "tools/demo/DemoPlayedObjects.h"

namespace TarvockE2E {
namespace {

namespace fs = std::filesystem;

const fs::path kCases = TARVOCK_E2E_CASES;

// The directives that look at a screenshot, which a headless run has none of.
const std::set<std::string> kPictureDirectives{"image", "colour", "image-rows", "rows-differ", "pixel"};

std::vector<std::string> findCases()
{
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(kCases, error)) {
        if (entry.is_directory() && fs::exists(entry.path() / "script.txt"))
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool updateRequested()
{
    const char* update = std::getenv("TARVOCK_E2E_UPDATE");
    return update && std::string(update) == "1";
}

// Whether the store inside a save file holds a file of the name; false with a message in error when the file is
// no valid save.
bool storeHolds(const fs::path& save, const std::string& name, bool& holds, std::string& error)
{
    std::string bytes = readFile(save);
    if (bytes.size() < size_t(SaveImage::kSize) || bytes[0] != 1) {
        error = save.string() + " is no valid save (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    MemoryStream stream(reinterpret_cast<uint8_t*>(bytes.data()) + 1, SaveImage::kStoreImageSize, false);
    MemoryStreamReader in(&stream);
    VirtualFileStore store;
    if (store.Load(in) == VirtualFileStore::kDamagedImage) {
        error = "the store image in " + save.string() + " is damaged";
        return false;
    }
    holds = store.Exists(name);
    return true;
}

// Rows first to last of an image; empty when they are not all inside it.
BmpImage rowsOf(const BmpImage& image, int32_t first, int32_t last)
{
    BmpImage rows;
    if (first < 0 || last < first || last >= image.height)
        return rows;
    rows.width = image.width;
    rows.height = last - first + 1;
    rows.rgb.assign(image.rgb.begin() + std::ptrdiff_t(size_t(first) * size_t(image.width) * 3),
                    image.rgb.begin() + std::ptrdiff_t(size_t(last + 1) * size_t(image.width) * 3));
    return rows;
}

// Inverts the first 64 bytes of an entry of the archive file in place; false when the archive lacks it.
bool invertEntryStart(const std::string& archivePath, const std::string& name)
{
    AssetArchive archive;
    archive.Open(archivePath.c_str());
    const int32_t index = archive.IndexOf(name);
    if (index < 0)
        return false;
    const ArchiveEntry& entry = archive.GetEntry(index);
    std::fstream file(archivePath, std::ios::in | std::ios::out | std::ios::binary);
    const std::streamoff at = std::streamoff(archive.GetDataBase()) + entry.offset;
    std::string bytes(size_t(std::min<int32_t>(entry.size, 64)), '\0');
    file.seekg(at);
    file.read(bytes.data(), std::streamsize(bytes.size()));
    for (char& byte : bytes)
        byte = char(~byte);
    file.seekp(at);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(file);
}

TEST(E2ESuite, FindsCases)
{
    EXPECT_FALSE(findCases().empty()) << "no end-to-end cases under " << kCases;
}

class E2ECase : public testing::TestWithParam<std::string> {};

TEST_P(E2ECase, RunsAsExpected)
{
    const fs::path folder = kCases / GetParam();
    std::ifstream expectations(folder / "expect.txt");
    ASSERT_TRUE(expectations) << "a case needs expect.txt: " << folder;

    struct Directive {
        std::string name;
        std::string text;
        int lineNumber;
    };
    std::vector<Directive> directives;
    std::vector<std::string> args;
    std::vector<std::string> environment;
    int exitCode = 0;
    std::string program = TARVOCK_E2E_PROGRAM;
    bool fixtureGame = false;
    bool demoPack = false;
    std::vector<std::string> damagedEntries;
    bool headless = false;
    std::chrono::seconds timeout = E2ERun::kHungRun;
    int lineNumber = 0;
    for (std::string line; std::getline(expectations, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#')
            continue;
        const size_t space = line.find(' ');
        Directive directive{line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1),
                            lineNumber};
        if (directive.name == "program") {
            EXPECT_EQ(directive.text, "game") << "expect.txt:" << lineNumber;
            program = TARVOCK_E2E_GAME;
        } else if (directive.name == "args") {
            std::istringstream words(directive.text);
            for (std::string word; words >> word;)
                args.push_back(word);
        } else if (directive.name == "env") {
            environment.push_back(directive.text);
        } else if (directive.name == "headless") {
            environment.push_back(kDiscardDrawing);
            headless = true;
        } else if (directive.name == "fixture") {
            EXPECT_EQ(directive.text, "game") << "expect.txt:" << lineNumber;
            fixtureGame = true;
        } else if (directive.name == "demo") {
            EXPECT_EQ(directive.text, "pack") << "expect.txt:" << lineNumber;
            demoPack = true;
        } else if (directive.name == "damaged-entry") {
            damagedEntries.push_back(directive.text);
        } else if (directive.name == "exit") {
            exitCode = std::stoi(directive.text);
        } else if (directive.name == "timeout") {
            timeout = std::chrono::seconds(std::stoi(directive.text));
        } else {
            directives.push_back(directive);
        }
    }

    if (headless) {
        for (const Directive& directive : directives)
            EXPECT_EQ(kPictureDirectives.count(directive.name), 0u)
                << "expect.txt:" << directive.lineNumber << ": a headless run has no picture to check";
    }

    E2ERun run;
    if (fixtureGame) {
        const std::string command = std::string(TARVOCK_E2E_FIXTURE_GAME) + " '" + (run.folder() / "work").string() +
                                    "' '" + (run.folder() / "user").string() + "' '" + TARVOCK_E2E_EFFECTS + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    if (demoPack) {
        const fs::path work = run.folder() / "work";
        const fs::path user = run.folder() / "user";
        fs::create_directories(work);
        fs::create_directories(user);
        // The archive alone: a run of tools/run.sh may have left screenshots or a crash log beside it.
        fs::copy_file(fs::path(TARVOCK_E2E_DEMO) / "TarvockZelbo_GL.wad", work / "TarvockZelbo_GL.wad");
        for (const char* track : GameTool::DemoPackWriter::kTracks)
            fs::copy_file(fs::path(TARVOCK_E2E_DEMO) / (std::string(track) + ".ogg"),
                          work / (std::string(track) + ".ogg"));
        ConfigValues settings;
        settings.width = 640;
        settings.height = 360;
        ASSERT_TRUE(WriteFileBytes((user / "tarvock.cfg").string(), WriteConfigBinary(settings)));
        for (const std::string& entry : damagedEntries)
            ASSERT_TRUE(invertEntryStart((work / "TarvockZelbo_GL.wad").string(), entry)) << entry;
    }
    EXPECT_TRUE(damagedEntries.empty() || demoPack) << "damaged-entry needs the demo pack";
    E2EResult result = run.run(program, args, readFile(folder / "script.txt"), timeout, environment);
    ASSERT_FALSE(result.timedOut) << "the program did not end; its output:\n" << result.output();
    EXPECT_EQ(result.exitCode, exitCode) << result.output();

    size_t nextLine = 0;
    for (const Directive& directive : directives) {
        SCOPED_TRACE("expect.txt:" + std::to_string(directive.lineNumber) + ": " + directive.name + " " +
                     directive.text);
        std::istringstream words(directive.text);
        if (directive.name == "line" || directive.name == "line-starting") {
            const bool prefix = directive.name == "line-starting";
            auto found = std::find_if(result.lines.begin() + std::ptrdiff_t(nextLine), result.lines.end(),
                                      [&](const std::string& line) {
                                          return prefix ? line.rfind(directive.text, 0) == 0 : line == directive.text;
                                      });
            EXPECT_NE(found, result.lines.end()) << "missing, or out of order; output:\n" << result.output();
            if (found != result.lines.end())
                nextLine = size_t(found - result.lines.begin()) + 1;
        } else if (directive.name == "last-line") {
            EXPECT_FALSE(result.lines.empty());
            if (!result.lines.empty()) {
                EXPECT_EQ(result.lines.back(), directive.text) << "output:\n" << result.output();
            }
        } else if (directive.name == "again") {
            result = run.run(program, args, readFile(folder / directive.text), timeout, environment);
            ASSERT_FALSE(result.timedOut) << "the second run did not end; its output:\n" << result.output();
            EXPECT_EQ(result.exitCode, exitCode) << result.output();
            nextLine = 0;
        } else if (directive.name == "no-line-starting") {
            for (const std::string& line : result.lines)
                EXPECT_NE(line.rfind(directive.text, 0), 0u) << "unexpected output line: " << line;
        } else if (directive.name == "no-line-containing") {
            for (const std::string& line : result.lines)
                EXPECT_EQ(line.find(directive.text), std::string::npos) << "unexpected output line: " << line;
        } else if (directive.name == "created-played") {
            const auto created = std::find_if(result.lines.rbegin(), result.lines.rend(), [](const std::string& line) {
                return line.rfind("Created =", 0) == 0;
            });
            ASSERT_NE(created, result.lines.rend()) << "no Created line; output:\n" << result.output();
            std::istringstream objects(created->substr(std::string("Created =").size()));
            for (int32_t object = 0; objects >> object;)
                EXPECT_TRUE(GameTool::IsPlayedObject(object))
                    << "object " << object << " is made in the run, but the demo's played objects "
                    << "(tools/demo/DemoPlayedObjects.cpp) do not list it with the sprites it uses";
        } else if (directive.name == "user-file") {
            EXPECT_TRUE(fs::exists(result.userFolder / directive.text)) << "not in the per-user folder";
        } else if (directive.name == "store-file" || directive.name == "no-store-file") {
            bool holds = false;
            std::string error;
            ASSERT_TRUE(storeHolds(result.userFolder / "SaveData.sav", directive.text, holds, error)) << error;
            EXPECT_EQ(holds, directive.name == "store-file");
        } else if (directive.name == "colour") {
            std::string file;
            int rgb[3] = {-1, -1, -1};
            words >> file >> rgb[0] >> rgb[1] >> rgb[2];
            BmpImage image;
            std::string error;
            ASSERT_TRUE(readBmp((result.workFolder / file).string(), image, error)) << error;
            BmpImage expected = image;
            for (size_t i = 0; i < expected.rgb.size(); ++i)
                expected.rgb[i] = uint8_t(rgb[i % 3]);
            EXPECT_EQ(compareImages(expected, image, 0), "");
        } else if (directive.name == "pixel") {
            std::string file;
            int x = -1, y = -1;
            int rgb[3] = {-1, -1, -1};
            words >> file >> x >> y >> rgb[0] >> rgb[1] >> rgb[2];
            BmpImage image;
            std::string error;
            ASSERT_TRUE(readBmp((result.workFolder / file).string(), image, error)) << error;
            ASSERT_TRUE(x >= 0 && y >= 0 && x < image.width && y < image.height) << "outside the screenshot";
            const size_t at = (size_t(y) * size_t(image.width) + size_t(x)) * 3;
            EXPECT_EQ((std::vector<int>{image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]}),
                      (std::vector<int>{rgb[0], rgb[1], rgb[2]}));
        } else if (directive.name == "image" || directive.name == "image-rows") {
            std::string file, expectedName;
            int32_t first = 0, last = -1;
            int tolerance = 0;
            words >> file >> expectedName;
            if (directive.name == "image-rows")
                words >> first >> last;
            words >> tolerance;
            const fs::path actualPath = result.workFolder / file;
            const fs::path expectedPath = folder / expectedName;
            const fs::path differingPath = folder / (expectedName + ".actual");
            BmpImage actual;
            std::string error;
            ASSERT_TRUE(readBmp(actualPath.string(), actual, error)) << error;
            if (updateRequested()) {
                fs::copy_file(actualPath, expectedPath, fs::copy_options::overwrite_existing);
                fs::remove(differingPath);
                continue;
            }
            BmpImage expected;
            std::string difference;
            if (!readBmp(expectedPath.string(), expected, error)) {
                difference = error + " (make it with TARVOCK_E2E_UPDATE=1)";
            } else if (directive.name == "image-rows") {
                const BmpImage expectedRows = rowsOf(expected, first, last);
                const BmpImage actualRows = rowsOf(actual, first, last);
                difference = expectedRows.rgb.empty() || actualRows.rgb.empty()
                                 ? "rows outside the image"
                                 : compareImages(expectedRows, actualRows, tolerance);
            } else {
                difference = compareImages(expected, actual, tolerance);
            }
            if (difference.empty()) {
                fs::remove(differingPath);
            } else {
                fs::copy_file(actualPath, differingPath, fs::copy_options::overwrite_existing);
                ADD_FAILURE() << expectedName << ": " << difference << "; the screenshot is in " << differingPath;
            }
        } else if (directive.name == "rows-differ") {
            std::string fileA, fileB;
            int32_t first = 0, last = -1;
            words >> fileA >> fileB >> first >> last;
            BmpImage a, b;
            std::string error;
            ASSERT_TRUE(readBmp((result.workFolder / fileA).string(), a, error)) << error;
            ASSERT_TRUE(readBmp((result.workFolder / fileB).string(), b, error)) << error;
            const BmpImage rowsA = rowsOf(a, first, last);
            const BmpImage rowsB = rowsOf(b, first, last);
            ASSERT_FALSE(rowsA.rgb.empty() || rowsB.rgb.empty()) << "rows outside the screenshots";
            EXPECT_NE(compareImages(rowsA, rowsB, 0), "") << "the rows are the same in both";
        } else {
            ADD_FAILURE() << "unknown directive";
        }
    }
    if (HasFailure()) {
        run.keep();
        std::cerr << "run folder kept: " << run.folder() << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, E2ECase, testing::ValuesIn(findCases()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(E2ECase);

} // namespace
} // namespace TarvockE2E
