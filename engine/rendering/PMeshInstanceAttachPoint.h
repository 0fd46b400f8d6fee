#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm {
class PWorldMatrix;
}

namespace Quelm::PRendering {

class PMeshInstance;

// Reflection builds an attach point on the default objects of the classes it points at.
template <typename T>
class PMeshInstanceAttachPointDescriptor : public PClassDescriptorWithoutDefaultConstructor<T> {
public:
    using PClassDescriptorWithoutDefaultConstructor<T>::PClassDescriptorWithoutDefaultConstructor;
    bool constructInPlace(void* memory) override { return T::constructOnDefaults(memory); }
};

// A world matrix that follows one matrix of a mesh instance's pose. Kept as data: nothing applies it.
class PMeshInstanceAttachPoint : public PBase {
public:
    using PDescriptor = PMeshInstanceAttachPointDescriptor<PMeshInstanceAttachPoint>;
    static void registerMembers(PClassDescriptor& d);

    PMeshInstanceAttachPoint(PWorldMatrix* destination, PMeshInstance* source)
        : m_destination(destination), m_source(source)
    {
    }
    // False when the world matrix or the mesh instance class has no default object.
    static bool constructOnDefaults(void* memory);

    PWorldMatrix* m_destination;
    PMeshInstance* m_source;
    uint32_t m_sourceMatrixIndex = 0;
};

} // namespace Quelm::PRendering
