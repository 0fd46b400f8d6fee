// Files replaced whole or not at all.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/io/PStreamWriterFileAtomic.h"
#include "tests/engine/core/io/FileSizeLimit.h"

using namespace Quelm;
using namespace Quelm::PSerialization;
namespace fs = std::filesystem;

namespace {

// Installs itself as the TTY callback on construction and puts the previous one back on
// destruction, so a test captures output for as long as the object lives. Nested instances must
// end in reverse order, or a callback that is already gone gets reinstated.
struct Messages : PTTYCallback {
    Messages() : m_previous(setTTYCallback(this)) {}
    ~Messages() override { setTTYCallback(m_previous); }
    // Joins level and text into one string, such as "1:Unable to write ...", so a single
    // comparison checks both. The trailing newline of a message is kept, and the expected strings
    // have to carry it.
    void print(int32_t level, const char* text) override { m_lines.push_back(std::to_string(level) + ":" + text); }
    PTTYCallback* m_previous;
    std::vector<std::string> m_lines;
};

struct Folder {
    Folder()
    {
        // mkdtemp overwrites the six X characters in place, which is why the pattern is a mutable
        // string and not a literal or a temporary's c_str().
        std::string pattern = (fs::temp_directory_path() / "tarvock-atomic-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    // Deletes recursively, so files a failed test leaves behind go too. Declare the folder before
    // the writers that use it: they are then destroyed first, while their directory still exists.
    ~Folder() { fs::remove_all(m_path); }
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    std::string write(const std::string& name, const std::string& content) const
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed to the caller.
        std::ofstream(file(name), std::ios::binary) << content;
        return file(name);
    }
    // Directory iteration has no defined order. The tests compare against a single expected name,
    // so no sorting is needed; a test with several files would have to sort.
    std::vector<std::string> names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        return names;
    }
    fs::path m_path;
};

std::string slurpFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, not as an error, so comparing with
    // non-empty content also proves that the file exists.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string kOld = "the old file, which must survive a failed write";
// Longer than the 1000-byte limit used in the failure cases, so such a write is cut off part-way
// instead of fitting.
const std::string kNew(4096, 'n');

TEST(PStreamWriterFileAtomic, ReplacesTheFileOnlyAtCloseAndKeepsItsPermissions)
{
    Folder folder;
    const std::string path = folder.write("save.dat", kOld);
    // Mode 0640 is set explicitly so that the final check can tell permissions taken over from the
    // old file apart from those a newly created file would get.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Messages messages;
    PStreamWriterFileAtomic writer(path.c_str());
    ASSERT_TRUE(writer.isOpen());
    // Five bytes against the 47 of kOld: overwriting in place without truncation would leave 42
    // old bytes behind, which the check after close would show.
    ASSERT_EQ(writer.writeExact("short", 5), PRESULT_OK);
    EXPECT_EQ(writer.getPosition(), 5u);
    EXPECT_EQ(slurpFile(path), kOld) << "nothing reaches the target before the close";
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(slurpFile(path), "short") << "no tail of the longer old file";
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"save.dat"}) << "the temporary file is gone";

    EXPECT_EQ(PStreamWriterFileAtomic::writeWhole(folder.file("new.dat").c_str(), kNew.data(), kNew.size()),
              PRESULT_OK);
    EXPECT_EQ(slurpFile(folder.file("new.dat")), kNew) << "a missing file is created";
    EXPECT_TRUE(messages.m_lines.empty());
}

TEST(PStreamWriterFileAtomic, ALinkKeepsPointingAtTheReplacedFile)
{
    Folder folder;
    const std::string real = folder.write("real.cfg", kOld);
    const std::string link = folder.file("link.cfg");
    // Renaming a new file over the link's own path would turn the link into a regular file and
    // leave real.cfg old. The two checks below rule that out: the link is still a link, and the
    // new content sits in its target.
    fs::create_symlink(real, link);
    ASSERT_EQ(PStreamWriterFileAtomic::writeWhole(link.c_str(), kNew.data(), kNew.size()), PRESULT_OK);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(slurpFile(real), kNew);
}

TEST(PStreamWriterFileAtomic, AnAbandonedOrRewoundWriteLeavesTheOldFile)
{
    Folder folder;
    const std::string path = folder.write("save.dat", kOld);
    {
        PStreamWriterFileAtomic writer(path.c_str());
        ASSERT_EQ(writer.writeExact(kNew.data(), uint32_t(kNew.size())), PRESULT_OK);
        // Destroyed without a close, as when the code that writes stops half-way.
    }
    EXPECT_EQ(slurpFile(path), kOld);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"save.dat"});

    PStreamWriterFileAtomic writer(path.c_str());
    ASSERT_EQ(writer.writeExact(kNew.data(), uint32_t(kNew.size())), PRESULT_OK);
    // Rewinding must drop the 4096 bytes already written, not just move the position. Otherwise
    // the final file would be "again" followed by 4091 leftover bytes.
    ASSERT_TRUE(writer.rewind());
    EXPECT_EQ(writer.getPosition(), 0u);
    ASSERT_EQ(writer.writeExact("again", 5), PRESULT_OK);
    EXPECT_EQ(slurpFile(path), kOld);
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(slurpFile(path), "again");
}

struct FailureCase {
    const char* name;
    const char* target;     // in the test's folder, which holds "old.dat"; or an absolute path
    rlim_t fileSizeLimit;   // 0: none
    PResult result;
    std::string message;    // after "Unable to write file '<target>': "
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// a raw byte dump of the struct.
void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }

class AtomicWriteFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(AtomicWriteFailure, LeavesTheOldFileAndReportsIt)
{
    const FailureCase& row = GetParam();
    Folder folder;
    folder.write("old.dat", kOld);
    // An absolute target such as /dev/full is used as it stands; other names are placed inside the
    // temporary folder, where "." yields the folder itself.
    const std::string target = row.target[0] == '/' ? row.target : folder.file(row.target);
    Messages messages;
    PResult result;
    {
        // The optional lets a row run without a limit, and the enclosing block ends the limit's
        // lifetime before the checks below run.
        std::optional<FileSizeLimit> limit;
        if (row.fileSizeLimit)
            limit.emplace(row.fileSizeLimit);
        result = PStreamWriterFileAtomic::writeWhole(target.c_str(), kNew.data(), kNew.size());
    }
    EXPECT_EQ(result, row.result);
    // Comparing the whole vector demands exactly one message, at level 1, so a failure reported
    // twice fails as well.
    EXPECT_EQ(messages.m_lines, std::vector<std::string>{"1:Unable to write file '" + target + "': " + row.message});
    EXPECT_EQ(slurpFile(folder.file("old.dat")), kOld) << "byte for byte";
    EXPECT_EQ(folder.names(), std::vector<std::string>{"old.dat"}) << "no temporary file is left";
}

// The rows fail at different stages: two while writing and two while opening, each with its own
// result code and system error text. The lambda turns the row name into the test name, so names
// must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicWriteFailure,
    testing::Values(
        FailureCase{"DiskFullHalfWay", "old.dat", 1000, PRESULT_UNKNOWN_ERROR, "write failed: File too large\n"},
        FailureCase{"FullDeviceWrittenInPlace", "/dev/full", 0, PRESULT_UNKNOWN_ERROR,
                    "write failed: No space left on device\n"},
        FailureCase{"MissingFolder", "no/such/new.dat", 0, PRESULT_FILE_NOT_FOUND,
                    "open failed: No such file or directory\n"},
        FailureCase{"TargetIsAFolder", ".", 0, PRESULT_WRITE_PROTECTED, "open failed: Is a directory\n"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

} // namespace
