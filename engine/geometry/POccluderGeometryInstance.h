#pragma once

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm {
class PWorldMatrix;
}

namespace Quelm::POccluderGeometry {

class POccluderGeometryObject;

// Reflection builds an instance on the occluder class's default object, having no occluder of its own to name.
template <typename T>
class POccluderGeometryInstanceDescriptor : public PClassDescriptorWithoutDefaultConstructor<T> {
public:
    using PClassDescriptorWithoutDefaultConstructor<T>::PClassDescriptorWithoutDefaultConstructor;
    bool constructInPlace(void* memory) override { return T::constructOnDefaultOccluder(memory); }
};

// An occluder placed in the world. It owns neither the occluder nor the matrix.
class POccluderGeometryInstance : public PBase {
public:
    using PDescriptor = POccluderGeometryInstanceDescriptor<POccluderGeometryInstance>;
    static void registerMembers(PClassDescriptor& d);

    explicit POccluderGeometryInstance(POccluderGeometryObject* occluder) : m_occluder(occluder) {}
    // False, the memory untouched, when the occluder class gives no default object.
    static bool constructOnDefaultOccluder(void* memory);

    POccluderGeometryObject* m_occluder;
    PWorldMatrix* m_localToWorldMatrix = nullptr;
};

} // namespace Quelm::POccluderGeometry
