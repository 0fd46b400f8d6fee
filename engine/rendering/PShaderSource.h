#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PString.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

class PShaderSource;

// A source has no default constructor: reflection builds one on the PString class's default object, and fails
// without it.
class PShaderSourceDescriptor : public PClassDescriptorWithoutDefaultConstructor<PShaderSource> {
public:
    using PClassDescriptorWithoutDefaultConstructor<PShaderSource>::PClassDescriptorWithoutDefaultConstructor;
    bool constructInPlace(void* memory) override;
};

// What one program is built from: the source text (a string the source never owns; a cluster's), the entry
// function, extra compiler arguments and the profile to compile for.
class PShaderSource : public PBase {
public:
    using PDescriptor = PShaderSourceDescriptor;
    static void registerMembers(PClassDescriptor& d);

    // The runtime's unknown profile: compile for the stage's default one.
    static constexpr uint32_t kUnknownProfile = 0x1801;

    explicit PShaderSource(const PString& code) : m_code(const_cast<PString*>(&code)) {}
    PShaderSource(const PShaderSource& other) : PBase(), m_code(other.m_code) { *this = other; }
    // The same code string; the entry and the options as copies of their own (an array that cannot be copied is
    // left empty).
    PShaderSource& operator=(const PShaderSource& other);
    // The code string stays; it is not the source's.
    ~PShaderSource();

    // The text to build from; null when there is no code string or it holds no text, which builds nothing.
    const char* getText() const;

    PString* m_code;
    PString m_entry;
    PArray<PString> m_compileOptions;
    uint32_t m_profile = 0;
};

// The default object of the PString class, which reflection builds sources and programs on; null before it
// exists.
const PString* getDefaultCodeString();

} // namespace Quelm::PRendering
