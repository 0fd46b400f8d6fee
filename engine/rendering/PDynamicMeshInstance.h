#pragma once

#include <cstdint>
#include <new>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PGeometry {
class PDynamicMesh;
}

namespace Quelm::PRendering {

struct PMeshDrawRecord;
struct PPreprocessRingBufferBlock;

// Reflection builds a dynamic mesh instance on the default object of the concrete dynamic mesh class, and fails
// while that class has none.
template <typename T>
class PDynamicMeshInstanceDescriptor : public PClassDescriptorWithoutDefaultConstructor<T> {
public:
    using PClassDescriptorWithoutDefaultConstructor<T>::PClassDescriptorWithoutDefaultConstructor;
    bool constructInPlace(void* memory) override
    {
        PGeometry::PDynamicMesh* mesh = T::findDefaultDynamicMesh();
        if (!mesh)
            return false;
        ::new (memory) T(mesh);
        return true;
    }
};

// The dynamic-mesh state of one mesh instance. The base needs no preprocessing.
class PDynamicMeshInstance : public PBase {
public:
    using PDescriptor = PDynamicMeshInstanceDescriptor<PDynamicMeshInstance>;
    static void registerMembers(PClassDescriptor& d);
    static constexpr const char* kConcreteMeshClass = "PModifierNetworkDynamicMesh";

    explicit PDynamicMeshInstance(PGeometry::PDynamicMesh* mesh) : m_dynamicMesh(mesh) {}
    PDynamicMeshInstance(const PDynamicMeshInstance&) = delete;
    PDynamicMeshInstance& operator=(const PDynamicMeshInstance&) = delete;
    virtual ~PDynamicMeshInstance() = default;

    // Bytes of preprocess block the draw's segment needs; 0: none.
    virtual uint32_t getPreprocessSize(const PMeshDrawRecord* record);
    // Fills the draw's preprocess block.
    virtual PResult preprocess(PPreprocessRingBufferBlock* block, const PMeshDrawRecord* record);

    // The default object of the concrete dynamic mesh class; null while that class has none.
    static PGeometry::PDynamicMesh* findDefaultDynamicMesh();

    PGeometry::PDynamicMesh* m_dynamicMesh; // not owned
};

} // namespace Quelm::PRendering
