#pragma once

#include <cstdint>

#include "engine/core/base/PString.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/semantics/PEngineSemantics.h"

namespace Quelm::PRendering {

// Binds one shader stream input (by render data type and name, else by its index among the inputs of that type)
// to the instance's vertex stream of that render data type and input set.
class PMeshInstanceSegmentStreamBinding : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PMeshInstanceSegmentStreamBinding>;
    static void registerMembers(PClassDescriptor& d);

    PMeshInstanceSegmentStreamBinding() = default;
    PMeshInstanceSegmentStreamBinding(const PMeshInstanceSegmentStreamBinding& other) : PBase() { *this = other; }
    PMeshInstanceSegmentStreamBinding& operator=(const PMeshInstanceSegmentStreamBinding& other)
    {
        if (this != &other) {
            m_renderDataType = other.m_renderDataType;
            m_name.set(other.m_name.c_str());
            m_nameHash = other.m_nameHash;
            m_index = other.m_index;
            m_inputSet = other.m_inputSet;
        }
        return *this;
    }

    PGeometry::PRenderDataType* m_renderDataType = nullptr; // never owned
    PString m_name;
    uint16_t m_nameHash = 0; // compared before the names
    uint8_t m_index = 0;
    uint8_t m_inputSet = 0;
};

} // namespace Quelm::PRendering
