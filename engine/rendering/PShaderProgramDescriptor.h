#pragma once

#include <new>

#include "engine/rendering/PShaderSource.h"

namespace Quelm::PRendering {

// Programs have no default constructor: reflection builds one on the PString class's default object as its code
// string, and fails without it.
template <typename T>
class PShaderProgramDescriptor : public PClassDescriptorWithoutDefaultConstructor<T> {
public:
    using PClassDescriptorWithoutDefaultConstructor<T>::PClassDescriptorWithoutDefaultConstructor;
    bool constructInPlace(void* memory) override
    {
        const PString* code = getDefaultCodeString();
        if (!code)
            return false;
        ::new (memory) T(*code);
        return true;
    }
};

} // namespace Quelm::PRendering
