#pragma once

#include <cstdint>

namespace Quelm {
class PType;
}

namespace Quelm::PSerialization::PBinary {

struct PLoadedMember;

// {object count, source stride, destination stride, direction, byte order}: a converter handles one member of
// `count` objects, stepping by the strides. With the file's byte order both sides hold their members in the
// other byte order (the loader swaps the run-time objects afterwards).
struct PConversionParameters {
    uint32_t m_count;
    uint32_t m_sourceStride;
    uint32_t m_destinationStride;
    bool m_fileToRuntime;
    bool m_fileByteOrder = false;
};

// Reads the member at its stored offset and writes it at its run-time offset (or the reverse).
using PMemberConverter = void (*)(const uint8_t* source, uint8_t* destination, const PConversionParameters& parameters,
                                  const PLoadedMember& member);

// Converts one value between two basic types (the value rules of the 144 registered pairs).
using PValueConverter = void (*)(const void* source, void* destination);

// The registry of basic-type conversions, keyed by (source type, target type). Filled on the first look-up, or
// eagerly by registerTypeConverters at engine start-up; emptied when serialization shuts down.
PValueConverter findTypeConverter(const PType* source, const PType* target);
void registerTypeConverters();
void clearTypeConverters();
uint32_t getTypeConverterCount();

// Copies the stored element size times the element count (the smaller count of a fixed array).
void copyMemberConverter(const uint8_t* source, uint8_t* destination, const PConversionParameters& parameters,
                         const PLoadedMember& member);
void copyByteConverter(const uint8_t* source, uint8_t* destination, const PConversionParameters& parameters,
                       const PLoadedMember& member);
// Element by element through the member's value converter.
void typeConverter(const uint8_t* source, uint8_t* destination, const PConversionParameters& parameters,
                   const PLoadedMember& member);

} // namespace Quelm::PSerialization::PBinary
