/*
 * Checks the lookup of value converters by source and target type, and the values the converters
 * give back. A value travels as raw bytes in a 16-byte PQWord, so one table can hold integer,
 * real, bool and 128-bit cases. Each test registers the types first, because it finds them by
 * name, and so can run without the other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <cstring>

#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/cluster/PTypeConverters.h"

using namespace Quelm;
using namespace Quelm::PSerialization::PBinary;

namespace {

struct Conversion {
    const char* from;
    const char* to;
    PQWord source; // the source value's bytes, little-endian
    PQWord expected;
};

// The low half comes first, so bits(0, 0xFF) is a number whose low 64 bits are zero.
PQWord bits(uint64_t low, uint64_t high = 0) { return {low, high}; }
template <typename T>
PQWord of(T v)
{
    // Zeroed first, so that the bytes above a narrow value have a known content; v may be at most
    // 16 bytes wide.
    PQWord q{0, 0};
    std::memcpy(&q, &v, sizeof v);
    return q;
}

} // namespace

TEST(TypeConverters, EveryOrderedPairOfTheTwelveBasicTypesIsRegistered)
{
    runStaticRegistrations();
    registerBasicTypes();
    const char* names[] = {"bool", "PChar", "PUInt8", "PInt16", "PUInt16", "PInt32", "PUInt32", "PUInt64", "PInt64",
                           "float", "double", "PUInt128"};
    for (const char* a : names)
        for (const char* b : names)
            EXPECT_NE(findTypeConverter(PType::findType(a), PType::findType(b)), nullptr) << a << " -> " << b;
    // 12 sources times 12 targets, a type paired with itself included.
    EXPECT_EQ(getTypeConverterCount(), 144u);
    clearTypeConverters();
    EXPECT_EQ(getTypeConverterCount(), 0u);
    // The table is empty here, so this lookup has to fill it before it can answer.
    EXPECT_NE(findTypeConverter(PType::findType("float"), PType::findType("double")), nullptr) << "filled again";
}

TEST(TypeConverters, ValueRules)
{
    runStaticRegistrations();
    registerBasicTypes();
    // 128-bit sources count by their low half: bits(0, 0xFF) gives bool 0, and a low half of all
    // ones gives the double -1. Going the other way, -1 sets the low half and leaves the high half
    // 0. 70000 is 0x11170, which PInt16 cuts to 0x1170, or 4464.
    const Conversion table[] = {
        {"PInt16", "PInt32", of<int16_t>(-5), of<int32_t>(-5)},
        {"PUInt16", "PInt32", of<uint16_t>(0xFFFB), of<int32_t>(0xFFFB)},
        {"double", "PInt32", of<double>(3.9), of<int32_t>(3)},
        {"float", "PUInt128", of<float>(-1.5f), bits(~0ull, 0)},
        {"PUInt128", "bool", bits(0, 0xFF), of<uint8_t>(0)},
        {"PUInt128", "bool", bits(2, 0), of<uint8_t>(1)},
        {"bool", "bool", of<uint8_t>(7), of<uint8_t>(1)},
        {"bool", "PInt32", of<uint8_t>(200), of<int32_t>(200)},
        {"PInt32", "PUInt8", of<int32_t>(0x1234), of<uint8_t>(0x34)},
        {"PInt32", "PUInt128", of<int32_t>(-1), bits(~0ull, 0)},
        {"PUInt32", "double", of<uint32_t>(0xFFFFFFFF), of<double>(4294967295.0)},
        {"PUInt128", "double", bits(~0ull, 5), of<double>(-1.0)},
        {"double", "PUInt32", of<double>(4294967295.0), of<uint32_t>(0xFFFFFFFF)},
        {"double", "PInt16", of<double>(70000.0), of<int16_t>(int16_t(70000 & 0xFFFF))},
        {"float", "bool", of<float>(-0.0f), of<uint8_t>(0)},
        {"PInt64", "float", of<int64_t>(-3), of<float>(-3.0f)},
        {"PChar", "PUInt64", of<char>(char(-2)), of<uint64_t>(~1ull)},
        // A real out of range (a damaged file) truncates as the machine does, never undefined.
        {"float", "PInt32", of<float>(7.6e31f), of<int32_t>(INT32_MIN)},
        {"double", "PUInt32", of<double>(1e30), of<uint32_t>(0)},
        {"double", "PInt64", of<double>(std::nan("")), of<int64_t>(INT64_MIN)},
    };
    for (const Conversion& c : table) {
        PValueConverter convert = findTypeConverter(PType::findType(c.from), PType::findType(c.to));
        ASSERT_NE(convert, nullptr);
        PQWord out{0, 0};
        convert(&c.source, &out);
        // Compares as many bytes as the target type has. Being bytewise, it would also tell -0.0
        // from 0.0.
        EXPECT_EQ(std::memcmp(&out, &c.expected, PType::findType(c.to)->getSize()), 0) << c.from << " -> " << c.to;
    }
}
