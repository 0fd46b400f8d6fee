/*
 * Checks how the user folder is chosen and that it is created on disk. The choice is tested with
 * plain strings, the creation through the real environment variable and a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "platform/UserFolder.h"

using namespace Platform;

namespace {

TEST(UserFolder, ResolvesInOrderOfPrecedence)
{
    // The first argument is taken as it stands; the second and third get a subfolder appended.
    EXPECT_EQ(resolveUserFolder("/u", "/x", "/h"), "/u");
    EXPECT_EQ(resolveUserFolder(nullptr, "/x", "/h"), "/x/TarvockZelbo");
    EXPECT_EQ(resolveUserFolder("", "/x", "/h"), "/x/TarvockZelbo") << "an empty variable counts as unset";
    EXPECT_EQ(resolveUserFolder(nullptr, "", "/home/a"), "/home/a/.local/share/TarvockZelbo");
    EXPECT_EQ(resolveUserFolder(nullptr, nullptr, nullptr), "");
}

TEST(UserFolder, IsCreatedWithItsParentsWhenMissing)
{
    // The process id keeps parallel runs out of each other's folders.
    const std::filesystem::path root =
        std::filesystem::path(testing::TempDir()) / ("userfolder-" + std::to_string(::getpid()));
    const std::filesystem::path wanted = root / "a" / "b";
    const char* saved = std::getenv("TARVOCK_USER_DIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string savedValue = saved ? saved : "";
    ::setenv("TARVOCK_USER_DIR", wanted.c_str(), 1);

    std::string path, error;
    EXPECT_TRUE(userFolder(path, error)) << error;
    EXPECT_EQ(path, wanted.string());
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_TRUE(userFolder(path, error)) << "an existing folder is fine";

    std::filesystem::remove_all(root);
    // With a regular file at root/a, root/a/b cannot be made.
    std::filesystem::create_directories(root);
    { std::FILE* file = std::fopen((root / "a").c_str(), "w"); ASSERT_NE(file, nullptr); std::fclose(file); }
    EXPECT_FALSE(userFolder(path, error)) << "a file where a folder must go";
    EXPECT_NE(error.find(wanted.string()), std::string::npos) << error;

    std::filesystem::remove_all(root);
    // The environment belongs to the whole process, so later tests would see a leftover value.
    if (saved)
        ::setenv("TARVOCK_USER_DIR", savedValue.c_str(), 1);
    else
        ::unsetenv("TARVOCK_USER_DIR");
}

} // namespace
