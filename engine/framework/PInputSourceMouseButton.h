#pragma once

#include "engine/framework/PInputSource.h"

namespace Quelm::PFramework {

// One button of the mouse (the "MouseButton" kind). A null semantic reads as no input (code 0).
class PInputSourceMouseButton : public PInputSource {
public:
    using PDescriptor = PClassDescriptorWithoutDefaultConstructor<PInputSourceMouseButton>;
    using PReflectedParent = PInputSource;
    static void registerMembers(PClassDescriptor& d);

    explicit PInputSourceMouseButton(const PInputMouseButtonSemantic* semantic);
    std::unique_ptr<PInputSource> clone() const override { return cloneAs(*this); }

    int32_t m_button;
    const PInputMouseButtonSemantic* m_mouseButtonSemantic;
};

} // namespace Quelm::PFramework
