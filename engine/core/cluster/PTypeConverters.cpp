/*
 * Converts member values between their file layout and their runtime layout, over runs of objects.
 * A registry holds a conversion function for each ordered pair of basic types, sorted by
 * descriptor address and filled on the first lookup. The member converters at the end take
 * offsets, sizes and element count from geometryOf, which picks the source side by direction. Two
 * of them move raw bytes, while typeConverter calls the function stored in the member for each
 * element.
 */
#include "engine/core/cluster/PTypeConverters.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <tuple>
#include <utility>
#include <type_traits>

#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/cluster/PLoadedNamespace.h"
#include "engine/core/base/PNumbers.h"

namespace Quelm::PSerialization::PBinary {

namespace {

// The twelve basic types in registry order, as C++ types; PQWord stands for "PUInt128".
template <typename T>
T load(const void* p)
{
    // Copying the bytes keeps the access valid when the address is not aligned for T.
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}
template <typename T>
void store(void* p, T v)
{
    std::memcpy(p, &v, sizeof(T));
}

template <typename T>
constexpr bool kIsFloat = std::is_floating_point_v<T>;
template <typename T>
constexpr bool kIsWide = std::is_same_v<T, PQWord>;

// Conversion to bool tests the whole value instead of narrowing it, so the integer 256 gives true
// although its low byte is 0. NaN counts as non-zero, -0.0 as zero.
template <typename S>
bool isNonZero(const void* p)
{
    if constexpr (kIsWide<S>)
        return load<PQWord>(p).m_low != 0; // the low 64 bits only
    else if constexpr (std::is_same_v<S, bool>)
        return load<uint8_t>(p) != 0;
    else
        return load<S>(p) != S(0);
}

// The source value as a signed or unsigned 64-bit integer (integers and bool) or a double (floating types).
template <typename S>
int64_t asInteger(const void* p)
{
    // A stored byte other than 0 or 1 is no valid bool, so it is read as a number: 2 becomes the
    // integer 2.
    if constexpr (std::is_same_v<S, bool>)
        return load<uint8_t>(p); // the stored byte as unsigned
    else if constexpr (kIsWide<S>)
        return int64_t(load<PQWord>(p).m_low);
    else
        return int64_t(load<S>(p)); // sign or zero extension by the source's signedness
}

template <typename S, typename D>
void convertValue(const void* source, void* destination)
{
    // Comes before the same-type case so that bool to bool is normalised as well: a stored 2 is
    // written as 1.
    if constexpr (std::is_same_v<D, bool>) {
        store<uint8_t>(destination, isNonZero<S>(source) ? 1 : 0);
    } else if constexpr (std::is_same_v<S, D> && !kIsFloat<S>) {
        std::memmove(destination, source, sizeof(S));
    } else if constexpr (kIsFloat<S>) {
        double v = double(load<S>(source));
        if constexpr (kIsFloat<D>) {
            store<D>(destination, D(v));
        } else if constexpr (sizeof(D) <= 2) {
            // For example, 70000.0 stored as int16_t keeps the low 16 bits of 70000, which is
            // 4464.
            store<D>(destination, D(truncateToInt32(v))); // low bytes of a 32-bit truncation
        } else if constexpr (std::is_same_v<D, int32_t>) {
            store<D>(destination, truncateToInt32(v));
        } else if constexpr (std::is_same_v<D, uint32_t>) {
            // Going through 64 bits preserves values above the int32_t range, such as
            // 3000000000.0.
            store<D>(destination, uint32_t(truncateToInt64(v))); // low 32 bits of a 64-bit truncation
        } else if constexpr (kIsWide<D>) {
            store<PQWord>(destination, PQWord{uint64_t(truncateToInt64(v)), 0});
        } else {
            store<D>(destination, D(truncateToInt64(v)));
        }
    } else {
        int64_t v = asInteger<S>(source);
        if constexpr (kIsFloat<D>) {
            // A uint64_t of 2^63 or more is negative in v; without the cast back, all ones would
            // become -1.0.
            if constexpr (std::is_same_v<S, uint32_t> || std::is_same_v<S, uint64_t>)
                store<D>(destination, D(uint64_t(v)));
            else
                store<D>(destination, D(v));
        } else if constexpr (kIsWide<D>) {
            store<PQWord>(destination, PQWord{uint64_t(v), 0}); // high half 0 even for negative values
        } else {
            // Narrowing cuts high bytes and widening keeps the extension made by asInteger:
            // int32_t -1 becomes 65535 as uint16_t and stays -1 as int64_t.
            store<D>(destination, D(v)); // low-order bytes
        }
    }
}

using Types = std::tuple<bool, char, uint8_t, int16_t, uint16_t, int32_t, uint32_t, uint64_t, int64_t, float, double,
                         PQWord>;
constexpr uint32_t kTypeCount = std::tuple_size_v<Types>;

template <size_t I>
PType* typeAt()
{
    using T = std::tuple_element_t<I, Types>;
    // On some platforms uint64_t is unsigned long, a distinct type from unsigned long long of
    // equal width, so the descriptor is always requested by the long long spelling.
    if constexpr (std::is_same_v<T, uint64_t>)
        return getTypeDescriptor<unsigned long long>();
    else if constexpr (std::is_same_v<T, int64_t>)
        return getTypeDescriptor<long long>();
    else
        return getTypeDescriptor<T>();
}

// The pair is ordered: converting int32_t to float and float to int32_t are separate entries.
struct Entry {
    const PType* m_source;
    const PType* m_target;
    PValueConverter m_converter;
};

// The registry: sorted by the pair of addresses.
struct Registry {
    // Sized exactly for 12 by 12 pairs, 144 entries. addOne does not check the room, so the table
    // may be filled only while m_count is 0.
    Entry m_entries[kTypeCount * kTypeCount];
    uint32_t m_count = 0;
};
Registry& registry()
{
    static Registry r;
    return r;
}

template <size_t S, size_t D>
void addOne(Registry& r)
{
    using ST = std::tuple_element_t<S, Types>;
    using DT = std::tuple_element_t<D, Types>;
    r.m_entries[r.m_count++] = {typeAt<S>(), typeAt<D>(), &convertValue<ST, DT>};
}
template <size_t S, size_t... D>
void addRow(Registry& r, std::index_sequence<D...>)
{
    (addOne<S, D>(r), ...);
}
// Expands at compile time into one row per source type, each with one entry per target type.
template <size_t... S>
void addAll(Registry& r, std::index_sequence<S...>)
{
    (addRow<S>(r, std::make_index_sequence<kTypeCount>()), ...);
}

// Orders by source, then by target. std::less gives a total order even for pointers to unrelated
// objects, which the built-in operator does not promise.
bool less(const Entry& a, const PType* s, const PType* t)
{
    return a.m_source != s ? std::less<const PType*>()(a.m_source, s) : std::less<const PType*>()(a.m_target, t);
}

} // namespace

void registerTypeConverters()
{
    Registry& r = registry();
    // Makes repeated calls harmless; a second fill would write past the array.
    if (r.m_count)
        return;
    addAll(r, std::make_index_sequence<kTypeCount>());
    // The order follows descriptor addresses, so it may differ from run to run and nothing should
    // depend on an entry's index.
    std::sort(r.m_entries, r.m_entries + r.m_count,
              [](const Entry& a, const Entry& b) { return less(a, b.m_source, b.m_target); });
}

// Only the count is reset; the next lookup fills and sorts the table again.
void clearTypeConverters() { registry().m_count = 0; }

uint32_t getTypeConverterCount() { return registry().m_count; }

// Fills the registry when it is empty, so callers need not register first. A pair outside the
// basic types gives null.
PValueConverter findTypeConverter(const PType* source, const PType* target)
{
    registerTypeConverters();
    Registry& r = registry();
    Entry* end = r.m_entries + r.m_count;
    Entry* it = std::lower_bound(r.m_entries, end, source,
                                       [target](const Entry& e, const PType* s) { return less(e, s, target); });
    // lower_bound stops at the first entry not less than the pair, which may be a different pair
    // or the end.
    return it != end && it->m_source == source && it->m_target == target ? it->m_converter : nullptr;
}

namespace {

struct Geometry {
    uint32_t m_sourceOffset, m_destinationOffset, m_sourceSize, m_destinationSize, m_count;
};

Geometry geometryOf(const PLoadedMember& m, const PConversionParameters& p)
{
    uint32_t fileOffset = m.m_record->m_offset;
    uint32_t runOffset = m.m_runtime->m_offset;
    uint32_t fileSize = m.m_record->m_elementSize;
    uint32_t runSize = m.runtimeElementSize();
    // The shorter array decides: 4 stored elements and 3 at runtime convert 3, and in the reverse
    // case the extra destination elements stay untouched.
    uint32_t count = std::min(m.storedElementCount(), m.runtimeElementCount());
    if (p.m_fileToRuntime)
        return {fileOffset, runOffset, fileSize, runSize, count};
    return {runOffset, fileOffset, runSize, fileSize, count};
}

} // namespace

void copyMemberConverter(const uint8_t* source, uint8_t* destination, const PConversionParameters& p,
                         const PLoadedMember& member)
{
    Geometry g = geometryOf(member, p);
    // The file's element size serves both directions, so this fits only members whose elements
    // have the same size on both sides.
    uint32_t bytes = member.m_record->m_elementSize * g.m_count;
    for (uint32_t i = 0; i < p.m_count; ++i)
        std::memmove(destination + size_t(i) * p.m_destinationStride + g.m_destinationOffset,
                     source + size_t(i) * p.m_sourceStride + g.m_sourceOffset, bytes);
}

// Moves one byte per object, whatever the member's element size or count.
void copyByteConverter(const uint8_t* source, uint8_t* destination, const PConversionParameters& p,
                       const PLoadedMember& member)
{
    Geometry g = geometryOf(member, p);
    for (uint32_t i = 0; i < p.m_count; ++i)
        destination[size_t(i) * p.m_destinationStride + g.m_destinationOffset] =
            source[size_t(i) * p.m_sourceStride + g.m_sourceOffset];
}

void typeConverter(const uint8_t* source, uint8_t* destination, const PConversionParameters& p,
                   const PLoadedMember& member)
{
    Geometry g = geometryOf(member, p);
    PValueConverter convert = member.m_valueConverter;
    // Without a converter the destination member keeps its present contents.
    if (!convert)
        return;
    PType* from = p.m_fileToRuntime ? member.m_fileType : member.m_runtime->m_type;
    PType* to = p.m_fileToRuntime ? member.m_runtime->m_type : member.m_fileType;
    // A value in the other byte order is converted from its swapped bytes and goes back swapped as its new type.
    alignas(16) uint8_t value[16], converted[16];
    const bool swapped = p.m_fileByteOrder && from && to;
    // Swapped values pass through the 16-byte buffers, so a member with a larger type is left
    // unconverted.
    if (swapped && (from->getSize() > sizeof value || to->getSize() > sizeof converted))
        return;
    for (uint32_t i = 0; i < p.m_count; ++i)
        for (uint32_t e = 0; e < g.m_count; ++e) {
            // Object stride, member offset and element size add up: with 32, 8 and 4, element 1 of
            // object 2 lies at 64 + 8 + 4 = 76. The size_t casts keep long runs from wrapping at
            // 32 bits.
            const uint8_t* in = source + size_t(i) * p.m_sourceStride + g.m_sourceOffset + size_t(e) * g.m_sourceSize;
            uint8_t* out = destination + size_t(i) * p.m_destinationStride + g.m_destinationOffset +
                           size_t(e) * g.m_destinationSize;
            if (!swapped) {
                convert(in, out);
                continue;
            }
            // Swapping happens in a local copy, so the source object is not altered.
            std::memcpy(value, in, from->getSize());
            from->endianSwap(value, true);
            convert(value, converted);
            to->endianSwap(converted, false);
            std::memcpy(out, converted, to->getSize());
        }
}

} // namespace Quelm::PSerialization::PBinary
