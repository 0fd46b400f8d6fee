/*
 * Checks a test's log lines against a stored text file, or rewrites that file when the update
 * switch is set. Compare reads the stored lines, builds a reason when they cannot be read or
 * differ, and then writes the actual lines beside them for inspection. A match removes that
 * leftover from an earlier failure and returns an empty string.
 */
#include "tests/support/GoldenLines.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kit {

namespace {

bool ReadLines(const std::filesystem::path& path, std::vector<std::string>& lines)
{
    std::ifstream in(path);
    if (!in)
        return false;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return true;
}

bool WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& line : lines)
        out << line << '\n';
    return bool(out);
}

} // namespace

bool GoldenLines::IsUpdating()
{
    const char* update = std::getenv("TARVOCK_E2E_UPDATE");
    return update && std::string(update) == "1";
}

std::string GoldenLines::Compare(const std::vector<std::string>& lines, const std::filesystem::path& expected)
{
    std::filesystem::path actual = expected;
    actual += ".actual";
    if (IsUpdating()) {
        std::filesystem::remove(actual);
        return WriteLines(expected, lines) ? std::string() : "cannot write " + expected.string();
    }
    std::vector<std::string> golden;
    std::ostringstream why;
    if (!ReadLines(expected, golden)) {
        why << "no golden file " << expected.string();
    } else if (golden != lines) {
        size_t i = 0;
        while (i < golden.size() && i < lines.size() && golden[i] == lines[i])
            ++i;
        why << expected.filename().string() << " differs at line " << i + 1 << ": expected \""
            << (i < golden.size() ? golden[i] : "<end>") << "\", got \"" << (i < lines.size() ? lines[i] : "<end>")
            << "\"";
    } else {
        std::filesystem::remove(actual);
        return {};
    }
    WriteLines(actual, lines);
    why << " (actual lines in " << actual.string() << "; TARVOCK_E2E_UPDATE=1 rewrites the golden file)";
    return why.str();
}

} // namespace kit
