// The game on the demo pack with one data file taken away, or with a FIFO in its place: it names the file in
// one line, does not wait on the FIFO, and ends at its script's Quit() with exit code 0, or, without a file the
// title room cannot be shown without, ends by itself as failed with exit code 1. The files are the
// archive's own entries (read from the demo pack, so a new entry is covered without a change here), the archive
// itself and the per-user files. A command script the run cannot use ends it with exit code 1.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "E2ERun.h"
#include "host/shell/files/AssetArchive.h"
#include "tools/data/ArchiveWriter.h"
#include "tools/data/ConfigWriter.h"

namespace TarvockE2E {
namespace {

namespace fs = std::filesystem;

const fs::path kDemoArchive = fs::path(TARVOCK_E2E_DEMO) / "TarvockZelbo_GL.wad";
constexpr const char* kArchiveName = "TarvockZelbo_GL.wad";

// Past the splash and the start-up screens (about 460 frames from the first room) into the title room.
constexpr const char* kMissingDataScript = "Timestep(0.016666)\nFrames(600)\nQuit()\n";

// The demo archive's entries, read once per test program: each case writes its archive from these views.
const std::vector<ArchiveSource>& demoEntries()
{
    static const std::vector<ArchiveSource> entries = [] {
        AssetArchive archive;
        archive.Open(kDemoArchive.string().c_str());
        std::vector<ArchiveSource> read;
        for (int32_t i = 0; i < archive.GetCount(); ++i) {
            const AssetHandle bytes = archive.GetByIndex(i, true);
            read.push_back({archive.GetEntry(i).name,
                            std::string(reinterpret_cast<const char*>(bytes.data), size_t(bytes.size))});
            archive.Free(bytes);
        }
        return read;
    }();
    return entries;
}

// The entries' names alone: the cases are made from them in every run of the program, most of which run none.
std::vector<std::string> demoEntryNames()
{
    AssetArchive archive;
    archive.Open(kDemoArchive.string().c_str());
    std::vector<std::string> names;
    for (int32_t i = 0; i < archive.GetCount(); ++i)
        names.push_back(archive.GetEntry(i).name);
    return names;
}

// Entries an English run of the title room never opens: the fonts' "_INT" forms (read only in other languages, and
// optional there: a font without one uses its own description), the icon-font effect (no demo font has zero colour
// channels) and the scrolling strip's picture (no room of the pack shows that background now).
const std::set<std::string> kNotReadInThisRun = {"GL/Shaders/IconFont.cgfx.quelm", "GL/demo_strip.png.quelm"};

// The atlases the first rooms draw with (the title menu's rays lie in the second level atlas, among the sprites
// drawn since the first was laid out): without one the game cannot go on, and the run fails.
const std::set<std::string> kNeededByTheFirstRooms = {"GL/AssetScripts/demo_atlas_screens.qvx.quelm",
                                                      "GL/AssetScripts/demo_level_0.qvx.quelm",
                                                      "GL/AssetScripts/demo_level_1.qvx.quelm"};

// The exit code and last line of a run without the file: 1 and the reason when the first rooms need it.
void expectRunEnd(const E2EResult& result, const std::string& name)
{
    const bool needed = kNeededByTheFirstRooms.count(name) != 0;
    EXPECT_EQ(result.exitCode, needed ? 1 : 0) << result.output();
    if (needed) {
        ASSERT_FALSE(result.lines.empty());
        EXPECT_EQ(result.lines.back().rfind("The run failed: the texture atlas ", 0), 0u) << result.lines.back();
    }
}

bool notReadInThisRun(const std::string& name)
{
    return kNotReadInThisRun.count(name) || name.find("_INT.fnt") != std::string::npos ||
           name.find("_INT_0.png") != std::string::npos;
}

enum class Where { Archive, WorkFolder, UserFolder };

struct LostFile {
    std::string name; // the entry's name, or the file's name in its folder
    Where where;
};

void PrintTo(const LostFile& file, std::ostream* out) { *out << file.name; }

std::vector<LostFile> lostFiles()
{
    std::vector<LostFile> files{{kArchiveName, Where::WorkFolder},
                                {"tarvock.cfg", Where::UserFolder},
                                {"SaveData.sav", Where::UserFolder},
                                {"Achvmnts.sav", Where::UserFolder}};
    for (const std::string& name : demoEntryNames())
        if (!notReadInThisRun(name))
            files.push_back({name, Where::Archive});
    return files;
}

std::string testName(const testing::TestParamInfo<LostFile>& info)
{
    std::string name = info.param.name;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                    '_');
    return name;
}

// Lines of the output that hold the name.
std::vector<std::string> linesNaming(const E2EResult& result, const std::string& name)
{
    std::vector<std::string> found;
    for (const std::string& line : result.lines)
        if (line.find(name) != std::string::npos)
            found.push_back(line);
    return found;
}

class LostDataFile : public testing::TestWithParam<LostFile> {
protected:
    // The demo pack with the file taken out: an entry left out of the archive, a file of a folder removed.
    void Prepare(E2ERun& run, bool fifo)
    {
        const LostFile& file = GetParam();
        const fs::path work = run.folder() / "work";
        const fs::path user = run.folder() / "user";
        fs::create_directories(work);
        fs::create_directories(user);
        if (file.where == Where::Archive) {
            std::vector<ArchiveView> entries;
            for (const ArchiveSource& entry : demoEntries())
                if (entry.name != file.name)
                    entries.push_back({entry.name, entry.bytes});
            ASSERT_EQ(entries.size() + 1, demoEntries().size()) << file.name << " is not in " << kDemoArchive;
            ASSERT_TRUE(WriteArchiveFile((work / kArchiveName).string(), entries));
        } else if (file.name != kArchiveName) {
            fs::copy_file(kDemoArchive, work / kArchiveName);
        }
        // A windowed settings file, as the suite's demo runs have, unless it is the file taken away. These runs
        // look only at what the program says: the window is small and the GL driver discards the drawing.
        if (file.name != "tarvock.cfg") {
            ConfigValues settings;
            settings.width = 160;
            settings.height = 90;
            ASSERT_TRUE(WriteFileBytes((user / "tarvock.cfg").string(), WriteConfigBinary(settings)));
        }
        if (!fifo)
            return;
        // An entry missing from the archive is looked for on disk, in the working folder.
        const fs::path place = (file.where == Where::UserFolder ? user : work) / file.name;
        fs::create_directories(place.parent_path());
        ASSERT_EQ(::mkfifo(place.c_str(), 0644), 0) << place;
    }

};

TEST_P(LostDataFile, IsNamedOnceAndTheRunEndsAtQuit)
{
    // Without SaveData.sav or Achvmnts.sav the run is a first run, which makes them.
    if (GetParam().where == Where::UserFolder && GetParam().name != "tarvock.cfg")
        GTEST_SKIP() << "a missing save is the first run";
    E2ERun run;
    Prepare(run, false);
    const E2EResult result =
        run.run(TARVOCK_E2E_GAME, {}, kMissingDataScript, E2ERun::kHungRun, {kDiscardDrawing});
    ASSERT_FALSE(result.timedOut) << result.output();
    expectRunEnd(result, GetParam().name);
    EXPECT_EQ(linesNaming(result, GetParam().name).size(), 1u)
        << "lines naming " << GetParam().name << ":\n" << result.output();
}

TEST_P(LostDataFile, AFifoInItsPlaceIsRefusedWithoutWaiting)
{
    E2ERun run;
    Prepare(run, true);
    const E2EResult result =
        run.run(TARVOCK_E2E_GAME, {}, kMissingDataScript, E2ERun::kHungRun, {kDiscardDrawing});
    ASSERT_FALSE(result.timedOut) << "the run waited on the FIFO; its output:\n" << result.output();
    expectRunEnd(result, GetParam().name);
    EXPECT_FALSE(linesNaming(result, GetParam().name).empty()) << result.output();
}

INSTANTIATE_TEST_SUITE_P(DemoPack, LostDataFile, testing::ValuesIn(lostFiles()), testName);

// A script that cannot be used ends a run that was asked to be scripted, after its message.
struct UnusableScript {
    const char* name;
    const char* message;
};

void PrintTo(const UnusableScript& row, std::ostream* out) { *out << row.name; }

class UnusableCommandScript : public testing::TestWithParam<UnusableScript> {};

TEST_P(UnusableCommandScript, EndsTheRunWithExitCodeOne)
{
    E2ERun run;
    const fs::path script = run.folder() / "script";
    const std::string kind = GetParam().name;
    if (kind == "Folder")
        fs::create_directories(script);
    else if (kind == "Fifo")
        ASSERT_EQ(::mkfifo(script.c_str(), 0644), 0);
    else if (kind == "TooLarge") {
        std::ofstream(script) << "Quit()\n";
        fs::resize_file(script, (16u << 20) + 1);
    }
    run.setScriptPath(script);
    const E2EResult result = run.run(TARVOCK_E2E_GAME, {}, "");
    ASSERT_FALSE(result.timedOut) << result.output();
    EXPECT_EQ(result.exitCode, 1) << result.output();
    const std::vector<std::string> naming = linesNaming(result, script.string());
    ASSERT_EQ(naming.size(), 1u) << result.output();
    EXPECT_NE(naming[0].find(GetParam().message), std::string::npos) << naming[0];
    ASSERT_FALSE(result.lines.empty());
    EXPECT_EQ(result.lines.back(), "The command script cannot be used: the run ends");
}

INSTANTIATE_TEST_SUITE_P(Scripts, UnusableCommandScript,
                         testing::Values(UnusableScript{"Missing", "Unable to get open reader stream"},
                                         UnusableScript{"Folder", "not a regular file"},
                                         UnusableScript{"Fifo", "not a regular file"},
                                         UnusableScript{"TooLarge", "longer than 16 MiB"}),
                         [](const testing::TestParamInfo<UnusableScript>& info) { return info.param.name; });

} // namespace
} // namespace TarvockE2E
