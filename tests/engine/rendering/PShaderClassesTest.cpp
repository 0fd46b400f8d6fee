/*
 * Exercises the engine's reflected shader classes in three ways: it compares registered members
 * and their flags with fixed tables, reads the default objects, and copies, grows, destroys and
 * writes real instances. The shared fixture prepares the rendering classes once for a suite and
 * ends each test with injected allocation failures switched off. Table-driven tests reach a class
 * through a function that returns its descriptor, so the lookup waits until the test body runs.
 * The copy tests build objects with recognisable values, copy them, and then tell owned storage
 * from shared storage by comparing addresses and by destroying the source.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/objects/PParameterLayoutPacker.h"
#include "engine/core/reflection/PClassDataMember.h"
#include "engine/core/reflection/PClassLayoutInterface.h"
#include "engine/rendering/PShader.h"
#include "engine/rendering/PShaderComputeProgram.h"
#include "engine/rendering/PShaderFragmentProgram.h"
#include "engine/rendering/PShaderGeometryProgram.h"
#include "engine/rendering/PShaderParameterCaptureBuffer.h"
#include "engine/rendering/PShaderParameterCaptureBufferRWStructuredBuffer.h"
#include "engine/rendering/PShaderParameterCaptureBufferSampler.h"
#include "engine/rendering/PShaderParameterCaptureBufferStream.h"
#include "engine/rendering/PShaderParameterCaptureBufferStructuredBuffer.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture3D.h"
#include "engine/rendering/PShaderParameterCaptureBufferTextureCubeMap.h"
#include "engine/rendering/PShaderPassParameterLocationTypesConstantBuffer.h"
#include "engine/rendering/PShaderVertexProgram.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// Suites derived from this fixture inherit the static set-up, and gtest runs it once for each of
// them. prepareRenderingClasses is therefore called several times in one process and has to cope
// with that.
class ShaderClasses : public ::testing::Test {
public:
    static void SetUpTestSuite() { prepareRenderingClasses(); }
    // An ASSERT can leave a test while a failure is still armed. Resetting to -1 here keeps that
    // failure from hitting an allocation in the next test.
    void TearDown() override { PMemoryBase::injectFailure(-1); }
};

// Follows the descriptor's own list from first() through next() until it yields null, so the names
// come out in list order. A class that registers nothing itself gives an empty vector.
std::vector<std::string> shaderMemberNames(const PClassDescriptor& descriptor)
{
    std::vector<std::string> names;
    for (const PClassMember* member = descriptor.getDataMembers().first(); member;
         member = descriptor.getDataMembers().next(member))
        names.push_back(member->m_name);
    return names;
}

// Callers get a reference, so an unknown name can't be reported as null. The exception ends only
// the running test, because gtest catches it and records a failure with the member's name in it.
const PClassDataMember& member(PClassDescriptor* descriptor, const char* name)
{
    const PClassDataMember* found = descriptor->findDataMember(name);
    if (!found)
        throw std::runtime_error(std::string("no member ") + name);
    return *found;
}

// The descriptor hands out the default object as a PBase, and objectFromReflected turns that into
// the T it belongs to. The result refers to the descriptor's own object and is no copy: a test
// that wrote to it would change what later tests read.
template <typename T>
T& defaultOf()
{
    PBase* object = getTypeDescriptor<T>()->getDefaultObject();
    if (!object)
        throw std::runtime_error("no default object");
    return *objectFromReflected<T>(object);
}

// One expected member list. The descriptor is stored as a function because gtest builds the table
// while it registers tests, which is before SetUpTestSuite has prepared the classes.
struct MemberTable {
    const char* m_name;
    PClassDescriptor* (*m_descriptor)();
    std::vector<std::string> m_members;
};

// Gives each class a plain function with the one signature that the tables store, so rows for
// different classes fit the same struct.
template <typename T>
PClassDescriptor* descriptorOf()
{
    return getTypeDescriptor<T>();
}

class ShaderMemberTables : public ShaderClasses, public ::testing::WithParamInterface<MemberTable> {};

// Whole vectors are compared, so a missing, an additional or a moved member fails the row. Adding
// a member to a class means adding its name here at the position where it is registered.
TEST_P(ShaderMemberTables, ListMembersInRegistrationOrder)
{
    PClassDescriptor* descriptor = GetParam().m_descriptor();
    // The walk below reads the list directly, so registration has to be forced first; otherwise
    // the result would depend on whether something else had already used the class.
    descriptor->ensureMembersRegistered();
    EXPECT_EQ(shaderMemberNames(*descriptor), GetParam().m_members);
}

// Rows hold what a class registers itself, without inherited members. Texture2DRecord, for
// example, expects only m_texture, although m_parameterType, listed under TextureRecordBase, can
// be read on such a record too. The first field becomes the test name through the lambda at the
// end, so it must be unique within the table and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Classes, ShaderMemberTables,
    ::testing::Values(
        MemberTable{"Source", descriptorOf<PShaderSource>, {"m_code", "m_entry", "m_compileOptions", "m_profile"}},
        MemberTable{"ProgramBase", descriptorOf<PShaderProgramBase>, {}},
        MemberTable{"VertexProgramGL", descriptorOf<PShaderVertexProgramGL>, {"m_binding", "m_source", "m_paramsAndStreams"}},
        MemberTable{"FragmentProgramGL", descriptorOf<PShaderFragmentProgramGL>, {"m_binding", "m_source", "m_paramsAndStreams"}},
        MemberTable{"VertexProgram", descriptorOf<PShaderVertexProgram>, {}},
        MemberTable{"GeometryProgram", descriptorOf<PShaderGeometryProgram>, {}},
        MemberTable{"ParameterDefinitionGL", descriptorOf<PShaderParameterDefinitionGL>,
                    {"m_arrayElementCount", "m_parameterType", "m_name"}},
        MemberTable{"ParamsAndStreamsGL", descriptorOf<PShaderProgramParamsAndStreamsGL>,
                    {"m_streamDefinitions", "m_parameterDefinitions"}},
        MemberTable{"CgParameterGL", descriptorOf<PCgParameterGL>, {"m_register", "m_elementCount", "m_shaderParameterType"}},
        MemberTable{"CgBindingGL", descriptorOf<PCgBindingGL>, {"m_streamsAndParameters"}},
        MemberTable{"CgBindingVpGL", descriptorOf<PCgBindingVpGL>, {}},
        MemberTable{"ParameterDefinition", descriptorOf<PShaderParameterDefinition>,
                    {"m_name", "m_parameterType", "m_dataType", "m_arrayElementCount", "m_bufferLoc",
                     "m_constantBufferLocation"}},
        MemberTable{"StreamDefinition", descriptorOf<PShaderStreamDefinition>,
                    {"m_name", "m_dataType", "m_renderType", "m_bufferLoc", "m_nameHash", "m_index"}},
        MemberTable{"Location", descriptorOf<PShaderParameterCaptureBufferLocation>, {"m_offset"}},
        MemberTable{"LocationSize", descriptorOf<PShaderParameterCaptureBufferLocationSize>, {"m_size"}},
        MemberTable{"LocationType", descriptorOf<PShaderParameterCaptureBufferLocationType>, {"m_type"}},
        MemberTable{"LocationTypeConstantBuffer", descriptorOf<PShaderParameterCaptureBufferLocationTypeConstantBuffer>,
                    {"m_constantBufferLocation", "m_size", "m_type"}},
        MemberTable{"TextureRecordBase", descriptorOf<PShaderParameterCaptureBufferTextureBase>,
                    {"m_parameterType", "m_samplerState", "m_textureBufferIndex"}},
        MemberTable{"Texture2DRecord", descriptorOf<PShaderParameterCaptureBufferTexture2D>, {"m_texture"}},
        MemberTable{"SamplerRecord", descriptorOf<PShaderParameterCaptureBufferSampler>, {"m_unusedPointer"}},
        MemberTable{"RWStructuredBufferRecord", descriptorOf<PShaderParameterCaptureBufferRWStructuredBuffer>,
                    {"m_rwStructuredBuffer"}},
        MemberTable{"StreamRecord", descriptorOf<PShaderParameterCaptureBufferStream>, {}},
        MemberTable{"Shader", descriptorOf<PShader>,
                    {"m_passes", "m_parameterDefinitionsForPasses", "m_streamDefinitionsForPasses",
                     "m_parameterBufferSize", "m_parameterBufferFrequenciesRequired"}},
        MemberTable{"PassBase", descriptorOf<PShaderPassBase>,
                    {"m_vertexProgram", "m_fragmentProgram", "m_geometryProgram", "m_computeProgram",
                     "m_streamLocations"}},
        MemberTable{"PassGL", descriptorOf<PShaderPassGL>,
                    {"m_state", "m_vertexParameterLocation", "m_fragmentParameterLocation",
                     "m_vertexTexParameterLocation", "m_fragmentTexParameterLocation"}},
        MemberTable{"Pass", descriptorOf<PShaderPass>, {}},
        MemberTable{"LocationTypesBase", descriptorOf<PShaderPassParameterLocationTypesBase>,
                    {"m_parameterStart", "m_parameterCount"}},
        MemberTable{"LocationTypes", descriptorOf<PShaderPassParameterLocationTypes>, {"m_parameterLocations"}},
        MemberTable{"LocationTypesConstantBuffer", descriptorOf<PShaderPassParameterLocationTypesConstantBuffer>,
                    {"m_parameterLocations"}}),
    [](const auto& info) { return std::string(info.param.m_name); });

// One expectation about a single member. A null m_typeName leaves the type unchecked; otherwise it
// is the name of the member's type, which may also be a plain class such as PString or the class a
// pointer refers to.
struct FlagCase {
    const char* m_name;
    PClassDescriptor* (*m_descriptor)();
    const char* m_member;
    uint32_t m_flags;
    const char* m_typeName; // the array class, or null
};

class ShaderMemberFlags : public ShaderClasses, public ::testing::WithParamInterface<FlagCase> {};

// The member is looked up by name after registration, so a renamed member ends the test through
// the exception in member() and not through a wrong flag value.
TEST_P(ShaderMemberFlags, CarryTheirFlagsAndArrayClasses)
{
    const FlagCase& c = GetParam();
    PClassDescriptor* descriptor = c.m_descriptor();
    descriptor->ensureMembersRegistered();
    const PClassDataMember& m = member(descriptor, c.m_member);
    // Only the low eight bits are compared. Bits above 0xFF may be set on a member without making
    // its row fail.
    EXPECT_EQ(m.m_flags & 0xFF, c.m_flags);
    // Rows for members such as m_profile carry null, and for those m_type is not touched at all.
    if (c.m_typeName) {
        EXPECT_STREQ(m.m_type->getName(), c.m_typeName);
    }
}

// The flags tell apart members whose type name is the same: m_code, a pointer to a string, is
// expected with 0x12, while m_name of a stream definition, a string held by value, is expected
// with 0x10. The two m_parameterLocations rows do the reverse: the same name and flags, but
// different element classes, so a mix-up of the two table classes shows in the type name.
INSTANTIATE_TEST_SUITE_P(
    Members, ShaderMemberFlags,
    ::testing::Values(
        FlagCase{"SourceCode", descriptorOf<PShaderSource>, "m_code", 0x12, "PString"},
        FlagCase{"SourceOptions", descriptorOf<PShaderSource>, "m_compileOptions", 0x10, "PArray<PString>"},
        FlagCase{"SourceProfile", descriptorOf<PShaderSource>, "m_profile", 0x10, nullptr},
        FlagCase{"PassVertexProgram", descriptorOf<PShaderPassBase>, "m_vertexProgram", 0x12, "PShaderVertexProgram"},
        FlagCase{"PassComputeProgram", descriptorOf<PShaderPassBase>, "m_computeProgram", 0x12, "PShaderComputeProgram"},
        FlagCase{"PassStreamLocations", descriptorOf<PShaderPassBase>, "m_streamLocations", 0x10,
                 "PArray<PShaderParameterCaptureBufferLocation>"},
        FlagCase{"LocationEntries", descriptorOf<PShaderPassParameterLocationTypes>, "m_parameterLocations", 0x10,
                 "PArray<PShaderParameterCaptureBufferLocationType>"},
        FlagCase{"ConstantBufferEntries", descriptorOf<PShaderPassParameterLocationTypesConstantBuffer>,
                 "m_parameterLocations", 0x10, "PArray<PShaderParameterCaptureBufferLocationTypeConstantBuffer>"},
        FlagCase{"LocationStarts", descriptorOf<PShaderPassParameterLocationTypesBase>, "m_parameterStart", 0x10, nullptr},
        FlagCase{"ShaderPasses", descriptorOf<PShader>, "m_passes", 0, "PArray<PShaderPass>"},
        FlagCase{"ShaderDefinitions", descriptorOf<PShader>, "m_parameterDefinitionsForPasses", 0,
                 "PArray<PShaderParameterDefinition>"},
        FlagCase{"ShaderStreams", descriptorOf<PShader>, "m_streamDefinitionsForPasses", 0,
                 "PArray<PShaderStreamDefinition>"},
        FlagCase{"DefinitionLocation", descriptorOf<PShaderParameterDefinition>, "m_bufferLoc", 0,
                 "PShaderParameterCaptureBufferLocationSize"},
        FlagCase{"StreamRenderType", descriptorOf<PShaderStreamDefinition>, "m_renderType", 0x12, "PRenderDataType"},
        FlagCase{"StreamName", descriptorOf<PShaderStreamDefinition>, "m_name", 0x10, "PString"},
        FlagCase{"RecordSampler", descriptorOf<PShaderParameterCaptureBufferTextureBase>, "m_samplerState", 0x12,
                 "PSamplerState"},
        FlagCase{"RecordKind", descriptorOf<PShaderParameterCaptureBufferTextureBase>, "m_parameterType", 0x10, nullptr},
        FlagCase{"Record3DTexture", descriptorOf<PShaderParameterCaptureBufferTexture3D>, "m_texture", 0x12, "PTexture3D"},
        FlagCase{"RecordCubeMap", descriptorOf<PShaderParameterCaptureBufferTextureCubeMap>, "m_texture", 0x12,
                 "PTextureCubeMap"},
        FlagCase{"RecordStructuredBuffer", descriptorOf<PShaderParameterCaptureBufferStructuredBuffer>,
                 "m_structuredBuffer", 0x12, "PStructuredBuffer"},
        FlagCase{"ProgramStreams", descriptorOf<PShaderProgramParamsAndStreamsGL>, "m_streamDefinitions", 0,
                 "PArray<PString>"},
        FlagCase{"ProgramParameters", descriptorOf<PShaderProgramParamsAndStreamsGL>, "m_parameterDefinitions", 0,
                 "PArray<PShaderParameterDefinitionGL>"},
        FlagCase{"BindingEntries", descriptorOf<PCgBindingGL>, "m_streamsAndParameters", 0, "PArray<PCgParameterGL>"},
        FlagCase{"VertexBinding", descriptorOf<PShaderVertexProgramGL>, "m_binding", 0, "PCgBindingVpGL"},
        FlagCase{"FragmentBinding", descriptorOf<PShaderFragmentProgramGL>, "m_binding", 0, "PCgBindingFpGL"}),
    [](const auto& info) { return std::string(info.param.m_name); });

// Reads defaults from the descriptors' default objects and not from fresh instances, so it covers
// the values that reflection itself works with. The code 52 is expected in a parameter definition,
// a stream definition and a location entry alike, so these three must change together.
TEST_F(ShaderClasses, DefaultObjectsHoldTheClassDefaults)
{
    const PShaderParameterDefinition& definition = defaultOf<PShaderParameterDefinition>();
    EXPECT_EQ(definition.m_parameterType, 70) << "unknown";
    EXPECT_EQ(definition.m_dataType, 52) << "no type";
    EXPECT_EQ(definition.m_arrayElementCount, 0);
    EXPECT_EQ(definition.m_bufferLoc.m_offset, 0);
    EXPECT_EQ(definition.m_bufferLoc.m_size, 0);
    EXPECT_EQ(defaultOf<PShaderStreamDefinition>().m_renderType, nullptr);
    EXPECT_EQ(defaultOf<PShaderStreamDefinition>().m_dataType, 52);
    EXPECT_EQ(defaultOf<PShaderParameterCaptureBufferLocationType>().m_type, 52);
    // A record carries its kind code from the start, without a caller filling it in. The packer
    // test below passes the same 66 to get the size of this very record class, so the two numbers
    // have to agree.
    EXPECT_EQ(defaultOf<PShaderParameterCaptureBufferTexture2D>().m_parameterType, 66u);
    EXPECT_EQ(defaultOf<PShaderParameterCaptureBufferRWStructuredBuffer>().m_parameterType, 73u);

    const PShader& shader = defaultOf<PShader>();
    // 15 has the four lowest bits set, so a shader that was never filled asks for each of them.
    // The tests below that set 9 use a different value on purpose, to see it survive a copy.
    EXPECT_EQ(shader.m_parameterBufferFrequenciesRequired, 15u) << "every frequency";
    EXPECT_EQ(shader.m_passes.getCount(), 0u);
    EXPECT_EQ(shader.m_parameterBufferSize, 0u);

    const PShaderVertexProgram& program = defaultOf<PShaderVertexProgram>();
    EXPECT_EQ(program.m_binding.m_cgProfile, 0x1801u);
    EXPECT_FALSE(program.m_binding.isBuilt());
    EXPECT_EQ(program.m_source.m_profile, 0u);
    EXPECT_EQ(defaultOf<PCgBindingFpGL>().m_cgProfile, 0x1801u);

    const PShaderPass& pass = defaultOf<PShaderPass>();
    EXPECT_EQ(pass.m_vertexProgram, nullptr);
    EXPECT_EQ(pass.m_state.m_importantState, 0u);
    EXPECT_EQ(pass.m_state.m_flags, 0x18Fu);
    EXPECT_EQ(pass.m_state.m_polygonModeMode, 2);
    EXPECT_EQ(pass.m_state.m_stencilStateBack.m_stencilOpZPass, 0x1E00);
    EXPECT_EQ(pass.m_state.m_stencilStateBack.m_stencilFuncMask, 0xFF);
    EXPECT_EQ(pass.m_fragmentTexParameterLocation.m_parameterCount[3], 0) << "a table neither loaded nor copied is empty";
}

// These classes have no default constructor, so the descriptor has to supply the code string
// itself, and it takes the default PString. The first part builds and destroys each class that
// way; the second takes the default string away and expects construction to be refused instead of
// producing an object with no code.
TEST_F(ShaderClasses, ProgramsAreBuiltOnTheDefaultStringAndRefusedWithoutIt)
{
    const PString* code = getDefaultCodeString();
    ASSERT_NE(code, nullptr);
    for (PClassDescriptor* descriptor :
         {descriptorOf<PShaderSource>(), descriptorOf<PShaderVertexProgram>(), descriptorOf<PShaderFragmentProgram>(),
          descriptorOf<PShaderGeometryProgram>(), descriptorOf<PShaderComputeProgram>()}) {
        SCOPED_TRACE(descriptor->getName());
        EXPECT_TRUE(descriptor->getFlags() & PCLASS_NO_DEFAULT_CONSTRUCTOR);
        // Raw storage shared by classes of different sizes. The size check comes before
        // construction and is an ASSERT, so a class that outgrows 512 bytes fails the test and
        // doesn't write past the array.
        alignas(16) uint8_t memory[512];
        ASSERT_LE(descriptor->m_size, sizeof memory);
        ASSERT_TRUE(descriptor->constructInPlace(memory));
        // constructInPlace takes the start of the memory, but destructInPlace wants the reflected
        // part of the object, which need not lie at the same address. reflectedFromStart converts
        // the one into the other.
        descriptor->destructInPlace(descriptor->reflectedFromStart(memory));
    }
    alignas(16) uint8_t memory[sizeof(PShaderFragmentProgram)];
    ASSERT_TRUE(descriptorOf<PShaderFragmentProgram>()->constructInPlace(memory));
    auto* program = reinterpret_cast<PShaderFragmentProgram*>(memory);
    EXPECT_EQ(program->m_source.m_code, code) << "the code string is the default one";
    EXPECT_EQ(program->m_binding.m_cgProfile, 0x1801u);
    // An object built in raw memory isn't destroyed at the end of the scope, so the destructor is
    // called by hand, before the same memory is offered for construction again.
    program->~PShaderFragmentProgram();

    PClassDescriptor* strings = getTypeDescriptor<PString>();
    // The descriptor of PString is shared by the whole process, so its buffer is remembered here
    // and put back at the end. The checks in between are EXPECTs, which don't return early; an
    // ASSERT there could skip the restoring line.
    uint8_t* image = strings->getDefaultBuffer();
    strings->setDefaultBuffer(nullptr);
    strings->setDefaultObject(nullptr);
    EXPECT_FALSE(descriptorOf<PShaderVertexProgram>()->constructInPlace(memory));
    EXPECT_FALSE(descriptorOf<PShaderSource>()->constructInPlace(memory));
    strings->setDefaultBuffer(image);
}

// getText gives null both for a string that was never set and for a missing string, so a caller
// needs one null check for either case. The source only points at its code string, which is why
// both strings are declared before it and outlive it.
TEST_F(ShaderClasses, SourceWithoutTextHasNothingToBuild)
{
    PString empty, text("void main() {}");
    PShaderSource source(text);
    EXPECT_STREQ(source.getText(), "void main() {}");
    source.m_code = &empty;
    EXPECT_EQ(source.getText(), nullptr);
    source.m_code = nullptr;
    EXPECT_EQ(source.getText(), nullptr) << "a null code pointer is never read";
}

// ---- Capture buffers.

std::vector<uint8_t> captureBuffer(uint32_t size)
{
    // The buffer starts with its own size in four bytes, and that word is what a write is checked
    // against, as no size is passed along. Eight more bytes of 0xEE follow the stated size to show
    // an overrun: captureBuffer(16) gives 24 bytes, namely 4 for the size word, 12 for values and
    // 8 as guard.
    std::vector<uint8_t> buffer(size + 8, 0xEE);
    std::memcpy(buffer.data(), &size, 4);
    return buffer;
}

// The size word of a location holds two numbers: the low 13 bits are the value size and the top 3
// the light slot. 0x2010 thus splits into 0x10, or 16 bytes, and 0x2000 >> 13, which is slot 1.
// Code that used the word unmasked would try to copy 8208 bytes.
TEST_F(ShaderClasses, SizeWordCarriesTheLightSlotInItsTopBits)
{
    PShaderParameterDefinition definition;
    definition.m_parameterType = toCode(PShaderParameterType::lightColor);
    definition.m_bufferLoc.m_offset = 8;
    definition.m_bufferLoc.m_size = 0x2010;
    EXPECT_EQ(definition.getFrequency(), kFrequencyLight);
    EXPECT_EQ(definition.m_bufferLoc.getValueSize(), 16u);
    EXPECT_EQ(definition.m_bufferLoc.getLightSlot(), 1u);

    std::vector<uint8_t> buffer = captureBuffer(24);
    const uint8_t value[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ASSERT_EQ(writeCaptureBufferValue(buffer.data(), definition, value), PRESULT_OK);
    EXPECT_EQ(std::memcmp(buffer.data() + 8, value, 16), 0) << "16 bytes, the slot bits masked off";
    // Offset 8 plus 16 bytes ends at 24, the stated size, so byte 24 is the first guard byte and
    // must be untouched.
    EXPECT_EQ(buffer[24], 0xEE);
}

// One write into a 16-byte buffer. m_size is the raw size word with any slot bits still in it, and
// m_type decides whether those bits count as a light slot.
struct WriteCase {
    const char* m_name;
    uint8_t m_type;
    uint16_t m_offset;
    uint16_t m_size;
    PResult m_result;
};

class CaptureBufferWrite : public ShaderClasses, public ::testing::WithParamInterface<WriteCase> {};

// A refused write must leave the buffer as it was, so the whole of it, size word and guard bytes
// included, is compared with a copy taken before the call.
TEST_P(CaptureBufferWrite, WritesOnlyValuesInsideTheBuffer)
{
    const WriteCase& c = GetParam();
    PShaderParameterDefinition definition;
    definition.m_parameterType = c.m_type;
    definition.m_bufferLoc.m_offset = c.m_offset;
    definition.m_bufferLoc.m_size = c.m_size;
    std::vector<uint8_t> buffer = captureBuffer(16);
    const std::vector<uint8_t> before = buffer;
    // Only eight bytes are spelled out and the rest are zero. That is enough, as no row has a
    // masked size above 8.
    const uint8_t value[16] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    EXPECT_EQ(writeCaptureBufferValue(buffer.data(), definition, value), c.m_result);
    if (c.m_result != PRESULT_OK) {
        EXPECT_EQ(buffer, before) << "nothing written";
        return;
    }
    // The mask strips the slot bits in the same way as the write does: 0xE004 & 0x1FFF is 4, so
    // four bytes are compared.
    EXPECT_EQ(std::memcmp(buffer.data() + c.m_offset, value, c.m_size & 0x1FFF), 0);
}

// Valid bytes run from offset 4 up to the size of 16. Offset 2 would overwrite the size word, 12 +
// 8 = 20 passes the end, and 8 + 8 = 16 just fits. The top bits matter only for type 192, the
// light colour: 0x6004 names slot 3 and is accepted, 0xA004 names slot 5 and is refused, while
// 0xE004 holds 7 there and still passes with type 64.
INSTANTIATE_TEST_SUITE_P(
    Values, CaptureBufferWrite,
    ::testing::Values(WriteCase{"InsideTheSizeWord", 64, 2, 4, PRESULT_OUT_OF_RANGE},
                      WriteCase{"EndingPastTheSize", 64, 12, 8, PRESULT_OUT_OF_RANGE},
                      WriteCase{"EndingAtTheSize", 64, 8, 8, PRESULT_OK},
                      WriteCase{"RightAfterTheSizeWord", 128, 4, 4, PRESULT_OK},
                      WriteCase{"SlotBitsOfAnotherFrequencyIgnored", 64, 4, 0xE004, PRESULT_OK},
                      WriteCase{"LightSlotThree", 192, 4, 0x6004, PRESULT_OK},
                      WriteCase{"LightSlotFiveRefused", 192, 4, 0xA004, PRESULT_OUT_OF_RANGE}),
    [](const auto& info) { return std::string(info.param.m_name); });

// The expected numbers come from sizeof and alignof, because the records contain pointers and so
// differ between 32-bit and 64-bit builds. With 8-byte pointers the stream record is 2 * 8 + 8 =
// 24 bytes; padding or a new member would break that last check.
TEST_F(ShaderClasses, PackerMeasuresCaptureRecordsAtThisBuildsSize)
{
    const PClassLayoutInterface& layout = *PClassLayoutInterface::getInstance();
    PParameterLayoutItem item{};
    ASSERT_EQ(measureParameter(66, 52, 0, layout, &item), PRESULT_OK);
    EXPECT_EQ(item.m_size, sizeof(PShaderParameterCaptureBufferTexture2D));
    EXPECT_EQ(item.m_alignment, alignof(PShaderParameterCaptureBufferTexture2D));
    EXPECT_EQ(sizeof(PShaderParameterCaptureBufferStream), 2 * sizeof(void*) + 8) << "block, stream, slot";
}

// ---- Shaders and passes.

TEST_F(ShaderClasses, FindStreamDefinitionMatchesTheRenderType)
{
    // Each type has a part: position sits at index 0 and must be skipped, colour appears twice so
    // that index 1 proves the first match wins, and unused appears in no definition. They are
    // declared before the shader, which keeps bare pointers to them.
    PGeometry::PRenderDataType position("ShaderTestPosition", false), colour("ShaderTestColour", false),
        unused("ShaderTestUnused", false);
    PShader shader;
    ASSERT_EQ(shader.m_streamDefinitionsForPasses.resize(3), PRESULT_OK);
    shader.m_streamDefinitionsForPasses[0].m_renderType = &position;
    shader.m_streamDefinitionsForPasses[1].m_renderType = &colour;
    shader.m_streamDefinitionsForPasses[2].m_renderType = &colour;
    EXPECT_EQ(shader.findStreamDefinition(&colour), &shader.m_streamDefinitionsForPasses[1]) << "the first match";
    EXPECT_EQ(shader.findStreamDefinition(&unused), nullptr);
    EXPECT_EQ(shader.findStreamDefinition(nullptr), nullptr);
    // With the type at index 0 cleared, a plain pointer comparison would now match null with null.
    // The lookup therefore has to turn null away before it compares.
    shader.m_streamDefinitionsForPasses[0].m_renderType = nullptr;
    EXPECT_EQ(shader.findStreamDefinition(nullptr), nullptr) << "null finds nothing, also beside a definition without type";
}

PShaderParameterCaptureBufferLocationType locationType(uint16_t offset, uint8_t type)
{
    PShaderParameterCaptureBufferLocationType location;
    location.m_offset = offset;
    location.m_type = type;
    return location;
}

// setExternal lends the stack arrays to the pass without giving them away. copyFrom must then
// allocate storage of its own for the copy, or the copy would depend on arrays whose lifetime it
// doesn't control. State and the start and count tables are part of the pass itself and are
// expected to arrive with the same values.
TEST_F(ShaderClasses, PassCopyOwnsCopiesOfLentLocationArrays)
{
    PShaderParameterCaptureBufferLocation streams[2];
    streams[1].m_offset = 40;
    PShaderParameterCaptureBufferLocationType locations[3] = {locationType(8, 3), locationType(24, 11), locationType(4, 1)};
    PShaderPass pass;
    pass.m_streamLocations.setExternal(streams, 2);
    pass.m_fragmentParameterLocation.m_parameterLocations.setExternal(locations, 3);
    // Start 2 with count 1 selects just the last of the three lent locations, so the range stays
    // inside the array.
    pass.m_fragmentParameterLocation.m_parameterStart[1] = 2;
    pass.m_fragmentParameterLocation.m_parameterCount[1] = 1;
    pass.m_state.m_importantState = 0x41;

    PShaderPass copy;
    ASSERT_EQ(copy.copyFrom(pass), PRESULT_OK);
    EXPECT_TRUE(copy.m_streamLocations.isOwned());
    EXPECT_NE(copy.m_streamLocations.data(), streams);
    ASSERT_EQ(copy.m_streamLocations.getCount(), 2u);
    EXPECT_EQ(copy.m_streamLocations[1].m_offset, 40);
    const PArray<PShaderParameterCaptureBufferLocationType>& copied = copy.m_fragmentParameterLocation.m_parameterLocations;
    EXPECT_TRUE(copied.isOwned());
    EXPECT_NE(copied.data(), locations);
    ASSERT_EQ(copied.getCount(), 3u);
    EXPECT_EQ(copied[1].m_offset, 24);
    EXPECT_EQ(copied[1].m_type, 11);
    EXPECT_EQ(copy.m_fragmentParameterLocation.m_parameterStart[1], 2);
    EXPECT_EQ(copy.m_fragmentParameterLocation.m_parameterCount[1], 1);
    EXPECT_EQ(copy.m_state.m_importantState, 0x41u);
}

// A shader with a pass whose tables hold something, definitions and streams.
void fillShader(PShader& shader, PShaderVertexProgram* program)
{
    // The ASSERT macros return from the function they stand in, which must be void. A failure here
    // leaves only this helper, and the calling test goes on with a partly filled shader.
    shader.m_parameterBufferFrequenciesRequired = 9;
    shader.m_parameterBufferSize = 64;
    ASSERT_EQ(shader.m_passes.resize(2), PRESULT_OK);
    // Pass 0 stays as constructed and only pass 1 is filled, so a copy has to deal with empty
    // tables beside filled ones. The program is stored as a bare pointer and may be null.
    shader.m_passes[1].m_vertexProgram = program;
    ASSERT_EQ(shader.m_passes[1].m_streamLocations.resize(1), PRESULT_OK);
    shader.m_passes[1].m_streamLocations[0].m_offset = 16;
    ASSERT_EQ(shader.m_passes[1].m_vertexParameterLocation.m_parameterLocations.resize(2), PRESULT_OK);
    ASSERT_EQ(shader.m_parameterDefinitionsForPasses.resize(1), PRESULT_OK);
    ASSERT_EQ(shader.m_parameterDefinitionsForPasses[0].m_name.set("lightColor"), PRESULT_OK);
    ASSERT_EQ(shader.m_streamDefinitionsForPasses.resize(1), PRESULT_OK);
    ASSERT_EQ(shader.m_streamDefinitionsForPasses[0].m_name.set("position"), PRESULT_OK);
}

// The source lives on the heap so that it can be deleted before the contents are checked. A table
// still shared with it would then be read after it was freed, which a memory checker reports even
// if the old values happen to be there.
TEST_F(ShaderClasses, ShaderCopyIsDeepAndOutlivesItsSource)
{
    PString code("void main() {}");
    PShaderVertexProgram program(code);
    PShader* source = new PShader;
    fillShader(*source, &program);
    PShader copy(*source);
    // Addresses are compared while both shaders exist; after the delete the source's pointers
    // could no longer be read.
    EXPECT_NE(copy.m_passes.data(), source->m_passes.data());
    EXPECT_NE(copy.m_passes[1].m_streamLocations.data(), source->m_passes[1].m_streamLocations.data());
    EXPECT_NE(copy.m_parameterDefinitionsForPasses[0].m_name.c_str(), source->m_parameterDefinitionsForPasses[0].m_name.c_str());
    delete source;

    EXPECT_EQ(copy.m_parameterBufferFrequenciesRequired, 9u);
    EXPECT_EQ(copy.m_parameterBufferSize, 64u);
    ASSERT_EQ(copy.m_passes.getCount(), 2u);
    EXPECT_EQ(copy.m_passes[1].m_vertexProgram, &program) << "programs are pointed at, not copied";
    EXPECT_EQ(copy.m_passes[1].m_streamLocations[0].m_offset, 16);
    EXPECT_EQ(copy.m_passes[1].m_vertexParameterLocation.m_parameterLocations.getCount(), 2u);
    EXPECT_STREQ(copy.m_parameterDefinitionsForPasses[0].m_name.c_str(), "lightColor");
    EXPECT_STREQ(copy.m_streamDefinitionsForPasses[0].m_name.c_str(), "position");
}

// Repeats the copy with the failure one allocation further on each time, until a run gets through
// without meeting it. It calls copyFrom and not the copy constructor because only copyFrom returns
// a result. The source is filled before the first failure is armed, so its own allocations aren't
// counted.
TEST_F(ShaderClasses, ShaderCopyWithoutMemoryKeepsNoCountWithoutStorage)
{
    PShader source;
    fillShader(source, nullptr);
    // Each allocation of the copy fails in turn; whatever failed is empty, and the copy says so.
    for (int32_t failAt = 0;; ++failAt) {
        SCOPED_TRACE("allocation " + std::to_string(failAt));
        PShader copy;
        PMemoryBase::injectFailure(failAt);
        const PResult result = copy.copyFrom(source);
        // Switched off before anything is checked: in the run that succeeds the failure was never
        // used up and would otherwise hit a later allocation.
        PMemoryBase::injectFailure(-1);
        // Count and storage must be empty together. A table with a count but a null pointer would
        // send the next loop over it, or its destructor, through null.
        for (const PShaderPass& pass : copy.m_passes) {
            EXPECT_EQ(pass.m_streamLocations.getCount() == 0, pass.m_streamLocations.data() == nullptr);
            EXPECT_EQ(pass.m_vertexParameterLocation.m_parameterLocations.getCount() == 0,
                      pass.m_vertexParameterLocation.m_parameterLocations.data() == nullptr);
        }
        EXPECT_EQ(copy.m_parameterDefinitionsForPasses.getCount() == 0, copy.m_parameterDefinitionsForPasses.data() == nullptr);
        if (result == PRESULT_OK) {
            // The run that succeeds has failAt equal to the number of allocations the copy made,
            // because each smaller value made one fail. Above 3 means at least four, which shows
            // that the loop reached the nested tables too.
            EXPECT_GT(failAt, 3) << "the copy allocates more than this";
            EXPECT_EQ(copy.m_streamDefinitionsForPasses.getCount(), 1u);
            break;
        }
        EXPECT_EQ(result, PRESULT_OUT_OF_MEMORY);
        EXPECT_LT(failAt, 20) << "every allocation failed once";
    }
}

// The lent arrays are declared outside the inner block and the objects that borrow them inside it,
// so the borrowers are destroyed first. Their destructors must neither free this storage nor
// destroy the elements in it. names[1] shows the second part: its text is allocated by the string
// itself and would be gone if the table had destroyed its elements.
TEST_F(ShaderClasses, DestructionLeavesClusterStorageAlone)
{
    PShaderPass lentPasses[1];
    PShaderParameterCaptureBufferLocation lentStreams[1];
    lentStreams[0].m_offset = 12;
    PShaderParameterDefinition lentDefinitions[1];
    PString names[2];
    ASSERT_EQ(names[1].set("uv"), PRESULT_OK);
    PCgParameterGL lentEntries[2];
    lentEntries[1].m_register = 5;
    {
        PShader shader;
        shader.m_passes.setExternal(lentPasses, 1);
        shader.m_parameterDefinitionsForPasses.setExternal(lentDefinitions, 1);
        PShaderPass pass;
        pass.m_streamLocations.setExternal(lentStreams, 1);
        PString code;
        PShaderVertexProgram program(code);
        program.m_paramsAndStreams.m_streamDefinitions.setExternal(names, 2);
        program.m_binding.m_streamsAndParameters.setExternal(lentEntries, 2);
    } // freeing any of these would be caught by the sanitizer build
    EXPECT_EQ(lentStreams[0].m_offset, 12);
    EXPECT_STREQ(names[1].c_str(), "uv");
    EXPECT_EQ(lentEntries[1].m_register, 5u);
}

// A copied program shares the code string by address, gets its own entry name, options and tables,
// and starts with an unbuilt binding. Sharing the compiled program would leave two objects
// responsible for one.
TEST_F(ShaderClasses, ProgramCopyTakesTablesButNotTheCompiledProgram)
{
    PString code("void main() {}");
    PShaderFragmentProgram program(code);
    ASSERT_EQ(program.m_source.m_entry.set("main"), PRESULT_OK);
    ASSERT_EQ(program.m_source.m_compileOptions.allocateElements(1), PRESULT_OK);
    ASSERT_EQ(program.m_source.m_compileOptions[0].set("-DLIGHTS=2"), PRESULT_OK);
    // The same 7000 goes into the source's profile and, further down, into the binding's. The
    // first is a setting and must be copied; the second belongs to the compiled program and must
    // be back at its default, 0x1801, in the copy.
    program.m_source.m_profile = 7000;
    ASSERT_EQ(program.m_paramsAndStreams.m_parameterDefinitions.resize(1), PRESULT_OK);
    ASSERT_EQ(program.m_paramsAndStreams.m_parameterDefinitions[0].m_name.set("tint"), PRESULT_OK);
    program.m_paramsAndStreams.m_parameterDefinitions[0].m_parameterType = 65;
    ASSERT_EQ(program.m_binding.m_streamsAndParameters.resize(1), PRESULT_OK);
    program.m_binding.m_cgProfile = 7000;

    PShaderFragmentProgram copy(program);
    EXPECT_EQ(copy.m_source.m_code, &code);
    EXPECT_STREQ(copy.m_source.m_entry.c_str(), "main");
    EXPECT_NE(copy.m_source.m_entry.c_str(), program.m_source.m_entry.c_str());
    ASSERT_EQ(copy.m_source.m_compileOptions.getCount(), 1u);
    EXPECT_STREQ(copy.m_source.m_compileOptions[0].c_str(), "-DLIGHTS=2");
    EXPECT_EQ(copy.m_source.m_profile, 7000u);
    ASSERT_EQ(copy.m_paramsAndStreams.m_parameterDefinitions.getCount(), 1u);
    EXPECT_STREQ(copy.m_paramsAndStreams.m_parameterDefinitions[0].m_name.c_str(), "tint");
    EXPECT_EQ(copy.m_paramsAndStreams.m_parameterDefinitions[0].m_parameterType, 65);
    EXPECT_EQ(copy.m_binding.m_streamsAndParameters.getCount(), 1u);
    EXPECT_FALSE(copy.m_binding.isBuilt());
    EXPECT_EQ(copy.m_binding.m_cgProfile, 0x1801u) << "the copy builds its own program";
}

// Growing an array must keep the existing elements and give the added ones their class defaults,
// not leftover memory. The entries hold plain numbers, while the definitions also own a string, so
// the second half shows that "tint" survives the move to larger storage.
TEST_F(ShaderClasses, GrowingReflectedArraysDefaultsTheNewElements)
{
    PArray<PCgParameterGL> entries;
    ASSERT_EQ(entries.resize(1), PRESULT_OK);
    entries[0].m_shaderParameterType = 70;
    ASSERT_EQ(entries.resize(2), PRESULT_OK);
    EXPECT_EQ(entries[0].m_shaderParameterType, 70);
    EXPECT_EQ(entries[1].m_shaderParameterType, 0);

    PArray<PShaderParameterDefinitionGL> definitions;
    ASSERT_EQ(definitions.resize(1), PRESULT_OK);
    ASSERT_EQ(definitions[0].m_name.set("tint"), PRESULT_OK);
    ASSERT_EQ(definitions.resize(2), PRESULT_OK);
    EXPECT_STREQ(definitions[0].m_name.c_str(), "tint");
    // The default here is 0, unlike the 70 that the defaults test expects for
    // PShaderParameterDefinition, a different class with a member of the same name.
    EXPECT_EQ(definitions[1].m_parameterType, 0);
    EXPECT_EQ(definitions[1].m_name.c_str(), nullptr);

    // 0 makes the very next allocation fail. resize has to report it and leave the count at 2, so
    // that the array still describes the storage it really has.
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(definitions.resize(3), PRESULT_OUT_OF_MEMORY);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(definitions.getCount(), 2u) << "unchanged";
}

} // namespace
