#include "engine/rendering/PModifierNetworkDynamicMeshInstance.h"

#include <cstdlib>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/geometry/PModifierNetworkInstance.h"

namespace Quelm::PRendering {

namespace {

[[noreturn]] void notBuiltYet(const char* name)
{
    ttyPrintf(PTTY_FATAL, "%s is not built yet\n", name);
    std::abort();
}

} // namespace

uint32_t PModifierNetworkDynamicMeshInstance::getPreprocessSize(const PMeshDrawRecord*)
{
    notBuiltYet("PModifierNetworkDynamicMeshInstance::getPreprocessSize");
}

PResult PModifierNetworkDynamicMeshInstance::preprocess(PPreprocessRingBufferBlock*, const PMeshDrawRecord*)
{
    notBuiltYet("PModifierNetworkDynamicMeshInstance::preprocess");
}

void PModifierNetworkDynamicMeshInstance::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PDynamicGeometry::PModifierNetworkInstance*>>("PArray<PModifierNetworkInstance *>");
    addMember<&PModifierNetworkDynamicMeshInstance::m_modifierNetworkInstances>(d, "m_modifierNetworkInstances", 8);
}

} // namespace Quelm::PRendering
