/*
 * Copies a material set by duplicating its pointer list, so both sets refer to the same materials,
 * and registers that list for reflection.
 */
#include "engine/rendering/PMaterialSet.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PGeometry {

PMaterialSet::PMaterialSet(const PMaterialSet& other) : PBase() { *this = other; }

PMaterialSet& PMaterialSet::operator=(const PMaterialSet& other)
{
    if (this == &other)
        return *this;
    const uint32_t n = other.m_materials.getCount();
    PRendering::PMaterial** storage = m_materials.allocateCopy(n, other.m_materials.storage());
    // A null result for a non-empty source sets the count to 0, so no entry is read through
    // missing storage.
    m_materials.setStorage(storage, storage || n == 0 ? n : 0);
    return *this;
}

void PMaterialSet::registerMembers(PClassDescriptor& d)
{
    registerClass<PSharray<PRendering::PMaterial*>>("PSharray<PMaterial *>");
    addMember<&PMaterialSet::m_materials>(d, "m_materials", 8);
}

} // namespace Quelm::PGeometry
