#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/rendering/PParameterBufferBase.h"
#include "engine/rendering/PShaderParameterDefinition.h"

namespace Quelm {
class PInstanceList;
}

namespace Quelm::PRendering {

class PEffectVariant;

// A material's parameter values: this header, then the values in the same block, each at its definition's offset
// from the header's first byte. The definitions are a view of the variant's tweakable ones, never owned.
class PParameterBuffer : public PParameterBufferBase {
public:
    class PDescriptor;
    using PReflectedParent = PParameterBufferBase;
    static void registerMembers(PClassDescriptor& d);

    // The header for the variant; the values behind it are the caller's.
    explicit PParameterBuffer(PEffectVariant* effectVariant);
    PParameterBuffer(const PParameterBuffer&) = delete;
    PParameterBuffer& operator=(const PParameterBuffer&) = delete;

    // Where values may start: writing inside the header would overwrite the variant and the definitions view.
    static constexpr uint32_t kHeaderSize = 32;

    // As the base's setters, refusing (3) values that start inside the header.
    PResult setParameter(const PShaderParameterDefinition* definition, const void* value)
    {
        return setParameterFrom(definition, value, kHeaderSize);
    }
    PResult setTextureParameter(const PShaderParameterDefinition* definition,
                                const PShaderParameterCaptureBufferTextureBase* record)
    {
        return setTextureParameterFrom(definition, record, kHeaderSize);
    }

    // The fix-up of a loaded list: each buffer's definitions view takes its variant's count, not owned. 6 (with a
    // message) for a buffer whose size word claims more bytes than its list holds, or fewer than the header but
    // not 0. A buffer without a variant gets no definitions.
    static PResult attachDefinitions(PInstanceList* instances);
    static PResult fixupLoadedInstances(PInstanceList* instances) { return attachDefinitions(instances); }
    // Describes the values behind the header to the visitor, by element type and count.
    static void visitChildren(PParameterBuffer* buffer, PIChildClassVisitor& visitor);

    PEffectVariant* m_effectVariant;
    PArray<PShaderParameterDefinition> m_tweakableShaderParameterDefinitions;
};

static_assert(sizeof(PParameterBuffer) == PParameterBuffer::kHeaderSize);

// A header class without a default constructor, whose children are the buffer's values.
class PParameterBuffer::PDescriptor : public PClassDescriptorWithoutDefaultConstructor<PParameterBuffer> {
public:
    PDescriptor(const char* name, uint32_t size, uint32_t alignment, PClassDescriptor* parent, int32_t offsetFromParent)
        : PClassDescriptorWithoutDefaultConstructor<PParameterBuffer>(name, size, alignment, parent, offsetFromParent)
    {
        m_flags |= PCLASS_HEADER;
    }
    void visitChildClasses(PBase* object, PIChildClassVisitor& visitor) override
    {
        visitChildren(static_cast<PParameterBuffer*>(object), visitor);
    }
};

} // namespace Quelm::PRendering
