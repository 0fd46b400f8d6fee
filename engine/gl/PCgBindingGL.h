#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/gl/PCgParameterGL.h"

namespace Quelm::PRendering {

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

    PArray<PCgParameterGL> m_streamsAndParameters;
    PCgParameterGL* m_parameters = nullptr;        // the first non-texture parameter entry
    PCgParameterGL* m_textureParameters = nullptr; // the first texture parameter entry
    // One word per parameter definition, set to -1 at binding. Kept apart from the entries, so that a loaded
    // entry array holds exactly its entries.
    PArray<int32_t> m_parameterScratch;
    void* m_cgProgram = nullptr; // the runtime's handle; null until built
    uint32_t m_cgProfile = kUnknownProfile;

private:
    void releaseProgram();
};

} // namespace Quelm::PRendering
