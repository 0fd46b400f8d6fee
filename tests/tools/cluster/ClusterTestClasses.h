#pragma once

#include "engine/core/PAssetReferenceImport.h"
#include "engine/core/PBasicTypes.h"
#include "engine/core/PClassDescriptorTemplates.h"
#include "engine/core/PRegistrationList.h"
#include "engine/core/PStaticRegistrations.h"

// Small reflected classes that clusters in the tests are made of.
struct PClusterTestNode : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestNode>;
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestNode::m_value>(d, "m_value");
        Quelm::addMember<&PClusterTestNode::m_next>(d, "m_next");
        Quelm::addMember<&PClusterTestNode::m_import>(d, "m_import");
        Quelm::addMember<&PClusterTestNode::m_weights>(d, "m_weights");
    }
    int32_t m_value = 7;
    PClusterTestNode* m_next = nullptr;
    Quelm::PAssetReferenceImport* m_import = nullptr;
    float m_weights[4] = {1, 2, 3, 4};
};

inline void registerClusterTestClasses()
{
    static const Quelm::PRegistrationStep steps[] = {
        [] { Quelm::registerClass<PClusterTestNode>("PClusterTestNode"); },
    };
    static bool done = false;
    if (!done) {
        done = true;
        Quelm::runStaticRegistrations();
        Quelm::registerBasicTypes();
        Quelm::runRegistrations(steps);
    }
}
