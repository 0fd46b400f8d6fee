// The game program started over save files it cannot use: each is renamed aside byte for byte, with a message
// naming where it went, and the run ends with a fresh save. The cases differ only in the bytes of the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "E2ERun.h"
#include "host/shell/files/MemoryStream.h"
#include "host/shell/files/MemoryStreamReader.h"
#include "host/shell/saves/SaveDevice.h"
#include "host/shell/saves/SaveImage.h"
#include "host/shell/files/VirtualFileStore.h"

namespace TarvockE2E {
namespace {

namespace fs = std::filesystem;

// Long enough for the loading thread to have set the save up; the exit writes the last image.
constexpr const char* kScript = "Frames(30)\nQuit()\n";

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Store images, field by field.
struct Image {
    std::string bytes;
    Image& i32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(char(v >> (8 * i)));
        return *this;
    }
    Image& record(const std::string& name, const std::string& data)
    {
        i32(uint32_t(name.size())).bytes += name;
        i32(uint32_t(data.size())).bytes += data;
        return *this;
    }
    Image& end() { return i32(VirtualFileStore::kEndMarker); }
};

// A whole save file: the valid flag, the store image, zeros up to its full length.
std::string saveFile(uint8_t flag, const std::string& storeImage)
{
    std::string bytes(size_t(SaveDevice::kFileSize), '\0');
    bytes[0] = char(flag);
    bytes.replace(1, storeImage.size(), storeImage);
    return bytes;
}

// The names of the files the store inside a save holds; false when it is no valid save.
bool storeNames(const std::string& save, std::vector<std::string>& names)
{
    if (save.size() != size_t(SaveDevice::kFileSize) || save[0] != 1)
        return false;
    std::vector<uint8_t> image(save.begin() + 1, save.begin() + SaveImage::kSize);
    MemoryStream stream(image.data(), SaveImage::kStoreImageSize, false);
    MemoryStreamReader in(&stream);
    VirtualFileStore store;
    if (store.Load(in) == VirtualFileStore::kDamagedImage)
        return false;
    for (const auto& [name, file] : store.GetFiles())
        names.push_back(name);
    return true;
}

bool hasLineWith(const E2EResult& result, const std::string& text)
{
    return std::any_of(result.lines.begin(), result.lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

struct DamagedSave {
    const char* name;
    std::string bytes;
};

class E2EDamagedSave : public testing::TestWithParam<DamagedSave> {};

TEST_P(E2EDamagedSave, IsRenamedAsideWholeAndAFreshSaveStarts)
{
    E2ERun run;
    const fs::path user = run.folder() / "user";
    fs::create_directories(user);
    const fs::path save = user / "SaveData.sav";
    writeAll(save, GetParam().bytes);
    writeAll(user / "SaveData.sav.damaged", "an earlier damaged save");

    const E2EResult result = run.run(TARVOCK_E2E_GAME, {}, kScript);
    ASSERT_FALSE(result.timedOut) << result.output();
    EXPECT_EQ(result.exitCode, 0) << result.output();

    EXPECT_TRUE(hasLineWith(result, "kept as " + save.string() + ".damaged-1, starting a new save"))
        << result.output();
    EXPECT_EQ(readAll(user / "SaveData.sav.damaged"), "an earlier damaged save") << "never replaced";
    EXPECT_TRUE(readAll(user / "SaveData.sav.damaged-1") == GetParam().bytes) << "kept byte for byte";
    std::vector<std::string> names;
    EXPECT_TRUE(storeNames(readAll(save), names)) << "a fresh, valid save";
    EXPECT_EQ(std::count(names.begin(), names.end(), "progress"), 0) << "nothing of the damaged one";
    EXPECT_FALSE(fs::exists(user / "SaveData.sav.tmp"));
    if (HasFailure())
        run.keep();
}

std::string withLastImageByte(std::string bytes)
{
    bytes[size_t(SaveImage::kStoreImageSize)] = 1;
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, E2EDamagedSave,
    testing::Values(
        DamagedSave{"ZeroWordOverFiles", saveFile(1, Image().i32(0).record("progress", "p").end().bytes)},
        DamagedSave{"ZeroWordOverZerosButTheLastImageByte", withLastImageByte(saveFile(1, ""))},
        DamagedSave{"FlagZeroOverFiles", saveFile(0, Image().record("progress", "p").end().bytes)},
        DamagedSave{"UnknownFlag", saveFile(7, Image().record("progress", "p").end().bytes)},
        DamagedSave{"NoEndMarker", saveFile(1, Image().record("progress", "p").bytes)},
        DamagedSave{"RecordPastTheImage", saveFile(1, Image().i32(4).i32(0x656D616E).i32(0x7FFFFFF0).bytes)},
        DamagedSave{"Short", saveFile(1, Image().end().bytes).substr(0, 100)},
        DamagedSave{"Long", saveFile(1, Image().end().bytes) + "x"}),
    [](const testing::TestParamInfo<DamagedSave>& info) { return info.param.name; });

// A write killed before its rename leaves SaveData.sav.tmp beside the whole old file: it goes at start, with a
// message, and the old file's store is the one the game runs with.
TEST(E2ESaves, ATemporaryFileOfAKilledWriteIsRemovedAtStart)
{
    E2ERun run;
    const fs::path user = run.folder() / "user";
    fs::create_directories(user);
    const fs::path save = user / "SaveData.sav";
    writeAll(save, saveFile(1, Image().record("progress", "kept").end().bytes));
    writeAll(user / "SaveData.sav.tmp", saveFile(1, Image().record("half", "written").end().bytes).substr(0, 4096));

    const E2EResult result = run.run(TARVOCK_E2E_GAME, {}, kScript);
    ASSERT_FALSE(result.timedOut) << result.output();
    EXPECT_EQ(result.exitCode, 0) << result.output();
    EXPECT_TRUE(hasLineWith(result, "Removed " + save.string() + ".tmp")) << result.output();
    EXPECT_FALSE(fs::exists(user / "SaveData.sav.tmp"));
    EXPECT_FALSE(fs::exists(user / "SaveData.sav.damaged"));
    std::vector<std::string> names;
    EXPECT_TRUE(storeNames(readAll(save), names));
    EXPECT_EQ(std::count(names.begin(), names.end(), "progress"), 1) << "the old file's store";
    EXPECT_EQ(std::count(names.begin(), names.end(), "half"), 0);
    if (HasFailure())
        run.keep();
}

} // namespace
} // namespace TarvockE2E
