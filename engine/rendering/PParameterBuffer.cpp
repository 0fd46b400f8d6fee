/*
 * Sets up the header of a material's value block and describes the values behind it to reflection.
 * The constructor borrows the variant's definitions; for a loaded buffer, attachDefinitions checks
 * the size word and restores that borrowed view. visitChildren walks the view and reports each
 * value's place, element type and count, so it relies on the view's count being right. Parameter
 * kinds that hold capture records are looked up first, and the data type code matters only for the
 * rest.
 */
#include "engine/rendering/PParameterBuffer.h"

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PShaderParameterCaptureBufferRWStructuredBuffer.h"
#include "engine/rendering/PShaderParameterCaptureBufferSampler.h"
#include "engine/rendering/PShaderParameterCaptureBufferStructuredBuffer.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture3D.h"
#include "engine/rendering/PShaderParameterCaptureBufferTextureCubeMap.h"

namespace Quelm::PRendering {

namespace {

// The record class of a capture-record parameter kind; null for the other kinds.
PClassDescriptor* recordClassOf(uint32_t parameterType)
{
    // These kinds hold a whole capture record, which visitChildren describes as one object; null
    // sends the value on to elementTypeOf.
    switch (parameterType) {
    case 66:
        return getTypeDescriptor<PShaderParameterCaptureBufferTexture2D>();
    case 67:
        return getTypeDescriptor<PShaderParameterCaptureBufferTexture3D>();
    case 68:
        return getTypeDescriptor<PShaderParameterCaptureBufferTextureCubeMap>();
    case 71:
        return getTypeDescriptor<PShaderParameterCaptureBufferSampler>();
    case 72:
        return getTypeDescriptor<PShaderParameterCaptureBufferStructuredBuffer>();
    case 73:
        return getTypeDescriptor<PShaderParameterCaptureBufferRWStructuredBuffer>();
    default:
        return nullptr;
    }
}

// Element type and count of a data type; null for an unknown code.
PType* elementTypeOf(uint32_t dataType, uint32_t* count)
{
    // The low two bits are the lane count less one, the rest pick the element type: code 6 gives 2
    // + 1 = 3 lanes and 6 & ~3 = 4, so three uint16_t.
    const uint32_t lanes = (dataType & 3) + 1;
    *count = lanes;
    switch (dataType & ~3u) {
    case 0:
        return getTypeDescriptor<float>();
    case 4:
    case 12:
    case 40:
        return getTypeDescriptor<uint16_t>();
    case 8:
        return getTypeDescriptor<uint32_t>();
    case 16:
        return getTypeDescriptor<uint8_t>();
    case 28:
        return getTypeDescriptor<int32_t>();
    case 32:
        return getTypeDescriptor<int16_t>();
    default:
        break;
    }
    *count = 1;
    // These codes carry no lane count in their low bits and are matched whole: 49 masks to 48,
    // finds no case above, and ends as 16 floats instead of two lanes.
    switch (dataType) {
    case 36:
        return getTypeDescriptor<char>();
    case 48:
        *count = 12;
        return getTypeDescriptor<float>();
    case 49:
        *count = 16;
        return getTypeDescriptor<float>();
    case 50:
        return getTypeDescriptor<uint32_t>();
    default:
        return nullptr;
    }
}

} // namespace

PParameterBuffer::PParameterBuffer(PEffectVariant* effectVariant) : m_effectVariant(effectVariant)
{
    // Without a variant the size is 0, so the setters refuse values as out of range.
    m_parameterBufferSize = effectVariant ? effectVariant->m_tweakableParameterBufferSize : 0;
    if (effectVariant)
        m_tweakableShaderParameterDefinitions.setExternal(
            effectVariant->m_tweakableShaderParameterDefinitions.data(),
            effectVariant->m_tweakableShaderParameterDefinitions.getCount());
}

PResult PParameterBuffer::attachDefinitions(PInstanceList* instances)
{
    if (!instances)
        return PRESULT_NULL_POINTER;
    // A header list holds its one buffer and the bytes behind it; writes and the draw's copy go up to the size word.
    const uint64_t available = uint64_t(instances->getClassSize()) * instances->getCapacity() + instances->m_extraBytes;
    return forEachInstance(instances, [&](PBase* object) -> PResult {
        auto* buffer = static_cast<PParameterBuffer*>(object);
        // A size word inside the header (0 is a buffer without values) would give the draw's copy a header of
        // stale bytes, and with it a definitions view of them.
        const uint32_t size = buffer->m_parameterBufferSize;
        if (size > available || (size != 0 && size < kHeaderSize)) {
            ttyPrintf(PTTY_WARNING,
                      "Parameter buffer of %u bytes is damaged: its list holds %llu bytes, its header %u\n", size,
                      static_cast<unsigned long long>(available), kHeaderSize);
            return PRESULT_CORRUPT_DATA;
        }
        const uint32_t count =
            buffer->m_effectVariant ? buffer->m_effectVariant->m_tweakableShaderParameterDefinitions.getCount() : 0;
        // The data pointer stays as loaded and just the count is rewritten. The kArrayNotOwned bit
        // shares the count word and marks the definitions as belonging to the variant, not to this
        // array.
        buffer->m_tweakableShaderParameterDefinitions.setStorage(
            buffer->m_tweakableShaderParameterDefinitions.data(), count | kArrayNotOwned);
        return PRESULT_OK;
    });
}

void PParameterBuffer::visitChildren(PParameterBuffer* buffer, PIChildClassVisitor& visitor)
{
    // Values own nothing.
    if (!buffer || visitor.isDeleting())
        return;
    const PArray<PShaderParameterDefinition>& definitions = buffer->m_tweakableShaderParameterDefinitions;
    // Definitions as the visitor's other layout gives them, taken in this build's record layout.
    const PShaderParameterDefinition* counterpart = nullptr;
    // The other layout's definitions are used when their class is unknown or passes as
    // PShaderParameterDefinition; otherwise the source is the destination itself.
    if (definitions.data()) {
        PClassDescriptor* counterpartClass = nullptr;
        const void* other = visitor.findCounterpart(definitions.data(), &counterpartClass);
        if (other && (!counterpartClass || counterpartClass->isTypeOf(*getTypeDescriptor<PShaderParameterDefinition>())))
            counterpart = static_cast<const PShaderParameterDefinition*>(other);
    }
    uint8_t* start = reinterpret_cast<uint8_t*>(buffer);
    for (uint32_t i = 0; i < definitions.getCount(); ++i) {
        const PShaderParameterDefinition& definition = definitions[i];
        const uint32_t offset = valueOffset(definition);
        // Summed in 64 bits so that a huge offset cannot wrap round and pass. In a 64-byte buffer,
        // offset 48 with 16 bytes ends at 64 and fits; with 17 bytes the visitor gets a null
        // destination.
        const uint64_t end = uint64_t(offset) + valueSize(definition);
        uint8_t* destination = offset >= kHeaderSize && end <= buffer->m_parameterBufferSize ? start + offset : nullptr;
        // Definitions are paired by index, so both lists must hold the same parameters in the same
        // order; only the offsets may differ.
        const uint8_t* source = counterpart ? start + valueOffset(counterpart[i]) : destination;
        if (PClassDescriptor* recordClass = recordClassOf(definition.m_parameterType)) {
            visitor.visitConverted(destination, 1, recordClass, 0, source);
            continue;
        }
        uint32_t count = 0;
        PType* elementType = elementTypeOf(definition.m_dataType, &count);
        if (!elementType) {
            ttyPrintf(PTTY_WARNING, "Unknown parameter type and element count for %s\n",
                      definition.m_name.c_str() ? definition.m_name.c_str() : "");
            continue;
        }
        // A length of 0 means a plain value and leaves the count alone; three lanes in an array of
        // 4 give 12 elements.
        if (definition.m_arrayElementCount)
            count *= definition.m_arrayElementCount;
        visitor.visitConverted(destination, count, elementType, 0, source);
    }
}

void PParameterBuffer::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PShaderParameterDefinition>>("PArray<PShaderParameterDefinition>");
    addMember<&PParameterBuffer::m_effectVariant>(d, "m_effectVariant");
    addMember<&PParameterBuffer::m_tweakableShaderParameterDefinitions>(d, "m_tweakableShaderParameterDefinitions");
}

} // namespace Quelm::PRendering
