#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/gl/PCgParameterGL.h"
#include "platform/CgRuntime.h"

namespace Quelm::PRendering {

class PShaderSource;
class PShaderProgramParamsAndStreamsGL;
class PShaderParameterCaptureBufferLocationType;
struct PDrawContext;
struct PRenderCommand;

// The compiled program of one program object and its bound parameters: one entry per stream definition, then
// one per parameter definition (non-texture parameters first, texture parameters after them). The entries come
// with the loaded object; building the program fills them and the pointers into them.
class PCgBindingGL : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PCgBindingGL>;
    static void registerMembers(PClassDescriptor& d);

    // The runtime's unknown profile.
    static constexpr uint32_t kUnknownProfile = 0x1801;

    PCgBindingGL() = default;
    // A copy takes the entries, not the compiled program: two owners of one program would destroy it twice. The
    // copy is unbuilt and builds its own on first use.
    PCgBindingGL(const PCgBindingGL& other) : PBase() { copyFrom(other); }
    PCgBindingGL& operator=(const PCgBindingGL& other)
    {
        copyFrom(other);
        return *this;
    }
    // Destroys the compiled program under the render lock; a binding never built calls nothing.
    ~PCgBindingGL();

    // The entries as owned copies (13 and empty without memory), unbuilt.
    PResult copyFrom(const PCgBindingGL& other);
    bool isBuilt() const { return m_cgProgram != nullptr; }

    // Compiles and loads the description's program. An error already pending fails this build (9); an
    // unsupported profile in the description becomes the unknown one (the kind's default). A program that
    // compiled but did not load is destroyed, so that the next bind builds again. A failed build's listing is
    // printed once per binding (level 1); 9.
    PResult compileAndLoad(Platform::Cg::CGcontext context, PShaderSource& description, uint32_t kind);
    // Finds the definitions' parameters in the built program and fills the entries. An entry array loaded too
    // short for the definitions is grown into storage of its own (13 without memory).
    PResult resolveParameters(const PShaderProgramParamsAndStreamsGL& paramsAndStreams);
    // Builds the program when it is not built yet (while the device has a runtime context), then binds it.
    void prepareAndBind(Platform::Cg::CGcontext context, PShaderSource& description,
                        const PShaderProgramParamsAndStreamsGL& paramsAndStreams, uint32_t kind);
    // Enables the profile and binds the program; 9 when the runtime reports an error.
    PResult bind();

    // Uniform values of the capture buffer of `frequency`, for the entries [first, first + count) of the
    // non-texture run with the location entries `locations` (the pass's, from `first` on). False at the first
    // runtime error (nothing more is set, no update).
    bool setParameters(const PRenderCommand& draw, uint32_t frequency,
                       const PShaderParameterCaptureBufferLocationType* locations, uint16_t first, uint16_t count);
    // Textures and sampling of the texture run, likewise.
    bool setTextureParameters(PDrawContext& context, const PRenderCommand& draw, uint32_t frequency,
                              const PShaderParameterCaptureBufferLocationType* locations, uint32_t first,
                              uint32_t count);
    bool disableTextureParameters(const PRenderCommand& draw, uint16_t first, uint16_t count);
    // The pass's stream records of the light-frequency buffer, bound to the stream entries.
    bool bindStreams(PDrawContext& context, const PRenderCommand& draw);
    bool disableStreams(PDrawContext& context, const PRenderCommand& draw);

    // How many entries of each run were resolved: a location run must stay inside them.
    uint32_t getStreamEntryCount() const { return m_streamEntryCount; }
    uint32_t getParameterEntryCount() const { return m_parameterEntryCount; }
    uint32_t getTextureEntryCount() const { return m_textureEntryCount; }

    PArray<PCgParameterGL> m_streamsAndParameters;
    PCgParameterGL* m_parameters = nullptr;        // the first non-texture parameter entry
    PCgParameterGL* m_textureParameters = nullptr; // the first texture parameter entry
    // One word per parameter definition, set to -1 at binding. Kept apart from the entries, so that a loaded
    // entry array holds exactly its entries.
    PArray<int32_t> m_parameterScratch;
    Platform::Cg::CGprogram m_cgProgram = nullptr; // null until built
    uint32_t m_cgProfile = kUnknownProfile;

private:
    void releaseProgram();

    uint32_t m_streamEntryCount = 0;
    uint32_t m_parameterEntryCount = 0;
    uint32_t m_textureEntryCount = 0;
    bool m_failureReported = false;
};

} // namespace Quelm::PRendering
