#pragma once

#include "engine/gl/PShaderPassStateGL.h"
#include "engine/rendering/PShaderPassBase.h"
#include "engine/rendering/PShaderPassParameterLocationTypes.h"

namespace Quelm::PRendering {

// The GL half of a pass: its render state and the location tables of its programs' parameters, non-texture and
// texture ones of each program. The pass does not own its programs. The render thread's pass operations (binding
// programs, render state, parameters, textures and streams) work on these.
class PShaderPassGL : public PShaderPassBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderPassGL>;
    using PReflectedParent = PShaderPassBase;
    static void registerMembers(PClassDescriptor& d);

    PShaderPassGL() = default;
    PShaderPassGL(const PShaderPassGL& other) : PShaderPassBase() { copyFrom(other); }
    PShaderPassGL& operator=(const PShaderPassGL& other)
    {
        copyFrom(other);
        return *this;
    }
    // The members' destructors free the location entries, then the stream locations, each only when owned.

    // Member by member, every array into storage of its own (location arrays of a cluster included); 13 when one
    // could not be allocated, which is then left empty.
    PResult copyFrom(const PShaderPassGL& other);

    PShaderPassStateGL m_state;
    PShaderPassParameterLocationTypes m_vertexParameterLocation;
    PShaderPassParameterLocationTypes m_fragmentParameterLocation;
    PShaderPassParameterLocationTypes m_vertexTexParameterLocation;
    PShaderPassParameterLocationTypes m_fragmentTexParameterLocation;
};

} // namespace Quelm::PRendering
