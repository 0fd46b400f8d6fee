#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "host/shell/files/AssetArchive.h"
#include "host/shell/files/FileReader.h"
#include "tools/data/ArchiveWriter.h"

namespace hosttest {

// Collects the engine messages of a test.
class MessageLog : public Quelm::PTTYCallback {
public:
    MessageLog() { m_previous = Quelm::setTTYCallback(this); }
    ~MessageLog() override { Quelm::setTTYCallback(m_previous); }
    void print(int32_t level, const char* text) override
    {
        lines.push_back(std::to_string(level) + " " + text);
        // The program ends after a fatal message, before the log is read: it goes on to be shown as well.
        if (level >= Quelm::PTTY_FATAL)
            m_previous->print(level, text);
    }
    std::string All() const
    {
        std::string all;
        for (const std::string& line : lines)
            all += line;
        return all;
    }
    // The error lines only.
    std::string Errors() const
    {
        std::string all;
        for (const std::string& line : lines)
            all += line.rfind("3 ", 0) == 0 ? line : "";
        return all;
    }
    // The error lines but those naming a data file found nowhere (tests that load some tables only).
    std::string Faults() const
    {
        std::string all;
        for (const std::string& line : lines)
            all += line.rfind("3 ", 0) == 0 && line.find("Cannot find data file") == std::string::npos ? line : "";
        return all;
    }
    std::vector<std::string> lines;

private:
    Quelm::PTTYCallback* m_previous = nullptr;
};

// A folder of the test's own under the temporary directory. A parametrised test's name holds a slash, which
// would make a nested folder whose parent stayed behind after the test removed its own.
inline std::filesystem::path TestFolder(const std::string& prefix)
{
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    return std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()) + "_" + name);
}

// A temporary folder, the shared archive (empty until OpenArchive) and the test's messages.
class DataFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = TestFolder("tarvock_data");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        AssetArchive::SetShared(&archive);
    }
    void TearDown() override
    {
        AssetArchive::SetShared(nullptr);
        std::filesystem::remove_all(folder);
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }
    std::string Put(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        EXPECT_TRUE(WriteFileBytes(Path(name), bytes));
        return Path(name);
    }
    std::string Put(const std::string& name, const std::string& bytes) const
    {
        return Put(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    void OpenArchive(const std::vector<ArchiveSource>& entries, const ArchiveLayout& layout = {})
    {
        archive.Open(Put("test.wad", WriteArchive(entries, layout)).c_str());
    }
    static std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
    static std::string Contents(const FileReader& reader)
    {
        return std::string(reader.GetData(), reader.GetData() + reader.GetSize());
    }

    std::filesystem::path folder;
    AssetArchive archive;
    MessageLog messages;
};

} // namespace hosttest
