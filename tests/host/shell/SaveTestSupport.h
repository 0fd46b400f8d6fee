/*
 * Gives save tests folders of their own: SetUp points TARVOCK_USER_DIR and the context at them,
 * and TearDown puts the variable back and deletes the tree. A test hands the context to a device's
 * Initialize, then calls Settle before it reads files, since a write may still be running.
 * SaveFile builds the bytes of a whole save file.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "DataTestSupport.h"
#include "StoreTestSupport.h"
#include "host/shell/saves/SaveDevice.h"
#include "host/shell/files/TextFileSlots.h"

namespace hosttest {

// A whole save file: the valid flag, the store image, zeros up to 0x40000.
inline std::string SaveFile(uint8_t flag, const std::string& storeImage)
{
    std::string bytes(size_t(SaveDevice::kFileSize), '\0');
    bytes[0] = char(flag);
    // Overwrites zeros in place, so the size stays kFileSize as long as the image fits behind the
    // flag: a 10-byte image fills offsets 1 to 10.
    bytes.replace(1, storeImage.size(), storeImage);
    return bytes;
}

// Temporary per-user and working folders, the store, and the test's messages.
class SaveTest : public testing::Test {
protected:
    void SetUp() override
    {
        root = TestFolder("tarvock_save");
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "user");
        std::filesystem::create_directories(root / "work");
        const char* before = std::getenv("TARVOCK_USER_DIR");
        hadUserDir = before != nullptr;
        // Copied before setenv, which may invalidate the pointer; hadUserDir tells an unset
        // variable from an empty one.
        savedUserDir = before ? before : "";
        ::setenv("TARVOCK_USER_DIR", (root / "user").c_str(), 1);
        context.workingFolder = (root / "work").string();
    }
    void TearDown() override
    {
        // Injected failures belong to the classes, not to one device, and would otherwise reach
        // the next test.
        SaveWriter::InjectFailure(nullptr);
        SaveDevice::InjectSetAsideFailure(false);
        if (hadUserDir)
            ::setenv("TARVOCK_USER_DIR", savedUserDir.c_str(), 1);
        else
            ::unsetenv("TARVOCK_USER_DIR");
        // remove_all needs write permission on root, which a test may have taken away.
        std::filesystem::permissions(root, std::filesystem::perms::all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(root);
    }

    std::string UserPath(const std::string& name) const { return (root / "user" / name).string(); }
    static std::string ReadAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteAll(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    void PutLoose(const std::string& name, const std::string& bytes) const
    {
        WriteAll((root / "work" / name).string(), bytes);
    }
    // Frames until no write is requested or running.
    static void Settle(SaveDevice& device)
    {
        // The sleeps add up to at least five seconds before the assertion below gives up.
        for (int i = 0; i < 5000 && device.IsIconShowing(); ++i) {
            device.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        device.Update();
        ASSERT_FALSE(device.IsIconShowing()) << "the writer never finished";
    }

    std::filesystem::path root;
    SaveDeviceContext context;
    TextFileSlots slots;
    bool hadUserDir = false;
    std::string savedUserDir;
};

} // namespace hosttest
