#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kit {

// Golden text files of logs (draw logs, call logs): one line per entry. A mismatch writes the actual lines to
// "<expected>.actual" beside the expected file and fails with the first differing line; the expected file
// changes only when TARVOCK_E2E_UPDATE=1, the switch the end-to-end goldens use.
class GoldenLines {
public:
    // Empty when the lines match (or were written under the update switch), else why not.
    static std::string Compare(const std::vector<std::string>& lines, const std::filesystem::path& expected);
    static bool IsUpdating();
};

// Fails the test with the reason when the lines do not match the golden file.
#define KIT_EXPECT_GOLDEN(lines, path)                                                                            \
    do {                                                                                                           \
        const std::string kitGoldenWhy = ::kit::GoldenLines::Compare((lines), (path));                             \
        EXPECT_TRUE(kitGoldenWhy.empty()) << kitGoldenWhy;                                                         \
    } while (false)

} // namespace kit
