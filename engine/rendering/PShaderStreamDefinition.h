#pragma once

#include <cstdint>

#include "engine/core/base/PString.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/rendering/PShaderParameterCaptureBufferLocationSize.h"
#include "engine/rendering/PShaderParameterType.h"

namespace Quelm::PRendering {

// One vertex input of a shader: the semantic that feeds it, its name (and the name's hash, compared first), its
// type, its index among inputs of the same semantic, and where its stream record lies in the light-frequency
// capture buffer.
class PShaderStreamDefinition : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderStreamDefinition>;
    static void registerMembers(PClassDescriptor& d);

    PShaderStreamDefinition() = default;
    PShaderStreamDefinition(const PShaderStreamDefinition& other) : PBase() { *this = other; }
    // Every field, with a copy of the name's own (a name that cannot be copied is left empty).
    PShaderStreamDefinition& operator=(const PShaderStreamDefinition& other);

    PGeometry::PRenderDataType* m_renderType = nullptr; // never owned
    PString m_name;
    PShaderParameterCaptureBufferLocationSize m_bufferLoc;
    uint16_t m_nameHash = 0;
    uint8_t m_dataType = kNoDataType;
    uint8_t m_index = 0;
};

} // namespace Quelm::PRendering
