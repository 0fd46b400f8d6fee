#pragma once

#include "engine/core/PArray.h"
#include "engine/core/PAssetReferenceImport.h"
#include "engine/core/PBasicTypes.h"
#include "engine/core/PClassDescriptorTemplates.h"
#include "engine/core/PContainerReflection.h"
#include "engine/core/PRegistrationList.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/PString.h"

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

// Plain values whose stored layout the conversion tests drift.
struct PClusterTestSample : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestSample>;
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestSample::m_small>(d, "m_small");
        Quelm::addMember<&PClusterTestSample::m_count>(d, "m_count");
        Quelm::addMember<&PClusterTestSample::m_scale>(d, "m_scale");
        Quelm::addMember<&PClusterTestSample::m_kept>(d, "m_kept");
    }
    int16_t m_small = 0;
    int32_t m_count = 0;
    float m_scale = 1.0f;
    int32_t m_kept = 0;
};

// A string, an array of values and a pointer array (a buffer of node pointers the holder owns).
struct PClusterTestHolder : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestHolder>;
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestHolder::m_name>(d, "m_name");
        Quelm::addMember<&PClusterTestHolder::m_samples>(d, "m_samples");
        Quelm::addBufferMember<&PClusterTestHolder::m_nodes>(
            d, "m_nodes", Quelm::getTypeDescriptor<PClusterTestNode>(), alignof(void*),
            {[](const PClusterTestHolder& h) { return h.m_nodeCount; },
             [](PClusterTestHolder& h) { return static_cast<void*>(h.m_nodes); }, nullptr},
            Quelm::PMEMBER_POINTER);
    }
    Quelm::PString m_name;
    Quelm::PArray<float> m_samples;
    PClusterTestNode** m_nodes = nullptr;
    uint32_t m_nodeCount = 0;
};

inline void registerClusterTestClasses()
{
    static const Quelm::PRegistrationStep steps[] = {
        [] { Quelm::registerClass<PClusterTestNode>("PClusterTestNode"); },
        [] { Quelm::registerClass<Quelm::PArray<float>>("PArray<float>"); },
        [] { Quelm::registerClass<PClusterTestSample>("PClusterTestSample"); },
        [] { Quelm::registerClass<PClusterTestHolder>("PClusterTestHolder"); },
    };
    static bool done = false;
    if (!done) {
        done = true;
        Quelm::runStaticRegistrations();
        Quelm::registerBasicTypes();
        Quelm::runRegistrations(steps);
    }
}
