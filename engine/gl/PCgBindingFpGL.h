#pragma once

#include "engine/gl/PCgBindingGL.h"

namespace Quelm::PRendering {

// The binding of a fragment program.
class PCgBindingFpGL : public PCgBindingGL {
public:
    using PDescriptor = PClassDescriptorConcrete<PCgBindingFpGL>;
    using PReflectedParent = PCgBindingGL;
    static void registerMembers(PClassDescriptor&) {}
};

} // namespace Quelm::PRendering
