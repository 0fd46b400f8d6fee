/*
 * Drives a SaveDevice through whole program runs against real files and checks what ends up on
 * disk. A test lays down a SaveData.sav, loose files or both, calls Initialize with stdout
 * captured, lets pending writes finish with Settle, calls Shutdown and compares bytes. Game files
 * live in the one virtual file store; Commit turns that store into the image which the writer then
 * puts on disk while the device runs on. The failure hooks and the icon's draw function are
 * static, so they outlive a device and must be set around the calls they are meant to affect.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/host/shell/SaveTestSupport.h"
#include "host/shell/files/MemoryStream.h"
#include "host/shell/files/MemoryStreamWriter.h"
#include "host/shell/saves/SaveDevice.h"
#include "host/shell/saves/SaveImage.h"
#include "host/shell/graphics/SavingIcon.h"
#include "host/shell/files/VirtualFileStore.h"

namespace {

using hosttest::Image;
using hosttest::MessageLog;
using hosttest::SaveFile;
using hosttest::SaveTest;

// Names a first run looks for in the working folder; each absent one gives a "not found" line on
// stdout. importedsave.dat is not among them, because it is a marker that the migration makes
// itself.
constexpr const char* kLooseNames[] = {"xbox", "achievements.dat", "saves.dat", "exposed.lvl",
                                       "volume.dat", "keyboard.dat", "stats.sav", "skip"};

// Puts a file into the one store.
void PutFile(const std::string& name, const std::string& bytes)
{
    // Create takes the place of a file that already has this name: the writer failure test puts
    // "kept" over a loaded "kept" and expects one record with the new content.
    VirtualFile* file = GetVirtualFileStore()->Create(name);
    // A failed ASSERT returns from this helper but not from the test that called it, so that test
    // would run on to its own checks.
    ASSERT_TRUE(file->Reserve(bytes.size()));
    // An empty file has no bytes to copy, and skipping the call avoids handing memcpy a pointer
    // that might be null.
    if (!bytes.empty())
        std::memcpy(file->GetData(), bytes.data(), bytes.size());
    // memcpy goes around the file object, so Advance has to tell it how many bytes are now in use.
    file->Advance(int32_t(bytes.size()));
}

// Reads a file of the store in full. A missing file gives "<missing>" rather than an empty string,
// so a check against "" proves that the file exists and has no bytes.
std::string Contents(const std::string& name)
{
    VirtualFile* file = GetVirtualFileStore()->OpenForRead(name);
    return file ? std::string(reinterpret_cast<const char*>(file->GetData()), size_t(file->GetSize())) : "<missing>";
}

// Identifies the file itself rather than its content. A write that renames a new file over the
// path brings another inode, so an unchanged number shows that no such replacement took place. If
// stat fails, the zeroed struct makes the result 0.
ino_t InodeOf(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_ino;
}

TEST_F(SaveTest, FirstRunWithoutLooseFilesWritesAnEmptyValidImage)
{
    SaveDevice device;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    std::string out = testing::internal::GetCapturedStdout();
    for (const char* name : kLooseNames)
        EXPECT_NE(out.find(std::string(name) + " not found\n"), std::string::npos) << name;
    EXPECT_TRUE(GetVirtualFileStore()->GetFiles().empty());
    EXPECT_TRUE(device.IsInitialized());
    Settle(device);
    device.Shutdown();

    // The file has a fixed size: the valid flag in byte 0, then the image. For an empty store the
    // image opens with its end marker, so five bytes are set and the rest stay zero. Replacing
    // five characters with five keeps the length at kFileSize.
    std::string expected(size_t(SaveDevice::kFileSize), '\0');
    expected.replace(0, 5, "\x01\xEF\xBE\xAD\xDE");
    EXPECT_EQ(ReadAll(UserPath("SaveData.sav")), expected);
    EXPECT_FALSE(std::filesystem::exists(UserPath("SaveData.sav.tmp")));
}

TEST_F(SaveTest, FirstRunTakesOverLooseFilesButNeverSavesSkip)
{
    // One file to take over, one that is loaded but kept out of the image, and one whose content
    // on disk must be ignored.
    PutLoose("saves.dat", "old saves");
    PutLoose("skip", "marker");
    PutLoose("importedsave.dat", "not a loose file of ours");
    std::filesystem::create_directories(root / "work" / "xbox"); // no file to take over
    SaveDevice device;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Migrating saves.dat\n"), std::string::npos);
    EXPECT_NE(out.find("Migrating skip\n"), std::string::npos);
    // A folder of that name exists but is no regular file, so it gets a message of its own instead
    // of "not found", and nothing enters the store for it.
    EXPECT_NE(out.find("Unable to get status of xbox\n"), std::string::npos) << out;
    EXPECT_FALSE(GetVirtualFileStore()->Exists("xbox"));
    EXPECT_EQ(Contents("saves.dat"), "old saves");
    EXPECT_EQ(Contents("importedsave.dat"), "") << "the marker is made empty, never read from disk";
    EXPECT_EQ(Contents("skip"), "marker") << "the store holds it until the program ends";
    Settle(device);
    device.Shutdown();
    std::string file = ReadAll(UserPath("SaveData.sav"));
    // The end marker right after saves.dat proves that skip was left out of the image, although
    // the store still holds it. Comparing 1 + image.size() bytes covers the flag and the image up
    // to that marker.
    const std::string image = Image().record("importedsave.dat", "").record("saves.dat", "old saves").end().bytes;
    EXPECT_EQ(file.substr(0, 1 + image.size()), "\x01" + image);
    EXPECT_TRUE(std::filesystem::exists(root / "work" / "saves.dat")) << "loose files stay on disk";
}


TEST_F(SaveTest, SavedStoreLoadsBackOnTheNextStart)
{
    // Flag 1 with a record in the image is an ordinary save. The loose file beside it is bait: if
    // a migration ran, saves.dat would turn up in the store.
    WriteAll(UserPath("SaveData.sav"), SaveFile(1, Image().record("options.ini", "volume=3").end().bytes));
    PutLoose("saves.dat", "would be migrated on a first run");
    SaveDevice device;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("not found"), std::string::npos) << "no migration";
    EXPECT_EQ(Contents("options.ini"), "volume=3");
    EXPECT_FALSE(GetVirtualFileStore()->Exists("saves.dat"));
    EXPECT_TRUE(device.IsWriteRequested()) << "every start rewrites the file";
    Settle(device);
    device.Shutdown();
}

// A write killed between its temporary file and the rename leaves "SaveData.sav.tmp" beside a whole old file.
TEST_F(SaveTest, TemporaryFileOfAKilledWriteIsRemovedAtStart)
{
    const std::string path = UserPath("SaveData.sav");
    const std::string saved = SaveFile(1, Image().record("options.ini", "volume=3").end().bytes);
    WriteAll(path, saved);
    // The leftover carries another volume and is cut to 4096 bytes, so reading it by mistake would
    // show up as volume=9 or as damage.
    WriteAll(path + ".tmp", SaveFile(1, Image().record("options.ini", "volume=9").end().bytes).substr(0, 4096));
    SaveDevice device;
    MessageLog log;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_NE(log.All().find("Removed " + path + ".tmp"), std::string::npos) << log.All();
    EXPECT_TRUE(device.GetDamagedPath().empty());
    EXPECT_EQ(Contents("options.ini"), "volume=3") << "the file it was to replace loads";
    Settle(device);
    device.Shutdown();
    // The start-up write goes through a temporary file as well, and its rename has to leave
    // nothing behind.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(SaveTest, UnnamedFileInASaveIsSkippedAndNeverWrittenBack)
{
    const std::string path = UserPath("SaveData.sav");
    // The unnamed record stands last, after a good one. Skipping it must not condemn the whole
    // save, or options.ini would be lost with it.
    WriteAll(path, SaveFile(1, Image().record("options.ini", "volume=3").record("", "orphan").end().bytes));
    SaveDevice device;
    MessageLog log;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(device.GetDamagedPath().empty()) << "the other files are sound";
    EXPECT_NE(log.All().find("without a name"), std::string::npos) << log.All();
    EXPECT_EQ(Contents("options.ini"), "volume=3");
    EXPECT_FALSE(GetVirtualFileStore()->Exists(""));
    Settle(device);
    device.Shutdown();
    // The end marker directly after options.ini shows that the orphan is gone from the file, not
    // just from the store.
    const std::string image = Image().record("options.ini", "volume=3").end().bytes;
    EXPECT_EQ(ReadAll(path).substr(0, 1 + image.size()), "\x01" + image) << "the start-up commit drops it";
}

// Save files with a valid flag of 0 that hold no file: the first run's placeholder, or an image that is empty.
struct FirstRunSave {
    // Suffix of the generated test name, so it must be unique within the list and made of letters,
    // digits and underscores.
    const char* name;
    // Full content of SaveData.sav before the start.
    std::string bytes;
};

// Joins the parameter to the fixture, so a TEST_P body has both the save helpers and GetParam().
class FirstRunSaveTest : public SaveTest, public testing::WithParamInterface<FirstRunSave> {};

// A flag of 0 over no files counts as a first run that did not finish: the loose files are taken
// over again and no damaged copy is made.
TEST_P(FirstRunSaveTest, IsMigratedAgainWithoutANewPlaceholder)
{
    const std::string path = UserPath("SaveData.sav");
    WriteAll(path, GetParam().bytes);
    const ino_t before = InodeOf(path);
    PutLoose("saves.dat", "abc");
    SaveDevice device;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Migrating saves.dat\n"), std::string::npos);
    // These checks stand before Settle, because the write requested by Initialize goes out there
    // and replaces the file. The count also catches a write in place, which would leave the inode
    // as it was.
    EXPECT_EQ(device.GetWriter().GetWriteCount(), 0) << "the file exists: no placeholder is written";
    EXPECT_EQ(InodeOf(path), before);
    EXPECT_TRUE(device.GetDamagedPath().empty()) << "the placeholder is a first run, not damage";
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
    Settle(device);
    device.Shutdown();
    // The flag turns from 0 to 1 with the first real image, so the next start loads this file
    // instead of migrating.
    EXPECT_EQ(ReadAll(path)[0], '\x01');
}

// Three ways to hold no file: zeros throughout, an end marker at the start, and an end marker with
// an old record behind it, which reading stops short of.
INSTANTIATE_TEST_SUITE_P(Forms, FirstRunSaveTest,
    testing::Values(FirstRunSave{"Placeholder", std::string(size_t(SaveDevice::kFileSize), '\0')},
        FirstRunSave{"EmptyImage", SaveFile(0, Image().end().bytes)},
        FirstRunSave{"EmptyImageWithLeftovers", SaveFile(0, Image().end().record("old", "never read").bytes)}),
    [](const testing::TestParamInfo<FirstRunSave>& info) { return info.param.name; });

// Save files with the valid flag 1 whose store is empty: the end marker first (whatever lies behind it), or a 0
// word over nothing but zeros up to the unused region (whose bytes are never read).
struct EmptyStoreSave {
    const char* name;
    std::string bytes;
};

class EmptyStoreSaveTest : public SaveTest, public testing::WithParamInterface<EmptyStoreSave> {};

// The outcome differs from that of the flag 0 forms: with flag 1 an empty store is a valid saved
// state, so the loose saves.dat must not be taken over.
TEST_P(EmptyStoreSaveTest, LoadsAsTheEmptyStore)
{
    const std::string path = UserPath("SaveData.sav");
    WriteAll(path, GetParam().bytes);
    PutLoose("saves.dat", "would be migrated on a first run");
    SaveDevice device;
    MessageLog log;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(device.GetDamagedPath().empty()) << log.All();
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
    EXPECT_EQ(out.find("Migrating"), std::string::npos) << "no first run";
    EXPECT_TRUE(GetVirtualFileStore()->GetFiles().empty());
    Settle(device);
    device.Shutdown();
    // Even a file of plain zeros is rewritten in the usual form, with the end marker right behind
    // the flag.
    EXPECT_EQ(ReadAll(path).substr(0, 5), "\x01\xEF\xBE\xAD\xDE");
}

// Overwrites the tail of a save file from offset SaveImage::kSize on, counted from the flag byte.
// The string must be at least that long, or the start iterator would lie past its end. It is taken
// by value, so the caller's string stays as it was.
std::string WithUnusedRegion(std::string bytes, char fill)
{
    std::fill(bytes.begin() + SaveImage::kSize, bytes.end(), fill);
    return bytes;
}

// The two zero forms pin down how far the check for zeros reaches: up to the unused region,
// whatever that region holds, here a run of 'u'.
INSTANTIATE_TEST_SUITE_P(Forms, EmptyStoreSaveTest,
    testing::Values(EmptyStoreSave{"EndMarkerFirst", SaveFile(1, Image().end().bytes)},
        EmptyStoreSave{"EndMarkerFirstWithLeftovers", SaveFile(1, Image().end().record("old", "never read").bytes)},
        EmptyStoreSave{"ZerosOnly", SaveFile(1, "")},
        EmptyStoreSave{"ZerosWithBytesInTheUnusedRegion", WithUnusedRegion(SaveFile(1, ""), 'u')}),
    [](const testing::TestParamInfo<EmptyStoreSave>& info) { return info.param.name; });

TEST_F(SaveTest, CommitsCoalesceIntoOneWriteAndACommitDuringAWriteGivesAnother)
{
    SaveDevice device;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    testing::internal::GetCapturedStdout();
    Settle(device);
    // Start-up makes writes of its own, so the counts below are measured from this baseline.
    const int32_t settled = device.GetWriter().GetWriteCount();

    PutFile("a", "1");
    ASSERT_TRUE(device.GetImage().Commit(device));
    PutFile("b", "2");
    ASSERT_TRUE(device.GetImage().Commit(device));
    // One Update hands the current image to the writer and clears the request. The second Commit
    // had already rebuilt that image with both a and b, so the count rises by 1, not by 2.
    device.Update();
    EXPECT_EQ(device.GetWriter().GetWriteCount(), settled + 1);
    EXPECT_FALSE(device.IsWriteRequested()) << "both commits went into the one write";

    PutFile("c", "3"); // while the write runs, or just after it: either way one more write follows
    ASSERT_TRUE(device.GetImage().Commit(device));
    Settle(device);
    EXPECT_EQ(device.GetWriter().GetWriteCount(), settled + 2);
    device.Shutdown();
    const std::string image = Image().record("a", "1").record("b", "2").record("c", "3").end().bytes;
    EXPECT_EQ(ReadAll(UserPath("SaveData.sav")).substr(1, image.size()), image);
}

// There is no Update or Settle after the commit, so Shutdown itself has to send out the pending
// image and wait until it is on disk before it lets go of the image buffer.
TEST_F(SaveTest, ShutdownWritesTheLastCommit)
{
    SaveDevice device;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    testing::internal::GetCapturedStdout();
    PutFile("last", "words");
    EXPECT_TRUE(device.GetImage().CommitIfStarted(device, true));
    device.Shutdown();
    const std::string image = Image().record("last", "words").end().bytes;
    EXPECT_EQ(ReadAll(UserPath("SaveData.sav")).substr(1, image.size()), image);
    EXPECT_EQ(device.GetImageBuffer(), nullptr);
}

// Records the picture shown at each draw. The hook is a plain function pointer without a capture,
// so the list has to be static, and it is cleared before use because it outlives a test.
struct IconDraws {
    static inline std::vector<int32_t> frames;
    static void Record(const SavingIcon& icon, void*) { frames.push_back(icon.GetFrame()); }
};

TEST_F(SaveTest, IconShowsWhileAWriteIsRequestedOrRunning)
{
    context.iconWidth = 64.0f;
    context.iconHeight = 64.0f;
    context.iconFrames = 2;
    SavingIcon::SetDrawFunction(&IconDraws::Record);
    IconDraws::frames.clear();
    SaveDevice device;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    testing::internal::GetCapturedStdout();
    // No Settle has run yet, so the request made at start-up is still open and gives the icon its
    // reason to show.
    ASSERT_TRUE(device.IsWriteRequested());
    for (int i = 0; i < 8; ++i)
        device.DrawIcon(nullptr); // a frame that starts with a write requested
    // The draw function sees the picture before the icon moves on. A draw adds 10 / 60 of a
    // picture, so draws 1 to 6 record picture 0 and draws 7 and 8 record picture 1.
    EXPECT_EQ(IconDraws::frames, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 1, 1}))
        << "ten pictures a second: six 60 Hz frames each";
    Settle(device);
    IconDraws::frames.clear();
    device.DrawIcon(nullptr);
    EXPECT_TRUE(IconDraws::frames.empty()) << "no request left and the writer done";
    // The hook is static, so it is taken out before another test draws an icon.
    SavingIcon::SetDrawFunction(nullptr);
    device.Shutdown();
}

// At 30 pictures a second a 60 Hz draw moves the position by 0.5, so a picture shows twice in a
// row. After 3.5 comes 4.0, which wraps to 0 with four pictures; that gives 0, 0 as the ninth and
// tenth entries.
TEST(SavingIconTest, AdvancesByItsFrameRateAndWrapsKeepingTheFraction)
{
    SavingIcon icon(32.0f, 32.0f, 4, 30.0f);
    std::vector<int32_t> frames;
    for (int i = 0; i < 10; ++i) {
        frames.push_back(icon.GetFrame());
        icon.Draw(nullptr); // no drawing seam filled: only the frame moves on
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 1, 1, 2, 2, 3, 3, 0, 0}));
}

// One case: the size of the internal image, the edge of a square icon, and the expected position
// of the icon.
struct IconPlace {
    int32_t internalWidth, internalHeight;
    float iconSize;
    int32_t x, y;
};

// The expected places fit 92.5% of the image size less the icon size, cut to a whole number. For
// 1280 x 720 and 64 that is 1184 - 64 = 1120 and 666 - 64 = 602. For 853 x 480 and 64.5 it is
// 724.525 and 379.5, giving 724 and 379. A size of 0 shows the bare 92.5% point.
TEST(SavingIconTest, SitsAtTheLowerRightOfTheInternalImage)
{
    for (const IconPlace& place : {IconPlace{1280, 720, 64.0f, 1120, 602}, IconPlace{1920, 1080, 96.0f, 1680, 903},
                                   IconPlace{1280, 720, 0.0f, 1184, 666}, IconPlace{853, 480, 64.5f, 724, 379}}) {
        SavingIcon icon(place.iconSize, place.iconSize, 10);
        icon.Place(place.internalWidth, place.internalHeight);
        EXPECT_EQ(icon.GetX(), place.x) << place.internalWidth << " " << place.iconSize;
        EXPECT_EQ(icon.GetY(), place.y) << place.internalHeight << " " << place.iconSize;
    }
}

// Checks that Initialize places the icon without further calls: the position is that of the 1280 x
// 720 case with a 64 pixel icon in the test above.
TEST_F(SaveTest, DevicePlacesItsIconForTheInternalImage)
{
    context.iconWidth = 64.0f;
    context.iconHeight = 64.0f;
    SaveDevice device;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    testing::internal::GetCapturedStdout();
    // ASSERT rather than EXPECT, since the next lines follow the pointer.
    ASSERT_NE(device.GetIcon(), nullptr);
    EXPECT_EQ(device.GetIcon()->GetX(), 1120);
    EXPECT_EQ(device.GetIcon()->GetY(), 602);
    device.Shutdown();
}

// A failure at any step of a write leaves the previous file byte for byte and reports status 2 with a message.
class SaveWriterFailureTest : public SaveTest, public testing::WithParamInterface<const char*> {};

// Fails the write at one named step, checks that the old save is untouched, then clears the
// failure and shows that the same device can still save.
TEST_P(SaveWriterFailureTest, LeavesTheOldFileWhole)
{
    const std::string path = UserPath("SaveData.sav");
    const std::string old = SaveFile(1, Image().record("kept", "old").end().bytes);
    WriteAll(path, old);
    SaveDevice device;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    // Initialize has only requested a write so far, since the save file exists and needs no
    // placeholder. The first write of this device therefore already meets the failure.
    SaveWriter::InjectFailure(GetParam());
    PutFile("kept", "new");
    device.GetImage().Commit(device);
    MessageLog log;
    Settle(device);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(device.GetStatus(), SaveWriter::kStatusWriteFailed);
    EXPECT_NE(device.GetWriter().GetMessage().find(GetParam()), std::string::npos) << device.GetWriter().GetMessage();
    // The message names what could not be handled: the user folder for the "folder" step, the save
    // file for the other steps.
    EXPECT_NE(out.find(" " + std::string(std::string(GetParam()) == "folder" ? (root / "user").string() : path)),
              std::string::npos)
        << out;
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole save files.
    EXPECT_TRUE(ReadAll(path) == old) << "the old file must stay byte for byte";
    // When the rename is what fails, the temporary file has already been written in full, and it
    // too has to be removed.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // Cleared before the second commit, because the hook is static and would otherwise fail this
    // write as well.
    SaveWriter::InjectFailure(nullptr);
    device.GetImage().Commit(device); // the next commit writes again
    Settle(device);
    device.Shutdown();
    const std::string image = Image().record("kept", "new").end().bytes;
    EXPECT_EQ(ReadAll(path).substr(1, image.size()), image);
}

// A name does three jobs: it selects the step in InjectFailure, it must appear in the writer's
// message, and it becomes the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Steps, SaveWriterFailureTest,
                         testing::Values("folder", "open", "write", "flush", "close", "rename"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(SaveTest, UnwritableFolderLeavesTheOldFileWhole)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder; the injected failures cover this path";
    const std::string path = UserPath("SaveData.sav");
    SaveDevice device;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    Settle(device);
    // Read after Settle, so this is the complete file left by the start-up write.
    const std::string old = ReadAll(path);
    // Without write permission on the folder, no temporary file can be created in it and no rename
    // can take place, even though the save file keeps its own permissions.
    std::filesystem::permissions(root / "user", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    PutFile("x", "y");
    device.GetImage().Commit(device);
    Settle(device);
    testing::internal::GetCapturedStdout();
    // Permission is given back before the checks, since files cannot be deleted from a folder
    // without it and the test folder has to be cleaned up.
    std::filesystem::permissions(root / "user", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(device.GetStatus(), SaveWriter::kStatusWriteFailed);
    EXPECT_TRUE(ReadAll(path) == old);
    device.Shutdown();
}

// Save files that exist but cannot be used are kept under their .damaged name, and a fresh save is written.
struct DamagedSave {
    const char* name;
    std::string bytes;
};

class DamagedSaveTest : public SaveTest, public testing::WithParamInterface<DamagedSave> {};

// Follows a damaged save through a start: it is moved aside unchanged, reported as an error,
// followed by a first run with its migration, and succeeded by a fresh file at the old path.
TEST_P(DamagedSaveTest, IsKeptAsideAndAFreshSaveIsWritten)
{
    const std::string path = UserPath("SaveData.sav");
    WriteAll(path, GetParam().bytes);
    PutLoose("saves.dat", "loose");
    SaveDevice device;
    MessageLog log;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(device.GetDamagedPath(), path + ".damaged");
    EXPECT_TRUE(ReadAll(path + ".damaged") == GetParam().bytes) << "kept byte for byte";
    EXPECT_NE(log.Errors().find(path + ".damaged"), std::string::npos) << log.All();
    EXPECT_NE(out.find("Migrating saves.dat"), std::string::npos) << "a fresh save starts as a first run";
    Settle(device);
    device.Shutdown();
    const std::string fresh = ReadAll(path);
    ASSERT_EQ(fresh.size(), size_t(SaveDevice::kFileSize));
    const std::string image =
        Image().record("importedsave.dat", "").record("saves.dat", "loose").end().bytes;
    EXPECT_EQ(fresh.substr(0, 1 + image.size()), "\x01" + image);
}

// A save must have exactly kFileSize bytes, so 100 bytes, none, or one too many are refused.
// RecordPastTheImage has a 4 byte name and then claims 0x7FFFFFF0 (2147483632) bytes of data. Flag
// 0 over a record is damage, not a first run, because the progress in it must not be discarded. A
// leading zero word means an empty store only if zeros follow; the form with a single 1 in the
// last image byte proves that the check goes to the very end.
INSTANTIATE_TEST_SUITE_P(Forms, DamagedSaveTest,
    testing::Values(
        DamagedSave{"Short", SaveFile(1, Image().end().bytes).substr(0, 100)},
        DamagedSave{"Empty", ""},
        DamagedSave{"Long", SaveFile(1, Image().end().bytes) + "x"},
        DamagedSave{"NoEndMarker", SaveFile(1, Image().record("a", "1").bytes)},
        DamagedSave{"RecordPastTheImage", SaveFile(1, Image().i32(4).raw("name").i32(0x7FFFFFF0).bytes)},
        DamagedSave{"FlagZeroOverFiles", SaveFile(0, Image().record("progress", "p").end().bytes)},
        DamagedSave{"FlagZeroZeroWordOverFiles", SaveFile(0, Image().i32(0).record("progress", "p").end().bytes)},
        DamagedSave{"ZeroWordOverFiles", SaveFile(1, Image().i32(0).record("progress", "p").end().bytes)},
        DamagedSave{"ZeroWordOverZerosButTheLastImageByte",
            SaveFile(1, std::string(size_t(SaveImage::kStoreImageSize) - 1, '\0') + "\x01")},
        DamagedSave{"UnknownFlag", SaveFile(7, Image().record("progress", "p").end().bytes)}),
    [](const testing::TestParamInfo<DamagedSave>& info) { return info.param.name; });

// A folder at the save path exists but cannot be read as a file. Moving it aside takes its content
// along, and the freed path then receives the fresh save.
TEST_F(SaveTest, UnreadableSaveIsKeptAside)
{
    const std::string path = UserPath("SaveData.sav");
    std::filesystem::create_directories(path + "/inside"); // exists, but no file can be read from it
    SaveDevice device;
    MessageLog log;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Unable to open " + path), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(path + ".damaged/inside"));
    Settle(device);
    device.Shutdown();
    EXPECT_EQ(ReadAll(path).size(), size_t(SaveDevice::kFileSize));
}

TEST_F(SaveTest, UnreadableByPermissionIsKeptAside)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    const std::string path = UserPath("SaveData.sav");
    const std::string bytes = SaveFile(1, Image().record("f", "x").end().bytes);
    WriteAll(path, bytes);
    // Without permission bits the file cannot be opened, but it can still be renamed, because that
    // depends on the folder.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    SaveDevice device;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    testing::internal::GetCapturedStdout();
    // A rename keeps the file's mode, so read permission is given back under the new name before
    // the bytes are compared.
    std::filesystem::permissions(path + ".damaged", std::filesystem::perms::owner_read);
    EXPECT_TRUE(ReadAll(path + ".damaged") == bytes);
    Settle(device);
    device.Shutdown();
}

// The first free name is used: .damaged and .damaged-1 are taken, so the third file becomes
// .damaged-2. Its five bytes count as damage because a save must have kFileSize bytes.
TEST_F(SaveTest, ASecondDamagedSaveDoesNotReplaceTheFirst)
{
    const std::string path = UserPath("SaveData.sav");
    WriteAll(path + ".damaged", "first");
    WriteAll(path + ".damaged-1", "second");
    WriteAll(path, "third");
    SaveDevice device;
    MessageLog log;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(device.GetDamagedPath(), path + ".damaged-2");
    EXPECT_EQ(ReadAll(path + ".damaged"), "first");
    EXPECT_EQ(ReadAll(path + ".damaged-1"), "second");
    EXPECT_EQ(ReadAll(path + ".damaged-2"), "third");
    Settle(device);
    device.Shutdown();
}

TEST_F(SaveTest, DamagedSaveThatCannotBeSetAsideIsNeverWritten)
{
    const std::string path = UserPath("SaveData.sav");
    const std::string bytes = SaveFile(0, Image().record("progress", "p").end().bytes);
    WriteAll(path, bytes);
    // Has to be set before Initialize, because the damaged file is set aside during the start.
    SaveDevice::InjectSetAsideFailure(true);
    SaveDevice device;
    MessageLog log;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(device.AreWritesDisabled());
    EXPECT_NE(log.Errors().find("runs without saving"), std::string::npos) << log.All();
    // Writing stays off for the rest of the run: a later commit must not reach the disk either, or
    // it would replace the progress that could not be set aside.
    PutFile("later", "commit");
    device.GetImage().Commit(device);
    Settle(device);
    device.Shutdown();
    EXPECT_EQ(device.GetWriter().GetWriteCount(), 0) << "neither a placeholder nor an image";
    EXPECT_TRUE(ReadAll(path) == bytes);
}

TEST_F(SaveTest, StoreTooLargeForTheImageIsRefusedAndTheLastImageStays)
{
    SaveDevice device;
    testing::internal::CaptureStdout();
    device.Initialize(context);
    testing::internal::GetCapturedStdout();
    Settle(device);
    PutFile("small", "ok");
    ASSERT_TRUE(device.GetImage().Commit(device));
    Settle(device);
    // GetBytes points into the device's own buffer, so the bytes are copied here to be compared
    // after the refused commit.
    const std::string before(reinterpret_cast<const char*>(device.GetImage().GetBytes()), SaveImage::kSize);

    // The content alone is as large as the store image, which leaves no room for the record's name
    // and lengths or for the end marker.
    PutFile("huge", std::string(SaveImage::kStoreImageSize, 'h'));
    MessageLog log;
    EXPECT_FALSE(device.GetImage().Commit(device));
    EXPECT_NE(log.Errors().find("not committed"), std::string::npos) << log.All();
    EXPECT_FALSE(device.IsWriteRequested());
    // A refused commit must not leave a partly built image behind, because a later write would put
    // it on disk.
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(device.GetImage().GetBytes()), SaveImage::kSize) == before);
    device.Shutdown();
    const std::string image = Image().record("small", "ok").end().bytes;
    EXPECT_EQ(ReadAll(UserPath("SaveData.sav")).substr(1, image.size()), image);
}

TEST_F(SaveTest, ReadFileNeverReadsMoreThanItsBuffer)
{
    WriteAll(UserPath("Achvmnts.sav"), std::string(100, '\x01'));
    // Eight bytes longer than the size passed to ReadFile and filled with 0xAA, so that a write
    // past byte 39 becomes visible.
    uint8_t buffer[48];
    std::memset(buffer, 0xAA, sizeof buffer);
    int64_t size = 0;
    testing::internal::CaptureStdout();
    // The file has 100 bytes and the buffer takes 40: the read still succeeds, and the size
    // reported is that of the whole file, so a caller can tell that it was cut.
    EXPECT_EQ(SaveDevice::ReadFile("Achvmnts.sav", buffer, 40, &size), 1);
    // The size argument can be left out, and a file that cannot be opened gives 0.
    EXPECT_EQ(SaveDevice::ReadFile("missing.sav", buffer, 40), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(size, 100);
    EXPECT_EQ(buffer[39], 0x01);
    EXPECT_EQ(buffer[40], 0xAA);
    EXPECT_NE(out.find("Successfully opened " + UserPath("Achvmnts.sav")), std::string::npos);
    EXPECT_NE(out.find("Unable to open " + UserPath("missing.sav")), std::string::npos);
}

} // namespace
