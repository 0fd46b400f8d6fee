#pragma once

#include <cstdint>

#include "engine/core/base/PString.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

// The value one material switch has in an effect variant.
class PMaterialSwitch : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PMaterialSwitch>;
    static void registerMembers(PClassDescriptor& d);

    PMaterialSwitch() = default;
    PMaterialSwitch(const PMaterialSwitch& other) : PBase() { *this = other; }
    // The first word and copies of both texts (a text that cannot be copied is left null).
    PMaterialSwitch& operator=(const PMaterialSwitch& other);

    // Kept so that the stored layout of the class stays as clusters have it; nothing reads it.
    uint32_t m_reserved = 0;
    PString m_name;
    PString m_value;
};

} // namespace Quelm::PRendering
