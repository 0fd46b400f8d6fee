#pragma once

#include "engine/gl/PShaderPassStateGL.h"
#include "engine/rendering/PShaderPassBase.h"
#include "engine/rendering/PShaderPassParameterLocationTypes.h"

namespace Quelm::PRendering {

struct PDrawContext;
struct PRenderCommand;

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

    // The render thread's operations on a pass; each returns 0. Ranges are this pass's; the bindings are the
    // context's. A location run past its table or past the binding's entries is not walked (one level-1 message
    // per pass).
    // Builds (on first use) and binds the vertex then the fragment program, and records them in the context.
    PResult bindPrograms(PDrawContext& context);
    PResult unbindPrograms(PDrawContext& context);
    PResult applyRenderState(PDrawContext& context);
    PResult setParameters(PDrawContext& context, const PRenderCommand& draw, uint32_t frequency);
    PResult setTextureParameters(PDrawContext& context, const PRenderCommand& draw, uint32_t frequency);
    PResult disableTextureParameters(PDrawContext& context, const PRenderCommand& draw, uint32_t frequency);
    PResult bindStreams(PDrawContext& context, const PRenderCommand& draw);
    PResult unbindStreams(PDrawContext& context, const PRenderCommand& draw);
    // After the last draw of a range: textures of frequencies 0, 1 and 3 and the streams off, then the programs.
    void unbind(PDrawContext& context, const PRenderCommand& draw);

    PShaderPassStateGL m_state;
    PShaderPassParameterLocationTypes m_vertexParameterLocation;
    PShaderPassParameterLocationTypes m_fragmentParameterLocation;
    PShaderPassParameterLocationTypes m_vertexTexParameterLocation;
    PShaderPassParameterLocationTypes m_fragmentTexParameterLocation;

private:
    // The run of `table` for the frequency when it lies inside the table and the binding's `entries`; null (and a
    // message the first time) otherwise. An empty run is valid.
    const PShaderParameterCaptureBufferLocationType* locationRun(const PShaderPassParameterLocationTypes& table,
                                                                 uint32_t frequency, uint32_t entries);

    bool m_badRunReported = false; // run time only
};

} // namespace Quelm::PRendering
