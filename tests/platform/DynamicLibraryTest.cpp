#include <gtest/gtest.h>

#include <dlfcn.h>
#include <gnu/libc-version.h>

#include <string>

#include "platform/DynamicLibrary.h"

using namespace Platform;

namespace {

TEST(DynamicLibrary, OpensOnlyByAbsolutePath)
{
    // The C library's own file, found from a function it exports. Not strlen or another function a sanitizer
    // intercepts: a runtime linked into the program answers for those, and dladdr names the program.
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&gnu_get_libc_version), &info), 0);
    ASSERT_EQ(info.dli_fname[0], '/');
    const std::string path = info.dli_fname;
    const std::string name = path.substr(path.rfind('/') + 1);

    DynamicLibrary library;
    std::string error;
    EXPECT_FALSE(library.open(name, error)) << "a bare name would go through the search path";
    EXPECT_NE(error.find("not an absolute path"), std::string::npos);
    EXPECT_FALSE(library.isOpen());

    ASSERT_TRUE(library.open(path, error)) << error;
    EXPECT_EQ(library.symbol("gnu_get_libc_version"), reinterpret_cast<void*>(&gnu_get_libc_version));
    EXPECT_EQ(library.symbol("no_such_symbol_here"), nullptr);
    library.close();
    EXPECT_EQ(library.symbol("gnu_get_libc_version"), nullptr);

    EXPECT_FALSE(library.open("/nonexistent/libNothing.so", error));
    EXPECT_FALSE(error.empty());
}

TEST(DynamicLibrary, ProgramFolderHoldsTheRunningProgram)
{
    const std::string folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder[0], '/');
    EXPECT_NE(folder.back(), '/');
    EXPECT_NE(folder.find("tests/platform"), std::string::npos) << folder;
}

} // namespace
