#pragma once

#include "engine/core/base/PSharray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PMaterial.h"

namespace Quelm::PGeometry {

// The materials of a mesh or instance by material index: pointers, not owned, a null entry allowed. A single
// material is kept in place of the storage pointer.
class PMaterialSet : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PMaterialSet>;
    static void registerMembers(PClassDescriptor& d);

    PMaterialSet() = default;
    // The pointers are copied into storage of the copy's own (none when that allocation fails).
    PMaterialSet(const PMaterialSet& other);
    PMaterialSet& operator=(const PMaterialSet& other);
    ~PMaterialSet() = default;

    PSharray<PRendering::PMaterial*> m_materials;
};

} // namespace Quelm::PGeometry
