#include <gtest/gtest.h>

#include <vector>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/objects/PParameterLayoutPacker.h"

using namespace Quelm;

namespace {

// The fields of a shader parameter definition that the packer reads and writes.
struct Definition {
    uint16_t m_arrayElementCount = 0;
    uint8_t m_parameterType = 0;
    uint8_t m_dataType = 52;
    struct {
        uint16_t m_offset = 0xFFFF;
        uint16_t m_size = 0;
    } m_bufferLoc;
};

Definition value(uint8_t dataType, uint16_t arrayCount = 0)
{
    Definition d;
    d.m_dataType = dataType;
    d.m_arrayElementCount = arrayCount;
    return d;
}

// A stand-in record class for the texture kinds, 24 bytes aligned to 8.
struct alignas(8) PTestTextureRecord {
    uint8_t m_bytes[24];
};
void registerTextureRecord()
{
    static PType record("PShaderParameterCaptureBufferTexture2D", sizeof(PTestTextureRecord), alignof(PTestTextureRecord));
    PType::registerType(&record);
}

PClassLayoutInterface& layout() { return *PClassLayoutInterface::getInstance(); }

} // namespace

TEST(ParameterLayoutPacker, GapBeforeAnAlignedMatrixIsFilledBySmallerParameters)
{
    // A 64-byte matrix, a 12-byte vector and a 4-byte scalar from offset 8.
    Definition defs[] = {value(49), value(2), value(0)};
    uint32_t end = 0;
    ASSERT_EQ(packParameterLayout(8, defs, 3, &end, layout()), PRESULT_OK);
    EXPECT_EQ(defs[0].m_bufferLoc.m_offset, 16) << "the matrix aligns to 16";
    EXPECT_EQ(defs[1].m_bufferLoc.m_offset, 80);
    EXPECT_EQ(defs[2].m_bufferLoc.m_offset, 8) << "the scalar fills the gap before the matrix";
    EXPECT_EQ(end, 92u);
    EXPECT_EQ(defs[0].m_bufferLoc.m_size, 64);
    EXPECT_EQ(defs[1].m_bufferLoc.m_size, 12);
    EXPECT_EQ(defs[2].m_bufferLoc.m_size, 4);
}

TEST(ParameterLayoutPacker, EqualSizesArePlacedHigherIndexFirst)
{
    Definition defs[] = {value(0), value(0)};
    uint32_t end = 0;
    ASSERT_EQ(packParameterLayout(0, defs, 2, &end, layout()), PRESULT_OK);
    EXPECT_EQ(defs[1].m_bufferLoc.m_offset, 0);
    EXPECT_EQ(defs[0].m_bufferLoc.m_offset, 4);
    EXPECT_EQ(end, 8u);
}

TEST(ParameterLayoutPacker, SizesAlignmentsArraysAndFlagsOfTheSizeWord)
{
    // An unknown type code is zero-sized with alignment 1; an array of three 6-byte values is 18 bytes aligned to 2;
    // the flags in the top 3 bits of the size word stay.
    Definition defs[] = {value(51), value(6, 3), value(16)};
    defs[1].m_bufferLoc.m_size = 0x6000;
    uint32_t end = 0;
    ASSERT_EQ(packParameterLayout(1, defs, 3, &end, layout()), PRESULT_OK);
    EXPECT_EQ(defs[1].m_bufferLoc.m_offset, 2) << "aligned to 2 after the 1-byte value fills byte 1";
    EXPECT_EQ(defs[1].m_bufferLoc.m_size, 0x6000 | 18);
    EXPECT_EQ(defs[2].m_bufferLoc.m_offset, 1);
    EXPECT_EQ(defs[0].m_bufferLoc.m_size, 0);
    EXPECT_EQ(end, 20u);
}

TEST(ParameterLayoutPacker, TextureKindsTakeTheirRecordClassFromTheLayout)
{
    registerTextureRecord();
    Definition defs[] = {value(0), value(0)};
    defs[1].m_parameterType = 17;
    uint32_t end = 0;
    ASSERT_EQ(packParameterLayout(4, defs, 2, &end, layout()), PRESULT_OK);
    EXPECT_EQ(defs[1].m_bufferLoc.m_offset, 8) << "24-byte record aligned to 8, the scalar fills 4..8";
    EXPECT_EQ(defs[1].m_bufferLoc.m_size, 24);
    EXPECT_EQ(defs[0].m_bufferLoc.m_offset, 4);
    EXPECT_EQ(end, 32u);

    defs[1].m_parameterType = 67; // the 3D record class is not registered here
    EXPECT_EQ(packParameterLayout(4, defs, 2, &end, layout()), PRESULT_NOT_FOUND);
}

TEST(ParameterLayoutPacker, Failures)
{
    uint32_t end = 77;
    EXPECT_EQ(packParameterLayout<Definition>(0, nullptr, 1, &end, layout()), PRESULT_NULL_POINTER);
    EXPECT_EQ(packParameterLayout<Definition>(12, nullptr, 0, &end, layout()), PRESULT_OK);
    EXPECT_EQ(end, 12u);

    Definition defs[] = {value(0)};
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(packParameterLayout(0, defs, 1, &end, layout()), PRESULT_OUT_OF_MEMORY);
    PMemoryBase::injectFailure(-1);

    // 64 bytes x 200 does not fit the 13-bit size; a layout past 64 KiB does not fit the 16-bit offsets.
    Definition big[] = {value(49, 200)};
    EXPECT_EQ(packParameterLayout(0, big, 1, &end, layout()), PRESULT_OUT_OF_RANGE);
    EXPECT_EQ(big[0].m_bufferLoc.m_offset, 0xFFFF) << "nothing written";
    Definition far[] = {value(49, 100)};
    EXPECT_EQ(packParameterLayout(0xF000, far, 1, &end, layout()), PRESULT_OUT_OF_RANGE);
}
