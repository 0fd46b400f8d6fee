// The packed fix-up decoder alone: a list size and a stream of group bytes, so that mutations reach every group
// kind, sub-kind and option bit at once instead of through a whole cluster file. Input: one byte choosing the
// table (0 pointers, 1 arrays, 2 pointer arrays), the list's object count (two bytes, little-endian), its record
// count (one byte), then the table's bytes. Records land in a buffer of exactly that count, so that a write past
// it is caught.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/cluster/PPackedFixups.h"

namespace {

// Damaged tables report every failure; the messages would only slow the fuzzer down.
class QuietCallback : public Quelm::PTTYCallback {
public:
    void print(int32_t, const char*) override {}
};

template <typename Record>
void checkRecords(const std::vector<Record>& records, uint32_t n)
{
    for (const Record& r : records) {
        if (r.m_object >= n) {
            std::fprintf(stderr, "fix-up decoder fuzz: object %u of a list of %u\n", r.m_object, n);
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Quelm;
    using namespace Quelm::PSerialization::PBinary;
    static QuietCallback quiet;
    static bool installed = (setTTYCallback(&quiet), true);
    (void)installed;
    if (size < 4 || size > 0x7FFFFFFF)
        return 0;
    const uint8_t table = data[0] % 3;
    PInstanceListHeader list;
    list.m_count = uint32_t(data[1]) | uint32_t(data[2]) << 8;
    const uint32_t count = data[3];
    const uint8_t* bytes = data + 4;
    const uint32_t byteCount = uint32_t(size - 4);
    if (table == 0) {
        list.m_pointerFixupCount = count;
        std::vector<PPointerFixup> out(count);
        if (decodePointerFixups(bytes, byteCount, &list, 1, out.data(), count) == PRESULT_OK)
            checkRecords(out, list.m_count);
    } else {
        (table == 1 ? list.m_arrayFixupCount : list.m_pointerArrayFixupCount) = count;
        std::vector<PArrayFixup> out(count);
        if (decodeArrayFixups(bytes, byteCount, &list, 1, table == 1 ? PArrayTable::Arrays : PArrayTable::PointerArrays,
                              out.data(), count) == PRESULT_OK)
            checkRecords(out, list.m_count);
    }
    return 0;
}
