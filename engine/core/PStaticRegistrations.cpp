#include "engine/core/PStaticRegistrations.h"

#include "engine/core/PAsyncProcess.h"
#include "engine/core/PCamera.h"
#include "engine/core/PCameraOrthographic.h"
#include "engine/core/PCameraPerspective.h"
#include "engine/core/PClassDescriptorTemplates.h"
#include "engine/core/PClusterDependencyList.h"
#include "engine/core/PComponent.h"
#include "engine/core/PEntity.h"
#include "engine/core/PInstancesComponent.h"
#include "engine/core/PRandomGenerator.h"
#include "engine/core/PTypedObject.h"
#include "engine/core/PWorldMatrix.h"
#include "engine/core/PContainerReflection.h"
#include "engine/core/PScheduler.h"
#include "engine/core/PScript.h"
#include "engine/core/PAssetReference.h"
#include "engine/core/PAssetReferenceImport.h"
#include "engine/core/PClassDataMemberDynamic.h"
#include "engine/core/PClassDescriptorDynamic.h"
#include "engine/core/PCluster.h"
#include "engine/core/PClusterFormat.h"

namespace Quelm {

namespace {

// One line per registration, in the order that fixes class indices. Groups of later subsystems are inserted at
// their place in the sequence.
const PRegistrationStep kStaticRegistrations[] = {
    [] { registerClass<PClassDescriptor>("PClassDescriptor"); },
    [] { PClassDescriptorBase::getInstance(); },
    [] { registerClass<PRandom::PRandomGenerator>("PRandomGenerator"); },
    [] { registerClass<PInstancesComponent>("PInstancesComponent"); },
    [] { registerClass<PClusterDependencyList>("PClusterDependencyList"); },
    [] { registerClass<PTypedObject>("PTypedObject"); },
    [] { registerClass<PCameraOrthographic>("PCameraOrthographic"); },
    [] { registerClass<PCameraPerspective>("PCameraPerspective"); },
    [] { registerClass<PCamera>("PCamera"); },
    [] { registerClass<PWorldMatrix>("PWorldMatrix"); },
    [] { registerClass<PComponent>("PComponent"); },
    [] { registerClass<PEntity>("PEntity"); },
    [] { registerClass<PString>("PString"); },
    [] { registerClass<PArray<uint8_t>>("PArray<PUInt8>"); },
    [] { registerClass<PArray<PString>>("PArray<PString>"); },
    [] { registerClass<PSharray<PString>>("PSharray<PString>"); },
    [] { registerClass<PScripting::PScheduler>("PScheduler"); },
    [] { registerClass<PScript>("PScript"); },
    [] { registerClass<PScripting::PAsyncProcessHeader>("PAsyncProcessHeader"); },
    [] { registerClass<PCluster>("PCluster"); },
    [] { registerClass<PAssetReference>("PAssetReference"); },
    [] { registerClass<PAssetReferenceImport>("PAssetReferenceImport"); },
    [] { registerClass<PClassDescriptorDynamic>("PClassDescriptorDynamic"); },
    [] { registerClass<PClassDataMemberDynamic>("PClassDataMemberDynamic"); },
    [] { registerClass<PSerialization::PBinary::PClusterHeaderBase>("PClusterHeaderBase"); },
    [] { registerClass<PSerialization::PBinary::PClusterHeaderGL>("PClusterHeaderGL"); },
    [] { registerClass<PSerialization::PBinary::PClusterHeader>("PClusterHeader"); },
    [] { registerClass<PSerialization::PBinary::PInstanceListHeader>("PInstanceListHeader"); },
};

} // namespace

std::span<const PRegistrationStep> getStaticRegistrations() { return kStaticRegistrations; }

void runStaticRegistrations()
{
    static bool done = false;
    if (!done) {
        done = true;
        runRegistrations(getStaticRegistrations());
    }
}

} // namespace Quelm
