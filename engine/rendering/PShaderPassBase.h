#pragma once

#include "engine/core/base/PArray.h"
#include "engine/rendering/PShaderParameterCaptureBufferLocation.h"

namespace Quelm::PRendering {

class PShaderVertexProgram;
class PShaderFragmentProgram;
class PShaderGeometryProgram;
class PShaderComputeProgram;

// The platform-independent part of a pass: its programs (the cluster's; null: none) and, per vertex input of the
// vertex program in stream order, where its stream record lies in the light-frequency capture buffer.
class PShaderPassBase : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderPassBase>;
    static void registerMembers(PClassDescriptor& d);

    PShaderPassBase() = default;
    PShaderPassBase(const PShaderPassBase& other) : PBase() { copyFrom(other); }
    PShaderPassBase& operator=(const PShaderPassBase& other)
    {
        copyFrom(other);
        return *this;
    }

    // The program pointers and an owned copy of the stream locations; 13 when those could not be allocated,
    // which are then empty.
    PResult copyFrom(const PShaderPassBase& other);

    PShaderVertexProgram* m_vertexProgram = nullptr;
    PShaderFragmentProgram* m_fragmentProgram = nullptr;
    PShaderGeometryProgram* m_geometryProgram = nullptr; // never bound here
    PShaderComputeProgram* m_computeProgram = nullptr;   // never bound here
    PArray<PShaderParameterCaptureBufferLocation> m_streamLocations;
};

} // namespace Quelm::PRendering
