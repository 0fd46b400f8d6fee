#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/shell/files/GuardedText.h"

namespace {

// Whether one byte at the address can be read, asked of the kernel: a write from an unreadable page fails with
// EFAULT instead of faulting the test.
bool readable(const char* at)
{
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    errno = 0;
    const bool read = write(ends[1], at, 1) == 1;
    const bool fault = errno == EFAULT;
    close(ends[0]);
    close(ends[1]);
    EXPECT_TRUE(read || fault) << "the probe itself failed: " << errno;
    return read;
}

// The text, its padding and the NUL, and nothing readable after the NUL, whatever the sizes' fit to a page.
TEST(GuardedText, EndsItsZerosAtAnUnreadablePage)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    struct Row {
        size_t size, padding;
    } rows[] = {{0, 0}, {17, 8}, {page - 1, 0}, {page - 9, 8}, {page, 8}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.size) + " bytes, " + std::to_string(row.padding) + " of padding");
        const std::string source(row.size, 'x');
        const GuardedText text(source.data(), source.size(), row.padding);
        ASSERT_TRUE(text.IsGuarded());
        const char* bytes = text.GetText();
        EXPECT_EQ(std::string(bytes), source);
        EXPECT_EQ(std::string(bytes + row.size, row.padding + 1), std::string(row.padding + 1, '\0'));
        EXPECT_TRUE(readable(bytes)) << "the first byte";
        EXPECT_TRUE(readable(bytes + row.size + row.padding)) << "the NUL";
        EXPECT_FALSE(readable(bytes + row.size + row.padding + 1)) << "the byte after the NUL";
    }
}

} // namespace
