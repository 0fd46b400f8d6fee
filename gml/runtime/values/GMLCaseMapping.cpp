/*
 * Expands a compact list of runs into two parallel tables at compile time, then maps single code
 * units through them at run time. BuildTables walks the runs in order, so entry k of one table and
 * entry k of the other form a pair, and static assertions hold the pair count and the order of the
 * lower-case table. Both mapping functions share one scan, MapThrough, and differ in which table
 * they search and which they answer from. The tables are constant, so no set-up call is needed.
 */
#include "gml/runtime/values/GMLCaseMapping.h"

#include <array>
#include <cstdint>

namespace gml {

namespace {

// The pairs as runs of lower-case code units (first to last, every step-th one) and what to add to each for its
// upper-case partner. The runs follow each other in ascending order.
struct CaseRun {
    char16_t first;
    char16_t last;
    // 2 where the two cases alternate: 0x0101 to 0x012F by 2 with toUpper -1 pairs 0x0101 with
    // 0x0100 and 0x0103 with 0x0102.
    int step;
    int toUpper;
};

// A new run has to fit the ascending order and raise kCaseAlphabetLength by its number of pairs,
// or an assertion below stops the build.
constexpr CaseRun kCaseRuns[] = {
    {0x0061, 0x007A, 1, -32}, {0x00E0, 0x00F6, 1, -32}, {0x00F8, 0x00FE, 1, -32},
    {0x00FF, 0x00FF, 1, 121}, {0x0101, 0x012F, 2, -1}, {0x0131, 0x0131, 1, -232},
    {0x0133, 0x0137, 2, -1}, {0x013A, 0x0148, 2, -1}, {0x014B, 0x0177, 2, -1},
    {0x017A, 0x017E, 2, -1}, {0x0183, 0x0185, 2, -1}, {0x0188, 0x0188, 1, -1},
    {0x018C, 0x018C, 1, -1}, {0x0192, 0x0192, 1, -1}, {0x0199, 0x0199, 1, -1},
    {0x01A1, 0x01A5, 2, -1}, {0x01A8, 0x01A8, 1, -1}, {0x01AD, 0x01AD, 1, -1},
    {0x01B0, 0x01B0, 1, -1}, {0x01B4, 0x01B6, 2, -1}, {0x01B9, 0x01B9, 1, -1},
    {0x01BD, 0x01BD, 1, -1}, {0x01C6, 0x01C6, 1, -2}, {0x01C9, 0x01C9, 1, -2},
    {0x01CC, 0x01CC, 1, -2}, {0x01CE, 0x01DC, 2, -1}, {0x01DF, 0x01EF, 2, -1},
    {0x01F3, 0x01F3, 1, -2}, {0x01F5, 0x01F5, 1, -1}, {0x01FB, 0x0217, 2, -1},
    {0x0253, 0x0253, 1, -210}, {0x0254, 0x0254, 1, -206}, {0x0257, 0x0257, 1, -205},
    {0x0258, 0x0259, 1, -202}, {0x025B, 0x025B, 1, -203}, {0x0260, 0x0260, 1, -205},
    {0x0263, 0x0263, 1, -207}, {0x0268, 0x0268, 1, -209}, {0x0269, 0x0269, 1, -211},
    {0x026F, 0x026F, 1, -211}, {0x0272, 0x0272, 1, -213}, {0x0275, 0x0275, 1, -214},
    {0x0283, 0x0283, 1, -218}, {0x0288, 0x0288, 1, -218}, {0x028A, 0x028B, 1, -217},
    {0x0292, 0x0292, 1, -219}, {0x03AC, 0x03AC, 1, -38}, {0x03AD, 0x03AF, 1, -37},
    {0x03B1, 0x03C1, 1, -32}, {0x03C3, 0x03CB, 1, -32}, {0x03CC, 0x03CC, 1, -64},
    {0x03CD, 0x03CE, 1, -63}, {0x03E3, 0x03EF, 2, -1}, {0x0430, 0x044F, 1, -32},
    {0x0451, 0x045C, 1, -80}, {0x045E, 0x045F, 1, -80}, {0x0461, 0x0481, 2, -1},
    {0x0491, 0x04BF, 2, -1}, {0x04C2, 0x04C4, 2, -1}, {0x04C8, 0x04C8, 1, -1},
    {0x04CC, 0x04CC, 1, -1}, {0x04D1, 0x04EB, 2, -1}, {0x04EF, 0x04F5, 2, -1},
    {0x04F9, 0x04F9, 1, -1}, {0x0561, 0x0586, 1, -48}, {0x10D0, 0x10F5, 1, -48},
    {0x1E01, 0x1E95, 2, -1}, {0x1EA1, 0x1EF9, 2, -1}, {0x1F00, 0x1F07, 1, 8},
    {0x1F10, 0x1F15, 1, 8}, {0x1F20, 0x1F27, 1, 8}, {0x1F30, 0x1F37, 1, 8},
    {0x1F40, 0x1F45, 1, 8}, {0x1F51, 0x1F57, 2, 8}, {0x1F60, 0x1F67, 1, 8},
    {0x1F80, 0x1F87, 1, 8}, {0x1F90, 0x1F97, 1, 8}, {0x1FA0, 0x1FA7, 1, 8},
    {0x1FB0, 0x1FB1, 1, 8}, {0x1FD0, 0x1FD1, 1, 8}, {0x1FE0, 0x1FE1, 1, 8},
    {0x24D0, 0x24E9, 1, -26}, {0xFF41, 0xFF5A, 1, -32},
};

struct CaseTables {
    std::array<char16_t, kCaseAlphabetLength + 1> lower{};
    std::array<char16_t, kCaseAlphabetLength + 1> upper{};
};

constexpr size_t CountPairs()
{
    size_t count = 0;
    // Both ends count, hence the + 1: 0x0101 to 0x012F by 2 is 46 / 2 + 1 = 24 pairs.
    for (const CaseRun& run : kCaseRuns)
        count += size_t((run.last - run.first) / run.step + 1);
    return count;
}
static_assert(CountPairs() == kCaseAlphabetLength, "the runs give every pair of the tables");

constexpr CaseTables BuildTables()
{
    CaseTables tables;
    size_t k = 0;
    for (const CaseRun& run : kCaseRuns) {
        for (int c = run.first; c <= run.last; c += run.step) {
            tables.lower[k] = char16_t(c);
            // 0x00FF + 121 gives 0x0178, and 0x0131 - 232 gives 0x0049, the same partner as 0x0069
            // has.
            tables.upper[k] = char16_t(c + run.toUpper);
            ++k;
        }
    }
    return tables; // the entries after the last pair stay 0: the terminators
}

constexpr CaseTables kTables = BuildTables();

template <size_t N>
constexpr bool Ascending(const std::array<char16_t, N>& table)
{
    // The bound leaves out the last entry, whose terminating 0 would fail the test; the strict
    // comparison also rules out duplicates.
    for (size_t k = 1; k + 1 < N; ++k) {
        if (!(table[k - 1] < table[k]))
            return false;
    }
    return true;
}
static_assert(Ascending(kTables.lower), "the lower-case table is in ascending order");

// The upper-case table is not sorted (0x00DE is followed by 0x0178 and then 0x0100), so a binary
// search could not replace this scan for both directions.
char16_t MapThrough(const char16_t* from, const char16_t* to, char16_t c)
{
    // A scan up to the terminator; texts are short and the first match decides (I comes down to i, not to
    // dotless i).
    for (size_t k = 0; from[k] != 0; ++k) {
        if (from[k] == c)
            return to[k];
    }
    return c;
}

} // namespace

// Constant-initialised: ready before any static initialiser could ask.
constinit const std::array<char16_t, kCaseAlphabetLength + 1> g_lowerCaseAlphabet = kTables.lower;
constinit const std::array<char16_t, kCaseAlphabetLength + 1> g_upperCaseAlphabet = kTables.upper;

char16_t ToUpperChar(char16_t c) { return MapThrough(g_lowerCaseAlphabet.data(), g_upperCaseAlphabet.data(), c); }
char16_t ToLowerChar(char16_t c) { return MapThrough(g_upperCaseAlphabet.data(), g_lowerCaseAlphabet.data(), c); }

} // namespace gml
