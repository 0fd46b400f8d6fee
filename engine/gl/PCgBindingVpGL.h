#pragma once

#include "engine/gl/PCgBindingGL.h"

namespace Quelm::PRendering {

// The binding of a vertex program.
class PCgBindingVpGL : public PCgBindingGL {
public:
    using PDescriptor = PClassDescriptorConcrete<PCgBindingVpGL>;
    using PReflectedParent = PCgBindingGL;
    static void registerMembers(PClassDescriptor&) {}
};

} // namespace Quelm::PRendering
